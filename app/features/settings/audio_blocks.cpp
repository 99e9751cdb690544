/*
 * Presents the audio output settings and a sentence about the volume to QML. The model stores no
 * values: each getter asks the container, and signals from the output controller, the signal info
 * and the language all lead to the one changed(). Before bind() the getters give false or an empty
 * text.
 */
#include "features/settings/audio_blocks.h"

#include "audio/engine/audio_output_settings.h"
#include "audio/engine/engine_providers.h"
#include "core/service_container.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"

namespace lumora::settings_views {

AudioBlocksModel::AudioBlocksModel(QObject* parent) : QObject(parent) {}

void AudioBlocksModel::bind(ServiceContainer& services) {
    services_ = &services;
    connect(&services.get<engine::AudioOutputController>().holder(), &ValueHolderBase::changed,
            this, &AudioBlocksModel::changed);
    // The signal info is optional; hardwareVolume() makes the same check before it reads it.
    if (services.isDeclared<engine::SignalInfoSource>())
        connect(&services.get<engine::SignalInfoSource>().holder(), &ValueHolderBase::changed,
                this, &AudioBlocksModel::changed);
    connect(&services.get<l10n::LanguageController>(), &l10n::LanguageController::languageChanged,
            this, &AudioBlocksModel::changed);
    emit changed();
}

bool AudioBlocksModel::exclusive() const {
    return services_ && services_->get<engine::AudioOutputController>().settings().exclusive;
}

bool AudioBlocksModel::exclusiveRefused() const {
    return services_ &&
           services_->get<engine::AudioOutputController>().settings().exclusiveRefused;
}

bool AudioBlocksModel::hardwareVolume() const {
    if (!services_ || !services_->isDeclared<engine::SignalInfoSource>())
        return false;
    const auto& info = services_->get<engine::SignalInfoSource>().holder().value();
    // No info at all, and info that does not tell about hardware volume, both count as digital.
    return info && info->hardwareVolume.value_or(false);
}

QString AudioBlocksModel::volumeSentence() const {
    if (!services_)
        return {};
    return services_->get<l10n::LanguageController>().localizations().text(
        hardwareVolume() ? "settingsView.audio.volume.hardware"
                         : "settingsView.audio.volume.digital");
}

// Emits nothing itself: the page hears of the new value through the controller's holder, connected
// in bind().
void AudioBlocksModel::setExclusive(bool on) {
    if (services_)
        services_->get<engine::AudioOutputController>().setExclusive(on);
}

void AudioBlocksModel::componentComplete() {
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

}  // namespace lumora::settings_views
