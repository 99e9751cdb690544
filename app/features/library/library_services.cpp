/*
 * Registers the library's services with the container, each as a factory that builds its object. A
 * factory that needs other services gets them from the container it is passed.
 */
#include "features/library/library_services.h"

#include "core/service_container.h"
#include "data/providers/data_entries.h"
#include "domain/repositories.h"
#include "features/library/collection_playback.h"
#include "features/library/library_entry_actions.h"
#include "features/library/songs_view.h"

namespace lumora::library {

void declareLibraryServices(ServiceContainer& container) {
    container.declare<ShuffleSource>(
        [](ServiceContainer&) { return std::make_unique<ShuffleSource>(); });
    container.declare<SongsOrderController>(
        [](ServiceContainer&) { return std::make_unique<SongsOrderController>(); });
    container.declare<LibraryEntryActions>(
        [](ServiceContainer& c) { return std::make_unique<LibraryEntryActions>(c); });
    // The tracks, albums and artists entries are not declared here, so they must be available from
    // the container by the time this factory runs.
    container.declare<SortedSongsEntry>([](ServiceContainer& c) {
        return std::make_unique<SortedSongsEntry>(c.get<SongsOrderController>(),
                                                  c.get<TracksEntry>(), c.get<AlbumsEntry>(),
                                                  c.get<ArtistsEntry>());
    });
}

}  // namespace lumora::library
