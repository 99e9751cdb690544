// The lyrics screen and the sleep timer as the desktop reaches them, in the application's
// root view at the wide and the medium window sizes, over a track with a synced .lrc file
// beside it (real libmpv, null output): the player bar's lyrics button, the now-playing
// panel's lyrics card, its menu and the sleep timer's chip, the player bar's track
// summary, and listening mode's round lyrics button. Everything is pressed with the
// mouse or the keyboard through the window; any QML warning fails.
#include "player_views_fixture.h"
#include "test_strings.h"
#include "wheel.h"

#include "audio/sleep/sleep_providers.h"
#include "audio/sleep/sleep_timer_controller.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "data/lyrics/lyrics_providers.h"
#include "ui/player/current_lyrics_or_null.h"
#include "ui/player/listening_mode.h"
#include "ui/sheets/notices.h"
#include "ui/sheets/screen_host.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImage>

#include <chrono>
#include <cmath>
#include <functional>

namespace lumora {
namespace {

using audio::SleepTimerMode;
using test::QmlHarness;
using test::qs;
using test::waitUntil;
using namespace std::chrono_literals;

// How long a key that did its own work is watched for doing anything more: what a press
// opens shows within the press's own events, so this only leaves room to spare.
constexpr auto kNothingElseWatch = 200ms;

// Lines every two seconds; the player is held at 5 s, inside "Ba".
constexpr char kSyncedLines[] =
    "[00:00.00]Một\n[00:02.00]Hai\n[00:04.00]Ba\n"
    "[00:06.00]Bốn\n[00:08.00]Năm\n";

class DesktopPlayer : public test::PlayerViewsTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        services().declare<audio::SleepTimerClock>([this](ServiceContainer&) {
            return std::make_unique<audio::SleepTimerClock>(
                audio::SleepTimerClock{[this] { return now_; }});
        });
        // Keeping the display awake has tests of its own, on a bus of their own.
        ASSERT_TRUE(services()
                        .get<settings::SettingsState>()
                        .notifier(settings::SettingRow::lyricsKeepScreenOn)
                        .set(settings::SettingValue(false))
                        .ok());
    }

    // Two tracks, the first with its synced lyrics beside it; playing from the first,
    // held at 5 s once its lyrics are in.
    bool playTrackWithLyrics() {
        music_.write(qs("01 Track.lrc"), kSyncedLines);
        ids_ = addTracks(2);
        return ids_.size() == 2 && play(ids_) && holdAt(5000) && lyricsIn(true);
    }

    bool holdAt(double ms) {
        player().pause();
        player().seek(ms);
        return waitUntil(
            [&] { return !state().isPlaying() && std::abs(state().positionMs() - ms) < 250; });
    }

    bool lyricsIn(bool some) {
        return waitUntil([&] {
            return !services().get<CurrentLyrics>().loading() &&
                   services().get<ui::CurrentLyricsOrNull>().hasLyrics() == some;
        });
    }

    // The application's root view at width × 800, shown and active.
    bool openShell(int width) {
        root_ = qobject_cast<QQuickWindow*>(qml.load(qs("qrc:/Lumora/Main.qml")));
        if (!root_)
            return false;
        root_->resize(width, 800);
        root_->show();
        if (!QTest::qWaitForWindowExposed(root_))
            return false;
        root_->requestActivate();
        if (!QTest::qWaitForWindowActive(root_))
            return false;
        return waitUntil([&] { return shown("player-bar") != nullptr; });
    }

    // The now-playing panel: docked in a wide window, floating (opened by the player
    // bar's panel button) in a medium one.
    bool showNowPlayingPanel() {
        if (!shown("now-playing-panel"))
            click("player-bar-panel");
        return waitUntil([&] {
            QQuickItem* more = shown("now-playing-more");
            return more && more->mapToScene(QPointF(0, 0)).x() + more->width() <= root_->width();
        });
    }

    // Turns the wheel over the panel around item until item stands whole in its view.
    bool wheelIntoView(QQuickItem* item) {
        QQuickItem* view = item->parentItem();
        while (view && !view->inherits("QQuickFlickable"))
            view = view->parentItem();
        if (!view)
            return false;
        for (int i = 0; i < 40; ++i) {
            // Where the last turn brought it to rest.
            if (!waitUntil([&] { return !view->property("moving").toBool(); }) ||
                !QmlHarness::waitForLayout(root_))
                return false;
            const QRectF shownPart =
                view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
            const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            if (shownPart.contains(place))
                return true;
            test::turnWheel(root_, shownPart.center(), place.bottom() > shownPart.bottom() ? -1 : 1);
        }
        return false;
    }

