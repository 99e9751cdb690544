/*
 * Declares the two entries in the service container. Each member of the track family passes its
 * receiver and sink on to the repository's watchTrack, which then delivers the track's check.
 */
#include "features/quality/quality_providers.h"

#include "core/service_container.h"
#include "features/quality/spectrum_palette.h"

namespace lumora::quality {

TrackQualityFamily::TrackQualityFamily(QualityCheckRepository& repository)
    : EntryFamily(QStringLiteral("trackQualityProvider"), [&repository](const QString& id) {
          // The reference to the repository is held here and in each entry, so it must outlive
          // both; the id is copied.
          return std::make_shared<TrackQualityEntry>(
              [&repository, id](QObject* receiver,
                                StreamSink<std::optional<StoredQualityCheck>> sink) {
                  return repository.watchTrack(id, receiver, std::move(sink));
              });
      }) {}

void declareQualityProviders(ServiceContainer& container) {
    container.declare<TrackQualityFamily>([](ServiceContainer& c) {
        return std::make_unique<TrackQualityFamily>(c.get<QualityCheckRepository>());
    });
    container.declare<SpectrogramImageBuilder>([](ServiceContainer&) {
        return std::make_unique<SpectrogramImageBuilder>(
            SpectrogramImageBuilder{&buildSpectrogramImage});
    });
}

}  // namespace lumora::quality
