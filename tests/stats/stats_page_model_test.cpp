/*
 * Checks the figures and sentences the statistics page, its see-all page and the product page's
 * row show for known plays. A test writes plays into the library, binds a model to the same
 * service container and waits until the repository's answers have turned into text. Language,
 * period, player and repository come from that container, which the models of one test share. Two
 * tests put a repository of their own there, which has to happen before bind, since binding sends
 * the first questions: one holds the answers back, the other counts the questions.
 */
#include "features/lum/lum_page_model.h"
#include "features/stats/stats_page_model.h"
#include "features/stats/stats_see_all_model.h"
#include "audio/engine/engine_player_controller.h"
#include "data/local/repositories/local_listening_stats_repository.h"
#include "domain/repositories.h"
#include "shell/app_router.h"
#include "l10n/language_controller.h"
#include "model_tester.h"
#include "stats_fixture.h"
#include "test_strings.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace lumora::stats {
namespace {

using namespace std::chrono_literals;
using lumora::test::qs;
using test::statsAt;

class StatsPageFigures : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected weeks and hours hold in one time zone. A fatal failure in SetUp keeps the
        // test body from running.
        ASSERT_EQ(qgetenv("TZ"), QByteArray("Europe/Berlin")) << "run through CTest";
    }

    void setLanguage(l10n::Language language) {
        app.services().get<l10n::LanguageController>().setLanguage(language);
    }

    // Waits until the model's totals have arrived for what it asked last.
    static bool settled(StatsPageModel&, const std::function<bool()>& ready) {
        return test::waitUntil(ready, 10000);
    }

    // The library is built from app and has to stay below it: members are constructed in this
    // order and destroyed in reverse.
    test::AppServices app;
    test::StatsLibrary library{app};
};

TEST_F(StatsPageFigures, HeroCountsAndTheChangeInBothLanguages) {
    ASSERT_TRUE(library.build(4));
    // Last week 100 min; this week 112 min over three plays of two tracks.
    ASSERT_TRUE(library.play(0, statsAt(2025, 3, 5), 100min));
    // Track 0 has 60 min and track 1 has 40 + 12 = 52 min: 112 min, or 1 h 52 min, which is 12 %
    // more than last week's 100 min.
    ASSERT_TRUE(library.play(0, statsAt(2025, 3, 10), 60min));
    ASSERT_TRUE(library.play(1, statsAt(2025, 3, 11, 8), 40min));
    ASSERT_TRUE(library.play(1, statsAt(2025, 3, 11, 21), 12min));
    // 2024: 353 min 20 s, so that 2025's 212 min are 40 % less.
    ASSERT_TRUE(library.play(2, statsAt(2024, 6, 1), 21200s));

    StatsPageModel model;
    model.bind(app.services());
    // The change rests on a second totals answer, the week before, so the wait asks for its text
    // besides loaded().
    ASSERT_TRUE(settled(model, [&] { return model.loaded() && !model.deltaText().isEmpty(); }));
    EXPECT_EQ(model.heroText(), qs("1 h 52 min"));
    EXPECT_EQ(model.subline(), qs("3 plays · 2 tracks · 2 artists"));
    EXPECT_EQ(model.deltaText(), qs("↑ 12% vs last week"));
    EXPECT_TRUE(model.deltaRise());
    EXPECT_EQ(model.periodLabel(), qs("Mar 10 – Mar 16, 2025"));
    EXPECT_FALSE(model.nextEnabled());
    // The hours and the timeline come from reads of their own and need a wait of their own.
    ASSERT_TRUE(settled(model, [&] { return model.hoursShown() && model.timelineShown(); }));
    EXPECT_EQ(model.peakRange(), qs("20–21 h"));  // the hour after 20:00 holds 60 min
    EXPECT_EQ(model.timelineCurrent(), 2);
    EXPECT_EQ(model.averageValue(), qs("37 min"));  // 112 min over three begun days

    setLanguage(l10n::Language::vietnamese);
    model.selectKind(static_cast<int>(StatsRangeKind::year));
    // The year adds last week's 100 min: 212 min, or 3 h 32 min. The week's figures stay until
    // then, so the wait is for the new text.
    ASSERT_TRUE(settled(model, [&] { return model.heroText() == qs("3 giờ 32 phút"); }));
    // 2024 answers separately: 12,720 s against 21,200 s is 0.6, a fall of 40 %.
    ASSERT_TRUE(settled(model, [&] { return model.deltaText().startsWith(QChar(u'↓')); }));
    EXPECT_EQ(model.deltaText(), qs("↓ 40% so với năm 2024"));
    EXPECT_FALSE(model.deltaRise());
    EXPECT_EQ(model.heroText(), qs("3 giờ 32 phút"));
    EXPECT_EQ(model.subline(), qs("4 lượt · 2 bài · 2 ca sĩ"));

    // The whole history: no navigator, no change.
    model.selectKind(static_cast<int>(StatsRangeKind::all));
    // 212 min and 353 min 20 s make 565 min 20 s, shown as 9 h 25 min.
    ASSERT_TRUE(settled(model, [&] { return model.heroText() == qs("9 giờ 25 phút"); }));
    EXPECT_FALSE(model.navigatorShown());
    EXPECT_TRUE(model.deltaText().isEmpty());
}

