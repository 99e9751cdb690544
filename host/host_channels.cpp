/*
 * Binds two channel names to the objects that answer them, through the registry. Names are
 * registered first and handlers set afterwards, as separate steps.
 */
#include "host_channels.h"

#include "audio_device_channel.h"
#include "window_effects_channel.h"

namespace lumora::host {

void registerHostChannels(MethodChannelRegistry& registry) {
    registry.registerChannel(QString::fromLatin1(kWindowEffectsChannel));
    registry.registerChannel(QString::fromLatin1(kAudioDeviceChannel));
}

void serveHostChannels(MethodChannelRegistry& registry, WindowEffectsChannel& windowEffects,
                       AudioDeviceChannel& audioDevice) {
    registry.setHandler(QString::fromLatin1(kWindowEffectsChannel),
                        [&windowEffects](const QString& method, const QVariant& arguments) {
                            return windowEffects.handle(method, arguments);
                        });
    // For an unknown method handle() returns no value and the lambda passes that on, the same
    // result as from a channel without a handler.
    registry.setHandler(QString::fromLatin1(kAudioDeviceChannel),
                        [&audioDevice](const QString& method, const QVariant& arguments) {
                            return audioDevice.handle(method, arguments);
                        });
}

}  // namespace lumora::host
