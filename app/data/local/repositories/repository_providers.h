#pragma once

// The service entries of the repositories beside the catalogue: playlists, plays and likes
// with the liked-track set, listening statistics, name overrides, quality checks and lyrics
// preferences. Each
// repository is built once on a query object of its own over the shared library database.

#include "data/providers/data_entries.h"

#include <functional>
#include <optional>

namespace lumora {

class ServiceContainer;

// The liked track ids in the order they were liked, oldest first; a base of
// LikedTrackIdsEntry so that it is there before the watch starts.
class LikedTrackOrder {
public:
    // Set before the set's holder changes, so the set's listeners read the new order.
    ValueHolder<QStringList>& orderHolder() noexcept { return order_; }
    const QStringList& ordered() const noexcept { return order_.value(); }

private:
    ValueHolder<QStringList> order_;
};

// The liked track ids, kept current: value() the set (membership), ordered() the like
// order (oldest first) for the liked page and for playing the liked songs.
class LikedTrackIdsEntry final : public LikedTrackOrder, public WatchedEntry<QSet<QString>> {
public:
    explicit LikedTrackIdsEntry(ListeningRepository& listening);
};

// Where the quality-check repository asks for the lossless analysis' algorithm version at
// each call. Absent until the audio side declares an entry that asks its analyzer.
struct LosslessAlgoVersionSource {
    std::function<std::optional<int>()> current = [] { return std::optional<int>(); };
};

// The overrides of every track, album and artist, kept current.
class NameOverridesEntry final : public WatchedEntry<NameOverrideMap> {
public:
    explicit NameOverridesEntry(NameOverrideRepository& names);
};

// How the name repository loads the Han-Viet reading table when a reading is reset: the
// table shipped with the application, in artist mode for artists and title mode otherwise.
// Absent (the reset fails) when the table cannot load.
struct HanVietReadingSource {
    using Reading = std::function<std::optional<QString>(const QString&, NameEntityType)>;
    std::function<std::optional<Reading>()> load = loadShippedReadings;

    static std::optional<Reading> loadShippedReadings();
};

// Needs the database entry of declareLibraryDataEntries.
void declareRepositoryEntries(ServiceContainer& container);

}  // namespace lumora
