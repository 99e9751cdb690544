#pragma once

// The QML types of the folder pages, registered with the Lumora module of app.so.
// Each view model made by QML finds the services through the engine's AppContext.

#include "features/folders/folder_page_model.h"

#include <QtQml/qqml.h>

struct LumoraFolderPageModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::folders::FolderPageModel)
    QML_NAMED_ELEMENT(FolderPageModel)
};
