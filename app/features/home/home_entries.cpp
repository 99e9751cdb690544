/*
 * Builds the home page's lists from the listening history and the library. Two reloading lists
 * fetch recent tracks and newly added albums from the repository, and ask again when the library
 * or the written plays change. Pure functions then turn those lists, the lookup maps and the
 * playlists into played and added entries per kind, and pick the ones the filter asks for.
 * HomeListsEntry listens to every source and reruns that whole chain on each change, publishing
 * the emptiness before the lists.
 */
#include "features/home/home_entries.h"

#include "audio/player/listening_tracker.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "data/providers/data_entries.h"
#include "domain/repositories.h"

namespace lumora::home {

using ui::LibraryEntryKind;

// Runs one load on behalf of loads_, which calls this through the lambda given to it in the
// header. The answer may arrive later, so the outcome is handled in the callback.
template <class T>
bool ReloadedList<T>::start() {
    // Each load gets its own receiver; assigning it destroys the one of the previous load, which
    // has finished by then because loads run one at a time.
    receiver_ = std::make_unique<QObject>();
    load_(receiver_.get(), [this](Result<QList<T>> result) {
        // Still loading while the listeners hear the list: a reload they ask for is merged.
        if (result.ok())
            holder_.set(std::move(result).value());
        else
            appLogger().warning(QStringLiteral("Could not read the home's recent items"),
                                result.error().message);
        // Reached after success and failure alike: without it the load would still count as under
        // way and later reloads would wait for it.
        loads_.finished();
    });
    return true;
}

// start() is defined in this source file, so the template is instantiated here for the two element
// types in use; another type needs its own line or it won't link.
template class ReloadedList<Track>;
template class ReloadedList<Album>;

// list_ requests its first load while it is constructed, before the listeners below are attached;
// they only ask for further loads.
RecentTracksEntry::RecentTracksEntry(ListeningRepository& listening, TracksEntry& tracks,
                                     ValueHolder<int>* playsWritten)
    : list_([&listening](QObject* receiver, Reply<QList<Track>> done) {
          listening.recentlyPlayedTracks(kLimit, receiver, std::move(done));
      }) {
    tracks.holder().listen(&context_, [this](const QList<Track>&) { list_.reload(); });
    if (playsWritten)
        playsWritten->listen(&context_, [this](int) { list_.reload(); });
}

RecentlyAddedAlbumsEntry::RecentlyAddedAlbumsEntry(ListeningRepository& listening,
                                                   TracksEntry& tracks, AlbumsEntry& albums)
    : list_([&listening](QObject* receiver, Reply<QList<Album>> done) {
          listening.recentlyAddedAlbums(kLimit, receiver, std::move(done));
      }) {
    tracks.holder().listen(&context_, [this](const QList<Track>&) { list_.reload(); });
    albums.holder().listen(&context_, [this](const QList<Album>&) { list_.reload(); });
}

namespace {

constexpr int kMostRecent = 20;

// An artist entry has no track count and no date, the two values playlistEntry() puts in the same
// places.
LibraryEntry artistEntry(const Artist& a) {
    return {LibraryEntryKind::artist, a.id, a.name, a.artwork, {}, 0, std::nullopt, false};
}

LibraryEntry playlistEntry(const Playlist& p) {
    return {LibraryEntryKind::playlist, p.id, p.name, p.artwork, {},
            static_cast<int>(p.trackIds.size()), p.createdAt, false};
}

// Walks the plays from newest to oldest and keeps an album at its first appearance: tracks from
// albums A, B, A, C give A, B, C. The limit counts accepted albums, not tracks looked at.
QList<LibraryEntry> playedAlbums(const HomeInputs& in) {
    QList<LibraryEntry> out;
    QSet<QString> taken;
    for (const Track& t : in.recentTracks) {
        if (out.size() >= kMostRecent)
            break;
        const auto album = in.albumsById.constFind(t.albumId);
        // The end check comes first because album may not be dereferenced when the id is unknown;
        // such a track is skipped and takes no place in the list.
        if (album == in.albumsById.cend() || taken.contains(album->id))
            continue;
        taken.insert(album->id);
        out.append(ui::albumEntryOf(*album));
    }
    return out;
}

// Same walk as playedAlbums(), but a track counts only for the first of its artists, and a track
// without artists is passed over.
QList<LibraryEntry> playedArtists(const HomeInputs& in) {
    QList<LibraryEntry> out;
    QSet<QString> taken;
    for (const Track& t : in.recentTracks) {
        if (out.size() >= kMostRecent)
            break;
        if (t.artistIds.isEmpty())
            continue;
        const auto artist = in.artistsById.constFind(t.artistIds.first());
        if (artist == in.artistsById.cend() || taken.contains(artist->id))
            continue;
        taken.insert(artist->id);
        out.append(artistEntry(*artist));
    }
    return out;
}

// Ranks a playlist by its most recently played track. With recent tracks x, y, z, a playlist
// holding z and y gets rank 1 and one holding x gets rank 0, so the latter comes first.
QList<LibraryEntry> playedPlaylists(const HomeInputs& in) {
    QHash<QString, qsizetype> firstSeen;
    for (qsizetype i = 0; i < in.recentTracks.size(); ++i) {
        // A track can occur more than once among the plays; only its first index, the newest play,
        // is kept.
        if (!firstSeen.contains(in.recentTracks[i].id))
            firstSeen.insert(in.recentTracks[i].id, i);
    }
    // The pointers refer to in.playlists, which stays unchanged during the call, so playlists are
    // copied into entries only once they are chosen.
    std::vector<std::pair<qsizetype, const Playlist*>> ranked;
    for (const Playlist& p : in.playlists) {
        // -1 means that no track of the playlist was found among the recent ones; such a playlist
        // is left out below.
        qsizetype rank = -1;
        for (const QString& id : p.trackIds) {
            const auto seen = firstSeen.constFind(id);
            if (seen != firstSeen.cend() && (rank < 0 || *seen < rank))
                rank = *seen;
        }
        if (rank >= 0)
            ranked.emplace_back(rank, &p);
    }
    // Playlists that share their best track have equal ranks, and the stable sort keeps them in
    // the order of in.playlists.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<LibraryEntry> out;
    for (const auto& [rank, playlist] : ranked) {
        if (out.size() >= kMostRecent)
            break;
        out.append(playlistEntry(*playlist));
    }
    return out;
}

// Takes the first album artist of each added album, once per artist, in album order. It needs no
// limit of its own, as it can't return more artists than there are added albums.
QList<LibraryEntry> addedArtists(const HomeInputs& in) {
    QList<LibraryEntry> out;
    QSet<QString> taken;
    for (const Album& a : in.addedAlbums) {
        if (a.albumArtistIds.isEmpty())
            continue;
        const auto artist = in.artistsById.constFind(a.albumArtistIds.first());
        if (artist == in.artistsById.cend() || taken.contains(artist->id))
            continue;
        taken.insert(artist->id);
        out.append(artistEntry(*artist));
    }
    return out;
}

QList<LibraryEntry> addedPlaylists(const HomeInputs& in) {
    QList<const Playlist*> sorted;
    for (const Playlist& p : in.playlists)
        sorted.append(&p);
    // The operands are swapped so that the newest playlist comes first; equal dates keep their
    // original order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Playlist* a, const Playlist* b) {
        return b->createdAt < a->createdAt;
    });
    QList<LibraryEntry> out;
    for (const Playlist* p : sorted) {
        if (out.size() >= kMostRecent)
            break;
        out.append(playlistEntry(*p));
    }
    return out;
}

}  // namespace

