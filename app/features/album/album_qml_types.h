#pragma once

// The QML types of the album pages and cards, registered with the Lumora module of app.so.
// Each view model made by QML finds the services through the engine's AppContext.

#include "features/album/album_card_model.h"
#include "features/album/album_page_model.h"
#include "features/album/album_table_model.h"

#include <QtQml/qqml.h>

struct LumoraAlbumPageModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::album::AlbumPageModel)
    QML_NAMED_ELEMENT(AlbumPageModel)
};

struct LumoraAlbumCardModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::album::AlbumCardModel)
    QML_NAMED_ELEMENT(AlbumCardModel)
};
