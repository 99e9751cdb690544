// The equaliser page's writes on the real settings file, with the cooldown on a clock
// the test steps: a drag writes at once, then at most once per 100 ms, and its exact
// end at release; the page takes over stored changes only while nothing of its own is
// pending.
#include "manual_clock.h"
#include "temp_dir.h"
#include "test_strings.h"

#include "audio/engine/eq_settings.h"
#include "core/settings/json_preference_store.h"
#include "core/settings/settings_registry.h"
#include "core/settings/settings_state.h"
#include "features/eq/eq_band_value.h"
#include "features/eq/eq_editor.h"
#include "features/eq/eq_geometry.h"
#include "features/eq/eq_page_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace lumora::eq {
namespace {

using namespace std::chrono_literals;
using engine::EqSettings;
using engine::EqSettingsController;
using test::qs;

// A store write: when it happened and the settings it left.
struct StoredWrite {
    // Read from the test's own clock, which moves only when a test advances it, so the times are
    // exact.
    std::chrono::milliseconds at;
    EqSettings settings;
};

// Fixture that puts the page model over a real controller, state and JSON file in a temporary
// directory. A listener on the controller's holder logs each settings change with its time, which
// is how the tests see when the page writes and what.
class EqEditing : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.filePath(qs("settings.json"));
        open();
    }

    void open() {
        // Torn down from the user to the used: the page is bound to the controller, which refers
        // to the state, which refers to the store. Replacing the store first would leave the
        // others pointing at a destroyed object.
        page.reset();
        controller.reset();
        state.reset();
        auto opened = settings::JsonPreferenceStore::open(
            path, settings::settingsAllowList(settings::defaultSettingsRegistry()));
        ASSERT_TRUE(opened.ok());
        store = std::move(opened.value());
        state = std::make_unique<settings::SettingsState>(*store);
        controller = std::make_unique<EqSettingsController>(*state);
        page = std::make_unique<EqPageModel>();
        page->bind(*controller, clock);
        // A reopened page starts with an empty log, although the clock keeps running from where it
        // was.
        writes.clear();
        controller->holder().listen(page.get(), [this](const EqSettings& s) {
            writes.push_back({std::chrono::duration_cast<std::chrono::milliseconds>(clock.elapsed()), s});
        });
    }

    // The gains of one band in the writes so far.
    std::vector<double> writtenGains(int band) const {
        std::vector<double> gains;
        for (const StoredWrite& w : writes)
            gains.push_back(w.settings.bands[static_cast<size_t>(band)]);
        return gains;
    }

    EqEditor& editor() { return *page->editor(); }

    test::TempDir dir;
    QString path;
    player::test::ManualClock clock;
    // These four are declared in order of dependence. Members are destroyed in reverse, so the
    // page goes first and the store last, with the clock and directory outliving them all.
    std::unique_ptr<settings::JsonPreferenceStore> store;
    std::unique_ptr<settings::SettingsState> state;
    std::unique_ptr<EqSettingsController> controller;
    std::unique_ptr<EqPageModel> page;
    std::vector<StoredWrite> writes;
};

TEST_F(EqEditing, DragWritesAtOnceThenOncePerCooldownAndTheEndAtRelease) {
    // Taken from the current page, which open() replaces, so it must not be used after the file is
    // reopened at the end.
    EqBandValue& band = page->band(3);
    // From 0 to +6 dB, 1 px every 8 ms.
    for (int y = 61; y >= 35; --y) {
        band.dragTo(y);
        clock.advance(8ms);
    }
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front().at, 0ms);
    // The track spans 24 dB over 112 px with 0 dB at y 63. The first position, 61, is 2 px above
    // zero, or about 0.43 dB, which snaps to 0.5.
    EXPECT_DOUBLE_EQ(writes.front().settings.bands[3], 0.5);
    for (size_t i = 1; i < writes.size(); ++i)
        EXPECT_GE(writes[i].at - writes[i - 1].at, 100ms) << i;
    // Writes can fall at 0 ms and then no sooner than 100 and 200 ms, so three is the most that
    // fits.
    EXPECT_LE(writes.size(), 3u);  // 216 ms of dragging
    band.release();
    // The drag ended at y 35: 28 px above zero is 6 dB. Release stores it without waiting for the
    // cooldown.
    EXPECT_DOUBLE_EQ(controller->settings().bands[3], 6.0);
    EXPECT_EQ(editor().live(), controller->settings());
    EXPECT_TRUE(editor().idle());
    EXPECT_TRUE(controller->settings().modified);

    // What the file holds, read again from scratch.
    open();
    EXPECT_DOUBLE_EQ(controller->settings().bands[3], 6.0);
}

TEST_F(EqEditing, GesturesThatKeepTheGainWriteNothingAndADoubleTapWritesZeroAtOnce) {
    EqBandValue& band = page->band(0);
    band.dragTo(63);
    // Half a pixel below zero is about -0.1 dB and snaps back to 0, so the gain never changes and
    // there is nothing to store.
    band.dragTo(63.5);
    band.release();
    EXPECT_TRUE(writes.empty());

    // Turns a gain into a position: 4.5 of 24 dB is 21 px of the 112 px track, so the tap lands at
    // y 42.
    band.tapAt(kZeroY - 4.5 / 24 * kTrackLength);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_DOUBLE_EQ(controller->settings().bands[0], 4.5);
    EXPECT_TRUE(editor().idle());

    band.doubleTap();
    ASSERT_EQ(writes.size(), 2u);
    // The clock has not moved since the tap, so this second write would still be held back if the
    // tap had left a cooldown running.
    EXPECT_EQ(writes.back().at, 0ms);
    EXPECT_DOUBLE_EQ(controller->settings().bands[0], 0.0);
    EXPECT_TRUE(editor().idle());  // no cooldown after a release
}

