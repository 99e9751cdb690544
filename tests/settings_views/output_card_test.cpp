// The audio page's output device card over the application's container with a fake
// engine and a clock stepped by hand: what it shows, what its sheet offers, what a pick
// stores.
#include "app_fixture.h"
#include "engine/fakes.h"
#include "manual_clock.h"
#include "test_strings.h"

#include "audio/engine/audio_output_settings.h"
#include "audio/engine/engine_providers.h"
#include "features/settings/output_card_model.h"
#include "features/settings/settings_summaries.h"
#include "l10n/language_controller.h"
#include "ui/sheets/sheet_host.h"
#include "ui/sheets/sheet_models.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace lumora::settings_views {
namespace {

using namespace std::chrono_literals;
using engine::OutputDevice;
using test::qs;

// The container owns the clock and, once created, the engine entry; the fixture keeps plain
// pointers to both fakes so that a test can step time and change the device list while the card is
// bound.
class OutputCard : public ::testing::Test {
protected:
    OutputCard() {
        auto& c = app_.services();
        // Declared before anything asks for a clock, so whatever the container builds afterwards
        // runs on the manual one.
        c.declare<player::Clock>(
            [](ServiceContainer&) { return std::make_unique<player::test::ManualClock>(); });
        // Asking for the clock creates it at once. The downcast holds because the factory just
        // above makes exactly this type.
        clock_ = static_cast<player::test::ManualClock*>(&c.get<player::Clock>());
        auto fake = std::make_unique<engine::test::FakeEngine>();
        // Taken before the pointer is moved away. The fake stays at the same address wherever its
        // ownership goes.
        engine_ = fake.get();
        // A lambda that held the unique_ptr itself could not be copied; the shared holder keeps it
        // copyable and keeps the fake alive until the entry is built, so tests may fill the device
        // list before that.
        auto owned = std::make_shared<std::unique_ptr<engine::test::FakeEngine>>(std::move(fake));
        // Moves the engine out of the holder, so this factory can deliver it only once.
        c.declare<engine::AudioEngineEntry>([owned](ServiceContainer& s) {
            return std::make_unique<engine::AudioEngineEntry>(s, std::move(*owned));
        });
    }

    ServiceContainer& services() { return app_.services(); }

    // The sheet the card opens, answered with its row-th option as a tap does.
    QStringList openAndPick(OutputCardModel& card, int row) {
        QStringList labels;
        auto& sheets = services().get<ui::SheetHost>();
        // The handler refers to local variables, so it must run inside open() and be disconnected
        // before this function returns.
        const auto connection = QObject::connect(
            &sheets, &ui::SheetHost::choiceSheetRequested, [&](ui::ChoiceSheetModel* sheet) {
                for (int i = 0; i < sheet->count(); ++i)
                    labels << sheet->index(i).data(ui::ChoiceSheetModel::LabelRole).toString();
                // Picks first and reports the closing afterwards, in the order a tap causes them.
                sheet->pick(row);
                sheet->closed();
            });
        card.open();
        QObject::disconnect(connection);
        return labels;
    }

