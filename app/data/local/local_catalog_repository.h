/*
 * Declares the catalogue as seen by its users: single reads that reply once, and watches that
 * return a Subscription and feed a sink. Both take a receiver, the object the answer is delivered
 * to. The nested Reads does the same lookups synchronously on a connection the caller already has.
 * The folder calls and watchTracks, like search, go through the index kept with the connection.
 */
#pragma once

#include "data/local/local_queries.h"
#include "domain/repositories.h"

namespace lumora {

// The catalogue reads over the library database. Every call reads the file, except
// search, which tests the terms against records kept with the connection until their
// tables change (CatalogSearchIndex).
class LocalCatalogRepository final : public CatalogRepository {
public:
    explicit LocalCatalogRepository(LocalQueries queries) : queries_(std::move(queries)) {}

    // An id that isn't in the library is answered with nullopt, not with an error.
    void track(const QString& id, QObject* receiver, Reply<std::optional<Track>> done) override;
    void tracksByIds(const QStringList& ids, QObject* receiver, Reply<QList<Track>> done) override;
    void album(const QString& id, QObject* receiver, Reply<std::optional<Album>> done) override;
    void artist(const QString& id, QObject* receiver, Reply<std::optional<Artist>> done) override;
    void playlist(const QString& id, QObject* receiver,
                  Reply<std::optional<Playlist>> done) override;
    void albumsOfArtist(const QString& artistId, QObject* receiver,
                        Reply<QList<Album>> done) override;
    void tracksOfAlbum(const QString& albumId, QObject* receiver,
                       Reply<QList<Track>> done) override;
    // A limit of zero or less gives an empty list, not an unlimited one.
    void topTracksOfArtist(const QString& artistId, int limit, QObject* receiver,
                           Reply<QList<Track>> done) override;
    // Without a path the answer is the library folders themselves, each with its track count; with
    // one, the child folders of that path.
    void folderChildren(const std::optional<QString>& path, QObject* receiver,
                        Reply<QList<FolderNode>> done) override;
    void folderContents(const QString& path, QObject* receiver,
                        Reply<FolderContents> done) override;
    // For acting on a whole subtree, such as a library folder: returns ids and their summed
    // duration without copying the records.
    void trackIdsBelowFolder(const QString& path, QObject* receiver,
                             Reply<FolderTrackIds> done) override;
    void tracksInFolder(const QString& path, bool recursive, QObject* receiver,
                        Reply<QList<Track>> done) override;
    // A query with no terms gets empty results without a database job; if the receiver is null as
    // well, done isn't called.
    void search(const QString& query, QObject* receiver, Reply<SearchResults> done) override;

    // Runs on the writing connection, unlike the other watches here, to use the index kept there.
    Subscription watchTracks(QObject* receiver, StreamSink<TrackList> sink) override;
    Subscription watchTracksSorted(TrackSort sort, bool ascending, QObject* receiver,
                                   StreamSink<QList<Track>> sink) override;
    Subscription watchAlbums(QObject* receiver, StreamSink<QList<Album>> sink) override;
    Subscription watchArtists(QObject* receiver, StreamSink<QList<Artist>> sink) override;
    Subscription watchPlaylists(QObject* receiver, StreamSink<QList<Playlist>> sink) override;
    // Sends nullopt once the playlist no longer exists, so the sink must handle a missing value.
    Subscription watchPlaylist(const QString& id, QObject* receiver,
                               StreamSink<std::optional<Playlist>> sink) override;

    // The same reads inside a database job (also used by the benchmarks).
    struct Reads {
        // These block until the read is finished and must be called where the connection may be
        // used, normally inside a job.
        static std::optional<Track> track(db::Connection& c, const QString& id);
        static std::optional<Artist> artist(db::Connection& c, const QString& id);
        static std::optional<Playlist> playlist(db::Connection& c, const QString& id);
        static QList<Album> albumsOfArtist(db::Connection& c, const QString& artistId);
        static QList<Track> tracksOfAlbum(db::Connection& c, const QString& albumId);
        static QList<Track> topTracksOfArtist(db::Connection& c, const QString& artistId,
                                              int limit);
        static QList<FolderNode> folderChildren(db::Connection& c,
                                                const std::optional<QString>& path);
        static QList<Track> tracksInFolder(db::Connection& c, const QString& path, bool recursive);
        static FolderContents folderContents(db::Connection& c, const QString& path);
        static FolderTrackIds trackIdsBelowFolder(db::Connection& c, const QString& path);
        static SearchResults search(db::Connection& c, const QString& query);
        static QList<Track> tracksSorted(db::Connection& c, TrackSort sort, bool ascending);
        static QList<Album> allAlbums(db::Connection& c);
        static QList<Artist> allArtists(db::Connection& c);
    };

    // The search terms of a query: folded, split at blanks, empty pieces dropped.
    static QStringList searchTerms(const QString& query);

private:
    // The way to the database for every asynchronous call and watch; the repository itself keeps
    // no other state.
    LocalQueries queries_;
};

}  // namespace lumora
