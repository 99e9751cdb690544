// The sleep timer's sheet and chip over the application's container, on a sleep-timer
// clock that stands at 22:50: the now-playing menu's action opens the sheet, a start
// closes it and reports in a snack bar, the running view changes the timer in place, and
// the chip follows. Any QML warning fails.
#include "player_views_fixture.h"
#include "test_strings.h"
#include "wait.h"

#include "audio/engine/engine_providers.h"
#include "audio/sleep/sleep_providers.h"
#include "features/sleep_timer/sleep_timer_format.h"
#include "features/sleep_timer/sleep_timer_sheet_body.h"
#include "l10n/language_controller.h"
#include "shell/default_track_actions.h"
#include "ui/sheets/notices.h"
#include "ui/sheets/track_actions.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace lumora {
namespace {

using audio::SleepTimerMode;
using test::QmlHarness;
using test::qs;
using test::waitUntil;

class SleepMenuView final : public ui::TrackMenuView {
public:
    QObject* lifetime() override { return &life; }
    void showTrackInfo(const Track&, const std::function<void()>&) override {}
    void showNotice(const QString&) override {}
    QObject life;
};

class SleepTimerViews : public test::PlayerViewsTest {
protected:
    void SetUp() override {
        services().declare<audio::SleepTimerClock>([this](ServiceContainer&) {
            return std::make_unique<audio::SleepTimerClock>(
                audio::SleepTimerClock{[this] { return now; }});
        });
        window = qobject_cast<QQuickWindow*>(
            qml.loadText("import QtQuick\nimport Lumora\n"
                         "Window { width: 480; height: 900; visible: true\n"
                         "    SleepTimerChip { x: 16; y: 16 }\n"
                         "    LibraryDialogLayer { anchors.fill: parent }\n"
                         "}"));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    audio::SleepTimerController& timer() { return services().get<audio::SleepTimerController>(); }
    ui::Notices& notices() { return services().get<ui::Notices>(); }

    // The sheet once it has risen.
    QObject* openedSheet() {
        QObject* sheet = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            sheet = QmlHarness::find(window, qs("sleep-timer-sheet"));
            return sheet && sheet->property("opened").toBool();
        }));
        return sheet;
    }

    QQuickItem* item(const char* name) { return PlayerViewsTest::item(window, name); }

    void click(const char* name) {
        QQuickItem* target = item(name);
        ASSERT_NE(target, nullptr) << name;
        ASSERT_TRUE(target->isVisible()) << name;
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

    QString text(const char* name) {
        QQuickItem* shown = item(name);
        return shown ? shown->property("text").toString() : QString();
    }

    QDateTime now{QDate::currentDate(), QTime(22, 50)};
    QQuickWindow* window = nullptr;
};

