/*
 * Turns the settings registry into the flat rows of the settings list and serves them to QML.
 * settingsCategories() does the building from its arguments alone, while SettingsCategoriesModel
 * supplies the environment, localizer and summaries and rebuilds all rows when the environment,
 * the summaries or the headings switch change. The new rows then go through replaceRows() with
 * their keys. bind() has to run before the first rebuild, as it creates the helper objects that
 * rebuild() reads.
 */
#include "features/settings/settings_categories_model.h"

#include "core/service_container.h"
#include "features/settings/settings_environment.h"
#include "features/settings/settings_layout.h"
#include "features/settings/settings_summaries.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"

namespace lumora::settings_views {

using settings::SettingsPageGroup;

namespace {

// The registry names outlined icons by a suffix; the icon font takes the plain name and
// its outlined face.
const QString kOutlinedSuffix = QStringLiteral("_outlined");

bool outlinedIcon(const QString& icon) {
    return icon.endsWith(kOutlinedSuffix);
}

}  // namespace

std::vector<SettingsCategory> settingsCategories(
    const settings::SettingsRegistry& registry, const settings::SettingsEnv& env,
    const settings::Localizer& l10n, bool headings,
    const std::function<QString(settings::SettingsPageId)>& summary) {
    // Leaves heading at false, which marks the row as a page. An empty summary function is allowed
    // and gives empty summaries.
    const auto entry = [&](const settings::SettingsPageDef& page) {
        return SettingsCategory{.key = pageName(page.id),
                                .title = l10n.text(page.title),
                                .icon = QString::fromLatin1(page.icon),
                                .summary = summary ? summary(page.id) : QString(),
                                .elementKey = QString::fromLatin1(page.anchor)};
    };
    std::vector<SettingsCategory> out;
    if (!headings) {
        for (const settings::SettingsPageDef* page : registry.pages())
            if (settings::SettingsRegistry::isListed(*page, env))
                out.push_back(entry(*page));
        return out;
    }
    // This list sets the order of the groups. A page whose group is not in it would be left out
    // here, yet still show without headings.
    for (SettingsPageGroup group :
         {SettingsPageGroup::personalization, SettingsPageGroup::music, SettingsPageGroup::other}) {
        const settings::LocalizedText title = settings::groupTitle(group);
        // The text id serves as key because, unlike the title, it stays the same in every
        // language.
        out.push_back({.heading = true,
                       .key = QString::fromLatin1(title.id),
                       .title = l10n.text(title)});
        for (const settings::SettingsPageDef* page : registry.pages())
            if (page->group == group && settings::SettingsRegistry::isListed(*page, env))
                out.push_back(entry(*page));
    }
    return out;
}

settings::SettingsPageId firstVisiblePage(const settings::SettingsRegistry& registry,
                                          const settings::SettingsEnv& env) {
    // The registry must hold at least one page, since the fallback takes the front element.
    for (const settings::SettingsPageDef* page : registry.pages())
        if (settings::SettingsRegistry::isListed(*page, env))
            return page->id;
    return registry.pages().front()->id;
}

SettingsCategoriesModel::SettingsCategoriesModel(QObject* parent) : KeyedListModel(parent) {}

SettingsCategoriesModel::~SettingsCategoriesModel() = default;

// Call it once. Both helpers are children of the model and are deleted with it; a second call
// would add another pair, with the old pair still triggering rebuilds.
void SettingsCategoriesModel::bind(ServiceContainer& services) {
    services_ = &services;
    environment_ = new SettingsEnvironment(services, this);
    summaries_ = new SettingsSummaries(services, this);
    connect(environment_, &SettingsEnvironment::changed, this, &SettingsCategoriesModel::rebuild);
    connect(summaries_, &SettingsSummaries::changed, this, &SettingsCategoriesModel::rebuild);
    rebuild();
}

// QML may set this before the model is bound. The value is then only stored, and the rebuild in
// bind() picks it up.
void SettingsCategoriesModel::setHeadings(bool headings) {
    if (headings_ == headings)
        return;
    headings_ = headings;
    emit headingsChanged();
    if (services_)
        rebuild();
}

// Needs a bound model. The key names a row across rebuilds and depends on neither language nor
// summary, so a row with new texts still counts as the same row.
void SettingsCategoriesModel::rebuild() {
    const settings::Localizer l10n =
        services_->get<l10n::LanguageController>().localizations().settingsLocalizer();
    const std::vector<SettingsCategory> next = settingsCategories(
        settings::defaultSettingsRegistry(), environment_->env(), l10n, headings_,
        [this](settings::SettingsPageId id) { return summaries_->summaryOf(id); });
    replaceRows(rows_, next, [](const SettingsCategory& c) { return c.key; });
}

int SettingsCategoriesModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant SettingsCategoriesModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SettingsCategory& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case HeadingRole:
            return row.heading;
        case PageNameRole:
            // A heading has a key too, but it is a text id and not a page, so QML gets an empty
            // name.
            return row.heading ? QString() : row.key;
        case TitleRole:
            return row.title;
        case IconRole:
            // Cuts the marker off for the icon font: "x_outlined" becomes "x", and
            // IconOutlinedRole reports the face separately.
            return outlinedIcon(row.icon) ? row.icon.chopped(kOutlinedSuffix.size()) : row.icon;
        case IconOutlinedRole:
            return outlinedIcon(row.icon);
        case SummaryRole:
            return row.summary;
        case ElementKeyRole:
            return row.elementKey;
        default:
            return {};
    }
}

// Delegates read these names, so renaming one means changing the QML that uses it.
QHash<int, QByteArray> SettingsCategoriesModel::roleNames() const {
    return {{HeadingRole, "heading"}, {PageNameRole, "pageName"},     {TitleRole, "title"},
            {IconRole, "pageIcon"},     {SummaryRole, "summary"},       {ElementKeyRole, "elementKey"}, {IconOutlinedRole, "pageIconOutlined"}};
}

// The guard keeps a model bound earlier from C++ from being bound a second time.
void SettingsCategoriesModel::componentComplete() {
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

}  // namespace lumora::settings_views
