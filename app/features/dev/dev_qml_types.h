/*
 * Registers the C++ classes of the dev pages with QML. Each struct holds no data: it carries the
 * macros on behalf of the class that QML_FOREIGN names, under the name that QML files write.
 */
#pragma once

// The QML types of lumora_dev_views, registered with the Lumora module of app.so (see
// app/ui/ui_qml_types.h for why by hand).

#include "features/dev/aaudio_spike_model.h"
#include "features/dev/components_gallery_model.h"
#include "features/dev/flac_track_picker.h"
#include "features/dev/playback_log_model.h"
#include "features/dev/tokens_demo_model.h"
#include "features/dev/usb_spike_model.h"

#include <QtQml/qqml.h>

struct LumoraAaudioSpikeModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::dev::AaudioSpikeModel)
    QML_NAMED_ELEMENT(AaudioSpikeModel)
};

struct LumoraComponentsGalleryModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::dev::ComponentsGalleryModel)
    QML_NAMED_ELEMENT(ComponentsGalleryModel)
};

// QML can hold one and read its properties, but an attempt to create one fails with the text given
// here.
struct LumoraFlacTrackPickerForeign {
    Q_GADGET
    QML_FOREIGN(lumora::dev::FlacTrackPicker)
    QML_NAMED_ELEMENT(FlacTrackPicker)
    QML_UNCREATABLE("Made by the USB page")
};

struct LumoraPlaybackLogModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::dev::PlaybackLogModel)
    QML_NAMED_ELEMENT(PlaybackLogModel)
};

// The constructor needs a brightness, which QML could not pass; TokensDemoModel makes the light
// and the dark one.
struct LumoraPreviewThemeForeign {
    Q_GADGET
    QML_FOREIGN(lumora::dev::PreviewTheme)
    QML_NAMED_ELEMENT(PreviewTheme)
    QML_UNCREATABLE("Made by the design tokens page")
};

struct LumoraTokensDemoModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::dev::TokensDemoModel)
    QML_NAMED_ELEMENT(TokensDemoModel)
};

struct LumoraUsbSpikeModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::dev::UsbSpikeModel)
    QML_NAMED_ELEMENT(UsbSpikeModel)
};
