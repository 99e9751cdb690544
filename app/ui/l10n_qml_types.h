#pragma once

// The interface language for QML: the container's LanguageController as the singleton
// Language (its `language` is "en" or "vi"). Texts themselves come through qsTrId().
// It lies with the view layer, not beside lumora_l10n: the singleton is made through the
// app context, which the language area may not include.

#include "l10n/language_controller.h"
#include "ui/context/app_context.h"

#include <QtQml/qqml.h>

struct LumoraLanguageForeign {
    Q_GADGET
    QML_FOREIGN(lumora::l10n::LanguageController)
    QML_NAMED_ELEMENT(Language)
    QML_SINGLETON

public:
    static lumora::l10n::LanguageController* create(QQmlEngine* engine, QJSEngine*) {
        return lumora::ui::AppContext::singleton<lumora::l10n::LanguageController>(engine,
                                                                                  "Language");
    }
};
