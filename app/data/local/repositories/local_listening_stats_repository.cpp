/*
 * Computes listening statistics for a time range: totals, a timeline, listening by hour of day,
 * and the top tracks, albums and artists. Apart from the first timed play, which is one SQL query,
 * the figures come from PlayFacts, where between turns a time range into a range of indexes into
 * plays, and tracks, albums and artists are referred to by index. Top lists are ranked on these
 * numbers first, and only the winners' records are then loaded from the database. The functions in
 * Reads do the work inside a job, and the repository methods at the end start those jobs.
 */
#include "data/local/repositories/local_listening_stats_repository.h"

#include "data/local/db/table_ops.h"
#include "data/local/repositories/play_facts.h"

#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <unordered_map>

namespace lumora {

using db::Connection;
using db::SqlValue;
using std::chrono::milliseconds;

namespace {

// PlayFacts and the spans below work on plain milliseconds, so range limits pass through here
// first.
std::int64_t epochMs(const Instant& t) {
    return t.msecs();
}

// One ranked item before its record is loaded; key is the database id of a track, album or artist.
struct TopRow {
    QString key;
    std::int64_t listened = 0;
    int plays = 0;
};

// Decides what the item indexes in top refer to, and so which list of the facts they are looked up
// in.
enum class TopKey { track, album, artist };

// Ranked like "ORDER BY listened DESC, plays DESC, last DESC, key": an item takes part when
// one of its tracks still exists and has a counted play in the range.
std::vector<TopRow> top(Connection& c, const StatsRange& range, int limit, TopKey key) {
    const PlayFacts& facts = PlayFacts::of(c);
    struct Sum {
        std::int64_t listened = 0;
        int plays = 0;
        std::int64_t last = 0;
    };
    // Sums are built per track first and per item afterwards, because the rule of at least one
    // counted play applies to each track by itself.
    std::unordered_map<int, Sum> perTrack;
    const auto [from, to] = facts.between(epochMs(range.start), epochMs(range.end));
    for (std::size_t i = from; i < to; ++i) {
        const PlayFacts::Play& play = facts.plays[i];
        // A negative index means the play has no track in the facts, so there is nothing to credit
        // it to.
        if (play.track < 0)
            continue;
        Sum& sum = perTrack[play.track];
        sum.listened += play.listened;
        // Listened time is added for uncounted plays as well: a counted play of 200000 ms and an
        // uncounted one of 5000 ms give 205000 ms and one play.
        sum.plays += facts.counted(play) ? 1 : 0;
        sum.last = std::max(sum.last, play.at);
    }
    std::unordered_map<int, Sum> perItem;
    auto add = [&perItem](int item, const Sum& sum) {
        // The first sum for an item is stored as it is; later ones are merged into it, adding time
        // and plays and keeping the latest play.
        auto [it, fresh] = perItem.try_emplace(item, sum);
        if (!fresh) {
            it->second.listened += sum.listened;
            it->second.plays += sum.plays;
            it->second.last = std::max(it->second.last, sum.last);
        }
    };
    for (const auto& [track, sum] : perTrack) {
        // A track without a counted play stops here, so its listened time does not reach its album
        // or artists either.
        if (sum.plays == 0)
            continue;
        const PlayFacts::Track& t = facts.tracks[static_cast<std::size_t>(track)];
        switch (key) {
            case TopKey::track:
                add(track, sum);
                break;
            case TopKey::album:
                add(t.album, sum);
                break;
            case TopKey::artist:
                // Every credited artist receives the full sum: three plays of a duet count as
                // three for both. Artist figures can thus add up to more than the totals.
                for (int artist : t.artists)
                    add(artist, sum);
                break;
        }
    }
    // Leads from an item index back to its database id. The track case leaves the switch and is
    // answered by the last return, so every key has a result.
    auto name = [&](int item) -> const QString& {
        switch (key) {
            case TopKey::album:
                return facts.albums[static_cast<std::size_t>(item)];
            case TopKey::artist:
                return facts.artists[static_cast<std::size_t>(item)];
            case TopKey::track:
                break;
        }
        return facts.tracks[static_cast<std::size_t>(item)].id;
    };
    std::vector<std::pair<int, Sum>> ranked(perItem.begin(), perItem.end());
    // The id as last criterion makes the order independent of how the hash map happened to store
    // the items. The UTF-8 conversion matters for characters outside the basic plane: U+1F3B5
    // sorts after U+FF5E as UTF-8 bytes but before it in QString's UTF-16 units.
    auto before = [&](const std::pair<int, Sum>& a, const std::pair<int, Sum>& b) {
        if (a.second.listened != b.second.listened)
            return a.second.listened > b.second.listened;
        if (a.second.plays != b.second.plays)
            return a.second.plays > b.second.plays;
        if (a.second.last != b.second.last)
            return a.second.last > b.second.last;
        // SQLite compares text as UTF-8 bytes.
        return name(a.first).toUtf8() < name(b.first).toUtf8();
    };
    // A negative limit becomes zero before the cast, which would otherwise turn it into a huge
    // number. A limit beyond the number of items is cut to that number.
    const auto n = std::min(ranked.size(), static_cast<std::size_t>(std::max(limit, 0)));
    // Only the first n places are put in order; what follows them is unordered and must not be
    // read.
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(n), ranked.end(),
                      before);
    std::vector<TopRow> rows;
    rows.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        rows.push_back({name(ranked[i].first), ranked[i].second.listened, ranked[i].second.plays});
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
    // The value type is whatever map returns for a row, so one function serves artists and albums
    // alike.
    QHash<QString, decltype(map(std::declval<typename Table::Row>()))> found;
    // 1200 ids are read as 500, 500 and 200, since mid stops at the end of the list. Without ids
    // no query runs.
    for (qsizetype from = 0; from < ids.size(); from += LocalQueries::kIdChunk) {
        const QStringList chunk = ids.mid(from, LocalQueries::kIdChunk);
        std::string placeholders;
        std::vector<SqlValue> params;
        for (const QString& id : chunk) {
            // Three ids give "?, ?, ?", matching params one to one.
            placeholders += placeholders.empty() ? "?" : ", ?";
            params.emplace_back(id);
        }
        for (const auto& row :
             db::selectRows<Table>(c, "WHERE id IN (" + placeholders + ")", params))
            found.insert(row.id, map(row));
    }
    return found;
}

// Walks the ranked rows and not the hash, because only the rows know the order. A key whose record
// was not found is left out, and the next ranked item does not take its place, so fewer than limit
// entries can come back.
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
    // Added to a UTC time to get local time; one hour east of UTC is 3600000.
    std::int64_t offsetMs;
};

