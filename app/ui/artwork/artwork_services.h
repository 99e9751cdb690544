#pragma once

#include <QString>

namespace lumora {
class ServiceContainer;
}

namespace lumora::ui {

// Declares the artwork entries of the views: the thumbnail cache (ArtworkThumbnails,
// served to every engine by AppContext::attach), the palette of sampled accent
// colours, the blurred-artwork cache, the soft-shadow cache and the placeholder pictures.
// Thumbnails go to cacheDir's "thumbs" when it is given, else to the standard place.
void declareArtworkServices(ServiceContainer& container, const QString& cacheDir = {});

}  // namespace lumora::ui
