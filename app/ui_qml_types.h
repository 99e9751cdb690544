#pragma once

// The QML types of lumora_ui, registered with the Lumora module of app.so. A type in a
// static library registers only through a declaration compiled into the module's own
// target. (Qt 6.4's qt_generate_foreign_qml_types writes these without the types'
// namespaces, which does not compile, hence the hand-written list.)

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
