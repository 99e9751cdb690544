#include "ui/library/library_entries.h"
#include "ui/context/current_location.h"

#include "core/app_logger.h"
#include "core/settings/layout_prefs_controller.h"
#include "data/local/repositories/repository_providers.h"
#include "data/providers/data_entries.h"
#include "domain/repositories.h"
#include "domain/text.h"
#include "ui/library/id_key.h"

#include <QHash>
#include <QUrl>

#include <algorithm>
#include <numeric>
#include <vector>

namespace lumora::ui {

namespace {

using settings::LibraryFilter;
using settings::LibrarySort;

// The tab prefixes locations carry, as the router writes them: the path equals the
// prefix or continues it with "/". Home and the settings tab have none.
QStringView tabPrefixOf(QStringView path) {
    for (const char* prefix : {"/search", "/library", "/lum"}) {
        const QLatin1String p(prefix);
        if (path == p ||
            (path.startsWith(p) && path.size() > p.size() && path.at(p.size()) == u'/'))
            return path.left(p.size());
    }
    return {};
}

// An optional time as the "added" order compares it.
struct AddedKey {
    bool has = false;
    qint64 msecs = 0;
};

AddedKey addedKeyOf(std::optional<qint64> at) {
    return at ? AddedKey{true, *at} : AddedKey{};
}

std::optional<Instant> instantOf(const AddedKey& key) {
    if (!key.has)
        return std::nullopt;
    return Instant::fromUtcMsecs(key.msecs);
}

// "added": the later time first; entries without one after all that have one.
bool addedBefore(const AddedKey& a, const AddedKey& b) {
    if (a.has && b.has)
        return a.msecs > b.msecs;
    return a.has && !b.has;
}

// One entry's place under a sort: what it sorts by. The title is folded only under
// "alphabetical", when first compared, as folding costs more than comparing.
struct SortKey {
    LibraryEntryKind kind = LibraryEntryKind::liked;
    int rank = -1;  // recent order; -1 when no recent play touched the entry
    AddedKey added;
    const QString* title = nullptr;
    const QString* id = nullptr;
    mutable std::optional<QString> folded;

