#include "host_channels.h"

namespace lumora::host {

void registerHostChannels(MethodChannelRegistry& registry) {
    registry.registerChannel(QString::fromLatin1(kWindowEffectsChannel));
    registry.registerChannel(QString::fromLatin1(kAudioDeviceChannel));
}

}  // namespace lumora::host
