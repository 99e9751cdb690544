#include "features/settings/settings_summaries.h"

#include "audio/engine/audio_output_settings.h"
#include "core/service_container.h"
#include "core/settings/settings_state.h"
#include "data/local/scan/scanner_providers.h"
#include "l10n/language_controller.h"

namespace lumora::settings_views {

using settings::SettingsPageId;

SettingsSummaries::SettingsSummaries(ServiceContainer& services, QObject* parent)
    : QObject(parent), services_(services) {
    auto& language = services.get<l10n::LanguageController>();
    connect(&language, &l10n::LanguageController::languageChanged, this,
            &SettingsSummaries::changed);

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
            return settings::AudioOutputChoice{s.deviceId, s.exclusive};
        };
        connect(&output.holder(), &ValueHolderBase::changed, this, &SettingsSummaries::changed);
    }

    // Rows summarise themselves on any page; watch each once.
    auto& state = services.get<settings::SettingsState>();
    const settings::SettingsRegistry& registry = settings::defaultSettingsRegistry();
    const settings::SettingsEnv all = settings::settingsEnvOf(true, true);
    for (const settings::SettingsPageDef* page : registry.pages())
        for (const settings::SettingDef* def : registry.defsOfPage(page->id, all))
            if (def->summary)
                connect(&state.notifier(*def), &settings::SettingNotifier::valueChanged, this,
                        &SettingsSummaries::changed);
}

QString SettingsSummaries::summaryOf(SettingsPageId page) const {
    const settings::Localizer l10n =
        services_.get<l10n::LanguageController>().localizations().settingsLocalizer();
    return settings::defaultSettingsRegistry().summaryOf(
        page, l10n, services_.get<settings::SettingsState>().reader(), neighbours_);
}

}  // namespace lumora::settings_views