    const QString& foldedTitle() const {
        if (!folded)
            folded = foldForSearch(*title);
        return *folded;
    }
};

// The order of the entries under a sort (timed: "recent" or "added"), total, so that a
// list moved on by a few entries is the list made anew. A scan gives every track of a
// batch one time, so under the timed sorts many albums and artists tie: they stand by
// kind, then by title regardless of case (not folded: under "recent" every play makes the
// list anew), then by id. Under "alphabetical" the folded title comes first.
bool sortsBefore(const SortKey& a, const SortKey& b, bool timed) {
    if (timed) {
        if (a.rank != b.rank)
            return a.rank >= 0 && (b.rank < 0 || a.rank < b.rank);
        if (a.rank < 0 && (addedBefore(a.added, b.added) || addedBefore(b.added, a.added)))
            return addedBefore(a.added, b.added);
        if (a.kind != b.kind)
            return a.kind < b.kind;
        if (const int c = QString::compare(*a.title, *b.title, Qt::CaseInsensitive); c != 0)
            return c < 0;
    } else {
        if (const int c = QStringView(a.foldedTitle()).compare(b.foldedTitle()); c != 0)
            return c < 0;
        if (a.kind != b.kind)
            return a.kind < b.kind;
    }
    return QStringView(*a.id).compare(*b.id) < 0;
}

LibraryEntry albumEntry(const Album& a, std::optional<qint64> added) {
    return albumEntryOf(a, instantOf(addedKeyOf(added)));
}

LibraryEntry artistEntry(const Artist& a, std::optional<qint64> added) {
    return {LibraryEntryKind::artist, a.id, a.name, a.artwork, {}, 0, instantOf(addedKeyOf(added)),
            false};
}

LibraryEntry playlistEntry(const Playlist& p) {
    return {LibraryEntryKind::playlist,
            p.id,
            p.name,
            p.artwork,
            {},
            static_cast<int>(p.trackIds.size()),
            p.createdAt,
            p.linkedFolder.has_value()};
}

}  // namespace

QString libraryEntryKindName(LibraryEntryKind kind) {
    switch (kind) {
        case LibraryEntryKind::liked:
            return QStringLiteral("liked");
        case LibraryEntryKind::playlist:
            return QStringLiteral("playlist");
        case LibraryEntryKind::album:
            return QStringLiteral("album");
        case LibraryEntryKind::artist:
            return QStringLiteral("artist");
    }
    return {};
}

LibraryEntry::LibraryEntry(LibraryEntryKind kind, QString id, QString title, ArtworkRef artwork,
                           QStringList artistIds, int count, std::optional<Instant> addedAt,
                           bool folderLinked)
    : LibraryEntry(LibraryEntryData{kind, std::move(id), std::move(title), std::move(artwork),
                                    std::move(artistIds), count, std::move(addedAt),
                                    folderLinked}) {}

LibraryEntry albumEntryOf(const Album& album, std::optional<Instant> addedAt) {
    return {LibraryEntryKind::album, album.id, album.title, album.artwork, album.albumArtistIds,
            0, std::move(addedAt), false};
}

LibraryEntry::LibraryEntry() : LibraryEntry(LibraryEntryData{}) {}

LibraryEntry::LibraryEntry(LibraryEntryData data)
    : d_(std::make_shared<const LibraryEntryData>(std::move(data))) {}

QString LibraryEntry::key() const {
    return libraryEntryKindName(d_->kind) + QLatin1Char(':') + d_->id;
}

bool LibraryEntry::hasKey(QStringView key) const {
    const QString name = libraryEntryKindName(d_->kind);
    return key.size() == name.size() + 1 + d_->id.size() && key.startsWith(name) &&
           key.at(name.size()) == u':' && key.sliced(name.size() + 1) == d_->id;
}

QString LibraryEntry::relativePath() const {
    if (d_->kind == LibraryEntryKind::liked)
        return QStringLiteral("/liked");
    return QLatin1Char('/') + libraryEntryKindName(d_->kind) + QLatin1Char('/') +
           QString::fromLatin1(QUrl::toPercentEncoding(d_->id));
}

QString libraryEntryKeyAt(QStringView path) {
    if (path == QLatin1String("/liked"))
        return libraryEntryKindName(LibraryEntryKind::liked) + QLatin1Char(':');
    for (const LibraryEntryKind kind :
         {LibraryEntryKind::playlist, LibraryEntryKind::album, LibraryEntryKind::artist}) {
        const QString name = libraryEntryKindName(kind);
        if (path.size() >= name.size() + 2 && path.at(0) == u'/' && path.mid(1).startsWith(name) &&
            path.at(name.size() + 1) == u'/') {
            const QStringView encoded = path.mid(name.size() + 2);
            // An encoded id holds no "/": a longer path is a page below the entry's.
            if (encoded.contains(u'/'))
                return {};
            return name + QLatin1Char(':') + QUrl::fromPercentEncoding(encoded.toUtf8());
        }
    }
    return {};
}

QString pathAfterTabPrefix(const QString& location) {
    const QStringView path = locationPath(location);
    return path.mid(tabPrefixOf(path).size()).toString();
}

bool LibraryEntry::isOpenAt(const QString& location) const {
    return pathAfterTabPrefix(location) == relativePath();
}

std::optional<QString> playingEntryKey(const player::PlayerState& state) {
    using player::PlayContextType;
    if (!state.playContext || !state.hasTrack())
        return std::nullopt;
    const player::PlayContext& context = *state.playContext;
    switch (context.type) {
        case PlayContextType::Liked:
            return libraryEntryKindName(LibraryEntryKind::liked) + QLatin1Char(':');
        case PlayContextType::Playlist:
        case PlayContextType::Album:
        case PlayContextType::Artist: {
            if (!context.id)
                return std::nullopt;
            const LibraryEntryKind kind =
                context.type == PlayContextType::Playlist ? LibraryEntryKind::playlist
                : context.type == PlayContextType::Album  ? LibraryEntryKind::album
                                                          : LibraryEntryKind::artist;
            return libraryEntryKindName(kind) + QLatin1Char(':') + *context.id;
        }
        case PlayContextType::Search:
        case PlayContextType::Queue:
            return std::nullopt;
    }
    return std::nullopt;
}

bool LibraryEntry::isPlayingFrom(const player::PlayerState& state) const {
    const std::optional<QString> playing = playingEntryKey(state);
    return playing && *playing == key();
}

void TrackAddedTimes::add(Table& table, const QString& id, qint64 at) {
    auto it = table.find(IdKey{id});
    if (it == table.end()) {
        // The key views the characters the stored id shares with the track's.
        table.insert(IdKey{id}, Latest{id, at, 1, 1});
        return;
    }
    ++it->total;
    if (at > it->at) {
        it->at = at;
        it->atLatest = 1;
    } else if (at == it->at) {
        ++it->atLatest;
    }
}

bool TrackAddedTimes::remove(Table& table, const QString& id, qint64 at) {
    const auto it = table.find(IdKey{id});
    // A track the table never counted: what it holds cannot be trusted.
    if (it == table.end() || at > it->at)
        return false;
    if (--it->total == 0) {
        table.erase(it);
        return true;
    }
    // The latest time stays known while another track has it; once none has, only the
    // tracks can tell which earlier time is now the latest.
    return at < it->at || --it->atLatest > 0;
}

namespace {
// Calls f with each key a track counts under (its album, or each of its artists) and its
// added time; a track without one counts under none.
template <class F>
void forEachAddedKey(const Track& track, bool artists, F&& f) {
    if (!track.addedAt.isValid())
        return;
    const qint64 at = track.addedAt.msecs();
    if (artists) {
        for (const QString& artist : track.artistIds)
            f(artist, at);
    } else {
        f(track.albumId, at);
    }
}
}  // namespace

const TrackAddedTimes::Table& TrackAddedTimes::table(bool artists) const {
    std::optional<Table>& table = artists ? artists_ : albums_;
    if (table)
        return *table;
    table.emplace();
    for (const Track& track : tracks_)
        forEachAddedKey(track, artists, [&](const QString& id, qint64 at) { add(*table, id, at); });
    return *table;
}

void TrackAddedTimes::change(QList<Track> tracks, const QList<const Track*>& before,
                             const QList<const Track*>& after) {
    tracks_ = std::move(tracks);
    for (std::optional<Table>* table : {&albums_, &artists_}) {
        if (!*table)
            continue;
        const bool artists = table == &artists_;
        bool known = true;
        for (const Track* track : before) {
            forEachAddedKey(*track, artists, [&](const QString& id, qint64 at) {
                known = remove(**table, id, at) && known;
            });
        }
        if (!known) {
            table->reset();
            continue;
        }
        for (const Track* track : after) {
            forEachAddedKey(*track, artists,
                            [&](const QString& id, qint64 at) { add(**table, id, at); });
        }
    }
}

std::optional<qint64> TrackAddedTimes::find(const Table& table, QStringView id) {
    const auto it = table.constFind(IdKey{id});
    if (it == table.cend())
        return std::nullopt;
    return it->at;
}

// The index of the most recent play that touched each album, artist and playlist, by id.
// The tables hold only what the recent plays touched, a few hundred ids, so the thousands
// of entries look their ids up in small tables.
class RecentRanks {
public:
    RecentRanks(const QList<Track>& recent, const QList<Playlist>& playlists, bool albums,
                bool artists, bool withPlaylists);

