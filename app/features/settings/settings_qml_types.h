/*
 * Makes the settings models available to QML under their plain class names. Each struct is only a
 * carrier for the registration macros: QML_FOREIGN points to the real class, which so needs no QML
 * registration macros of its own, and QML_NAMED_ELEMENT gives the name used in QML. A new model
 * needs its header included here and a struct of the same form.
 */
#pragma once

// The QML types of lumora_settings_views, registered with the Lumora module of app.so
// (see app/ui/ui_qml_types.h for why by hand).

#include "features/settings/about_models.h"
#include "features/settings/audio_blocks.h"
#include "features/settings/library_blocks.h"
#include "features/settings/name_mode_preview.h"
#include "features/settings/output_card_model.h"
#include "features/settings/palette_cards.h"
#include "features/settings/replay_gain_measure_model.h"
#include "features/settings/replay_gain_page_model.h"
#include "features/settings/settings_categories_model.h"
#include "features/settings/settings_frame_model.h"
#include "features/settings/settings_rows_model.h"
#include "features/settings/settings_search.h"

#include <QtQml/qqml.h>

// Q_GADGET is needed in each of these structs, as it gives moc the meta-object that carries the
// registration.
struct LumoraAboutHeaderModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::settings_views::AboutHeaderModel)
    QML_NAMED_ELEMENT(AboutHeaderModel)
};

struct LumoraAudioBlocksModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::settings_views::AudioBlocksModel)
    QML_NAMED_ELEMENT(AudioBlocksModel)
};

struct LumoraAboutLicensesRowModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::settings_views::AboutLicensesRowModel)
    QML_NAMED_ELEMENT(AboutLicensesRowModel)
};

struct LumoraLibraryBlocksModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::settings_views::LibraryBlocksModel)
    QML_NAMED_ELEMENT(LibraryBlocksModel)
};

struct LumoraLicensePageModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::settings_views::LicensePageModel)
    QML_NAMED_ELEMENT(LicensePageModel)
};

struct LumoraNameModePreviewModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::settings_views::NameModePreviewModel)
    QML_NAMED_ELEMENT(NameModePreviewModel)
};

struct LumoraOutputCardModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::settings_views::OutputCardModel)
    QML_NAMED_ELEMENT(OutputCardModel)
};

struct LumoraPaletteSelectorModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::settings_views::PaletteSelectorModel)
    QML_NAMED_ELEMENT(PaletteSelectorModel)
};

struct LumoraReplayGainMeasureModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::settings_views::ReplayGainMeasureModel)
    QML_NAMED_ELEMENT(ReplayGainMeasureModel)
};

// QML creates the model with its default parent argument. Once the element is complete,
// componentComplete() binds it to the services of its AppContext.
struct LumoraReplayGainPageModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::settings_views::ReplayGainPageModel)
    QML_NAMED_ELEMENT(ReplayGainPageModel)
};

// The Role enum is not declared to the meta-object system, so QML reaches the row values by the
// names from roleNames().
struct LumoraSettingsCategoriesModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::settings_views::SettingsCategoriesModel)
    QML_NAMED_ELEMENT(SettingsCategoriesModel)
};

// isTwoPane() is static in C++, but QML still calls it on an instance of this element.
struct LumoraSettingsFrameModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::settings_views::SettingsFrameModel)
    QML_NAMED_ELEMENT(SettingsFrameModel)
};

struct LumoraSettingsRowsModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::settings_views::SettingsRowsModel)
    QML_NAMED_ELEMENT(SettingsRowsModel)
};

struct LumoraSettingsSearchModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::settings_views::SettingsSearchModel)
    QML_NAMED_ELEMENT(SettingsSearchModel)
};
