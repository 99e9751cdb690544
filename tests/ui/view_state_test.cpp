// The view state the frame and the player's views share: the right panel's rules,
// listening mode with full screen, the current track's information and the notices.
#include "core/settings/layout_prefs_controller.h"
#include "core/settings/settings_registry.h"
#include "lumora/method_channel.h"
#include "manual_clock.h"
#include "ui/context/current_location.h"
#include "ui/player/current_track_info.h"
#include "ui/player/listening_mode.h"
#include "ui/player/player_state_bridge.h"
#include "ui/player/right_panel.h"
#include "ui/sheets/notices.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using settings::RightPanelMode;

// Holds no saved values, so a controller built on it starts from the defaults. The allow list
// comes from the registry, which makes the keys of the registered settings the ones it accepts.
settings::MemoryPreferenceStore emptyStore() {
    return settings::MemoryPreferenceStore(
        settings::settingsAllowList(settings::defaultSettingsRegistry()));
}

// -- Right panel ------------------------------------------------------------------

TEST(RightPanelRules, HiddenLocations) {
    // Whole path segments count, so "/settingsx" and "/lum/statsx" do not match. The query is no
    // part of the path: "quality" inside a folder's path parameter hides nothing, while a query
    // after "/search/quality" does not prevent a match. "settings" counts only at the start, not
    // below "/library".
    const struct {
        const char* location;
        bool hidden;
    } cases[] = {
        {"/search/quality?scope=album&ref=x", true},
        {"/quality", true},
        {"/lum/spectrum/tr_1", true},
        {"/settings", true},
        {"/settings/audio/eq", true},
        {"/lum/stats", true},
        {"/lum/stats/tracks", true},
        {"/library/spectrum/tr_1", true},
        {"/library", false},
        {"/lum", false},
        {"/library/folder?path=C:/x/quality", false},
        {"/settingsx", false},
        {"/lum/statsx", false},
        {"/library/album/al_1", false},
        {"/library/settings", false},
        {"/", false},
        {"", false},
    };
    // The location is printed on failure, since a loop over a table otherwise gives no hint which
    // row failed.
    for (const auto& c : cases)
        EXPECT_EQ(isRightPanelAutoHiddenAt(QString::fromUtf8(c.location)), c.hidden) << c.location;
}

// There are two open flags, one docked and one floating. A desktop uses the docked one unless the
// location hides the panel; a tablet, or a hiding location, uses the floating one. Showing asks
// about the pressed mode, so an open panel in another mode counts as not showing.
TEST(RightPanelRules, ShowingAndToggling) {
    const auto desktop = ScreenSize::desktop;
    const auto tablet = ScreenSize::tablet;
    const auto np = RightPanelMode::nowPlaying;
    const auto queue = RightPanelMode::queue;
    const auto devices = RightPanelMode::devices;
    const struct {
        const char* what;
        // In order: the current mode, docked open, floating open, and whether the location hides
        // the docked panel.
        RightPanelInputs in;
        ScreenSize screen;
        RightPanelMode pressed;
        bool showing;
        // In order: the new mode, docked open, floating open. An unset member means that value is
        // left alone. In the last row the floating panel shows now playing and queue is pressed,
        // so the mode becomes queue, floating stays true and the docked flag is not touched.
        RightPanelChange change;
    } cases[] = {
        {"the shown mode's button closes, keeping the mode", {queue, true, false, false}, desktop,
         queue, true, {std::nullopt, false, std::nullopt}},
        {"another mode's button switches the open panel", {np, true, false, false}, desktop, queue,
         false, {queue, true, std::nullopt}},
        {"any button opens a closed panel in its mode", {np, false, false, false}, desktop, devices,
         false, {devices, true, std::nullopt}},
        {"a tablet floats the panel", {np, true, false, false}, tablet, np, false,
         {std::nullopt, std::nullopt, true}},
        {"an open floating panel closes", {np, true, true, false}, tablet, np, true,
         {std::nullopt, std::nullopt, false}},
        {"a hiding location floats it on a desktop, the docked flag stays",
         {np, true, false, true}, desktop, np, false, {std::nullopt, std::nullopt, true}},
        {"switching the floating panel", {np, false, true, true}, desktop, queue, false,
         {queue, std::nullopt, true}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isRightPanelShowing(c.in, c.screen, c.pressed), c.showing) << c.what;
        EXPECT_EQ(toggleRightPanel(c.in, c.screen, c.pressed), c.change) << c.what;
    }
}

