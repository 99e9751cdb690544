/*
 * Makes C++ classes known to QML through small carrier structs. Each struct holds no data: its
 * macros are read at build time and register the class named in QML_FOREIGN, not the struct
 * itself. A class needs its header included here, as the registration uses the complete type.
 */
#pragma once

// The QML types of the track lists, the name views, the track information, the track
// menu and the sheets (lumora_ui), registered with the Lumora module of app.so. Each
// view model made by QML finds the services through the engine's AppContext.

#include "ui/names/name_views.h"
#include "ui/sheets/sheet_host.h"
#include "ui/sheets/sheet_models.h"
#include "ui/sheets/track_menu_model.h"
#include "ui/tracks/section_list_model.h"
#include "ui/tracks/track_info.h"
#include "ui/tracks/track_list_model.h"

#include <QtQml/qqml.h>

struct LumoraTrackListModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::TrackListModel)
    QML_NAMED_ELEMENT(TrackListModel)
};

struct LumoraSectionListModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::SectionListModel)
    QML_NAMED_ELEMENT(SectionListModel)
};

// Anonymous: QML can handle objects of this type and read their properties, but has no name to
// create one by.
struct LumoraNameViewModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::NameViewModel)
    QML_ANONYMOUS
};

struct LumoraTrackNameLinesModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::TrackNameLinesModel)
    QML_NAMED_ELEMENT(TrackNameLinesModel)
};

struct LumoraEntityNameModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::EntityNameModel)
    QML_NAMED_ELEMENT(EntityNameModel)
};

struct LumoraArtistNamesModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ArtistNamesModel)
    QML_NAMED_ELEMENT(ArtistNamesModel)
};

struct LumoraNameDetailModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::NameDetailModel)
    QML_NAMED_ELEMENT(NameDetailModel)
};

struct LumoraTrackInfoModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::TrackInfoModel)
    QML_NAMED_ELEMENT(TrackInfoModel)
};

struct LumoraTrackMenuModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::TrackMenuModel)
    QML_NAMED_ELEMENT(TrackMenuModel)
};

// The name is registered so that QML can use it as a property type; creating one there fails with
// the text below as the error.
struct LumoraActionSheetModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ActionSheetModel)
    QML_NAMED_ELEMENT(ActionSheetModel)
    QML_UNCREATABLE("Filled by the C++ that opens the sheet.")
};

struct LumoraChoiceSheetModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ChoiceSheetModel)
    QML_NAMED_ELEMENT(ChoiceSheetModel)
    QML_UNCREATABLE("Filled by the C++ that opens the sheet.")
};

// Registered as a value type, which QML passes by copy and names with a lower-case first letter.
struct LumoraSheetHeaderForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::SheetHeader)
    QML_VALUE_TYPE(sheetHeader)
};

// A singleton has one instance per engine, which QML reaches by name and does not create itself.
struct LumoraSheetsForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::SheetHost)
    QML_NAMED_ELEMENT(Sheets)
    QML_SINGLETON
};
