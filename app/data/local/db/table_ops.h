/*
 * Builds and runs the SQL for a table given as a template argument, taking names, types and rules
 * from its column descriptors. A write starts from a change set: it is validated, its present
 * slots become name and value pairs, and these reach the connection as quoted names and bound
 * parameters. A read looks up the result columns by name first and then fills row fields from the
 * current result row. Code that walks fields and descriptors together counts positions, so both
 * must keep the same order.
 */
#pragma once

#include "data/local/db/connection.h"
#include "data/local/db/schema.h"
#include "data/local/db/tables.h"

#include <QHash>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

// What every table class offers, written once over the column descriptors: the
// CREATE TABLE text, the checks before a write, the present slots of a change set,
// the readable forms, and reading rows back from a query.
namespace lumora::db {

// The name is copied unchanged, so it must not contain a double quote itself. Quoting also turns a
// text with a dot, such as t.id, into a single identifier.
inline std::string quoteName(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    out += '"';
    out += name;
    out += '"';
    return out;
}

// CREATE TABLE IF NOT EXISTS text of the table as schema version `version` had it.
template <class Table>
std::string createTableSql(int version = kSchemaVersion) {
    // version must not be below Table::createdIn(), or no column passes the filter and only the
    // key clause remains. For TracksTable, version 1 keeps 17 columns, version 2 adds year for 18,
    // and version 7 or later gives all 24.
    std::string sql = "CREATE TABLE IF NOT EXISTS " + quoteName(Table::name) + " (";
    bool first = true;
    bool autoKey = false;
    for (const ColumnDescriptor& column : Table::columns()) {
        if (column.addedInVersion > version)
            continue;
        if (!first)
            sql += ", ";
        first = false;
        sql += column.definition();
        autoKey = autoKey || column.autoIncrement();
    }
    // An auto-increment column brings PRIMARY KEY within its own definition, and SQLite refuses a
    // second primary key in one table. Other tables get the clause here, for example PRIMARY KEY
    // ("track_id", "position") for track_artists.
    if (!autoKey) {
        sql += ", PRIMARY KEY (";
        bool firstKey = true;
        for (std::string_view key : Table::primaryKey()) {
            if (!firstKey)
                sql += ", ";
            firstKey = false;
            sql += quoteName(key);
        }
        sql += ")";
    }
    sql += ")";
    return sql;
}

// Matches the SQL name exactly, not the C++ field name. The reference points into the table's
// static descriptor array, so it stays valid after the call.
template <class Table>
const ColumnDescriptor& column(std::string_view sqlName) {
    for (const ColumnDescriptor& c : Table::columns()) {
        if (c.sqlName == sqlName)
            return c;
    }
    throw DatabaseError("no column " + std::string(sqlName) + " in " + std::string(Table::name));
}

// SQLite adds a NOT NULL column only when it has a non-null default, and it refuses PRIMARY KEY or
// UNIQUE here. tag_version meets this: ALTER TABLE "tracks" ADD COLUMN "tag_version" INTEGER NOT
// NULL DEFAULT 0.
template <class Table>
std::string addColumnSql(std::string_view sqlName) {
    return "ALTER TABLE " + quoteName(Table::name) + " ADD COLUMN " +
           column<Table>(sqlName).definition();
}

namespace detail {

template <class T>
bool slotHoldsNull(const T&) {
    return false;
}
template <class T>
bool slotHoldsNull(const std::optional<T>& value) {
    return !value.has_value();
}

}  // namespace detail

// The findings that refuse a write: NULL in a NOT NULL slot, and (inserting) a
// required slot left absent. Each names the field in lower camel case.
template <class Table>
QStringList validateIntegrity(const typename Table::Companion& companion,
                              bool isInserting = false) {
    QStringList findings;
    // Advanced once per visited field, present or not, to stay in step with the descriptors, which
    // expand from the same column lines. The rowid slot is not visited and so not checked.
    std::size_t i = 0;
    Table::Companion::forEachField(companion, [&](const char*, const auto& slot) {
        const ColumnDescriptor& column = Table::columns()[i++];
        const auto field = [&column] {
            return QString::fromLatin1(column.fieldName.data(),
                                       static_cast<qsizetype>(column.fieldName.size()));
        };
        if (slot.has_value()) {
            if (!column.nullable && detail::slotHoldsNull(*slot))
                findings << field() + QStringLiteral(": must not be null");
        } else if (isInserting && column.required()) {
            findings << field() + QStringLiteral(": is required");
        }
    });
    return findings;
}

template <class Table>
void ensureValid(const typename Table::Companion& companion, bool isInserting) {
    const QStringList findings = validateIntegrity<Table>(companion, isInserting);
    if (!findings.isEmpty()) {
        throw DatabaseError("invalid data for " + std::string(Table::name) + ": " +
                            findings.join(QStringLiteral("; ")).toStdString());
    }
}

// The present slots, in declaration order (rowid last): SQL column name and value.
template <class Table>
std::vector<std::pair<std::string_view, SqlValue>> toColumns(
    const typename Table::Companion& companion) {
    // The names are views of static text and outlive the change set. A present slot holding NULL
    // is still listed, which lets an update clear a column, while an absent slot leaves the column
    // alone.
    std::vector<std::pair<std::string_view, SqlValue>> out;
    std::size_t i = 0;
    Table::Companion::forEachField(companion, [&](const char*, const auto& slot) {
        const ColumnDescriptor& column = Table::columns()[i++];
        if (slot.has_value())
            out.emplace_back(column.sqlName, toSqlValue(*slot));
    });
    if constexpr (Table::hasRowidSlot) {
        if (companion.rowid)
            out.emplace_back("rowid", SqlValue(*companion.rowid));
    }
    return out;
}

// A change set with every column slot present (a nullable field's absence becomes a
// present NULL), rowid absent.
template <class Table>
typename Table::Companion toCompanion(const typename Table::Row& row) {
    return Table::Companion::fromRow(row);
}

template <class Row>
QString rowToString(std::string_view className, const Row& row) {
    QStringList parts;
    Row::forEachField(row, [&](const char* name, const auto& value) {
        parts << QString::fromLatin1(name) + QStringLiteral(": ") + displayValue(value);
    });
    return QString::fromLatin1(className.data(), static_cast<qsizetype>(className.size())) +
           QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

template <class Table>
QString toString(const typename Table::Row& row) {
    return rowToString(Table::rowClassName, row);
}

template <class Table>
QString toString(const typename Table::Companion& companion) {
    QStringList parts;
    auto slotText = [](const auto& slot) {
        return slot ? QStringLiteral("Value(") + displayValue(*slot) + QLatin1Char(')')
                    : QStringLiteral("Value.absent()");
    };
    Table::Companion::forEachField(companion, [&](const char* name, const auto& slot) {
        parts << QString::fromLatin1(name) + QStringLiteral(": ") + slotText(slot);
    });
    if constexpr (Table::hasRowidSlot)
        parts << QStringLiteral("rowid: ") + slotText(companion.rowid);
    const auto name = Table::companionClassName;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) +
           QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

template <class Row>
size_t rowHash(const Row& row, size_t seed = 0) {
    // QtPrivate is internal to Qt, so a Qt upgrade can change it. Each result seeds the next
    // field, which makes the hash depend on field order.
    QtPrivate::QHashCombine combine;
    Row::forEachField(row, [&](const char*, const auto& value) {
        using V = std::decay_t<decltype(value)>;
        // A null folds in 0 instead of being skipped, so it may collide with a stored zero;
        // equality has to settle that.
        if constexpr (IsOptional<V>::value)
            seed = value ? combine(seed, *value) : combine(seed, 0);
        else
            seed = combine(seed, value);
    });
    return seed;
}

// Reads rows of Table from a statement's result. Columns are found once by name
// (prefixed "prefix.name" for joined queries); a missing column or a NULL in a NOT NULL
// column is an error naming it.
template <class Table>
class RowMapper {
public:
    // Resolves the names once, so later rows use plain indexes. With prefix t the column id is
    // looked up as t.id, matching the aliases of prefixedColumns. The first exact match wins, so a
    // joined result with two columns called id needs prefixes to tell them apart.
    explicit RowMapper(const SQLite::Statement& statement, std::string_view prefix = {}) {
        const int count = statement.getColumnCount();
        for (const ColumnDescriptor& column : Table::columns()) {
            std::string wanted = prefix.empty() ? std::string(column.sqlName)
                                                : std::string(prefix) + "." +
                                                      std::string(column.sqlName);
            int found = -1;
            for (int i = 0; i < count; ++i) {
                if (wanted == statement.getColumnName(i)) {
                    found = i;
                    break;
                }
            }
            if (found < 0) {
                throw DatabaseError("the result has no column " + wanted + " for " +
                                    std::string(Table::rowClassName));
            }
            positions_.push_back(found);
        }
    }

    typename Table::Row map(const SQLite::Statement& statement) const {
        typename Table::Row row;
        mapInto(statement, row);
        return row;
    }

    // The statement must stand on a row and have the column layout seen by the constructor. Every
    // field is overwritten, so a row object may be reused; if a NULL is refused midway, the fields
    // before it are already changed.
    void mapInto(const SQLite::Statement& statement, typename Table::Row& row) const {
        std::size_t i = 0;
        Table::Row::forEachField(row, [&](const char*, auto& field) {
            const ColumnDescriptor& column = Table::columns()[i];
            const int at = positions_[i++];
            read(statement, at, column, field);
        });
    }

private:
    // Chosen for nullable fields as the more specialised overload. The reset matters when a row is
    // reused, as the old value would otherwise remain.
    template <class T>
    static void read(const SQLite::Statement& statement, int at, const ColumnDescriptor& column,
                     std::optional<T>& field) {
        if (statement.isColumnNull(at))
            field.reset();
        else
            field = readValue<T>(statement, at);
        (void)column;
    }
    template <class T>
    static void read(const SQLite::Statement& statement, int at, const ColumnDescriptor& column,
                     T& field) {
        // Tested before reading because SQLite hands out a NULL as 0 or as empty data, which would
        // pass for a real value.
        if (statement.isColumnNull(at)) {
            throw DatabaseError("NULL in the NOT NULL column " + std::string(column.sqlName) +
                                " of " + std::string(Table::name));
        }
        field = readValue<T>(statement, at);
    }
    template <class T>
    static T readValue(const SQLite::Statement& statement, int at) {
        // A type not named here falls to the blob branch, so a new field type usually needs its
        // own branch.
        if constexpr (std::is_same_v<T, std::int64_t>)
            return statement.getColumn(at).getInt64();
        else if constexpr (std::is_same_v<T, double>)
            return statement.getColumn(at).getDouble();
        else if constexpr (std::is_same_v<T, bool>)
            return statement.getColumn(at).getInt64() != 0;
        else if constexpr (std::is_same_v<T, QString>)
            return columnText(statement, at);
        else
            return columnBlob(statement, at);
    }

    // Entry k is the result index of the k-th descriptor, the order in which mapInto visits the
    // fields.
    std::vector<int> positions_;
};

// "t.id AS \"t.id\", ..." for joined queries whose rows are mapped with a prefix.
template <class Table>
std::string prefixedColumns(std::string_view alias) {
    // The alias goes in unquoted before the dot and quoted in the result name, and RowMapper must
    // get the same text as its prefix. For LikesTable and alias k the first entry is k."track_id"
    // AS "k.track_id".
    std::string out;
    for (const ColumnDescriptor& column : Table::columns()) {
        if (!out.empty())
            out += ", ";
        out += std::string(alias) + "." + quoteName(column.sqlName) + " AS " +
               quoteName(std::string(alias) + "." + std::string(column.sqlName));
    }
    return out;
}

template <class Table>
std::string columnList() {
    // The names carry no table alias, so a tail that joins a table with an equal column name makes
    // them ambiguous; such queries need prefixedColumns.
    std::string out;
    for (const ColumnDescriptor& column : Table::columns()) {
        if (!out.empty())
            out += ", ";
        out += quoteName(column.sqlName);
    }
    return out;
}

// SELECT every column of Table, followed by tail ("WHERE ... ORDER BY ..." with ?
// placeholders for params).
// expectedRows reserves room up front: rows are large, and moving them while the vector
// grows costs more than reading them for whole-table reads.
template <class Table>
std::vector<typename Table::Row> selectRows(Connection& connection, const std::string& tail = {},
                                            const std::vector<SqlValue>& params = {},
                                            std::size_t expectedRows = 0) {
    static const std::string head =
        "SELECT " + columnList<Table>() + " FROM " + quoteName(Table::name);
    std::vector<typename Table::Row> rows;
    rows.reserve(expectedRows);
    const std::string sql = tail.empty() ? head : head + " " + tail;
    Connection::Lease statement = connection.prepare(sql, params);
    std::optional<RowMapper<Table>> mapper;
    while (statement->executeStep()) {
        // Created on the first row, so an empty result does no column lookup and reports no
        // missing column.
        if (!mapper)
            mapper.emplace(*statement);
        mapper->mapInto(*statement, rows.emplace_back());
    }
    return rows;
}

// With orIgnore SQLite skips a row that breaks a UNIQUE, NOT NULL, CHECK or primary key rule
// instead of failing; the findings of ensureValid still throw.
enum class InsertMode { plain, orIgnore };

// Inserts the present slots; returns the new row's rowid.
template <class Table>
std::int64_t insertRow(Connection& connection, const typename Table::Companion& companion,
                       InsertMode mode = InsertMode::plain) {
    ensureValid<Table>(companion, true);
    const auto columns = toColumns<Table>(companion);
    std::string sql = mode == InsertMode::orIgnore ? "INSERT OR IGNORE INTO " : "INSERT INTO ";
    sql += quoteName(Table::name);
    std::vector<SqlValue> params;
    // SQLite has no INSERT with empty name and value lists, so a change set without present slots
    // needs this form.
    if (columns.empty()) {
        sql += " DEFAULT VALUES";
    } else {
        std::string names;
        std::string marks;
        for (const auto& [name, value] : columns) {
            if (!names.empty()) {
                names += ", ";
                marks += ", ";
            }
            names += quoteName(name);
            marks += "?";
            params.push_back(value);
        }
        sql += " (" + names + ") VALUES (" + marks + ")";
    }
    connection.execute(sql, params);
    // SQLite leaves its last rowid unchanged when OR IGNORE skips the row, so in that mode this
    // value does not show whether a row was added.
    return connection.lastInsertRowid();
}

// Inserts the row, or, when its primary key exists, updates the row's other present
// slots from the proposed (excluded) row.
template <class Table>
void upsertRow(Connection& connection, const typename Table::Companion& companion) {
    // Checked as an insert even if the row exists, because SQLite applies NOT NULL to the proposed
    // row before it turns to the conflict.
    ensureValid<Table>(companion, true);
    const auto columns = toColumns<Table>(companion);
    std::string names;
    std::string marks;
    std::string updates;
    std::vector<SqlValue> params;
    for (const auto& [name, value] : columns) {
        if (!names.empty()) {
            names += ", ";
            marks += ", ";
        }
        names += quoteName(name);
        marks += "?";
        params.push_back(value);
        bool isKey = false;
        for (std::string_view key : Table::primaryKey())
            isKey = isKey || key == name;
        // Key columns already match on a conflict, and an existing row keeps its rowid. An absent
        // slot gets no entry, so its stored value survives.
        if (!isKey && name != "rowid") {
            if (!updates.empty())
                updates += ", ";
            updates += quoteName(name) + " = excluded." + quoteName(name);
        }
    }
    std::string conflict;
    // Only the primary key is a conflict target; a clash on another UNIQUE column, such as
    // name_key of artists, still fails.
    for (std::string_view key : Table::primaryKey()) {
        if (!conflict.empty())
            conflict += ", ";
        conflict += quoteName(key);
    }
    // When only key columns are present, as in playlist_folder_seen, there is nothing to set, and
    // DO NOTHING leaves an existing row as it is.
    std::string sql = "INSERT INTO " + quoteName(Table::name) + " (" + names + ") VALUES (" +
                      marks + ") ON CONFLICT (" + conflict + ") DO " +
                      (updates.empty() ? std::string("NOTHING") : "UPDATE SET " + updates);
    connection.execute(sql, params);
}

// Updates the present slots of the rows that where (with whereParams) selects; an empty
// where updates every row. Returns the number of rows changed.
template <class Table>
int updateRows(Connection& connection, const typename Table::Companion& companion,
               const std::string& where = {}, const std::vector<SqlValue>& whereParams = {}) {
    ensureValid<Table>(companion, false);
    const auto columns = toColumns<Table>(companion);
    // An UPDATE needs at least one assignment, so an empty change set ends here without running a
    // statement.
    if (columns.empty())
        return 0;
    std::string sets;
    std::vector<SqlValue> params;
    for (const auto& [name, value] : columns) {
        if (!sets.empty())
            sets += ", ";
        sets += quoteName(name) + " = ?";
        params.push_back(value);
    }
    // The ? marks are bound from left to right and SET stands before WHERE, so the new values come
    // first: setting title where id = ? binds title, then id.
    params.insert(params.end(), whereParams.begin(), whereParams.end());
    std::string sql = "UPDATE " + quoteName(Table::name) + " SET " + sets;
    if (!where.empty())
        sql += " WHERE " + where;
    return connection.execute(sql, params);
}

template <class Table>
int deleteRows(Connection& connection, const std::string& where = {},
               const std::vector<SqlValue>& params = {}) {
    // With an empty where the statement has no condition and removes every row.
    std::string sql = "DELETE FROM " + quoteName(Table::name);
    if (!where.empty())
        sql += " WHERE " + where;
    return connection.execute(sql, params);
}

// "?,?,?" for an IN list of n values.
std::string placeholders(std::size_t n);

}  // namespace lumora::db