// Members are built in the order they are declared, and each one takes references to those above
// it, so the order must be kept: store before prefs, location before autoHidden, and control last.
struct PanelFixture : ::testing::Test {
    settings::MemoryPreferenceStore store = emptyStore();
    settings::LayoutPrefsController prefs{store};
    CurrentLocation location;
    TabletPanelOpen tabletOpen;
    RightPanelAutoHidden autoHidden{location};
    RightPanelControl control{prefs, tabletOpen, autoHidden};
};

TEST_F(PanelFixture, QueueButtonSwitchesThenClosesAndTheModeStays) {
    // Tied to one mode: it shows as on only while the panel is open on the queue.
    RightPanelState queueButton;
    queueButton.setMode(QStringLiteral("queue"));
    queueButton.bind(control);
    RightPanelState panelButton;  // the current mode: whether the panel is open at all
    panelButton.bind(control);
    // The defaults have the panel open on another mode than the queue, which is where the steps
    // below start from.
    EXPECT_TRUE(panelButton.showing());
    EXPECT_FALSE(queueButton.showing());

    // The panel is open in another mode, so this press changes the mode and leaves it open. The
    // next press finds the queue showing and closes it.
    queueButton.toggle();
    EXPECT_EQ(control.mode(), QStringLiteral("queue"));
    EXPECT_TRUE(queueButton.showing());
    EXPECT_TRUE(panelButton.showing());
    queueButton.toggle();
    EXPECT_FALSE(prefs.value().rightPanelOpen);
    // Closing must not reset the mode, because the general button has no mode of its own and
    // reopens whatever was stored last.
    EXPECT_EQ(prefs.value().rightPanelMode, RightPanelMode::queue);
    EXPECT_FALSE(panelButton.showing());
    panelButton.toggle();  // reopens on the queue
    EXPECT_TRUE(queueButton.showing());
}

TEST_F(PanelFixture, OnASettingsLocationTheButtonsOpenTheFloatingPanel) {
    location.set(QStringLiteral("/settings/audio"));
    EXPECT_TRUE(control.autoHidden());
    // Created after the move to the settings location, so it counts only what the toggle causes.
    QSignalSpy changed(&control, &RightPanelControl::changed);
    // Even on a desktop this press goes to the floating flag, because the docked panel is hidden
    // here. The saved preference therefore stays as the user left it.
    control.toggle(ScreenSize::desktop, RightPanelMode::nowPlaying);
    EXPECT_TRUE(control.tabletOpen());
    EXPECT_TRUE(prefs.value().rightPanelOpen);  // unchanged
    EXPECT_EQ(changed.count(), 1);
    // Back on an ordinary location the docked flag applies again; neither flag moved.
    location.set(QStringLiteral("/library"));
    EXPECT_FALSE(control.autoHidden());
    EXPECT_TRUE(control.isShowing(ScreenSize::desktop, RightPanelMode::nowPlaying));
    EXPECT_TRUE(control.tabletOpen());
    // A location change within the hidden ones tells nobody.
    location.set(QStringLiteral("/settings"));
    // The move from an ordinary location to a hiding one may itself signal, so the baseline is
    // taken after it and only the next move is measured.
    const int before = changed.count();
    location.set(QStringLiteral("/settings/about"));
    EXPECT_EQ(changed.count(), before);
}

// -- Listening mode and full screen --------------------------------------------------

