// The output entries the device views and settings share, over the application's
// container with a fake engine and a clock stepped by hand; the equaliser's texts.
#include "app_fixture.h"
#include "engine/fakes.h"
#include "manual_clock.h"
#include "test_strings.h"

#include "audio/engine/engine_providers.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "ui/formats/eq_format.h"
#include "ui/output/output_devices.h"
#include "ui/output/usb_dac.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace lumora::ui {
namespace {

using namespace std::chrono_literals;
using engine::OutputDevice;
using l10n::AppLocalizations;
using l10n::Language;
using lumora::test::qs;

const AppLocalizations kEnglish(Language::english);
const AppLocalizations kVietnamese(Language::vietnamese);

TEST(EqTexts, PreampAndGainsReadAsTheEqualiserWritesThemInTheLanguage) {
    // Negative values use the real minus sign, U+2212. An ASCII hyphen looks similar but would
    // fail the comparison.
    const QString minus(QChar(0x2212));
    struct Case {
        Language language;
        double db;
        QString gain;
        QString preamp;
    };
    // A gain carries a plus sign when positive, a preamp never does, and zero has no sign in
    // either. Whole numbers drop the decimals, and the decimal mark follows the language: 3.5 in
    // Vietnamese gives "+3,5" as a gain and "3,5" as a preamp.
    const Case cases[] = {
        {Language::english, 0.0, qs("0"), qs("0")},
        {Language::english, 1.5, qs("+1.5"), qs("1.5")},
        {Language::english, 2.0, qs("+2"), qs("2")},
        {Language::english, 6.0, qs("+6"), qs("6")},
        {Language::english, -12.0, minus + qs("12"), minus + qs("12")},
        {Language::english, -3.5, minus + qs("3.5"), minus + qs("3.5")},
        {Language::english, -0.5, minus + qs("0.5"), minus + qs("0.5")},
        {Language::vietnamese, 0.0, qs("0"), qs("0")},
        {Language::vietnamese, 3.5, qs("+3,5"), qs("3,5")},
        {Language::vietnamese, 12.0, qs("+12"), qs("12")},
        {Language::vietnamese, -0.5, minus + qs("0,5"), minus + qs("0,5")},
        {Language::vietnamese, -11.5, minus + qs("11,5"), minus + qs("11,5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.db);
        SCOPED_TRACE(static_cast<int>(c.language));
        EXPECT_EQ(formatEqDb(c.language, c.db), c.gain);
        EXPECT_EQ(formatEqPreampDb(c.language, c.db), c.preamp);
    }
}

TEST(EqTexts, PresetNamesComeFromTheUserPresetsThenTheBuiltIns) {
    QList<engine::EqPreset> users;
    users.append({qs("u_1"), qs("Night drive"), {}, 0.0, true});
    // A user preset without a name; its id is shown in place of one.
    users.append({qs("u_2"), std::nullopt, {}, 0.0, true});
    struct Case {
        AppLocalizations l10n;
        const char* id;
        const char* name;
    };
    // User presets are searched by id first, then the built-in ones, whose names are translated.
    // An id found in neither falls back to the translated name of the flat preset, so the result
    // is not empty.
    const Case cases[] = {
        {kEnglish, "u_1", "Night drive"},
        {kEnglish, "u_2", "u_2"},
        {kEnglish, "rock", "Rock"},
        {kEnglish, "classical", "Classical"},
        {kVietnamese, "classical", "Cổ điển"},
        {kEnglish, "nothing-like-it", "Flat"},
        {kVietnamese, "nothing-like-it", "Phẳng"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(eqPresetDisplayName(c.l10n, qs(c.id), users), qs(c.name));
    }
}

TEST(DeviceNotes, FollowTheDescriptionInAnyLetterCase) {
    struct Case {
        const char* id;
        const char* description;
        std::optional<const char*> english;
        std::optional<const char*> vietnamese;
    };
    // The order of the checks matters for "Bluetooth speaker (USB dongle)", which matches both
    // kinds: the compressed note wins over the USB one. A description that matches nothing gives
    // no note at all, rather than an empty string.
    const Case cases[] = {
        {"auto", "Autoselect device", "System default", "Mặc định của hệ thống"},
        {"pulse/bt", "Bob's AIRPODS Pro", "Always compressed, not bit-perfect",
         "Luôn nén, không bit-perfect"},
        {"pulse/bt2", "Bluetooth speaker (USB dongle)", "Always compressed, not bit-perfect",
         "Luôn nén, không bit-perfect"},
        {"alsa/hw:1,0", "Topping E30 Usb Audio", "USB", "USB"},
        {"pulse/sink", "Built-in Audio Analog Stereo", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const OutputDevice device{qs(c.id), qs(c.description)};
        const auto english = deviceNote(kEnglish, device);
        const auto vietnamese = deviceNote(kVietnamese, device);
        // These stop the test on a mismatch, since the dereferences below would be undefined on an
        // empty optional. Testing c.english alone is enough there, because each case has either
        // both texts or neither.
        ASSERT_EQ(english.has_value(), c.english.has_value());
        ASSERT_EQ(vietnamese.has_value(), c.vietnamese.has_value());
        if (c.english) {
            EXPECT_EQ(*english, qs(*c.english));
            EXPECT_EQ(*vietnamese, qs(*c.vietnamese));
        }
    }
}

// Swaps the container's clock and audio engine for test doubles before a test asks for the entries
// that use them. The container owns both, and clock_ and engine_ are plain pointers for steering
// them from the test.
class OutputEntries : public ::testing::Test {
protected:
    OutputEntries() {
        auto& c = app_.services();
        c.declare<player::Clock>(
            [](ServiceContainer&) { return std::make_unique<player::test::ManualClock>(); });
        // Must come after the declare above, so that get builds the manual clock; the downcast is
        // valid because that factory returns nothing else.
        clock_ = static_cast<player::test::ManualClock*>(&c.get<player::Clock>());
        auto fake = std::make_unique<engine::test::FakeEngine>();
        engine_ = fake.get();
        // The shared pointer around the unique one keeps the lambda copyable. The first call moves
        // the engine out, so the factory can deliver it once; engine_ stays valid because the move
        // transfers ownership without relocating the object.
        auto owned = std::make_shared<std::unique_ptr<engine::test::FakeEngine>>(std::move(fake));
        c.declare<engine::AudioEngineEntry>([owned](ServiceContainer& s) {
            return std::make_unique<engine::AudioEngineEntry>(s, std::move(*owned));
        });
    }

    ServiceContainer& services() { return app_.services(); }
    OutputDevicesEntry& devices() { return services().get<OutputDevicesEntry>(); }

    lumora::test::AppServices app_;
    player::test::ManualClock* clock_ = nullptr;
    engine::test::FakeEngine* engine_ = nullptr;
};

TEST_F(OutputEntries, DevicesAreListedOnlyWhileWatchedAndDescribedByIdWhenBlank) {
    engine_->devices = {{qs("auto"), qs("Autoselect device")}, {qs("alsa/hw:1,0"), QString()}};
    EXPECT_TRUE(devices().value().isEmpty()) << "nothing asked before a watch";
    {
        auto watch = devices().watch();
        const QList<OutputDevice> expected{{qs("auto"), qs("Autoselect device")},
                                           {qs("alsa/hw:1,0"), qs("alsa/hw:1,0")}};
        EXPECT_EQ(devices().value(), expected);
        // Taken before the first watch is released, so at no moment is the list without a watcher
        // and the value is kept.
        auto second = devices().watch();
        watch.reset();
        EXPECT_EQ(devices().value(), expected) << "a second watch keeps it";
    }
    EXPECT_TRUE(devices().value().isEmpty()) << "dropped with the last watch";
}

TEST_F(OutputEntries, EmptyAnswersAreAskedAgainTenTimesAtMost) {
    {
        auto watch = devices().watch();
        // The engine is asked at once and then every 200 ms while the answer is empty: at 0, 200
        // and 400 ms so far. The next request falls at 600 ms, which is why 199 ms more changes
        // nothing and the last millisecond brings the list.
        clock_->advance(400ms);
        EXPECT_TRUE(devices().value().isEmpty());
        engine_->devices = {{qs("auto"), qs("Autoselect device")}};
        clock_->advance(199ms);
        EXPECT_TRUE(devices().value().isEmpty());
        clock_->advance(1ms);
        EXPECT_EQ(devices().value().size(), 1) << "the fourth answer";
    }
    // Cleared before the new watch, because watching asks immediately. The earlier watch ended
    // with its block, so the attempts are counted from the start again.
    engine_->devices.clear();
    auto watch = devices().watch();
    // Nine steps of 200 ms after the immediate request make ten empty answers. Devices that appear
    // afterwards are not picked up by this watch, however long the clock runs.
    clock_->advance(1800ms);
    engine_->devices = {{qs("auto"), qs("Autoselect device")}};
    clock_->advance(10s);
    EXPECT_TRUE(devices().value().isEmpty()) << "ten empty answers end the attempts";
}

TEST_F(OutputEntries, TheDesktopHasNoUsbDacAndStoresTheUsbChoice) {
    EXPECT_EQ(services().get<UsbDacEntry>().value(), UsbDacInfo{});
    EXPECT_FALSE(services().get<UsbDacConnected>().value());

    auto& settings = services().get<settings::SettingsState>();
    auto& usb = settings.notifier(settings::SettingRow::usbExclusive);
    // The choice is stored the same way whether or not a DAC is connected. Both values are written
    // in each round, so a call that did nothing would be noticed.
    for (const bool connected : {false, true}) {
        setUsbExclusive(settings, true, connected);
        EXPECT_EQ(settings::asBool(usb.value()), true);
        setUsbExclusive(settings, false, connected);
        EXPECT_EQ(settings::asBool(usb.value()), false);
    }
    // The loop left the setting false, so reading true from the preferences shows that this call
    // reached the stored value and not just the notifier.
    setUsbExclusive(settings, true, false);
    EXPECT_EQ(app_.prefs().readBool(qs("settings.audio.usbExclusive")).value(), true);
}

}  // namespace
}  // namespace lumora::ui
