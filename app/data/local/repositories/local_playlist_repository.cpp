/*
 * Manages playlists, their ordered tracks and their links to folders, with each operation running
 * as a queued database job. Track order is held in a position column: additions go after the
 * highest position, while removing and moving rewrite the list from zero. A linked playlist also
 * keeps a record of the folder tracks it has already received, and syncing appends just those not
 * in that record. That is why a track removed by hand does not come back at the next sync.
 * Unlinking drops the link and the record but leaves the playlist's tracks in place.
 */
#include "data/local/repositories/local_playlist_repository.h"

#include "core/platform/file_names.h"
#include "data/local/db/table_ops.h"

#include "domain/identifiers.h"
#include "domain/text.h"

#include <QDir>
#include <QSet>

#include <algorithm>
#include <mutex>
#include <random>

namespace lumora {

using db::Connection;
using db::SqlValue;

namespace {

const QString kSeparator = QStringLiteral("/");

// Playlist identifiers only need to differ; one generator serves every repository.
std::uint32_t nextRandom() {
    // The generator changes its state on every draw, so the lock is needed when several threads
    // create playlists.
    static std::mutex mutex;
    static std::mt19937 random{std::random_device{}()};
    const std::lock_guard lock(mutex);
    return static_cast<std::uint32_t>(random());
}

// Orders paths without regard to case and falls back to an exact comparison for ties. "a.mp3"
// comes before "B.mp3", and two paths that differ only in case still get a fixed order instead of
// counting as equal.
bool byPath(const QString& a, const QString& b) {
    const int folded = a.toLower().compare(b.toLower(), Qt::CaseSensitive);
    if (folded != 0)
        return folded < 0;
    return a.compare(b, Qt::CaseSensitive) < 0;
}

SqlValue integer(std::int64_t v) {
    return SqlValue(v);
}

// Moves the update time alone; callers use it when the tracks change but the playlist row itself
// does not.
void touch(Connection& c, const QString& id, std::int64_t now) {
    db::PlaylistsCompanion change;
    change.updatedAt = now;
    db::updateRows<db::PlaylistsTable>(c, change, "id = ?", {id});
}

// Returns the tracks in playing order. The same track may occur more than once, so an entry is
// identified by its index and not by its id.
QStringList itemIds(Connection& c, const QString& id) {
    QStringList ids;
    c.query("SELECT track_id FROM playlist_tracks WHERE playlist_id = ? ORDER BY position", {id},
            [&](const SQLite::Statement& s) { ids.push_back(db::columnText(s, 0)); });
    return ids;
}

std::int64_t nextPosition(Connection& c, const QString& id) {
    std::int64_t start = 0;
    // An empty playlist gives -1 + 1 = 0, and a highest position of 4 gives 5. Gaps in the
    // numbering do no harm.
    c.query("SELECT COALESCE(MAX(position), -1) AS m FROM playlist_tracks WHERE playlist_id = ?",
            {id}, [&](const SQLite::Statement& s) { start = s.getColumn(0).getInt64() + 1; });
    return start;
}

// Entries take consecutive positions from start, so start has to lie beyond the positions in use,
// or the old entries must be deleted first.
void insertItems(Connection& c, const QString& id, std::int64_t start, const QStringList& ids) {
    for (qsizetype i = 0; i < ids.size(); ++i) {
        db::insertRow<db::PlaylistTracksTable>(
            c, db::PlaylistTracksCompanion::insert(id, start + i, ids[i]));
    }
}

// Replaces the whole list and renumbers it from 0. It has to run inside the caller's transaction,
// since a failure after the delete would otherwise leave the playlist empty.
void rewriteItems(Connection& c, const QString& id, const QStringList& ids, std::int64_t now) {
    db::deleteRows<db::PlaylistTracksTable>(c, "playlist_id = ?", {id});
    insertItems(c, id, 0, ids);
    touch(c, id, now);
}

bool playlistExists(Connection& c, const QString& id) {
    bool found = false;
    c.query("SELECT 1 FROM playlists WHERE id = ?", {id},
            [&](const SQLite::Statement&) { found = true; });
    return found;
}

// Adds tracks to the end and records them as received in the same step; if the two drifted apart,
// a sync would add tracks twice or skip them. An empty list changes nothing, not even the update
// time.
void appendSeen(Connection& c, const QString& id, const QStringList& ids, std::int64_t now) {
    if (ids.isEmpty())
        return;
    insertItems(c, id, nextPosition(c, id), ids);
    for (const QString& trackId : ids) {
        // The record holds a track once per playlist, so a repeated id is ignored here rather than
        // failing the insert.
        db::insertRow<db::PlaylistFolderSeenTable>(
            c, db::PlaylistFolderSeenCompanion::insert(id, trackId), db::InsertMode::orIgnore);
    }
    touch(c, id, now);
}

Playlist insertPlaylist(Connection& c, const QString& name, std::int64_t now) {
    Playlist playlist;
    // The id combines the time with a random number, so playlists made within the same
    // millisecond, as for a folder with many subfolders, can still differ.
    playlist.id = playlistId(now, nextRandom());
    playlist.name = name.trimmed();
    playlist.createdAt = LocalQueries::dt(now);
    playlist.updatedAt = playlist.createdAt;
    playlist.artwork = ArtworkRef{playlist.id, std::nullopt};
    auto row = db::PlaylistsCompanion::insert(playlist.id, playlist.name, now, now);
    // The folded name is stored along with the name for searching; renamePlaylist has to refresh
    // it in the same way.
    row.searchText = foldForSearch(playlist.name);
    db::insertRow<db::PlaylistsTable>(c, row);
    return playlist;
}

// Creates the playlist first because the link update and the track rows refer to its id. The
// returned object is filled in by hand to match what was stored, without reading it back.
Playlist insertLinked(Connection& c, const QString& folder, const QString& name, bool recursive,
                      const QStringList& ids, std::int64_t now) {
    Playlist playlist = insertPlaylist(c, name, now);
    db::PlaylistsCompanion link;
    link.linkedFolder = std::optional<QString>(folder);
    link.linkedRecursive = recursive;
    db::updateRows<db::PlaylistsTable>(c, link, "id = ?", {playlist.id});
    appendSeen(c, playlist.id, ids, now);
    playlist.trackIds = ids;
    playlist.linkedFolder = folder;
    playlist.linkedRecursive = recursive;
    return playlist;
}

// Names are kept in lower case, the form in which uniqueName looks them up.
QSet<QString> takenNames(Connection& c) {
    QSet<QString> taken;
    c.query("SELECT name FROM playlists", {},
            [&](const SQLite::Statement& s) { taken.insert(db::columnText(s, 0).toLower()); });
    return taken;
}

// Removes the link and the record of received tracks together; a record left behind would hold
// tracks back if the playlist were linked again.
void unlink(Connection& c, const QString& id) {
    c.transaction([&] {
        db::PlaylistsCompanion unlinked;
        unlinked.linkedFolder.emplace();  // NULL
        // This puts the recursive flag back to true, the same value a new Link starts with.
        unlinked.linkedRecursive = true;
        db::updateRows<db::PlaylistsTable>(c, unlinked, "id = ?", {id});
        db::deleteRows<db::PlaylistFolderSeenTable>(c, "playlist_id = ?", {id});
    });
}

struct Link {
    QString id;
    QString folder;
    bool recursive = true;
};

// The links are collected before anyone acts on them, so callers can change the playlists while
// looping without a read of the same table still being open.
std::vector<Link> links(Connection& c) {
    std::vector<Link> out;
    c.query(
        "SELECT id, linked_folder, linked_recursive FROM playlists "
        "WHERE linked_folder IS NOT NULL",
        {}, [&](const SQLite::Statement& s) {
            out.push_back(
                {db::columnText(s, 0), db::columnText(s, 1), s.getColumn(2).getInt64() != 0});
        });
    return out;
}

bool isWithin(const QString& root, const QString& path) {
    if (path == root)
        return true;
    // The separator ends the prefix at a whole folder name: "/music/rock" contains
    // "/music/rock/live" but not "/music/rockabilly". A root of "/" already ends in one and must
    // not get a second.
    const QString prefix = root.endsWith(kSeparator) ? root : root + kSeparator;
    return path.startsWith(prefix);
}

QStringList idsOf(const QList<LocatedTrack>& tracks) {
    QStringList ids;
    ids.reserve(tracks.size());
    for (const LocatedTrack& t : tracks)
        ids.push_back(t.id);
    return ids;
}

}  // namespace

// Brings a folder to one spelling, so that links can be compared as plain text: "/music/rock/"
// becomes "/music/rock". An empty path becomes ".", and "/" keeps its only character.
QString LocalPlaylistRepository::normalizeFolder(const QString& path) {
    QString out = QDir::cleanPath(path);
    if (out.isEmpty())
        out = QStringLiteral(".");
    while (out.size() > 1 && out.endsWith(kSeparator))
        out.chop(1);
    return out;
}

// Appends a number, starting at 2, until the name is free regardless of case. With "rock" and
// "rock (2)" taken, "Rock" becomes "Rock (3)". The result is added to taken, so several names
// chosen in one operation also differ from each other.
QString LocalPlaylistRepository::uniqueName(const QString& base, QSet<QString>& taken) {
    QString candidate = base;
    for (int n = 2; taken.contains(candidate.toLower()); ++n)
        candidate = base + QStringLiteral(" (%1)").arg(n);
    taken.insert(candidate.toLower());
    return candidate;
}

// Finds the library's tracks below a folder by comparing the start of their paths, sorted by path.
// It reads the tracks table, not the disk.
QList<LocatedTrack> LocalPlaylistRepository::tracksIn(Connection& c, const QString& folder,
                                                      bool recursive) {
    const QString prefix = folder.endsWith(kSeparator) ? folder : folder + kSeparator;
    // Compared as the bytes stored: counted in characters, SQLite and Qt would disagree on
    // where the prefix ends in a path beyond the Basic Multilingual Plane or in a name that
    // is not UTF-8 (a Latin-1 "£" is a lone continuation byte).
    const auto length = static_cast<std::int64_t>(platform::encodeFileName(prefix).size());
    // Comparing a cut-out prefix instead of using LIKE also means that "%" and "_" in folder names
    // are ordinary characters.
    static const std::string underPrefix =
        "SELECT id, location FROM tracks "
        "WHERE SUBSTR(CAST(location AS BLOB), 1, ?) = CAST(? AS BLOB)";
    QList<LocatedTrack> tracks;
    c.query(underPrefix, {integer(length), prefix}, [&](const SQLite::Statement& s) {
        LocatedTrack track{db::columnText(s, 0), db::columnText(s, 1)};
        // A separator in the remaining path means the track lies deeper. For the prefix "/m/",
        // "/m/a.mp3" stays and "/m/live/b.mp3" is skipped.
        if (!recursive && track.location.mid(prefix.size()).contains(kSeparator))
            return;
        tracks.push_back(std::move(track));
    });
    // Sorted here rather than in SQL so that the order follows byPath, including its case folding
    // by Qt. New playlists take their track order from it.
    std::sort(tracks.begin(), tracks.end(),
              [](const auto& a, const auto& b) { return byPath(a.location, b.location); });
    return tracks;
}

void LocalPlaylistRepository::createPlaylist(const QString& name, QObject* receiver,
                                             Reply<Playlist> done) {
    const std::int64_t now = queries_.nowMs();
    queries_.run([name, now](Connection& c) { return insertPlaylist(c, name, now); }, receiver,
                 std::move(done));
}

void LocalPlaylistRepository::renamePlaylist(const QString& id, const QString& name,
                                             QObject* receiver, Reply<void> done) {
    const std::int64_t now = queries_.nowMs();
    const QString trimmed = name.trimmed();
    queries_.run(
        [id, trimmed, now](Connection& c) {
            // A blank name leaves the playlist as it is, and the job still completes normally.
            if (trimmed.isEmpty())
                return;
            db::PlaylistsCompanion change;
            change.name = trimmed;
            change.updatedAt = now;
            change.searchText = foldForSearch(trimmed);
            db::updateRows<db::PlaylistsTable>(c, change, "id = ?", {id});
        },
        receiver, std::move(done));
}

void LocalPlaylistRepository::deletePlaylist(const QString& id, QObject* receiver,
                                             Reply<void> done) {
    queries_.run(
        [id](Connection& c) {
            // The three deletes form one transaction, so a failure cannot leave a playlist without
            // its tracks or tracks without their playlist.
            c.transaction([&] {
                db::deleteRows<db::PlaylistTracksTable>(c, "playlist_id = ?", {id});
                db::deleteRows<db::PlaylistFolderSeenTable>(c, "playlist_id = ?", {id});
                db::deleteRows<db::PlaylistsTable>(c, "id = ?", {id});
            });
        },
        receiver, std::move(done));
}

void LocalPlaylistRepository::addTracksToPlaylist(const QString& id, const QStringList& trackIds,
                                                  QObject* receiver, Reply<void> done) {
    const std::int64_t now = queries_.nowMs();
    queries_.run(
        [id, trackIds, now](Connection& c) {
            c.transaction([&] {
                // The playlist may have been deleted while this job was waiting, and its tracks
                // must not be written for an id that no longer exists.
                if (!playlistExists(c, id))
                    return;
                QSet<QString> known;
                // SQLite limits the number of parameters in one statement, so a long list is
                // looked up in chunks of at most kIdChunk ids.
                for (qsizetype from = 0; from < trackIds.size(); from += LocalQueries::kIdChunk) {
                    const QStringList chunk = trackIds.mid(from, LocalQueries::kIdChunk);
                    std::string placeholders;
                    std::vector<SqlValue> params;
                    for (const QString& t : chunk) {
                        placeholders += placeholders.empty() ? "?" : ", ?";
                        params.emplace_back(t);
                    }
                    c.query(
                        "SELECT id FROM tracks WHERE id IN (" + placeholders + ")", params,
                        [&](const SQLite::Statement& s) { known.insert(db::columnText(s, 0)); });
                }
                QStringList adding;
                // The query returns ids in no particular order and without repeats, so the wanted
                // list is walked again. This keeps the caller's order and duplicates and drops ids
                // the library does not know.
                for (const QString& t : trackIds) {
                    if (known.contains(t))
                        adding.push_back(t);
                }
                if (adding.isEmpty())
                    return;
                insertItems(c, id, nextPosition(c, id), adding);
                touch(c, id, now);
            });
        },
        receiver, std::move(done));
}

void LocalPlaylistRepository::removeFromPlaylist(const QString& id, int index,
                                                 const QString& trackId, QObject* receiver,
                                                 Reply<bool> done) {
    const std::int64_t now = queries_.nowMs();
    queries_.run(
        [id, index, trackId, now](Connection& c) {
            return c.transaction([&] {
                QStringList ids = itemIds(c, id);
                // The caller's index may be out of date by the time the job runs, so it serves as
                // a hint that is checked against the current list.
                const qsizetype at = entryToRemove(ids, index, trackId);
                if (at < 0)
                    return false;
                ids.removeAt(at);
                rewriteItems(c, id, ids, now);
                return true;
            });
        },
        receiver, std::move(done));
}

// Finds the entry meant by an index and a track id. A matching index wins at once; otherwise the
// nearest entry with that id is taken, and -1 is returned when there is none. An index outside the
// list is allowed.
qsizetype LocalPlaylistRepository::entryToRemove(const QStringList& ids, int index,
                                                 const QString& trackId) {
    if (index >= 0 && index < ids.size() && ids[index] == trackId)
        return index;
    qsizetype best = -1;
    qsizetype bestDistance = 0;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (ids[i] != trackId)
            continue;
        const qsizetype distance = i > index ? i - index : index - i;
        // Ascending order keeps the lower of two entries as near.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void LocalPlaylistRepository::movePlaylistTrack(const QString& id, int from, int to,
                                                QObject* receiver, Reply<void> done) {
    const std::int64_t now = queries_.nowMs();
    queries_.run(
        [id, from, to, now](Connection& c) {
            c.transaction([&] {
                QStringList ids = itemIds(c, id);
                const auto n = ids.size();
                // Both indexes are checked against the list as it is now. A move to the same place
                // stops here too, so the update time stays unchanged.
                if (from < 0 || to < 0 || from >= n || to >= n || from == to)
                    return;
                const QString moved = ids.takeAt(from);
                // The target is the index the track has after the move. Moving 0 to 2 in A, B, C,
                // D leaves B, C, D after the removal, and inserting at 2 gives B, C, A, D.
                ids.insert(to, moved);
                rewriteItems(c, id, ids, now);
            });
        },
        receiver, std::move(done));
}

// Makes either one playlist for the whole folder tree or one for every direct subfolder plus one
// for the tracks lying loose in the folder. The name is used in single mode alone.
void LocalPlaylistRepository::createFolderPlaylists(const QString& folder, FolderPlaylistMode mode,
                                                    const QString& name, QObject* receiver,
                                                    Reply<QList<Playlist>> done) {
    const std::int64_t now = queries_.nowMs();
    queries_.run(
        [folder, mode, name, now](Connection& c) {
            // One transaction covers all the playlists, so a failure part way leaves none of them,
            // and the taken names stay valid throughout.
            return c.transaction([&] {
                const QString path = normalizeFolder(folder);
                QSet<QString> taken = takenNames(c);
                const QList<LocatedTrack> tracks = tracksIn(c, path, true);
                QString base = lastSegment(path);
                // A path such as "/" may have no last segment, in which case the path itself
                // serves as the name.
                if (base.isEmpty())
                    base = path;
                QList<Playlist> made;
                if (mode == FolderPlaylistMode::single) {
                    const QString trimmed = name.trimmed();
                    const QString chosen = uniqueName(trimmed.isEmpty() ? base : trimmed, taken);
                    // This mode creates its playlist even when the folder holds no tracks yet; a
                    // later sync can fill it.
                    made.push_back(insertLinked(c, path, chosen, true, idsOf(tracks), now));
                    return made;
                }
                const QString prefix = path.endsWith(kSeparator) ? path : path + kSeparator;
                QStringList loose;
                QHash<QString, QStringList> bySubfolder;
                for (const LocatedTrack& t : tracks) {
                    const QString rest = t.location.mid(prefix.size());
                    // The part before the first separator names the direct subfolder. For the
                    // prefix "/m/", "/m/live/cd1/a.mp3" goes to "live" and "/m/b.mp3" is loose.
                    const auto cut = rest.indexOf(kSeparator);
                    if (cut < 0)
                        loose.push_back(t.id);
                    else
                        bySubfolder[rest.left(cut)].push_back(t.id);
                }
                QStringList subfolders = bySubfolder.keys();
                // Hash keys come in no fixed order. Sorting makes the order of creation, and with
                // it the numbering of clashing names, predictable.
                std::sort(subfolders.begin(), subfolders.end(), byPath);
                for (const QString& sub : subfolders) {
                    made.push_back(insertLinked(c, prefix + sub, uniqueName(sub, taken), true,
                                                bySubfolder.value(sub), now));
                }
                // This playlist is linked without recursion, otherwise a sync would pull in the
                // tracks that belong to the subfolder playlists. It also picks its name last: for
                // "/m/Rock" with a subfolder "Rock", the subfolder gets "Rock" and the loose
                // tracks "Rock (2)", if neither name was taken.
                if (!loose.isEmpty())
                    made.push_back(
                        insertLinked(c, path, uniqueName(base, taken), false, loose, now));
                return made;
            });
        },
        receiver, std::move(done));
}

void LocalPlaylistRepository::syncFolderPlaylists(QObject* receiver, Reply<void> done) {
    const LocalQueries& queries = queries_;
    queries_.run(
        [queries](Connection& c) {
            for (const Link& link : links(c)) {
                // Each playlist has its own transaction, so those already synced keep their new
                // tracks if a later one fails.
                c.transaction([&] {
                    const QList<LocatedTrack> tracks = tracksIn(c, link.folder, link.recursive);
                    if (tracks.isEmpty())
                        return;
                    QSet<QString> seen;
                    c.query("SELECT track_id FROM playlist_folder_seen WHERE playlist_id = ?",
                            {link.id},
                            [&](const SQLite::Statement& s) { seen.insert(db::columnText(s, 0)); });
                    QStringList fresh;
                    for (const LocatedTrack& t : tracks) {
                        // The comparison is with the received record, not with the playlist's
                        // current tracks, so entries the user removed stay away. Tracks that have
                        // left the folder are not taken out of the playlist here.
                        if (!seen.contains(t.id))
                            fresh.push_back(t.id);
                    }
                    appendSeen(c, link.id, fresh, queries.nowMs());
                });
            }
        },
        receiver, std::move(done));
}

// An id without a playlist matches no rows, so the call then changes nothing.
void LocalPlaylistRepository::unlinkFolder(const QString& id, QObject* receiver, Reply<void> done) {
    queries_.run([id](Connection& c) { unlink(c, id); }, receiver, std::move(done));
}

void LocalPlaylistRepository::unlinkFoldersUnder(const QString& folder, QObject* receiver,
                                                 Reply<void> done) {
    // Stored links were normalized when they were created, so the folder has to take the same form
    // before the text comparison in isWithin.
    const QString root = normalizeFolder(folder);
    queries_.run(
        [root](Connection& c) {
            for (const Link& link : links(c)) {
                // The folder itself counts as well as everything below it. The links were loaded
                // beforehand, and each unlink commits separately.
                if (isWithin(root, link.folder))
                    unlink(c, link.id);
            }
        },
        receiver, std::move(done));
}

}  // namespace lumora
