#include "data/local/repositories/local_listening_stats_repository.h"

#include "data/local/db/table_ops.h"

#include <QHash>
#include <QTimeZone>

#include <algorithm>

namespace lumora {

using db::Connection;
using db::SqlValue;
using std::chrono::milliseconds;

namespace {

// A play counts when it has no listened time, or 30 seconds or half the track were heard.
constexpr const char* kCounted =
    "(p.listened_ms IS NULL OR p.listened_ms >= 30000 OR p.listened_ms * 2 >= "
    "(SELECT duration_ms FROM tracks WHERE id = p.track_id AND duration_ms > 0))";

std::int64_t epochMs(const Instant& t) {
    return t.msecs();
}

std::string perTrackAggregate() {
    return std::string(
               "g AS (SELECT p.track_id AS track_id, "
               "COALESCE(SUM(p.listened_ms), 0) AS listened, "
               "SUM(CASE WHEN ") +
           kCounted +
           " THEN 1 ELSE 0 END) AS plays, MAX(p.played_at) AS last FROM plays p "
           "WHERE p.played_at >= ? AND p.played_at < ? GROUP BY p.track_id)";
}

struct TopRow {
    QString key;
    std::int64_t listened = 0;
    int plays = 0;
};

std::vector<TopRow> top(Connection& c, const StatsRange& range, int limit, const std::string& key,
                        const std::string& joins = {}) {
    const std::string sql = "WITH " + perTrackAggregate() + " SELECT " + key +
                            " AS k, SUM(g.listened) AS listened, SUM(g.plays) AS plays, "
                            "MAX(g.last) AS last FROM g JOIN tracks t ON t.id = g.track_id " +
                            joins +
                            " WHERE g.plays > 0 GROUP BY k "
                            "ORDER BY listened DESC, plays DESC, last DESC, k LIMIT ?";
    std::vector<TopRow> rows;
    c.query(sql,
            {SqlValue(epochMs(range.start)), SqlValue(epochMs(range.end)),
             SqlValue(std::int64_t(limit))},
            [&](const SQLite::Statement& s) {
                rows.push_back(
                    {db::columnText(s, 0), s.getColumn(1).getInt64(), s.getColumn(2).getInt()});
            });
    return rows;
}

QStringList keysOf(const std::vector<TopRow>& rows) {
    QStringList keys;
    keys.reserve(static_cast<qsizetype>(rows.size()));
    for (const TopRow& row : rows)
        keys.push_back(row.key);
    return keys;
}

// Rows of Table whose id is among ids, mapped and indexed by id.
template <class Table, class Map>
auto byIds(Connection& c, const QStringList& ids, Map map) {
    QHash<QString, decltype(map(std::declval<typename Table::Row>()))> found;
    for (qsizetype from = 0; from < ids.size(); from += LocalQueries::kIdChunk) {
        const QStringList chunk = ids.mid(from, LocalQueries::kIdChunk);
        std::string placeholders;
        std::vector<SqlValue> params;
        for (const QString& id : chunk) {
            placeholders += placeholders.empty() ? "?" : ", ?";
            params.emplace_back(id);
        }
        for (const auto& row :
             db::selectRows<Table>(c, "WHERE id IN (" + placeholders + ")", params))
            found.insert(row.id, map(row));
    }
    return found;
}

template <class Item, class Lookup>
QList<TopEntry<Item>> entries(const std::vector<TopRow>& rows, const Lookup& items) {
    QList<TopEntry<Item>> out;
    for (const TopRow& row : rows) {
        auto it = items.find(row.key);
        if (it == items.end())
            continue;
        out.push_back({*it, milliseconds(row.listened), row.plays});
    }
    return out;
}

// Stretches of [start, end) with one UTC offset of the local zone each.
struct OffsetSpan {
    std::int64_t start;
    std::int64_t end;
    std::int64_t offsetMs;
};

std::vector<OffsetSpan> offsetSpans(std::int64_t start, std::int64_t end) {
    std::vector<OffsetSpan> spans;
    if (start >= end)
        return spans;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    auto offsetAt = [&](std::int64_t ms) {
        return std::int64_t(zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC))) * 1000;
    };
    std::int64_t from = start;
    std::int64_t offset = offsetAt(start);
    const auto transitions = zone.transitions(QDateTime::fromMSecsSinceEpoch(start + 1, Qt::UTC),
                                              QDateTime::fromMSecsSinceEpoch(end - 1, Qt::UTC));
    for (const QTimeZone::OffsetData& t : transitions) {
        const std::int64_t at = t.atUtc.toMSecsSinceEpoch();
        const std::int64_t next = std::int64_t(t.offsetFromUtc) * 1000;
        if (at <= from || at >= end || next == offset)
            continue;
        spans.push_back({from, at, offset});
        from = at;
        offset = next;
    }
    spans.push_back({from, end, offset});
    return spans;
}

}  // namespace

