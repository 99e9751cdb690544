#pragma once

#include "data/local/db/app_database.h"
#include "data/local/db/tables.h"
#include "data/local/shared_track_strings.h"
#include "domain/records.h"
#include "domain/track.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

namespace lumora {

// The shared reads of the repositories: catalogue rows become library records, tracks
// are fetched by identifier in the caller's order, and results are watched. The read
// functions take the worker's connection and run inside a database job, so one job can
// chain several reads without a round trip through the UI thread.
class LocalQueries {
public:
    using Clock = std::function<std::int64_t()>;  // milliseconds since the Unix epoch

    // Identifier lists are bound to SQL this many at a time...
    static constexpr qsizetype kIdChunk = 500;
    // ...and above this many the whole table is read once instead.
    static constexpr qsizetype kWholeTableAbove = 1000;

    explicit LocalQueries(AppDatabase& database, Clock clock = systemClock);

    AppDatabase& database() const noexcept { return *database_; }
    std::int64_t nowMs() const { return clock_(); }
    static std::int64_t systemClock();
    static Instant dt(std::int64_t msecs) { return Instant::fromUtcMsecs(msecs); }
    // Ascending order of a table's unsorted rows ("tracks.rowid ASC").
    static std::string rowOrder(std::string_view table);

    // Worker side (inside a database job).
    static QList<Track> allTracks(db::Connection& connection);
    static QList<Track> tracksOrdered(db::Connection& connection, const QStringList& ids);
    // How the credits of more than kWholeTableAbove tracks are read: the whole table
    // (the tracks are most of the library) or through its index by track id (a part).
    enum class ManyCredits { wholeTable, byTrackIds };
    // shared, when given, makes the tracks share their album ids and credit lists with
    // the tracks read through it before, as each track is read.
    static QList<Track> tracksFromRows(db::Connection& connection,
                                       const std::vector<db::TrackRow>& rows,
                                       ManyCredits many = ManyCredits::wholeTable,
                                       SharedTrackStrings* shared = nullptr);
    static Track mapTrack(const db::TrackRow& row, QStringList artistIds);
    // The tracks of "SELECT <every tracks column> FROM tracks " + tail, in result order,
    // with their artists; the same as tracksFromRows of those rows. onRow, when given,
    // sees each row as it is read (for the columns a Track does not carry).
    static QList<Track> readTracks(db::Connection& connection, const std::string& tail,
                                   const std::vector<db::SqlValue>& params = {},
                                   std::size_t expectedRows = 0,
                                   const std::function<void(const db::TrackRow&)>& onRow = {},
                                   SharedTrackStrings* shared = nullptr);
    static std::optional<Album> albumById(db::Connection& connection, const QString& id);
    static Album mapAlbum(const db::AlbumRow& row);
    static Artist mapArtist(const db::ArtistRow& row);
    static QList<Playlist> playlists(db::Connection& connection,
                                     const std::optional<QString>& onlyId = std::nullopt);

    // Runs read(connection) as a database job; done(Result<R>) on the UI thread.
    template <class F, class Done>
    void run(F read, QObject* receiver, Done done) const {
        database_->run(std::move(read), receiver, std::move(done));
    }

    // Delivers query's result now and after every write to one of tables that changes it.
    template <class T>
    Subscription watch(db::TableSet tables, std::function<T(db::Connection&)> query,
                       QObject* receiver, StreamSink<T> onValue,
                       db::WatchOn on = db::WatchOn::readConnection) const {
        return database_->watch<T>(std::move(tables), std::move(query), receiver,
                                   std::move(onValue), on);
    }

private:
    // Fills artistIds of each track from track_artists (chunked up to 1000 tracks, as
    // many says above).
    static void attachArtists(db::Connection& connection, QList<Track>& tracks,
                              ManyCredits many = ManyCredits::wholeTable,
                              SharedTrackStrings* shared = nullptr);

    AppDatabase* database_;
    Clock clock_;
};

}  // namespace lumora
