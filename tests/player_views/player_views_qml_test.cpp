// The player's views as QML shows them over the application's container: every view
// loads in both languages, the player bar at three widths, the progress slider, the mini
// player, the quality views, and the keyboard shortcuts through the registered handler.
#include "player_views_fixture.h"

#include "core/app_lifecycle.h"
#include "core/settings/settings_state.h"
#include "data/local/scan/library_scanner.h"
#include "features/player/player_keys.h"
#include "features/player/quality_info_model.h"
#include "lumora/desktop_settings.h"
#include "shell/key_filter.h"
#include "ui/controls/seek_bar_model.h"
#include "ui/player/listening_mode.h"
#include "ui/player/right_panel.h"
#include "ui/theme/theme.h"

#include <QFile>
#include <QFontMetricsF>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QtMath>

namespace lumora {
namespace {

using player_views::PlayerKeyFacts;
using player_views::PlayerKeys;
using player_views::PlayerKeyTargets;
using test::PlayerViewsTest;
using test::QmlHarness;

// -- Every view loads in both languages ----------------------------------------------

struct LoadCase {
    // The QML file's name without its ending; it goes into the resource path and into the test's
    // name.
    const char* view;
    l10n::Language language;
};

// WithParamInterface adds the parameter to a fixture that already has a test base class of its
// own.
class PlayerViewLoads : public PlayerViewsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(PlayerViewLoads, WithoutWarnings) {
    // Set before the view loads, so its texts are evaluated in this language from the start.
    setLanguage(GetParam().language);
    QObject* view =
        qml.load(QStringLiteral("qrc:/Lumora/%1.qml").arg(QLatin1String(GetParam().view)));
    ASSERT_NE(view, nullptr);
}

// Sixteen views in two languages make 32 cases. A new view needs just its name in this list.
std::vector<LoadCase> loadCases() {
    std::vector<LoadCase> cases;
    for (const char* view :
         {"PlayerBar", "PlayerBarSummary", "PlayerBarControls", "VolumePopup", "TransportControls",
          "PlayerControls", "PlayerToggleButton", "PlayerProgress", "PlayerSeekBar", "QualityLine",
          "PlayerQualityInfo", "BarBadge", "PlayerLikeButton", "MiniPlayer", "MiniProgressLine",
          "PlayerShortcuts"}) {
        cases.push_back({view, l10n::Language::english});
        cases.push_back({view, l10n::Language::vietnamese});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(PlayerViews, PlayerViewLoads, ::testing::ValuesIn(loadCases()),
                         [](const ::testing::TestParamInfo<LoadCase>& info) {
                             // Gives names such as PlayerBar_en. They have to be unique and hold
                             // only letters, digits and underscores, which is why the language is
                             // added as a short ending.
                             return std::string(info.param.view) +
                                    (info.param.language == l10n::Language::english ? "_en"
                                                                                    : "_vi");
                         });

// -- Keyboard shortcuts through the registered handler --------------------------------

// The player's side of the handler, recorded: what the keys asked for, and the facts
// those requests change.
struct RecordingPlayer {
    // Read afresh by the handler for a key, so what one key changes here is what the next one
    // starts from.
    PlayerKeyFacts facts;
    QStringList calls;

    // The callbacks keep a pointer to this object, so it must not be moved or destroyed while keys
    // can still reach them.
    PlayerKeyTargets targets() {
        return {
            .togglePlay = [this] { calls << QStringLiteral("togglePlay"); },
            .next = [this] { calls << QStringLiteral("next"); },
            .previous = [this] { calls << QStringLiteral("previous"); },
            .setVolume =
                [this](double v) {
                    calls << QStringLiteral("volume %1").arg(v);
                    // Written back so that a repeat steps on from the new volume: 0.5, 0.6, 0.7.
                    // Without it a held key would ask for 0.6 again and again.
                    facts.volume = v;
                },
            .seek =
                [this](double ms) {
                    calls << QStringLiteral("seek %1").arg(ms);
                    // Moves the recorded position for the same reason: the next repeat adds its 10
                    // s to this one.
                    facts.positionMs = static_cast<qint64>(ms);
                },
            .toggleLike = [this] { calls << QStringLiteral("like"); },
            .toggleListeningMode =
                [this] {
                    calls << QStringLiteral("listening");
                    facts.listeningMode = !facts.listeningMode;
                },
            .leaveListeningMode =
                [this] {
                    calls << QStringLiteral("leave listening");
                    facts.listeningMode = false;
                    // Leaving listening mode ends full screen with it, so the recorded facts
                    // cannot end up in full screen outside the mode.
                    facts.fullscreen = false;
                },
            .toggleFullscreen =
                [this] {
                    calls << QStringLiteral("fullscreen");
                    facts.fullscreen = !facts.fullscreen;
                },
            .leaveFullscreen =
                [this] {
                    calls << QStringLiteral("leave fullscreen");
                    facts.fullscreen = false;
                },
        };
    }

    // Hands over the calls and empties the list in one step, so a check sees just what was asked
    // since the one before.
    QStringList take() { return std::exchange(calls, {}); }
};

class PlayerKeysTest : public PlayerViewsTest {
protected:
    void SetUp() override {
        // The field, the button and the row are three kinds of focus target: one takes text, and
        // the other two can be pressed with Space. Their counters tell whether a key reached the
        // item itself.
        shown_ = window(R"(
            PlayerShortcuts {
                anchors.fill: parent
                Column {
                    TextField { objectName: "field"; width: 200 }
                    Button {
                        objectName: "button"; text: "OK"
                        property int clicks: 0
                        onClicked: clicks += 1
                    }
                    KeyboardActivatable {
                        objectName: "row"; width: 200; height: 40
                        property int activations: 0
                        onActivated: activations += 1
                    }
                }
            })");
        ASSERT_NE(shown_, nullptr);
        keys_ = shown_->findChild<PlayerKeys*>();
        ASSERT_NE(keys_, nullptr);
        // The view has to have registered its handler by now, since send() reaches the keys
        // through the container's filter.
        ASSERT_TRUE(keys_->registered());
        player_.facts.hasCurrent = true;
        player_.facts.volume = 0.5;
        player_.facts.positionMs = 60000;
        player_.facts.durationMs = 200000;
        // Points the handler at the recorded player in place of the real one. The facts set above
        // leave out the width and the focus: the tests change those on the window itself, by
        // resizing it or moving the focus.
        keys_->bind(
            filter(), [this] { return player_.facts; }, player_.targets());
    }

    shell::KeyFilter& filter() { return services().get<shell::KeyFilter>(); }

    // Offers one event to the registered handlers; true when consumed.
    bool send(int key, Qt::KeyboardModifiers m = Qt::NoModifier, bool repeat = false) {
        // Goes straight to the registered handlers and bypasses the window, so the focused item
        // does not see this key. QTest::keyClick is used where the item's own reaction matters.
        const QKeyEvent event(QEvent::KeyPress, key, m, QString(), repeat);
        return filter().dispatch(event);
    }

    void focus(const char* name) {
        QQuickItem* target = item(shown_, name);
        ASSERT_NE(target, nullptr);
        // The reason matters as much as the focus: Tab stands for focus given by the keyboard, and
        // a button focused that way keeps Space for itself.
        target->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(target->hasActiveFocus()) << name;
    }

    QQuickWindow* shown_ = nullptr;
    // Set to null by the test that deletes the view's handler.
    PlayerKeys* keys_ = nullptr;
    RecordingPlayer player_;
};

TEST_F(PlayerKeysTest, HeldKeysActOnceOrRepeatAsTheTableSays) {
    struct Row {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        // How many auto-repeats follow the first press.
        int repeats;
        // Expected of the first press and of each repeat alike. A repeat can be consumed and still
        // do nothing, so calls may be shorter than the number of events.
        bool consumed;
        QStringList calls;
    };
    const auto ctrl = Qt::ControlModifier;
    const auto shift = Qt::ShiftModifier;
    // Held Ctrl+Right sends five events, all consumed, and asks for one skip. Held Shift+Right
    // sends three and seeks from 60000 to 70000, 80000 and 90000, as the recorded position
    // follows. Ctrl+Up with one repeat goes from 0.5 to 0.6 and 0.7.
    const Row rows[] = {
        {"held ctrl+right skips once", Qt::Key_Right, ctrl, 4, true, {"next"}},
        {"held ctrl+left goes back once", Qt::Key_Left, Qt::MetaModifier, 2, true, {"previous"}},
        {"held shift+right keeps seeking",
         Qt::Key_Right,
         shift,
         2,
         true,
         {"seek 70000", "seek 80000", "seek 90000"}},
        {"ctrl+shift+right passes", Qt::Key_Right, ctrl | shift, 0, false, {}},
        {"alt+left passes", Qt::Key_Left, Qt::AltModifier, 0, false, {}},
        {"ctrl+up repeats", Qt::Key_Up, ctrl, 1, true, {"volume 0.6", "volume 0.7"}},
        {"ctrl+s likes once", Qt::Key_S, ctrl, 3, true, {"like"}},
        {"f11 outside listening mode passes", Qt::Key_F11, {}, 0, false, {}},
        {"escape outside listening mode passes", Qt::Key_Escape, {}, 0, false, {}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(send(row.key, row.modifiers), row.consumed) << row.name;
        for (int i = 0; i < row.repeats; ++i)
            EXPECT_EQ(send(row.key, row.modifiers, true), row.consumed) << row.name << " repeat";
        // Also empties the list, so the next row starts without these calls.
        EXPECT_EQ(player_.take(), row.calls) << row.name;
    }

    // Shift+Left at 4 s seeks to 0, not below.
    player_.facts.positionMs = 4000;
    // 4000 - 10000 would be -6000, so the target is 0; the repeat starts at 0 and asks for 0
    // again.
    EXPECT_TRUE(send(Qt::Key_Left, shift));
    EXPECT_TRUE(send(Qt::Key_Left, shift, true));
    EXPECT_EQ(player_.take(), (QStringList{"seek 0", "seek 0"}));
}

TEST_F(PlayerKeysTest, SpaceGoesToTheTextFieldAndToAFocusedButton) {
    focus("field");
    // While the field has the focus, neither Space nor Ctrl+Right is taken, so typing and moving
    // by word still work.
    EXPECT_FALSE(send(Qt::Key_Space));
    EXPECT_FALSE(send(Qt::Key_Right, Qt::ControlModifier));
    // Sent through the window this time, to see the spaces arrive in the text, the leading one
    // included.
    QTest::keyClick(shown_, Qt::Key_Space, Qt::NoModifier);
    QTest::keyClick(shown_, Qt::Key_A, Qt::NoModifier);
    QTest::keyClick(shown_, Qt::Key_Space, Qt::NoModifier);
    QTest::keyClick(shown_, Qt::Key_B, Qt::NoModifier);
    EXPECT_EQ(item(shown_, "field")->property("text").toString(), QStringLiteral(" a b"));

    focus("button");
    // The Tab focus from focus() makes the button keep Space, so the handler lets it pass and the
    // key below clicks the button.
    EXPECT_FALSE(send(Qt::Key_Space));
    QTest::keyClick(shown_, Qt::Key_Space);
    EXPECT_EQ(item(shown_, "button")->property("clicks").toInt(), 1);
    // Covers the field and the button together: none of the keys so far has reached the player.
    EXPECT_TRUE(player_.take().isEmpty());

    // A button given the focus other than by the keyboard leaves Space to the player.
    focus("field");
    item(shown_, "button")->forceActiveFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(item(shown_, "button")->hasActiveFocus());
    QTest::keyClick(shown_, Qt::Key_Space);
    // Still the one click from before: this Space went to the player.
    EXPECT_EQ(item(shown_, "button")->property("clicks").toInt(), 1);
    EXPECT_EQ(player_.take(), QStringList{"togglePlay"});
}

// On a row the keyboard focused, a held Space presses it once, as on any pressable control;
// on a button that has the focus other than by the keyboard (back from what its click
// opened) it toggles playback once: the repeats and the release do neither again.
TEST_F(PlayerKeysTest, HeldSpaceTogglesOnceAndNeverPressesWhatHasTheFocus) {
    const struct {
        const char* name;
        Qt::FocusReason reason;
        const char* count;
        // The expected count on the item. At 0 the press belongs to the player instead, so the
        // same number also decides which calls are expected below.
        int presses;
    } cases[] = {{"row", Qt::TabFocusReason, "activations", 1},
                 {"button", Qt::OtherFocusReason, "clicks", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the focus away first, so that the next line is a real change of focus with the
        // case's own reason.
        focus("field");
        item(shown_, c.name)->forceActiveFocus(c.reason);
        ASSERT_TRUE(item(shown_, c.name)->hasActiveFocus());
        QTest::keyPress(shown_, Qt::Key_Space);
        for (int i = 0; i < 5; ++i) {
            // The repeats are built by hand, as QTest::keyPress does not mark an event as an
            // auto-repeat.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier,
                             QStringLiteral(" "), true);
            // Delivered at once to the window, so the repeats come between the press and the
            // release in the right order.
            QCoreApplication::sendEvent(shown_, &repeat);
        }
        // Controls often act on the release, so a release that got through would show up as an
        // extra click in the count below.
        QTest::keyRelease(shown_, Qt::Key_Space);
        EXPECT_EQ(player_.take(), c.presses ? QStringList{} : QStringList{"togglePlay"});
        EXPECT_EQ(item(shown_, c.name)->property(c.count).toInt(), c.presses);
    }
}

TEST_F(PlayerKeysTest, EscapeLeavesFullScreenFirstThenListeningMode) {
    EXPECT_TRUE(send(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_TRUE(send(Qt::Key_F11));
    // A held F11 must not switch straight back; the repeat passes and full screen stays on, as the
    // next line checks.
    EXPECT_FALSE(send(Qt::Key_F11, {}, true));
    EXPECT_TRUE(player_.facts.fullscreen);
    EXPECT_TRUE(send(Qt::Key_Escape));
    // The first Escape ended full screen alone, so it takes a second one to leave listening mode.
    EXPECT_TRUE(player_.facts.listeningMode);
    EXPECT_FALSE(player_.facts.fullscreen);
    EXPECT_TRUE(send(Qt::Key_Escape));
    EXPECT_FALSE(player_.facts.listeningMode);
    EXPECT_EQ(player_.take(),
              (QStringList{"listening", "fullscreen", "leave fullscreen", "leave listening"}));
    // With both modes off, Escape is free again for whatever else wants it.
    EXPECT_FALSE(send(Qt::Key_Escape));
}

TEST_F(PlayerKeysTest, BelowSixHundredPixelsTheListeningKeysPassButTheOthersAct) {
    shown_->setWidth(480);
    // A resize may take effect later than the call, and the keys are to be tried at the new width.
    ASSERT_TRUE(test::waitUntil([&] { return shown_->width() == 480; }));
    // Listening mode is on, so F11 and Escape would act in a wide window and the width is what
    // makes them pass.
    player_.facts.listeningMode = true;
    EXPECT_FALSE(send(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(send(Qt::Key_F11));
    EXPECT_FALSE(send(Qt::Key_Escape));
    EXPECT_TRUE(send(Qt::Key_Space));
    EXPECT_EQ(player_.take(), QStringList{"togglePlay"});
}

TEST_F(PlayerKeysTest, TheHandlerLeavesWithItsView) {
    // A difference is checked, not a total, as the application may have handlers of its own.
    const int before = filter().handlerCount();
    delete keys_;
    keys_ = nullptr;
    // A handler left behind would go on being called for a view that is gone. Space passing below
    // shows the same from the outside.
    EXPECT_EQ(filter().handlerCount(), before - 1);
    EXPECT_FALSE(send(Qt::Key_Space));
}

// The shortcuts wired to the container's own player and listening mode.
TEST_F(PlayerViewsTest, TheShortcutsReachThePlayerAndListeningMode) {
    QQuickWindow* shown = window("PlayerShortcuts { anchors.fill: parent }");
    ASSERT_NE(shown, nullptr);
    auto& filter = services().get<shell::KeyFilter>();
    auto send = [&](int key, Qt::KeyboardModifiers m, bool repeat = false) {
        const QKeyEvent event(QEvent::KeyPress, key, m, QString(), repeat);
        return filter.dispatch(event);
    };
    // The count of presses below depends on this start: one press and nine repeats are ten steps
    // of 0.1, from full to nothing.
    ASSERT_DOUBLE_EQ(state().volume(), 1.0);
    EXPECT_TRUE(send(Qt::Key_Down, Qt::ControlModifier));
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(send(Qt::Key_Down, Qt::ControlModifier, true));
    // Exact, not near: a tiny remainder would mean the real player is not quite silent.
    EXPECT_EQ(state().volume(), 0.0);

    auto& listening = services().get<ui::ListeningModeControl>();
    EXPECT_FALSE(listening.active());
    // Here the key goes through to the container's own control, with no recording in between.
    EXPECT_TRUE(send(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_TRUE(listening.active());
    // No host answers here, so full screen stays off and Escape leaves the mode.
    EXPECT_TRUE(send(Qt::Key_F11, {}));
    EXPECT_FALSE(listening.fullscreen());
    EXPECT_TRUE(send(Qt::Key_Escape, {}));
    EXPECT_FALSE(listening.active());
}

// -- The player bar --------------------------------------------------------------------

TEST_F(PlayerViewsTest, ThePlayerBarWithNothingPlaying) {
    QQuickWindow* shown = window(
        "PlayerBar { anchors.left: parent.left; anchors.right: "
        "parent.right; anchors.bottom: parent.bottom; height: 72 }");
    ASSERT_NE(shown, nullptr);
    QQuickItem* nothing = item(shown, "player-bar-nothing");
    ASSERT_NE(nothing, nullptr);
    EXPECT_TRUE(nothing->isVisible());
    EXPECT_EQ(nothing->property("text").toString(), QStringLiteral("Nothing playing"));
    // Without a track these have nothing to act on, whereas shuffle and repeat below are settings
    // and stay usable.
    for (const char* name : {"transport-previous", "transport-play", "transport-next"})
        EXPECT_FALSE(item(shown, name)->isEnabled()) << name;
    for (const char* name : {"transport-shuffle", "transport-repeat"})
        EXPECT_TRUE(item(shown, name)->isEnabled()) << name;
    EXPECT_FALSE(item(shown, "player-bar-quality-info")->isVisible());
    // A slider that could be dragged would ask for a seek within no track.
    EXPECT_FALSE(item(shown, "seek-bar-slider")->property("interactive").toBool());

    // Shuffle and repeat still change the stored modes.
    QTest::mouseClick(shown, Qt::LeftButton, {}, at(item(shown, "transport-shuffle")));
    QTest::mouseClick(shown, Qt::LeftButton, {}, at(item(shown, "transport-repeat")));
    // The state is read back from the bridge, so the click has gone the whole way and not just
    // changed the button.
    EXPECT_TRUE(state().shuffle());
    EXPECT_EQ(state().repeat(), ui::PlayerStateBridge::RepeatAll);
    EXPECT_EQ(item(shown, "transport-repeat")->property("tooltip").toString(),
              QStringLiteral("Repeat: all"));

    // The same item is read again without a reload, so its text has to follow the language while
    // shown.
    setLanguage(l10n::Language::vietnamese);
    EXPECT_EQ(nothing->property("text").toString(), QStringLiteral("Chưa phát gì"));
}

// A playing track whose file is deleted and rescanned away keeps its names on the player
// bar and the now-playing panel while it plays on; the next track replaces them.
TEST_F(PlayerViewsTest, APlayingTrackThatLeavesTheLibraryKeepsItsNames) {
    const QStringList ids =
        addTracks(2, {QStringLiteral("Bài đang phát"), QStringLiteral("Bài sau")});
    ASSERT_EQ(ids.size(), 2);
    // Read now, because the record that holds it leaves the library during the test.
    const QString file = tracks().value(ids[0]).location();
    ASSERT_TRUE(play(ids));
    QQuickWindow* shown = window(
        "Column { anchors.fill: parent\n"
        "    PlayerBar { width: parent.width; height: 72 }\n"
        "    NowPlayingPanel { width: 320; height: 600 }\n"
        "}");
    ASSERT_NE(shown, nullptr);
    QQuickItem* title = item(shown, "track-name-title-marquee");
    QQuickItem* artists = item(shown, "track-name-artists-marquee");
    // Looked up inside the panel's title, so that an item of the same name elsewhere in the window
    // is not taken.
    QQuickItem* panelTitle = item(item(shown, "now-playing-title"), "name-detail-original");
    QQuickItem* panelArtists = item(shown, "now-playing-artists");
    ASSERT_TRUE(title && artists && panelTitle && panelArtists);
    // Checks the bar and the panel together. Both tracks have the same artist, so the artist shows
    // that the names are not blank and the title tells which track they belong to.
    const auto showsNames = [&](const QString& name) {
        return title->property("text").toString().contains(name) &&
               artists->property("text").toString().contains(QStringLiteral("Nghệ sĩ")) &&
               panelTitle->property("text").toString().contains(name) &&
               panelArtists->property("text").toString().contains(QStringLiteral("Nghệ sĩ"));
    };
    ASSERT_TRUE(test::waitUntil([&] { return showsNames(QStringLiteral("Bài đang phát")); }));

    ASSERT_TRUE(QFile::remove(file));
    QObject receiver;
    // Empty until the scan reports back, so the wait can tell a scan still running from one that
    // failed.
    std::optional<bool> rescanned;
    services().get<LibraryScanner>().rescanAll(
        &receiver, [&](Result<ScanSummary> summary) { rescanned = summary.ok(); });
    ASSERT_TRUE(test::waitUntil([&] { return rescanned.has_value(); }, 30000));
    ASSERT_TRUE(*rescanned);
    // The record has to be gone before the names are checked, or they could still come from the
    // library and the test would show nothing.
    ASSERT_TRUE(test::waitUntil([&] { return !tracks().contains(ids[0]); }));

    // The player goes on with an id that the library no longer knows, so the views cannot find the
    // names by looking it up.
    EXPECT_EQ(state().currentTrackId(), ids[0]);
    EXPECT_TRUE(state().isPlaying());
    EXPECT_FALSE(item(shown, "player-bar-nothing")->isVisible());
    EXPECT_FALSE(item(shown, "now-playing-empty")->isVisible());
    // Checked without a wait: the names must still be there now, and not come back after a gap.
    EXPECT_TRUE(showsNames(QStringLiteral("Bài đang phát")));

    // The kept names must not stick: the next track is in the library and replaces them in both
    // places.
    player().next();
    EXPECT_TRUE(test::waitUntil([&] { return showsNames(QStringLiteral("Bài sau")); }));
}

TEST_F(PlayerViewsTest, ThePlayerBarDropsItsControlsInOrderAsTheWindowNarrows) {
    const QStringList ids = addTracks(1);
    ASSERT_EQ(ids.size(), 1);
    // The quality part needs a track with a known format, so one plays before the bar is built.
    ASSERT_TRUE(play(ids));
    QQuickWindow* shown = window(
        "PlayerBar { anchors.left: parent.left; anchors.right: "
        "parent.right; anchors.bottom: parent.bottom; height: 72 }");
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(item(shown, "player-bar-nothing")->isVisible());
    EXPECT_TRUE(item(shown, "transport-play")->isEnabled());

    struct Row {
        int width;
        bool quality, devices, inlineVolume;
    };
    // The controls' area is 5/12 of the bar's free width.
    const Row rows[] = {{1280, true, true, true},
                        {1000, false, true, false},
                        {640, false, true, false},
                        {600, false, false, false}};
    // The devices button needs an area of 240 px, which is 5/12 of 576. The bar at 640 has that
    // much free width and the one at 600 does not. At 1000 the window is under the 1100 px that
    // the quality part and the inline volume are tried at in the rules test, so both are gone.
    for (const Row& row : rows) {
        shown->setWidth(row.width);
        ASSERT_TRUE(test::waitUntil([&] { return shown->width() == row.width; })) << row.width;
        // Lets the layout settle after the resize, so that the visibilities read below belong to
        // this width.
        QCoreApplication::processEvents();
        const double area = item(shown, "player-bar-controls")->width();
        EXPECT_EQ(item(shown, "player-bar-quality-info")->isVisible(), row.quality)
            << row.width << " area " << area;
        EXPECT_EQ(item(shown, "player-bar-devices")->isVisible(), row.devices) << row.width;
        EXPECT_EQ(item(shown, "player-bar-volume")->isVisible(), row.inlineVolume) << row.width;
        // The opposite of the inline slider at each width, so exactly one way to set the volume is
        // on show.
        EXPECT_EQ(item(shown, "player-bar-volume-popup")->isVisible(), !row.inlineVolume)
            << row.width;
        for (const char* always : {"player-bar-lyrics", "player-bar-queue", "player-bar-listening",
                                   "player-bar-panel"})
            EXPECT_TRUE(item(shown, always)->isVisible()) << always << " at " << row.width;
    }
    // From the generated file: 16 bit at 44.1 kHz.
    EXPECT_EQ(item(shown, "player-bar-quality")->property("text").toString(),
              QStringLiteral("WAV 16/44.1"));
}

TEST_F(PlayerViewsTest, ThePanelButtonsShowWhatThePanelShows) {
    QQuickWindow* shown = window(
        "PlayerBar { anchors.left: parent.left; anchors.right: "
        "parent.right; anchors.bottom: parent.bottom; height: 72 }");
    ASSERT_NE(shown, nullptr);
    auto& panel = services().get<ui::RightPanelControl>();
    const QColor primary = services().get<ui::Theme>().primary();
    // A button counts as lit when its icon has the theme's primary colour.
    auto lit = [&](const char* name) {
        return item(shown, name)->property("iconColor").value<QColor>() == primary;
    };
    auto click = [&](const char* name) {
        QTest::mouseClick(shown, Qt::LeftButton, {}, at(item(shown, name)));
    };
    // The test starts from a closed panel whatever state it finds, as the clicks below toggle it.
    if (panel.dockedOpen())
        click("player-bar-panel");
    ASSERT_FALSE(panel.dockedOpen());

    click("player-bar-queue");
    EXPECT_EQ(panel.mode(), QStringLiteral("queue"));
    EXPECT_TRUE(panel.dockedOpen());
    EXPECT_TRUE(lit("player-bar-queue"));
    EXPECT_TRUE(lit("player-bar-panel"));
    EXPECT_FALSE(lit("player-bar-devices"));

    click("player-bar-panel");
    EXPECT_FALSE(panel.dockedOpen());
    // A closed panel lights neither button, though the queue is still its mode.
    EXPECT_FALSE(lit("player-bar-queue"));
    EXPECT_FALSE(lit("player-bar-panel"));
    click("player-bar-panel");
    EXPECT_TRUE(panel.dockedOpen());
    // Closing keeps the mode, so opening the panel again brings the queue back.
    EXPECT_EQ(panel.mode(), QStringLiteral("queue"));

    click("player-bar-devices");
    EXPECT_TRUE(lit("player-bar-devices"));
    // One panel holds one mode at a time, so the devices take the light from the queue.
    EXPECT_FALSE(lit("player-bar-queue"));
}

// The window is 1000 px wide because at that width the bar swaps its inline slider for the pop-up
// button.
TEST_F(PlayerViewsTest, TheVolumePopUpWritesAtOnceAndFollowsTheMute) {
    QQuickWindow* shown = window(
        "PlayerBar { anchors.left: parent.left; anchors.right: "
        "parent.right; anchors.bottom: parent.bottom; height: 72 }",
        1000);
    ASSERT_NE(shown, nullptr);
    QQuickItem* button = item(shown, "player-bar-volume-popup");
    ASSERT_TRUE(button->isVisible());
    player().toggleMute();
    EXPECT_EQ(button->property("iconName").toString(), QStringLiteral("volume_off"));
    QTest::mouseClick(shown, Qt::LeftButton, {}, at(button));
    QQuickItem* slider = nullptr;
    // The slider is looked up anew in each round, since it may not exist before the pop-up opens.
    // Its width has to be above 0, because the pointer positions below are fractions of it.
    ASSERT_TRUE(test::waitUntil([&] {
        slider = item(shown, "volume-popup-slider");
        return slider && slider->isVisible() && slider->width() > 0;
    }));
    // While muted the slider shows 0, not the volume that the mute is holding back.
    EXPECT_DOUBLE_EQ(slider->property("value").toDouble(), 0.0);
    // A press and a move write the volume before any release.
    QTest::mousePress(shown, Qt::LeftButton, {}, at(slider, QPointF(slider->width() * 0.2, 10)));
    QTest::mouseMove(shown, at(slider, QPointF(slider->width() * 0.5, 10)));
    // Moving the slider also lifts the mute; otherwise the volume would change with nothing to
    // hear.
    EXPECT_FALSE(state().muted());
    // The pointer lands on whole pixels and the handle takes some room, so the middle is only
    // about 0.5.
    EXPECT_NEAR(state().volume(), 0.5, 0.02);
    QTest::mouseRelease(shown, Qt::LeftButton, {}, at(slider, QPointF(slider->width() * 0.5, 10)));
    player().setVolume(0.9);
    // After a drag the slider must still follow a volume that is set elsewhere, and not stay at
    // the value it was dragged to.
    EXPECT_NEAR(slider->property("value").toDouble(), 0.9, 1e-9);
}

// -- The bar's title -------------------------------------------------------------------

TEST_F(PlayerViewsTest, TheBarTitleScrollsUnderThePointerOnlyWhenItDoesNotFit) {
    const QStringList ids =
        addTracks(2, {QStringLiteral("Một buổi chiều mưa rất dài trên những con phố cũ của Hà Nội"),
                      QStringLiteral("Ngắn")});
    ASSERT_EQ(ids.size(), 2);
    ASSERT_TRUE(play(ids));
    // Paused, or the ten-second track could end during the waits and the short title would take
    // over.
    player().pause();
    QQuickWindow* shown = window("PlayerBarSummary { width: 320; height: 72 }");
    ASSERT_NE(shown, nullptr);
    QQuickItem* title = item(shown, "track-name-title-marquee");
    ASSERT_NE(title, nullptr);
    // The text shown at rest, which is the one cut with an ellipsis.
    QQuickItem* plain = QmlHarness::find<QQuickItem>(title, QStringLiteral("marquee-plain"));
    ASSERT_NE(plain, nullptr);
    const auto scrolling = [&] { return title->property("scrolling").toBool(); };

    // Too long for the bar: it would scroll, and does once the pointer rests on it.
    ASSERT_TRUE(test::waitUntil([&] { return title->property("overflows").toBool(); }));
    // Too long, yet still: the pointer has not been put on the title so far.
    EXPECT_FALSE(scrolling());
    EXPECT_TRUE(plain->property("truncated").toBool());
    QTest::mouseMove(shown, at(title));
    EXPECT_TRUE(test::waitUntil(scrolling));

    // A hidden window stops it; shown again, it goes on.
    auto& lifecycle = services().get<AppLifecycle>();
    // The pointer stays where it is from here on, so each stop and start below has a single cause.
    lifecycle.set(AppLifecycleState::Hidden);
    EXPECT_FALSE(scrolling());
    lifecycle.set(AppLifecycleState::Resumed);
    EXPECT_TRUE(scrolling());

    // Reduced motion: the title stays put, cut with an ellipsis.
    auto& desktop = services().get<DesktopSettings>();
    // A changed copy of the current appearance, so the other settings keep their values.
    DesktopAppearance still = desktop.value();
    still.animationsEnabled = false;
    desktop.set(still);
    EXPECT_FALSE(scrolling());
    EXPECT_TRUE(plain->isVisible());
    EXPECT_TRUE(plain->property("truncated").toBool());
    still.animationsEnabled = true;
    desktop.set(still);
    EXPECT_TRUE(scrolling());

    // A title that fits never scrolls, also under the pointer.
    player().next();
    // Waits for the short title to be measured, as the checks after it would otherwise see the
    // long one.
    ASSERT_TRUE(test::waitUntil([&] { return !title->property("overflows").toBool(); }));
    EXPECT_TRUE(plain->property("text").toString().contains(QStringLiteral("Ngắn")));
    EXPECT_FALSE(scrolling());
    EXPECT_FALSE(plain->property("truncated").toBool());
}

// -- Progress --------------------------------------------------------------------------

TEST_F(PlayerViewsTest, TheProgressDragPreviewsAndSeeksOnceAtItsEnd) {
    const QStringList ids = addTracks(1);
    ASSERT_EQ(ids.size(), 1);
    ASSERT_TRUE(play(ids));
    // Stopped at 0, so that a change of position during the drag could come from a seek alone.
    player().pause();
    player().seek(0);
    QQuickWindow* shown = window(
        "PlayerProgress { objectName: \"progress\"; x: 20; y: 100; "
        "width: 400 }");
    ASSERT_NE(shown, nullptr);
    QQuickItem* slider = item(shown, "player-progress-slider");
    QQuickItem* left = item(shown, "player-times-position");
    QQuickItem* right = item(shown, "player-times-duration");
    ASSERT_TRUE(slider && left && right);
    EXPECT_EQ(right->property("text").toString(), QStringLiteral("0:10"));
    auto* model = item(shown, "progress")->findChild<ui::SeekBarModel*>();
    ASSERT_NE(model, nullptr);
    // Counts the seeks where they are asked for, so that several landing on the same position
    // would still be seen.
    QSignalSpy seeks(model, &ui::SeekBarModel::seekRequested);

    const double w = slider->width();
    QTest::mousePress(shown, Qt::LeftButton, {}, at(slider, QPointF(w * 0.1, 10)));
    // The last move goes to 1.2 times the width, past the right end, as a pointer often does in a
    // drag.
    for (double f : {0.3, 0.6, 0.95, 1.2})
        QTest::mouseMove(shown, at(slider, QPointF(w * f, 10)));
    EXPECT_EQ(seeks.count(), 0);
    EXPECT_EQ(state().position(), 0);
    // The label shows the end of the track while the position is still 0: it previews the drag,
    // held to the length of ten seconds.
    EXPECT_EQ(left->property("text").toString(), QStringLiteral("0:10"));
    QTest::mouseRelease(shown, Qt::LeftButton, {}, at(slider, QPointF(w * 1.2, 10)));
    // One seek for five pointer positions. Seeking on each move would make the player jump about
    // under the pointer.
    ASSERT_EQ(seeks.count(), 1);
    // The pointer is released beyond the end, and the request is for the duration itself and no
    // more.
    EXPECT_DOUBLE_EQ(seeks.at(0).at(0).toDouble(), static_cast<double>(state().duration()));
    EXPECT_EQ(state().position(), state().duration());
}

TEST_F(PlayerViewsTest, AProgressWithoutADurationIsDisabledAtZero) {
    // Set straight on the player state, as a playing file from addTracks() has a length.
    player::PlayerState unknown = stateHolder().value();
    unknown.queue = {{QStringLiteral("q1"), QStringLiteral("tr_gone")}};
    unknown.currentIndex = 0;
    // Not 0 on purpose: the slider's 0 below then comes from the missing duration and not from the
    // position.
    unknown.position = std::chrono::milliseconds(3000);
    unknown.duration = std::chrono::milliseconds(0);
    stateHolder().set(unknown);
    QQuickWindow* shown = window("PlayerProgress { y: 100; width: 400 }");
    ASSERT_NE(shown, nullptr);
    QQuickItem* slider = item(shown, "player-progress-slider");
    EXPECT_FALSE(slider->property("interactive").toBool());
    EXPECT_DOUBLE_EQ(slider->property("value").toDouble(), 0.0);
    EXPECT_EQ(item(shown, "player-times-duration")->property("text").toString(),
              QStringLiteral("0:00"));
}

// The times grow from four to eight characters: 3611 s is 1:00:11, 3725 s is 1:02:05 and 36000 s
// is 10:00:00. The width of 240 leaves the two cells little room.
TEST_F(PlayerViewsTest, EachTimeFitsOnOneLineInItsCell) {
    const struct {
        qint64 positionMs;
        qint64 durationMs;
        const char* position;
        const char* duration;
    } cases[] = {
        {71'000, 214'000, "1:11", "3:34"},      {3'599'000, 3'599'000, "59:59", "59:59"},
        {71'000, 3'600'000, "1:11", "1:00:00"}, {3'611'000, 3'725'000, "1:00:11", "1:02:05"},
        {0, 36'000'000, "0:00", "10:00:00"},
    };
    // Kept for the whole test and changed a little for each case, so the queue with its one entry
    // stays the same.
    player::PlayerState held = stateHolder().value();
    held.queue = {{QStringLiteral("q1"), QStringLiteral("tr_gone")}};
    held.currentIndex = 0;
    stateHolder().set(held);
    QQuickWindow* shown = window("PlayerProgress { objectName: \"progress\"; y: 100; width: 240 }");
    ASSERT_NE(shown, nullptr);
    QQuickItem* progress = item(shown, "progress");
    QQuickItem* left = item(shown, "player-times-position");
    QQuickItem* right = item(shown, "player-times-duration");
    ASSERT_TRUE(progress && left && right);
    // The height of one line in the label's own font, to compare with the label's height below.
    const double lineHeight = QFontMetricsF(left->property("font").value<QFont>()).height();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        held.position = std::chrono::milliseconds(c.positionMs);
        held.duration = std::chrono::milliseconds(c.durationMs);
        stateHolder().set(held);
        EXPECT_EQ(left->property("text").toString(), QLatin1String(c.position));
        EXPECT_EQ(right->property("text").toString(), QLatin1String(c.duration));
        for (QQuickItem* label : {left, right}) {
            // The text's own width may not exceed the cell's; the small margin is for rounding in
            // the layout.
            EXPECT_LE(label->property("contentWidth").toDouble(), label->width() + 1e-6);
            EXPECT_NEAR(label->height(), lineHeight, 1e-6);  // one line
        }
        // Same cells, at the two ends of the row, apart.
        EXPECT_DOUBLE_EQ(left->width(), right->width());
        EXPECT_DOUBLE_EQ(left->y(), right->y());
        EXPECT_DOUBLE_EQ(left->x(), 0);
        EXPECT_DOUBLE_EQ(right->x() + right->width(), progress->width());
        // A gap has to remain between the cells, or the two times would read as one.
        EXPECT_LT(left->x() + left->width(), right->x());
    }
}

// The bar's times keep their 44 px boxes while they fit and widen them alike when one
// does not (an hour or more, text scaled up), so neither is cut.
TEST_F(PlayerViewsTest, TheBarTimesAreNeverCut) {
    const struct {
        qint64 positionMs;
        qint64 durationMs;
        const char* position;
        const char* duration;
    } cases[] = {
        {71'000, 214'000, "1:11", "3:34"},
        {3'599'000, 3'599'000, "59:59", "59:59"},
        {71'000, 3'600'000, "1:11", "1:00:00"},
        {3'611'000, 36'000'000, "1:00:11", "10:00:00"},
    };
    player::PlayerState held = stateHolder().value();
    held.queue = {{QStringLiteral("q1"), QStringLiteral("tr_gone")}};
    held.currentIndex = 0;
    stateHolder().set(held);
    QQuickWindow* shown = window("PlayerSeekBar { objectName: \"bar\"; y: 100; width: 400 }");
    ASSERT_NE(shown, nullptr);
    QQuickItem* bar = item(shown, "bar");
    QQuickItem* left = item(shown, "seek-bar-position");
    QQuickItem* slider = item(shown, "seek-bar-slider");
    QQuickItem* right = item(shown, "seek-bar-duration");
    ASSERT_TRUE(bar && left && slider && right);
    auto& desktop = services().get<DesktopSettings>();
    // The larger text makes times need more room at the same length, so both reasons for a wider
    // box are tried.
    for (const double scale : {1.0, 1.3}) {
        DesktopAppearance appearance = desktop.value();
        appearance.textScale = scale;
        desktop.set(appearance);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.duration << " at text scale " << scale);
            held.position = std::chrono::milliseconds(c.positionMs);
            held.duration = std::chrono::milliseconds(c.durationMs);
            stateHolder().set(held);
            EXPECT_EQ(left->property("text").toString(), QLatin1String(c.position));
            EXPECT_EQ(right->property("text").toString(), QLatin1String(c.duration));
            // The wider of the two texts sets the width of both boxes, so the slider keeps equal
            // margins when one time is much longer.
            const double needed = std::max(left->property("contentWidth").toDouble(),
                                           right->property("contentWidth").toDouble());
            // 44 is a lower limit: short times get 44 and a longer one gets just what it needs.
            EXPECT_DOUBLE_EQ(left->width(), std::max(44.0, needed));
            EXPECT_DOUBLE_EQ(right->width(), left->width());
            EXPECT_DOUBLE_EQ(left->x(), 0);
            // The slider begins where the left box ends and gives up the room that the boxes gain,
            // so the three parts together fill the bar exactly.
            EXPECT_DOUBLE_EQ(slider->x(), left->width());
            EXPECT_DOUBLE_EQ(right->x(), slider->x() + slider->width());
            EXPECT_DOUBLE_EQ(right->x() + right->width(), bar->width());
        }
    }
    // Short times at the normal text size keep the boxes at 44 px.
    DesktopAppearance appearance = desktop.value();
    appearance.textScale = 1.0;
    desktop.set(appearance);
    held.position = std::chrono::milliseconds(71'000);
    held.duration = std::chrono::milliseconds(214'000);
    stateHolder().set(held);
    // The boxes shrink again after the long times, and do not stay at the widest size they have
    // had.
    EXPECT_DOUBLE_EQ(left->width(), 44);
}

// -- Mini player -----------------------------------------------------------------------

TEST_F(PlayerViewsTest, TheMiniPlayerTakesNoSpaceWithoutATrackAndShowsOneThatPlays) {
    QQuickWindow* shown =
        window("MiniPlayer { objectName: \"mini\"; width: parent.width; height: implicitHeight }",
               480, 900);
    ASSERT_NE(shown, nullptr);
    QQuickItem* mini = item(shown, "mini");
    // Its height follows implicitHeight, so 0 means that the view itself asks for no room and is
    // not merely hidden.
    EXPECT_EQ(mini->height(), 0);
    EXPECT_FALSE(mini->isVisible());

    const QStringList ids = addTracks(2);
    ASSERT_EQ(ids.size(), 2);
    ASSERT_TRUE(play(ids));
    ASSERT_TRUE(test::waitUntil([&] { return mini->isVisible(); }));
    EXPECT_DOUBLE_EQ(mini->height(), 56);
    EXPECT_EQ(item(shown, "mini-play")->property("iconName").toString(), QStringLiteral("pause"));
    QQuickItem* fill = item(shown, "mini-progress-fill");
    QQuickItem* track = item(shown, "mini-progress");
    ASSERT_TRUE(fill && track);
    // Two insets of 8 px on each side: a mini player 480 px wide has a progress line of 480 - 32 =
    // 448 px.
    EXPECT_DOUBLE_EQ(track->width(), mini->width() - 2 * 8 - 2 * 8);
    // Named as text, because a signal declared in QML has no C++ member to point to.
    QSignalSpy taps(mini, SIGNAL(openFullPlayer()));
    QTest::mouseClick(shown, Qt::LeftButton, {},
                      at(item(shown, "mini-player-card"), QPointF(60, 20)));
    EXPECT_EQ(taps.count(), 1);

    // Paused first, so the fill can settle at an exact half: 5000 of the track's 10000 ms.
    player().pause();
    player().seek(5000);
    EXPECT_TRUE(test::waitUntil([&] { return qFuzzyCompare(fill->width(), track->width() / 2); }))
        << fill->width() << " of " << track->width();
}

// -- Selectors ------------------------------------------------------------------------

// Counts every property change announced by the objects of a view tree.
class ChangeCounter : public QObject {
    Q_OBJECT

public:
    // Connects to the objects that exist at this moment; items created later are not counted.
    void watch(QObject* root) {
        // An item can be reached both as a QObject child and as a visual child. Without this set
        // it would be connected twice and its changes counted double.
        QSet<QObject*> seen;
        collect(root, seen);
        // A property's notify signal is known only at run time, as a QMetaMethod, and connecting
        // one needs the slot in the same form. That is why the class has Q_OBJECT and a real slot,
        // and the file includes its moc output at the end.
        const int slot = metaObject()->indexOfSlot("hit()");
        for (QObject* object : seen) {
            const QMetaObject* meta = object->metaObject();
            for (int i = 0; i < meta->propertyCount(); ++i) {
                // Properties that share a notify signal are connected one by one, so a single
                // change can count more than once. The test therefore compares with 0 and with
                // lower bounds, not with exact numbers.
                const QMetaProperty property = meta->property(i);
                if (property.hasNotifySignal())
                    connect(object, property.notifySignal(), this, metaObject()->method(slot));
            }
        }
    }
    int count = 0;

public slots:
    void hit() { ++count; }

private:
    static void collect(QObject* object, QSet<QObject*>& seen) {
        if (!object || seen.contains(object))
            return;
        seen.insert(object);
        // Visual children need not be QObject children of the same item, so both trees are
        // followed.
        for (QObject* child : object->children())
            collect(child, seen);
        if (auto* item = qobject_cast<QQuickItem*>(object)) {
            for (QQuickItem* child : item->childItems())
                collect(child, seen);
        }
    }
};

TEST_F(PlayerViewsTest, PositionUpdatesWakeOnlyTheViewsThatShowThePosition) {
    const QStringList ids = addTracks(1);
    ASSERT_EQ(ids.size(), 1);
    ASSERT_TRUE(play(ids));
    // With playback stopped, the position changes only through the states set below.
    player().pause();
    QQuickWindow* shown = window(R"(
        Column {
            width: parent.width
            PlayerBar { width: parent.width; height: 72 }
            MiniPlayer { width: 480; height: implicitHeight }
        })");
    ASSERT_NE(shown, nullptr);
    // Lets changes left over from loading happen now, before the counters are connected.
    QCoreApplication::processEvents();

    ChangeCounter still;
    for (const char* name :
         {"player-bar-summary", "player-quality-info", "transport-controls", "player-bar-controls"})
        still.watch(item(shown, name));
    ChangeCounter seekBar;
    seekBar.watch(item(shown, "player-seek-bar"));
    ChangeCounter fill;
    fill.watch(item(shown, "mini-progress-fill"));

    player::PlayerState next = stateHolder().value();
    for (int i = 1; i <= 100; ++i) {
        // Up to 4000 ms in steps of 40, which stays within the ten-second track. The other fields
        // keep their values, so an announcement in the still views would be a needless one.
        next.position = std::chrono::milliseconds(40 * i);
        stateHolder().set(next);
    }
    // One binding on the whole player state in these views would be enough to make this rise with
    // the position.
    EXPECT_EQ(still.count, 0);
    // At least one change for each of the hundred updates, so no step is skipped where the
    // position is shown.
    EXPECT_GE(seekBar.count, 100);
    EXPECT_GE(fill.count, 100);
    // The watched views do wake for their own fields.
    player().toggleShuffle();
    // Proves that the counter is connected, without which the 0 above would mean nothing.
    EXPECT_GT(still.count, 0);
}

// -- Quality views ---------------------------------------------------------------------

// The bar's badge in Vietnamese: the marks over its capitals stay inside the outline,
// with the row of pixels just inside the outline's top left clear of them.
TEST_F(PlayerViewsTest, TheBarBadgeKeepsTheMarksOfVietnameseCapitalsInside) {
    // White on black, so the brightness of a pixel tells directly whether it is drawn on. The
    // label has marks above its capitals, as in Ầ and Ẫ.
    QQuickWindow* shown = window(R"(
        Rectangle {
            anchors.fill: parent
            color: "black"
            BarBadge {
                objectName: "badge"
                x: 20; y: 20
                label: "CÙNG TẦN SỐ LẤY MẪU"
                toneColor: "white"
            }
        })",
                                 400, 80);
    ASSERT_NE(shown, nullptr);
    QQuickItem* badge = item(shown, "badge");
    ASSERT_NE(badge, nullptr);
    const QImage picture = shown->grabWindow();
    // The badge's place in the scene, widened to whole pixels, as the picture is read pixel by
    // pixel.
    const QRect box =
        badge->mapRectToScene(QRectF(0, 0, badge->width(), badge->height())).toAlignedRect();
    // Rounded up, so that a line of part of a pixel still counts as one whole row and the row read
    // below lies inside it.
    const int outline = qCeil(QQmlProperty::read(badge, QStringLiteral("border.width")).toDouble());
    ASSERT_GE(outline, 1);
    int marked = 0;
    // Leaves out 4 px at either end, where the sides of the outline meet its top.
    for (int x = box.left() + 4; x < box.right() - 4; ++x) {
        // The top row has to be bright all along, which shows that the outline is really there and
        // that the next row is measured from the right place.
        EXPECT_GT(qGray(picture.pixel(x, box.top())), 128) << "outline at " << x;
        // Anything brighter than 96 just under the outline would be a mark touching it.
        if (qGray(picture.pixel(x, box.top() + outline)) > 96)
            ++marked;
    }
    EXPECT_EQ(marked, 0) << "marks on the outline";

    // The marks are there, below it.
    const QQuickItem* text = item(shown, "bar-badge-text");
    EXPECT_GT(text->property("topPadding").toDouble(), 0);
}

TEST_F(PlayerViewsTest, TheQualityLineGivesItsBitRateRoomToABadgeOutsideCardMode) {
    // The line and the bar's quality view get the same format, so the differences below come from
    // the badge and the mode.
    QObject* view = qml.loadText(R"(
        import QtQuick
        import Lumora
        Column {
            property alias line: line
            QualityLine {
                id: line
                objectName: "line"
                width: 400
                format: Format.audioFormat("flac", 96000, 24, 0, 2400)
            }
            PlayerQualityInfo {
                objectName: "info"
                format: Format.audioFormat("flac", 96000, 24, 0, 2400)
            }
        })");
    ASSERT_NE(view, nullptr);
    QQuickItem* parts = item(view, "quality-parts");
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->property("text").toString(),
              QStringLiteral("FLAC | 96 kHz | 24 bit | 2400 kbps"));
    EXPECT_TRUE(item(view, "quality-tag")->isVisible());
    // No badge has been set yet, so both places are empty and the line has room for its bit rate.
    EXPECT_FALSE(item(view, "quality-badge")->isVisible());
    EXPECT_FALSE(item(view, "player-bar-badge")->isVisible());

    // Sets the badges directly in their entry, so the views react as they would to a real signal
    // and no audio has to play.
    services().get<player_views::SignalBadgesEntry>().holder().set(
        {{QStringLiteral("Bit-perfect"), player_views::SignalBadgeTone::primary, false}});
    // Card mode (the default): only the bar shows the badge.
    EXPECT_FALSE(item(view, "quality-badge")->isVisible());
    // The label is in capitals on the bar, though the badge's own text is not.
    EXPECT_TRUE(item(view, "player-bar-badge")->isVisible());
    EXPECT_EQ(item(view, "player-bar-badge")->property("label").toString(),
              QStringLiteral("BIT-PERFECT"));
    EXPECT_EQ(parts->property("text").toString(),
              QStringLiteral("FLAC | 96 kHz | 24 bit | 2400 kbps"));

    ASSERT_TRUE(services()
                    .get<settings::SettingsState>()
                    .notifier(settings::SettingRow::bitPerfectBadge)
                    .set(settings::SettingValue(QStringLiteral("both")))
                    .ok());
    // In this mode the line shows the badge as well, and the text loses its last part, 2400 kbps,
    // to make room for it.
    EXPECT_TRUE(item(view, "quality-badge")->isVisible());
    EXPECT_EQ(parts->property("text").toString(), QStringLiteral("FLAC | 96 kHz | 24 bit"));
}

}  // namespace
}  // namespace lumora

#include "player_views_qml_test.moc"
