#pragma once

// The QML types of the artist pages and cards, registered with the Lumora module of app.so.
// Each view model made by QML finds the services through the engine's AppContext.

#include "features/artist/artist_card_model.h"
#include "features/artist/artist_page_model.h"

#include <QtQml/qqml.h>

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
