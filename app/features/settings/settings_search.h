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

// The searchable rows, in the registry's search order, whose folded text (title, page
// title and keywords) holds every word of the folded query; the row tests of the pages
// apply. A blank query finds nothing.
std::vector<const settings::SettingDef*> searchSettings(const settings::SettingsRegistry& registry,
                                                        const settings::Localizer& l10n,
                                                        const QString& query,
                                                        const settings::SettingsEnv& env);

struct SettingsSearchHit {
    QString id;
    QString label;
    QString pageName;
    QString pageTitle;
    QString icon;

    friend bool operator==(const SettingsSearchHit&, const SettingsSearchHit&) = default;
};

// QML: SettingsSearchModel. The results of `query` in the current language and
// environment, searched again on every change of either.
class SettingsSearchModel : public ui::KeyedListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged FINAL)
    // The query trimmed is not empty: the results take the place of the page.
    Q_PROPERTY(bool active READ active NOTIFY queryChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role { IdRole = Qt::UserRole + 1, LabelRole, PageNameRole, PageTitleRole, IconRole };

    explicit SettingsSearchModel(QObject* parent = nullptr);
    ~SettingsSearchModel() override;

    void bind(ServiceContainer& services);

    QString query() const { return query_; }
    void setQuery(const QString& query);
    bool active() const { return !query_.trimmed().isEmpty(); }
    int count() const noexcept { return static_cast<int>(rows_.size()); }

    // Pushes the page of the result at row.
    Q_INVOKABLE void open(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void queryChanged();
    void countChanged();

private:
    void rebuild();

    ServiceContainer* services_ = nullptr;
    SettingsEnvironment* environment_ = nullptr;
    QString query_;
    std::vector<SettingsSearchHit> rows_;
};

}  // namespace lumora::settings_views