TEST_F(StatsPageFigures, AnEmptyWeekAndAnUntimedMonth) {
    ASSERT_TRUE(library.build(2));
    ASSERT_TRUE(library.play(0, statsAt(2025, 1, 15), std::nullopt));
    ASSERT_TRUE(library.play(1, statsAt(2025, 3, 11), 45min));

    StatsPageModel model;
    model.bind(app.services());
    // From the week of Mar 10 over that of Mar 3 to that of Feb 24, which ends in March, so the
    // title has to name both months.
    model.earlier();
    model.earlier();
    EXPECT_TRUE(model.nextEnabled());
    ASSERT_TRUE(settled(model, [&] { return model.loaded() && model.empty(); }));
    EXPECT_EQ(model.emptyTitle(), qs("No plays in the week of Feb 24 – Mar 2, 2025"));
    setLanguage(l10n::Language::vietnamese);
    // Read without a wait: the title follows the language at once.
    EXPECT_EQ(model.emptyTitle(), qs("Chưa có lượt nghe trong tuần 24/2 – 2/3/2025"));
    setLanguage(l10n::Language::english);

    // January holds only a play without a listened time.
    model.selectKind(static_cast<int>(StatsRangeKind::month));
    // A new kind starts at its current period, so two steps from March reach January, whatever the
    // weeks' offset was.
    model.earlier();
    model.earlier();
    // The note depends on the first timed play, a separate read, so it is part of the wait.
    ASSERT_TRUE(settled(model, [&] { return model.loaded() && !model.empty() && model.noteShown(); }))
        << model.periodLabel().toStdString() << " " << model.heroText().toStdString() << " "
        << model.subline().toStdString() << " " << model.noteShown();
    EXPECT_EQ(model.heroText(), qs("0 min"));
    EXPECT_EQ(model.subline(), qs("1 play · 1 track · 1 artist"));
    EXPECT_FALSE(model.hoursShown());
    // Mar 11 is the first play with a listened time; the January play has none and does not set
    // the date.
    EXPECT_EQ(model.noteText(),
              qs("Listening time has been recorded since Mar 11, 2025. Before that only play "
                 "counts exist, so the total time is lower than the real one."));
}

TEST_F(StatsPageFigures, RankingsPlayFromTheTappedRow) {
    ASSERT_TRUE(library.build(120, 7));
    // Track i is heard for 200 − i minutes, from 200 down to 81, so the ranking has the library's
    // order and ids[n] is the track expected in row n.
    for (int i = 0; i < 120; ++i)
        ASSERT_TRUE(library.play(i, statsAt(2025, 3, 10, 8).addSecs(60 * i), std::chrono::minutes(200 - i)));

    StatsPageModel page;
    // Attached before bind, so that the tester is in place when the first rows arrive.
    test::attachModelTester(page.topTracks());
    page.bind(app.services());
    ASSERT_TRUE(test::waitUntil([&] { return page.topTracks()->count() == 5; }, 10000));
    EXPECT_TRUE(test::waitUntil([&] { return page.topArtists()->count() == 5; }));
    EXPECT_EQ(page.topTracks()->rows()[0].entityId, library.ids[0]);
    // The row is a zero-based index: the five ranked tracks become the queue and the third one is
    // current.
    page.playRanking(2);
    // A reference to the holder, so each value() below reads the state of that moment.
    auto& player = app.services().get<engine::EnginePlayerController>().stateHolder();
    ASSERT_TRUE(test::waitUntil([&] { return player.value().queue.size() == 5; }));
    EXPECT_EQ(player.value().currentIndex, 2);
    ASSERT_TRUE(player.value().playContext.has_value());
    EXPECT_EQ(player.value().playContext->label.value_or(QString()), qs("Listening stats"));

    StatsSeeAllModel seeAll;
    test::attachModelTester(seeAll.rows());
    seeAll.setPageId(qs("stats.tracks"));
    seeAll.bind(app.services());
    // The list stops at 50 although 120 tracks were played.
    ASSERT_TRUE(test::waitUntil([&] { return seeAll.rows()->count() == 50; }, 10000));
    EXPECT_EQ(seeAll.title(), qs("Most played tracks"));
    EXPECT_EQ(seeAll.periodLine(), qs("Mar 10 – Mar 16, 2025"));
    // The last row, track 49 with 151 min. A queue of 50 cannot be mistaken for the five tracks
    // queued before.
    seeAll.playRanking(49);
    ASSERT_TRUE(test::waitUntil([&] { return player.value().queue.size() == 50; }));
    EXPECT_EQ(player.value().currentIndex, 49);
    EXPECT_EQ(player.value().queue[49].trackId, library.ids[49]);
}

