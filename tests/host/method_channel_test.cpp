/*
 * Checks how MethodChannelRegistry finds the handler for a call and what the caller gets back. A
 * call names a channel and a method; the handler set for that channel receives the method and its
 * arguments and returns a value or std::nullopt. The caller also gets std::nullopt when the
 * channel is unknown, has no handler, or its handler throws. Each test builds its own registry, so
 * no handler carries over.
 */
#include "host_channels.h"
#include "lumora/method_channel.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lumora {
namespace {

TEST(MethodChannelRegistry, HostRegistersBothChannelsWithoutHandlers) {
    MethodChannelRegistry registry;
    host::registerHostChannels(registry);
    for (const char* name : {host::kWindowEffectsChannel, host::kAudioDeviceChannel}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(registry.hasChannel(QString::fromLatin1(name)));
        // Registering makes a channel known but not callable, so the call below yields nothing
        // even for a real method name.
        EXPECT_FALSE(registry.hasHandler(QString::fromLatin1(name)));
        EXPECT_EQ(registry.invokeMethod(QString::fromLatin1(name), QStringLiteral("getVolume")),
                  std::nullopt);
    }
}

TEST(MethodChannelRegistry, CallsReachTheHandlerOfTheirChannel) {
    MethodChannelRegistry registry;
    registry.registerChannel(QStringLiteral("app/window_effects"));
    registry.setHandler(QStringLiteral("app/window_effects"),
                        [](const QString& method, const QVariant& args) -> std::optional<QVariant> {
                            if (method == QStringLiteral("setFullscreen"))
                                return args.toMap().value(QStringLiteral("enabled"));
                            // The handler's way to say it does not know a method; the registry
                            // passes it on unchanged.
                            return std::nullopt;
                        });
    const QVariantMap args{{QStringLiteral("enabled"), true}};
    EXPECT_EQ(registry.invokeMethod(QStringLiteral("app/window_effects"),
                                    QStringLiteral("setFullscreen"), args),
              QVariant(true));
    EXPECT_EQ(registry.invokeMethod(QStringLiteral("app/window_effects"),
                                    QStringLiteral("unknown")),
              std::nullopt);
}

TEST(MethodChannelRegistry, UnknownChannelOrFailingHandlerYieldsNoValue) {
    MethodChannelRegistry registry;
    EXPECT_EQ(registry.invokeMethod(QStringLiteral("app/nothing"), QStringLiteral("x")),
              std::nullopt);
    // No registerChannel call comes first, as a handler may be set on a new name directly.
    registry.setHandler(QStringLiteral("app/audio_device"),
                        [](const QString&, const QVariant&) -> std::optional<QVariant> {
                            throw std::runtime_error("endpoint gone");
                        });
    EXPECT_EQ(registry.invokeMethod(QStringLiteral("app/audio_device"),
                                    QStringLiteral("getMixFormat")),
              std::nullopt);
}

}  // namespace
}  // namespace lumora
