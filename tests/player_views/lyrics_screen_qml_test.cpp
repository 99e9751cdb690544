// The lyrics screen over the application's container, opened through its button into a
// screen layer: the no-lyrics hint, synced lines opening at the sung line (again for the
// next track's lyrics), the spinner that waits 300 ms, closing when the last queue item
// goes (and not at the end of the queue), a file picked through the dialog, and keeping the display
// awake through a screen saver of the test's own on a private session bus. Its parts alone: the
// hint's name, the backdrop's colours, the picked file's checks and the keep-awake without a screen
// saver.
#include "player_views_fixture.h"

#include "manual_clock.h"

#include "core/app_logger.h"
#include "core/platform/file_names.h"
#include "core/settings/setting_notifier.h"
#include "core/settings/settings_state.h"
#include "data/lyrics/lyrics_file_access.h"
#include "data/lyrics/lyrics_providers.h"
#include "features/lyrics/lyrics_backdrop.h"
#include "features/lyrics/lyrics_file_picker.h"
#include "features/lyrics/lyrics_list_model.h"
#include "features/lyrics/lyrics_openers.h"
#include "features/lyrics/lyrics_screen_model.h"
#include "features/lyrics/screen_awake.h"
#include "ui/player/current_lyrics_or_null.h"
#include "ui/sheets/screen_host.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QPointer>
#include <QSignalSpy>

#include <cstdio>
#include <memory>

namespace lumora {
namespace {

using lyrics::LyricsListModel;
using lyrics::LyricsScreenModel;
using lyrics::ScreenAwake;
using test::PlayerViewsTest;
using test::QmlHarness;

// Stands in for the desktop's screen saver service and keeps the cookies it gave out and got back,
// in order, so a test can match each release to its hold. The class info sets the interface name
// on the bus; without it Qt would make one up from the class name, and calls addressed to
// org.freedesktop.ScreenSaver would find no method.
class FakeScreenSaver final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QList<uint> inhibited;
    QList<uint> released;

public slots:
    // Answers a new cookie per call and notes it before the counter moves on: the first hold gets
    // 41, the second 42. As no two are alike, a release that names the wrong hold shows up in the
    // comparison.
    uint Inhibit(const QString& application, const QString& reason) {
        Q_UNUSED(application);
        Q_UNUSED(reason);
        inhibited << next_;
        return next_++;
    }
    void UnInhibit(uint cookie) { released << cookie; }

private:
    uint next_ = 41;
};

// Fixture for the tests that need the whole application. The constructor puts in the hand-driven
// clock, SetUp puts the fake screen saver on the bus, and openScreen() fills the pointers that the
// tests then read. Call addTrack() and play() before openScreen(), as a screen opened without a
// track closes itself.
class LyricsScreenTest : public PlayerViewsTest {
protected:
    // The clock is declared here, before a test body can open a view, so that what asks for
    // player::Clock later gets the manual one. Fetching it at once builds it; the cast holds
    // because the factory above makes exactly that type. clock_ is only borrowed from the
    // container.
    LyricsScreenTest() {
        services().declare<player::Clock>(
            [](ServiceContainer&) { return std::make_unique<player::test::ManualClock>(); });
        clock_ = static_cast<player::test::ManualClock*>(&services().get<player::Clock>());
    }

    // The object goes on the bus before the name does, so a caller that sees the service can
    // already reach its methods. Registering the name fails if another connection owns it, which
    // is why a private bus is needed. A failed assertion here skips the test body, but TearDown
    // still runs.
    void SetUp() override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        ASSERT_TRUE(bus.isConnected()) << "runs on a private session bus";
        ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver_,
                                       QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    }

