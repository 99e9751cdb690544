/*
 * Describes the meter classes to QML through small structs that hold nothing but macros. Each one
 * points at a foreign class and says how QML sees it: under a name, under a name but not
 * creatable, or without a name. The registration needs complete types, which is why the full class
 * headers are included.
 */
#pragma once

// The QML types of lumora_meters, registered with the Lumora module of app.so (see
// app/ui/ui_qml_types.h for why by hand). The registered classes cannot be final: QML's
// registration derives from them.

#include "features/meters/meter_animator.h"
#include "features/meters/meter_driver.h"
#include "features/meters/meter_painter.h"
#include "features/meters/peak_meter_painter.h"
#include "features/meters/player_meter_view_model.h"
#include "features/meters/player_stage_model.h"
#include "features/meters/spectrum_painter.h"
#include "features/meters/vu_meter_painter.h"

#include <QtQml/qqml.h>

namespace LumoraMeterStyleForeign {
// A namespace cannot go through QML_FOREIGN, so this one has its own form; enums that
// lumora::meters registers with the meta-object system are reached as members of MeterStyle.
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(lumora::meters)
QML_NAMED_ELEMENT(MeterStyle)
}  // namespace LumoraMeterStyleForeign

// QML can hold an animator and use its properties but cannot make one; the text is the error it
// reports on trying.
struct LumoraMeterAnimatorForeign {
    Q_GADGET
    QML_FOREIGN(lumora::meters::MeterAnimator)
    QML_NAMED_ELEMENT(MeterAnimator)
    QML_UNCREATABLE("Owned by the meter driver.")
};

// The base gets no QML name, yet QML must know it to resolve the properties its derived painters
// inherit, such as animator and the colours.
struct LumoraMeterPainterForeign {
    Q_GADGET
    QML_FOREIGN(lumora::meters::MeterPainter)
    QML_ANONYMOUS
};

struct LumoraPeakMeterPainterForeign {
    Q_GADGET
    QML_FOREIGN(lumora::meters::PeakMeterPainter)
    QML_NAMED_ELEMENT(PeakMeterPainter)
};

struct LumoraVuMeterPainterForeign {
    Q_GADGET
    QML_FOREIGN(lumora::meters::VuMeterPainter)
    QML_NAMED_ELEMENT(VuMeterPainter)
};

struct LumoraSpectrumPainterForeign {
    Q_GADGET
    QML_FOREIGN(lumora::meters::SpectrumPainter)
    QML_NAMED_ELEMENT(SpectrumPainter)
};

struct LumoraPlayerStageModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::meters::PlayerStageModel)
    QML_NAMED_ELEMENT(PlayerStageModel)
};

struct LumoraMeterDriverModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::meters::MeterDriverModel)
    QML_NAMED_ELEMENT(MeterDriverModel)
};

struct LumoraPlayerMeterViewModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::meters::PlayerMeterViewModel)
    QML_NAMED_ELEMENT(PlayerMeterViewModel)
};
