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

// The index of the most recent play that touched each album, artist and playlist, by id.
// The tables hold only what the recent plays touched, a few hundred ids, so the thousands
// of entries look their ids up in small tables.
struct RecencyRanks {
    QHash<IdKey, int> albums;
    QHash<IdKey, int> artists;
    QHash<IdKey, int> playlists;

    // -1: no recent play touched the id.
    static int of(const QHash<IdKey, int>& table, QStringView id) {
        return table.isEmpty() ? -1 : table.value(IdKey{id}, -1);
    }
};

RecencyRanks recencyRanks(const QList<Track>& recent, const QList<Playlist>& playlists,
                          bool albums, bool artists, bool withPlaylists) {
    RecencyRanks ranks;
    // The lower rank wins: the plays are newest first, and a repeated id takes its best.
    const auto give = [](QHash<IdKey, int>& table, QStringView id, int rank) {
        const auto it = table.find(IdKey{id});
        if (it == table.end())
            table.insert(IdKey{id}, rank);
        else if (rank < *it)
            *it = rank;
    };
    QHash<IdKey, int> tracks;
    for (int i = 0; i < recent.size(); ++i) {
        const Track& track = recent[i];
        if (albums)
            give(ranks.albums, track.albumId, i);
        if (artists) {
            for (const QString& id : track.artistIds)
                give(ranks.artists, id, i);
        }
        if (withPlaylists)
            give(tracks, track.id, i);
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
                give(ranks.playlists, playlist.id, best);
        }
    }
    return ranks;
}

// One entry to be: its source and the keys it sorts by.
struct Candidate {
    LibraryEntryKind kind;
    qsizetype index;  // into the playlists, albums or artists
    AddedKey added;
    int rank = -1;  // recent order
};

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

QString LibraryEntry::key() const {
    return libraryEntryKindName(kind) + QLatin1Char(':') + id;
}

bool LibraryEntry::hasKey(QStringView key) const {
    const QString name = libraryEntryKindName(kind);
    return key.size() == name.size() + 1 + id.size() && key.startsWith(name) &&
           key.at(name.size()) == u':' && key.sliced(name.size() + 1) == id;
}