ListeningTotals LocalListeningStatsRepository::Reads::totals(Connection& c,
                                                             const StatsRange& range) {
    const std::vector<SqlValue> bounds{SqlValue(epochMs(range.start)),
                                       SqlValue(epochMs(range.end))};
    ListeningTotals totals;
    c.query(std::string("SELECT COALESCE(SUM(p.listened_ms), 0), "
                        "COALESCE(SUM(CASE WHEN ") +
                kCounted +
                " THEN 1 ELSE 0 END), 0), COALESCE(MAX(p.listened_ms IS NULL), 0) "
                "FROM plays p WHERE p.played_at >= ? AND p.played_at < ?",
            bounds, [&](const SQLite::Statement& s) {
                totals.listened = milliseconds(s.getColumn(0).getInt64());
                totals.plays = s.getColumn(1).getInt();
                totals.untimed = s.getColumn(2).getInt64() != 0;
            });
    c.query("WITH " + perTrackAggregate() +
                " SELECT COUNT(DISTINCT t.id), COUNT(DISTINCT ta.artist_id), "
                "COUNT(DISTINCT t.album_id) FROM g JOIN tracks t ON t.id = g.track_id "
                "LEFT JOIN track_artists ta ON ta.track_id = t.id WHERE g.plays > 0",
            bounds, [&](const SQLite::Statement& s) {
                totals.tracks = s.getColumn(0).getInt();
                totals.artists = s.getColumn(1).getInt();
                totals.albums = s.getColumn(2).getInt();
            });
    return totals;
}

QList<TimelineBucket> LocalListeningStatsRepository::Reads::timeline(Connection& c,
                                                                     const StatsRange& range,
                                                                     StatsBucket bucket) {
    const QList<Instant> starts = bucketStarts(range, bucket);
    QList<TimelineBucket> out;
    if (starts.isEmpty())
        return out;
    const std::int64_t rangeStart = epochMs(range.start);
    const std::int64_t rangeEnd = epochMs(range.end);
    std::string values;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const std::int64_t s = std::max(epochMs(starts[i]), rangeStart);
        const std::int64_t e = std::min(epochMs(bucketNext(starts[i], bucket)), rangeEnd);
        if (i > 0)
            values += ", ";
        values +=
            "(" + std::to_string(i) + ", " + std::to_string(s) + ", " + std::to_string(e) + ")";
        out.push_back({starts[i], milliseconds(0), 0});
    }
    const std::string sql =
        "WITH b(idx, s, e) AS (VALUES " + values +
        ") SELECT b.idx AS idx, COALESCE(SUM(p.listened_ms), 0) AS listened, "
        "COALESCE(SUM(CASE WHEN p.id IS NOT NULL AND " +
        kCounted +
        " THEN 1 ELSE 0 END), 0) AS plays FROM b LEFT JOIN plays p ON p.played_at >= b.s "
        "AND p.played_at < b.e GROUP BY b.idx ORDER BY b.idx";
    c.query(sql, {}, [&](const SQLite::Statement& s) {
        const std::int64_t idx = s.getColumn(0).getInt64();
        if (idx < 0 || idx >= out.size())
            return;
        out[idx].listened = milliseconds(s.getColumn(1).getInt64());
        out[idx].plays = s.getColumn(2).getInt();
    });
    return out;
}

// Each play's hour is read with the offset in force when it was played, so plays from the
// other side of a daylight-saving change land in their own local hour.
QList<milliseconds> LocalListeningStatsRepository::Reads::hourOfDay(Connection& c,
                                                                    const StatsRange& range) {
    QList<milliseconds> hours(24, milliseconds(0));
    for (const OffsetSpan& span : offsetSpans(epochMs(range.start), epochMs(range.end))) {
        c.query(
            "SELECT ((p.played_at + ?) % 86400000) / 3600000 AS h, "
            "SUM(p.listened_ms) AS listened FROM plays p "
            "WHERE p.played_at >= ? AND p.played_at < ? GROUP BY h",
            {SqlValue(span.offsetMs), SqlValue(span.start), SqlValue(span.end)},
            [&](const SQLite::Statement& s) {
                const std::int64_t h = s.getColumn(0).getInt64();
                if (h < 0 || h > 23 || s.getColumn(1).isNull())
                    return;
                hours[h] += milliseconds(s.getColumn(1).getInt64());
            });
    }
    return hours;
}

