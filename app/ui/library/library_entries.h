#pragma once

// The items of the lists that show the user's collections (the shell's library pane,
// the library page, the home sections): the liked songs, a playlist, an album or an
// artist, and the entry that builds the library's list of them for the layout's
// library filter and sort.

#include "audio/player/player_state.h"
#include "core/settings/value_types.h"
#include "core/value_holder.h"
#include "domain/instant.h"
#include "domain/records.h"
#include "domain/track.h"
#include "ui/library/id_key.h"

#include <QHash>
#include <QList>
#include <QDeadlineTimer>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>

namespace lumora {
class ListeningRepository;
class TracksEntry;
class TracksByIdEntry;
class AlbumsEntry;
class AlbumsByIdEntry;
class ArtistsByIdEntry;
class ArtistsEntry;
class PlaylistsEntry;
class LikedTrackIdsEntry;
}  // namespace lumora

namespace lumora::settings {
class LayoutPrefsController;
}

namespace lumora::ui {

enum class LibraryEntryKind { liked, playlist, album, artist };

// "liked", "playlist", "album", "artist".
QString libraryEntryKindName(LibraryEntryKind kind);

// What of a location's path follows its tab prefix ("/search", "/library" or "/lum" as
// the router writes them; home and settings have none); the query does not count.
// "/library/album/al_1?x=1" → "/album/al_1".
QString pathAfterTabPrefix(const QString& location);

struct LibraryEntryData {
    LibraryEntryKind kind = LibraryEntryKind::liked;
    QString id;     // empty for the liked entry
    QString title;  // the stored name; empty for the liked entry
    ArtworkRef artwork;
    QStringList artistIds;  // album artists of an album, else empty
    // Tracks of a playlist, liked tracks of the liked entry (-1: they could not be read),
    // else 0.
    int count = 0;
    std::optional<Instant> addedAt;
    bool folderLinked = false;

    friend bool operator==(const LibraryEntryData&, const LibraryEntryData&) = default;
};

// An entry, shared by the lists that hold it: a list moved on from another (a scan batch
// moves the library's thousands of entries on by a few) copies one count per entry, not
// one per text, and lists compare their shared entries without reading them. Immutable.
class LibraryEntry {
public:
    // The liked entry, with no count.
    LibraryEntry();
    LibraryEntry(LibraryEntryKind kind, QString id, QString title = {}, ArtworkRef artwork = {},
                 QStringList artistIds = {}, int count = 0,
                 std::optional<Instant> addedAt = std::nullopt, bool folderLinked = false);
    explicit LibraryEntry(LibraryEntryData data);

    const LibraryEntryData& operator*() const noexcept { return *d_; }
    const LibraryEntryData* operator->() const noexcept { return d_.get(); }
    // Whether both are the one entry (equal without reading them).
    bool isSharedWith(const LibraryEntry& other) const noexcept { return d_ == other.d_; }

    // The kind's name, ":" and the id ("liked:" for the liked entry): the element key of
    // the views that show the entry.
    QString key() const;
    // Whether key() equals key; makes no string.
    bool hasKey(QStringView key) const;
    // The location of the entry's page without a tab prefix: "/liked", or "/playlist/",
    // "/album/" or "/artist/" and the id encoded as a URI component.
    QString relativePath() const;
    // Whether location (its path; the query does not count) is the entry's page under
    // that location's own tab prefix.
    bool isOpenAt(const QString& location) const;
    // Whether what plays was started from this entry: the liked entry for any liked-songs
    // context, else a context of the entry's kind and id; never without a current item.
    bool isPlayingFrom(const player::PlayerState& state) const;

    friend bool operator==(const LibraryEntry& a, const LibraryEntry& b) {
        return a.d_ == b.d_ || *a.d_ == *b.d_;
    }

private:
    std::shared_ptr<const LibraryEntryData> d_;
};

// The key of the entries whose relative path may be path ("/album/al%201" → "album:al 1",
// "/liked" → "liked:"), or empty when no entry's page is there. The entry with that key
// is open at path only when its own relative path equals path.
QString libraryEntryKeyAt(QStringView path);

// An album's entry, with the latest time one of its tracks was added when known.
LibraryEntry albumEntryOf(const Album& album, std::optional<Instant> addedAt = std::nullopt);

// The key of the entry that what plays was started from ("liked:", "album:al_1" …), or
// none: the one entry whose isPlayingFrom holds.
std::optional<QString> playingEntryKey(const player::PlayerState& state);

// The latest addedAt among the tracks of each album, and among the tracks crediting each
// artist, of one list of tracks; each table is made on its first use. The entries entry
// keeps one for the library's tracks and moves it on with each change of a few tracks
// (remove the records before, add those after), so that neither a new filter, sort, play,
// like or playlist nor a scan batch looks at every track again. UI thread only.
class TrackAddedTimes final {
public:
    explicit TrackAddedTimes(QList<Track> tracks) : tracks_(std::move(tracks)) {}

