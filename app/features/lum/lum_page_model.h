#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>

namespace lumora {
class ServiceContainer;
}

namespace lumora::l10n {
class LanguageController;
}

namespace lumora::stats {
class StatsWeekRow;
}

namespace lumora::settings_views {
class SettingsSummaries;
}

namespace lumora::lum {

// The settings row's subtitle: the titles of the appearance, names, language and audio
// pages that a scanner-equipped application without developer tools lists.
QString lumSettingsSubtitle(const QString& languageCode);

// The product page (QML: LumPageModel): its rows' texts and which rows show. Made by
// QML, it follows its engine's container.
class LumPageModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString settingsSubtitle READ settingsSubtitle NOTIFY textsChanged FINAL)
    Q_PROPERTY(bool libraryRowShown READ libraryRowShown NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString statsSubtitle READ statsSubtitle NOTIFY statsChanged FINAL)
    // The library and about pages as the settings registry names them.
    Q_PROPERTY(QString libraryTitle READ libraryTitle NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString libraryIcon READ libraryIcon CONSTANT FINAL)
    Q_PROPERTY(QString librarySummary READ librarySummary NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString aboutTitle READ aboutTitle NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString aboutIcon READ aboutIcon CONSTANT FINAL)
    Q_PROPERTY(QString aboutSummary READ aboutSummary NOTIFY textsChanged FINAL)

public:
    explicit LumPageModel(QObject* parent = nullptr);
    ~LumPageModel() override;

    void bind(ServiceContainer& services);

    QString settingsSubtitle() const;
    bool libraryRowShown() const noexcept { return libraryRowShown_; }
    QString statsSubtitle() const;
    QString libraryTitle() const;
    QString libraryIcon() const;
    QString aboutTitle() const;
    QString aboutIcon() const;
    QString librarySummary() const;
    QString aboutSummary() const;

    // Pushes the statistics page; this week is asked for again once it closes.
    Q_INVOKABLE void openStats();
    Q_INVOKABLE void openQualityCheck();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void textsChanged();
    void statsChanged();

private:
    QString languageCode() const;

    ServiceContainer* services_ = nullptr;
    l10n::LanguageController* language_ = nullptr;
    stats::StatsWeekRow* week_ = nullptr;
    settings_views::SettingsSummaries* summaries_ = nullptr;
    bool libraryRowShown_ = false;
};

}  // namespace lumora::lum
