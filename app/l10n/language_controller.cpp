/*
 * Carries a language change through in a fixed order: the translator first, then a LanguageChange
 * event to the application, the retranslators of living owners, and last languageChanged().
 * Whatever reacts along the way therefore already looks up texts in the new language.
 */
#include "l10n/language_controller.h"

#include "core/settings/setting_notifier.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace lumora::l10n {

// translator_ is declared before systemLanguages_, so the list is read for the first language
// before it is moved away; swapping the members would break that.
LanguageController::LanguageController(QStringList systemLanguages, QObject* parent)
    : QObject(parent),
      translator_(chooseLanguage(std::nullopt, systemLanguages)),
      systemLanguages_(std::move(systemLanguages)) {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::installTranslator(&translator_);
}

LanguageController::~LanguageController() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::removeTranslator(&translator_);
}

void LanguageController::setLanguage(Language language) {
    // Without a real change, nothing is retranslated or signalled.
    if (language == translator_.currentLanguage())
        return;
    translator_.setLanguage(language);
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(app, &change);
    }
    std::erase_if(retranslators_, [](const Retranslator& r) { return r.owner.isNull(); });
    // A copy: a retranslated view may register or go meanwhile.
    const std::vector<Retranslator> current = retranslators_;
    // The owner is checked again because an earlier callback in this loop may have destroyed it.
    for (const Retranslator& r : current)
        if (!r.owner.isNull())
            r.retranslate();
    emit languageChanged();
}

void LanguageController::applySetting(const std::optional<QString>& setting) {
    setLanguage(chooseLanguage(setting, systemLanguages_));
}

void LanguageController::follow(settings::SettingNotifier& localeSetting) {
    // Dropping the earlier connection keeps two settings from both driving the language.
    disconnect(followed_);
    const auto apply = [this, setting = &localeSetting] {
        applySetting(settings::asString(setting->value()));
    };
    followed_ = connect(&localeSetting, &settings::SettingNotifier::valueChanged, this, apply);
    apply();
}

void LanguageController::addRetranslator(QObject* owner, std::function<void()> retranslate) {
    if (owner != nullptr && retranslate)
        retranslators_.push_back({owner, std::move(retranslate)});
}

}  // namespace lumora::l10n
