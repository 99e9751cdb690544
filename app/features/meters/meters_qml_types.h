#pragma once

// The QML types of lumora_meters, registered with the Lumora module of app.so (see
// app/ui/ui_qml_types.h for why by hand).

#include "features/meters/meter_animator.h"

#include <QtQml/qqml.h>

namespace LumoraMeterStyleForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(lumora::meters)
QML_NAMED_ELEMENT(MeterStyle)
}  // namespace LumoraMeterStyleForeign

struct LumoraMeterAnimatorForeign {
    Q_GADGET
    QML_FOREIGN(lumora::meters::MeterAnimator)
    QML_NAMED_ELEMENT(MeterAnimator)
    QML_UNCREATABLE("Owned by the meter driver.")
};