    QQuickItem* shown(const char* name) const {
        return QmlHarness::findShownNamed(root_, QString::fromLatin1(name));
    }
    QQuickItem* focused() const { return root_->activeFocusItem(); }

    // Presses Space: playback toggles, and no screen opens in the while after.
    void expectSpaceTogglesPlaybackAlone() {
        const bool playing = state().isPlaying();
        key(Qt::Key_Space);
        EXPECT_TRUE(waitUntil([&] { return state().isPlaying() != playing; }));
        test::letTimePass(kNothingElseWatch);
        EXPECT_EQ(screens().depth(), 0) << "Space opened a screen";
    }

    // Tab on and back marks button, Space opens the screen, Escape gives the focus back to
    // it marked.
    void expectKeysOpenTheScreenFrom(QQuickItem* button) {
        key(Qt::Key_Tab);
        key(Qt::Key_Backtab);
        ASSERT_EQ(focused(), button);
        EXPECT_TRUE(marked(button));
        key(Qt::Key_Space);
        ASSERT_TRUE(screenOpen());
        key(Qt::Key_Escape);
        ASSERT_TRUE(screensClosed());
        EXPECT_EQ(focused(), button);
        EXPECT_TRUE(marked(button));
    }

    void click(QQuickItem* target, Qt::MouseButton button = Qt::LeftButton) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(QmlHarness::click(target, button));
        // What the click queued on its way has run.
        ASSERT_TRUE(test::waitForPostedEvents());
    }
    void click(const char* name, Qt::MouseButton button = Qt::LeftButton) {
        QQuickItem* target = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (target = shown(name)) != nullptr; })) << name;
        click(target, button);
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(root_, key, modifiers);
        ASSERT_TRUE(test::waitForPostedEvents());
    }

    // Presses Tab until the item of that name has the focus; false after 150 presses.
    bool tabTo(const char* name) {
        for (int i = 0; i < 150; ++i) {
            key(Qt::Key_Tab);
            if (focused() && focused()->objectName() == QLatin1String(name))
                return true;
        }
        return false;
    }

    // The keyboard's mark on item: the shared ring below it, or the button's own border
    // while its focus came from the keyboard.
    static bool marked(QQuickItem* item) {
        auto* ring = QmlHarness::find<QQuickItem>(item, qs("focus-ring"));
        return (ring && ring->isVisible()) || item->property("visualFocus").toBool();
    }

    ui::ScreenHost& screens() { return services().get<ui::ScreenHost>(); }
    bool screenOpen() {
        return waitUntil([&] { return screens().top() && screens().top()->fullyOpen(); });
    }
    bool screensClosed() {
        return waitUntil([&] { return screens().depth() == 0; });
    }

    bool popupOpen(const char* name, bool open) {
        return waitUntil([&] {
            QObject* popup = QmlHarness::find(root_, QString::fromLatin1(name));
            if (open)
                return popup && popup->property("opened").toBool();
            return !popup || !popup->property("visible").toBool();
        });
    }

    // The line of the open lyrics screen that is highlighted, -1 when none shows as such.
    int highlightedLine() {
        for (int i = 0; i < 5; ++i) {
            QQuickItem* line = shown(qPrintable(qs("lyrics-line-%1").arg(i)));
            if (line && line->property("textOpacity").toDouble() == 1.0)
                return i;
        }
        return -1;
    }

    QString chipLabel(const char* chip) {
        QQuickItem* shownChip = shown(chip);
        auto* label = shownChip
                          ? QmlHarness::find<QQuickItem>(shownChip, qs("sleep-timer-chip-label"))
                          : nullptr;
        return label ? label->property("text").toString() : QString();
    }

    static QString accessibleName(QQuickItem* item) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
        return node ? node->text(QAccessible::Name) : QString();
    }

    QDateTime now_{QDate::currentDate(), QTime(22, 50)};
    QStringList ids_;
    QQuickWindow* root_ = nullptr;
};