    // -1: no recent play touched the entry.
    int of(LibraryEntryKind kind, QStringView id) const {
        const QHash<IdKey, int>& table = kind == LibraryEntryKind::album    ? albums_
                                         : kind == LibraryEntryKind::artist ? artists_
                                                                            : playlists_;
        return kind == LibraryEntryKind::liked || table.isEmpty() ? -1
                                                                  : table.value(IdKey{id}, -1);
    }

private:
    // The keys view the ids of the recent tracks and playlists, which outlive no table:
    // the tables copy what they key on.
    QStringList ids_;
    QHash<IdKey, int> albums_;
    QHash<IdKey, int> artists_;
    QHash<IdKey, int> playlists_;
};

RecentRanks::RecentRanks(const QList<Track>& recent, const QList<Playlist>& playlists,
                         bool albums, bool artists, bool withPlaylists) {
    // The lower rank wins: the plays are newest first, and a repeated id takes its best.
    const auto give = [this](QHash<IdKey, int>& table, const QString& id, int rank) {
        const auto it = table.find(IdKey{id});
        if (it == table.end()) {
            ids_.append(id);
            table.insert(IdKey{ids_.back()}, rank);
        } else if (rank < *it) {
            *it = rank;
        }
    };
    QHash<IdKey, int> tracks;
    for (int i = 0; i < recent.size(); ++i) {
        const Track& track = recent[i];
        if (albums)
            give(albums_, track.albumId, i);
        if (artists) {
            for (const QString& id : track.artistIds)
                give(artists_, id, i);
        }
        if (withPlaylists && !tracks.contains(IdKey{track.id}))
            tracks.insert(IdKey{track.id}, i);
    }
    if (withPlaylists && !tracks.isEmpty()) {
        for (const Playlist& playlist : playlists) {
            int best = -1;
            for (const QString& id : playlist.trackIds) {
                const int rank = tracks.value(IdKey{id}, -1);
                if (rank >= 0 && (best < 0 || rank < best))
                    best = rank;
            }
            if (best >= 0)
                give(playlists_, playlist.id, best);
        }
    }
}

std::shared_ptr<const RecentRanks> makeRecentRanks(const QList<Track>& recentTracks,
                                                   const QList<Playlist>& playlists) {
    return std::make_shared<const RecentRanks>(recentTracks, playlists, true, true, true);
}

namespace {

// What an entry already made sorts by.
SortKey sortKeyOf(const LibraryEntry& e, const RecentRanks* ranks) {
    SortKey key;
    key.kind = e->kind;
    key.rank = ranks ? ranks->of(e->kind, e->id) : -1;
    if (e->addedAt)
        key.added = {true, e->addedAt->msecs()};
    key.title = &e->title;
    key.id = &e->id;
    return key;
}

// The liked entry, for the filters that list it.
LibraryEntry likedEntry(int count) {
    return {LibraryEntryKind::liked,
            QString(),
            QString(),
            ArtworkRef{QStringLiteral("liked"), std::nullopt},
            {},
            count,
            std::nullopt,
            false};
}

// Which kinds a filter lists.
struct Listed {
    bool playlists;
    bool albums;
    bool artists;
};

Listed listedUnder(LibraryFilter filter) {
    const bool all = filter == LibraryFilter::all;
    return {all || filter == LibraryFilter::playlists, all || filter == LibraryFilter::albums,
            all || filter == LibraryFilter::artists};
}

// The added times and recent ranks entries are ordered by: the caller's, else made here
// from the inputs (the times when albums or artists are listed, the ranks under "recent").
class EntryOrder {
public:
    EntryOrder(const LibraryEntryInputs& in, const Listed& listed) {
        times_ = in.addedTimes.get();
        if (!times_ && (listed.albums || listed.artists))
            times_ = &ownTimes_.emplace(in.tracks);
        if (in.sort == LibrarySort::recent) {
            ranks_ = in.recentRanks.get();
            if (!ranks_) {
                ranks_ = &ownRanks_.emplace(in.recentTracks, in.playlists, listed.albums,
                                            listed.artists, listed.playlists);
            }
        }
    }
    EntryOrder(const EntryOrder&) = delete;
    EntryOrder& operator=(const EntryOrder&) = delete;