QString LibraryEntry::relativePath() const {
    if (kind == LibraryEntryKind::liked)
        return QStringLiteral("/liked");
    return QLatin1Char('/') + libraryEntryKindName(kind) + QLatin1Char('/') +
           QString::fromLatin1(QUrl::toPercentEncoding(id));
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

QList<LibraryEntry> buildLibraryEntries(const LibraryEntryInputs& in) {
    const bool all = in.filter == LibraryFilter::all;
    const bool playlists = all || in.filter == LibraryFilter::playlists;
    const bool albums = all || in.filter == LibraryFilter::albums;
    const bool artists = all || in.filter == LibraryFilter::artists;
    const bool recent = in.sort == LibrarySort::recent;
    const bool timed = in.sort != LibrarySort::alphabetical;

    // The album and artist times are needed by the entries' addedAt whatever the order.
    std::optional<TrackAddedTimes> ownTimes;
    const TrackAddedTimes* times = in.addedTimes.get();
    if (!times && (albums || artists)) {
        ownTimes.emplace(in.tracks);
        times = &*ownTimes;
    }
    RecencyRanks ranks;
    if (recent)
        ranks = recencyRanks(in.recentTracks, in.playlists, albums, artists, playlists);

    std::vector<Candidate> candidates;
    candidates.reserve(static_cast<std::size_t>((playlists ? in.playlists.size() : 0) +
                                                (albums ? in.albums.size() : 0) +
                                                (artists ? in.artists.size() : 0)));
    if (playlists) {
        for (qsizetype i = 0; i < in.playlists.size(); ++i)
            candidates.push_back({LibraryEntryKind::playlist,
                                  i,
                                  {true, in.playlists[i].createdAt.msecs()},
                                  RecencyRanks::of(ranks.playlists, in.playlists[i].id)});
    }
    if (albums) {
        for (qsizetype i = 0; i < in.albums.size(); ++i) {
            const QString& id = in.albums[i].id;
            candidates.push_back({LibraryEntryKind::album, i, addedKeyOf(times->ofAlbum(id)),
                                  RecencyRanks::of(ranks.albums, id)});
        }
    }
    if (artists) {
        for (qsizetype i = 0; i < in.artists.size(); ++i) {
            const QString& id = in.artists[i].id;
            candidates.push_back({LibraryEntryKind::artist, i, addedKeyOf(times->ofArtist(id)),
                                  RecencyRanks::of(ranks.artists, id)});
        }
    }

    const auto titleOf = [&in](const Candidate& c) -> const QString& {
        switch (c.kind) {
            case LibraryEntryKind::playlist:
                return in.playlists[c.index].name;
            case LibraryEntryKind::album:
                return in.albums[c.index].title;
            default:
                return in.artists[c.index].name;
        }
    };
    std::vector<int> order(candidates.size());
    std::iota(order.begin(), order.end(), 0);
    if (timed) {
        std::stable_sort(order.begin(), order.end(), [&candidates](int x, int y) {
            const Candidate& a = candidates[static_cast<std::size_t>(x)];
            const Candidate& b = candidates[static_cast<std::size_t>(y)];
            if (a.rank >= 0 && b.rank >= 0)
                return a.rank < b.rank;
            if (a.rank >= 0 || b.rank >= 0)
                return a.rank >= 0;
            return addedBefore(a.added, b.added);
        });
    } else {
        // Each title is folded once, not once per comparison.
        std::vector<QString> folded;
        folded.reserve(candidates.size());
        for (const Candidate& c : candidates)
            folded.push_back(foldForSearch(titleOf(c)));
        std::stable_sort(order.begin(), order.end(), [&folded](int x, int y) {
            return folded[static_cast<std::size_t>(x)] < folded[static_cast<std::size_t>(y)];
        });
    }

    QList<LibraryEntry> entries;
    entries.reserve(static_cast<qsizetype>(candidates.size()) + (playlists ? 1 : 0));
    if (playlists) {
        entries.append({LibraryEntryKind::liked,
                        QString(),
                        QString(),
                        ArtworkRef{QStringLiteral("liked"), std::nullopt},
                        {},
                        in.likedCount,
                        std::nullopt,
                        false});
    }
    for (const int o : order) {
        const Candidate& c = candidates[static_cast<std::size_t>(o)];
        switch (c.kind) {
            case LibraryEntryKind::playlist: {
                const Playlist& p = in.playlists[c.index];
                entries.append({LibraryEntryKind::playlist,
                                p.id,
                                p.name,
                                p.artwork,
                                {},
                                static_cast<int>(p.trackIds.size()),
                                p.createdAt,
                                p.linkedFolder.has_value()});
                break;
            }
            case LibraryEntryKind::album: {
                const Album& a = in.albums[c.index];
                entries.append({LibraryEntryKind::album, a.id, a.title, a.artwork, a.albumArtistIds,
                                0, instantOf(c.added), false});
                break;
            }
            default: {
                const Artist& a = in.artists[c.index];
                entries.append({LibraryEntryKind::artist,
                                a.id,
                                a.name,
                                a.artwork,
                                {},
                                0,
                                instantOf(c.added),
                                false});
                break;
            }
        }
    }
    return entries;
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
                                         AlbumsEntry& albums, ArtistsEntry& artists,
                                         PlaylistsEntry& playlists, LikedTrackIdsEntry& liked,
                                         LibraryRecentTracksEntry& recent)
    : prefs_(prefs),
      tracks_(tracks),
      tracksById_(tracksById),
      albums_(albums),
      artists_(artists),
      playlists_(playlists),
      liked_(liked),
      recent_(recent),
      tracksSeen_(tracksById.changes().revision()),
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
        recompute();
    });
    // The times follow the tracks alone, by what each publication changed.
    tracksById.holder().listen(&context_, [this](const auto&) { followTracks(); });
    // What a scan changes waits for the rest of its batch once the library's albums are
    // shown (the first of them show at once); playlists, likes and plays show at once.
    for (ValueHolderBase* input : std::initializer_list<ValueHolderBase*>{
             &tracks.holder(), &albums.holder(), &artists.holder()})
        QObject::connect(input, &ValueHolderBase::changed, &context_,
                         [this] { recomputeLater(albumsShown_); });
    for (ValueHolderBase* input : std::initializer_list<ValueHolderBase*>{
             &playlists.holder(), &liked.holder(), &liked.errorHolder(), &recent.holder()})
        QObject::connect(input, &ValueHolderBase::changed, &context_,
                         [this] { recomputeLater(false); });
}

const QList<LibraryEntry>& LibraryEntriesEntry::value() {
    if (due_.isActive())
        recompute();
    return *holder_.value();
}

void LibraryEntriesEntry::followTracks() {
    const auto& changes = tracksById_.changes();
    const auto* changed = changes.changesAfter(tracksSeen_);
    tracksSeen_ = changes.revision();
    if (!addedTimes_)
        return;
    if (!changed) {
        addedTimes_.reset();
        return;
    }
    const auto& map = tracksById_.value();
    QList<const Track*> before;
    QList<const Track*> after;
    for (const auto& change : *changed) {
        if (change.before)
            before.append(change.before.get());
        if (const auto now = map.constFind(change.key); now != map.cend())
            after.append(&*now);
    }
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
    LibraryEntryInputs in;
    in.filter = filter_;
    in.sort = sort_;
    in.albums = albums_.value();
    albumsShown_ = !in.albums.isEmpty();
    in.artists = artists_.value();
    in.playlists = playlists_.value();
    in.likedCount = liked_.unreadable() ? -1 : static_cast<int>(liked_.value().size());
    in.recentTracks = recent_.value();
    if (!addedTimes_)
        addedTimes_ = std::make_shared<TrackAddedTimes>(tracks_.value());
    in.addedTimes = addedTimes_;
    holder_.set(std::make_shared<const QList<LibraryEntry>>(buildLibraryEntries(in)));
}

}  // namespace lumora::ui
