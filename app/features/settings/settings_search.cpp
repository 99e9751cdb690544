/*
 * Finds settings by words and offers the hits as a list model whose entries lead to the page
 * holding the setting. The search itself is a free function over registry, language, query and
 * environment; the model supplies these, turns the definitions found into ready texts and keeps
 * them in rows_. A new query, language or environment runs the whole search again. As with the
 * page model, nothing is searched before bind(), though a query set earlier is kept for it.
 */
#include "features/settings/settings_search.h"

#include "core/service_container.h"
#include "domain/text.h"
#include "features/settings/settings_environment.h"
#include "features/settings/settings_layout.h"
#include "l10n/language_controller.h"
#include "shell/typed_navigation.h"
#include "ui/context/app_context.h"

namespace lumora::settings_views {

std::vector<const settings::SettingDef*> searchSettings(const settings::SettingsRegistry& registry,
                                                        const settings::Localizer& l10n,
                                                        const QString& query,
                                                        const settings::SettingsEnv& env) {
    // Runs of spaces give no empty words, so a query of two words with three spaces between them
    // yields exactly two.
    const QStringList words = foldForSearch(query).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<const settings::SettingDef*> out;
    // Needed because all_of() is true for an empty list: without this return a blank query would
    // match every visible row.
    if (words.isEmpty())
        return out;
    for (const settings::SettingDef* def : registry.searchable()) {
        // A definition without a page has nowhere to lead. Skipping it here is also what allows
        // the page to be dereferenced below and in rebuild().
        if (!def->page || !settings::SettingsRegistry::isVisible(*def, env))
            continue;
        // Query and text go through the same folding, so they compare alike. The spaces between
        // the parts stop a word from matching across the end of one and the start of the next.
        const QString text = foldForSearch(l10n.text(def->title) + QLatin1Char(' ') +
                                           l10n.text(registry.pageOf(*def->page).title) +
                                           QLatin1Char(' ') +
                                           (def->keywords.isEmpty() ? QString()
                                                                    : l10n.text(def->keywords)));
        // Each word may match anywhere, even inside a longer word, and in any part: one can come
        // from the title and another from the page title. Results keep the registry's order and
        // are not ranked.
        const bool all = std::all_of(words.begin(), words.end(),
                                     [&](const QString& w) { return text.contains(w); });
        if (all)
            out.push_back(def);
    }
    return out;
}

SettingsSearchModel::SettingsSearchModel(QObject* parent) : KeyedListModel(parent) {}

SettingsSearchModel::~SettingsSearchModel() = default;

// The environment must be made before rebuild() reads it, and belongs to the model as its child.
void SettingsSearchModel::bind(ServiceContainer& services) {
    services_ = &services;
    environment_ = new SettingsEnvironment(services, this);
    connect(environment_, &SettingsEnvironment::changed, this, &SettingsSearchModel::rebuild);
    connect(&services.get<l10n::LanguageController>(), &l10n::LanguageController::languageChanged,
            this, &SettingsSearchModel::rebuild);
    rebuild();
}

// queryChanged is emitted before the search runs, so active can already be true while the rows are
// still those of the former query.
void SettingsSearchModel::setQuery(const QString& query) {
    if (query_ == query)
        return;
    query_ = query;
    emit queryChanged();
    if (services_)
        rebuild();
}

void SettingsSearchModel::rebuild() {
    const settings::SettingsRegistry& registry = settings::defaultSettingsRegistry();
    const settings::Localizer l10n =
        services_->get<l10n::LanguageController>().localizations().settingsLocalizer();
    std::vector<SettingsSearchHit> next;
    for (const settings::SettingDef* def : searchSettings(registry, l10n, query_, environment_->env())) {
        const settings::SettingsPageDef& page = registry.pageOf(*def->page);
        // Rows draw the icon's plain face; the registry marks outlined ones by a suffix.
        QString icon = QString::fromLatin1(page.icon);
        // For example, "folder_outlined" becomes "folder"; a name without the suffix stays as it
        // is.
        icon.remove(QStringLiteral("_outlined"));
        next.push_back({def->id, l10n.text(def->title), pageName(page.id), l10n.text(page.title),
                        icon});
    }
    // The count is taken before the rows are replaced so the two can be compared. Three hits
    // replaced by three others change the rows but emit no countChanged.
    const int before = count();
    replaceRows(rows_, next, [](const SettingsSearchHit& h) { return h.id; });
    if (count() != before)
        emit countChanged();
}

// Opens the page the hit belongs to; the setting's own id is not passed along. A row outside the
// current results is ignored.
void SettingsSearchModel::open(int row) {
    if (services_ && row >= 0 && row < count())
        services_->get<shell::TypedNavigation>().openSettingsPage(
            rows_[static_cast<std::size_t>(row)].pageName);
}

int SettingsSearchModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant SettingsSearchModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SettingsSearchHit& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case IdRole:
            return row.id;
        case LabelRole:
            return row.label;
        case PageNameRole:
            return row.pageName;
        case PageTitleRole:
            return row.pageTitle;
        case IconRole:
            return row.icon;
        default:
            return {};
    }
}

QHash<int, QByteArray> SettingsSearchModel::roleNames() const {
    return {{IdRole, "settingId"},
            {LabelRole, "label"},
            {PageNameRole, "pageName"},
            {PageTitleRole, "pageTitle"},
            {IconRole, "pageIcon"}};
}

// Binds once the initial QML properties are set, unless bind() was already called from C++.
// Without a context the model stays empty.
void SettingsSearchModel::componentComplete() {
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

}  // namespace lumora::settings_views
