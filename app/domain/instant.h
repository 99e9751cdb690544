#pragma once

#include <QDateTime>
#include <QString>

#include <compare>

namespace lumora {

// A point in time that also remembers whether it was given in UTC or in local time.
// Two instants are equal only when they denote the same moment with the same flag, so
// a record read back from the database (UTC) never silently equals a local value; they
// still order by moment alone.
class Instant {
public:
    Instant() = default;

    static Instant fromUtcMsecs(qint64 msecs) {
        return Instant(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC));
    }
    static Instant fromLocalMsecs(qint64 msecs) {
        return Instant(QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime));
    }
    // Keeps the given value's own zone flag.
    static Instant fromDateTime(QDateTime value) { return Instant(std::move(value)); }

    const QDateTime& dateTime() const noexcept { return value_; }
    qint64 msecs() const { return value_.toMSecsSinceEpoch(); }
    bool isUtc() const { return value_.timeSpec() == Qt::UTC; }
    bool isValid() const { return value_.isValid(); }
    QString toString() const { return value_.toString(Qt::ISODateWithMs); }

    friend bool operator==(const Instant& a, const Instant& b) {
        return a.value_ == b.value_ && a.value_.timeSpec() == b.value_.timeSpec();
    }
    friend std::weak_ordering operator<=>(const Instant& a, const Instant& b) {
        return a.msecs() <=> b.msecs();
    }

private:
    explicit Instant(QDateTime value) : value_(std::move(value)) {}

    QDateTime value_;
};

}  // namespace lumora
