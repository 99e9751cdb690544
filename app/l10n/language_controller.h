#pragma once

#include "l10n/app_localizations.h"
#include "l10n/app_translator.h"

#include <QLocale>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

namespace lumora::settings {
class SettingNotifier;
}

namespace lumora::l10n {

// The interface language of the running application: serves it to qsTrId() through
// the translator it installs, and on a change asks the registered QML engines to
// retranslate before it tells the views. UI thread only.
class LanguageController final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    Q_PROPERTY(bool vietnamese READ isVietnamese NOTIFY languageChanged)

public:
    // Starts in the system's language; installs the translator on the application when
    // one is running.
    explicit LanguageController(QStringList systemLanguages = QLocale::system().uiLanguages(),
                                QObject* parent = nullptr);
    ~LanguageController() override;

    AppLocalizations localizations() const noexcept {
        return AppLocalizations(translator_.currentLanguage());
    }
    QString language() const { return localizations().localeName(); }
    bool isVietnamese() const noexcept { return localizations().isVietnamese(); }

    void setLanguage(Language language);
    // The language setting's value: a language code, or none to follow the system.
    void applySetting(const std::optional<QString>& setting);
    // Applies the language setting now and on each of its changes (replacing a setting
    // followed before).
    void follow(settings::SettingNotifier& localeSetting);

    // Runs retranslate after each change, while owner lives.
    void addRetranslator(QObject* owner, std::function<void()> retranslate);
    // For a QML engine: its bindings that call qsTrId() are evaluated again.
    template <class Engine>
    void retranslateOnChange(Engine& engine) {
        addRetranslator(&engine, [e = &engine] { e->retranslate(); });
    }

signals:
    void languageChanged();

private:
    struct Retranslator {
        QPointer<QObject> owner;
        std::function<void()> retranslate;
    };

    AppTranslator translator_;
    QStringList systemLanguages_;
    std::vector<Retranslator> retranslators_;
    QMetaObject::Connection followed_;
};

}  // namespace lumora::l10n
