#pragma once

// The QML types of lumora_lyrics_views, registered with the Lumora module of app.so (see
// app/ui/ui_qml_types.h for why by hand). The registered classes cannot be final: QML's
// registration derives from them.

#include "features/lyrics/lyrics_options_model.h"
#include "features/lyrics/lyrics_step.h"

#include <QtQml/qqml.h>

struct LumoraLyricsOptionsModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::lyrics::LyricsOptionsModel)
    QML_NAMED_ELEMENT(LyricsOptionsModel)
    QML_UNCREATABLE("Made by the options sheet's opener.")
};

struct LumoraLyricsStepForeign {
    Q_GADGET
    QML_FOREIGN(lumora::lyrics::LyricsStep)
    QML_NAMED_ELEMENT(LyricsStep)
    QML_UNCREATABLE("Owned by the lyrics options.")
};