TEST_P(DesktopPlayer, ThePlayerBarOpensTheLyricsAtTheSungLineAndGivesTheFocusBack) {
    ASSERT_TRUE(playTrackWithLyrics());
    ASSERT_TRUE(openShell(GetParam()));

    QQuickItem* button = shown("player-bar-lyrics");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->opacity(), 1.0);
    click(button);
    ASSERT_TRUE(screenOpen());
    EXPECT_FALSE(shown("player-bar"));  // the opaque screen hides the shell
    ASSERT_TRUE(waitUntil([&] { return highlightedLine() == 2; }));
    EXPECT_EQ(shown("lyrics-line-2")->property("text").toString(), qs("Ba"));
    // Assistive technology reads each line as one text, the sung one selected.
    for (int line : {1, 2}) {
        QQuickItem* tile = shown(qPrintable(qs("lyrics-line-%1").arg(line)));
        ASSERT_NE(tile, nullptr);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(tile);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), QAccessible::StaticText);
        EXPECT_EQ(node->text(QAccessible::Name), tile->property("text").toString());
        EXPECT_EQ(bool(node->state().selected), line == 2);
    }

    // The options sheet shifts the timing until the next line is due: its highlight moves.
    click("lyrics-options");
    ASSERT_TRUE(popupOpen("lyrics-options-sheet", true));
    const int presses = static_cast<int>(std::ceil((6000 - state().positionMs()) / 100.0));
    ASSERT_GT(presses, 0);
    for (int i = 0; i < presses; ++i)
        click("lyrics-step-+");
    EXPECT_EQ(services().get<CurrentLyricsOffset>().value(), 100 * presses);
    ASSERT_TRUE(waitUntil([&] { return highlightedLine() == 3; }));
    EXPECT_EQ(shown("lyrics-line-3")->property("text").toString(), qs("Bốn"));

    // Escape closes the sheet, then the screen; the button has the focus again.
    key(Qt::Key_Escape);
    ASSERT_TRUE(popupOpen("lyrics-options-sheet", false));
    EXPECT_EQ(screens().depth(), 1);
    key(Qt::Key_Escape);
    ASSERT_TRUE(screensClosed());
    EXPECT_EQ(focused(), button);
    EXPECT_FALSE(marked(button));  // a click draws no ring
    // Space is play/pause again: it does not open the screen once more.
    expectSpaceTogglesPlaybackAlone();
    ASSERT_TRUE(holdAt(5000));

    // Enter presses it again, the screen's close button closes it.
    key(Qt::Key_Return);
    ASSERT_TRUE(screenOpen());
    click("lyrics-close");
    ASSERT_TRUE(screensClosed());
    EXPECT_EQ(focused(), button);

    // From the keyboard.
    ASSERT_NO_FATAL_FAILURE(expectKeysOpenTheScreenFrom(button));
}

TEST_P(DesktopPlayer, ThePanelShowsTheLyricsCardOnlyForATrackWithLyrics) {
    ASSERT_TRUE(playTrackWithLyrics());
    ASSERT_TRUE(openShell(GetParam()));
    ASSERT_TRUE(showNowPlayingPanel());

    // The card shows the sung line. Tab reaches it (the panel scrolls it into view) and
    // marks it, Enter opens the screen, Escape gives the focus back; a click opens it too.
    QQuickItem* card = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (card = shown("lyrics-card-body")) != nullptr; }));
    QQuickItem* sung = QmlHarness::find<QQuickItem>(card, qs("lyrics-card-line-2"));
    ASSERT_NE(sung, nullptr);
    EXPECT_EQ(sung->property("text").toString(), qs("Ba"));
    EXPECT_TRUE(sung->property("current").toBool());
    ASSERT_TRUE(tabTo("lyrics-card-body"));
    EXPECT_TRUE(marked(card));
    for (Qt::Key press : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(press);
        key(press);
        ASSERT_TRUE(screenOpen());
        EXPECT_FALSE(state().isPlaying());
        key(Qt::Key_Escape);
        ASSERT_TRUE(screensClosed());
        EXPECT_EQ(focused(), card);
        EXPECT_TRUE(marked(card));
    }
    // The panel's cards fill in as the signal path arrives: the card may have moved.
    ASSERT_TRUE(wheelIntoView(card));
    click(card);
    ASSERT_TRUE(screenOpen());
    click("lyrics-close");
    ASSERT_TRUE(screensClosed());
    EXPECT_EQ(focused(), card);

    // Assistive technology names it and presses it as a click does.
    EXPECT_EQ(accessibleName(card), qs("Lyrics"));
    setLanguage(l10n::Language::vietnamese);
    EXPECT_EQ(accessibleName(card), qs("Lời bài hát"));
    setLanguage(l10n::Language::english);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(card);
    ASSERT_TRUE(node && node->actionInterface());
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(screenOpen());
    ASSERT_TRUE(screens().closeTop());
    ASSERT_TRUE(screensClosed());

    // The next track has no lyrics: the button is dimmed (it still opens the screen, which
    // offers to choose a file) and the card goes.
    player().next();
    ASSERT_TRUE(waitUntil([&] { return state().currentTrackId() == ids_[1]; }));
    ASSERT_TRUE(lyricsIn(false));
    QQuickItem* button = shown("player-bar-lyrics");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->opacity(), 0.4);
    EXPECT_TRUE(waitUntil([&] { return !shown("lyrics-card-body"); }));
    QQuickItem* panelCard = QmlHarness::find<QQuickItem>(root_, qs("now-playing-lyrics-card"));
    ASSERT_NE(panelCard, nullptr);
    EXPECT_EQ(panelCard->height(), 0);
    click(button);
    ASSERT_TRUE(screenOpen());
    EXPECT_TRUE(waitUntil([&] { return shown("lyrics-none") != nullptr; }));
    EXPECT_NE(shown("lyrics-choose-file"), nullptr);
    key(Qt::Key_Escape);
    ASSERT_TRUE(screensClosed());
}

