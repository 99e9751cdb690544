// The progress card's rows and the time of the last check, in the local time of
// Europe/Berlin (set by CTest for this suite).
#include "features/quality/progress_card.h"

#include "test_strings.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <chrono>

namespace lumora::quality {
namespace {

using namespace std::chrono_literals;
using audio::QualityQueueState;
using audio::QualityQueueStatus;
using test::qs;

// Builds the time in the process's local zone, so it is Berlin time only while TZ is set as SetUp
// requires.
QDateTime berlin(int year, int month, int day, int hour, int minute) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

// The scope is the same album in every row, so rows differ only in status, counts and remaining
// time. An omitted eta means that no estimate is known.
QualityQueueState queue(QualityQueueStatus status, int total, int done, int failed,
                        std::optional<std::chrono::microseconds> eta = {}) {
    QualityQueueState q;
    q.status = status;
    q.scope = AlbumScope{QStringLiteral("album-a")};
    q.total = total;
    q.done = done;
    q.failed = failed;
    q.eta = eta;
    return q;
}

// Takes the last check in local time and stores it as an instant by way of UTC. The field stays
// unset when no time is given.
QualityScopeStats stats(int total, int checked, std::optional<QDateTime> last = {},
                        int failed = 0) {
    QualityScopeStats s;
    s.total = total;
    s.checked = checked;
    s.failed = failed;
    if (last)
        s.lastCheckedAt = Instant::fromDateTime(last->toUTC());
    return s;
}

class QualityProgressCard : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so a wrong time zone shows up as this
    // one message and not as a list of mismatched times.
    void SetUp() override {
        ASSERT_EQ(qgetenv("TZ"), QByteArray("Europe/Berlin")) << "run through CTest";
    }
};

TEST_F(QualityProgressCard, EachRowInBothLanguages) {
    const QDateTime now = berlin(2025, 7, 1, 18, 30);
    // A default state stands for no run at all, so these rows depend on the statistics and on
    // whether the analyser is available.
    const QualityQueueState idle;
    // A running or paused queue takes precedence, even without statistics or an analyser, and
    // supplies its own counts. Failures count as progress: 2 done and 1 failed of 12 give 3 / 12
    // and 0.25. Remaining time is rounded up, so 61 s reads as 2 min and 400 ms as 1 s. With no
    // run, new songs are total less checked less failed: 11 - 8 - 1 = 2, with progress 8 / 11.
    // When none are new, as in 14 - 8 - 6 = 0, the bar is full and the button offers a recheck.
    const struct {
        const char* name;
        ProgressCardInput input;
        ProgressCardButton button;
        double progress;
        const char* mainEn;
        const char* subEn;
        const char* buttonEn;
        const char* mainVi;
        const char* subVi;
        const char* buttonVi;
    } cases[] = {
        {"another scope's run, before its first track",
         {queue(QualityQueueStatus::running, 12, 0, 0), stats(3, 0), true, now},
         ProgressCardButton::pause,
         0,
         "Checking 0 / 12 songs",
         "",
         "Pause",
         "Đang kiểm 0 / 12 bài",
         "",
         "Tạm dừng"},
        {"running with an eta and a failure",
         {queue(QualityQueueStatus::running, 12, 2, 1, 61s), stats(3, 0), true, now},
         ProgressCardButton::pause,
         0.25,
         "Checking 3 / 12 songs · about 2 min left",
         "1 song could not be analysed",
         "Pause",
         "Đang kiểm 3 / 12 bài · còn ~2 phút",
         "1 bài không phân tích được",
         "Tạm dừng"},
        {"paused, even with nothing to load yet",
         {queue(QualityQueueStatus::paused, 4, 1, 2, 400ms), std::nullopt, false, now},
         ProgressCardButton::resume,
         0.75,
         "Checking 3 / 4 songs · about 1 s left",
         "2 songs could not be analysed",
         "Resume",
         "Đang kiểm 3 / 4 bài · còn ~1 giây",
         "2 bài không phân tích được",
         "Tiếp tục"},
        {"statistics not loaded",
         {idle, std::nullopt, true, now},
         ProgressCardButton::none,
         0,
         "",
         "",
         "",
         "",
         "",
         ""},
        {"analyser unavailable",
         {idle, stats(5, 2), false, now},
         ProgressCardButton::none,
         0,
         "The check is not available on this device.",
         "",
         "",
         "Kiểm tra chưa khả dụng trên thiết bị này.",
         "",
         ""},
        {"all-MP3 scope",
         {idle, stats(0, 0), true, now},
         ProgressCardButton::none,
         0,
         "There are no FLAC, WAV or AIFF songs to check.",
         "",
         "",
         "Không có bài FLAC, WAV hay AIFF để kiểm.",
         "",
         ""},
        {"one song, not checked",
         {idle, stats(1, 0), true, now},
         ProgressCardButton::start,
         0,
         "1 song will be checked",
         "",
         "Start check",
         "1 bài sẽ được kiểm",
         "",
         "Bắt đầu kiểm"},
        {"one song, checked today",
         {idle, stats(1, 1, berlin(2025, 7, 1, 9, 7)), true, now},
         ProgressCardButton::recheck,
         1,
         "Checked 1 / 1 song",
         "Last checked today 09:07",
         "Check again",
         "Đã kiểm 1 / 1 bài",
         "Lần cuối hôm nay 9:07",
         "Kiểm lại"},
        {"7 of 10, today 14:05",
         {idle, stats(10, 7, berlin(2025, 7, 1, 14, 5)), true, now},
         ProgressCardButton::startNew,
         0.7,
         "Checked 7 / 10 songs",
         "Last checked today 14:05 · 3 new songs not checked yet",
         "Check 3 new",
         "Đã kiểm 7 / 10 bài",
         "Lần cuối hôm nay 14:05 · 3 bài mới thêm chưa kiểm",
         "Kiểm 3 bài mới"},
        {"9 of 10, no time known",
         {idle, stats(10, 9), true, now},
         ProgressCardButton::startNew,
         0.9,
         "Checked 9 / 10 songs",
         "1 new song not checked yet",
         "Check 1 new",
         "Đã kiểm 9 / 10 bài",
         "1 bài mới thêm chưa kiểm",
         "Kiểm 1 bài mới"},
        // Tracks whose analysis failed were tried: counted apart, never new.
        {"8 of 14 checked, 6 failed",
         {idle, stats(14, 8, berlin(2025, 7, 1, 14, 5), 6), true, now},
         ProgressCardButton::recheck,
         1,
         "Checked 8 / 14 songs",
         "Last checked today 14:05 · 6 songs could not be analysed",
         "Check again",
         "Đã kiểm 8 / 14 bài",
         "Lần cuối hôm nay 14:05 · 6 bài không phân tích được",
         "Kiểm lại"},
        {"8 checked, 1 failed, 2 new",
         {idle, stats(11, 8, berlin(2025, 7, 1, 14, 5), 1), true, now},
         ProgressCardButton::startNew,
         8.0 / 11,
         "Checked 8 / 11 songs",
         "Last checked today 14:05 · 1 song could not be analysed · 2 new songs not checked yet",
         "Check 2 new",
         "Đã kiểm 8 / 11 bài",
         "Lần cuối hôm nay 14:05 · 1 bài không phân tích được · 2 bài mới thêm chưa kiểm",
         "Kiểm 2 bài mới"},
        {"every song failed",
         {idle, stats(2, 0, std::nullopt, 2), true, now},
         ProgressCardButton::recheck,
         1,
         "Checked 0 / 2 songs",
         "2 songs could not be analysed",
         "Check again",
         "Đã kiểm 0 / 2 bài",
         "2 bài không phân tích được",
         "Kiểm lại"},
    };
    const l10n::AppLocalizations en(l10n::Language::english);
    const l10n::AppLocalizations vi(l10n::Language::vietnamese);
    for (const auto& c : cases) {
        // Adds the row's name to a failure message, since every row fails at the same source
        // lines.
        SCOPED_TRACE(c.name);
        const ProgressCardView english = progressCardView(en, c.input);
        EXPECT_EQ(english.button, c.button);
        // Compares within a few units of floating-point rounding, which suits fractions such as 8
        // / 11.
        EXPECT_DOUBLE_EQ(english.progress, c.progress);
        EXPECT_EQ(english.main, qs(c.mainEn));
        EXPECT_EQ(english.sub, qs(c.subEn));
        EXPECT_EQ(english.buttonText, qs(c.buttonEn));
        // Only the texts are compared again; button and progress are checked through the English
        // view alone.
        const ProgressCardView vietnamese = progressCardView(vi, c.input);
        EXPECT_EQ(vietnamese.main, qs(c.mainVi));
        EXPECT_EQ(vietnamese.sub, qs(c.subVi));
        EXPECT_EQ(vietnamese.buttonText, qs(c.buttonVi));
    }
}

// Days are told apart by local date, not by hours elapsed. From 23:50 to 0:10 is only 20 minutes
// but already "yesterday", while 0:05 to 23:59 is almost a full day and still "today".
TEST_F(QualityProgressCard, LastCheckCountsCalendarDaysAcrossTheClockChange) {
    // From 29 March 23:50 to 31 March 10:00 only 33 hours 10 minutes pass, because of the short
    // day, yet two dates lie between them and the date is shown. English writes month/day and a
    // two-digit hour; Vietnamese writes day/month with the day padded, as in 01/7, and leaves the
    // hour unpadded, as in 0:05.
    const struct {
        const char* name;
        QDateTime when;
        QDateTime now;
        const char* en;
        const char* vi;
    } cases[] = {
        // 30 March 2025 had 23 hours in Berlin.
        {"yesterday, on the short day", berlin(2025, 3, 30, 23, 50), berlin(2025, 3, 31, 10, 0),
         "yesterday 23:50", "hôm qua 23:50"},
        {"two days back, over the short day", berlin(2025, 3, 29, 23, 50),
         berlin(2025, 3, 31, 10, 0), "3/29 23:50", "29/3 23:50"},
        {"today, just after midnight", berlin(2025, 3, 31, 0, 5), berlin(2025, 3, 31, 23, 59),
         "today 00:05", "hôm nay 0:05"},
        {"yesterday in summer", berlin(2025, 7, 1, 23, 50), berlin(2025, 7, 2, 0, 10),
         "yesterday 23:50", "hôm qua 23:50"},
        {"a week back", berlin(2025, 7, 1, 14, 5), berlin(2025, 7, 8, 9, 0), "7/1 14:05",
         "01/7 14:05"},
    };
    const l10n::AppLocalizations en(l10n::Language::english);
    const l10n::AppLocalizations vi(l10n::Language::vietnamese);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored times come back in UTC.
        EXPECT_EQ(qualityWhenText(en, c.when.toUTC(), c.now), qs(c.en));
        // The check time has to be turned into local time before its date is compared. Berlin's
        // 0:05 on 31 March is 22:05 UTC on 30 March, which would read as yesterday if the UTC date
        // were used.
        EXPECT_EQ(qualityWhenText(vi, c.when.toUTC(), c.now), qs(c.vi));
    }
}

}  // namespace
}  // namespace lumora::quality
