// The ReplayGain page's library measurement: the idle breakdown texts, the progress of a
// run and the button's place, in both languages; then the block's model over a real
// library of generated files, through a run that is paused and resumed.
#include "app_fixture.h"
#include "audio/analysis/analysis_providers.h"
#include "audio/loudness/loudness_queue.h"
#include "audio_fixture.h"
#include "data/providers/data_entries.h"
#include "features/settings/replay_gain_measure.h"
#include "features/settings/replay_gain_measure_model.h"
#include "features/settings/replay_gain_page_model.h"
#include "l10n/language_controller.h"
#include "temp_dir.h"
#include "test_strings.h"
#include "wait.h"

#include <gtest/gtest.h>

namespace lumora::settings_views {
namespace {

using audio::LoudnessQueueState;
using audio::LoudnessQueueStatus;
using Face = ReplayGainMeasureView::Face;
using test::qs;

// The view functions take the language as an argument, so the text tests run without a container
// or a language controller.
constexpr l10n::AppLocalizations kEnglish{l10n::Language::english};
constexpr l10n::AppLocalizations kVietnamese{l10n::Language::vietnamese};

TEST(ReplayGainMeasureTexts, IdleBreakdownAndStartButton) {
    const struct {
        const char* name;
        // In order: all tracks, those with a gain, those without a tag that can be measured, those
        // that cannot be measured yet. {10, 3, 5, 2} reads as "7 tracks have none", made of 5 and
        // 2. The sum comes from the last two numbers and not from the total: {5000, 0, 1234, 2500}
        // gives 3,734, although no track has a gain.
        LoudnessBreakdown breakdown;
        bool unavailable;
        const char* en;
        const char* vi;
        // Counts only the tracks that can be measured, so 5 of the 7 missing ones above. Empty
        // means no button, as when just unmeasurable tracks are left.
        const char* buttonEn;
        const char* buttonVi;
    } cases[] = {
        {"every track has a gain", {12, 12, 0, 0}, false, "Every track has a value",
         "Bài nào cũng đã có", "", ""},
        {"only untagged", {10, 3, 7, 0}, false, "7 tracks have none: no tag",
         "7 bài chưa có: không có tag", "Measure 7 tracks", "Đo 7 bài"},
        {"one untagged", {2, 1, 1, 0}, false, "1 track has none: no tag",
         "1 bài chưa có: không có tag", "Measure 1 track", "Đo 1 bài"},
        {"untagged and unmeasurable", {10, 3, 5, 2}, false,
         "7 tracks have none: 5 without a tag, 2 cannot be measured yet (APE...)",
         "7 bài chưa có: 5 không có tag, 2 chưa đo được (APE…)", "Measure 5 tracks", "Đo 5 bài"},
        {"only unmeasurable", {10, 8, 0, 2}, false,
         "2 tracks have none and cannot be measured yet (APE...)",
         "2 bài chưa có và chưa đo được (APE…)", "", ""},
        // The button stays while tracks are pending, even where measuring failed.
        {"unavailable", {10, 3, 7, 0}, true, "Measuring is not available on this device.",
         "Thiết bị này chưa hỗ trợ đo.", "Measure 7 tracks", "Đo 7 bài"},
        {"grouped counts", {3000, 1766, 1234, 0}, false, "1,234 tracks have none: no tag",
         "1.234 bài chưa có: không có tag", "Measure 1,234 tracks", "Đo 1.234 bài"},
        {"grouped mixed", {5000, 0, 1234, 2500}, false,
         "3,734 tracks have none: 1,234 without a tag, 2,500 cannot be measured yet (APE...)",
         "3.734 bài chưa có: 1.234 không có tag, 2.500 chưa đo được (APE…)",
         "Measure 1,234 tracks", "Đo 1.234 bài"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A default state is an idle queue; only the unavailable flag differs between the cases.
        LoudnessQueueState idle;
        idle.unavailable = c.unavailable;
        const ReplayGainMeasureView en = replayGainMeasureView(kEnglish, c.breakdown, idle);
        const ReplayGainMeasureView vi = replayGainMeasureView(kVietnamese, c.breakdown, idle);
        EXPECT_EQ(en.face, Face::idle);
        EXPECT_EQ(en.text, qs(c.en));
        EXPECT_EQ(vi.text, qs(c.vi));
        EXPECT_EQ(en.buttonText, qs(c.buttonEn));
        EXPECT_EQ(vi.buttonText, qs(c.buttonVi));
        // Only the beginning of the hint is fixed here, so the rest of its wording may change
        // freely.
        EXPECT_TRUE(en.hint.startsWith(qs("Lumora measures loudness to the EBU R128 standard")));
        EXPECT_TRUE(vi.hint.startsWith(qs("Lumora đo độ to theo chuẩn EBU R128")));
        EXPECT_EQ(en.progress, 0.0);
    }
}

TEST(ReplayGainMeasureTexts, EmptyLibraryShowsOnlyItsLine) {
    // A run that claims three tracks, used below to show that an empty library takes precedence
    // over the queue's status.
    LoudnessQueueState running;
    running.status = LoudnessQueueStatus::running;
    running.total = 3;
    const struct {
        const char* name;
        // No value means the counts have not been loaded yet. That shows the same line as a
        // library with zero tracks.
        std::optional<LoudnessBreakdown> breakdown;
        LoudnessQueueState state;
    } cases[] = {
        {"still loading", std::nullopt, {}},
        {"no tracks", LoudnessBreakdown{}, {}},
        {"no tracks while a run ends", LoudnessBreakdown{}, running},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplayGainMeasureView en = replayGainMeasureView(kEnglish, c.breakdown, c.state);
        EXPECT_EQ(en.face, Face::empty);
        EXPECT_EQ(en.text, qs("The library is empty"));
        EXPECT_TRUE(en.hint.isEmpty());
        EXPECT_TRUE(en.buttonText.isEmpty());
        EXPECT_EQ(replayGainMeasureView(kVietnamese, c.breakdown, c.state).text,
                  qs("Thư viện đang trống"));
    }
}

// The title is set in each state, paused ones included. Without etaSeconds the time left stays
// unset, as before the first result.
LoudnessQueueState runState(LoudnessQueueStatus status, int total, int done, int failed,
                            int unsupported, std::optional<int> etaSeconds) {
    LoudnessQueueState s;
    s.status = status;
    s.total = total;
    s.done = done;
    s.failed = failed;
    s.unsupported = unsupported;
    s.currentTitle = qs("Sông Hương");
    if (etaSeconds)
        s.eta = std::chrono::seconds(*etaSeconds);
    return s;
}

// The count shown is done, failed and unsupported together: 4 + 1 + 1 gives "6 / 10". The line
// about failures names just the one that could not be read, not the unsupported one.
TEST(ReplayGainMeasureTexts, RunProgressFailuresAndButton) {
    const auto running = LoudnessQueueStatus::running;
    const auto paused = LoudnessQueueStatus::paused;
    const struct {
        const char* name;
        // Times are rounded to the nearest minute: 90 s becomes "2 min", and 3599 s becomes 60
        // minutes, shown as "1 h 0 min".
        LoudnessQueueState state;
        const char* en;
        const char* vi;
        const char* failedEn;
        const char* failedVi;
        const char* buttonEn;
        const char* buttonVi;
        // Handled tracks over the total, 6 / 10 = 0.6. With a total of zero it must be 0.0, where
        // a plain division would give NaN.
        double progress;
    } cases[] = {
        {"six of ten", runState(running, 10, 4, 1, 1, 90),
         "Measuring 6 / 10 · about 2 min left", "Đang đo 6 / 10 · còn ~2 phút",
         "1 could not be read, tried again next time", "1 bài không đọc được, sẽ thử lại lần sau",
         "Pause", "Tạm dừng", 0.6},
        // A paused run leaves out the time left.
        {"six of ten, paused", runState(paused, 10, 4, 1, 1, 90), "Measuring 6 / 10",
         "Đang đo 6 / 10", "1 could not be read, tried again next time",
         "1 bài không đọc được, sẽ thử lại lần sau", "Resume", "Tiếp tục", 0.6},
        {"before the first result", runState(running, 3, 0, 0, 0, std::nullopt),
         "Measuring 0 / 3", "Đang đo 0 / 3", "", "", "Pause", "Tạm dừng", 0.0},
        {"grouped", runState(running, 5000, 1234, 0, 0, 3599),
         "Measuring 1,234 / 5,000 · about 1 h 0 min left", "Đang đo 1.234 / 5.000 · còn ~1 giờ 0 phút",
         "", "", "Pause", "Tạm dừng", 1234.0 / 5000.0},
        {"no total", runState(paused, 0, 0, 0, 0, std::nullopt), "Measuring 0 / 0",
         "Đang đo 0 / 0", "", "", "Resume", "Tiếp tục", 0.0},
    };
    // Not empty, so the face follows the queue's status. Its ten tracks need not match the totals
    // of the cases, as the run's text is made from the queue's own numbers.
    const LoudnessBreakdown library{10, 0, 10, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplayGainMeasureView en = replayGainMeasureView(kEnglish, library, c.state);
        const ReplayGainMeasureView vi = replayGainMeasureView(kVietnamese, library, c.state);
        EXPECT_EQ(en.face, c.state.status == paused ? Face::paused : Face::running);
        EXPECT_EQ(en.text, qs(c.en));
        EXPECT_EQ(vi.text, qs(c.vi));
        EXPECT_EQ(en.failedLine, qs(c.failedEn));
        EXPECT_EQ(vi.failedLine, qs(c.failedVi));
        EXPECT_EQ(en.buttonText, qs(c.buttonEn));
        EXPECT_EQ(vi.buttonText, qs(c.buttonVi));
        EXPECT_DOUBLE_EQ(en.progress, c.progress);
        EXPECT_EQ(en.currentTitle, qs("Sông Hương"));
        // Unlike the empty face, a run keeps the hint.
        EXPECT_FALSE(en.hint.isEmpty());
    }
}

// Both limits include their own value: 340 wide and scale 1.3 still fit, 339 or 1.31 do not. Width
// does not make up for large text, so 1280 at scale 1.5 puts the button below.
TEST(ReplayGainMeasureTexts, ButtonBesideTheTextOnlyWhereBothFit) {
    const struct {
        double width;
        double scale;
        bool beside;
    } cases[] = {{339, 1.0, false}, {340, 1.0, true}, {340, 1.3, true},
                 {340, 1.31, false}, {1280, 1.5, false}, {1280, 0.85, true}};
    for (const auto& c : cases)
        EXPECT_EQ(replayGainButtonBeside(c.width, c.scale), c.beside) << c.width << " " << c.scale;
}

// The application's container with a clock that moves one second per reading, so that
// the time left of a run is known.
class ReplayGainMeasureModelTest : public ::testing::Test {
protected:
    ReplayGainMeasureModelTest() {
        // The queue must not exist yet: the clock is declared just below, and a queue built
        // earlier would have been made without it.
        EXPECT_EQ(app.services().peek<audio::LoudnessQueue>(), nullptr);
        app.services().declare<audio::QualityClock>([this](ServiceContainer&) {
            auto clock = std::make_unique<audio::QualityClock>();
            // Every reading moves the time on by 1000 ms. A duration measured with this clock
            // depends on the number of readings between its ends, not on the speed of the machine.
            clock->now = [this] {
                clockMs_ += 1000;
                return QDateTime::fromMSecsSinceEpoch(clockMs_, Qt::UTC);
            };
            return clock;
        });
    }

    ServiceContainer& services() { return app.services(); }

    // The length is a parameter so that one track can take longer to measure than the others. The
    // files carry no gain tag, so they count as pending.
    void write(const QString& name, double seconds) {
        test::AudioSpec spec;
        spec.container = test::AudioContainer::Flac;
        spec.amplitude = 0.3;
        spec.seconds = seconds;
        ASSERT_TRUE(test::writeAudio(music.filePath(name), spec));
    }

    // Declared before the container and therefore destroyed after it, so the folder is still there
    // while the services shut down.
    test::TempDir music;
    test::AppServices app;

private:
    qint64 clockMs_ = 0;
};

TEST_F(ReplayGainMeasureModelTest, EmptyLibraryHasNoNaN) {
    ReplayGainMeasureModel measure;
    measure.bind(services());
    ReplayGainPageModel page;
    page.bind(services());
    // The empty face is also shown while tracks are loading, so the checks below would pass too
    // early without this wait.
    ASSERT_TRUE(test::waitUntil([&] { return services().get<TracksEntry>().loaded(); }));
    EXPECT_EQ(measure.face(), qs("empty"));
    EXPECT_EQ(measure.text(), qs("The library is empty"));
    EXPECT_TRUE(measure.hint().isEmpty());
    EXPECT_EQ(measure.progress(), 0.0);
    // Zero of zero tracks: the fraction has to be 0.0 for the percentage and the line to come out
    // as numbers.
    EXPECT_EQ(page.coverageFraction(), 0.0);
    EXPECT_EQ(page.coveragePercent(), qs("0%"));
    EXPECT_EQ(page.coverageLine(), qs("**0** / 0 tracks have ReplayGain"));
}

// Idle, running, paused while the first track is measured (it finishes, the next waits),
// running again, idle with every track measured.
TEST_F(ReplayGainMeasureModelTest, IdleRunningPausedRunningOnGeneratedFiles) {
    // A minute of audio against one second for each of the others, so that one measurement lasts
    // noticeably longer.
    write(qs("01 long.flac"), 60);
    write(qs("02.flac"), 1);
    write(qs("03.flac"), 1);
    ASSERT_TRUE(app.addFolder(music.path()));
    ReplayGainMeasureModel measure;
    measure.bind(services());
    ReplayGainPageModel page;
    page.bind(services());
    // The face turns idle once the scan has delivered tracks; until then it is "empty".
    ASSERT_TRUE(test::waitUntil([&] { return measure.face() == qs("idle"); }));
    EXPECT_EQ(measure.text(), qs("3 tracks have none: no tag"));
    EXPECT_EQ(measure.buttonText(), qs("Measure 3 tracks"));
    EXPECT_EQ(page.coveragePercent(), qs("0%"));

    // Pause as soon as the first track is handed to the measurement: the state says so
    // before the measurement begins, so the pause comes while it runs.
    auto& queue = services().get<audio::LoudnessQueue>();
    // The signal also fires for changes that leave the face alone, so a face is added only when it
    // differs from the last one. The list then reads as the sequence of transitions.
    QStringList faces;
    QString firstProgress;
    QObject context;
    // The handler uses local variables by reference. The context object is declared after them and
    // destroyed before them, which ends the connection in time.
    QObject::connect(&measure, &ReplayGainMeasureModel::changed, &context, [&] {
        if (faces.isEmpty() || faces.last() != measure.face())
            faces << measure.face();
        // Waits for a title, since the queue can be running before a track has been handed over.
        // The stored text also serves as a flag: once it is set the handler does not press again,
        // so the later resume is not paused.
        if (firstProgress.isEmpty() && queue.state().currentTitle &&
            queue.state().status == LoudnessQueueStatus::running) {
            // Must be filled before the press, because the press changes the state and can bring
            // the signal back into this handler.
            firstProgress = measure.text();
            measure.press();
        }
    });
    // One method serves start, pause and resume; what it does depends on the face at that moment.
    measure.press();
    // The track under way is finished although the run is already paused.
    ASSERT_TRUE(test::waitUntil([&] { return queue.state().done == 1; }, 60000));
    EXPECT_EQ(firstProgress, qs("Measuring 0 / 3"));
    EXPECT_EQ(faces, (QStringList{qs("running"), qs("paused")}));
    // The stored gain reaches the coverage; the next track still waits.
    ASSERT_TRUE(test::waitUntil([&] { return page.coverage().have == 1; }));
    // Checked again after the gain has gone through the store to the coverage. A queue that
    // ignored the pause could have moved on to the second track by now.
    EXPECT_EQ(queue.state().status, LoudnessQueueStatus::paused);
    EXPECT_EQ(queue.state().done, 1);
    EXPECT_EQ(measure.text(), qs("Measuring 1 / 3"));
    EXPECT_EQ(measure.buttonText(), qs("Resume"));
    EXPECT_NEAR(measure.progress(), 1.0 / 3.0, 1e-9);
    // Switches the language in the middle of the run: the text is made anew from the same state,
    // and the count must not change.
    services().get<l10n::LanguageController>().setLanguage(l10n::Language::vietnamese);
    EXPECT_EQ(measure.text(), qs("Đang đo 1 / 3"));
    EXPECT_EQ(measure.buttonText(), qs("Tiếp tục"));

    // One second a track on the test's clock: two tracks left.
    measure.press();
    // Read straight after the press, with no wait, so the model has to follow the queue at once.
    EXPECT_EQ(measure.face(), qs("running"));
    // One track took 1 s on the test's clock, whatever its real length, and two are left, so 2 × 1
    // s. The time left was not shown while paused.
    EXPECT_EQ(measure.text(), qs("Đang đo 1 / 3 · còn ~2 giây"));
    EXPECT_EQ(measure.buttonText(), qs("Tạm dừng"));
    services().get<l10n::LanguageController>().setLanguage(l10n::Language::english);
    EXPECT_EQ(measure.text(), qs("Measuring 1 / 3 · about 2 s left"));
    ASSERT_TRUE(test::waitUntil([&] { return measure.face() == qs("idle"); }, 60000));
    // The full path of the run. A second "paused" or a face flickering in between would show up as
    // an extra entry.
    EXPECT_EQ(faces, (QStringList{qs("running"), qs("paused"), qs("running"), qs("idle")}));
    EXPECT_EQ(queue.state().done, 3);
    // Waits because the breakdown follows the stored gains and may reach the model after the queue
    // has gone idle.
    ASSERT_TRUE(test::waitUntil([&] { return measure.text() == qs("Every track has a value"); }));
    EXPECT_TRUE(measure.buttonText().isEmpty());
    // The page model reads the coverage separately from the measuring block, so it gets its own
    // wait.
    ASSERT_TRUE(test::waitUntil([&] { return page.coverage().have == 3; }));
    EXPECT_EQ(page.coveragePercent(), qs("100%"));
    EXPECT_EQ(page.coverageLine(), qs("**3** / 3 tracks have ReplayGain"));
}

}  // namespace
}  // namespace lumora::settings_views
