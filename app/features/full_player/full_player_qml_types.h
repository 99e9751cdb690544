/*
 * Gives C++ classes their QML names through foreign structs that hold the registration macros in
 * the classes' place. The opener and the rules become singletons, the rest are elements that QML
 * creates.
 */
#pragma once

// The QML types of lumora_full_player, registered with the Lumora module of app.so (see
// app/ui/ui_qml_types.h for why by hand).

#include "features/full_player/close_drag_area.h"
#include "features/full_player/full_player_model.h"
#include "features/full_player/full_player_opener.h"
#include "features/full_player/full_player_route.h"
#include "features/full_player/full_player_rules.h"
#include "ui/context/app_context.h"

#include <QtQml/qqml.h>

struct LumoraCloseDragAreaForeign {
    Q_GADGET
    QML_FOREIGN(lumora::full_player::CloseDragArea)
    QML_NAMED_ELEMENT(CloseDragArea)
};

struct LumoraFullPlayerModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::full_player::FullPlayerModel)
    QML_NAMED_ELEMENT(FullPlayerModel)
};

struct LumoraFullPlayerOpenerForeign {
    Q_GADGET
    QML_FOREIGN(lumora::full_player::FullPlayerOpener)
    QML_NAMED_ELEMENT(FullPlayerOpener)
    QML_SINGLETON

public:
    // The opener's constructor needs a ScreenHost, so the engine cannot build it alone and gets
    // the instance through the AppContext.
    static lumora::full_player::FullPlayerOpener* create(QQmlEngine* engine, QJSEngine*) {
        return lumora::ui::AppContext::singleton<lumora::full_player::FullPlayerOpener>(
            engine, "FullPlayerOpener");
    }
};

// The QML name differs from the class name; FullPlayerRoute is the screen name the opener passes
// to the ScreenHost.
struct LumoraFullPlayerRouteForeign {
    Q_GADGET
    QML_FOREIGN(lumora::full_player::FullPlayerRoute)
    QML_NAMED_ELEMENT(FullPlayerRouteModel)
};

struct LumoraFullPlayerRulesForeign {
    Q_GADGET
    QML_FOREIGN(lumora::full_player::FullPlayerRules)
    QML_NAMED_ELEMENT(FullPlayerRules)
    QML_SINGLETON
};