    std::optional<qint64> ofAlbum(QStringView id) const { return find(table(false), id); }
    std::optional<qint64> ofArtist(QStringView id) const { return find(table(true), id); }

    // The tracks now are `tracks`, which differ from the ones before by `before` gone and
    // `after` come (a changed track is both). A table that cannot follow (an album or
    // artist lost every track of its latest time but keeps older ones) is made again from
    // the tracks when next read.
    void change(QList<Track> tracks, const QList<const Track*>& before,
                const QList<const Track*>& after);
    // Whether the times are of `tracks` itself (the same list, shared).
    bool madeFrom(const QList<Track>& tracks) const { return tracks_.isSharedWith(tracks); }

private:
    // An id's latest time, how many of its tracks have it and how many it has; the key
    // views `id`, which shares the characters of the tracks' own id.
    struct Latest {
        QString id;
        qint64 at = 0;
        int atLatest = 0;
        int total = 0;
    };
    using Table = QHash<IdKey, Latest>;
    const Table& table(bool artists) const;
    static std::optional<qint64> find(const Table& table, QStringView id);
    static void add(Table& table, const QString& id, qint64 at);
    // False when the id's latest time is no longer known.
    static bool remove(Table& table, const QString& id, qint64 at);

    QList<Track> tracks_;
    mutable std::optional<Table> albums_;
    mutable std::optional<Table> artists_;
};

// The rank of the most recent play that touched each album, artist and playlist, made
// from the recent tracks and the playlists; the entries entry keeps one while neither
// changes, so that moving a list on by a few albums does not look at every playlist.
class RecentRanks;
std::shared_ptr<const RecentRanks> makeRecentRanks(const QList<Track>& recentTracks,
                                                   const QList<Playlist>& playlists);

// What the list is built from; absent inputs count as empty.
struct LibraryEntryInputs {
    settings::LibraryFilter filter = settings::LibraryFilter::all;
    settings::LibrarySort sort = settings::LibrarySort::recent;
    QList<Track> tracks;  // in library order
    QList<Album> albums;
    QList<Artist> artists;
    QList<Playlist> playlists;
    int likedCount = 0;         // -1: the liked tracks could not be read
    QList<Track> recentTracks;  // most recently played first
    // Made from tracks, when the caller keeps them; else made here.
    std::shared_ptr<const TrackAddedTimes> addedTimes;
    // Made from recentTracks and playlists, when the caller keeps them; else made here.
    std::shared_ptr<const RecentRanks> recentRanks;
};

// The entries for a filter and sort: the liked entry first (filters all and playlists),
// then playlists, albums and artists in the sort's order. Entries the sort finds equal
// stand by kind (playlists, albums, artists), then by title, then by id, so that the
// order is the same however the inputs are listed.
QList<LibraryEntry> buildLibraryEntries(const LibraryEntryInputs& inputs);

// The entries `before`, which buildLibraryEntries made for the inputs' filter and sort,
// moved on to what it makes of the inputs now, where only the albums `albumIds` and the
// artists `artistIds` (each as `albums` and `artists` now hold it, or gone) may have
// changed, records or added times: the entries named are taken out and made again, and
// put in their places. The inputs' albums and artists are not read, nor their tracks when
// they carry addedTimes. `before` itself when the named entries are unchanged or not
// listed under the filter.
QList<LibraryEntry> patchLibraryEntries(const QList<LibraryEntry>& before,
                                        const LibraryEntryInputs& inputs,
                                        const QHash<QString, Album>& albums,
                                        const QSet<QString>& albumIds,
                                        const QHash<QString, Artist>& artists,
                                        const QSet<QString>& artistIds);

// libraryRecentTracksProvider: the last 200 distinct tracks played, newest first; loaded
// at creation and again whenever a play has been written (playsWritten, none when
// nothing records plays). Keeps its last list while a load is under way or after one
// fails.
class LibraryRecentTracksEntry final {
public:
    static constexpr int kLimit = 200;

    LibraryRecentTracksEntry(ListeningRepository& listening, ValueHolder<int>* playsWritten);
    LibraryRecentTracksEntry(const LibraryRecentTracksEntry&) = delete;
    LibraryRecentTracksEntry& operator=(const LibraryRecentTracksEntry&) = delete;

    const QList<Track>& value() const noexcept { return holder_.value(); }
    ValueHolder<QList<Track>>& holder() noexcept { return holder_; }

