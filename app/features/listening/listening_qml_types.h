/*
 * Gives QML its names for the listening classes, each through a struct without state that points
 * at the class. The rules become a singleton and the others ordinary elements.
 */
#pragma once

// The QML types of lumora_listening_views, registered with the Lumora module of app.so
// (see app/ui/ui_qml_types.h for why by hand).

#include "features/listening/listening_rules.h"
#include "features/listening/listening_stage_model.h"
#include "features/listening/lyrics_card.h"
#include "features/listening/now_playing_models.h"
#include "features/listening/player_cards.h"

#include <QtQml/qqml.h>

// As a singleton it is one shared instance per engine, so QML calls the rules by name and never
// creates the element.
struct LumoraListeningRulesForeign {
    Q_GADGET
    QML_FOREIGN(lumora::listening::ListeningRules)
    QML_NAMED_ELEMENT(ListeningRules)
    QML_SINGLETON
};

// Each use in QML makes its own instance, which binds to the settings when its component
// completes.
struct LumoraListeningStageModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::listening::ListeningStageModel)
    QML_NAMED_ELEMENT(ListeningStageModel)
};

struct LumoraLyricsCardModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::listening::LyricsCardModel)
    QML_NAMED_ELEMENT(LyricsCardModel)
};

struct LumoraNextInQueueModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::listening::NextInQueueModel)
    QML_NAMED_ELEMENT(NextInQueueModel)
};

struct LumoraPlayerCardsModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::listening::PlayerCardsModel)
    QML_NAMED_ELEMENT(PlayerCardsModel)
};

struct LumoraQueueTrackTileModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::listening::QueueTrackTileModel)
    QML_NAMED_ELEMENT(QueueTrackTileModel)
};
