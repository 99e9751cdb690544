#pragma once

// What the track lists, rows and name views read and call: the library maps, the name
// overrides and display settings, the theme's colours, the player and the playlists.

#include "core/value_holder.h"
#include "domain/display_name.h"
#include "domain/record_map.h"
#include "domain/records.h"
#include "domain/repositories.h"
#include "domain/track.h"
#include "ui/theme/app_colors.h"

#include <QHash>
#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace lumora {
class ServiceContainer;
}

namespace lumora::player {
class QueueingPlayerController;
}

namespace lumora::ui {

struct CurrentTrackInfo;
class Theme;

// Every track by id, over the watched list of tracks (TracksByIdEntry's map).
using TrackMap = RecordMap<Track>;
using ArtistMap = QHash<QString, Artist>;
using AlbumMap = QHash<QString, Album>;

// Whether the tracks' latest publication changed a track a page shows, for a page that
// follows every publication: a track the test holds before or after the change. A
// publication whose changes are not known (one not heard, or none recorded) may have
// changed any.
class TrackChangesFollower final {
public:
    void follow(const KeyedChanges<Track>* changes) {
        changes_ = changes;
        if (changes_)
            seen_ = changes_->revision();
    }

    template <class Holds>
    bool touched(const TrackMap& tracks, const Holds& holds) {
        const auto* changed = changes_ ? changes_->changesAfter(seen_) : nullptr;
        if (changes_)
            seen_ = changes_->revision();
        if (!changed)
            return true;
        for (const auto& change : *changed) {
            if (change.before && holds(*change.before))
                return true;
            const auto now = tracks.constFind(change.key);
            if (now != tracks.cend() && holds(*now))
                return true;
        }
        return false;
    }

private:
    const KeyedChanges<Track>* changes_ = nullptr;
    std::uint64_t seen_ = 0;
};

// The theme's colours as a watched value: the colours on screen, a new value on every
// frame of a theme change.
class ThemeColorsEntry final {
public:
    explicit ThemeColorsEntry(Theme& theme);
    ThemeColorsEntry(const ThemeColorsEntry&) = delete;
    ThemeColorsEntry& operator=(const ThemeColorsEntry&) = delete;

    ValueHolder<AppColors>& holder() noexcept { return holder_; }

private:
    QObject context_;
    ValueHolder<AppColors> holder_;
};

// Threads on which long track lists compare their rows with a new track map, side by side
// while the UI thread waits. Their own: the shared pool may be busy with scans and
// analyses.
class TrackCompareThreads final {
public:
    TrackCompareThreads();
    QThreadPool& pool() noexcept { return pool_; }

private:
    QThreadPool pool_;
};

// Every pointer is set when made from a container; tests set what they use.
struct TrackViewSources {
    ValueHolder<TrackMap>* tracks = nullptr;
    // What each publication of tracks changed, recorded by its publisher: lists then look
    // at those tracks alone and keep no copy of the map to compare with. Set only with
    // the tracks it belongs to.
    const KeyedChanges<Track>* trackChanges = nullptr;
    ValueHolder<ArtistMap>* artists = nullptr;
    ValueHolder<AlbumMap>* albums = nullptr;
    // No value while loading: every name shows as stored.
    ValueHolder<NameOverrideMap>* overrides = nullptr;
    ValueHolder<DisplayNameSettings>* names = nullptr;
    ValueHolder<AppColors>* colors = nullptr;
    // The current track's record (CurrentTrackInfoEntry), kept while its queue item is
    // current even after the track left the library: names fall back to it.
    ValueHolder<std::shared_ptr<const CurrentTrackInfo>>* current = nullptr;
    player::QueueingPlayerController* player = nullptr;
    PlaylistRepository* playlists = nullptr;
    // Tells the user that a playlist write of theirs failed (none: the log only).
    std::function<void()> playlistWriteFailed;
    // None: lists compare on the UI thread alone.
    QThreadPool* compareThreads = nullptr;

    // The application's entries: TracksByIdEntry, ArtistsByIdEntry, AlbumsByIdEntry,
    // NameOverridesEntry, DisplayNameSettingsEntry, ThemeColorsEntry, CurrentTrackInfoEntry,
    // the engine-driven player, the playlist repository and TrackCompareThreads.
    static TrackViewSources from(ServiceContainer& container);
};

// The artists of a track found in artists, in the track's order; unknown ids skipped.
QList<Artist> artistsOf(const Track& track, const ArtistMap& artists);

// The picture of a track: its album's, else its first known artist's, else the
// placeholder of the seed "unknown".
ArtworkRef trackArtwork(const Track& track, const AlbumMap& albums, const ArtistMap& artists);

}  // namespace lumora::ui
