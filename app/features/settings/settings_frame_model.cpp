/*
 * Decides what the frame around a settings page shows and carries out moves between settings
 * locations. The page name set from QML and the environment created in bind() together give the
 * selected page, from which the title and the listed state are derived on each read. The moves
 * check the name first and then go through the router, the history or the typed navigation. An
 * unbound model still reports a page name that was set, but has no title and makes no moves.
 */
#include "features/settings/settings_frame_model.h"

#include "core/app_logger.h"
#include "core/service_container.h"
#include "features/settings/settings_categories_model.h"
#include "features/settings/settings_environment.h"
#include "features/settings/settings_layout.h"
#include "l10n/language_controller.h"
#include "shell/app_pages.h"
#include "shell/app_router.h"
#include "shell/navigation_history.h"
#include "shell/typed_navigation.h"
#include "ui/context/app_context.h"

namespace lumora::settings_views {

namespace {

// For the moves only, where an unknown name is worth a warning. The getters call pageIdOfName()
// directly, so that repeated reads don't fill the log.
std::optional<settings::SettingsPageId> knownPage(const QString& name) {
    const std::optional<settings::SettingsPageId> id = pageIdOfName(name);
    if (!id)
        appLogger().warning(QStringLiteral("Unknown settings page"), name);
    return id;
}

}  // namespace

SettingsFrameModel::SettingsFrameModel(QObject* parent) : QObject(parent) {}

// Call it once, as each call adds an environment and connections. The closing emit matters at the
// root location: selectedPage() turns there from empty to the first visible page.
void SettingsFrameModel::bind(ServiceContainer& services) {
    services_ = &services;
    environment_ = new SettingsEnvironment(services, this);
    connect(environment_, &SettingsEnvironment::changed, this, &SettingsFrameModel::changed);
    connect(&services.get<l10n::LanguageController>(), &l10n::LanguageController::languageChanged,
            this, &SettingsFrameModel::changed);
    emit changed();
}

void SettingsFrameModel::setPageName(const QString& name) {
    if (pageName_ == name)
        return;
    // Two signals, because the selected page, its title and its listed state notify through
    // changed and not through pageNameChanged.
    pageName_ = name;
    emit pageNameChanged();
    emit changed();
}

// A name that was set is returned unchecked. If it is unknown, selectedTitle() is empty and
// selectedListed() is false.
QString SettingsFrameModel::selectedPage() const {
    if (!pageName_.isEmpty() || !environment_)
        return pageName_;
    return settings_views::pageName(
        firstVisiblePage(settings::defaultSettingsRegistry(), environment_->env()));
}

QString SettingsFrameModel::selectedTitle() const {
    const std::optional<settings::SettingsPageId> id = pageIdOfName(selectedPage());
    if (!id || !services_)
        return {};
    const settings::Localizer l10n =
        services_->get<l10n::LanguageController>().localizations().settingsLocalizer();
    return l10n.text(settings::defaultSettingsRegistry().pageOf(*id).title);
}

bool SettingsFrameModel::selectedListed() const {
    const std::optional<settings::SettingsPageId> id = pageIdOfName(selectedPage());
    return id && environment_ &&
           settings::SettingsRegistry::isListed(settings::defaultSettingsRegistry().pageOf(*id),
                                                environment_->env());
}

bool SettingsFrameModel::isTwoPane(double windowWidth) noexcept {
    return settingsIsTwoPane(windowWidth);
}

void SettingsFrameModel::selectCategory(const QString& name) {
    const std::optional<settings::SettingsPageId> id = knownPage(name);
    if (!id || !services_)
        return;
    const QString location = shell::appPages().location(settings::pageIdText(*id), {},
                                                        QStringLiteral("/settings"));
    // The history entry is replaced before the router moves, so the entry already holds the new
    // location when go() runs.
    services_->get<shell::NavigationHistory>().replaceCurrent(location);
    services_->get<shell::AppRouter>().go(location);
}

void SettingsFrameModel::openPage(const QString& name) {
    if (services_ && knownPage(name))
        services_->get<shell::TypedNavigation>().openSettingsPage(name);
}

void SettingsFrameModel::back() {
    if (!services_)
        return;
    auto& router = services_->get<shell::AppRouter>();
    if (router.canPop())
        router.pop();
    else
        router.go(QStringLiteral("/lum"));
}

// Does nothing for a model already bound from C++.
void SettingsFrameModel::componentComplete() {
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

}  // namespace lumora::settings_views
