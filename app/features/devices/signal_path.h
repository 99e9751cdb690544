#pragma once

// The signal path card's chain: what happens to the current track's sound between the
// file and the device, as titled stages of text lines.

#include "audio/engine/eq_presets.h"
#include "audio/engine/eq_settings.h"
#include "audio/engine/signal_info.h"
#include "audio/platform_clients/mobile_audio_clients.h"
#include "domain/audio_format.h"
#include "l10n/app_localizations.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumora::devices {

struct SignalStage {
    QString title;
    QStringList lines;
    // The equaliser stage, which opens the equaliser.
    bool eq = false;

    friend bool operator==(const SignalStage&, const SignalStage&) = default;
};

struct SignalPathInputs {
    AudioFormat format;
    std::optional<engine::SignalInfo> signal;
    // Always none on the desktop.
    std::optional<audio::AudioRoute> route;
    // The equaliser when it is active and in the chain (the USB engine playing
    // exclusively), with the user's presets that name it.
    std::optional<engine::EqSettings> eq;
    QList<engine::EqPreset> userPresets;
};

// The bit depth an engine sample format carries: "s24" → 24, "s32p" → 32, "float…" → 32;
// none for anything else.
std::optional<int> sampleFormatBits(const QString& format);

QList<SignalStage> signalPathStages(const l10n::AppLocalizations& l10n, const SignalPathInputs& in);

// The ReplayGain stage's line, or none when no gain worth showing was applied.
std::optional<QString> loudnessStageText(const l10n::AppLocalizations& l10n,
                                         const engine::SignalInfo& signal);

}  // namespace lumora::devices
