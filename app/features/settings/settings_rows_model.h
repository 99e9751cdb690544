#pragma once

#include "core/settings/settings_registry.h"
#include "ui/tracks/keyed_list_model.h"

#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <vector>

namespace lumora {
class ServiceContainer;
}

namespace lumora::settings {
class SettingsState;
}

namespace lumora::settings_views {

class SettingsEnvironment;

// One line of a settings page as its view draws it, every text already decided.
struct SettingsRowView {
    // "title" (a section's heading), "empty" (the page's empty text), "switch", "chips",
    // "sheet", "slider", "nav", or for a block its view's name ("paletteBlock"), "none"
    // for the blocks that draw nothing.
    QString kind{};
    QString key{};  // the row's id; the section's id for a heading
    QString title{};
    QString description{};
    QString valueText{};  // a sheet's chosen label, a slider's value text
    QString elementKey{};  // the control's own key, when the registry gives one
    bool checked = false;
    bool enabled = true;
    int selectedOption = -1;
    QVariantList optionLabels{};
    double sliderValue = 0.0;
    double sliderMin = 0.0;
    double sliderMax = 1.0;

    friend bool operator==(const SettingsRowView&, const SettingsRowView&) = default;
};

// The name of the view that draws a block; "none" for the blocks that draw nothing.
QString blockViewName(settings::ViewBlock block);

// The properties an option's leading view or preview is made with in its choice sheet:
// a cover style's name; a name mode's name with the Han-Viet setting as it is now (read,
// not followed, so the sheet keeps what it opened with).
QVariantMap choiceViewArgs(const settings::SettingOption& option, settings::SettingsState& state);

// A page's body from the registry: each section with a visible row contributes its
// title (when it has one) and its visible rows; with no section left, the page's empty
// text when it declares one.
std::vector<SettingsRowView> settingsPageRows(const settings::SettingsRegistry& registry,
                                              settings::SettingsPageId page,
                                              const settings::SettingsEnv& env,
                                              const settings::Localizer& l10n,
                                              settings::SettingsState& state);

// QML: SettingsRowsModel. The rows of `pageName`, following the values, the enabled
// states, the environment and the language; the rows' changes go through the notifiers.
class SettingsRowsModel : public ui::KeyedListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString pageName READ pageName WRITE setPageName NOTIFY pageNameChanged FINAL)

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        KeyRole,
        TitleRole,
        DescriptionRole,
        ValueTextRole,
        ElementKeyRole,
        CheckedRole,
        EnabledRole,
        SelectedOptionRole,
        OptionLabelsRole,
        SliderValueRole,
        SliderMinRole,
        SliderMaxRole,
    };

    explicit SettingsRowsModel(QObject* parent = nullptr);
    ~SettingsRowsModel() override;

    void bind(ServiceContainer& services);

    QString pageName() const { return pageName_; }
    void setPageName(const QString& name);

    // A switch row's new value (nothing while it is disabled).
    Q_INVOKABLE void toggle(const QString& id, bool checked);
    // A chip or sheet option by its position.
    Q_INVOKABLE void pick(const QString& id, int option);
    // A slider's movement (written once changes pause) and its release (written now).
    Q_INVOKABLE void slide(const QString& id, double value);
    Q_INVOKABLE void release(const QString& id);
    // Opens the choice sheet of a sheet row; the picked option is set.
    Q_INVOKABLE void openSheet(const QString& id);
    // Pushes the location of a navigation row.
    Q_INVOKABLE void openLocation(const QString& id);

    const std::vector<SettingsRowView>& rows() const noexcept { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void pageNameChanged();

private:
    void rebuild();
    void watch();

    ServiceContainer* services_ = nullptr;
    SettingsEnvironment* environment_ = nullptr;
    QString pageName_;
    std::vector<SettingsRowView> rows_;
    QList<QMetaObject::Connection> watches_;
};

}  // namespace lumora::settings_views
