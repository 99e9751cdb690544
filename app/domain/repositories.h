#pragma once

// The six ways the rest of the application reaches the library. Each has one
// implementation over the library database; callers only ever hold these.
//
// One-shot calls answer once through a Reply on the UI thread while `receiver` lives;
// watch calls deliver the current value at once and again after every change of what
// they read, for as long as the returned Subscription lives.

#include "domain/async.h"
#include "domain/display_name.h"
#include "domain/folders.h"
#include "domain/quality.h"
#include "domain/records.h"
#include "domain/search_results.h"
#include "domain/statistics.h"
#include "domain/text.h"
#include "domain/track.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace lumora {

// What a folder holds, read at once: its direct subfolders (natural order) and the tracks
// directly in it (path order).
struct FolderContents {
    QList<FolderNode> children;
    QList<Track> tracks;

    friend bool operator==(const FolderContents&, const FolderContents&) = default;
};

// Every track below a folder as its id, in path order, and their total length.
struct FolderTrackIds {
    QStringList ids;
    std::chrono::milliseconds duration{0};

    friend bool operator==(const FolderTrackIds&, const FolderTrackIds&) = default;
};

class CatalogRepository {
public:
    virtual ~CatalogRepository() = default;

    virtual void track(const QString& id, QObject* receiver, Reply<std::optional<Track>> done) = 0;
    // In the order of ids; unknown ones left out.
    virtual void tracksByIds(const QStringList& ids, QObject* receiver,
                             Reply<QList<Track>> done) = 0;
    virtual void album(const QString& id, QObject* receiver, Reply<std::optional<Album>> done) = 0;
    virtual void artist(const QString& id, QObject* receiver,
                        Reply<std::optional<Artist>> done) = 0;
    virtual void playlist(const QString& id, QObject* receiver,
                          Reply<std::optional<Playlist>> done) = 0;
    virtual void albumsOfArtist(const QString& artistId, QObject* receiver,
                                Reply<QList<Album>> done) = 0;
    // Disc and track order.
    virtual void tracksOfAlbum(const QString& albumId, QObject* receiver,
                               Reply<QList<Track>> done) = 0;
    virtual void topTracksOfArtist(const QString& artistId, int limit, QObject* receiver,
                                   Reply<QList<Track>> done) = 0;
    // Without a path one node per library folder, with one its direct subfolders.
    virtual void folderChildren(const std::optional<QString>& path, QObject* receiver,
                                Reply<QList<FolderNode>> done) = 0;
    // Path order.
    virtual void tracksInFolder(const QString& path, bool recursive, QObject* receiver,
                                Reply<QList<Track>> done) = 0;
    // One pass over the library each: what path holds, and every track below it.
    virtual void folderContents(const QString& path, QObject* receiver,
                                Reply<FolderContents> done) = 0;
    virtual void trackIdsBelowFolder(const QString& path, QObject* receiver,
                                     Reply<FolderTrackIds> done) = 0;
    virtual void search(const QString& query, QObject* receiver, Reply<SearchResults> done) = 0;

    virtual Subscription watchTracks(QObject* receiver, StreamSink<TrackList> sink) = 0;
    virtual Subscription watchTracksSorted(TrackSort sort, bool ascending, QObject* receiver,
                                           StreamSink<QList<Track>> sink) = 0;
    virtual Subscription watchAlbums(QObject* receiver, StreamSink<QList<Album>> sink) = 0;
    virtual Subscription watchArtists(QObject* receiver, StreamSink<QList<Artist>> sink) = 0;
    virtual Subscription watchPlaylists(QObject* receiver, StreamSink<QList<Playlist>> sink) = 0;
    // Absent once the playlist is deleted.
    virtual Subscription watchPlaylist(const QString& id, QObject* receiver,
                                       StreamSink<std::optional<Playlist>> sink) = 0;
};

class PlaylistRepository {
public:
    virtual ~PlaylistRepository() = default;

    virtual void createPlaylist(const QString& name, QObject* receiver, Reply<Playlist> done) = 0;
    virtual void renamePlaylist(const QString& id, const QString& name, QObject* receiver,
                                Reply<void> done) = 0;
    virtual void deletePlaylist(const QString& id, QObject* receiver, Reply<void> done) = 0;
    virtual void addTracksToPlaylist(const QString& id, const QStringList& trackIds,
                                     QObject* receiver, Reply<void> done) = 0;
    // Removes trackId's entry at index, or, once the list has shifted, that track's entry
    // nearest index (the lower of two as near); answers whether an entry was removed.
    virtual void removeFromPlaylist(const QString& id, int index, const QString& trackId,
                                    QObject* receiver, Reply<bool> done) = 0;
    virtual void movePlaylistTrack(const QString& id, int from, int to, QObject* receiver,
                                   Reply<void> done) = 0;
    // name is used by FolderPlaylistMode::single; blank means the folder's name.
    virtual void createFolderPlaylists(const QString& folder, FolderPlaylistMode mode,
                                       const QString& name, QObject* receiver,
                                       Reply<QList<Playlist>> done) = 0;
    virtual void syncFolderPlaylists(QObject* receiver, Reply<void> done) = 0;
    virtual void unlinkFolder(const QString& id, QObject* receiver, Reply<void> done) = 0;
    virtual void unlinkFoldersUnder(const QString& folder, QObject* receiver, Reply<void> done) = 0;
};