    // Gives the name back as well as the object, in the reverse order of SetUp. The test without a
    // screen saver runs in the same program and asserts that the name is free, so a name left
    // behind would fail it.
    void TearDown() override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
        PlayerViewsTest::TearDown();  // fails on any QML warning
    }

    // One tagged track in a file of that name, in the library; its id.
    QString addTrack(const QString& fileName, const QString& title) {
        // The file is written and tagged before its folder is added, so the library finds it
        // complete. Any step that fails answers an empty id. A second call adds the same folder
        // again and has to find the new file there.
        const QString path = QDir(music_.path()).filePath(fileName);
        test::AudioSpec spec;
        // Ten seconds leaves room for the positions the tests hold, 5000 and 7000 ms, and keeps
        // the file playing while screens open and close.
        spec.seconds = 10;
        if (!test::writeAudio(path, spec))
            return {};
        test::AudioTags tags;
        tags.title = title;
        tags.artist = QStringLiteral("Nghệ sĩ");
        tags.album = QStringLiteral("Album thử");
        if (!test::writeTags(path, tags) || !app.addFolder(music_.path()))
            return {};
        if (!test::waitUntil([&] {
                for (const Track& track : tracks())
                    if (track.location() == path)
                        return true;
                return false;
            }))
            return {};
        // The wait above only tells that the track is there, so the list is read once more for its
        // id.
        for (const Track& track : tracks())
            if (track.location() == path)
                return track.id;
        return {};
    }

    // The window with the lyrics button and the screen layer; the button opens the screen,
    // which is then fully open.
    bool openScreen() {
        // Answers true only when the screen, fully open, and its model have both been found, so
        // tests may use model_ without a null check after asserting this.
        if (!pressButton())
            return false;
        // top() is tested first because there may be no screen yet in the early rounds of the
        // wait.
        if (!test::waitUntil([&] { return screens().top() && screens().top()->fullyOpen(); }))
            return false;
        screen_ = item(shown_, "lyrics-screen");
        model_ = screen_ ? screen_->findChild<LyricsScreenModel*>() : nullptr;
        return model_ != nullptr;
    }

    // Shows the window and presses the button.
    bool pressButton() {
        // Kept apart from openScreen() for the case with no track, where the screen goes away by
        // itself and waiting for it to be fully open could fail. It also leaves shown_ set for
        // later steps that open the screen without the button.
        shown_ = window(R"(
            LyricsButton { objectName: "button" }
            ScreenLayer { anchors.fill: parent })");
        if (!shown_)
            return false;
        QTest::mouseClick(shown_, Qt::LeftButton, {}, at(item(shown_, "button")));
        return true;
    }

    // Also true when no load is under way, so it tells something only after a step that has
    // already started one, such as play() or a bump of the revision.
    bool loaded() {
        return test::waitUntil([&] { return !services().get<CurrentLyrics>().loading(); });
    }

    // Pauses the current track at ms, once the player reports it there.
    bool holdAt(double ms) {
        // Pausing comes first: sought while playing, the position would run on past ms. The 250 ms
        // of slack must not reach a neighbouring line: for 5000 it accepts positions between 4750
        // and 5250, well inside the line that runs from 4000 to 6000.
        player().pause();
        player().seek(ms);
        return test::waitUntil(
            [&] { return !state().isPlaying() && std::abs(state().positionMs() - ms) < 250; });
    }

    // The open screen's list of lines.
    LyricsListModel* listModel() {
        // Goes through the view's model property, so it checks what the view really shows. Null if
        // the view is missing or its model is of another type.
        QQuickItem* list = item(shown_, "lyrics-list-view");
        return list ? list->property("model").value<LyricsListModel*>() : nullptr;
    }

    ui::ScreenHost& screens() { return services().get<ui::ScreenHost>(); }
    settings::SettingNotifier& setting(settings::SettingRow row) {
        return services().get<settings::SettingsState>().notifier(row);
    }
    // isVisible() counts hidden parents too, so an item inside a hidden one is not shown. A
    // missing item also answers false; a test that expects false therefore accepts both an item
    // that was not created and a hidden one.
    bool shown(const char* name) {
        QQuickItem* found = item(shown_, name);
        return found && found->isVisible();
    }

    // A member, not a local of SetUp, because the bus keeps a plain pointer to it until TearDown
    // unregisters it.
    FakeScreenSaver saver_;
    player::test::ManualClock* clock_ = nullptr;
    QQuickWindow* shown_ = nullptr;
    QQuickItem* screen_ = nullptr;
    // Found among the children of the QML screen, so use it only while that screen is open.
    LyricsScreenModel* model_ = nullptr;
};

