#pragma once

#include "core/settings/one_shot_timer.h"
#include "ui/tracks/keyed_list_model.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>

#include <chrono>
#include <memory>
#include <vector>

namespace lumora {
class ServiceContainer;
}

namespace lumora::settings_views {

// The about page's header (QML: AboutHeaderModel): product, version and copyright lines,
// and the hidden switch on the version line: seven taps, each within 2 s of the one
// before, turn developer mode on and say so. A pause starts the count again; nothing
// tests the current state, so seven more taps do it again.
class AboutHeaderModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool versionKnown READ versionKnown NOTIFY changed FINAL)
    // "Version 1.2.3" / "Phiên bản 1.2.3"; empty while the version is unknown.
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed FINAL)
    Q_PROPERTY(QString copyright READ copyright NOTIFY changed FINAL)

public:
    static constexpr int kTapsToDeveloperMode = 7;
    static constexpr std::chrono::milliseconds kTapPause{2000};

    explicit AboutHeaderModel(QObject* parent = nullptr);
    ~AboutHeaderModel() override;

    void bind(ServiceContainer& services,
              settings::TimerFactory timers = settings::qtTimerFactory());

    bool versionKnown() const;
    QString versionLine() const;
    QString copyright() const;
    int taps() const noexcept { return taps_; }

    Q_INVOKABLE void tapVersion();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();

private:
    ServiceContainer* services_ = nullptr;
    std::unique_ptr<settings::OneShotTimer> reset_;
    int taps_ = 0;
};

struct LicenseView {
    QString key{};
    QString packages{};
    QString text{};

    friend bool operator==(const LicenseView&, const LicenseView&) = default;
};

// The licence page (QML: LicensePageModel): the version, the legal line and every entry
// of the licence registry.
class LicensePageModel : public ui::KeyedListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed FINAL)
    Q_PROPERTY(QString legalese READ legalese NOTIFY changed FINAL)

public:
    enum Role { PackagesRole = Qt::UserRole + 1, TextRole };

    explicit LicensePageModel(QObject* parent = nullptr);

    void bind(ServiceContainer& services);

    QString versionLine() const;
    QString legalese() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Opens the page over the whole window.
    static void open(ServiceContainer& services);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();

private:
    ServiceContainer* services_ = nullptr;
    std::vector<LicenseView> rows_;
};

// The licences row (QML: AboutLicensesRowModel): opens the licence page.
class AboutLicensesRowModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit AboutLicensesRowModel(QObject* parent = nullptr);

    void bind(ServiceContainer& services) { services_ = &services; }
    Q_INVOKABLE void open();

    void classBegin() override {}
    void componentComplete() override;

private:
    ServiceContainer* services_ = nullptr;
};

}  // namespace lumora::settings_views