    const TrackAddedTimes* times() const noexcept { return times_; }
    // None unless the sort is "recent".
    const RecentRanks* ranks() const noexcept { return ranks_; }

private:
    std::optional<TrackAddedTimes> ownTimes_;
    std::optional<RecentRanks> ownRanks_;
    const TrackAddedTimes* times_ = nullptr;
    const RecentRanks* ranks_ = nullptr;
};

}  // namespace

QList<LibraryEntry> buildLibraryEntries(const LibraryEntryInputs& in) {
    const Listed listed = listedUnder(in.filter);
    const bool timed = in.sort != LibrarySort::alphabetical;

    const EntryOrder orderBy(in, listed);
    const TrackAddedTimes* times = orderBy.times();
    const RecentRanks* ranks = orderBy.ranks();

    QList<LibraryEntry> made;
    made.reserve((listed.playlists ? in.playlists.size() : 0) +
                 (listed.albums ? in.albums.size() : 0) +
                 (listed.artists ? in.artists.size() : 0));
    if (listed.playlists) {
        for (const Playlist& p : in.playlists)
            made.append(playlistEntry(p));
    }
    if (listed.albums) {
        for (const Album& a : in.albums)
            made.append(albumEntry(a, times->ofAlbum(a.id)));
    }
    if (listed.artists) {
        for (const Artist& a : in.artists)
            made.append(artistEntry(a, times->ofArtist(a.id)));
    }

    std::vector<SortKey> keys;
    keys.reserve(static_cast<std::size_t>(made.size()));
    for (const LibraryEntry& e : std::as_const(made))
        keys.push_back(sortKeyOf(e, ranks));
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&keys, timed](int x, int y) {
        return sortsBefore(keys[static_cast<std::size_t>(x)], keys[static_cast<std::size_t>(y)],
                           timed);
    });

    QList<LibraryEntry> entries;
    entries.reserve(made.size() + (listed.playlists ? 1 : 0));
    if (listed.playlists)
        entries.append(likedEntry(in.likedCount));
    for (const int o : order)
        entries.append(std::move(made[o]));
    return entries;
}