TEST(ListeningMode, LeavingAlsoLeavesFullScreenAndFullScreenFollowsTheHost) {
    settings::MemoryPreferenceStore store = emptyStore();
    settings::LayoutPrefsController prefs(store);
    // Every request made to the host, in order. Comparing the whole list also catches a request
    // that should not have been made.
    QList<bool> asked;
    bool answer = true;
    // The callback stands for the host, and its result says whether the window obeyed. The state
    // follows that result and not the request, so flipping answer later simulates a refusal. Both
    // locals are captured by reference and must outlive this object.
    WindowFullscreen fullscreen([&](bool on) {
        asked << on;
        return answer;
    });
    ListeningModeControl mode(prefs, fullscreen);
    QSignalSpy activeChanged(&mode, &ListeningModeControl::activeChanged);

    mode.set(true);
    EXPECT_TRUE(mode.active());
    EXPECT_EQ(activeChanged.count(), 1);
    EXPECT_TRUE(asked.isEmpty());  // entering never touches full screen
    mode.toggleFullscreen();
    EXPECT_TRUE(mode.fullscreen());
    mode.setFullscreen(true);  // already there: the host is not asked again
    EXPECT_EQ(asked, (QList<bool>{true}));

    // One call has two effects: the stored listening flag is cleared, and the host is asked to
    // leave full screen because it was on. Without the second, the user would be left in full
    // screen with the mode gone.
    mode.set(false);
    EXPECT_FALSE(prefs.value().listeningMode);
    EXPECT_FALSE(mode.fullscreen());
    EXPECT_EQ(asked, (QList<bool>{true, false}));

    // A refusal leaves the state as it was.
    answer = false;
    // Full screen is off at this point, so the toggle asks for on. The host declines and the state
    // remains off.
    mode.toggleFullscreen();
    EXPECT_FALSE(mode.fullscreen());
}

// Every way of not getting a plain true ends as false: no registry, a channel without a handler, a
// reply of another type, and a refusal. The caller can then treat false as "nothing happened"
// without knowing why.
TEST(ListeningMode, TheChannelSetterTakesOnlyABooleanTrue) {
    EXPECT_FALSE(channelFullscreenSetter(nullptr)(true));
    MethodChannelRegistry channels;
    channels.registerChannel(QStringLiteral("app/window_effects"));
    EXPECT_FALSE(channelFullscreenSetter(&channels)(true));  // no handler yet

    QVariant sent;
    // Captured by reference, so a new answer can be set without installing the handler again.
    QVariant reply = true;
    channels.setHandler(QStringLiteral("app/window_effects"),
                        [&](const QString& method, const QVariant& arguments) {
                            sent = arguments;
                            // An unset result means the method is not handled. The success below
                            // therefore also proves that the right method name was sent.
                            return method == QStringLiteral("setFullscreen")
                                       ? std::optional<QVariant>(reply)
                                       : std::nullopt;
                        });
    EXPECT_TRUE(channelFullscreenSetter(&channels)(true));
    EXPECT_EQ(sent.toMap(), (QVariantMap{{QStringLiteral("on"), true}}));
    // QVariant would convert 1 to true, so the type of the reply has to be checked and not just
    // its value.
    reply = 1;  // not a boolean
    EXPECT_FALSE(channelFullscreenSetter(&channels)(false));
    reply = false;
    EXPECT_FALSE(channelFullscreenSetter(&channels)(false));
}

// -- Current track ------------------------------------------------------------------

TEST(CurrentTrackInfo, ArtworkFallsBackFromAlbumToFirstArtistToThePlaceholder) {
    const ArtworkRef albumArt{QStringLiteral("al_1"), QStringLiteral("/covers/a.jpg")};
    // Has an id but no file path. It still counts as artwork and wins over the placeholder, unlike
    // the default ArtworkRef of the bare records below.
    const ArtworkRef firstArtist{QStringLiteral("ar_1"), std::nullopt};
    const ArtworkRef secondArtist{QStringLiteral("ar_2"), QStringLiteral("/covers/b.jpg")};
    const ArtworkRef unknown{QStringLiteral("unknown"), std::nullopt};
    const Album album{QStringLiteral("al_1"), QStringLiteral("A"), {}, {}, 1, albumArt};
    const Album bareAlbum{QStringLiteral("al_1"), QStringLiteral("A"), {}, {}, 1, {}};
    const Artist one{QStringLiteral("ar_1"), QStringLiteral("One"), firstArtist};
    const Artist bareOne{QStringLiteral("ar_1"), QStringLiteral("One"), {}};
    const Artist two{QStringLiteral("ar_2"), QStringLiteral("Two"), secondArtist};
    // The order of choice is the album's artwork, then the first artist's, then the placeholder.
    // Later artists are not searched: with a bare first artist, the second one's picture is
    // ignored.
    const struct {
        const char* what;
        std::optional<Album> album;
        QList<Artist> artists;
        ArtworkRef expected;
    } cases[] = {
        {"the album's", album, {one, two}, albumArt},
        {"no album: the first artist's", std::nullopt, {one, two}, firstArtist},
        {"an album without artwork: the first artist's", bareAlbum, {one}, firstArtist},
        {"a first artist without: the placeholder, not a later one's", std::nullopt,
         {bareOne, two}, unknown},
        {"nothing known", std::nullopt, {}, unknown},
    };
    for (const auto& c : cases) {
        // The track is left blank in every row, since the choice depends only on the artists and
        // the album.
        CurrentTrackInfo info{Track{}, c.artists, c.album};
        EXPECT_EQ(info.artwork(), c.expected) << c.what;
    }
}

