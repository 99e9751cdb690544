#pragma once

#include "core/settings/settings_registry.h"
#include "ui/tracks/keyed_list_model.h"

#include <QQmlParserStatus>
#include <QString>

#include <vector>

namespace lumora {
class ServiceContainer;
}

namespace lumora::settings_views {

class SettingsEnvironment;
class SettingsSummaries;

// One line of the settings list: a group heading, or a page's entry.
struct SettingsCategory {
    bool heading = false;
    QString key{};  // the heading's text id, or the page's name ("audio")
    QString title{};
    QString icon{};
    QString summary{};
    QString elementKey{};

    friend bool operator==(const SettingsCategory&, const SettingsCategory&) = default;
};

// The settings pages as the list and the category column show them: the pages visible in
// the environment in registry order, with their summaries; with `headings`, each group's
// heading before its pages (a heading shows even when none of its pages does).
std::vector<SettingsCategory> settingsCategories(const settings::SettingsRegistry& registry,
                                                 const settings::SettingsEnv& env,
                                                 const settings::Localizer& l10n, bool headings,
                                                 const std::function<QString(settings::SettingsPageId)>& summary);

// The first page visible in the environment, else the first page.
settings::SettingsPageId firstVisiblePage(const settings::SettingsRegistry& registry,
                                          const settings::SettingsEnv& env);

// QML: SettingsCategoriesModel. Follows the environment, the language and the summaries.
class SettingsCategoriesModel : public ui::KeyedListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool headings READ headings WRITE setHeadings NOTIFY headingsChanged FINAL)

public:
    enum Role {
        HeadingRole = Qt::UserRole + 1,
        PageNameRole,
        TitleRole,
        IconRole,
        SummaryRole,
        ElementKeyRole,
        IconOutlinedRole,
    };

    explicit SettingsCategoriesModel(QObject* parent = nullptr);
    ~SettingsCategoriesModel() override;

    void bind(ServiceContainer& services);

    bool headings() const noexcept { return headings_; }
    void setHeadings(bool headings);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const std::vector<SettingsCategory>& rows() const noexcept { return rows_; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void headingsChanged();

private:
    void rebuild();

    ServiceContainer* services_ = nullptr;
    SettingsEnvironment* environment_ = nullptr;
    SettingsSummaries* summaries_ = nullptr;
    bool headings_ = false;
    std::vector<SettingsCategory> rows_;
};

}  // namespace lumora::settings_views
