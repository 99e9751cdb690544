/*
 * Makes the C++ models of the device views usable from QML through gadgets that name each class
 * with QML_FOREIGN, so the class itself need not carry the registration macros.
 */
#pragma once

// The QML types of lumora_devices_views, registered with the Lumora module of app.so (see
// app/ui/ui_qml_types.h for why by hand).

#include "features/devices/device_button_model.h"
#include "features/devices/devices_panel_model.h"
#include "features/devices/devices_sheet_body.h"
#include "features/devices/signal_path_card_model.h"

#include <QtQml/qqml.h>

struct LumoraDeviceButtonModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::devices::DeviceButtonModel)
    QML_NAMED_ELEMENT(DeviceButtonModel)
};

struct LumoraDevicesButtonModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::devices::DevicesButtonModel)
    QML_NAMED_ELEMENT(DevicesButtonModel)
};

struct LumoraDevicesPanelModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::devices::DevicesPanelModel)
    QML_NAMED_ELEMENT(DevicesPanelModel)
};

// The constructor needs a ServiceContainer, which QML can't pass, so QML knows the type but can't
// create it. Its element name also differs from the class name.
struct LumoraDevicesSheetBodyForeign {
    Q_GADGET
    QML_FOREIGN(lumora::devices::DevicesSheetBody)
    QML_NAMED_ELEMENT(DevicesSheetBodyModel)
    QML_UNCREATABLE("Made by showDevicesSheet")
};

struct LumoraSignalPathCardModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::devices::SignalPathCardModel)
    QML_NAMED_ELEMENT(SignalPathCardModel)
};
