#pragma once

// The QML types of lumora_lyrics_views, registered with the Lumora module of app.so (see
// app/ui/ui_qml_types.h for why by hand). The registered classes cannot be final: QML's
// registration derives from them.

#include "features/lyrics/lyrics_backdrop.h"
#include "features/lyrics/lyrics_file_picker.h"
#include "features/lyrics/lyrics_screen_model.h"

#include <QtQml/qqml.h>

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

struct LumoraLyricsFileDialogRequestForeign {
    Q_GADGET
    QML_FOREIGN(lumora::lyrics::LyricsFileDialogRequest)
    QML_NAMED_ELEMENT(LyricsFileDialogRequest)
    QML_UNCREATABLE("Made by the lyrics file picker.")
};

struct LumoraLyricsScreenModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::lyrics::LyricsScreenModel)
    QML_NAMED_ELEMENT(LyricsScreenModel)
};
