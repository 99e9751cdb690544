// The lyrics options: their texts and bounds as tables, the sheet's model over the
// application's container with a track playing and a clock that moves only when told,
// and the sheet itself in a window.

#include "player_views_fixture.h"

#include "manual_clock.h"
#include "test_strings.h"

#include "core/settings/settings_state.h"
#include "data/lyrics/lyrics_file_access.h"
#include "data/lyrics/lyrics_providers.h"
#include "features/lyrics/lyrics_options_model.h"
#include "features/lyrics/lyrics_options_rules.h"
#include "ui/formats/replay_gain_format.h"
#include "ui/sheets/library_dialogs.h"
#include "ui/sheets/track_actions.h"

#include <QFile>
#include <QGuiApplication>
#include <QStyleHints>

#include <chrono>

namespace lumora::lyrics {
namespace {

using namespace std::chrono_literals;
using l10n::AppLocalizations;
using l10n::Language;
using test::qs;

const AppLocalizations kEnglish{Language::english};
const AppLocalizations kVietnamese{Language::vietnamese};

// A positive offset means the lyrics show early and a negative one late. The value text carries
// the sign, with U+2212 rather than a hyphen for minus, while the detail drops it and says early
// or late instead: -1200 gives "−1.2 s" and "1.2 s late". Zero has neither a sign nor an early or
// late part. The decimal mark follows the language, so the same value reads "1,2" in Vietnamese.
TEST(LyricsOptionsRules, TimingTextsInBothLanguages) {
    struct Case {
        int ms;
        const char* english;
        const char* englishDetail;
        const char* vietnamese;
        const char* vietnameseDetail;
    };
    const Case cases[] = {
        {0, "0.0 s", "This track only", "0,0 s", "Chỉ bài này"},
        {500, "+0.5 s", "Lyrics show 0.5 s early · this track only", "+0,5 s",
         "Lời hiện sớm 0,5 s · chỉ bài này"},
        {-1200, "\u22121.2 s", "Lyrics show 1.2 s late · this track only", "\u22121,2 s",
         "Lời hiện muộn 1,2 s · chỉ bài này"},
        {-1500, "\u22121.5 s", "Lyrics show 1.5 s late · this track only", "\u22121,5 s",
         "Lời hiện muộn 1,5 s · chỉ bài này"},
        {10000, "+10.0 s", "Lyrics show 10.0 s early · this track only", "+10,0 s",
         "Lời hiện sớm 10,0 s · chỉ bài này"},
        {-10000, "\u221210.0 s", "Lyrics show 10.0 s late · this track only", "\u221210,0 s",
         "Lời hiện muộn 10,0 s · chỉ bài này"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(lyricsOffsetValueText(ui::numberLocale(Language::english), c.ms), qs(c.english));
        EXPECT_EQ(lyricsOffsetDetail(kEnglish, c.ms), qs(c.englishDetail));
        EXPECT_EQ(lyricsOffsetValueText(ui::numberLocale(Language::vietnamese), c.ms),
                  qs(c.vietnamese));
        EXPECT_EQ(lyricsOffsetDetail(kVietnamese, c.ms), qs(c.vietnameseDetail));
    }
}

// The bound applies to the sum, not to the starting value. 9950 + 100 = 10050 is cut to 10000, and
// a start already out of range, 20000 - 100 = 19900, also lands on 10000 instead of 9900.
TEST(LyricsOptionsRules, StepsStayWithinTenSeconds) {
    struct Case {
        int from;
        int delta;
        int to;
    };
    const Case cases[] = {{0, 100, 100},          {0, -100, -100},       {9950, 100, 10000},
                          {10000, 100, 10000},    {-9999, -100, -10000}, {-10000, 100, -9900},
                          {20000, -100, 10000}};
    for (const Case& c : cases)
        EXPECT_EQ(steppedLyricsOffset(c.from, c.delta), c.to) << c.from << " " << c.delta;
}

// The percentage is rounded to a whole number, so floating-point noise such as 1.5000000001 does
// not reach the label. Stacking needs either a width strictly under 340 or a scaler strictly over
// 1.15; both limits themselves still give the side-by-side layout.
TEST(LyricsOptionsRules, TextSizeAndStacking) {
    EXPECT_EQ(lyricsTextScaleText(1.2), qs("120%"));
    EXPECT_EQ(lyricsTextScaleText(0.8), qs("80%"));
    EXPECT_EQ(lyricsTextScaleText(1.5000000001), qs("150%"));
    struct Case {
        double width;
        double scaler;
        bool stacked;
    };
    const Case cases[] = {{339.9, 1.0, true}, {340, 1.0, false}, {800, 1.15, false},
                          {800, 1.16, true},  {800, 1.3, true}};
    for (const Case& c : cases)
        EXPECT_EQ(lyricsOptionsStacked(c.width, c.scaler), c.stacked) << c.width << " " << c.scaler;
}

// Only the sidecar .lrc case with a path puts a file name in its title, and then just the last
// part of the path. A picked file's stored name, tr_1.lrc here, stays out of the text. With an
// empty path the sidecar .txt case gets the embedded title, while its detail still goes by the
// source.
TEST(LyricsOptionsRules, SourceTitlesAndDetails) {
    struct Case {
        LyricsSource source;
        const char* path;
        bool synced;
        const char* title;
        const char* detail;
        const char* vietnameseTitle;
        const char* vietnameseDetail;
    };
    const Case cases[] = {
        {LyricsSource::picked, "/x/picked/tr_1.lrc", true, "Source: chosen file",
         "Chosen file · synced", "Nguồn: file đã chọn", "File đã chọn · có mốc thời gian"},
        {LyricsSource::embedded, "", false, "Source: embedded lyrics",
         "Embedded in the music file · not synced", "Nguồn: lời nhúng",
         "Nhúng trong file nhạc · không có mốc thời gian"},
        {LyricsSource::sidecarLrc, "/music/a/Song Title.lrc", true, "Source: Song Title.lrc",
         "File next to the track · synced", "Nguồn: Song Title.lrc",
         "File cạnh bài nhạc · có mốc thời gian"},
        {LyricsSource::sidecarTxt, "", false, "Source: embedded lyrics",
         "File next to the track · not synced", "Nguồn: lời nhúng",
         "File cạnh bài nhạc · không có mốc thời gian"},
    };
    for (const Case& c : cases) {
        Lyrics lyrics;
        lyrics.source = c.source;
        lyrics.path = qs(c.path);
        lyrics.synced = c.synced;
        EXPECT_EQ(lyricsSourceTitle(kEnglish, lyrics), qs(c.title));
        EXPECT_EQ(lyricsSourceDetail(kEnglish, lyrics), qs(c.detail));
        EXPECT_EQ(lyricsSourceTitle(kVietnamese, lyrics), qs(c.vietnameseTitle));
        EXPECT_EQ(lyricsSourceDetail(kVietnamese, lyrics), qs(c.vietnameseDetail));
    }
}

// The file dialog's stand-in: the user chooses an unsynced text file at once.
class ChosenLyricsFile final : public LyricsFilePicker {
public:
    // Calls done before returning, so the code that asked for a file gets its answer inside its
    // own call. The text has no time marks, which is why the source later reads as not synced.
    void pick(QObject*, Done done) override {
        ++picks;
        done(PickedLyricsFile{QByteArrayLiteral("Chosen words\n"), QStringLiteral("mine.txt")});
    }
    // Lets a test check that one change of file asked the picker exactly once.
    int picks = 0;
};

// Two playing tracks, the first with synced lyrics beside it, and the player's clock in
// the test's hands.
class LyricsOptionsTest : public test::PlayerViewsTest {
protected:
    LyricsOptionsTest() {
        services().declare<player::Clock>(
            [](ServiceContainer&) { return std::make_unique<player::test::ManualClock>(); });
        // The cast relies on the factory declared just above, which makes a ManualClock. The
        // container keeps ownership; the fixture holds a plain pointer for advancing time.
        clock = static_cast<player::test::ManualClock*>(&services().get<player::Clock>());
        services().declare<LyricsFilePicker>(
            [](ServiceContainer&) { return std::make_unique<ChosenLyricsFile>(); });
    }

    // Leaves each test with the first track current and its offset loaded. The lyrics file has to
    // be on disk before play, under the first track's base name, so that the lookup finds it; the
    // second track gets none.
    void SetUp() override {
        ids = addTracks(2);
        ASSERT_EQ(ids.size(), 2);
        QFile lrc(QDir(music_.path()).filePath(QStringLiteral("01 Track.lrc")));
        ASSERT_TRUE(lrc.open(QIODevice::WriteOnly));
        lrc.write("[00:01.00]Dòng một\n[00:03.00]Dòng hai\n");
        // Flushes the buffered text to disk before playback starts the search for lyrics.
        lrc.close();
        ASSERT_TRUE(play(ids));
        // The timing steps are off while an offset loads, so a test that pressed them sooner would
        // see no change.
        ASSERT_TRUE(offsetLoadedFor(ids.front()));
    }

    CurrentLyricsOffset& offset() { return services().get<CurrentLyricsOffset>(); }
    settings::SettingNotifier& textScale() {
        return services().get<settings::SettingsState>().notifier(
            settings::SettingRow::lyricsTextScale);
    }

    // Both conditions are needed: the id alone can already match while its value is still loading,
    // and loading alone can be false for the track before.
    bool offsetLoadedFor(const QString& id) {
        return test::waitUntil(
            [&] { return offset().trackId() == id && !offset().loading(); }, 10000);
    }

    // The offset stored for a track, read back from the lyrics preferences.
    int storedOffset(const QString& id) {
        // Failures stay apart from real offsets: -1 means the repository returned an error, -2
        // that no answer came in time. The tests expect 0, 300 or 10000, so neither can pass by
        // accident.
        std::optional<int> stored;
        services().get<LyricsPrefsRepository>().get(
            id, &context, [&](Result<TrackLyricsPrefs> prefs) {
                stored = prefs ? prefs->offsetMs : -1;
            });
        test::waitUntil([&] { return stored.has_value(); });
        return stored.value_or(-2);
    }

    // Asks Qt for the long-press interval instead of fixing a number, so the tests advance the
    // clock by the delay the platform reports.
    static std::chrono::milliseconds holdDelay() {
        return std::chrono::milliseconds(
            QGuiApplication::styleHints()->mousePressAndHoldInterval());
    }

    // Not owned; it belongs to the service container.
    player::test::ManualClock* clock = nullptr;
    QStringList ids;
    // Receiver for signal connections and repository callbacks made by the tests; connections
    // bound to it end when the fixture is destroyed.
    QObject context;
};

// Each step is 0.1, kept between 80% and 160%. The scale is set to 1.0 first so that the step
// counts start from a known value.
TEST_F(LyricsOptionsTest, FivePressesOfLargerFromOneGiveOneHundredFiftyPercent) {
    ASSERT_TRUE(setLyricsTextScale(textScale(), 1.0));
    LyricsOptionsModel model(services());
    EXPECT_EQ(model.textSizeValue(), qs("100%"));
    for (int i = 0; i < 5; ++i) {
        model.larger()->press();
        // Text-size steps do not repeat: a long hold is still one step.
        clock->advance(holdDelay() + 1s);
        model.larger()->release();
    }
    EXPECT_EQ(model.textSizeValue(), qs("150%"));
    EXPECT_DOUBLE_EQ(model.textScale(), 1.5);

    // One step reaches 160% and disables the button; the other two activations must change
    // nothing.
    for (int i = 0; i < 3; ++i)
        model.larger()->activate();
    EXPECT_EQ(model.textSizeValue(), qs("160%"));
    EXPECT_FALSE(model.larger()->enabled());
    EXPECT_TRUE(model.smaller()->enabled());
    // Eight steps lead from 160% down to 80%; the last two meet a disabled button.
    for (int i = 0; i < 10; ++i)
        model.smaller()->activate();
    EXPECT_EQ(model.textSizeValue(), qs("80%"));
    EXPECT_FALSE(model.smaller()->enabled());
    EXPECT_TRUE(model.larger()->enabled());
}

// A press alone does not step. A short tap steps once by its release; a hold steps when the
// long-press delay has passed and then every 90 ms, and its release adds nothing.
TEST_F(LyricsOptionsTest, HoldingPlusStepsEveryNinetyMillisecondsAndStopsAtTenSeconds) {
    LyricsOptionsModel model(services());
    ASSERT_EQ(model.offsetMs(), 0);
    ASSERT_EQ(model.earlier()->key(), qs("lyrics-step-+"));
    ASSERT_EQ(model.later()->key(), qs("lyrics-step-\u2212"));

    // A tap is one step.
    model.earlier()->press();
    model.earlier()->release();
    EXPECT_EQ(model.offsetMs(), 100);

    model.earlier()->press();
    // One millisecond short of the delay the value is still the 100 left by the tap, which pins
    // the first step to the delay itself.
    clock->advance(holdDelay() - 1ms);
    EXPECT_EQ(model.offsetMs(), 100);
    clock->advance(1ms);
    EXPECT_EQ(model.offsetMs(), 200);
    EXPECT_TRUE(model.earlier()->holding());
    clock->advance(89ms);
    EXPECT_EQ(model.offsetMs(), 200);
    clock->advance(1ms);
    EXPECT_EQ(model.offsetMs(), 300);
    // 97 repeats of 100 ms take the offset from 300 to exactly 10000.
    clock->advance(97 * 90ms);
    EXPECT_EQ(model.offsetMs(), 10000);
    // The bound disabled the button, which ended the hold by itself.
    EXPECT_FALSE(model.earlier()->enabled());
    EXPECT_FALSE(model.earlier()->holding());
    clock->advance(10s);
    model.earlier()->release();
    EXPECT_EQ(model.offsetMs(), 10000);
    EXPECT_EQ(model.timingValue(), qs("+10.0 s"));
    EXPECT_EQ(model.timingDetail(), qs("Lyrics show 10.0 s early · this track only"));
    EXPECT_TRUE(model.later()->enabled());
    // Read through the repository, so this shows that the held value was saved and not merely kept
    // in the model.
    EXPECT_EQ(storedOffset(ids.front()), 10000);

    // The same model instance must give the new texts; it is not built again after the language
    // changes.
    setLanguage(Language::vietnamese);
    EXPECT_EQ(model.timingValue(), qs("+10,0 s"));
    EXPECT_EQ(model.timingDetail(), qs("Lời hiện sớm 10,0 s · chỉ bài này"));
    EXPECT_EQ(model.earlier()->tooltip(), qs("Hiện lời sớm hơn"));
}

// While the next track's offset loads it reads 0: the timing steps are off then, and a
// hold under way ends, so nothing is written over the saved offset or into the next
// track.
TEST_F(LyricsOptionsTest, TimingStepsAreOffWhileTheOffsetLoads) {
    LyricsOptionsModel model(services());
    // A snapshot taken inside the change signal, because loading may be over by the time a waiting
    // test looks.
    struct Seen {
        bool earlier = true;
        bool later = true;
        bool holding = true;
        QString value;
    };
    std::optional<Seen> whileLoading;
    // The handler runs during the signal, while the offset is still loading. It keeps the first
    // such moment only, until the test resets the snapshot.
    QObject::connect(&offset(), &CurrentLyricsOffset::changed, &context, [&] {
        if (!offset().loading() || whileLoading)
            return;
        // The model heard the change before this: it is the state the sheet shows.
        whileLoading = Seen{model.earlier()->enabled(), model.later()->enabled(),
                            model.earlier()->holding(), model.timingValue()};
        // A press now does nothing.
        model.later()->press();
        model.later()->release();
        model.later()->activate();
    });

    // The delay gives 100 and two repeats bring 300. There is no release yet, so the track changes
    // in the middle of the hold.
    model.earlier()->press();
    clock->advance(holdDelay() + 2 * 90ms);
    ASSERT_EQ(model.offsetMs(), 300);
    ASSERT_TRUE(model.earlier()->holding());

    player().next();
    ASSERT_TRUE(test::waitUntil([&] { return whileLoading.has_value(); }, 10000));
    EXPECT_FALSE(whileLoading->earlier);
    EXPECT_FALSE(whileLoading->later);
    EXPECT_FALSE(whileLoading->holding);
    EXPECT_EQ(whileLoading->value, qs("0.0 s"));

    // The pointer is still down, and time goes on.
    clock->advance(5s);
    ASSERT_TRUE(offsetLoadedFor(ids.at(1)));
    clock->advance(5s);
    // This release belongs to a hold that the track change has already ended, so it must not count
    // as a tap on the second track.
    model.earlier()->release();
    EXPECT_EQ(model.offsetMs(), 0);
    EXPECT_TRUE(model.earlier()->enabled());
    EXPECT_TRUE(model.later()->enabled());
    EXPECT_EQ(storedOffset(ids.at(1)), 0);
    EXPECT_EQ(storedOffset(ids.front()), 300);

    // Back to the first track: its saved offset comes back untouched by the presses
    // made while it loaded.
    whileLoading.reset();
    player().playTracks(ids, QString(), QString(), QString(), 0);
    ASSERT_TRUE(test::waitUntil([&] { return whileLoading.has_value(); }, 10000));
    EXPECT_FALSE(whileLoading->later);
    ASSERT_TRUE(offsetLoadedFor(ids.front()));
    EXPECT_EQ(model.offsetMs(), 300);
    EXPECT_EQ(model.timingValue(), qs("+0.3 s"));
    // Had the presses during loading counted, they would have stepped down from the 0 shown then
    // and replaced the saved 300.
    EXPECT_EQ(storedOffset(ids.front()), 300);
}

TEST_F(LyricsOptionsTest, SwitchesAndTheSourceFollowTheCurrentLyrics) {
    LyricsOptionsModel model(services());
    auto& lyrics = services().get<CurrentLyrics>();
    // The lyrics load apart from the offset that SetUp waited for, so the source row needs its own
    // wait.
    ASSERT_TRUE(test::waitUntil([&] { return model.hasSource(); }, 10000));
    EXPECT_EQ(model.sourceTitle(), qs("Source: 01 Track.lrc"));
    EXPECT_EQ(model.sourceDetail(), qs("File next to the track · synced"));
    // No translation in the file: the switch is off and cannot be turned on.
    EXPECT_FALSE(model.translationAvailable());
    model.setTranslationOn(true);
    EXPECT_FALSE(model.translationOn());
    EXPECT_TRUE(model.keepScreenOn());
    model.setKeepScreenOn(false);
    EXPECT_FALSE(model.keepScreenOn());

    // Another file: the source row follows once the lyrics have reloaded.
    model.changeFile();
    ASSERT_TRUE(test::waitUntil(
        [&] { return model.sourceTitle() == qs("Source: chosen file"); }, 10000));
    EXPECT_EQ(model.sourceDetail(), qs("Chosen file · not synced"));
    EXPECT_EQ(static_cast<ChosenLyricsFile&>(services().get<LyricsFilePicker>()).picks, 1);

    // The second track has no lyrics: no source row.
    player().next();
    // Waiting for the second track's lyrics to finish loading makes the missing source mean that
    // none were found, not that they are still on the way.
    ASSERT_TRUE(test::waitUntil(
        [&] { return lyrics.trackId() == ids.at(1) && !lyrics.loading(); }, 10000));
    EXPECT_FALSE(model.hasSource());
}

TEST_F(LyricsOptionsTest, TheSheetOpensOverTheContainerAndTakesRealPresses) {
    QQuickWindow* shown = window("LibraryDialogLayer { anchors.fill: parent }", 600, 800);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(setLyricsTextScale(textScale(), 1.0));
    services().get<ui::LyricsOptionsSheetOpener>().open(nullptr);

    QObject* sheet = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        sheet = test::QmlHarness::find(shown, QStringLiteral("lyrics-options-sheet"));
        return sheet != nullptr;
    }));
    QQuickItem* plus = nullptr;
    // A width above zero shows that the button has been laid out and can be aimed at.
    ASSERT_TRUE(test::waitUntil([&] {
        plus = item(shown, "lyrics-step-+");
        return plus && plus->isVisible() && plus->width() > 0;
    }));
    QQuickItem* larger = item(shown, "lyrics-step-A+");
    ASSERT_NE(larger, nullptr);
    // Keys hold the labels as drawn, minus sign included.
    ASSERT_NE(test::QmlHarness::find<QQuickItem>(shown, qs("lyrics-step-A\u2212")), nullptr);
    ASSERT_NE(test::QmlHarness::find<QQuickItem>(shown, qs("lyrics-step-\u2212")), nullptr);
    // The sheet has finished rising before it is pressed on.
    ASSERT_TRUE(test::waitUntil([&] { return sheet->property("opened").toBool(); }));
    // Click points are computed from item positions, so the layout has to settle first.
    ASSERT_TRUE(test::QmlHarness::waitForLayout(shown));