QList<LibraryEntry> patchLibraryEntries(const QList<LibraryEntry>& before,
                                        const LibraryEntryInputs& in,
                                        const QHash<QString, Album>& albums,
                                        const QSet<QString>& albumIds,
                                        const QHash<QString, Artist>& artists,
                                        const QSet<QString>& artistIds) {
    const Listed listed = listedUnder(in.filter);
    const QSet<QString> none;
    const QSet<QString>& namedAlbums = listed.albums ? albumIds : none;
    const QSet<QString>& namedArtists = listed.artists ? artistIds : none;
    if (namedAlbums.isEmpty() && namedArtists.isEmpty())
        return before;
    const bool timed = in.sort != LibrarySort::alphabetical;

    const EntryOrder orderBy(in, listed);
    const TrackAddedTimes* times = orderBy.times();
    const RecentRanks* ranks = orderBy.ranks();

    // The named entries as they are now, in their order.
    std::vector<LibraryEntry> fresh;
    for (const QString& id : namedAlbums) {
        if (const auto it = albums.constFind(id); it != albums.cend())
            fresh.push_back(albumEntry(*it, times->ofAlbum(id)));
    }
    for (const QString& id : namedArtists) {
        if (const auto it = artists.constFind(id); it != artists.cend())
            fresh.push_back(artistEntry(*it, times->ofArtist(id)));
    }
    std::vector<SortKey> freshKeys;
    freshKeys.reserve(fresh.size());
    for (const LibraryEntry& e : fresh)
        freshKeys.push_back(sortKeyOf(e, ranks));
    std::vector<std::size_t> order(fresh.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        return sortsBefore(freshKeys[x], freshKeys[y], timed);
    });

    // The list before is in its own entries' order; the liked entry stays first. Each
    // entry made now goes before the first entry it does not follow; the stale entries it
    // replaces are dropped below, so their places do not matter.
    const qsizetype first =
        !before.isEmpty() && before.front()->kind == LibraryEntryKind::liked ? 1 : 0;
    std::vector<qsizetype> places(order.size());
    qsizetype low = first;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const SortKey& key = freshKeys[order[k]];
        qsizetype high = before.size();
        while (low < high) {
            const qsizetype mid = low + (high - low) / 2;
            if (sortsBefore(sortKeyOf(before[mid], ranks), key, timed))
                low = mid + 1;
            else
                high = mid;
        }
        places[k] = low;
    }

    const auto named = [&](const LibraryEntry& e) {
        return (e->kind == LibraryEntryKind::album && namedAlbums.contains(e->id)) ||
               (e->kind == LibraryEntryKind::artist && namedArtists.contains(e->id));
    };
    QList<LibraryEntry> after;
    after.reserve(before.size() + static_cast<qsizetype>(fresh.size()));
    after.append(before.mid(0, first));
    // Whether `after` differs from `before`: entries keep their keys, so a kept entry
    // away from its place, or an entry made now that is not the one before at its place,
    // is a difference.
    bool changed = false;
    std::size_t next = 0;
    std::vector<qsizetype> placedAt(fresh.size(), -1);  // in `after`, once placed
    const auto placeFresh = [&](qsizetype at) {
        for (; next < order.size() && places[next] == at; ++next) {
            const LibraryEntry& e = fresh[order[next]];
            changed = changed || after.size() >= before.size() || !(before[after.size()] == e);
            placedAt[order[next]] = after.size();
            after.append(e);
        }
    };
    // An entry made again as it was stays the one the list before shares, wherever the
    // change moved it.
    const auto keepIfSame = [&](const LibraryEntry& old) {
        for (std::size_t f = 0; f < fresh.size(); ++f) {
            if (fresh[f]->kind != old->kind || fresh[f]->id != old->id)
                continue;
            if (fresh[f] == old) {
                fresh[f] = old;
                if (placedAt[f] >= 0)
                    after[placedAt[f]] = old;
            }
            return;
        }
    };
    for (qsizetype i = first; i < before.size(); ++i) {
        placeFresh(i);
        if (named(before[i])) {
            keepIfSame(before[i]);
            continue;
        }
        changed = changed || after.size() != i;
        after.append(before[i]);
    }
    placeFresh(before.size());
    changed = changed || after.size() != before.size();
    return changed ? after : before;
}

