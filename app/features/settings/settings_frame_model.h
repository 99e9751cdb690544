#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>

namespace lumora {
class ServiceContainer;
}

namespace lumora::settings_views {

class SettingsEnvironment;

// What a settings location's frame needs decided (QML: SettingsFrameModel): which page
// it shows (`pageName`, or at the root the first visible page), that page's title and
// whether the category column lists it, the layout for a window width, and the moves
// between settings locations.
class SettingsFrameModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // The page of the location; empty at "/settings".
    Q_PROPERTY(QString pageName READ pageName WRITE setPageName NOTIFY pageNameChanged FINAL)
    Q_PROPERTY(QString selectedPage READ selectedPage NOTIFY changed FINAL)
    Q_PROPERTY(QString selectedTitle READ selectedTitle NOTIFY changed FINAL)
    // False for a page reached by its location while hidden: no tile is selected then.
    Q_PROPERTY(bool selectedListed READ selectedListed NOTIFY changed FINAL)

public:
    explicit SettingsFrameModel(QObject* parent = nullptr);

    void bind(ServiceContainer& services);

    QString pageName() const { return pageName_; }
    void setPageName(const QString& name);
    QString selectedPage() const;
    QString selectedTitle() const;
    bool selectedListed() const;

    Q_INVOKABLE static bool isTwoPane(double windowWidth) noexcept;
    // Replaces the current history entry with the page's location, then goes there.
    Q_INVOKABLE void selectCategory(const QString& name);
    // Pushes the page's location.
    Q_INVOKABLE void openPage(const QString& name);
    // The header's back outside the wide shell: pop when the router can, else the
    // product page.
    Q_INVOKABLE void back();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void pageNameChanged();
    void changed();

private:
    ServiceContainer* services_ = nullptr;
    SettingsEnvironment* environment_ = nullptr;
    QString pageName_;
};

}  // namespace lumora::settings_views
