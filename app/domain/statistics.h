#pragma once

#include "domain/instant.h"

#include <QList>
#include <QString>

#include <chrono>

namespace lumora {

enum class StatsRangeKind { week, month, year, all };

// A play belongs to the range when start <= played time < end.
struct StatsRange {
    Instant start;
    Instant end;

    friend bool operator==(const StatsRange&, const StatsRange&) = default;
};

enum class StatsBucket { day, month, year };

struct ListeningTotals {
    std::chrono::milliseconds listened{0};
    int plays = 0;
    int tracks = 0;
    int artists = 0;
    int albums = 0;
    bool untimed = false;  // some play has no listened time: listened is a lower bound

    friend bool operator==(const ListeningTotals&, const ListeningTotals&) = default;
};

struct TimelineBucket {
    Instant start;
    std::chrono::milliseconds listened{0};
    int plays = 0;

    friend bool operator==(const TimelineBucket&, const TimelineBucket&) = default;
};

// One row of a top list of tracks, albums or artists.
template <class Item>
struct TopEntry {
    Item item;
    std::chrono::milliseconds listened{0};
    int plays = 0;
};

// Calendar buckets are local-time midnights, so days around a daylight-saving change
// last 23 or 25 hours. The instant's calendar date is read in local time whatever zone
// flag it carries (instants from the database are UTC). Results carry the local flag.
Instant bucketFloor(const Instant& t, StatsBucket bucket);
Instant bucketNext(const Instant& bucketStart, StatsBucket bucket);
QList<Instant> bucketStarts(const StatsRange& range, StatsBucket bucket);

QString toString(const StatsRange& range);
QString toString(const ListeningTotals& totals);

template <class Item>
QString toString(const TopEntry<Item>& entry) {
    return QStringLiteral("TopEntry(%1, %2ms, %3)")
        .arg(toString(entry.item), QString::number(entry.listened.count()),
             QString::number(entry.plays));
}

}  // namespace lumora
