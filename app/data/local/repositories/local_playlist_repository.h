#pragma once

#include "data/local/local_queries.h"
#include "domain/repositories.h"

namespace lumora {

// Writes plain playlists and folder playlists, which follow a library folder and take in
// the tracks that newly appear below it. Reading playlists is the catalogue's job.
class LocalPlaylistRepository final : public PlaylistRepository {
public:
    explicit LocalPlaylistRepository(LocalQueries queries) : queries_(std::move(queries)) {}

    void createPlaylist(const QString& name, QObject* receiver, Reply<Playlist> done) override;
    void renamePlaylist(const QString& id, const QString& name, QObject* receiver,
                        Reply<void> done) override;
    void deletePlaylist(const QString& id, QObject* receiver, Reply<void> done) override;
    void addTracksToPlaylist(const QString& id, const QStringList& trackIds, QObject* receiver,
                             Reply<void> done) override;
    void removeFromPlaylist(const QString& id, int index, const QString& trackId, QObject* receiver,
                            Reply<bool> done) override;
    void movePlaylistTrack(const QString& id, int from, int to, QObject* receiver,
                           Reply<void> done) override;
    void createFolderPlaylists(const QString& folder, FolderPlaylistMode mode, const QString& name,
                               QObject* receiver, Reply<QList<Playlist>> done) override;
    void syncFolderPlaylists(QObject* receiver, Reply<void> done) override;
    void unlinkFolder(const QString& id, QObject* receiver, Reply<void> done) override;
    void unlinkFoldersUnder(const QString& folder, QObject* receiver, Reply<void> done) override;

    // A folder path as links store it: cleaned, without trailing separators (a lone "/"
    // stays).
    static QString normalizeFolder(const QString& path);
    // The name itself when free, else with " (2)", " (3)" ... added; taken holds lower-cased
    // names and receives the chosen one.
    static QString uniqueName(const QString& base, QSet<QString>& taken);
    // The position of the entry that removing trackId at index takes out of ids: index
    // itself when it still holds the track, else the track's nearest entry (the lower on a
    // tie); -1 when the track is not in the list.
    static qsizetype entryToRemove(const QStringList& ids, int index, const QString& trackId);
    // Tracks whose location lies in folder (and below when recursive), in path order.
    static QList<LocatedTrack> tracksIn(db::Connection& c, const QString& folder, bool recursive);

private:
    LocalQueries queries_;
};

}  // namespace lumora