    void reload();

private:
    ListeningRepository& listening_;
    QObject context_;
    std::unique_ptr<QObject> load_;  // the receiver of the latest load
    ValueHolder<QList<Track>> holder_;
};

// libraryEntriesProvider: the library's entries, recomputed whenever the library filter
// or sort (and no other layout field) changes, and once after the tracks, albums, artists,
// playlists, liked set or (under the recent sort) recent tracks changed (a scan batch
// changes several of them, in turns of the event loop a little apart). A change of tracks, albums or artists moves
// the list on by the albums and artists it names (patchLibraryEntries); anything else,
// or a change that names nothing it can tell, makes the list anew. A list moved on to no
// change is not published. Under the filters songs and folders, which only the
// library page offers, the list holds every entry as under all.
class LibraryEntriesEntry final {
public:
    using Value = std::shared_ptr<const QList<LibraryEntry>>;

    LibraryEntriesEntry(settings::LayoutPrefsController& prefs, TracksEntry& tracks,
                        TracksByIdEntry& tracksById, AlbumsEntry& albums,
                        AlbumsByIdEntry& albumsById, ArtistsEntry& artists,
                        ArtistsByIdEntry& artistsById, PlaylistsEntry& playlists,
                        LikedTrackIdsEntry& liked, LibraryRecentTracksEntry& recent);
    LibraryEntriesEntry(const LibraryEntriesEntry&) = delete;
    LibraryEntriesEntry& operator=(const LibraryEntriesEntry&) = delete;

    // The entries as they are now: a recomputation still due is made first.
    const QList<LibraryEntry>& value();
    ValueHolder<Value>& holder() noexcept { return holder_; }
    // How many lists were made anew from every input, not moved on: what tells a test
    // that a change was followed by what it named.
    int madeAnew() const noexcept { return madeAnew_; }

private:
    // A scan batch publishes its tracks, albums and artists one after another, each once
    // the database has read it (on one processor, 100-150 ms apart): over a library
    // already shown, the list is made once for the batch, when none of the three has
    // changed for kBatchSettleMs, or kBatchLongestMs after the first of them.
    static constexpr int kBatchSettleMs = 200;
    static constexpr int kBatchLongestMs = 500;

    void recompute();
    // Recomputes once what a scan changes has settled (settle), else on the next turn of
    // the event loop; a recomputation due sooner stays.
    void recomputeLater(bool settle);
    // Moves the added times on by the tracks' latest changes, or lets them go, and names
    // the albums and artists of the tracks changed.
    // heard: called by the map's publication, not by a recomputation.
    void followTracks(bool heard);
    // What a map changed since `seen`, which moves on to its revision: none when this
    // entry followed it already or when it cannot be told, which sets `unknown`.
    template <class Changes>
    static auto changesSince(const Changes& changes, std::uint64_t& seen, bool heard,
                             bool& unknown) -> decltype(changes.changesAfter(seen));
    // Names the keys of a map's latest publication, or asks for the list anew when they
    // are not known; `seen` is the publication heard before.
    template <class Changes>
    void follow(const Changes& changes, std::uint64_t& seen, QSet<QString>& named, bool heard);
    // What changed is not known by name, or changes every entry's order.
    void makeAnew() { anew_ = true; }

    settings::LayoutPrefsController& prefs_;
    TracksEntry& tracks_;
    TracksByIdEntry& tracksById_;
    AlbumsEntry& albums_;
    AlbumsByIdEntry& albumsById_;
    ArtistsEntry& artists_;
    ArtistsByIdEntry& artistsById_;
    PlaylistsEntry& playlists_;
    LikedTrackIdsEntry& liked_;
    LibraryRecentTracksEntry& recent_;
    std::shared_ptr<TrackAddedTimes> addedTimes_;  // of the tracks; none until needed
    // Of the recent tracks and playlists, whose changes make the list anew: made then.
    std::shared_ptr<const RecentRanks> ranks_;
    std::uint64_t tracksSeen_ = 0;                 // the maps' publications followed
    std::uint64_t albumsSeen_ = 0;
    std::uint64_t artistsSeen_ = 0;
    QSet<QString> namedAlbums_;  // what changed since the last list, when !anew_
    QSet<QString> namedArtists_;
    bool anew_ = true;
    int madeAnew_ = 0;
    settings::LibraryFilter filter_;
    settings::LibrarySort sort_;
    QObject context_;
    QTimer due_;
    QDeadlineTimer batchEnd_;     // the latest a settling batch is made
    bool albumsShown_ = false;    // the last list was made over albums
    ValueHolder<Value> holder_;
};

}  // namespace lumora::ui
