/*
 * Overloads of of() turn one value into text, and Fields gathers such texts under their names and
 * joins them in the order they were added. Optionals unwrap to the overload for their content,
 * while lists of records rely on each record's own toString.
 */
#pragma once

// Small helpers for the diagnostic text forms of records ("Track(id: ..., ...)").
// Nothing parses these texts.

#include "domain/instant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace lumora::text_form {

inline QString quoted(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}
inline QString of(const QString& s) {
    return quoted(s);
}
inline QString of(int v) {
    return QString::number(v);
}
inline QString of(qint64 v) {
    return QString::number(v);
}
// 17 significant digits tell any two doubles apart, at the price of texts such as
// 0.10000000000000001 for 0.1.
inline QString of(double v) {
    return QString::number(v, 'g', 17);
}
inline QString of(bool v) {
    return v ? QStringLiteral("true") : QStringLiteral("false");
}
inline QString of(const Instant& t) {
    return t.toString();
}
inline QString of(std::chrono::milliseconds d) {
    return QString::number(d.count()) + QStringLiteral("ms");
}
inline QString of(const QStringList& list) {
    QStringList parts;
    for (const auto& s : list)
        parts << quoted(s);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}
// Stays below the other overloads: for a built-in type such as double or bool, of(*v) finds only
// those declared before this template.
template <class T>
QString of(const std::optional<T>& v) {
    return v ? of(*v) : QStringLiteral("null");
}
// toString is looked up in the item's namespace on use, so this header needs no record types.
template <class T>
QString listOf(const QList<T>& list) {
    QStringList parts;
    for (const auto& item : list)
        parts << toString(item);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Builds "Name(a: 1, b: 2)".
class Fields {
public:
    explicit Fields(QString type) : type_(std::move(type)) {}
    Fields& add(const char* name, const QString& value) {
        parts_ << QString::fromLatin1(name) + QStringLiteral(": ") + value;
        return *this;
    }
    QString str() const {
        return type_ + QLatin1Char('(') + parts_.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

private:
    QString type_;
    QStringList parts_;
};

}  // namespace lumora::text_form
