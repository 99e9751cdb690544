#pragma once

// The QML types of lumora_ui, registered with the Lumora module of app.so. A type in a
// static library registers only through a declaration compiled into the module's own
// target. (Qt 6.4's qt_generate_foreign_qml_types writes these without the types'
// namespaces, which does not compile, hence the hand-written list.)

#include "ui/artwork/artwork_images.h"
#include "ui/artwork/artwork_palette.h"
#include "ui/artwork/artwork_stage_model.h"
#include "ui/artwork/blurred_artwork_image.h"
#include "ui/artwork/disc_face.h"
#include "ui/artwork/generated_artwork.h"
#include "ui/artwork/soft_shadow.h"
#include "ui/theme/text_styles.h"
#include "ui/theme/theme.h"

#include <QtQml/qqml.h>

struct LumoraThemeForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::Theme)
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
};

struct LumoraTextStylesForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::TextStyles)
    QML_NAMED_ELEMENT(TextStyles)
    QML_UNCREATABLE("Read from Theme.text and Theme.listText.")
};

struct LumoraTextStyleForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::TextStyle)
    QML_VALUE_TYPE(textStyle)
};

struct LumoraArtworkSourcesForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ArtworkSources)
    QML_NAMED_ELEMENT(ArtworkSources)
    QML_SINGLETON
};

struct LumoraGeneratedArtworkForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::GeneratedArtwork)
    QML_NAMED_ELEMENT(GeneratedArtwork)
};

struct LumoraArtworkColorForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ArtworkColor)
    QML_NAMED_ELEMENT(ArtworkColor)
};

struct LumoraBlurredArtworkImageForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::BlurredArtworkImage)
    QML_NAMED_ELEMENT(BlurredArtworkImage)
};

struct LumoraSoftShadowForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::SoftShadow)
    QML_NAMED_ELEMENT(SoftShadow)
};

struct LumoraDiscFaceForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::DiscFace)
    QML_NAMED_ELEMENT(DiscFace)
};

struct LumoraArtworkStageModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::ui::ArtworkStageModel)
    QML_NAMED_ELEMENT(ArtworkStageModel)
};