TEST_P(DesktopPlayer, ThePanelsMenuStartsASleepTimerWhoseChipCountsDown) {
    ASSERT_TRUE(playTrackWithLyrics());
    ASSERT_TRUE(openShell(GetParam()));
    ASSERT_TRUE(showNowPlayingPanel());
    auto& timer = services().get<audio::SleepTimerController>();
    EXPECT_FALSE(shown("player-bar-sleep-chip"));

    click("now-playing-more");
    ASSERT_TRUE(popupOpen("track-menu-popup", true));
    click("menu-sleep-timer");
    ASSERT_TRUE(popupOpen("sleep-timer-sheet", true));
    EXPECT_NE(shown("sleep-timer-picker"), nullptr);
    click("sleep-preset-5");
    ASSERT_TRUE(popupOpen("sleep-timer-sheet", false));
    EXPECT_EQ(timer.state().mode, SleepTimerMode::minutes);

    // The chip shows beside the player bar's time and under the panel's title row, and
    // counts down.
    ASSERT_TRUE(waitUntil([&] { return chipLabel("player-bar-sleep-chip") == qs("05:00"); }));
    EXPECT_EQ(chipLabel("now-playing-sleep-chip"), qs("05:00"));
    QQuickItem* chip = shown("player-bar-sleep-chip");
    ASSERT_NE(chip, nullptr);
    QQuickItem* seekBar = shown("player-seek-bar");
    ASSERT_NE(seekBar, nullptr);
    const double seekBarEnd = seekBar->mapToScene(QPointF(seekBar->width(), 0)).x();
    const double chipStart = chip->mapToScene(QPointF(0, 0)).x();
    EXPECT_GE(chipStart, seekBarEnd);
    EXPECT_LE(chipStart, seekBarEnd + 24);
    // Nothing of the bar's end stands over the chip.
    for (const char* next : {"player-bar-quality-info", "player-bar-lyrics"}) {
        if (QQuickItem* control = shown(next)) {
            EXPECT_GE(control->mapToScene(QPointF(0, 0)).x(), chipStart + chip->width()) << next;
        }
    }
    now_ = now_.addSecs(61);
    EXPECT_TRUE(waitUntil([&] { return chipLabel("player-bar-sleep-chip") == qs("03:59"); }));

    // Pressing the chip shows the running view; Tab and Space reach it too.
    click(chip);
    ASSERT_TRUE(popupOpen("sleep-timer-sheet", true));
    EXPECT_NE(shown("sleep-timer-running"), nullptr);
    key(Qt::Key_Escape);
    ASSERT_TRUE(popupOpen("sleep-timer-sheet", false));
    ASSERT_TRUE(tabTo("player-bar-sleep-chip"));
    EXPECT_TRUE(marked(chip));
    EXPECT_EQ(accessibleName(chip), qs("Sleep timer"));
    // The sheet the keys opened gives the focus back marked: Space opens it again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        key(Qt::Key_Space);
        ASSERT_TRUE(popupOpen("sleep-timer-sheet", true));
        ASSERT_NE(shown("sleep-timer-running"), nullptr);
        EXPECT_FALSE(state().isPlaying());  // the chip took the key
        key(Qt::Key_Escape);
        ASSERT_TRUE(popupOpen("sleep-timer-sheet", false));
        ASSERT_TRUE(waitUntil([&] { return focused() == chip && marked(chip); }));
    }
    // The panel's chip likewise, by Enter.
    ASSERT_TRUE(tabTo("now-playing-sleep-chip"));
    EXPECT_TRUE(marked(focused()));
    key(Qt::Key_Return);
    ASSERT_TRUE(popupOpen("sleep-timer-sheet", true));
    ASSERT_NE(shown("sleep-timer-running"), nullptr);

    // Turned off, the chips go.
    click("sleep-turn-off");
    ASSERT_TRUE(popupOpen("sleep-timer-sheet", false));
    EXPECT_EQ(timer.state().mode, SleepTimerMode::off);
    EXPECT_TRUE(waitUntil([&] { return !shown("player-bar-sleep-chip"); }));
    EXPECT_FALSE(shown("now-playing-sleep-chip"));
    EXPECT_EQ(chip->width(), 0);
}