struct ResumablePlay {
    qint64 playId = 0;
    std::chrono::milliseconds listened{0};

    friend bool operator==(const ResumablePlay&, const ResumablePlay&) = default;
};

class ListeningRepository {
public:
    virtual ~ListeningRepository() = default;

    // The new play's id; absent when the track is unknown.
    virtual void recordPlay(const QString& trackId, QObject* receiver,
                            Reply<std::optional<qint64>> done) = 0;
    virtual void setListened(qint64 playId, std::chrono::milliseconds listened, QObject* receiver,
                             Reply<void> done) = 0;
    virtual void resumablePlay(const QString& trackId, std::chrono::milliseconds maxAge,
                               QObject* receiver, Reply<std::optional<ResumablePlay>> done) = 0;
    virtual void recentlyPlayedTracks(int limit, QObject* receiver, Reply<QList<Track>> done) = 0;
    virtual void recentlyAddedAlbums(int limit, QObject* receiver, Reply<QList<Album>> done) = 0;
    virtual void toggleLike(const QString& trackId, QObject* receiver, Reply<void> done) = 0;
    // The liked track ids in the order they were liked, oldest first.
    virtual Subscription watchLikedTrackIds(QObject* receiver, StreamSink<QStringList> sink) = 0;
};

class ListeningStatsRepository {
public:
    virtual ~ListeningStatsRepository() = default;

    virtual void totals(const StatsRange& range, QObject* receiver,
                        Reply<ListeningTotals> done) = 0;
    // One bucket per bucketStarts entry.
    virtual void timeline(const StatsRange& range, StatsBucket bucket, QObject* receiver,
                          Reply<QList<TimelineBucket>> done) = 0;
    // 24 entries, index 0 = local midnight to one o'clock.
    virtual void hourOfDay(const StatsRange& range, QObject* receiver,
                           Reply<QList<std::chrono::milliseconds>> done) = 0;
    virtual void topTracks(const StatsRange& range, int limit, QObject* receiver,
                           Reply<QList<TopEntry<Track>>> done) = 0;
    virtual void topArtists(const StatsRange& range, int limit, QObject* receiver,
                            Reply<QList<TopEntry<Artist>>> done) = 0;
    virtual void topAlbums(const StatsRange& range, int limit, QObject* receiver,
                           Reply<QList<TopEntry<Album>>> done) = 0;
    virtual void firstTimedPlayAt(QObject* receiver, Reply<std::optional<Instant>> done) = 0;
};

using NameOverrideMap = QHash<NameKey, NameOverride>;

class NameOverrideRepository {
public:
    virtual ~NameOverrideRepository() = default;

    // A blank or absent name clears the alternative name.
    virtual void saveAltName(NameEntityType type, const QString& id,
                             const std::optional<QString>& name, QObject* receiver,
                             Reply<void> done) = 0;
    virtual void setHanViet(NameEntityType type, const QString& id, const QString& reading,
                            QObject* receiver, Reply<void> done) = 0;
    virtual void confirmHanViet(NameEntityType type, const QString& id, QObject* receiver,
                                Reply<void> done) = 0;
    virtual void resetHanViet(NameEntityType type, const QString& id, QObject* receiver,
                              Reply<void> done) = 0;
    virtual Subscription watchNameOverrides(QObject* receiver,
                                            StreamSink<NameOverrideMap> sink) = 0;
};

class QualityCheckRepository {
public:
    virtual ~QualityCheckRepository() = default;

    virtual void save(const QString& trackId, const LosslessAnalysis& analysis, QObject* receiver,
                      Reply<void> done) = 0;
    virtual void forTrack(const QString& trackId, QObject* receiver,
                          Reply<std::optional<StoredQualityCheck>> done) = 0;
    virtual Subscription watchTrack(const QString& trackId, QObject* receiver,
                                    StreamSink<std::optional<StoredQualityCheck>> sink) = 0;
    // All analysable tracks of the scope when forced, else those without a current check
    // whose analysis has not failed on their file as it is.
    virtual void pendingTrackIds(bool force, const QualityScope& scope, QObject* receiver,
                                 Reply<QStringList> done) = 0;
    // Remembers that the track's analysis failed on its file, so that it is not new until
    // the file changes; a result saved later replaces the failure. By default nothing is
    // remembered.
    virtual void recordFailure(const QString& trackId, QObject* receiver, Reply<void> done) {
        (void)trackId;
        (void)receiver;
        if (done)
            done(Result<void>{});
    }
    virtual void summary(const QualityScope& scope, QObject* receiver,
                         Reply<QualitySummary> done) = 0;
    virtual void scopeStats(const QList<QualityScope>& scopes, QObject* receiver,
                            Reply<ScopeStatsList> done) = 0;
    // Current checks of the scope with one of verdicts (every suspicious one when absent).
    virtual Subscription watchSuspicious(const QualityScope& scope,
                                         const std::optional<QSet<LosslessVerdict>>& verdicts,
                                         QObject* receiver,
                                         StreamSink<QList<StoredQualityCheck>> sink) = 0;
    // The number deleted.
    virtual void deleteResults(const QualityScope& scope, QObject* receiver, Reply<int> done) = 0;
};

}  // namespace lumora
