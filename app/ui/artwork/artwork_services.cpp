/*
 * Tells the container how to build each artwork service, by handing it one factory per type. The
 * image provider entry is a hook that takes an engine and reaches back into the container for what
 * it registers there.
 */
#include "ui/artwork/artwork_services.h"

#include "core/service_container.h"
#include "ui/artwork/artwork_images.h"
#include "ui/artwork/artwork_palette.h"
#include "ui/artwork/blurred_artwork_cache.h"
#include "ui/artwork/generated_artwork.h"
#include "ui/artwork/soft_shadow.h"
#include "ui/context/app_context.h"

#include <QDir>

namespace lumora::ui {

void declareArtworkServices(ServiceContainer& container, const QString& cacheDir) {
    container.declare<ArtworkThumbnails>([cacheDir](ServiceContainer&) {
        if (cacheDir.isEmpty())
            return std::make_unique<ArtworkThumbnails>();
        // The resolver outlives this call inside the thumbnail cache, so it carries its own copy
        // of cacheDir.
        return std::make_unique<ArtworkThumbnails>([cacheDir] {
            return ThumbnailDirectory{QDir(cacheDir).filePath(QStringLiteral("thumbs")), false};
        });
    });
    container.declare<EngineImageProviders>([](ServiceContainer& c) {
        // The hook holds a reference to the container, which must therefore still exist whenever
        // an engine is passed to it.
        return std::make_unique<EngineImageProviders>(
            EngineImageProviders{[&c](QQmlEngine& engine) { registerArtworkImages(engine, c); }});
    });
    container.declare<ArtworkPalette>(
        [](ServiceContainer&) { return std::make_unique<ArtworkPalette>(); });
    container.declare<BlurredArtworkCache>(
        [](ServiceContainer&) { return std::make_unique<BlurredArtworkCache>(); });
    container.declare<SoftShadowCache>(
        [](ServiceContainer&) { return std::make_unique<SoftShadowCache>(); });
    container.declare<GeneratedArtworkCache>(
        [](ServiceContainer&) { return std::make_unique<GeneratedArtworkCache>(); });
}

}  // namespace lumora::ui