TEST_P(DesktopPlayer, TheTrackSummaryOpensTheNowPlayingMenuByRightClickOrMenuKey) {
    ASSERT_TRUE(playTrackWithLyrics());
    ASSERT_TRUE(openShell(GetParam()));
    const auto menuHasSleepTimer = [&] {
        return QmlHarness::find(root_, qs("menu-sleep-timer")) != nullptr;
    };

    click("player-bar-names", Qt::RightButton);
    ASSERT_TRUE(popupOpen("track-menu-popup", true));
    EXPECT_TRUE(menuHasSleepTimer());
    key(Qt::Key_Escape);
    ASSERT_TRUE(popupOpen("track-menu-popup", false));

    ASSERT_TRUE(tabTo("player-bar-artwork"));
    key(Qt::Key_Menu);
    ASSERT_TRUE(popupOpen("track-menu-popup", true));
    EXPECT_TRUE(menuHasSleepTimer());
    key(Qt::Key_Escape);
    ASSERT_TRUE(popupOpen("track-menu-popup", false));

    // The panel's menu button is in the Tab chain and opens the menu by Enter.
    ASSERT_TRUE(showNowPlayingPanel());
    ASSERT_TRUE(tabTo("now-playing-more"));
    EXPECT_TRUE(marked(focused()));
    key(Qt::Key_Return);
    ASSERT_TRUE(popupOpen("track-menu-popup", true));
    EXPECT_TRUE(menuHasSleepTimer());
    key(Qt::Key_Escape);
    ASSERT_TRUE(popupOpen("track-menu-popup", false));
}