TEST_F(LyricsScreenTest, WithoutLyricsTheHintNamesTheFileInBothLanguages) {
    // The title differs from the file's name on purpose: a hint that ends in "Song Title.lrc" can
    // only have come from the file.
    const QString id = addTrack(QStringLiteral("Song Title.wav"), QStringLiteral("Khác"));
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(play({id}));
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(openScreen());
    EXPECT_TRUE(shown("lyrics-none"));
    EXPECT_FALSE(shown("lyrics-list-slot"));
    EXPECT_FALSE(shown("lyrics-progress"));
    // The language changes while the screen is open, so the hint has to follow without being
    // reopened. Only the end of the text is compared, since the words before the name differ
    // between the languages.
    for (const auto language : {l10n::Language::english, l10n::Language::vietnamese}) {
        setLanguage(language);
        const QString hint = item(shown_, "lyrics-none-hint")->property("text").toString();
        EXPECT_TRUE(hint.endsWith(QStringLiteral("Song Title.lrc)."))) << hint.toStdString();
    }
    EXPECT_EQ(screens().depth(), 1);
}

TEST_F(LyricsScreenTest, TheSpinnerShowsOnlyOnceALoadHasTaken300Ms) {
    const QString id = addTrack(QStringLiteral("Spin.wav"), QStringLiteral("Spin"));
    ASSERT_TRUE(play({id}));
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(openScreen());

    // A reload starts at once; nothing shows for its first 300 ms.
    services().get<LyricsRevision>().bump();
    // Checked without a wait: the bump itself must put the model into loading, or the 300 ms would
    // be counted from some later moment.
    ASSERT_TRUE(model_->loading());
    EXPECT_FALSE(shown("lyrics-none"));
    // The manual clock moves only by what the test advances it, so 299 ms and then 1 more land
    // exactly on the limit however slow the machine is.
    clock_->advance(std::chrono::milliseconds(299));
    EXPECT_FALSE(model_->spinnerShown());
    EXPECT_FALSE(shown("lyrics-progress"));
    clock_->advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(model_->spinnerShown());
    EXPECT_TRUE(shown("lyrics-progress"));
    ASSERT_TRUE(loaded());
    EXPECT_FALSE(shown("lyrics-progress"));
    EXPECT_TRUE(shown("lyrics-none"));

    // A load that is done before the delay never shows it.
    services().get<LyricsRevision>().bump();
    ASSERT_TRUE(loaded());
    // A full second, well past the 300 ms, after the load is done: a delay left running from that
    // load would fire here and show the spinner.
    clock_->advance(std::chrono::seconds(1));
    EXPECT_FALSE(model_->spinnerShown());
    EXPECT_FALSE(shown("lyrics-progress"));
}

TEST_F(LyricsScreenTest, RemovingTheLastItemClosesTheScreenTheEndOfTheQueueDoesNot) {
    const QString id = addTrack(QStringLiteral("End.wav"), QStringLiteral("End"));
    ASSERT_TRUE(play({id}));
    ASSERT_TRUE(openScreen());

    // Played to its end, the last track stays current, and so does the screen.
    player().seek(state().duration() - 300);
    // The last 300 ms of the file have to play out before the player stops by itself, which is the
    // case under test; a pause would not do.
    ASSERT_TRUE(test::waitUntil([&] { return !state().isPlaying(); }, 10000));
    // What the end set going on this thread has run.
    ASSERT_TRUE(test::waitForPostedEvents());
    EXPECT_TRUE(state().hasCurrent());
    ASSERT_EQ(screens().depth(), 1);
    // Depth alone would not settle it: a screen on its way out may still be counted until it is
    // gone.
    EXPECT_FALSE(screens().top()->closing());

    // Removing the only item leaves nothing current, unlike the end of the queue, where the last
    // track remains.
    player().removeFromQueue(state().currentUid());
    ASSERT_TRUE(test::waitUntil([&] { return screens().depth() == 0; }));
}

