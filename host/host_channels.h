#pragma once

#include "lumora/method_channel.h"

namespace lumora::host {

inline constexpr char kWindowEffectsChannel[] = "app/window_effects";
inline constexpr char kAudioDeviceChannel[] = "app/audio_device";

// Registers the host's channels. Their handlers come with the window-effects and
// audio-device implementations; until then every call yields no value.
void registerHostChannels(MethodChannelRegistry& registry);

}  // namespace lumora::host