QList<TopEntry<Track>> LocalListeningStatsRepository::Reads::topTracks(Connection& c,
                                                                       const StatsRange& range,
                                                                       int limit) {
    const std::vector<TopRow> rows = top(c, range, limit, "t.id");
    QHash<QString, Track> tracks;
    for (Track& track : LocalQueries::tracksOrdered(c, keysOf(rows)))
        tracks.insert(track.id, std::move(track));
    return entries<Track>(rows, tracks);
}

QList<TopEntry<Artist>> LocalListeningStatsRepository::Reads::topArtists(Connection& c,
                                                                         const StatsRange& range,
                                                                         int limit) {
    const std::vector<TopRow> rows =
        top(c, range, limit, "ta.artist_id", "JOIN track_artists ta ON ta.track_id = t.id");
    const auto artists = byIds<db::ArtistsTable>(c, keysOf(rows), &LocalQueries::mapArtist);
    return entries<Artist>(rows, artists);
}

QList<TopEntry<Album>> LocalListeningStatsRepository::Reads::topAlbums(Connection& c,
                                                                       const StatsRange& range,
                                                                       int limit) {
    const std::vector<TopRow> rows = top(c, range, limit, "t.album_id");
    const auto albums = byIds<db::AlbumsTable>(c, keysOf(rows), &LocalQueries::mapAlbum);
    return entries<Album>(rows, albums);
}

std::optional<Instant> LocalListeningStatsRepository::Reads::firstTimedPlayAt(Connection& c) {
    std::optional<Instant> first;
    c.query("SELECT MIN(played_at) AS m FROM plays WHERE listened_ms IS NOT NULL", {},
            [&](const SQLite::Statement& s) {
                if (!s.getColumn(0).isNull())
                    first = Instant::fromLocalMsecs(s.getColumn(0).getInt64());
            });
    return first;
}

void LocalListeningStatsRepository::totals(const StatsRange& range, QObject* receiver,
                                           Reply<ListeningTotals> done) {
    queries_.run([range](Connection& c) { return Reads::totals(c, range); }, receiver,
                 std::move(done));
}

void LocalListeningStatsRepository::timeline(const StatsRange& range, StatsBucket bucket,
                                             QObject* receiver, Reply<QList<TimelineBucket>> done) {
    queries_.run([range, bucket](Connection& c) { return Reads::timeline(c, range, bucket); },
                 receiver, std::move(done));
}

void LocalListeningStatsRepository::hourOfDay(const StatsRange& range, QObject* receiver,
                                              Reply<QList<milliseconds>> done) {
    queries_.run([range](Connection& c) { return Reads::hourOfDay(c, range); }, receiver,
                 std::move(done));
}

void LocalListeningStatsRepository::topTracks(const StatsRange& range, int limit, QObject* receiver,
                                              Reply<QList<TopEntry<Track>>> done) {
    queries_.run([range, limit](Connection& c) { return Reads::topTracks(c, range, limit); },
                 receiver, std::move(done));
}

void LocalListeningStatsRepository::topArtists(const StatsRange& range, int limit,
                                               QObject* receiver,
                                               Reply<QList<TopEntry<Artist>>> done) {
    queries_.run([range, limit](Connection& c) { return Reads::topArtists(c, range, limit); },
                 receiver, std::move(done));
}

void LocalListeningStatsRepository::topAlbums(const StatsRange& range, int limit, QObject* receiver,
                                              Reply<QList<TopEntry<Album>>> done) {
    queries_.run([range, limit](Connection& c) { return Reads::topAlbums(c, range, limit); },
                 receiver, std::move(done));
}

void LocalListeningStatsRepository::firstTimedPlayAt(QObject* receiver,
                                                     Reply<std::optional<Instant>> done) {
    queries_.run([](Connection& c) { return Reads::firstTimedPlayAt(c); }, receiver,
                 std::move(done));
}

}  // namespace lumora
