/*
 * Checks how the choice of output device and exclusive mode travels between the store, the engine
 * and the player. Stored values reach the engine through applyAudioOutputSettings, while later
 * choices go through AudioOutputController, which saves them, tells the engine and publishes them
 * in its holder. A refusal comes back the other way and switches the stored choice off. The tests
 * before the last use FakeEngine, whose list of calls shows both what was asked and in which
 * order; the last runs the declared services with real libmpv on the null output.
 */
#include "audio/engine/audio_output_settings.h"
#include "audio/engine/engine_player_controller.h"
#include "audio/engine/engine_providers.h"
#include "audio/engine/eq_settings.h"
#include "audio/engine/mpv_engine.h"
#include "audio/engine/mpv_properties_io.h"
#include "core/playback_event_log.h"
#include "core/settings/preference_store.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_registry.h"
#include "core/settings/settings_services.h"
#include "fakes.h"
#include "wait.h"

#include <gtest/gtest.h>

namespace lumora::engine::test {
namespace {

const QString deviceKey = QLatin1String(settings::kAudioDeviceIdKey);
const QString exclusiveKey = QLatin1String(settings::kAudioExclusiveKey);

// Allows the application's registered settings and, on top of them, the two audio keys, which the
// tests write and read directly.
std::unique_ptr<settings::MemoryPreferenceStore> makeStore() {
    std::vector<settings::AllowedKey> keys =
        settings::settingsAllowList(settings::defaultSettingsRegistry());
    keys.push_back({deviceKey, settings::StoredType::String});
    keys.push_back({exclusiveKey, settings::StoredType::Bool});
    return std::make_unique<settings::MemoryPreferenceStore>(keys);
}

// One stored state and the complete list of engine calls it must lead to, so a superfluous call
// fails as well.
struct ApplyCase {
    const char* name;
    const char* storedDevice;  // null: none stored
    bool exclusive;
    QStringList calls;
};

TEST(ApplyAudioOutputSettings, MovesToTheStoredDeviceThenAppliesExclusiveMode) {
    const OutputDevice usb{QStringLiteral("alsa/hw:1"), QStringLiteral("USB DAC")};
    // A device that is not in the list leads to no device call, yet exclusive mode is still
    // applied. Exclusive mode that is off is not sent at all, so the default case makes no calls.
    const ApplyCase cases[] = {
        {"auto is not looked up", "auto", true, {"exclusive 1"}},
        {"listed device", "alsa/hw:1", false, {"device alsa/hw:1"}},
        {"device gone", "alsa/hw:7", true, {"exclusive 1"}},
        {"default device", nullptr, false, {}},
    };
    for (const ApplyCase& c : cases) {
        FakeEngine engine;
        // With a device listed there is nothing to wait for, so the callback has come by the time
        // the call returns.
        engine.devices = {usb};
        AudioOutputSettings stored;
        if (c.storedDevice)
            stored.deviceId = QString::fromLatin1(c.storedDevice);
        stored.exclusive = c.exclusive;
        bool done = false;
        applyAudioOutputSettings(engine, stored, [&] { done = true; });
        EXPECT_TRUE(done) << c.name;
        EXPECT_EQ(engine.calls, c.calls) << c.name;
    }
}

TEST(ApplyAudioOutputSettings, GivesUpWaitingForTheDeviceListAfterTenTries) {
    // The device list stays empty, so the call returns unfinished and tries again later. In the
    // end it goes on without the device and still applies exclusive mode.
    FakeEngine engine;
    bool done = false;
    applyAudioOutputSettings(engine, {QStringLiteral("alsa/hw:1"), true, false},
                             [&] { done = true; });
    EXPECT_FALSE(done);
    ASSERT_TRUE(lumora::test::waitUntil([&] { return done; }, 4000));
    EXPECT_EQ(engine.calls, QStringList{"exclusive 1"});
}

TEST(AudioOutputController, StoresChoicesAndTellsTheEngine) {
    auto store = makeStore();
    // Written before the controller is built, which reads its first settings from the store.
    ASSERT_TRUE(store->writeString(deviceKey, QStringLiteral("alsa/hw:1")).ok());
    FakeEngine engine;
    AudioOutputController outputs(store.get(), [&] { return &engine; });
    EXPECT_EQ(outputs.settings(), (AudioOutputSettings{QStringLiteral("alsa/hw:1"), false, false}));

    outputs.setExclusive(true);
    // A refusal keeps the chosen device, turns exclusive off in the settings and the store, and
    // sets the refused mark. Switching exclusive off by hand then clears that mark.
    outputs.exclusiveRefused();
    EXPECT_EQ(outputs.settings(), (AudioOutputSettings{QStringLiteral("alsa/hw:1"), false, true}));
    EXPECT_EQ(store->readBool(exclusiveKey).value(), false);
    outputs.setExclusive(false);
    EXPECT_FALSE(outputs.settings().exclusiveRefused);

    outputs.setDevice(std::nullopt);
    EXPECT_EQ(store->readString(deviceKey).value(), std::nullopt);
    EXPECT_EQ(outputs.settings().deviceId, std::nullopt);
    // The refusal and the switching off after it lead to a single "exclusive 0" between them. No
    // chosen device reaches the engine as "auto".
    EXPECT_EQ(engine.calls, (QStringList{"exclusive 1", "exclusive 0", "device auto"}));
}

// Leaving exclusive output: the engine is back on shared output before anyone hears of it,
// so the volume the player gives back goes to the stream and not to the device, whose own
// volume exclusive output drives.
TEST(AudioOutputController, LeavingExclusiveOutputIsToldOnceTheEngineHasLeft) {
    FakeEngine engine;
    FakeCatalog catalog;
    catalog.add(QStringLiteral("t1"), QStringLiteral("/music/t1.flac"));
    AudioOutputController outputs(nullptr, [&] { return &engine; });
    EnginePlayerServices services;
    services.engine = [&] { return &engine; };
    services.catalog = &catalog;
    // The player listens to the same holder that the controller publishes to, which is how it
    // learns of exclusive mode.
    services.output = &outputs.holder();
    PlaybackEventLog events([] { return std::optional<QString>(); });
    EnginePlayerController player(services, nullptr, &events);
    player.playTracks({QStringLiteral("t1")}, std::nullopt);
    settle();
    player.setVolume(0.6);
    outputs.setExclusive(true);
    // The player keeps the stream at full volume during exclusive output, though the user chose
    // 0.6.
    ASSERT_EQ(engine.volume, 1.0);

    // Stays empty if the listener never hears of the change, so the check below fails in that case
    // too.
    std::optional<bool> engineExclusiveWhenHeard;
    outputs.holder().listen(&outputs, [&](const AudioOutputSettings& s) {
        if (!s.exclusive)
            engineExclusiveWhenHeard = engine.exclusive;
    });
    engine.calls.clear();
    outputs.setExclusive(false);
    EXPECT_EQ(engineExclusiveWhenHeard, false);
    // The order is the point: the volume must follow only after the engine has left exclusive
    // mode.
    EXPECT_EQ(engine.calls, (QStringList{"exclusive 0", "volume 0.6"}));
    EXPECT_FALSE(outputs.settings().exclusive);
    EXPECT_EQ(player.state().volume, 0.6);
}

TEST(AudioOutputController, WithoutAStoreItStillSwitches) {
    FakeEngine engine;
    AudioOutputController outputs(nullptr, [&] { return &engine; });
    outputs.setDevice(OutputDevice{QStringLiteral("pulse/x"), QStringLiteral("X")});
    EXPECT_EQ(outputs.settings().deviceId, QStringLiteral("pulse/x"));
    EXPECT_EQ(engine.calls, QStringList{"device pulse/x"});
}

TEST(EngineServices, TheEngineFollowsTheStoredSettingsAndReportsRefusals) {
    ServiceContainer container;
    settings::declareSettingsServices(container);
    auto store = makeStore();
    ASSERT_TRUE(store->writeString(deviceKey, QStringLiteral("alsa/hw:9")).ok());
    ASSERT_TRUE(store->writeBool(exclusiveKey, true).ok());
    // The container takes over the store, so this pointer is for looking only and is not used
    // after releaseAll.
    settings::PreferenceStore* raw = store.get();
    container.bind<settings::PreferenceStore>(std::move(store));
    declareEngineServices(container, {MpvPlayer::Options{QStringLiteral("null")}, nullptr});

    auto& engine = static_cast<MpvEngine&>(container.get<AudioEngineEntry>().engine());
    // The stored device is not listed: the engine stays on its device, the store keeps it.
    ASSERT_TRUE(lumora::test::waitUntil([&] { return engine.exclusive(); }, 4000));
    EXPECT_EQ(readMpvProperty(engine.player(), QStringLiteral("audio-device")),
              QStringLiteral("auto"));
    EXPECT_EQ(raw->readString(deviceKey).value(), QStringLiteral("alsa/hw:9"));

    auto& outputs = container.get<AudioOutputController>();
    // Sent by hand, because with nothing loaded no output is opened that could refuse. The
    // declared services must carry it to the controller and the store.
    emit engine.exclusiveFailure(MpvEngine::refusedMessage);
    EXPECT_TRUE(outputs.settings().exclusiveRefused);
    EXPECT_EQ(raw->readBool(exclusiveKey).value(), false);

    // The equaliser settings reach the engine, which keeps playing without them.
    container.get<EqSettingsController>().setEnabled(true);
    EXPECT_TRUE(container.get<EqSettingsController>().settings().enabled);
    container.releaseAll();
}

}  // namespace
}  // namespace lumora::engine::test