TEST_P(DesktopPlayer, ListeningModesLyricsButtonOpensTheScreenAboveIt) {
    ASSERT_TRUE(playTrackWithLyrics());
    ASSERT_TRUE(openShell(GetParam()));
    auto& listening = services().get<ui::ListeningModeControl>();
    click("player-bar-listening");
    ASSERT_TRUE(waitUntil([&] { return shown("listening-stage") != nullptr; }));

    QQuickItem* button = shown("listening-lyrics-button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->opacity(), 1.0);
    EXPECT_EQ(accessibleName(button), qs("Lyrics"));
    click(button);
    ASSERT_TRUE(screenOpen());
    ASSERT_TRUE(waitUntil([&] { return highlightedLine() == 2; }));
    EXPECT_TRUE(listening.active());

    // Escape is the screen's: it closes, and listening mode stays with the focus on the
    // button.
    key(Qt::Key_Escape);
    ASSERT_TRUE(screensClosed());
    EXPECT_TRUE(listening.active());
    EXPECT_NE(shown("listening-stage"), nullptr);
    EXPECT_EQ(focused(), button);
    // Focused by the click, it leaves Space to play/pause.
    EXPECT_FALSE(marked(button));
    expectSpaceTogglesPlaybackAlone();

    // From the keyboard.
    ASSERT_NO_FATAL_FAILURE(expectKeysOpenTheScreenFrom(button));

    // A second Escape is listening mode's again.
    key(Qt::Key_Escape);
    EXPECT_FALSE(listening.active());
}

TEST_P(DesktopPlayer, TheNewControlsSpeakBothLanguages) {
    ASSERT_TRUE(playTrackWithLyrics());
    ASSERT_TRUE(openShell(GetParam()));
    ASSERT_TRUE(showNowPlayingPanel());
    const struct {
        l10n::Language language;
        const char* lyrics;
        const char* more;
    } cases[] = {
        {l10n::Language::english, "Lyrics", "More actions"},
        {l10n::Language::vietnamese, "Lời bài hát", "Thêm tác vụ"},
    };
    for (const auto& c : cases) {
        setLanguage(c.language);
        EXPECT_EQ(shown("player-bar-lyrics")->property("tooltip").toString(), qs(c.lyrics));
        EXPECT_EQ(accessibleName(shown("player-bar-lyrics")), qs(c.lyrics));
        EXPECT_EQ(shown("now-playing-more")->property("tooltip").toString(), qs(c.more));
        EXPECT_EQ(accessibleName(shown("now-playing-more")), qs(c.more));
    }
    setLanguage(l10n::Language::english);
}

// Where the notice bar and item meet, in the window; empty when they do not.
QRect overlap(QQuickItem* bar, QQuickItem* item) {
    const auto sceneRect = [](QQuickItem* at) {
        return at->mapRectToScene(QRectF(0, 0, at->width(), at->height())).toAlignedRect();
    };
    return sceneRect(bar).intersected(sceneRect(item));
}

// How many pixels of area differ between two pictures of the window by more than a
// rounding step.
int differingPixels(const QImage& a, const QImage& b, const QRect& area) {
    int differ = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > 6 || std::abs(p.green() - q.green()) > 6 ||
                std::abs(p.blue() - q.blue()) > 6)
                ++differ;
        }
    }
    return differ;
}