TEST_F(LyricsScreenTest, AFilePickedThroughThePickerShowsItsLyrics) {
    const QString id = addTrack(QStringLiteral("Pick.wav"), QStringLiteral("Pick"));
    ASSERT_TRUE(play({id}));
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(openScreen());
    ASSERT_TRUE(shown("lyrics-none"));

    // The container's picker asks the dialog layer; the test stands in for the dialog.
    test::TempDir files;
    // Written to a folder of its own, away from the music, so these lyrics cannot be found beside
    // the track and have to come through the picker.
    const QString file = files.write(QStringLiteral("a.lrc"), "[00:01.00]Một\n[00:02.00]Hai\n");
    int asked = 0;
    // The handler runs inside the mouse click below, which is why it may capture the locals by
    // reference and why asked is checked straight after the click without a wait.
    QObject::connect(&services().get<ui::LibraryDialogs>(), &ui::LibraryDialogs::requested, shown_,
                     [&](const QString& kind, ui::DialogModel* model) {
                         ++asked;
                         EXPECT_EQ(kind, QStringLiteral("lyricsFileDialog"));
                         auto* request = qobject_cast<lyrics::LyricsFileDialogRequest*>(model);
                         ASSERT_NE(request, nullptr);
                         // The answer is given first, then the dialog reports itself closed, and
                         // release() comes last: the request is not touched after it.
                         request->accept(QUrl::fromLocalFile(file));
                         request->closed();
                         request->release();
                     });
    QTest::mouseClick(shown_, Qt::LeftButton, {}, at(item(shown_, "lyrics-choose-file")));
    EXPECT_EQ(asked, 1);
    // The click only delivers the path; the lyrics show up later, so this has to wait.
    ASSERT_TRUE(test::waitUntil([&] { return model_->hasLyrics(); }));
    EXPECT_TRUE(shown("lyrics-list-slot"));
    EXPECT_FALSE(shown("lyrics-none"));
    const auto& lyrics = services().get<ui::CurrentLyricsOrNull>().value();
    ASSERT_TRUE(lyrics.has_value());
    ASSERT_EQ(lyrics->lines.size(), 2);
    EXPECT_EQ(lyrics->lines[1].text, QStringLiteral("Hai"));
    EXPECT_TRUE(lyrics->synced);
}

