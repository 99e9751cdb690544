/*
 * Registers C++ classes with QML from small wrapper structs, which keeps the registration apart
 * from the classes themselves. The two flows are singletons that the engine obtains through
 * create(), which fetches them from the application context. The page, banner and scan status
 * models can be instantiated in QML. The dialog models cannot: they are registered so that QML
 * knows their type and properties, while C++ makes the instances.
 */
#pragma once

// The QML types of the library flows (lumora_library_flows), registered with the
// Lumora module of app.so: the flows as singletons, the page and progress models made by
// the views, and the flows' dialog models.

#include "features/folder_flows/folder_flows.h"
#include "features/folder_flows/folder_playlist_form.h"
#include "features/folder_flows/scan_status.h"
#include "features/names/name_edit_body.h"
#include "features/playlist/folder_link_banner_model.h"
#include "features/playlist/playlist_dialog_models.h"
#include "features/playlist/playlist_flows.h"
#include "features/playlist/playlist_page_model.h"
#include "ui/context/app_context.h"

#include <QtQml/qqml.h>

struct LumoraPlaylistFlowsForeign {
    Q_GADGET
    QML_FOREIGN(lumora::features::PlaylistFlows)
    QML_NAMED_ELEMENT(PlaylistFlows)
    QML_SINGLETON

public:
    // The engine calls this to get the singleton. It could not construct PlaylistFlows itself,
    // since that constructor needs the service container and the dialogs.
    static lumora::features::PlaylistFlows* create(QQmlEngine* engine, QJSEngine*) {
        return lumora::ui::AppContext::singleton<lumora::features::PlaylistFlows>(
            engine, "PlaylistFlows");
    }
};

struct LumoraFolderFlowsForeign {
    Q_GADGET
    QML_FOREIGN(lumora::features::FolderFlows)
    QML_NAMED_ELEMENT(FolderFlows)
    QML_SINGLETON

public:
    static lumora::features::FolderFlows* create(QQmlEngine* engine, QJSEngine*) {
        return lumora::ui::AppContext::singleton<lumora::features::FolderFlows>(engine,
                                                                                "FolderFlows");
    }
};

// QML needs a constructor without required arguments here; the model then finds its services in
// classBegin().
struct LumoraPlaylistPageModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::features::PlaylistPageModel)
    QML_NAMED_ELEMENT(PlaylistPageModel)
};

struct LumoraFolderLinkBannerModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::features::FolderLinkBannerModel)
    QML_NAMED_ELEMENT(FolderLinkBannerModel)
};

struct LumoraScanStatusModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::features::ScanStatusModel)
    QML_NAMED_ELEMENT(ScanStatusModel)
};

// The QML name carries the suffix "Model", unlike the C++ class. QML could not make one anyway, as
// the constructor needs the texts and the done callback.
struct LumoraPlaylistNameDialogForeign {
    Q_GADGET
    QML_FOREIGN(lumora::features::PlaylistNameDialog)
    QML_NAMED_ELEMENT(PlaylistNameDialogModel)
    QML_UNCREATABLE("Made by the flows")
};

// Its constructor takes the playlists entry, the count text function and the done callback, which
// QML cannot supply.
struct LumoraPlaylistPickerForeign {
    Q_GADGET
    QML_FOREIGN(lumora::features::PlaylistPicker)
    QML_NAMED_ELEMENT(PlaylistPickerModel)
    QML_UNCREATABLE("Made by the flows")
};

struct LumoraFolderPlaylistFormForeign {
    Q_GADGET
    QML_FOREIGN(lumora::features::FolderPlaylistForm)
    QML_NAMED_ELEMENT(FolderPlaylistFormModel)
    QML_UNCREATABLE("Made by the flows")
};

// Instances come from the name edit opener, which passes the request and a callback for nested
// editors.
struct LumoraNameEditBodyForeign {
    Q_GADGET
    QML_FOREIGN(lumora::features::NameEditBody)
    QML_NAMED_ELEMENT(NameEditBodyModel)
    QML_UNCREATABLE("Made by the flows")
};