TEST_F(EqEditing, AccessibilityStepsStopAtTheEnds) {
    EqBandValue& band = page->band(9);
    // Far above the track, so the gain is clamped to +12 dB. From there the announced next value
    // and the step itself both stay at the limit; the tap at 500 does the same at the lower end.
    band.tapAt(0);
    EXPECT_EQ(band.gain(), 12.0);
    EXPECT_EQ(band.increasedValue(), qs("+12 dB"));
    band.increase();
    EXPECT_EQ(controller->settings().bands[9], 12.0);
    band.tapAt(500);
    EXPECT_EQ(band.decreasedValue(), QChar(0x2212) + qs("12 dB"));
    band.decrease();
    EXPECT_EQ(controller->settings().bands[9], -12.0);
    // One step is 0.5 dB, from -12 to -11.5.
    band.increase();
    EXPECT_EQ(controller->settings().bands[9], -11.5);
    EXPECT_EQ(band.accessibleName(), qs("16k Hz"));
}

TEST_F(EqEditing, MovingThePreampTurnsAutoOffFirst) {
    ASSERT_TRUE(controller->settings().autoPreamp);
    // With automatic preamp on, a band at +6 dB makes the page show -6 dB of preamp to make up for
    // the boost.
    page->changeBand(2, 6);
    page->release();
    EXPECT_EQ(page->preampText(), QChar(0x2212) + qs("6 dB"));
    writes.clear();

    page->changePreamp(-3);
    EXPECT_FALSE(page->autoPreamp());  // at once, locally
    // One preamp change makes two writes, in this order: automatic off with the stored preamp
    // still 0, then the new -3 dB. The 0 shows that the automatic -6 was only displayed and not
    // stored.
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_FALSE(writes[0].settings.autoPreamp);
    EXPECT_EQ(writes[0].settings.preampDb, 0.0);
    EXPECT_EQ(writes[1].settings.preampDb, -3.0);
    page->changePreamp(-3.5);
    EXPECT_EQ(writes.size(), 2u);  // cooling down
    // The end of the cooldown sends the held value without a release.
    clock.advance(100ms);
    EXPECT_EQ(controller->settings().preampDb, -3.5);
    EXPECT_EQ(page->preampText(), QChar(0x2212) + qs("3.5 dB"));
}

TEST_F(EqEditing, StoredChangesShowOnlyWhenNothingIsPending) {
    page->changeBand(1, 3);  // written; the cooldown runs
    page->changeBand(1, 4);  // pending
    // A change from outside the page reaches the store, but the editor keeps showing its own copy
    // while it has a gain waiting.
    controller->setBand(7, -5);
    EXPECT_EQ(editor().live().bands[7], 0.0);
    EXPECT_EQ(page->band(1).gain(), 4.0);
    clock.advance(100ms);  // the pending gain goes out, another cooldown
    EXPECT_EQ(editor().live().bands[7], 0.0);
    // The second cooldown ends with nothing left to send, so the editor takes over the stored
    // settings: band 7 from outside and its own band 1 together.
    clock.advance(100ms);
    EXPECT_EQ(editor().live().bands[7], -5.0);
    EXPECT_EQ(editor().live().bands[1], 4.0);

    controller->setPreset(qs("rock"));  // idle: at once
    EXPECT_EQ(editor().live(), controller->settings());
    EXPECT_EQ(page->band(0).gain(), controller->settings().bands[0]);
}

TEST_F(EqEditing, ResetDuringADragStoresThePreset) {
    controller->setPreset(qs("rock"));
    // A copy, so later edits to the controller's settings do not change what is compared.
    const EqSettings rock = controller->settings();
    EqBandValue& band = page->band(4);
    band.dragTo(40);
    band.dragTo(30);  // pending, in the cooldown
    // Reset has to drop the waiting gain as well as restore the preset.
    page->reset();
    EXPECT_EQ(controller->settings().bands, rock.bands);
    EXPECT_FALSE(controller->settings().modified);
    EXPECT_EQ(controller->settings().preset, qs("rock"));
    // Runs well past the cooldown to show that the dropped gain is not written late over the
    // restored preset.
    clock.advance(500ms);
    EXPECT_EQ(controller->settings().bands, rock.bands);
    EXPECT_EQ(editor().live(), controller->settings());

    page->reset();  // not modified: back to Flat
    EXPECT_EQ(controller->settings().preset, qs("flat"));
}

TEST_F(EqEditing, CurveFollowsTheBandsOnly) {
    int curves = 0;
    QObject::connect(page.get(), &EqPageModel::curveChanged, [&] { ++curves; });
    // The preamp shifts the overall level and not the drawn curve, so no curve signal may follow,
    // not even after the cooldown.
    page->changePreamp(-2);
    clock.advance(100ms);
    EXPECT_EQ(curves, 0);
    page->changeBand(6, 6);
    EXPECT_EQ(curves, 1);
    // The samples are spaced evenly on a logarithmic axis from 20 Hz to 20 kHz in 120 steps: 20 ·
    // 1000^(80/120) = 2000 Hz, the centre of band 6.
    EXPECT_NEAR(page->curve()[80], 6.0, 0.05);  // 2 kHz is sample 80
}

}  // namespace
}  // namespace lumora::eq
