/*
 * Gathers what the one-line summaries of the settings pages depend on and signals when some of it
 * changes. The constructor fills neighbours_ with functions that read other services on demand and
 * connects the change signals of these services, of the language and of the self-summarising rows
 * to changed(). That signal names no page and carries no text, so a listener has to ask
 * summaryOf() again, which works the text out afresh from the current values.
 */
#include "features/settings/settings_summaries.h"

#include "audio/engine/audio_output_settings.h"
#include "core/service_container.h"
#include "core/settings/settings_state.h"
#include "data/local/scan/scanner_providers.h"
#include "features/settings/app_info.h"
#include "l10n/language_controller.h"

namespace lumora::settings_views {

using settings::SettingsPageId;

SettingsSummaries::SettingsSummaries(ServiceContainer& services, QObject* parent)
    : QObject(parent), services_(services) {
    auto& language = services.get<l10n::LanguageController>();
    connect(&language, &l10n::LanguageController::languageChanged, this,
            &SettingsSummaries::changed);

    // This service and the three below are optional: when one is not declared, its function in
    // neighbours_ stays unset. The functions hold references to the services, which therefore have
    // to outlive this object.
    if (services.isDeclared<LibraryFoldersEntry>()) {
        auto& folders = services.get<LibraryFoldersEntry>();
        neighbours_.libraryFolderCount = [&folders] {
            return static_cast<int>(folders.value().size());
        };
        connect(&folders.holder(), &ValueHolderBase::changed, this, &SettingsSummaries::changed);
    }
    if (services.isDeclared<engine::AudioOutputController>()) {
        auto& output = services.get<engine::AudioOutputController>();
        neighbours_.audioOutput = [&output] {
            const engine::AudioOutputSettings& s = output.settings();
            // Only the device id and the exclusive flag are passed on from the output settings.
            return settings::AudioOutputChoice{s.deviceId, s.exclusive};
        };
        connect(&output.holder(), &ValueHolderBase::changed, this, &SettingsSummaries::changed);
    }
    if (services.isDeclared<ui::OutputDevicesEntry>()) {
        auto& devices = services.get<ui::OutputDevicesEntry>();
        // Translates the engine's devices into the registry's own type on each call, so no copy of
        // the list can go stale here.
        neighbours_.outputDevices = [&devices] {
            std::vector<settings::OutputDevice> out;
            for (const engine::OutputDevice& d : devices.value())
                out.push_back({d.id, d.description});
            return out;
        };
        connect(&devices.holder(), &ValueHolderBase::changed, this, &SettingsSummaries::changed);
        // Kept as a member so the watch lasts as long as this object. The change signal is
        // connected first, so a list that changes once it is watched gets reported.
        outputDevicesWatch_ = devices.watch();
    }

    if (services.isDeclared<AppVersionEntry>()) {
        auto& version = services.get<AppVersionEntry>();
        neighbours_.appVersion = [&version] { return version.value(); };
        connect(&version.holder(), &ValueHolderBase::changed, this, &SettingsSummaries::changed);
    }

    // Rows summarise themselves on any page; watch each once.
    auto& state = services.get<settings::SettingsState>();
    const settings::SettingsRegistry& registry = settings::defaultSettingsRegistry();
    // Both flags are passed as true instead of the present environment, because the connections
    // are made only once, here, and are not redone when the environment changes.
    const settings::SettingsEnv all = settings::settingsEnvOf(true, true);
    for (const settings::SettingsPageDef* page : registry.pages())
        for (const settings::SettingDef* def : registry.defsOfPage(page->id, all))
            if (def->summary)
                connect(&state.notifier(*def), &settings::SettingNotifier::valueChanged, this,
                        &SettingsSummaries::changed);
}

// The localizer is fetched on each call, so the text is in the language current at that moment.
QString SettingsSummaries::summaryOf(SettingsPageId page) const {
    const settings::Localizer l10n =
        services_.get<l10n::LanguageController>().localizations().settingsLocalizer();
    return settings::defaultSettingsRegistry().summaryOf(
        page, l10n, services_.get<settings::SettingsState>().reader(), neighbours_);
}

}  // namespace lumora::settings_views