HomeRecents homeRecents(const HomeInputs& in) {
    HomeRecents r;
    r.albums.played = playedAlbums(in);
    for (const Album& a : in.addedAlbums)
        r.albums.added.append(ui::albumEntryOf(a));
    r.artists.played = playedArtists(in);
    r.artists.added = addedArtists(in);
    r.playlists.played = playedPlaylists(in);
    r.playlists.added = addedPlaylists(in);
    return r;
}

// No filter and the albums filter both give the album lists for played and added. The quick list
// gets the filter itself and the entries of all three kinds, so it can tell those two cases apart.
HomeLists homeLists(const HomeRecents& recents, std::optional<HomeFilter> filter) {
    const RecentEntries* kind = &recents.albums;
    if (filter == HomeFilter::artists)
        kind = &recents.artists;
    else if (filter == HomeFilter::playlists)
        kind = &recents.playlists;
    HomeLists lists;
    lists.played = kind->played;
    lists.added = kind->added;
    lists.quick = homeQuickEntries(filter, recents.albums, recents.playlists, recents.artists);
    return lists;
}

// Only lists with a visible section count: entries in a list that no section shows don't make the
// page non-empty. With no visible sections the result is true.
bool homeIsEmpty(const QList<HomeSection>& visible, const HomeLists& lists) {
    for (const HomeSection& s : visible) {
        switch (s.provider) {
            case HomeSectionSource::quick:
                if (!lists.quick.isEmpty())
                    return false;
                break;
            case HomeSectionSource::played:
                if (!lists.played.isEmpty())
                    return false;
                break;
            case HomeSectionSource::added:
                if (!lists.added.isEmpty())
                    return false;
                break;
        }
    }
    return true;
}

