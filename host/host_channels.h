#pragma once

#include "lumora/method_channel.h"

namespace lumora::host {

class AudioDeviceChannel;
class WindowEffectsChannel;

inline constexpr char kWindowEffectsChannel[] = "app/window_effects";
inline constexpr char kAudioDeviceChannel[] = "app/audio_device";

// Registers the host's channels, without handlers: every call yields no value.
void registerHostChannels(MethodChannelRegistry& registry);

// Registers the host's channels answered by these handlers, which must outlive the
// registry's use.
void serveHostChannels(MethodChannelRegistry& registry, WindowEffectsChannel& windowEffects,
                       AudioDeviceChannel& audioDevice);

}  // namespace lumora::host
