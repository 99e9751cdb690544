#pragma once

// The QML types of lumora_settings_views, registered with the Lumora module of app.so
// (see app/ui/ui_qml_types.h for why by hand).

#include "features/settings/settings_categories_model.h"
#include "features/settings/settings_frame_model.h"
#include "features/settings/settings_search.h"

#include <QtQml/qqml.h>

struct LumoraSettingsCategoriesModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::settings_views::SettingsCategoriesModel)
    QML_NAMED_ELEMENT(SettingsCategoriesModel)
};

struct LumoraSettingsFrameModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::settings_views::SettingsFrameModel)
    QML_NAMED_ELEMENT(SettingsFrameModel)
};

struct LumoraSettingsSearchModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::settings_views::SettingsSearchModel)
    QML_NAMED_ELEMENT(SettingsSearchModel)
};