TEST_F(LyricsScreenTest, SyncedLyricsOpenAtTheSungLineAndANewLoadReopensTheList) {
    // The lyrics are written before the tracks are added, so they are already beside the audio
    // when it is first played. The stamps are two seconds apart: at 5000 ms the last one reached
    // is 4000, the third line, index 2.
    music_.write(QStringLiteral("One.lrc"),
                 "[00:00.00]Một\n[00:02.00]Hai\n[00:04.00]Ba\n[00:06.00]Bốn\n[00:08.00]Năm\n");
    // Each stamp comes twice, the second text being the translation of the first. At 7000 ms the
    // last stamp reached is 6000, the third pair, so index 2 with "Eight"; counted as eight
    // separate lines it would be index 5.
    music_.write(QStringLiteral("Two.lrc"),
                 "[00:00.00]Sáu\n[00:00.00]Six\n[00:03.00]Bảy\n[00:03.00]Seven\n"
                 "[00:06.00]Tám\n[00:06.00]Eight\n[00:09.00]Chín\n[00:09.00]Nine\n");
    const QString one = addTrack(QStringLiteral("One.wav"), QStringLiteral("One"));
    const QString two = addTrack(QStringLiteral("Two.wav"), QStringLiteral("Two"));
    ASSERT_FALSE(one.isEmpty());
    ASSERT_FALSE(two.isEmpty());
    ASSERT_TRUE(setting(settings::SettingRow::lyricsShowTranslation)
                    .set(settings::SettingValue(true))
                    .ok());
    // The first track is held at its position before the screen opens, so the list has to open at
    // the line rather than scroll there from a later change.
    ASSERT_TRUE(play({one, two}));
    ASSERT_TRUE(holdAt(5000));
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(openScreen());
    ASSERT_TRUE(shown("lyrics-list-slot"));
    EXPECT_FALSE(shown("lyrics-none"));

    LyricsListModel* list = listModel();
    ASSERT_NE(list, nullptr);
    QQuickItem* flick = item(shown_, "lyrics-list");
    ASSERT_NE(flick, nullptr);
    // Each track: the line its lyrics give for the position is highlighted, and the list
    // stands where it puts that line a third down.
    const struct {
        const char* what;
        double at;
        int line;
        const char* translation;
    } cases[] = {{"first", 5000, 2, ""}, {"next", 7000, 2, "Eight"}};
    // Turns null by itself when the document it points to is destroyed, which the second round
    // waits for. Null at the start, it also marks the first round, which needs no change of track.
    QPointer<lyrics::LyricsDocument> previous;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (previous) {
            player().next();
            // Without this wait the pause and seek could still act on the first track.
            ASSERT_TRUE(test::waitUntil([&] { return state().currentTrackId() == two; }));
            ASSERT_TRUE(holdAt(c.at));
            ASSERT_TRUE(loaded());
            // The old document went with its load; the list took the new one.
            ASSERT_TRUE(test::waitUntil([&] { return previous.isNull(); }));
        }
        // Read afresh in each round, once the old document is gone, so the comparison with the
        // list cannot pass on a stale pointer.
        lyrics::LyricsDocument* document = model_->document();
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(list->lyrics(), document);
        EXPECT_TRUE(shown("lyrics-list-slot"));
        ASSERT_TRUE(test::waitUntil([&] { return list->currentIndex() == c.line; }));
        // The line is worked out again from the list's own position and offset, which ties the
        // highlight to the lyrics' lookup and not just to the expected number.
        EXPECT_EQ(list->currentIndex(),
                  document->lyrics().indexAt(list->position(), list->offsetMs()));
        EXPECT_TRUE(list->following());
        // The list may still be moving, so its place is polled until it is within half a pixel of
        // the target.
        ASSERT_TRUE(test::waitUntil([&] {
            return std::abs(flick->property("contentY").toDouble() - list->targetFor(c.line)) < 0.5;
        }));

        QQuickItem* current =
            item(shown_, qPrintable(QStringLiteral("lyrics-line-%1").arg(c.line)));
        ASSERT_NE(current, nullptr);
        EXPECT_TRUE(current->isVisible());
        EXPECT_EQ(current->property("textOpacity").toDouble(), 1.0);
        EXPECT_EQ(current->property("translation").toString(), QString::fromUtf8(c.translation));
        QQuickItem* before =
            item(shown_, qPrintable(QStringLiteral("lyrics-line-%1").arg(c.line - 1)));
        ASSERT_NE(before, nullptr);
        // The line above the sung one must be dimmer; how much is left open.
        EXPECT_LT(before->property("textOpacity").toDouble(), 1.0);
        previous = document;
    }
    // Closed, the list goes without a warning.
    ASSERT_TRUE(screens().closeTop());
    ASSERT_TRUE(test::waitUntil([&] { return screens().depth() == 0; }));
}

TEST_F(LyricsScreenTest, KeepsTheScreenOnWhileOpenWithTheSettingOn) {
    const QString id = addTrack(QStringLiteral("Awake.wav"), QStringLiteral("Awake"));
    ASSERT_TRUE(play({id}));
    ASSERT_TRUE(openScreen());
    // One hold is expected although the test has not touched the setting, so opening the screen
    // alone must take it. The calls cross the bus, hence the waits here and below.
    ASSERT_TRUE(test::waitUntil([&] { return saver_.inhibited.size() == 1; }));
    EXPECT_TRUE(saver_.released.isEmpty());

    ASSERT_TRUE(setting(settings::SettingRow::lyricsKeepScreenOn)
                    .set(settings::SettingValue(false))
                    .ok());
    ASSERT_TRUE(test::waitUntil([&] { return saver_.released.size() == 1; }));
    // The first hold's cookie, 41, must come back. Turning the setting on again takes a second
    // hold, 42, and closing the screen must release that one, not 41 a second time.
    EXPECT_EQ(saver_.released.first(), saver_.inhibited.first());

    ASSERT_TRUE(setting(settings::SettingRow::lyricsKeepScreenOn)
                    .set(settings::SettingValue(true))
                    .ok());
    ASSERT_TRUE(test::waitUntil([&] { return saver_.inhibited.size() == 2; }));

    ASSERT_TRUE(screens().closeTop());
    ASSERT_TRUE(test::waitUntil([&] { return saver_.released.size() == 2; }));
    EXPECT_EQ(saver_.released.last(), saver_.inhibited.last());
}

// -- Every view loads, with and without a track, in both languages --------------------