TEST_F(SleepTimerViews, TheNowPlayingActionOpensThePickerAndAStartReportsInASnackBar) {
    // The action shows in the now-playing menu only, now that the sheet is declared.
    const ui::TrackActionRegistry actions(shell::defaultTrackActions(services()));
    ui::TrackActionContext context;
    context.track.id = qs("tr_1");
    context.origin = ui::TrackMenuOrigin::nowPlaying;
    const QList<ui::TrackAction> shown = actions.visibleFor(context);
    const auto sleep = std::find_if(shown.begin(), shown.end(),
                                    [](const ui::TrackAction& a) { return a.key == qs("sleep-timer"); });
    ASSERT_NE(sleep, shown.end());
    SleepMenuView view;
    sleep->run(view, services(), context);

    QPointer<QObject> sheet = openedSheet();
    ASSERT_FALSE(sheet.isNull());
    EXPECT_TRUE(item("sleep-timer-picker")->isVisible());
    EXPECT_FALSE(item("sleep-timer-running")->isVisible());
    EXPECT_EQ(text("sleep-timer-description"),
              qs("When time is up, the music fades out and pauses."));
    // The last duration's tile is marked, and the custom value starts from it.
    auto* model = qobject_cast<sleep_timer::SleepTimerSheetBody*>(
        sheet->property("model").value<QObject*>());
    ASSERT_NE(model, nullptr);
    for (const QVariant& tile : model->presets()) {
        const QVariantMap t = tile.toMap();
        EXPECT_EQ(t.value(qs("marked")).toBool(), t.value(qs("minutes")).toInt() == 30);
    }
    EXPECT_EQ(text("sleep-custom-value"), qs("30 min"));
    click("sleep-custom-more");
    EXPECT_EQ(text("sleep-custom-value"), qs("35 min"));
    click("sleep-custom-less");
    click("sleep-custom-less");
    EXPECT_EQ(text("sleep-custom-value"), qs("25 min"));
    EXPECT_EQ(timer().state().mode, SleepTimerMode::off);  // stepping starts nothing
    EXPECT_EQ(text("sleep-end-of-track-subtitle"), qs("Stops when the current track ends"));
    // The DSD note follows the last known signal path.
    auto& signal = services().get<engine::SignalInfoSource>().holder();
    EXPECT_FALSE(item("sleep-picker-dsd-note")->isVisible());
    for (const char* mode : {"dop", "pcm", "native"}) {
        engine::SignalInfo info;
        info.dsdMode = qs(mode);
        signal.set(info);
        EXPECT_EQ(item("sleep-picker-dsd-note")->isVisible(), qs(mode) != qs("pcm")) << mode;
    }
    signal.set(std::nullopt);
    EXPECT_FALSE(item("sleep-picker-dsd-note")->isVisible());

    // 45 minutes at 22:50: the sheet closes and the snack bar stays with its action.
    click("sleep-preset-45");
    EXPECT_TRUE(waitUntil([&] { return sheet.isNull(); }));
    EXPECT_EQ(timer().state().mode, SleepTimerMode::minutes);
    EXPECT_EQ(timer().state().lastMinutes, 45);
    ASSERT_TRUE(notices().shown());
    EXPECT_EQ(notices().text(), qs("Music will stop at 23:35 (in 45 min)"));
    EXPECT_EQ(notices().actionLabel(), qs("Cancel"));

    // The chip counts down; Cancel turns the timer off and the chip goes.
    QQuickItem* chip = item("sleep-timer-chip");
    ASSERT_NE(chip, nullptr);
    EXPECT_TRUE(chip->isVisible());
    EXPECT_GE(chip->height(), 32);
    EXPECT_EQ(text("sleep-timer-chip-label"), qs("45:00"));
    notices().triggerAction();
    EXPECT_EQ(timer().state().mode, SleepTimerMode::off);
    EXPECT_FALSE(chip->isVisible());
    EXPECT_EQ(chip->width(), 0);
}

TEST_F(SleepTimerViews, TheRunningViewChangesTheTimerInPlace) {
    timer().start(45);
    QQuickItem* chip = item("sleep-timer-chip");
    ASSERT_TRUE(chip && chip->isVisible());
    click("sleep-timer-chip");
    QPointer<QObject> sheet = openedSheet();
    ASSERT_FALSE(sheet.isNull());
    EXPECT_TRUE(item("sleep-timer-running")->isVisible());
    EXPECT_FALSE(item("sleep-timer-picker")->isVisible());
    EXPECT_EQ(text("sleep-timer-value"), qs("45:00"));
    EXPECT_EQ(text("sleep-timer-status"), qs("Stops at 23:35 · fades over the last 30 seconds"));

    click("sleep-extend-5");
    EXPECT_EQ(text("sleep-timer-status"), qs("Stops at 23:40 · fades over the last 30 seconds"));
    EXPECT_EQ(text("sleep-timer-value"), qs("50:00"));
    click("sleep-running-finish-switch");
    EXPECT_TRUE(timer().state().finishTrack);
    EXPECT_EQ(text("sleep-timer-status"), qs("Stops at 23:40"));

    services().get<l10n::LanguageController>().setLanguage(l10n::Language::vietnamese);
    EXPECT_EQ(text("sleep-timer-status"), qs("Tắt lúc 23:40"));
    services().get<l10n::LanguageController>().setLanguage(l10n::Language::english);

    // End of this track: the big value and the chip switch, the sheet stays.
    click("sleep-running-end-of-track");
    EXPECT_EQ(timer().state().mode, SleepTimerMode::endOfTrack);
    EXPECT_EQ(text("sleep-timer-value"), qs("End of track"));
    EXPECT_EQ(text("sleep-timer-status"), qs("Stops when this track ends"));
    EXPECT_EQ(text("sleep-timer-chip-label"), qs("End of track"));
    EXPECT_FALSE(notices().shown());
    // A close would have begun as the click came, or been queued.
    ASSERT_TRUE(test::waitForPostedEvents());
    ASSERT_FALSE(sheet.isNull());
    EXPECT_TRUE(sheet->property("opened").toBool());

    // Turn off: the sheet closes; opened again, it shows the picker.
    click("sleep-turn-off");
    EXPECT_TRUE(waitUntil([&] { return sheet.isNull(); }));
    EXPECT_EQ(timer().state().mode, SleepTimerMode::off);
    EXPECT_FALSE(chip->isVisible());
    ASSERT_TRUE(sleep_timer::showSleepTimerSheet(services()));
    sheet = openedSheet();
    ASSERT_FALSE(sheet.isNull());
    EXPECT_TRUE(item("sleep-timer-picker")->isVisible());
    QMetaObject::invokeMethod(sheet, "close");
    EXPECT_TRUE(waitUntil([&] { return sheet.isNull(); }));
}