// The spans join without gaps or overlaps and together cover the range. For start 1000, end 9000
// and a change from 3600000 to 7200000 at 5000, the result is {1000, 5000, 3600000} and {5000,
// 9000, 7200000}.
std::vector<OffsetSpan> offsetSpans(std::int64_t start, std::int64_t end) {
    std::vector<OffsetSpan> spans;
    if (start >= end)
        return spans;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    auto offsetAt = [&](std::int64_t ms) {
        // Qt gives the offset in seconds, while the spans use milliseconds.
        return std::int64_t(zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC))) * 1000;
    };
    std::int64_t from = start;
    std::int64_t offset = offsetAt(start);
    // The offset at start is already known and end is outside the range, so only changes strictly
    // between them are asked for.
    const auto transitions = zone.transitions(QDateTime::fromMSecsSinceEpoch(start + 1, Qt::UTC),
                                              QDateTime::fromMSecsSinceEpoch(end - 1, Qt::UTC));
    for (const QTimeZone::OffsetData& t : transitions) {
        const std::int64_t at = t.atUtc.toMSecsSinceEpoch();
        const std::int64_t next = std::int64_t(t.offsetFromUtc) * 1000;
        // A zone transition can leave the total offset as it was; splitting there would only add a
        // span with the same offset as its neighbour.
        if (at <= from || at >= end || next == offset)
            continue;
        spans.push_back({from, at, offset});
        from = at;
        offset = next;
    }
    // Closes the range after the last change. Without any change this is the only span and covers
    // everything.
    spans.push_back({from, end, offset});
    return spans;
}

}  // namespace

ListeningTotals LocalListeningStatsRepository::Reads::totals(Connection& c,
                                                             const StatsRange& range) {
    const PlayFacts& facts = PlayFacts::of(c);
    ListeningTotals totals;
    // A flag per track index counts each track once, however often it was played.
    std::vector<bool> countedTrack(facts.tracks.size(), false);
    const auto [from, to] = facts.between(epochMs(range.start), epochMs(range.end));
    std::int64_t listened = 0;
    for (std::size_t i = from; i < to; ++i) {
        const PlayFacts::Play& play = facts.plays[i];
        // Time is summed over all plays in the range, including uncounted ones and those whose
        // track is gone. The play count takes counted plays only, and the track count also needs a
        // track that still exists.
        listened += play.listened;
        // Once one play in the range has no measured time, this stays true for the whole result.
        totals.untimed = totals.untimed || !play.timed;
        if (!facts.counted(play))
            continue;
        ++totals.plays;
        if (play.track >= 0)
            countedTrack[static_cast<std::size_t>(play.track)] = true;
    }
    totals.listened = milliseconds(listened);
    std::vector<bool> album(facts.albums.size(), false);
    std::vector<bool> artist(facts.artists.size(), false);
    // Albums and artists are derived from the counted tracks, each at its first appearance: two
    // such tracks from one album by one artist give 2 tracks, 1 album and 1 artist.
    for (std::size_t t = 0; t < countedTrack.size(); ++t) {
        if (!countedTrack[t])
            continue;
        ++totals.tracks;
        const PlayFacts::Track& track = facts.tracks[t];
        if (!album[static_cast<std::size_t>(track.album)]) {
            album[static_cast<std::size_t>(track.album)] = true;
            ++totals.albums;
        }
        for (int a : track.artists) {
            if (!artist[static_cast<std::size_t>(a)]) {
                artist[static_cast<std::size_t>(a)] = true;
                ++totals.artists;
            }
        }
    }
    return totals;
}