// The track's own list of ids sets the order, as a hash has none. An id with no record is skipped
// without leaving a gap: ar_2, ar_gone, ar_1 gives Two, One.
TEST(CurrentTrackInfo, JoinsTheTrackWithItsKnownArtistsInOrder) {
    Track track;
    track.id = QStringLiteral("tr_1");
    track.artistIds = {QStringLiteral("ar_2"), QStringLiteral("ar_gone"), QStringLiteral("ar_1")};
    // An album that cannot be found leaves the album unset; it does not make the whole lookup
    // fail.
    track.albumId = QStringLiteral("al_gone");
    const QHash<QString, Track> tracks{{track.id, track}};
    const QHash<QString, Artist> artists{
        {QStringLiteral("ar_1"), Artist{QStringLiteral("ar_1"), QStringLiteral("One"), {}}},
        {QStringLiteral("ar_2"), Artist{QStringLiteral("ar_2"), QStringLiteral("Two"), {}}}};
    const auto info = currentTrackInfoFor(track.id, tracks, artists, {});
    ASSERT_TRUE(info.has_value());
    ASSERT_EQ(info->artists.size(), 2);
    EXPECT_EQ(info->artists[0].name, QStringLiteral("Two"));
    EXPECT_EQ(info->artists[1].name, QStringLiteral("One"));
    EXPECT_FALSE(info->album.has_value());
    // A current item whose track left the library, and no current item, give none.
    EXPECT_FALSE(currentTrackInfoFor(QStringLiteral("tr_gone"), tracks, artists, {}));
    EXPECT_FALSE(currentTrackInfoFor(QString(), tracks, artists, {}));
}

// The current item's track leaves the library while it plays: its record stays until
// another queue item is current, even one of the same track; a queue restored with its
// track already gone has none.
TEST(CurrentTrackInfo, KeepsTheRecordOfTheCurrentItemWhoseTrackLeftTheLibrary) {
    Track one;
    one.id = QStringLiteral("tr_1");
    one.title = QStringLiteral("One");
    Track two;
    two.id = QStringLiteral("tr_2");
    two.title = QStringLiteral("Two");
    ValueHolder<player::PlayerState> state;
    PlayerStateBridge bridge(state);
    ValueHolder<RecordMap<Track>> tracks;
    tracks.set(RecordMap<Track>{{one.id, one}, {two.id, two}});
    ValueHolder<QHash<QString, Artist>> artists;
    ValueHolder<QHash<QString, Album>> albums;
    // Reads the bridge and the three library maps, so all of them are declared before it and
    // outlive it.
    CurrentTrackInfoEntry entry(bridge, tracks, artists, albums);
    // Gives an empty title when there is no record, which lets one comparison cover both outcomes.
    const auto shown = [&] { return entry.value() ? entry.value()->track.title : QString(); };
    // Sets the same queue each time and moves only the index. Items q1 and q2 carry the same track
    // under different item ids, which separates "same item" from "same track".
    const auto playing = [&](int index) {
        player::PlayerState next = state.value();
        next.queue = {{QStringLiteral("q1"), one.id},
                      {QStringLiteral("q2"), one.id},
                      {QStringLiteral("q3"), two.id}};
        next.currentIndex = index;
        state.set(next);
    };

    playing(0);
    EXPECT_EQ(shown(), QStringLiteral("One"));
    // Removes the playing track from the library while its item, q1, is still current.
    tracks.set(RecordMap<Track>{{two.id, two}});
    EXPECT_EQ(shown(), QStringLiteral("One")) << "kept while its item is current";
    artists.set({});
    EXPECT_EQ(shown(), QStringLiteral("One"));
    // The kept record belongs to the queue item, not to the track id. Moving to q2 looks the track
    // up afresh, finds nothing and drops the record.
    playing(1);
    EXPECT_EQ(shown(), QString()) << "another item of the gone track";
    playing(2);
    EXPECT_EQ(shown(), QStringLiteral("Two"));
    // Back on q1, but its record was dropped when q2 became current, so there is nothing left to
    // show.
    playing(0);
    EXPECT_EQ(shown(), QString()) << "a gone track never seen as current";
}