LibraryRecentTracksEntry::LibraryRecentTracksEntry(ListeningRepository& listening,
                                                   ValueHolder<int>* playsWritten)
    : listening_(listening) {
    if (playsWritten)
        playsWritten->listen(&context_, [this](int) { reload(); });
    reload();
}

void LibraryRecentTracksEntry::reload() {
    // A newer load replaces the receiver, so an older answer never lands.
    load_ = std::make_unique<QObject>();
    listening_.recentlyPlayedTracks(kLimit, load_.get(), [this](Result<QList<Track>> result) {
        if (result.ok())
            holder_.set(std::move(result).value());
        else
            appLogger().warning(QStringLiteral("Could not read the recent tracks"),
                                result.error().message);
    });
}

namespace {

// The library page keeps songs and folders to itself; the entries, which the library
// pane shows, stand for every kind under those filters rather than for none.
LibraryFilter entriesFilter(LibraryFilter filter) {
    return filter == LibraryFilter::songs || filter == LibraryFilter::folders ? LibraryFilter::all
                                                                              : filter;
}

}  // namespace

LibraryEntriesEntry::LibraryEntriesEntry(settings::LayoutPrefsController& prefs,
                                         TracksEntry& tracks, TracksByIdEntry& tracksById,
                                         AlbumsEntry& albums, AlbumsByIdEntry& albumsById,
                                         ArtistsEntry& artists, ArtistsByIdEntry& artistsById,
                                         PlaylistsEntry& playlists, LikedTrackIdsEntry& liked,
                                         LibraryRecentTracksEntry& recent)
    : prefs_(prefs),
      tracks_(tracks),
      tracksById_(tracksById),
      albums_(albums),
      albumsById_(albumsById),
      artists_(artists),
      artistsById_(artistsById),
      playlists_(playlists),
      liked_(liked),
      recent_(recent),
      tracksSeen_(tracksById.changes().revision()),
      albumsSeen_(albumsById.changes().revision()),
      artistsSeen_(artistsById.changes().revision()),
      filter_(entriesFilter(prefs.value().libraryFilter)),
      sort_(prefs.value().librarySort) {
    due_.setSingleShot(true);
    QObject::connect(&due_, &QTimer::timeout, &context_, [this] { recompute(); });
    recompute();
    // Of the layout only the filter and the sort count; a choice of the user shows at once.
    prefs.holder().listen(&context_, [this](const settings::LayoutPrefs& p) {
        if (entriesFilter(p.libraryFilter) == filter_ && p.librarySort == sort_)
            return;
        filter_ = entriesFilter(p.libraryFilter);
        sort_ = p.librarySort;
        makeAnew();
        recompute();
    });
    // What a scan changes waits for the rest of its batch once the library's albums are
    // shown (the first of them show at once), and names the albums and artists to move
    // the list on by; playlists and likes show at once, in a list made anew.
    tracksById.holder().listen(&context_, [this](const auto&) {
        followTracks(true);
        recomputeLater(albumsShown_);
    });
    albumsById.holder().listen(&context_, [this](const auto&) {
        follow(albumsById_.changes(), albumsSeen_, namedAlbums_, true);
        recomputeLater(albumsShown_);
    });
    artistsById.holder().listen(&context_, [this](const auto&) {
        follow(artistsById_.changes(), artistsSeen_, namedArtists_, true);
        recomputeLater(albumsShown_);
    });
    for (ValueHolderBase* input : std::initializer_list<ValueHolderBase*>{
             &playlists.holder(), &liked.holder(), &liked.errorHolder()})
        QObject::connect(input, &ValueHolderBase::changed, &context_, [this] {
            makeAnew();
            recomputeLater(false);
        });
    // Plays order the entries only under "recent"; a change to it makes the list anew.
    QObject::connect(&recent.holder(), &ValueHolderBase::changed, &context_, [this] {
        if (sort_ != settings::LibrarySort::recent)
            return;
        makeAnew();
        recomputeLater(false);
    });
}

