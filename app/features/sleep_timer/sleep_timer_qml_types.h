/*
 * Registers four classes with QML through foreign structs, which carry the macros so that the
 * classes themselves need no registration code.
 */
#pragma once

// The QML types of lumora_sleep_timer, registered with the Lumora module of app.so (see
// app/ui/ui_qml_types.h for why by hand).

#include "features/sleep_timer/repeat_stepper.h"
#include "features/sleep_timer/sleep_timer_chip_model.h"
#include "features/sleep_timer/sleep_timer_sheet_body.h"
#include "features/sleep_timer/sleep_timer_ticker.h"

#include <QtQml/qqml.h>

struct LumoraRepeatStepperForeign {
    Q_GADGET
    QML_FOREIGN(lumora::sleep_timer::RepeatStepper)
    QML_NAMED_ELEMENT(RepeatStepper)
};

struct LumoraSleepTimerChipModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::sleep_timer::SleepTimerChipModel)
    QML_NAMED_ELEMENT(SleepTimerChipModel)
};

// QML knows this class under a name ending in Model and can use an instance but not create one, as
// its constructor needs the service container.
struct LumoraSleepTimerSheetBodyForeign {
    Q_GADGET
    QML_FOREIGN(lumora::sleep_timer::SleepTimerSheetBody)
    QML_NAMED_ELEMENT(SleepTimerSheetBodyModel)
    QML_UNCREATABLE("Made by the sleep timer's opener")
};

struct LumoraSleepTimerTickerForeign {
    Q_GADGET
    QML_FOREIGN(lumora::sleep_timer::SleepTimerTicker)
    QML_NAMED_ELEMENT(SleepTimerTicker)
};
