/*
 * Gives QML its names for the lyrics classes through small gadget structs, each pointing at one
 * class with QML_FOREIGN, so the classes need no element macros of their own. Types marked
 * uncreatable can still be received from C++ and used as property types, but declaring one as an
 * element fails with the quoted message.
 */
#pragma once

// The QML types of lumora_lyrics_views, registered with the Lumora module of app.so (see
// app/ui/ui_qml_types.h for why by hand). The registered classes cannot be final: QML's
// registration derives from them.

#include "features/lyrics/lyrics_backdrop.h"
#include "features/lyrics/lyrics_document.h"
#include "features/lyrics/lyrics_list_model.h"
#include "features/lyrics/lyrics_options_model.h"
#include "features/lyrics/lyrics_rows_model.h"
#include "features/lyrics/lyrics_screen_model.h"
#include "features/lyrics/lyrics_step.h"

#include <QtQml/qqml.h>

// Without an uncreatable mark QML may instantiate the type itself, which requires a default
// constructor.
struct LumoraLyricsBackdropModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::lyrics::LyricsBackdropModel)
    QML_NAMED_ELEMENT(LyricsBackdropModel)
};

struct LumoraLyricsButtonModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::lyrics::LyricsButtonModel)
    QML_NAMED_ELEMENT(LyricsButtonModel)
};

struct LumoraLyricsDocumentForeign {
    Q_GADGET
    QML_FOREIGN(lumora::lyrics::LyricsDocument)
    QML_NAMED_ELEMENT(LyricsDocument)
    QML_UNCREATABLE("Made from loaded lyrics.")
};

struct LumoraLyricsListModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::lyrics::LyricsListModel)
    QML_NAMED_ELEMENT(LyricsListModel)
};

// QML cannot build this one, as its constructor needs the service container.
struct LumoraLyricsOptionsModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::lyrics::LyricsOptionsModel)
    QML_NAMED_ELEMENT(LyricsOptionsModel)
    QML_UNCREATABLE("Made by the options sheet's opener.")
};

struct LumoraLyricsRowsModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::lyrics::LyricsRowsModel)
    QML_NAMED_ELEMENT(LyricsRowsModel)
    QML_UNCREATABLE("Owned by the lyrics list model.")
};

struct LumoraLyricsScreenModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::lyrics::LyricsScreenModel)
    QML_NAMED_ELEMENT(LyricsScreenModel)
};

// Reached through the step properties of LyricsOptionsModel.
struct LumoraLyricsStepForeign {
    Q_GADGET
    QML_FOREIGN(lumora::lyrics::LyricsStep)
    QML_NAMED_ELEMENT(LyricsStep)
    QML_UNCREATABLE("Owned by the lyrics options.")
};