// -- Notices ------------------------------------------------------------------------

TEST(Notices, ANewNoticeReplacesTheShownOneAndEachLeavesAfterItsTime) {
    // Time moves only through advance(), so the test takes no real time and the limits can be hit
    // exactly.
    player::test::ManualClock clock;
    Notices notices(clock);
    QSignalSpy changed(&notices, &Notices::changed);
    notices.show(QStringLiteral("Path copied"));
    EXPECT_TRUE(notices.shown());
    // Goes up by one with each notice shown, so a replacement can be told from the notice before
    // it.
    EXPECT_EQ(notices.serial(), 1);

    clock.advance(std::chrono::seconds(3));
    int runs = 0;
    // A replacement gets its own full four seconds. Shown at second 3, it is still there at 6,
    // although the first would have ended at 4, and leaves at 7.
    notices.show(QStringLiteral("Added to \"Mix\""), QStringLiteral("Open"), [&] { ++runs; });
    EXPECT_EQ(notices.text(), QStringLiteral("Added to \"Mix\""));
    EXPECT_EQ(notices.actionLabel(), QStringLiteral("Open"));
    EXPECT_EQ(notices.serial(), 2);
    clock.advance(std::chrono::seconds(3));  // the first one's time is up, not this one's
    EXPECT_TRUE(notices.shown());
    clock.advance(std::chrono::seconds(1));
    EXPECT_FALSE(notices.shown());
    notices.triggerAction();  // gone: its action no longer runs
    EXPECT_EQ(runs, 0);

    notices.show(QStringLiteral("Removed"), QStringLiteral("Undo"), [&] { ++runs; });
    // The first trigger runs the action and takes the notice away, so the second finds nothing to
    // run. A double click cannot undo twice.
    notices.triggerAction();
    notices.triggerAction();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(notices.shown());
    // Two shows, one timeout, a third show and the trigger that closes it make five. Triggering
    // with no notice shown signals nothing.
    EXPECT_EQ(changed.count(), 5);
}

// A notice with an action waits while the pointer is on it; its whole time runs again
// once the pointer leaves. One without an action, or one shown until dismissed, is not
// changed by the pointer.
TEST(Notices, ANoticeWithAnActionWaitsForThePointerToLeave) {
    using std::chrono::seconds;
    player::test::ManualClock clock;
    Notices notices(clock);
    notices.show(QStringLiteral("Removed"), QStringLiteral("Undo"), [] {});
    clock.advance(seconds(3));
    // Three of the four seconds have passed. The pointer stops the countdown, so even a minute
    // more does not remove the notice.
    notices.setPointerInside(true);
    clock.advance(seconds(60));
    EXPECT_TRUE(notices.shown());
    notices.setPointerInside(false);
    // Had the countdown merely resumed with its last second, the notice would be gone by now. It
    // starts over, so it leaves at the fourth second.
    clock.advance(seconds(3));
    EXPECT_TRUE(notices.shown()) << "the time starts again when the pointer leaves";
    clock.advance(seconds(1));
    EXPECT_FALSE(notices.shown());

    // Shown under a pointer already on it.
    notices.setPointerInside(true);
    // The pointer's position is remembered between notices, so one that appears under it is held
    // from the start, with no new enter event.
    notices.show(QStringLiteral("Removed"), QStringLiteral("Undo"), [] {});
    clock.advance(seconds(10));
    EXPECT_TRUE(notices.shown());
    // The pointer is still inside, but this notice has no action to protect, so its four seconds
    // run as usual.
    notices.show(QStringLiteral("Path copied"));
    clock.advance(seconds(4));
    EXPECT_FALSE(notices.shown()) << "nothing to reach: it goes in its time";

    notices.showUntilDismissed(QStringLiteral("Music will stop"), QStringLiteral("Cancel"), [] {});
    // Leaving restarts the countdown only for a notice that has one; here it must not start one.
    notices.setPointerInside(false);
    clock.advance(seconds(60));
    EXPECT_TRUE(notices.shown());
}

}  // namespace
}  // namespace lumora::ui
