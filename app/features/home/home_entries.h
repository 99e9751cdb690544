#pragma once

// The home page's service entries: the filter (homeFilterProvider, not stored), the
// recent sources it reads (recentTracksProvider, recentlyAddedAlbumsProvider) and the
// lists of its sections (homePlayedProvider, homeAddedProvider, homeQuickProvider) with
// homeIsEmptyProvider. A source without a value counts as empty; one that fails after
// having had a value keeps it.

#include "core/merged_reruns.h"
#include "core/value_holder.h"
#include "domain/async.h"
#include "domain/records.h"
#include "domain/track.h"
#include "features/home/home_sections.h"

#include <QHash>
#include <QObject>

#include <functional>

#include <memory>
#include <optional>

namespace lumora {
class ListeningRepository;
class ServiceContainer;
class TracksEntry;
class AlbumsEntry;
class AlbumsByIdEntry;
class ArtistsByIdEntry;
class PlaylistsEntry;
}  // namespace lumora

namespace lumora::home {

// homeFilterProvider's controller: the optional filter, none at every start.
class HomeFilterController final {
public:
    using Value = std::optional<HomeFilter>;

    const Value& value() const noexcept { return holder_.value(); }
    ValueHolder<Value>& holder() noexcept { return holder_; }
    void set(Value filter) { holder_.set(filter); }

private:
    ValueHolder<Value> holder_;
};

// A list loaded from the listening history and loaded again on each reload(), one load
// at a time (MergedReruns: a burst of changes, a scan's batches, costs at most two
// loads, and the answers land in the order of the loads); the last list stays while a
// load runs or after one fails.
template <class T>
class ReloadedList final {
public:
    using Load = std::function<void(QObject* receiver, Reply<QList<T>> done)>;

    explicit ReloadedList(Load load) : load_(std::move(load)) { reload(); }
    ReloadedList(const ReloadedList&) = delete;
    ReloadedList& operator=(const ReloadedList&) = delete;

    const QList<T>& value() const noexcept { return holder_.value(); }
    ValueHolder<QList<T>>& holder() noexcept { return holder_; }
    void reload() { loads_.request(); }

private:
    bool start();

    Load load_;
    std::unique_ptr<QObject> receiver_;  // of the load under way
    MergedReruns loads_{[this] { return start(); }};
    ValueHolder<QList<T>> holder_;
};

// recentTracksProvider: the 60 most recently played tracks, loaded again when the tracks
// change or a play has been written (playsWritten, none when nothing records plays): a
// play without a change of track counts, and the list is read once the play is there.
class RecentTracksEntry final {
public:
    static constexpr int kLimit = 60;

    RecentTracksEntry(ListeningRepository& listening, TracksEntry& tracks,
                      ValueHolder<int>* playsWritten);
    ValueHolder<QList<Track>>& holder() noexcept { return list_.holder(); }
    const QList<Track>& value() const noexcept { return list_.value(); }

private:
    QObject context_;
    ReloadedList<Track> list_;
};

// recentlyAddedAlbumsProvider: the 20 albums with the newest tracks, loaded again when
// the albums or tracks change.
class RecentlyAddedAlbumsEntry final {
public:
    static constexpr int kLimit = 20;

    RecentlyAddedAlbumsEntry(ListeningRepository& listening, TracksEntry& tracks,
                             AlbumsEntry& albums);
    ValueHolder<QList<Album>>& holder() noexcept { return list_.holder(); }
    const QList<Album>& value() const noexcept { return list_.value(); }

private:
    QObject context_;
    ReloadedList<Album> list_;
};

// What the recent lists are made from.
struct HomeInputs {
    QList<Track> recentTracks;  // newest play first
    QList<Album> addedAlbums;   // newest first
    QHash<QString, Album> albumsById;
    QHash<QString, Artist> artistsById;
    QList<Playlist> playlists;
};

// The recent entries of each kind (each at most 20).
struct HomeRecents {
    RecentEntries albums;
    RecentEntries artists;
    RecentEntries playlists;
};

HomeRecents homeRecents(const HomeInputs& in);

// The lists of the sections for a filter.
struct HomeLists {
    QList<LibraryEntry> played;
    QList<LibraryEntry> added;
    QList<LibraryEntry> quick;

    friend bool operator==(const HomeLists&, const HomeLists&) = default;
};

HomeLists homeLists(const HomeRecents& recents, std::optional<HomeFilter> filter);

// Whether every visible section's list is empty.
bool homeIsEmpty(const QList<HomeSection>& visible, const HomeLists& lists);

// The sections' lists and homeIsEmptyProvider, recomputed when the filter or any source
// changes; the visible sections are the default ones resolved with empty preferences.
class HomeListsEntry final {
public:
    HomeListsEntry(HomeFilterController& filter, RecentTracksEntry& recent,
                   RecentlyAddedAlbumsEntry& added, AlbumsByIdEntry& albums,
                   ArtistsByIdEntry& artists, PlaylistsEntry& playlists);
    HomeListsEntry(const HomeListsEntry&) = delete;
    HomeListsEntry& operator=(const HomeListsEntry&) = delete;

    const HomeLists& value() const noexcept { return lists_.value(); }
    ValueHolder<HomeLists>& holder() noexcept { return lists_; }
    // Set before the lists it follows from: a listener of the lists reads it current.
    ValueHolder<bool>& isEmpty() noexcept { return isEmpty_; }
    const QList<HomeSection>& visibleSections() const noexcept { return visible_; }

private:
    void recompute();

    HomeFilterController& filter_;
    RecentTracksEntry& recent_;
    RecentlyAddedAlbumsEntry& added_;
    AlbumsByIdEntry& albums_;
    ArtistsByIdEntry& artists_;
    PlaylistsEntry& playlists_;
    QObject context_;
    QList<HomeSection> visible_;
    ValueHolder<HomeLists> lists_;
    ValueHolder<bool> isEmpty_{true};
};

void declareHomeEntries(ServiceContainer& container);

}  // namespace lumora::home