TEST_F(LyricsScreenTest, ViewsLoadWithoutWarnings) {
    for (const auto language : {l10n::Language::english, l10n::Language::vietnamese}) {
        setLanguage(language);
        for (const char* view : {"LyricsButton", "LyricsBackdrop"})
            ASSERT_NE(qml.load(QStringLiteral("qrc:/Lumora/%1.qml").arg(QLatin1String(view))),
                      nullptr)
                << view;
    }
    // With no track the screen closes itself after its first frame.
    ASSERT_TRUE(pressButton());
    // The screen is there right after the click, before any frame; only then is it waited away.
    // Checking the depth first proves that it did open.
    EXPECT_EQ(screens().depth(), 1);
    ASSERT_TRUE(test::waitUntil([&] { return screens().depth() == 0; }));

    const QString id = addTrack(QStringLiteral("Load.wav"), QStringLiteral("Load"));
    ASSERT_TRUE(play({id}));
    for (const auto language : {l10n::Language::english, l10n::Language::vietnamese}) {
        setLanguage(language);
        // Opened by the function the program offers, not by the button; the window from the
        // earlier press still holds the layer that shows it.
        ASSERT_NE(lyrics::showLyricsScreen(screens()), nullptr);
        ASSERT_TRUE(test::waitUntil([&] { return screens().top()->fullyOpen(); }));
        QQuickItem* play = item(shown_, "lyrics-play");
        ASSERT_NE(play, nullptr);
        // The track is still playing, so the button offers to pause it. The label is read anew for
        // each language.
        const QString label = play->property("label").toString();
        EXPECT_EQ(label, language == l10n::Language::english ? QStringLiteral("Pause")
                                                             : QStringLiteral("Tạm dừng"));
        // Options are another library's: without one declared, nothing opens.
        QTest::mouseClick(shown_, Qt::LeftButton, {}, at(item(shown_, "lyrics-options")));
        // This click also checks the one before it: had the options opened a screen of their own,
        // closing one would not bring the depth to 0.
        QTest::mouseClick(shown_, Qt::LeftButton, {}, at(item(shown_, "lyrics-close")));
        ASSERT_TRUE(test::waitUntil([&] { return screens().depth() == 0; }));
    }
}

// -- Its parts alone -------------------------------------------------------------------