QList<TimelineBucket> LocalListeningStatsRepository::Reads::timeline(Connection& c,
                                                                     const StatsRange& range,
                                                                     StatsBucket bucket) {
    // The buckets come from the range and not from the plays, so a stretch without plays still
    // yields an entry with zeros.
    const QList<Instant> starts = bucketStarts(range, bucket);
    QList<TimelineBucket> out;
    if (starts.isEmpty())
        return out;
    const PlayFacts& facts = PlayFacts::of(c);
    const std::int64_t rangeStart = epochMs(range.start);
    const std::int64_t rangeEnd = epochMs(range.end);
    for (const Instant& start : starts) {
        // The outer buckets can reach beyond the range, so they are cut to it: if a month bucket
        // starts on the 1st and the range on the 10th, only plays from the 10th are summed. The
        // entry still carries the bucket's own start.
        const std::int64_t s = std::max(epochMs(start), rangeStart);
        const std::int64_t e = std::min(epochMs(bucketNext(start, bucket)), rangeEnd);
        TimelineBucket sum{start, milliseconds(0), 0};
        const auto [from, to] = facts.between(s, e);
        for (std::size_t i = from; i < to; ++i) {
            const PlayFacts::Play& play = facts.plays[i];
            sum.listened += milliseconds(play.listened);
            // As in the totals, time comes from all plays, the count from counted ones.
            sum.plays += facts.counted(play) ? 1 : 0;
        }
        out.push_back(sum);
    }
    return out;
}

// Each play's hour is read with the offset in force when it was played, so plays from the
// other side of a daylight-saving change land in their own local hour.
QList<milliseconds> LocalListeningStatsRepository::Reads::hourOfDay(Connection& c,
                                                                    const StatsRange& range) {
    // There are always 24 entries, indexed by local hour, with zero where nothing was played.
    QList<milliseconds> hours(24, milliseconds(0));
    const PlayFacts& facts = PlayFacts::of(c);
    for (const OffsetSpan& span : offsetSpans(epochMs(range.start), epochMs(range.end))) {
        const auto [from, to] = facts.between(span.start, span.end);
        for (std::size_t i = from; i < to; ++i) {
            const PlayFacts::Play& play = facts.plays[i];
            // A play at 82800000 (23:00 UTC) with an offset of 7200000 makes 90000000; the
            // remainder of the day is 3600000, so hour 1. The whole listened time goes to that
            // hour, even if the play ran into the next one.
            const std::int64_t h = ((play.at + span.offsetMs) % 86400000) / 3600000;
            // The remainder of a negative time is negative in C++, so local times before 1970 can
            // give an hour below zero, which must not be used as an index.
            if (h >= 0 && h <= 23)
                hours[static_cast<qsizetype>(h)] += milliseconds(play.listened);
        }
    }
    return hours;
}

QList<TopEntry<Track>> LocalListeningStatsRepository::Reads::topTracks(Connection& c,
                                                                       const StatsRange& range,
                                                                       int limit) {
    const std::vector<TopRow> rows = top(c, range, limit, TopKey::track);
    QHash<QString, Track> tracks;
    // The hash is needed because entries looks records up by key; the ranking itself stays in
    // rows.
    for (Track& track : LocalQueries::tracksOrdered(c, keysOf(rows)))
        tracks.insert(track.id, std::move(track));
    return entries<Track>(rows, tracks);
}

QList<TopEntry<Artist>> LocalListeningStatsRepository::Reads::topArtists(Connection& c,
                                                                         const StatsRange& range,
                                                                         int limit) {
    const std::vector<TopRow> rows = top(c, range, limit, TopKey::artist);
    // Only the artists that made the list are read, at most limit of them, and mapped by the same
    // function as elsewhere.
    const auto artists = byIds<db::ArtistsTable>(c, keysOf(rows), &LocalQueries::mapArtist);
    return entries<Artist>(rows, artists);
}

QList<TopEntry<Album>> LocalListeningStatsRepository::Reads::topAlbums(Connection& c,
                                                                       const StatsRange& range,
                                                                       int limit) {
    // Ranking by album adds up its tracks, so an album with many moderately played tracks can pass
    // one with a single favourite.
    const std::vector<TopRow> rows = top(c, range, limit, TopKey::album);
    const auto albums = byIds<db::AlbumsTable>(c, keysOf(rows), &LocalQueries::mapAlbum);
    return entries<Album>(rows, albums);
}

std::optional<Instant> LocalListeningStatsRepository::Reads::firstTimedPlayAt(Connection& c) {
    std::optional<Instant> first;
    c.query("SELECT MIN(played_at) AS m FROM plays WHERE listened_ms IS NOT NULL", {},
            [&](const SQLite::Statement& s) {
                // MIN over no rows still returns one row holding NULL, so this test is what makes
                // the result empty when no play has a listened time.
                if (!s.getColumn(0).isNull())
                    first = Instant::fromLocalMsecs(s.getColumn(0).getInt64());
            });
    return first;
}

// As in the methods below, the range is copied into the job, because the caller's reference need
// not last until the worker runs it. The reply is delivered to receiver.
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
