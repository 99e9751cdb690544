#pragma once

// The QML types of lumora_player_views, registered with the Lumora module of app.so (see
// app/ui/ui_qml_types.h for why by hand).

#include "features/player/mini_player_model.h"
#include "features/player/player_keys.h"
#include "features/player/player_view_rules.h"
#include "features/player/quality_info_model.h"

#include <QtQml/qqml.h>

struct LumoraPlayerKeysForeign {
    Q_GADGET
    QML_FOREIGN(lumora::player_views::PlayerKeys)
    QML_NAMED_ELEMENT(PlayerKeys)
};

struct LumoraPlayerViewRulesForeign {
    Q_GADGET
    QML_FOREIGN(lumora::player_views::PlayerViewRules)
    QML_NAMED_ELEMENT(PlayerViewRules)
    QML_SINGLETON
};

struct LumoraQualityInfoModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::player_views::QualityInfoModel)
    QML_NAMED_ELEMENT(QualityInfoModel)
};

struct LumoraMiniPlayerModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::player_views::MiniPlayerModel)
    QML_NAMED_ELEMENT(MiniPlayerModel)
};