// Answers kept back until the test lets them go, counting what was asked.
class HeldStatsRepository final : public ListeningStatsRepository {
public:
    // Oldest question first. The test calls an entry to answer it and removes the entry itself.
    std::deque<std::function<void()>> held;
    int totalsAsked = 0;
    // The start's month alone decides: both weeks and March give 60 min, February gives 30 min, so
    // the hero's text tells whose answer was taken.
    std::chrono::milliseconds listenedOf(const StatsRange& range) const {
        return range.start.dateTime().date().month() == 3 ? 60min : 30min;
    }

    // The receiver is ignored, so a late answer does reach the model, which has to drop it itself.
    void totals(const StatsRange& range, QObject*, Reply<ListeningTotals> done) override {
        ++totalsAsked;
        ListeningTotals t;
        t.listened = listenedOf(range);
        t.plays = 1;
        held.push_back([done, t] { done(t); });
    }
    // These questions stay unanswered: the hero has to fill from the totals alone.
    void timeline(const StatsRange&, StatsBucket, QObject*, Reply<QList<TimelineBucket>>) override {}
    void hourOfDay(const StatsRange&, QObject*, Reply<QList<std::chrono::milliseconds>>) override {}
    void topTracks(const StatsRange&, int, QObject*, Reply<QList<TopEntry<Track>>>) override {}
    void topArtists(const StatsRange&, int, QObject*, Reply<QList<TopEntry<Artist>>>) override {}
    void topAlbums(const StatsRange&, int, QObject*, Reply<QList<TopEntry<Album>>>) override {}
    void firstTimedPlayAt(QObject*, Reply<std::optional<Instant>>) override {}
};

TEST_F(StatsPageFigures, OldFiguresStayUntilTheNewPeriodAnswersAndLateAnswersAreDropped) {
    // The container gets ownership through the factory; the raw pointer stays for reaching into
    // the queue.
    auto* held = new HeldStatsRepository;
    app.services().declare<ListeningStatsRepository>(
        [held](ServiceContainer&) { return std::unique_ptr<ListeningStatsRepository>(held); });
    StatsPageModel model;
    model.bind(app.services());
    ASSERT_EQ(held->held.size(), 2u);  // this week and the one before
    // The week's own totals come first, and the hero shows them without waiting for the week
    // before.
    held->held.front()();
    held->held.pop_front();
    EXPECT_EQ(model.heroText(), qs("1 h"));

    // Month: the week's figures stay while it loads.
    model.selectKind(static_cast<int>(StatsRangeKind::month));
    EXPECT_EQ(model.heroText(), qs("1 h"));
    model.earlier();  // February, asked while March is still out
    // One question is left from the week; March and February add two each, their own totals and
    // those of the month before.
    ASSERT_EQ(held->held.size(), 1u + 2u + 2u);
    // Answers in order: the old week's previous, March's two, then February's two.
    held->held.pop_front();
    // Copied out, since pop_front destroys the stored function. The pop after that discards the
    // question for the month before March.
    std::function<void()> lateMarch = held->held.front();
    held->held.pop_front();
    held->held.pop_front();
    held->held.front()();  // February's own figures
    EXPECT_EQ(model.heroText(), qs("30 min"));
    lateMarch();  // too late: February stays
    EXPECT_EQ(model.heroText(), qs("30 min"));
}