const QList<LibraryEntry>& LibraryEntriesEntry::value() {
    if (due_.isActive())
        recompute();
    return *holder_.value();
}

template <class Changes>
auto LibraryEntriesEntry::changesSince(const Changes& changes, std::uint64_t& seen, bool heard,
                                       bool& unknown) -> decltype(changes.changesAfter(seen)) {
    if (changes.revision() == seen) {
        // Followed already, by a recomputation during this publication; else the map was
        // set by someone else, which tells nothing of what changed.
        unknown = heard && !changes.changesAfter(seen - 1);
        return nullptr;
    }
    const auto* changed = changes.changesAfter(seen);
    seen = changes.revision();
    unknown = !changed;
    return changed;
}

template <class Changes>
void LibraryEntriesEntry::follow(const Changes& changes, std::uint64_t& seen,
                                 QSet<QString>& named, bool heard) {
    bool unknown = false;
    const auto* changed = changesSince(changes, seen, heard, unknown);
    if (unknown)
        makeAnew();
    if (!changed || anew_)
        return;
    for (const auto& change : *changed)
        named.insert(change.key);
}

void LibraryEntriesEntry::followTracks(bool heard) {
    bool unknown = false;
    const auto* changed = changesSince(tracksById_.changes(), tracksSeen_, heard, unknown);
    if (unknown) {
        // Times kept over a map set by someone else cannot be trusted either.
        makeAnew();
        addedTimes_.reset();
    }
    if (!changed)
        return;
    const auto& map = tracksById_.value();
    QList<const Track*> before;
    QList<const Track*> after;
    for (const auto& change : *changed) {
        if (change.before)
            before.append(change.before.get());
        if (const auto now = map.constFind(change.key); now != map.cend())
            after.append(&*now);
    }
    // The added times of the album and artists a track counts under, before and after, may
    // have moved.
    if (!anew_) {
        for (const QList<const Track*>* tracks : {&before, &after}) {
            for (const Track* track : *tracks) {
                namedAlbums_.insert(track->albumId);
                for (const QString& artist : track->artistIds)
                    namedArtists_.insert(artist);
            }
        }
    }
    // Times made during the publication, from the tracks as they are now, hold it already.
    if (addedTimes_ && !addedTimes_->madeFrom(tracks_.value()))
        addedTimes_->change(tracks_.value(), before, after);
}

