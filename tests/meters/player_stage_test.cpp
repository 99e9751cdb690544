// The player's stage over the real container: taps cycle the meter setting, the dots
// follow each change, and the meter face shows while the current track's timeline loads
// or is in, the cover otherwise. Frames and the dots' timer run on a manual clock.
#include "meters_fixture.h"

#include "features/meters/meter_driver.h"
#include "features/meters/player_stage_model.h"
#include "lumora/desktop_settings.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>

namespace lumora::meters {
namespace {

using namespace std::chrono_literals;
using lumora::test::QmlHarness;
using lumora::test::waitUntil;

// The head of a DSF file of ten seconds of DSD64 stereo, followed by silence.
QByteArray dsfFile() {
    auto le = [](std::uint64_t v, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out.append(static_cast<char>((v >> (8 * i)) & 0xff));
        return out;
    };
    QByteArray head = "DSD " + le(28, 8) + le(0, 8) + le(0, 8);
    head += "fmt " + le(52, 8) + le(1, 4) + le(0, 4) + le(2, 4);
    head += le(2, 4) + le(2822400, 4) + le(1, 4) + le(28224000, 8);
    head += le(4096, 4) + le(0, 4) + "data" + le(12, 8);
    return head + QByteArray(1000, '\0');
}

class PlayerStageView : public test::MeterViews {
protected:
    QQuickItem* openStage() {
        stage_ = inWindow("PlayerStage", {{QStringLiteral("width"), 300},
                                          {QStringLiteral("seed"), QStringLiteral("al_1")}});
        if (stage_)
            model_ = stage_->findChild<PlayerStageModel*>();
        return stage_;
    }

    void tap() { QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(150, 150)); }

    QQuickItem* art() const { return QmlHarness::find<QQuickItem>(stage_, QStringLiteral("player-stage-art")); }
    QQuickItem* meter() const {
        return QmlHarness::find<QQuickItem>(stage_, QStringLiteral("player-stage-meter"));
    }
    QQuickItem* dots() const {
        return QmlHarness::find<QQuickItem>(stage_, QStringLiteral("player-stage-dots"));
    }
    MeterDriverModel* driver() const {
        QQuickItem* face = meter();
        return face ? face->findChild<MeterDriverModel*>() : nullptr;
    }
    bool meterShown() const { return meter() && meter()->isVisible(); }

    // Displayed frames of the meter face, each step after the one before.
    void frames(int count, std::chrono::milliseconds step = 33ms) {
        for (int i = 0; i < count; ++i) {
            clock_->advance(step);
            if (MeterDriverModel* d = driver())
                d->tick();
        }
    }

    QQuickItem* stage_ = nullptr;
    PlayerStageModel* model_ = nullptr;
};

TEST_F(PlayerStageView, FourTapsCycleTheDisplaysAndTheDotsShowFromTheLastChange) {
    ASSERT_NE(openStage(), nullptr);
    ASSERT_NE(model_, nullptr);
    EXPECT_EQ(stage_->height(), 300) << "a square";
    EXPECT_EQ(meterMode(), QStringLiteral("off"));
    EXPECT_FALSE(model_->dotsShown());
    EXPECT_TRUE(art()->isVisible());
    EXPECT_FALSE(dots()->isVisible());
    EXPECT_EQ(dots()->y() + dots()->height(), 311) << "11 px below the stage";

    const char* const cycle[] = {"spectrum", "vu", "peak", "off"};
    // Turned off, the stage keeps the last meter's style, so the meter fading out stays
    // the one that was shown.
    const MeterStyle styles[] = {MeterStyle::spectrum, MeterStyle::vu, MeterStyle::peak,
                                 MeterStyle::peak};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cycle[i]);
        tap();
        EXPECT_EQ(meterMode(), QString::fromLatin1(cycle[i]));
        EXPECT_EQ(model_->modeIndex(), (i + 1) % 4);
        EXPECT_EQ(model_->styleIndex(), static_cast<int>(styles[i]));
        EXPECT_EQ(dots()->property("index").toInt(), (i + 1) % 4);
        EXPECT_TRUE(model_->dotsShown());
        // The next tap comes within the 1.5 s: the dots stay and count from it.
        clock_->advance(1000ms);
        EXPECT_TRUE(model_->dotsShown());
    }
    clock_->advance(499ms);
    EXPECT_TRUE(model_->dotsShown());
    clock_->advance(1ms);
    EXPECT_FALSE(model_->dotsShown());
    EXPECT_TRUE(waitUntil([&] { return !dots()->isVisible(); }));

    // A change made elsewhere (the settings page) shows them too; the same value again
    // is no change.
    setMeter("vu");
    EXPECT_TRUE(model_->dotsShown());
    EXPECT_EQ(model_->modeIndex(), 2);
    clock_->advance(1500ms);
    EXPECT_FALSE(model_->dotsShown());
    setMeter("vu");
    EXPECT_FALSE(model_->dotsShown());
}

