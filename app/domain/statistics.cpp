/*
 * Cuts a time range into local calendar days, months or years. Each step turns an instant into its
 * local date, does the arithmetic on that date and converts back to the day's first moment, so no
 * step counts hours.
 */
#include "domain/statistics.h"

#include <QDate>

namespace lumora {
namespace {

// The first moment of the local calendar day; skips forward when midnight itself
// falls into a daylight-saving gap.
Instant localStartOf(QDate date) {
    return Instant::fromDateTime(date.startOfDay(Qt::LocalTime));
}

QDate localDateOf(const Instant& t) {
    return t.dateTime().toLocalTime().date();
}

}  // namespace

Instant bucketFloor(const Instant& t, StatsBucket bucket) {
    const QDate d = localDateOf(t);
    switch (bucket) {
        case StatsBucket::day:
            return localStartOf(d);
        case StatsBucket::month:
            return localStartOf(QDate(d.year(), d.month(), 1));
        case StatsBucket::year:
            break;
    }
    return localStartOf(QDate(d.year(), 1, 1));
}

Instant bucketNext(const Instant& bucketStart, StatsBucket bucket) {
    const QDate d = localDateOf(bucketStart);
    switch (bucket) {
        case StatsBucket::day:
            return localStartOf(d.addDays(1));
        case StatsBucket::month: {
            // Back to day 1 before adding: 31 January plus one month would otherwise land at the
            // end of February.
            const QDate first(d.year(), d.month(), 1);
            return localStartOf(first.addMonths(1));
        }
        case StatsBucket::year:
            break;
    }
    return localStartOf(QDate(d.year() + 1, 1, 1));
}

// The first start may lie before range.start, and range.end is exclusive: 15 January to 1 March
// 00:00 by month gives 1 January and 1 February. An empty range inside a bucket still yields that
// bucket's start.
QList<Instant> bucketStarts(const StatsRange& range, StatsBucket bucket) {
    QList<Instant> starts;
    if (!range.start.isValid() || !range.end.isValid())
        return starts;
    for (Instant t = bucketFloor(range.start, bucket); t.isValid() && t < range.end;
         t = bucketNext(t, bucket))
        starts.append(t);
    return starts;
}

QString toString(const StatsRange& range) {
    return QStringLiteral("StatsRange(%1, %2)").arg(range.start.toString(), range.end.toString());
}

QString toString(const ListeningTotals& t) {
    return QStringLiteral(
               "ListeningTotals(%1ms, plays: %2, tracks: %3, artists: %4, albums: %5, "
               "untimed: %6)")
        .arg(t.listened.count())
        .arg(t.plays)
        .arg(t.tracks)
        .arg(t.artists)
        .arg(t.albums)
        .arg(t.untimed ? QStringLiteral("true") : QStringLiteral("false"));
}

}  // namespace lumora