// The started timer's notice says when the music stops: it goes once that is no longer
// so (the timer cancelled elsewhere, or set to stop at another time) and stays through
// a change of its options.
TEST_F(SleepTimerViews, TheStartedNoticeGoesOnceTheTimerNoLongerStopsAsItSays) {
    const struct {
        const char* what;
        std::function<void()> change;
        bool stays;
    } cases[] = {
        {"cancelled elsewhere", [&] { timer().cancel(); }, false},
        {"five more minutes", [&] { timer().extend(5); }, false},
        {"at the end of the track", [&] { timer().startEndOfTrack(); }, false},
        {"finishing the track", [&] { timer().setFinishTrack(true); }, true},
        {"without the fade", [&] { timer().setFadeBeforeStop(false); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        timer().cancel();
        timer().setFinishTrack(false);
        timer().setFadeBeforeStop(true);
        ASSERT_TRUE(sleep_timer::showSleepTimerSheet(services()));
        QPointer<QObject> sheet = openedSheet();
        ASSERT_FALSE(sheet.isNull());
        click("sleep-preset-45");
        ASSERT_TRUE(waitUntil([&] { return sheet.isNull(); }));
        ASSERT_TRUE(notices().shown());
        EXPECT_EQ(notices().text(), qs("Music will stop at 23:35 (in 45 min)"));
        c.change();
        EXPECT_EQ(notices().shown(), c.stays);
    }
    // A notice that took its place is not the timer's to take away.
    timer().cancel();
    ASSERT_TRUE(sleep_timer::showSleepTimerSheet(services()));
    QPointer<QObject> sheet = openedSheet();
    ASSERT_FALSE(sheet.isNull());
    click("sleep-preset-45");
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull(); }));
    notices().show(qs("Path copied"));
    timer().cancel();
    EXPECT_TRUE(notices().shown());
    EXPECT_EQ(notices().text(), qs("Path copied"));
    timer().setFinishTrack(false);
    timer().setFadeBeforeStop(true);
}

TEST_F(SleepTimerViews, EndOfThisTrackNamesTheStoredTitleAndWhatIsLeft) {
    const QStringList ids = addTracks(1, {qs("Ru con")});
    ASSERT_EQ(ids.size(), 1);
    ASSERT_TRUE(play(ids));
    player().togglePlay();
    ASSERT_TRUE(waitUntil([&] { return !state().isPlaying(); }));
    ASSERT_TRUE(sleep_timer::showSleepTimerSheet(services()));
    QPointer<QObject> sheet = openedSheet();
    ASSERT_FALSE(sheet.isNull());
    const QString left = sleep_timer::formatTrackRemaining(
        std::chrono::milliseconds(state().position()), std::chrono::milliseconds(state().duration()));
    EXPECT_EQ(text("sleep-end-of-track-subtitle"),
              qs("Stops when Ru con ends · %1 left").arg(left));

    // Tapping the row stops at the end of this track, and says so.
    click("sleep-end-of-track");
    EXPECT_TRUE(waitUntil([&] { return sheet.isNull(); }));
    EXPECT_EQ(timer().state().mode, SleepTimerMode::endOfTrack);
    EXPECT_EQ(notices().text(), qs("Music will stop when this track ends"));
    EXPECT_EQ(text("sleep-timer-chip-label"), qs("End of track"));
}

}  // namespace
}  // namespace lumora