TEST(LumPageRows, SettingsSubtitleInBothLanguages) {
    EXPECT_EQ(lum::lumSettingsSubtitle(qs("en")),
              qs("Appearance · Name display · Language · Audio & quality"));
    EXPECT_EQ(lum::lumSettingsSubtitle(qs("vi")),
              qs("Giao diện · Hiển thị tên · Ngôn ngữ · Âm thanh & chất lượng"));
}

// The real repository, counting the totals it is asked for.
class CountingStatsRepository final : public ListeningStatsRepository {
public:
    explicit CountingStatsRepository(AppDatabase& database) : inner_(LocalQueries(database)) {}
    // Raised when the question is put, not when it is answered.
    int totalsAsked = 0;

    void totals(const StatsRange& range, QObject* r, Reply<ListeningTotals> done) override {
        ++totalsAsked;
        inner_.totals(range, r, std::move(done));
    }
    void timeline(const StatsRange& range, StatsBucket b, QObject* r,
                  Reply<QList<TimelineBucket>> done) override {
        inner_.timeline(range, b, r, std::move(done));
    }
    void hourOfDay(const StatsRange& range, QObject* r,
                   Reply<QList<std::chrono::milliseconds>> done) override {
        inner_.hourOfDay(range, r, std::move(done));
    }
    void topTracks(const StatsRange& range, int n, QObject* r, Reply<QList<TopEntry<Track>>> done) override {
        inner_.topTracks(range, n, r, std::move(done));
    }
    void topArtists(const StatsRange& range, int n, QObject* r, Reply<QList<TopEntry<Artist>>> done) override {
        inner_.topArtists(range, n, r, std::move(done));
    }
    void topAlbums(const StatsRange& range, int n, QObject* r, Reply<QList<TopEntry<Album>>> done) override {
        inner_.topAlbums(range, n, r, std::move(done));
    }
    void firstTimedPlayAt(QObject* r, Reply<std::optional<Instant>> done) override {
        inner_.firstTimedPlayAt(r, std::move(done));
    }

private:
    LocalListeningStatsRepository inner_;
};

TEST_F(StatsPageFigures, TheWeekRowFollowsTrackAndPauseButNotThePosition) {
    ASSERT_TRUE(library.build(2));
    ASSERT_TRUE(library.play(0, statsAt(2025, 3, 10), 65min));
    // Reads the container's own database, so it finds the plays the library wrote.
    auto* counting = new CountingStatsRepository(app.services().get<AppDatabase>());
    app.services().declare<ListeningStatsRepository>([counting](ServiceContainer&) {
        return std::unique_ptr<ListeningStatsRepository>(counting);
    });
    lum::LumPageModel lum;
    lum.bind(app.services());
    // Minutes below ten get a leading zero after the hours: 65 min becomes 1 h 05 min.
    ASSERT_TRUE(test::waitUntil([&] { return lum.statsSubtitle() == qs("This week: 1 h 05 min"); }));
    EXPECT_TRUE(lum.libraryRowShown());
    // The row shows no change against last week, so a single question is enough.
    EXPECT_EQ(counting->totalsAsked, 1);

    auto& player = app.services().get<engine::EnginePlayerController>();
    player.playTracks(library.ids, std::nullopt, 0);
    ASSERT_TRUE(test::waitUntil([&] { return player.stateHolder().value().isPlaying; }));
    QCoreApplication::processEvents();
    // How often a start asks is left open. The count is taken once the events have run, and the
    // later checks are relative to it.
    const int afterStart = counting->totalsAsked;
    EXPECT_GT(afterStart, 1);

    // Position updates change nothing the row follows.
    for (int i = 1; i <= 100; ++i)
        player.stateHolder().modify([i](player::PlayerState& s) { s.position = player::Micros(i * 1000); });
    QCoreApplication::processEvents();
    EXPECT_EQ(counting->totalsAsked, afterStart);

    // The counterpart to the positions: one change of isPlaying gives exactly one more question.
    player.pause();
    ASSERT_TRUE(test::waitUntil([&] { return !player.stateHolder().value().isPlaying; }));
    EXPECT_EQ(counting->totalsAsked, afterStart + 1);

    // Back from the statistics page: this week again.
    lum.openStats();
    QCoreApplication::processEvents();
    app.services().get<shell::AppRouter>().pop();
    // One question for the pause and one for the return. No StatsPageModel is created here that
    // could add its own.
    EXPECT_TRUE(test::waitUntil([&] { return counting->totalsAsked == afterStart + 2; }));
}

}  // namespace
}  // namespace lumora::stats
