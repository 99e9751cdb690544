/*
 * Declares to the service container how the playlist flows, the folder flows and two openers are
 * made. The flows are constructed with the container and its LibraryDialogs. An opener is a small
 * object whose open function is filled in here, so its callers can start a flow without knowing
 * the flow's class.
 */
#include "features/playlist/library_flow_services.h"

#include "core/service_container.h"
#include "features/folder_flows/folder_flows.h"
#include "features/names/name_edit_body.h"
#include "features/playlist/playlist_flows.h"
#include "ui/sheets/library_dialogs.h"
#include "ui/sheets/track_actions.h"

#include <memory>

namespace lumora::features {

namespace {

// The body receives a callback to this same function, through which it can open a further name
// editor. The callback holds the container by reference, so the container must outlive it.
void openNameEdit(ServiceContainer& services, const ui::NameEditRequest& request) {
    auto open = [&services](const ui::NameEditRequest& nested) { openNameEdit(services, nested); };
    services.get<ui::LibraryDialogs>().present(QStringLiteral("nameEdit"),
                                               new NameEditBody(services, request, open));
}

}  // namespace

void declareLibraryFlowServices(ServiceContainer& container) {
    container.declare<PlaylistFlows>([](ServiceContainer& c) {
        return std::make_unique<PlaylistFlows>(c, c.get<ui::LibraryDialogs>());
    });
    container.declare<FolderFlows>([](ServiceContainer& c) {
        return std::make_unique<FolderFlows>(c, c.get<ui::LibraryDialogs>());
    });
    container.declare<ui::AddToPlaylistOpener>([](ServiceContainer& c) {
        auto opener = std::make_unique<ui::AddToPlaylistOpener>();
        // PlaylistFlows is looked up when the action runs, not when the opener is made.
        opener->open = [&c](const QStringList& ids, QObject* context) {
            c.get<PlaylistFlows>().addToPlaylist(ids, context);
        };
        return opener;
    });
    container.declare<ui::NameEditOpener>([](ServiceContainer& c) {
        auto opener = std::make_unique<ui::NameEditOpener>();
        opener->open = [&c](const ui::NameEditRequest& request, QObject*) {
            openNameEdit(c, request);
        };
        return opener;
    });
}

}  // namespace lumora::features