TEST(LyricsScreenParts, TheHintNamesTheAudioFileElseTheTitle) {
    // Only the last extension is dropped ("a.b.c.mp3" gives "a.b.c"), a file URL is decoded first,
    // and a leading dot does not start an extension, so ".hidden" stays whole. An empty location
    // and a content address give no file name, so the title takes over.
    const struct {
        const char* location;
        const char* name;
    } cases[] = {
        {"/music/Song Title.flac", "Song Title"},
        {"/music/a.b.c.mp3", "a.b.c"},
        {"file:///music/M%C3%B9a%20thu.flac", "Mùa thu"},
        {"/music/.hidden", ".hidden"},
        {"", "Tựa"},
        {"content://media/1", "Tựa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        Track track;
        track.title = QStringLiteral("Tựa");
        track.setLocation(QString::fromUtf8(c.location));
        EXPECT_EQ(lyrics::lyricsHintName(track), QString::fromUtf8(c.name));
    }
}

TEST(LyricsScreenParts, CurrentLyricsOrNoneWhileLoadingMissingOrEmpty) {
    Lyrics some;
    some.lines = {LyricLine{std::chrono::milliseconds(1000), QStringLiteral("a"), std::nullopt}};
    some.synced = true;
    // The loading case carries real lyrics and must still answer none: what is left from before
    // may not show during a load. Lyrics that exist but have no lines count as none too.
    const struct {
        const char* what;
        bool loading;
        std::optional<Lyrics> lyrics;
        bool shown;
    } cases[] = {
        {"loading", true, some, false},
        {"none found", false, std::nullopt, false},
        {"empty", false, Lyrics{}, false},
        {"lines", false, some, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto shown = ui::lyricsOrNull(c.loading, c.lyrics);
        EXPECT_EQ(shown.has_value(), c.shown);
        if (shown) {
            EXPECT_EQ(*shown, some);
        }
    }
}

TEST(LyricsScreenParts, TheBackdropLeansTowardTheArtworkAtTheTop) {
    // Black as the base makes the artwork's share readable from the result: 140 of 200 and 70 of
    // 100 are 70 % at the top, 90 and 45 are 45 % in the middle, and nothing of it is left at the
    // bottom.
    const auto colors = lyrics::lyricsBackdropColors(QColor(0, 0, 0), QColor(200, 100, 0));
    EXPECT_EQ(colors.top, QColor(140, 70, 0));
    EXPECT_EQ(colors.middle, QColor(90, 45, 0));
    EXPECT_EQ(colors.bottom, QColor(0, 0, 0));
}

TEST(LyricsScreenParts, APickedFileIsCheckedForSizeBeforeItIsRead) {
    test::TempDir dir;
    const QString small = dir.write(QStringLiteral("a.lrc"), "[00:01.00]x\n");
    const QString large = dir.filePath(QStringLiteral("big.lrc"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Resizing gives the file its length without writing the content. One byte over the limit
        // must be refused, while the file below, of exactly the limit, must be taken.
        ASSERT_TRUE(file.resize(kMaxLyricsFileBytes + 1));
    }
    const QString exact = dir.filePath(QStringLiteral("exact.txt"));
    {
        QFile file(exact);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(kMaxLyricsFileBytes));
    }
    auto read = lyrics::readPickedLyricsFile(small);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->bytes, QByteArray("[00:01.00]x\n"));
    EXPECT_EQ(read->name, QStringLiteral("a.lrc"));
    auto atLimit = lyrics::readPickedLyricsFile(exact);
    ASSERT_TRUE(atLimit.ok());
    EXPECT_EQ(atLimit->bytes.size(), kMaxLyricsFileBytes);
    EXPECT_FALSE(lyrics::readPickedLyricsFile(large).ok());
    EXPECT_FALSE(lyrics::readPickedLyricsFile(dir.filePath(QStringLiteral("none.lrc"))).ok());
    // A folder is refused like a missing file, with an error and not with empty bytes.
    EXPECT_FALSE(lyrics::readPickedLyricsFile(dir.path()).ok());

    // A name that is not UTF-8 (a Latin-1 byte), as the chooser answers it: read by its bytes.
    const QByteArray latin1 = QFile::encodeName(dir.path()) + "/caf\xe9.lrc";
    // Renamed through the C library with raw bytes, since the new name is not valid UTF-8. From
    // here on the path in small no longer exists.
    ASSERT_EQ(::rename(QFile::encodeName(small).constData(), latin1.constData()), 0);
    auto odd = lyrics::readPickedLyricsFile(platform::decodeFileName(latin1));
    ASSERT_TRUE(odd.ok()) << odd.error().message.toStdString();
    EXPECT_EQ(odd->bytes, QByteArray("[00:01.00]x\n"));
    // The name must turn back into the very bytes it came from; a replacement character in place
    // of the odd byte would lose the file.
    EXPECT_EQ(platform::encodeFileName(odd->name), QByteArray("caf\xe9.lrc"));
    // One letter more names no file, so the odd byte must not lead to a loose match with the file
    // next to it.
    EXPECT_FALSE(lyrics::readPickedLyricsFile(platform::decodeFileName(latin1 + "x")).ok());
}

TEST(LyricsScreenParts, TheDialogAnswersTheFileAndLogsOneItCannotTake) {
    test::TempDir dir;
    const QString small = dir.write(QStringLiteral("b.txt"), "line\n");
    const QString large = dir.filePath(QStringLiteral("big.lrc"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(kMaxLyricsFileBytes + 1));
    }
    ui::LibraryDialogs dialogs;
    // A request may be destroyed once it is released, and this pointer then clears itself instead
    // of dangling between picks.
    QPointer<lyrics::LyricsFileDialogRequest> request;
    QObject::connect(&dialogs, &ui::LibraryDialogs::requested,
                     [&](const QString& kind, ui::DialogModel* model) {
                         EXPECT_EQ(kind, QStringLiteral("lyricsFileDialog"));
                         request = qobject_cast<lyrics::LyricsFileDialogRequest*>(model);
                     });
    QStringList warnings;
    // The logger is shared by the whole program and this sink refers to a local list, so it is
    // taken out again before the assertions that could leave the test early.
    appLogger().setSink([&](const AppLogger::Entry& entry) {
        if (entry.level == AppLogger::Level::Warning)
            warnings << entry.message;
    });
    lyrics::DialogLyricsFilePicker picker(dialogs);
    QObject receiver;
    std::vector<std::optional<PickedLyricsFile>> answers;
    // Plays one whole round: the pick asks for a dialog, the handler above catches the request,
    // and the test answers it. With no path the dialog is closed without being accepted, as when
    // the user cancels.
    auto pickAnswering = [&](const std::optional<QString>& path) {
        picker.pick(&receiver, [&](std::optional<PickedLyricsFile> file) {
            answers.push_back(std::move(file));
        });
        EXPECT_NE(request, nullptr);
        if (!request)
            return;
        EXPECT_EQ(request->title(), QStringLiteral("Lyrics file"));
        EXPECT_EQ(request->nameFilters(), QStringList{QStringLiteral("Lyrics file (*.lrc *.txt)")});
        if (path)
            request->accept(QUrl::fromLocalFile(*path));
        request->closed();
        request->release();
    };
    pickAnswering(small);
    pickAnswering(std::nullopt);
    pickAnswering(large);
    appLogger().setSink({});
    // Three picks, three answers: a cancelled pick and a refused file must each answer as well,
    // with nothing, or the caller would wait for ever.
    ASSERT_EQ(answers.size(), 3U);
    ASSERT_TRUE(answers[0].has_value());
    EXPECT_EQ(answers[0]->bytes, QByteArray("line\n"));
    EXPECT_EQ(answers[0]->name, QStringLiteral("b.txt"));
    EXPECT_FALSE(answers[1].has_value());
    EXPECT_FALSE(answers[2].has_value());
    // One warning for three picks: the oversized file is logged, while cancelling is no error and
    // stays silent.
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Lyrics file pick failed")});
}

// The chooser speaks the language of the program, its title and its filter alike.
TEST(LyricsScreenParts, TheChoosersTitleIsInTheProgramsLanguage) {
    const struct {
        l10n::Language language;
        const char* title;
        const char* filter;
    } cases[] = {
        {l10n::Language::english, "Lyrics file", "Lyrics file (*.lrc *.txt)"},
        {l10n::Language::vietnamese, "File lời bài hát", "File lời bài hát (*.lrc *.txt)"},
    };
    for (const auto& c : cases) {
        // The callback does nothing because the request is only looked at here, not answered.
        const lyrics::LyricsFileDialogRequest request(
            QStringLiteral("/"), l10n::AppLocalizations(c.language), [](std::optional<QString>) {});
        EXPECT_EQ(request.title(), QString::fromUtf8(c.title));
        EXPECT_EQ(request.nameFilters(), QStringList{QString::fromUtf8(c.filter)});
    }
}

TEST(LyricsScreenParts, WithoutAScreenSaverOneWarningAndNothingElse) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected()) << "runs on a private session bus";
    // The test means something only while nobody owns the name; it uses no fixture, so no fake is
    // registered for it.
    ASSERT_FALSE(bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.ScreenSaver")));
    QStringList warnings;
    appLogger().setSink([&](const AppLogger::Entry& entry) {
        if (entry.level == AppLogger::Level::Warning)
            warnings << entry.message;
    });
    ScreenAwake awake;
    QSignalSpy settled(&awake, &ScreenAwake::settled);
    // Three holds in a row, each refused for want of a service, to show that the warning comes
    // once and not with every try.
    for (int i = 0; i < 3; ++i) {
        // The hold lasts until the end of the loop's body, so each round counts one and not one
        // more than the last, and none is left after the loop.
        ScreenAwake::Hold hold = awake.hold();
        EXPECT_EQ(awake.holds(), 1);
        // The count grows across the rounds: the first needs one signal, the third needs three, so
        // an earlier round's signal cannot satisfy a later one.
        ASSERT_TRUE(test::waitUntil([&] { return settled.count() > i; }));
        EXPECT_FALSE(awake.cookie().has_value());
    }
    appLogger().setSink({});
    EXPECT_EQ(awake.holds(), 0);
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Cannot keep the screen on")});
}

}  // namespace
}  // namespace lumora

#include "lyrics_screen_qml_test.moc"
