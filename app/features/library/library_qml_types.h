/*
 * Each struct here carries the QML macros on behalf of one library class, which QML_FOREIGN names,
 * so the registration stays apart from the class itself. The structs hold no data or behaviour of
 * their own. QML_NAMED_ELEMENT sets the name that QML code uses, so changing one breaks the QML
 * files that use the type.
 */
#pragma once

// The QML types of lumora_library_views, registered with the Lumora module of app.so (see
// app/ui/ui_qml_types.h for why the declarations are written by hand).

#include "features/library/collection_format.h"
#include "features/library/collection_playback.h"
#include "features/library/collection_rows.h"
#include "features/library/collection_summary.h"
#include "features/library/library_entry_actions.h"
#include "features/library/library_entry_card.h"
#include "features/library/page_rows.h"
#include "features/library/playlist_card_model.h"
#include "features/library/songs_view.h"

#include <QtQml/qqml.h>

struct LumoraCollectionLayoutForeign {
    Q_GADGET
    QML_FOREIGN(lumora::library::CollectionLayout)
    QML_NAMED_ELEMENT(CollectionLayout)
    QML_SINGLETON
};

struct LumoraCollectionPlaybackForeign {
    Q_GADGET
    QML_FOREIGN(lumora::library::CollectionPlayback)
    QML_NAMED_ELEMENT(CollectionPlayback)
};

// An ordinary element: QML creates one for each use through the constructor whose parent is
// optional, then calls componentComplete(), where the summary binds itself.
struct LumoraCollectionSummaryForeign {
    Q_GADGET
    QML_FOREIGN(lumora::library::CollectionSummary)
    QML_NAMED_ELEMENT(CollectionSummary)
};

struct LumoraPageRowsForeign {
    Q_GADGET
    QML_FOREIGN(lumora::library::PageRows)
    QML_NAMED_ELEMENT(PageRows)
};

struct LumoraSongsViewForeign {
    Q_GADGET
    QML_FOREIGN(lumora::library::SongsView)
    QML_NAMED_ELEMENT(SongsView)
};

// The class has no default constructor, so QML obtains the singleton through its static
// create(engine, scriptEngine).
struct LumoraLibraryEntryActionsForeign {
    Q_GADGET
    QML_FOREIGN(lumora::library::LibraryEntryActions)
    QML_NAMED_ELEMENT(LibraryEntryActions)
    QML_SINGLETON
};

struct LumoraPlaylistCardModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::library::PlaylistCardModel)
    QML_NAMED_ELEMENT(PlaylistCardModel)
};

// The Card enum comes along with the type, so QML can compare card with
// LibraryEntryCardChoice.Album.
struct LumoraLibraryEntryCardChoiceForeign {
    Q_GADGET
    QML_FOREIGN(lumora::library::LibraryEntryCardChoice)
    QML_NAMED_ELEMENT(LibraryEntryCardChoice)
};

struct LumoraCollectionRowsForeign {
    Q_GADGET
    QML_FOREIGN(lumora::library::CollectionRows)
    QML_NAMED_ELEMENT(CollectionRows)
};