void LibraryEntriesEntry::recomputeLater(bool settle) {
    const bool due = due_.isActive();
    if (!settle) {
        if (!due || due_.interval() > 0)
            due_.start(0);
        return;
    }
    if (!due) {
        batchEnd_.setRemainingTime(kBatchLongestMs);
        due_.start(kBatchSettleMs);
    } else if (due_.interval() > 0) {
        // More of the same batch: wait for the rest, never past the batch's latest.
        due_.start(static_cast<int>(std::min<qint64>(kBatchSettleMs, batchEnd_.remainingTime())));
    }
}

void LibraryEntriesEntry::recompute() {
    due_.stop();
    // A listener that reads value() while a map publishes may come before this entry's
    // own: what the map changed is named first.
    followTracks(false);
    follow(albumsById_.changes(), albumsSeen_, namedAlbums_, false);
    follow(artistsById_.changes(), artistsSeen_, namedArtists_, false);
    LibraryEntryInputs in;
    in.filter = filter_;
    in.sort = sort_;
    in.playlists = playlists_.value();
    in.likedCount = liked_.unreadable() ? -1 : static_cast<int>(liked_.value().size());
    in.recentTracks = recent_.value();
    if (!addedTimes_)
        addedTimes_ = std::make_shared<TrackAddedTimes>(tracks_.value());
    in.addedTimes = addedTimes_;
    const QSet<QString> albumIds = std::exchange(namedAlbums_, {});
    const QSet<QString> artistIds = std::exchange(namedArtists_, {});
    const bool anew = std::exchange(anew_, false) || !holder_.value();
    // The ranks change only with what makes the list anew.
    if (sort_ == settings::LibrarySort::recent) {
        if (anew || !ranks_)
            ranks_ = makeRecentRanks(in.recentTracks, in.playlists);
        in.recentRanks = ranks_;
    }
    if (!anew) {
        albumsShown_ = !albumsById_.value().isEmpty();
        const QList<LibraryEntry>& before = *holder_.value();
        QList<LibraryEntry> after = patchLibraryEntries(
            before, in, albumsById_.value(), albumIds, artistsById_.value(), artistIds);
        if (!after.isSharedWith(before))
            holder_.set(std::make_shared<const QList<LibraryEntry>>(std::move(after)));
        return;
    }
    ++madeAnew_;
    in.albums = albums_.value();
    albumsShown_ = !in.albums.isEmpty();
    in.artists = artists_.value();
    holder_.set(std::make_shared<const QList<LibraryEntry>>(buildLibraryEntries(in)));
}

}  // namespace lumora::ui
