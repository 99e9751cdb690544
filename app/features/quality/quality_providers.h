#pragma once

// The service entries the quality views read: one track's stored check, kept current
// (trackQualityProvider), and the function that turns a spectrogram into a picture
// (spectrogramImageBuilderProvider).

#include "data/providers/data_entries.h"
#include "domain/quality.h"

#include <QFuture>
#include <QImage>

#include <functional>
#include <memory>

namespace lumora {
class ServiceContainer;
}

namespace lumora::quality {

using TrackQualityEntry = StreamEntry<std::optional<StoredQualityCheck>>;

// The stored check of a track, or none; delivered again whenever the checks or the
// tracks change. A member lives while someone reads it.
class TrackQualityFamily final : public EntryFamily<TrackQualityEntry> {
public:
    explicit TrackQualityFamily(QualityCheckRepository& repository);
};

// A spectrogram's picture, made off the UI thread; null when it cannot be drawn.
struct SpectrogramImageBuilder {
    using Build = std::function<QFuture<QImage>(std::shared_ptr<const LosslessSpectrogram>)>;
    Build build;
};

// Needs the quality-check repository's entry.
void declareQualityProviders(ServiceContainer& container);

}  // namespace lumora::quality
