#pragma once

// The badges that sum up the signal path (bit-perfect, same rate, resampled, converted,
// equaliser, ReplayGain, digital volume), the DSD rate multiple and the texts of an audio
// route of the mobile build with the rate a USB device is expected to run at.

#include "audio/engine/signal_info.h"
#include "audio/platform_clients/mobile_audio_clients.h"
#include "features/player/quality_rules.h"
#include "l10n/app_localizations.h"

#include <QList>
#include <QString>

#include <optional>

namespace lumora::devices {

using player_views::SignalBadgeData;
using player_views::SignalBadgeTone;

// What the badge rules read besides the language.
struct SignalBadgeInputs {
    // The file is DSD.
    bool dsdSource = false;
    // The equaliser is on and not flat.
    bool eqActive = false;
    // The system's current output route; always none on the desktop.
    std::optional<audio::AudioRoute> route;
    std::optional<engine::SignalInfo> signal;
    // Hz: the report's source rate when it has one, else the file's; 0 when unknown.
    int sourceRate = 0;
    // The USB-exclusive setting.
    bool usbExclusiveSetting = false;
};

// The badges before the ReplayGain rule.
QList<SignalBadgeData> baseSignalBadges(const l10n::AppLocalizations& l10n,
                                        const SignalBadgeInputs& in);
// The badges: a gain applied in the samples of an otherwise untouched path shows as the
// one ReplayGain badge.
QList<SignalBadgeData> signalBadges(const l10n::AppLocalizations& l10n,
                                    const SignalBadgeInputs& in);

// The DSD multiple of a rate: 2822400 → 64.
int dsdMultipleOf(int rateHz) noexcept;

// The texts of an audio route.
namespace audio_route_text {

QString typeLabel(const l10n::AppLocalizations& l10n, audio::AudioRouteType type);
QString displayName(const l10n::AppLocalizations& l10n, const audio::AudioRoute& route);
// "Supports up to 96 kHz · 24-bit"; none when the route lists no rates.
std::optional<QString> capabilityText(const l10n::AppLocalizations& l10n,
                                      const audio::AudioRoute& route);
// The rate a USB device will run a stream of rateHz at; none when it takes the stream as
// it is (or nothing is known).
std::optional<int> estimatedDeviceRate(const audio::AudioRoute& route, int rateHz);

}  // namespace audio_route_text

}  // namespace lumora::devices
