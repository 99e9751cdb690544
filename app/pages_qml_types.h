#pragma once

// The QML types of the folder, album and artist pages, registered with the Lumora module
// of app.so. Each view model made by QML finds the services through the engine's
// AppContext.

#include "features/album/album_card_model.h"
#include "features/album/album_page_model.h"
#include "features/album/album_table_model.h"
#include "features/artist/artist_card_model.h"
#include "features/artist/artist_page_model.h"
#include "features/folders/folder_page_model.h"

#include <QtQml/qqml.h>

struct LumoraFolderPageModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::folders::FolderPageModel)
    QML_NAMED_ELEMENT(FolderPageModel)
};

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

struct LumoraArtistPageModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::artist::ArtistPageModel)
    QML_NAMED_ELEMENT(ArtistPageModel)
};

struct LumoraArtistCardModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::artist::ArtistCardModel)
    QML_NAMED_ELEMENT(ArtistCardModel)
};