HomeListsEntry::HomeListsEntry(HomeFilterController& filter, RecentTracksEntry& recent,
                               RecentlyAddedAlbumsEntry& added, AlbumsByIdEntry& albums,
                               ArtistsByIdEntry& artists, PlaylistsEntry& playlists)
    : filter_(filter),
      recent_(recent),
      added_(added),
      albums_(albums),
      artists_(artists),
      playlists_(playlists),
      visible_(resolveHomeSections(defaultHomeSections(), filter.value(), HomeSectionPrefs{})) {
    // The holders carry values of different types, so the callback is generic and ignores its
    // argument; recompute() reads every source afresh.
    auto again = [this](const auto&) { recompute(); };
    filter.holder().listen(&context_, again);
    recent.holder().listen(&context_, again);
    added.holder().listen(&context_, again);
    albums.holder().listen(&context_, again);
    artists.holder().listen(&context_, again);
    playlists.holder().listen(&context_, again);
    // The sources may already hold values, so the lists are computed once without waiting for a
    // change. visible_ must be resolved by then, since the emptiness depends on it.
    recompute();
}

void HomeListsEntry::recompute() {
    HomeInputs in;
    in.recentTracks = recent_.value();
    in.addedAlbums = added_.value();
    in.albumsById = albums_.value();
    in.artistsById = artists_.value();
    in.playlists = playlists_.value();
    HomeLists next = homeLists(homeRecents(in), filter_.value());
    // The emptiness follows from the lists alone and is set first, so that whoever hears
    // of new lists reads the emptiness that goes with them.
    isEmpty_.set(homeIsEmpty(visible_, next));
    lists_.set(std::move(next));
}

// Declares factories only; each one fetches what its entry needs through the container. The
// entries keep references or listeners to one another, so what they fetch has to outlive them.
void declareHomeEntries(ServiceContainer& container) {
    container.declare<HomeFilterController>(
        [](ServiceContainer&) { return std::make_unique<HomeFilterController>(); });
    container.declare<RecentTracksEntry>([](ServiceContainer& c) {
        return std::make_unique<RecentTracksEntry>(
            c.get<ListeningRepository>(), c.get<TracksEntry>(),
            c.isDeclared<player::ListeningTracker>()
                ? &c.get<player::ListeningTracker>().playsWritten()
                : nullptr);
    });
    container.declare<RecentlyAddedAlbumsEntry>([](ServiceContainer& c) {
        return std::make_unique<RecentlyAddedAlbumsEntry>(c.get<ListeningRepository>(),
                                                          c.get<TracksEntry>(),
                                                          c.get<AlbumsEntry>());
    });
    container.declare<HomeListsEntry>([](ServiceContainer& c) {
        return std::make_unique<HomeListsEntry>(
            c.get<HomeFilterController>(), c.get<RecentTracksEntry>(),
            c.get<RecentlyAddedAlbumsEntry>(), c.get<AlbumsByIdEntry>(),
            c.get<ArtistsByIdEntry>(), c.get<PlaylistsEntry>());
    });
}

}  // namespace lumora::home
