/*
 * Declares the listening statistics twice: as asynchronous methods that take a receiver and a
 * reply, and as static functions in Reads that work directly on an open connection. The static
 * half needs no repository object, so a caller that already runs inside a database job can use it
 * there and get its result as a return value. A range narrows every read except firstTimedPlayAt,
 * and the top lists also take a limit.
 */
#pragma once

#include "data/local/local_queries.h"
#include "domain/repositories.h"

namespace lumora {

// The listening statistics, computed by SQL over the plays each time they are asked for.
class LocalListeningStatsRepository final : public ListeningStatsRepository {
public:
    explicit LocalListeningStatsRepository(LocalQueries queries) : queries_(std::move(queries)) {}

    void totals(const StatsRange& range, QObject* receiver, Reply<ListeningTotals> done) override;
    void timeline(const StatsRange& range, StatsBucket bucket, QObject* receiver,
                  Reply<QList<TimelineBucket>> done) override;
    // The result is a bare list of durations without labels, so an entry is identified by its
    // position alone.
    void hourOfDay(const StatsRange& range, QObject* receiver,
                   Reply<QList<std::chrono::milliseconds>> done) override;
    void topTracks(const StatsRange& range, int limit, QObject* receiver,
                   Reply<QList<TopEntry<Track>>> done) override;
    void topArtists(const StatsRange& range, int limit, QObject* receiver,
                    Reply<QList<TopEntry<Artist>>> done) override;
    void topAlbums(const StatsRange& range, int limit, QObject* receiver,
                   Reply<QList<TopEntry<Album>>> done) override;
    // Absence is a regular answer here and has to be handled apart from a time.
    void firstTimedPlayAt(QObject* receiver, Reply<std::optional<Instant>> done) override;

    // The same reads inside a database job (also used by the benchmarks).
    struct Reads {
        static ListeningTotals totals(db::Connection& c, const StatsRange& range);
        static QList<TimelineBucket> timeline(db::Connection& c, const StatsRange& range,
                                              StatsBucket bucket);
        static QList<std::chrono::milliseconds> hourOfDay(db::Connection& c,
                                                          const StatsRange& range);
        static QList<TopEntry<Track>> topTracks(db::Connection& c, const StatsRange& range,
                                                int limit);
        static QList<TopEntry<Artist>> topArtists(db::Connection& c, const StatsRange& range,
                                                  int limit);
        static QList<TopEntry<Album>> topAlbums(db::Connection& c, const StatsRange& range,
                                                int limit);
        static std::optional<Instant> firstTimedPlayAt(db::Connection& c);
    };

private:
    // The sole member: the class holds no computed figures between calls.
    LocalQueries queries_;
};

}  // namespace lumora
