#pragma once

namespace lumora {
class ServiceContainer;
}

namespace lumora::features {

// Declares the playlist and folder flows, and the openers of the track actions "Add to
// playlist" and "Edit display name" (also behind the name editors of the album, artist
// and player screens).
void declareLibraryFlowServices(ServiceContainer& container);

}  // namespace lumora::features
