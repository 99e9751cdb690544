/*
 * Registers factories for the local repositories and for the entries that watch them. A factory
 * fetches what it depends on from the container when it runs, so the wiring between services lives
 * in these lambdas. Changes flow from a repository's watch through a sink into a watched entry.
 * Two small source structs hold replaceable functions through which repositories reach the reading
 * table and the analyzer version.
 */
#include "data/local/repositories/repository_providers.h"

#include "core/service_container.h"
#include "data/hanviet/han_viet_converter.h"
#include "data/local/db/app_database.h"
#include "data/local/repositories/local_listening_repository.h"
#include "data/local/repositories/local_listening_stats_repository.h"
#include "data/local/repositories/local_lyrics_prefs_repository.h"
#include "data/local/repositories/local_name_override_repository.h"
#include "data/local/repositories/local_playlist_repository.h"
#include "data/local/repositories/local_quality_check_repository.h"

namespace lumora {

// The callback captures this and writes to orderHolder() while WatchedEntry may still be under
// construction; that works because LikedTrackOrder is the earlier base and so is already built.
LikedTrackIdsEntry::LikedTrackIdsEntry(ListeningRepository& listening)
    : WatchedEntry([this, &listening](QObject* receiver, StreamSink<QSet<QString>> sink) {
          return listening.watchLikedTrackIds(
              receiver, [this, sink = std::move(sink)](Result<QStringList> result) {
                  // On an error the sink gets the error and the order keeps its last value.
                  if (!result.ok()) {
                      sink(result.error());
                      return;
                  }
                  // The list is needed twice: as it stands for the order, and as a set, which
                  // loses the order but answers membership quickly.
                  const QStringList ids = std::move(result).value();
                  orderHolder().set(ids);
                  sink(QSet<QString>(ids.begin(), ids.end()));
              });
      }) {}

// Needs no step in between: results and errors of the watch go straight to the entry's sink.
NameOverridesEntry::NameOverridesEntry(NameOverrideRepository& names)
    : WatchedEntry([&names](QObject* receiver, StreamSink<NameOverrideMap> sink) {
          return names.watchNameOverrides(receiver, std::move(sink));
      }) {}

std::optional<HanVietReadingSource::Reading> HanVietReadingSource::loadShippedReadings() {
    std::shared_ptr<const HanVietConverter> converter = HanVietConverter::load();
    if (!converter)
        return std::nullopt;
    // The lambda shares ownership of the converter, so the table stays in memory as long as some
    // copy of the Reading exists.
    return Reading([converter](const QString& name, NameEntityType type) {
        return type == NameEntityType::artist ? converter->forArtist(name)
                                              : converter->forTitle(name);
    });
}

void declareRepositoryEntries(ServiceContainer& container) {
    container.declare<HanVietReadingSource>(
        [](ServiceContainer&) { return std::make_unique<HanVietReadingSource>(); });
    container.declare<NameOverrideRepository>(
        [](ServiceContainer& c) -> std::unique_ptr<NameOverrideRepository> {
            // The pointer is kept by the repository's callback, so the source must live as long as
            // the repository.
            auto* source = &c.get<HanVietReadingSource>();
            return std::make_unique<LocalNameOverrideRepository>(
                LocalQueries(c.get<AppDatabase>()),
                [source]() -> std::optional<LocalNameOverrideRepository::Reading> {
                    // load is called through the source at each request, so a function assigned to
                    // it later takes effect, and the table is not loaded when the repository is
                    // built.
                    return source->load();
                });
        });
    container.declare<NameOverridesEntry>([](ServiceContainer& c) {
        return std::make_unique<NameOverridesEntry>(c.get<NameOverrideRepository>());
    });
    container.declare<PlaylistRepository>(
        [](ServiceContainer& c) -> std::unique_ptr<PlaylistRepository> {
            return std::make_unique<LocalPlaylistRepository>(LocalQueries(c.get<AppDatabase>()));
        });
    // Declared under the interface type, hence the explicit return type: the lambda would
    // otherwise return a pointer to the local class.
    container.declare<ListeningRepository>(
        [](ServiceContainer& c) -> std::unique_ptr<ListeningRepository> {
            return std::make_unique<LocalListeningRepository>(LocalQueries(c.get<AppDatabase>()));
        });
    container.declare<ListeningStatsRepository>(
        [](ServiceContainer& c) -> std::unique_ptr<ListeningStatsRepository> {
            return std::make_unique<LocalListeningStatsRepository>(
                LocalQueries(c.get<AppDatabase>()));
        });
    container.declare<LyricsPrefsRepository>(
        [](ServiceContainer& c) -> std::unique_ptr<LyricsPrefsRepository> {
            return std::make_unique<LocalLyricsPrefsRepository>(LocalQueries(c.get<AppDatabase>()));
        });
    container.declare<LosslessAlgoVersionSource>(
        [](ServiceContainer&) { return std::make_unique<LosslessAlgoVersionSource>(); });
    container.declare<QualityCheckRepository>(
        [](ServiceContainer& c) -> std::unique_ptr<QualityCheckRepository> {
            // Asked anew at every call: the analyzer may only become loadable later.
            auto* source = &c.get<LosslessAlgoVersionSource>();
            return std::make_unique<LocalQualityCheckRepository>(
                LocalQueries(c.get<AppDatabase>()), [source] { return source->current(); });
        });
    // Takes the repository by its interface from the same container, so likes written through that
    // repository are the ones watched here.
    container.declare<LikedTrackIdsEntry>([](ServiceContainer& c) {
        return std::make_unique<LikedTrackIdsEntry>(c.get<ListeningRepository>());
    });
}

}  // namespace lumora