TEST_F(PlayerStageView, WithTheMetersOffNoTimelineIsComputed) {
    const QStringList ids = addTracks({3});
    ASSERT_NE(openStage(), nullptr);
    player().playTracks(ids, std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return player().state().hasTrack(); }));
    // The stage has heard of the track, and of what that queued.
    ASSERT_TRUE(lumora::test::waitForPostedEvents());
    EXPECT_EQ(loader().loads(), 0);
    EXPECT_FALSE(timelines().isWatched());
    EXPECT_FALSE(model_->watchesTimeline());

    // A meter chosen: the timeline is computed and shown.
    tap();
    EXPECT_TRUE(timelines().isWatched());
    ASSERT_TRUE(waitUntil([&] { return model_->timeline() != nullptr; }, 20000));
    EXPECT_EQ(loader().loads(), 1);
    EXPECT_TRUE(waitUntil([&] { return meterShown() && !art()->isVisible(); }));

    // Off again: the watch goes, the cover fades back.
    setMeter("off");
    EXPECT_FALSE(timelines().isWatched());
    EXPECT_FALSE(model_->showsMeter());
    EXPECT_EQ(model_->timeline(), nullptr);
    EXPECT_TRUE(meterShown()) << "fading out";
    EXPECT_TRUE(waitUntil([&] { return art()->isVisible() && !meter(); }));

    // Under reduced motion the cover, the meter and the dots change at once.
    services().get<DesktopSettings>().set({ColorScheme::noPreference, false, 1.0});
    clock_->advance(1500ms);
    EXPECT_FALSE(dots()->isVisible());
    setMeter("vu");
    EXPECT_TRUE(meterShown());
    EXPECT_FALSE(art()->isVisible());
    EXPECT_TRUE(dots()->isVisible());
    setMeter("off");
    EXPECT_FALSE(meterShown());
    EXPECT_TRUE(art()->isVisible());
}

TEST_F(PlayerStageView, WhileTheNextTimelineLoadsTheMeterFaceStaysAndFalls) {
    const QStringList ids = addTracks({4, 4});
    loader().closeAll();
    loader().open(paths_[0]);
    setMeter("peak");
    ASSERT_NE(openStage(), nullptr);
    player().playTracks(ids, std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return model_->timeline() != nullptr; }, 20000));
    ASSERT_TRUE(waitUntil([&] { return meterShown() && !art()->isVisible(); }));
    MeterDriverModel* first = driver();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(waitUntil([&] { return first->shouldRun(); }));
    frames(30);
    const double level = first->meters().peakDb(0);
    EXPECT_NEAR(level, -6, 1);

    // The second file's outcome is held back: its timeline is loading.
    player().next();
    ASSERT_TRUE(waitUntil([&] { return player().state().currentIndex == 1; }));
    ASSERT_TRUE(waitUntil([&] { return timelines().value().loading; }));
    EXPECT_TRUE(model_->showsMeter());
    EXPECT_EQ(model_->timeline(), nullptr);
    EXPECT_EQ(driver(), first) << "the same face and animator go on";
    EXPECT_EQ(first->timeline(), nullptr);
    EXPECT_TRUE(first->shouldRun());
    frames(15);
    EXPECT_LT(first->meters().peakDb(0), level) << "falling without a timeline";
    EXPECT_TRUE(meterShown());
    EXPECT_FALSE(art()->isVisible());

    loader().open(paths_[1]);
    ASSERT_TRUE(waitUntil([&] { return model_->timeline() != nullptr; }, 20000));
    EXPECT_EQ(first->timeline(), model_->timeline());
}

TEST_F(PlayerStageView, ATrackWithoutATimelineShowsTheCover) {
    // A DSF file: the analysis library makes no timeline for DSD.
    const QString music = files_.mkdir(QStringLiteral("dsd"));
    const QString file = files_.write(QStringLiteral("dsd/a.dsf"), dsfFile());
    ASSERT_TRUE(app.addFolder(music));
    setMeter("spectrum");
    ASSERT_NE(openStage(), nullptr);
    // Paused, the player holds on the track whether or not it can play it.
    player().playTracks({id_factory::trackId(file)}, std::nullopt);
    player().pause();
    ASSERT_TRUE(waitUntil([&] { return loader().loads() == 1; }, 20000));
    ASSERT_TRUE(waitUntil([&] { return !timelines().value().loading; }, 20000));
    EXPECT_EQ(timelines().value(), audio::CurrentMeterTimelineValue{});
    EXPECT_FALSE(model_->showsMeter());
    EXPECT_TRUE(waitUntil([&] { return art()->isVisible() && !meterShown(); }));
    EXPECT_EQ(meterMode(), QStringLiteral("spectrum")) << "the choice stays for the next track";
}

}  // namespace
}  // namespace lumora::meters