// The sleep timer's notice stands beneath what opens over the page: where it stands, the
// running view's "Finish the current track" switch and the lyrics screen's play button
// are drawn as without it and take the click. It shows again once they have closed, and
// goes when the timer is turned off or has ended.
TEST_P(DesktopPlayer, TheTimersNoticeStaysBeneathSheetsAndScreensAndGoesWithTheTimer) {
    ASSERT_TRUE(playTrackWithLyrics());
    ASSERT_TRUE(openShell(GetParam()));
    auto& timer = services().get<audio::SleepTimerController>();
    auto& notices = services().get<ui::Notices>();
    QQuickItem* bar = QmlHarness::find<QQuickItem>(root_, qs("snack-bar"));
    ASSERT_NE(bar, nullptr);
    const auto barShown = [&] { return bar->isVisible() && bar->opacity() == 1.0; };
    const auto startFromTheMenu = [&](const char* choice) {
        click("player-bar-names", Qt::RightButton);
        ASSERT_TRUE(popupOpen("track-menu-popup", true));
        click("menu-sleep-timer");
        ASSERT_TRUE(popupOpen("sleep-timer-sheet", true));
        click(choice);
        ASSERT_TRUE(popupOpen("sleep-timer-sheet", false));
    };
    const auto openRunningView = [&] {
        click("player-bar-sleep-chip");
        ASSERT_TRUE(popupOpen("sleep-timer-sheet", true));
        ASSERT_NE(shown("sleep-running-finish-switch"), nullptr);
        ASSERT_TRUE(QmlHarness::waitForFrame(root_));
    };
    const auto closeSheet = [&] {
        key(Qt::Key_Escape);
        ASSERT_TRUE(popupOpen("sleep-timer-sheet", false));
    };
    const auto openLyrics = [&] {
        click("player-bar-lyrics");
        ASSERT_TRUE(screenOpen());
        ASSERT_TRUE(waitUntil([&] { return highlightedLine() == 2; }));
        ASSERT_TRUE(QmlHarness::waitForFrame(root_));
    };

    // The pictures without a notice: the running view, and the lyrics screen.
    ASSERT_FALSE(notices.shown());
    timer.start(45);
    ASSERT_NO_FATAL_FAILURE(openRunningView());
    const QImage sheetAlone = root_->grabWindow();
    ASSERT_NO_FATAL_FAILURE(closeSheet());
    timer.cancel();
    ASSERT_NO_FATAL_FAILURE(openLyrics());
    const QImage screenAlone = root_->grabWindow();
    key(Qt::Key_Escape);
    ASSERT_TRUE(screensClosed());

    // Started from the menu, the timer reports in a notice that stays.
    ASSERT_NO_FATAL_FAILURE(startFromTheMenu("sleep-preset-45"));
    ASSERT_TRUE(waitUntil(barShown));
    EXPECT_EQ(notices.text(), qs("Music will stop at 23:35 (in 45 min)"));

    // The running view over it: the switch as without the notice, and the click its own.
    ASSERT_NO_FATAL_FAILURE(openRunningView());
    QQuickItem* finish = shown("sleep-running-finish-switch");
    const QRect underSheet = overlap(bar, finish);
    ASSERT_FALSE(underSheet.isEmpty()) << "the notice stands elsewhere";
    EXPECT_EQ(differingPixels(sheetAlone, root_->grabWindow(), underSheet), 0);
    EXPECT_FALSE(timer.state().finishTrack);
    QTest::mouseClick(root_, Qt::LeftButton, {}, underSheet.center());
    EXPECT_TRUE(waitUntil([&] { return timer.state().finishTrack; }));
    QTest::mouseClick(root_, Qt::LeftButton, {}, underSheet.center());
    EXPECT_TRUE(waitUntil([&] { return !timer.state().finishTrack; }));
    EXPECT_EQ(timer.state().mode, SleepTimerMode::minutes);
    ASSERT_NO_FATAL_FAILURE(closeSheet());
    // Shown again, in its own colour.
    ASSERT_TRUE(waitUntil(barShown));
    ASSERT_TRUE(notices.shown());
    ASSERT_TRUE(QmlHarness::waitForFrame(root_));
    const QColor barColor = bar->property("color").value<QColor>();
    const QRect barArea = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height())).toAlignedRect();
    const QColor drawn = root_->grabWindow().pixelColor(barArea.left() + 6, barArea.center().y());
    EXPECT_LE(std::abs(drawn.red() - barColor.red()), 3) << drawn.name().toStdString();
    EXPECT_LE(std::abs(drawn.blue() - barColor.blue()), 3) << drawn.name().toStdString();

    // The lyrics screen over it: the play button likewise.
    ASSERT_NO_FATAL_FAILURE(openLyrics());
    QQuickItem* play = shown("lyrics-play");
    ASSERT_NE(play, nullptr);
    const QRect underScreen = overlap(bar, play);
    ASSERT_FALSE(underScreen.isEmpty()) << "the notice stands elsewhere";
    EXPECT_EQ(differingPixels(screenAlone, root_->grabWindow(), underScreen), 0);
    EXPECT_FALSE(state().isPlaying());
    QTest::mouseClick(root_, Qt::LeftButton, {}, underScreen.center());
    EXPECT_TRUE(waitUntil([&] { return state().isPlaying(); }));
    QTest::mouseClick(root_, Qt::LeftButton, {}, underScreen.center());
    EXPECT_TRUE(waitUntil([&] { return !state().isPlaying(); }));
    EXPECT_EQ(timer.state().mode, SleepTimerMode::minutes);
    key(Qt::Key_Escape);
    ASSERT_TRUE(screensClosed());
    EXPECT_TRUE(waitUntil(barShown));
    EXPECT_TRUE(notices.shown());

    // Turned off in the running view, the timer takes its notice along.
    ASSERT_NO_FATAL_FAILURE(openRunningView());
    click("sleep-turn-off");
    ASSERT_TRUE(popupOpen("sleep-timer-sheet", false));
    EXPECT_EQ(timer.state().mode, SleepTimerMode::off);
    EXPECT_TRUE(waitUntil([&] { return !notices.shown() && !bar->isVisible(); }));

    // Ended with its track, likewise.
    ASSERT_NO_FATAL_FAILURE(startFromTheMenu("sleep-end-of-track"));
    ASSERT_TRUE(waitUntil(barShown));
    EXPECT_EQ(notices.text(), qs("Music will stop when this track ends"));
    EXPECT_EQ(timer.state().mode, SleepTimerMode::endOfTrack);
    player().seek(9000);
    player().play();
    ASSERT_TRUE(waitUntil([&] { return timer.state().mode == SleepTimerMode::off; }, 15000));
    EXPECT_TRUE(waitUntil([&] { return !notices.shown() && !bar->isVisible(); }));
}

INSTANTIATE_TEST_SUITE_P(WideAndMedium, DesktopPlayer, testing::Values(1280, 800),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "px";
                         });

}  // namespace
}  // namespace lumora
