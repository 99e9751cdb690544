#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace lumora::db {

enum class ColumnType { Integer, Text, Real, Blob, Bool };
enum class Nullability { NotNull, Nullable };

// A value on its way into or out of SQLite. monostate is SQL NULL.
using SqlValue = std::variant<std::monostate, std::int64_t, double, QString, QByteArray>;

// How one column of a table is declared. The schema text, the checks before a write and
// the mapping of result rows are all derived from these, so they cannot drift apart.
struct ColumnDescriptor {
    std::string_view sqlName;
    std::string_view fieldName;  // lower camel case, as the row record names it
    ColumnType type;
    bool nullable;
    std::string_view defaultSql;  // SQL literal, empty when the column has no default
    std::string_view constraint;  // column constraint, empty when none
    int addedInVersion;           // schema version whose upgrade adds the column (1: original)

    constexpr bool autoIncrement() const noexcept {
        return constraint.find("AUTOINCREMENT") != std::string_view::npos;
    }
    constexpr bool hasDefault() const noexcept { return !defaultSql.empty(); }
    // An insert must carry the column.
    constexpr bool required() const noexcept {
        return !nullable && !hasDefault() && !autoIncrement();
    }
    std::string_view sqlType() const noexcept;
    // The column definition of CREATE TABLE and ALTER TABLE ... ADD COLUMN.
    std::string definition() const;
};

// The C++ type of a row field for a column type.
template <ColumnType T>
struct ColumnValue;
template <> struct ColumnValue<ColumnType::Integer> { using type = std::int64_t; };
template <> struct ColumnValue<ColumnType::Text> { using type = QString; };
template <> struct ColumnValue<ColumnType::Real> { using type = double; };
template <> struct ColumnValue<ColumnType::Blob> { using type = QByteArray; };
template <> struct ColumnValue<ColumnType::Bool> { using type = bool; };

template <ColumnType T, Nullability N>
using FieldType = std::conditional_t<N == Nullability::Nullable,
                                     std::optional<typename ColumnValue<T>::type>,
                                     typename ColumnValue<T>::type>;

// One slot of a change set: absent (std::nullopt) or present with a value; a present
// slot of a nullable column may hold NULL (an empty inner optional).
template <class Field>
using Slot = std::optional<Field>;

// The rowid slot of change sets whose table has no INTEGER PRIMARY KEY AUTOINCREMENT.
using RowidSlot = Slot<std::int64_t>;
// Stands in for the rowid slot of tables keyed by their own auto-increment column.
struct NoRowidSlot {
    friend bool operator==(NoRowidSlot, NoRowidSlot) noexcept { return true; }
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Field value <-> SqlValue.
inline SqlValue toSqlValue(std::int64_t v) { return v; }
inline SqlValue toSqlValue(double v) { return v; }
inline SqlValue toSqlValue(const QString& v) { return v; }
inline SqlValue toSqlValue(const QByteArray& v) { return v; }
inline SqlValue toSqlValue(bool v) { return std::int64_t(v ? 1 : 0); }
template <class T>
SqlValue toSqlValue(const std::optional<T>& v) {
    return v ? toSqlValue(*v) : SqlValue{};
}

// Text of a value for the readable forms of rows and change sets.
QString displayValue(std::int64_t v);
QString displayValue(double v);
QString displayValue(const QString& v);
QString displayValue(const QByteArray& v);
QString displayValue(bool v);
template <class T>
QString displayValue(const std::optional<T>& v) {
    return v ? displayValue(*v) : QStringLiteral("null");
}

}  // namespace lumora::db
