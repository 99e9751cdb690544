/*
 * Feeds a QML card with the signal path stages and badges, kept as variant lists that are replaced
 * only when their content differs. bind() connects the sources and runs the first refresh; after
 * that, a change of report, route, equaliser or language rebuilds both lists, while a change in
 * the badge watch or the badge setting rebuilds only the badges. The stages are computed here from
 * current service values, the badges by the watch, which refresh() must first tell about the
 * format. Until a container is bound, refreshes do nothing.
 */
#include "features/devices/signal_path_card_model.h"

#include "audio/engine/engine_providers.h"
#include "audio/engine/eq_settings.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "features/devices/signal_path.h"
#include "features/player/quality_rules.h"
#include "l10n/language_controller.h"
#include "shell/typed_navigation.h"
#include "ui/context/app_context.h"
#include "ui/sheets/screen_host.h"

#include <QVariantMap>

#include <exception>

namespace lumora::devices {

QVariantList badgeVariants(const QList<SignalBadgeData>& badges) {
    QVariantList out;
    for (const SignalBadgeData& b : badges) {
        // The tone crosses to QML as a plain integer, so the QML side depends on the enum's
        // numeric values.
        out << QVariantMap{{QStringLiteral("label"), b.label},
                           {QStringLiteral("tone"), static_cast<int>(b.tone)},
                           {QStringLiteral("warning"), b.warning}};
    }
    return out;
}

SignalPathCardModel::SignalPathCardModel(QObject* parent) : QObject(parent) {}

SignalPathCardModel::~SignalPathCardModel() = default;

// Meant to run once per object: a second call would connect the service signals again and refresh
// twice for each change. The container is kept as a plain pointer and has to outlive the model's
// use of it.
void SignalPathCardModel::bind(ServiceContainer& services) {
    services_ = &services;
    watch_ = std::make_unique<SignalBadgesWatch>(services);
    const auto refreshNow = [this] { refresh(); };
    connect(&services.get<engine::SignalInfoSource>().holder(), &ValueHolderBase::changed, this,
            refreshNow);
    connect(&services.get<AudioRouteEntry>().holder(), &ValueHolderBase::changed, this, refreshNow);
    auto& eq = services.get<engine::EqSettingsController>();
    connect(&eq.holder(), &ValueHolderBase::changed, this, refreshNow);
    connect(&eq.userPresetsHolder(), &ValueHolderBase::changed, this, refreshNow);
    connect(&services.get<l10n::LanguageController>(), &l10n::LanguageController::languageChanged,
            this, refreshNow);
    // Runs the badge refresh only, because refresh() itself calls setSource() on the watch and
    // could set off this same signal.
    connect(&watch_->holder(), &ValueHolderBase::changed, this, [this] { refreshBadges(); });
    connect(
        &services.get<settings::SettingsState>().notifier(settings::SettingRow::bitPerfectBadge),
        &settings::SettingNotifier::valueChanged, this, [this] { refreshBadges(); });
    refresh();
}

void SignalPathCardModel::setFormat(const ui::AudioFormatValue& format) {
    if (format == format_)
        return;
    // A format set before binding is simply stored; the refresh at the end of bind() picks it up.
    format_ = format;
    emit formatChanged();
    refresh();
}

void SignalPathCardModel::componentComplete() {
    // A C++ caller may have bound the model already, and that container is kept.
    if (services_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    try {
        bind(context->services());
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Signal path unavailable"), QString::fromUtf8(e.what()));
    }
}

void SignalPathCardModel::refresh() {
    if (!services_)
        return;
    const AudioFormat& format = format_.format();
    // The watch gets the new source before refreshBadges() reads its value at the end, or the
    // badges would belong to the previous format.
    watch_->setSource(format.sampleRate, format.codec == AudioCodec::dsd);

    SignalPathInputs in;
    in.format = format;
    in.signal = services_->get<engine::SignalInfoSource>().holder().value();
    in.route = services_->get<AudioRouteEntry>().value();
    // The equaliser is passed on only when it is active and the USB engine plays exclusively, as
    // SignalPathInputs requires; otherwise the chain shows no equaliser stage.
    if (in.signal && in.signal->usbExclusive.value_or(false)) {
        auto& eq = services_->get<engine::EqSettingsController>();
        if (eq.settings().isActive()) {
            in.eq = eq.settings();
            in.userPresets = eq.userPresets();
        }
    }
    QVariantList stages;
    const auto l10n = services_->get<l10n::LanguageController>().localizations();
    for (const SignalStage& stage : signalPathStages(l10n, in)) {
        stages << QVariantMap{{QStringLiteral("title"), stage.title},
                              {QStringLiteral("lines"), stage.lines},
                              {QStringLiteral("eq"), stage.eq}};
    }
    // Several sources can trigger a refresh that yields the same stages, and comparing first
    // spares QML from rebuilding its items.
    if (stages != stages_) {
        stages_ = stages;
        emit stagesChanged();
    }
    refreshBadges();
}

void SignalPathCardModel::refreshBadges() {
    if (!services_)
        return;
    const QString mode = services_->get<settings::SettingsState>()
                             .notifier(settings::SettingRow::bitPerfectBadge)
                             .variantValue()
                             .toString();
    // In artwork mode the list is emptied whatever the watch holds, so switching the setting
    // clears or restores the badges at once.
    const QVariantList badges =
        player_views::bitPerfectBadgeModeNamed(mode) == player_views::BitPerfectBadgeMode::artwork
            ? QVariantList()
            : badgeVariants(watch_->value());
    if (badges != badges_) {
        badges_ = badges;
        emit badgesChanged();
    }
}

void SignalPathCardModel::openEq() {
    if (!services_)
        return;
    auto& screens = services_->get<ui::ScreenHost>();
    // Just the topmost screen is closed, and before navigating; with none open the page is opened
    // directly.
    if (screens.top())
        screens.closeTop();
    services_->get<shell::TypedNavigation>().openEqPage();
}

}  // namespace lumora::devices