    QTest::mouseClick(shown, Qt::LeftButton, {}, at(plus));
    EXPECT_TRUE(test::waitUntil([&] { return offset().value() == 100; }));
    QTest::mouseClick(shown, Qt::LeftButton, {}, at(larger));
    // An exact comparison: one step from 1.0 must store the double nearest to 1.1.
    EXPECT_TRUE(test::waitUntil([&] {
        return settings::asDouble(textScale().value()) == 1.1;
    }));

    // Held: after the long-press delay and two repeats, three more steps.
    QTest::mousePress(shown, Qt::LeftButton, {}, at(plus));
    clock->advance(holdDelay() + 2 * 90ms);
    QTest::mouseRelease(shown, Qt::LeftButton, {}, at(plus));
    // 100 from the click plus three held steps. No wait is needed, since advancing the manual
    // clock runs the due steps at once.
    EXPECT_EQ(offset().value(), 400);

    // A focused step takes one step a key press.
    plus->forceActiveFocus();
    QTest::keyClick(shown, Qt::Key_Space);
    EXPECT_EQ(offset().value(), 500);

    ASSERT_TRUE(test::waitUntil([&] { return item(shown, "lyrics-options-source") != nullptr; }));
    EXPECT_TRUE(test::waitUntil(
        [&] { return item(shown, "lyrics-options-source")->isVisible(); }, 10000));

