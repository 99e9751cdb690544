/*
 * Supplies a page's texts, icons and row visibility from the settings registry, the text catalog
 * and two helper models. Binding finds the language controller, makes the helpers and forwards
 * their signals as textsChanged or statsChanged. Texts and icons are worked out on each read,
 * whereas the library row's visibility is settled once while binding. Before that, texts fall back
 * to English or to nothing, and the open methods do nothing.
 */
#include "features/lum/lum_page_model.h"

#include "core/app_logger.h"
#include "core/service_container.h"
#include "core/settings/settings_registry.h"
#include "data/local/scan/library_scanner.h"
#include "features/settings/settings_summaries.h"
#include "features/stats/stats_format.h"
#include "features/stats/stats_week_row.h"
#include "l10n/language_controller.h"
#include "l10n/text_catalog.h"
#include "shell/typed_navigation.h"
#include "ui/context/app_context.h"

#include <QPointer>

#include <exception>

namespace lumora::lum {

// Walks the registry's pages, so the titles come in registry order, not in the order of the ids
// tested below. A page has to be both wanted and listed; if none is, the result is an empty
// string.
QString lumSettingsSubtitle(const QString& languageCode) {
    using settings::SettingsPageId;
    const settings::SettingsRegistry& registry = settings::defaultSettingsRegistry();
    const settings::Localizer localizer(languageCode, l10n::textCatalog());
    // Fixed flags make the subtitle the same whatever this application has declared, unlike the
    // library row in bind, which asks the container.
    const settings::SettingsEnv env = settings::settingsEnvOf(true, false);
    QStringList titles;
    for (const settings::SettingsPageDef* page : registry.pages()) {
        const bool wanted = page->id == SettingsPageId::appearance ||
                            page->id == SettingsPageId::names ||
                            page->id == SettingsPageId::language ||
                            page->id == SettingsPageId::audio;
        if (wanted && settings::SettingsRegistry::isListed(*page, env))
            titles.append(localizer.text(page->title));
    }
    return titles.join(QStringLiteral(" · "));
}

namespace {

// The registry names outlined icons by a suffix the icon font does not know; these rows
// draw the plain face, as the settings list does.
QString pageIcon(settings::SettingsPageId page) {
    QString icon = QString::fromLatin1(settings::defaultSettingsRegistry().pageOf(page).icon);
    // qstrlen leaves out the terminator, so the suffix alone is cut: "home_outlined" would become
    // "home". A name without the suffix passes unchanged.
    if (icon.endsWith(QLatin1String("_outlined")))
        icon.chop(int(qstrlen("_outlined")));
    return icon;
}

}  // namespace

LumPageModel::LumPageModel(QObject* parent) : QObject(parent) {}

LumPageModel::~LumPageModel() = default;

void LumPageModel::componentComplete() {
    // services_ doubles as the mark of a bound model; binding again would make both helpers a
    // second time and connect the signals twice.
    if (services_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    try {
        bind(context->services());
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Product page unavailable"), QString::fromUtf8(e.what()));
    }
}

void LumPageModel::bind(ServiceContainer& services) {
    services_ = &services;
    language_ = &services.get<l10n::LanguageController>();
    // Both groups of properties hold localised text, the statistics through their sentence and
    // formatted duration, so a new language has to refresh both.
    connect(language_, &l10n::LanguageController::languageChanged, this, [this] {
        emit textsChanged();
        emit statsChanged();
    });
    const settings::SettingsRegistry& registry = settings::defaultSettingsRegistry();
    // Read once: a scanner declared after binding would not bring the row up. The textsChanged at
    // the end of bind is what tells QML of the value.
    libraryRowShown_ = settings::SettingsRegistry::isListed(
        registry.pageOf(settings::SettingsPageId::library),
        settings::settingsEnvOf(services.isDeclared<LibraryScanner>()));
    summaries_ = new settings_views::SettingsSummaries(services, this);
    connect(summaries_, &settings_views::SettingsSummaries::changed, this,
            &LumPageModel::textsChanged);
    week_ = new stats::StatsWeekRow(services, this);
    connect(week_, &stats::StatsWeekRow::changed, this, &LumPageModel::statsChanged);
    // Anything QML read before binding holds the fallbacks, so both groups are announced once the
    // sources are in place.
    emit textsChanged();
    emit statsChanged();
}

QString LumPageModel::languageCode() const {
    return language_ ? language_->language() : QStringLiteral("en");
}

QString LumPageModel::settingsSubtitle() const {
    return lumSettingsSubtitle(languageCode());
}

QString LumPageModel::libraryTitle() const {
    // Made on each call from the language of the moment, so textsChanged is enough for the title
    // to follow a language change.
    const settings::Localizer localizer(languageCode(), l10n::textCatalog());
    return localizer.text(
        settings::defaultSettingsRegistry().pageOf(settings::SettingsPageId::library).title);
}

QString LumPageModel::libraryIcon() const {
    // Depends on the default registry alone, not on the language or the services, which lets the
    // property be CONSTANT.
    return pageIcon(settings::SettingsPageId::library);
}

QString LumPageModel::aboutTitle() const {
    const settings::Localizer localizer(languageCode(), l10n::textCatalog());
    return localizer.text(
        settings::defaultSettingsRegistry().pageOf(settings::SettingsPageId::about).title);
}

QString LumPageModel::aboutIcon() const {
    return pageIcon(settings::SettingsPageId::about);
}

QString LumPageModel::statsSubtitle() const {
    const l10n::AppLocalizations l10n =
        language_ ? language_->localizations() : l10n::AppLocalizations();
    // Three cases share the idle text: no week row before binding, a row without a value, and a
    // listened time of zero or less. The order matters, since each test guards the dereference in
    // the next.
    if (!week_ || !week_->value() || week_->value()->listened <= std::chrono::milliseconds::zero())
        return l10n.text("lum.stats.idle");
    // The duration is formatted with the same localizations as the sentence it is put into, so the
    // two cannot differ in language.
    return l10n.text("lum.stats.week").arg(stats::formatListened(l10n, week_->value()->listened));
}

QString LumPageModel::librarySummary() const {
    return summaries_ ? summaries_->summaryOf(settings::SettingsPageId::library) : QString();
}

QString LumPageModel::aboutSummary() const {
    return summaries_ ? summaries_->summaryOf(settings::SettingsPageId::about) : QString();
}

void LumPageModel::openStats() {
    if (!services_)
        return;
    // The callback may run long after this call. QPointer turns null when the row is destroyed, so
    // a late callback does nothing instead of using a dead pointer. The generic parameters accept
    // and ignore whatever the navigation passes.
    services_->get<shell::TypedNavigation>().pushLumPage(
        QStringLiteral("stats"), {}, [week = QPointer<stats::StatsWeekRow>(week_)](auto&&...) {
            if (week)
                week->reload();
        });
}

void LumPageModel::openQualityCheck() {
    // Passes a default-constructed scope, as this page has no selection of its own to narrow the
    // check with.
    if (services_)
        services_->get<shell::TypedNavigation>().openQualityCheck(LibraryScope{});
}

}  // namespace lumora::lum
