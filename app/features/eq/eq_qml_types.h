/*
 * Registers the equaliser's C++ classes with QML through empty gadget structs, each pointing at
 * one class with QML_FOREIGN, so the classes themselves carry no registration macros.
 */
#pragma once

// The QML types of lumora_eq_views, registered with the Lumora module of app.so (see
// app/ui/ui_qml_types.h for why by hand).

#include "features/eq/eq_band_value.h"
#include "features/eq/eq_page_model.h"
#include "features/eq/eq_painters.h"
#include "features/eq/eq_save_sheet.h"

#include <QtQml/qqml.h>

struct LumoraEqBandPainterForeign {
    Q_GADGET
    QML_FOREIGN(lumora::eq::EqBandPainter)
    QML_NAMED_ELEMENT(EqBandPainter)
};

// QML can use the type but not create it; instances come from EqPageModel::bandAt.
struct LumoraEqBandValueForeign {
    Q_GADGET
    QML_FOREIGN(lumora::eq::EqBandValue)
    QML_NAMED_ELEMENT(EqBandValue)
    QML_UNCREATABLE("Made by the equaliser page's model")
};

struct LumoraEqGraphPainterForeign {
    Q_GADGET
    QML_FOREIGN(lumora::eq::EqGraphPainter)
    QML_NAMED_ELEMENT(EqGraphPainter)
};

struct LumoraEqPageModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::eq::EqPageModel)
    QML_NAMED_ELEMENT(EqPageModel)
};

// The QML name differs from the class name here: QML code must say EqSaveSheetModel.
struct LumoraEqSaveSheetBodyForeign {
    Q_GADGET
    QML_FOREIGN(lumora::eq::EqSaveSheetBody)
    QML_NAMED_ELEMENT(EqSaveSheetModel)
    QML_UNCREATABLE("Made by the equaliser page's save action")
};