    QMetaObject::invokeMethod(sheet, "close");
    QPointer<QObject> gone(sheet);
    // The pointer clears only when the object is destroyed, so closing must delete the sheet and
    // not just hide it.
    EXPECT_TRUE(test::waitUntil([&] { return gone.isNull(); }));
}

// Resizes one open sheet from wide to narrow, so the row has to change its layout while shown. 320
// lies below the 340 limit of the stacking rule, 600 above it.
TEST_F(LyricsOptionsTest, ANarrowSheetPutsTheControlsUnderTheLabels) {
    QQuickWindow* shown = window("LibraryDialogLayer { anchors.fill: parent }", 600, 800);
    ASSERT_NE(shown, nullptr);
    services().get<ui::LyricsOptionsSheetOpener>().open(nullptr);
    QQuickItem* timing = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        timing = item(shown, "lyrics-options-timing");
        return timing && timing->width() > 0;
    }));
    QQuickItem* controls = item(timing, "lyrics-stepper-controls");
    ASSERT_NE(controls, nullptr);
    for (const int width : {600, 320}) {
        SCOPED_TRACE(width);
        shown->resize(width, 800);
        // The row spans the whole window, so its width tells when the resize has reached it.
        ASSERT_TRUE(test::waitUntil([&] { return timing->width() == width; }));
        ASSERT_TRUE(test::QmlHarness::waitForLayout(shown));
        const QPointF place = controls->mapToItem(timing, QPointF(0, 0));
        // At the end of the row either way; under the label and its detail only when narrow.
        EXPECT_NEAR(place.x() + controls->width(), timing->width() - 16, 0.5);
        // The vertical position tells the layouts apart: under 20 the controls share the label's
        // line, over 30 they have moved below it.
        if (width < 340)
            EXPECT_GT(place.y(), 30);
        else
            EXPECT_LT(place.y(), 20);
    }
}

}  // namespace
}  // namespace lumora::lyrics
