#pragma once

// The QML types of lumora_lyrics_views, registered with the Lumora module of app.so (see
// app/ui/ui_qml_types.h for why by hand). The registered classes cannot be final: QML's
// registration derives from them.

#include "features/lyrics/lyrics_document.h"
#include "features/lyrics/lyrics_list_model.h"
#include "features/lyrics/lyrics_rows_model.h"

#include <QtQml/qqml.h>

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

struct LumoraLyricsRowsModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::lyrics::LyricsRowsModel)
    QML_NAMED_ELEMENT(LyricsRowsModel)
    QML_UNCREATABLE("Owned by the lyrics list model.")
};