    lumora::test::AppServices app_;
    player::test::ManualClock* clock_ = nullptr;
    engine::test::FakeEngine* engine_ = nullptr;
};

TEST_F(OutputCard, OnlyTheSystemDefaultLeavesAutomaticAndATapOnItForgetsTheDevice) {
    // The engine's own "auto" entry is no device to the card: it is dropped from devices() and
    // shown under the card's own translated label.
    engine_->devices = {{qs("auto"), qs("Autoselect device")}};
    services().get<engine::AudioOutputController>().setDevice(
        OutputDevice{qs("alsa/hw:1,0"), qs("Topping E30 Usb Audio")});
    OutputCardModel card;
    card.bind(services());
    EXPECT_TRUE(card.devices().isEmpty());
    EXPECT_EQ(card.current(), std::nullopt) << "a saved device no longer listed";
    EXPECT_EQ(card.title(), qs("Automatic (system default)"));
    EXPECT_EQ(card.note(), qs("System default"));

    EXPECT_EQ(openAndPick(card, 0), QStringList{qs("Automatic (system default)")});
    // The outer value() says the read succeeded, the inner optional whether the key is there.
    // Picking automatic removes the key instead of storing "auto".
    EXPECT_FALSE(app_.prefs().readString(qs("settings.audio.deviceId")).value().has_value());
    EXPECT_EQ(services().get<engine::AudioOutputController>().settings().deviceId, std::nullopt);

    // The card stays bound, so its texts must follow the language without a new bind.
    services().get<l10n::LanguageController>().setLanguage(l10n::Language::vietnamese);
    EXPECT_EQ(card.title(), qs("Tự động (mặc định của hệ thống)"));
    EXPECT_EQ(card.note(), qs("Mặc định của hệ thống"));
}

TEST_F(OutputCard, AListedDeviceIsShownWithItsNoteAndPickedByItsId) {
    engine_->devices = {{qs("auto"), qs("Autoselect device")},
                        {qs("pulse/bt"), qs("Bob's AIRPODS Pro")},
                        {qs("alsa/hw:1,0"), qs("Topping E30 Usb Audio")}};
    OutputCardModel card;
    card.bind(services());
    // Row 0 is the automatic choice, so row 1 is the first real device, in the order the engine
    // lists them.
    EXPECT_EQ(openAndPick(card, 1), (QStringList{qs("Automatic (system default)"),
                                                 qs("Bob's AIRPODS Pro"),
                                                 qs("Topping E30 Usb Audio")}));
    EXPECT_EQ(app_.prefs().readString(qs("settings.audio.deviceId")).value(), qs("pulse/bt"));
    EXPECT_EQ(card.title(), qs("Bob's AIRPODS Pro"));
    EXPECT_EQ(card.note(), qs("Always compressed, not bit-perfect"));
    openAndPick(card, 2);
    EXPECT_EQ(card.note(), qs("USB"));
}

TEST_F(OutputCard, TheAudioPageSummaryNamesTheListedDevice) {
    engine_->devices = {{qs("auto"), qs("Autoselect device")},
                        {qs("alsa/hw:1,0"), qs("Topping E30 Usb Audio")}};
    services().get<engine::AudioOutputController>().setDevice(
        OutputDevice{qs("alsa/hw:1,0"), qs("Topping E30 Usb Audio")});
    SettingsSummaries summaries(services());
    EXPECT_EQ(summaries.summaryOf(settings::SettingsPageId::audio), qs("Topping E30 Usb Audio"));
    // The same summaries object is asked again, so it must not hold on to the device name from
    // before.
    services().get<engine::AudioOutputController>().setDevice(std::nullopt);
    EXPECT_EQ(summaries.summaryOf(settings::SettingsPageId::audio),
              qs("Automatic (system default)"));
}

// The fake starts with no devices at all, not even "auto", and this counts as an empty answer.
TEST_F(OutputCard, TenEmptyAnswersLeaveOnlyTheAutomaticChoice) {
    OutputCardModel card;
    card.bind(services());
    clock_->advance(1800ms);
    // The device turns up only after the card has stopped asking, so ten more seconds on the clock
    // change nothing.
    engine_->devices = {{qs("auto"), qs("Autoselect device")},
                        {qs("alsa/hw:1,0"), qs("Topping E30 Usb Audio")}};
    clock_->advance(10s);
    EXPECT_TRUE(card.devices().isEmpty()) << "the list gave up after ten empty answers";
    EXPECT_EQ(card.title(), qs("Automatic (system default)"));
    ASSERT_EQ(card.options().size(), 1);
    EXPECT_EQ(card.options().front().value, QVariant(qs("auto")));
}

}  // namespace
}  // namespace lumora::settings_views
