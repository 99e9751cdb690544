/*
 * Tests the timeline cache against a loader whose loads end only on request, then the timeline's
 * frame arithmetic and the native loader on a generated file. The cache tests acquire leases,
 * check which paths reached the loader, finish chosen loads by path and read the outcome from the
 * lease or the stored paths. Job order, sharing and cancelling can so be checked step by step,
 * mostly without an event loop. The native loader tests do wait for their answers.
 */
#include "audio/meters/meter_timeline_cache.h"

#include "audio_fixture.h"
#include "temp_dir.h"
#include "wait.h"

#include <gtest/gtest.h>

namespace lumora::audio {
namespace {

using namespace std::chrono_literals;

// Loads that finish when the test says so.
class ManualLoader final : public MeterTimelineLoader {
public:
    // The token is kept by address and read again in finish and isCancelled, so it has to live as
    // long as the entry.
    struct Pending {
        QString path;
        CancelToken* token;
        MeterDone done;
    };
    // Loads not yet answered; finish removes its entry, while started keeps every path in the
    // order it was asked for.
    QList<Pending> pending;
    QStringList started;

    // Returns without calling done, so the job keeps its running slot until the test calls finish.
    void load(const QString& path, CancelToken& token, QObject*, MeterDone done) override {
        started << path;
        pending.append({path, &token, std::move(done)});
    }
    // Finishes the load of path; a cancelled one ends cancelled, as the library does.
    void finish(const QString& path) {
        for (qsizetype i = 0; i < pending.size(); ++i) {
            if (pending[i].path != path)
                continue;
            // Taken out before done runs: the cache may start the next load from inside that call,
            // which appends to this list.
            Pending p = pending.takeAt(i);
            MeterTimeline t;
            t.frameCount = 1;
            // The token is read now, not at load time, so a cancel that came in between decides
            // the result.
            p.done(p.token->isCancelled() ? MeterTimelineResult(MeterTimelineCancelled{})
                                          : MeterTimelineResult(MeterTimelineLoaded{t}));
            return;
        }
        ADD_FAILURE() << "no load of " << path.toStdString();
    }
    // Knows unfinished loads only: a path that never started or has been finished gives false, so
    // ask before calling finish.
    bool isCancelled(const QString& path) const {
        for (const auto& p : pending)
            if (p.path == path)
                return p.token->isCancelled();
        return false;
    }
};

// The completeness check comes first because the result is dereferenced right after it.
bool loaded(const MeterLease& lease) {
    return lease.result()->isComplete() &&
           std::holds_alternative<MeterTimelineLoaded>(*lease.result()->result());
}

class MeterCacheTest : public ::testing::Test {
protected:
    ManualLoader loader;
    // Declared after the loader it refers to, so it is built second and destroyed first.
    MeterTimelineCache cache{loader};
};

TEST_F(MeterCacheTest, RunsTwoAtATimeAndStartsTheThirdWhenOneFinishes) {
    auto a = cache.acquire(QStringLiteral("a"));
    auto b = cache.acquire(QStringLiteral("b"));
    auto c = cache.acquire(QStringLiteral("c"));
    EXPECT_EQ(loader.started, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // Finishing the second load rather than the first shows that either slot, once free, takes the
    // waiting job.
    loader.finish(QStringLiteral("b"));
    EXPECT_TRUE(loaded(b));
    EXPECT_EQ(loader.started.last(), QStringLiteral("c"));
}

TEST_F(MeterCacheTest, ForegroundGoesBeforePreload) {
    // These two fill both slots, so the next two must wait. The preload is asked for first, yet
    // the foreground path gets the freed slot.
    auto a = cache.acquire(QStringLiteral("a"));
    auto b = cache.acquire(QStringLiteral("b"));
    auto pre = cache.acquire(QStringLiteral("pre"), /*preload=*/true);
    auto fg = cache.acquire(QStringLiteral("fg"));
    loader.finish(QStringLiteral("a"));
    EXPECT_EQ(loader.started.last(), QStringLiteral("fg"));
}

TEST_F(MeterCacheTest, KeepsTheThreeMostRecentlyUsed) {
    for (const char* p : {"a", "b", "c"}) {
        // Each load is finished before its lease leaves scope, so the path is stored and not
        // cancelled.
        auto lease = cache.acquire(QString::fromLatin1(p));
        loader.finish(QString::fromLatin1(p));
    }
    auto again = cache.acquire(QStringLiteral("a"));  // stored: complete at once, now newest
    EXPECT_TRUE(loaded(again));
    // Still three: the second acquire of "a" was answered from the store and never reached the
    // loader.
    EXPECT_EQ(loader.started.size(), 3);
    auto d = cache.acquire(QStringLiteral("d"));
    loader.finish(QStringLiteral("d"));
    // Oldest first. Using "a" again turned a, b, c into b, c, a; storing "d" then pushed out "b".
    EXPECT_EQ(cache.storedPaths(),
              (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("d")}));
}

TEST_F(MeterCacheTest, ReleasingTheLastLeaseCancels) {
    auto a = cache.acquire(QStringLiteral("a"));
    auto b = cache.acquire(QStringLiteral("b"));
    // Both slots are taken, so this job never reaches the loader and its release has to complete
    // the result by itself.
    auto waiting = cache.acquire(QStringLiteral("w"));
    waiting.release();
    waiting.release();  // only the first counts
    ASSERT_TRUE(waiting.result()->isComplete());
    EXPECT_TRUE(std::holds_alternative<MeterTimelineCancelled>(*waiting.result()->result()));

    a.release();
    // A running job is only told to stop through its token; it is still pending here until the
    // loader answers.
    EXPECT_TRUE(loader.isCancelled(QStringLiteral("a")));
    loader.finish(QStringLiteral("a"));
    EXPECT_FALSE(cache.storedPaths().contains(QStringLiteral("a")));
    // The slot freed by "a" must not revive the released job.
    EXPECT_FALSE(loader.started.contains(QStringLiteral("w")));
}

TEST_F(MeterCacheTest, PreloadSharesTheJobWithAForegroundLease) {
    cache.setPreload(QStringLiteral("next"));
    auto fg = cache.acquire(QStringLiteral("next"));
    // One entry for two requests: the lease joined the load that the preload had started.
    EXPECT_EQ(loader.started, QStringList{QStringLiteral("next")});
    cache.setPreload(std::nullopt);  // the preload lease goes; the job keeps running
    EXPECT_FALSE(loader.isCancelled(QStringLiteral("next")));
    loader.finish(QStringLiteral("next"));
    EXPECT_TRUE(loaded(fg));
}

TEST_F(MeterCacheTest, ClearPreloadSoonIsCalledOffByKeepPreload) {
    cache.setPreload(QStringLiteral("p"));
    cache.clearPreloadSoon();
    cache.keepPreload();
    // The clearing was queued for the next turn, which has come.
    ASSERT_TRUE(test::waitForPostedEvents());
    EXPECT_FALSE(loader.isCancelled(QStringLiteral("p")));
    // Without a keepPreload after it, this second request does cancel, so the earlier call only
    // called off the clearing that was then queued.
    cache.clearPreloadSoon();
    EXPECT_TRUE(test::waitUntil([&] { return loader.isCancelled(QStringLiteral("p")); }));
}

TEST_F(MeterCacheTest, DisposeCancelsEveryJob) {
    auto a = cache.acquire(QStringLiteral("a"));
    auto b = cache.acquire(QStringLiteral("b"));
    auto c = cache.acquire(QStringLiteral("c"));
    cache.dispose();
    EXPECT_TRUE(loader.isCancelled(QStringLiteral("a")));
    // "c" was still waiting for a slot, so dispose completes its result without any answer from
    // the loader.
    EXPECT_TRUE(std::holds_alternative<MeterTimelineCancelled>(*c.result()->result()));
}

TEST(MeterTimeline, FrameAt) {
    MeterTimeline empty;
    // With no frames there is no last index to clamp to, and the answer is 0 rather than -1.
    EXPECT_EQ(empty.frameAt(5s), 0);
    MeterTimeline t;
    t.frameCount = 100;
    t.framesPerSecond = 30;
    EXPECT_EQ(t.frameAt(1s), 30);
    EXPECT_EQ(t.frameAt(0s), 0);
    EXPECT_EQ(t.frameAt(-1s), 0);
    // One hour at 30 frames a second would be frame 108000; it is held to the last index, 99.
    EXPECT_EQ(t.frameAt(1h), 99);
}

// Runs one load and spins the event loop until it answers. A timeout is recorded as a test
// failure, and the cancelled value returned then only gives the caller something to inspect.
template <class Run>
MeterTimelineResult awaitLoad(Run run) {
    std::optional<MeterTimelineResult> result;
    QObject receiver;
    run(&receiver, [&](MeterTimelineResult r) { result = std::move(r); });
    EXPECT_TRUE(test::waitUntil([&] { return result.has_value(); }, 60000));
    return result.value_or(MeterTimelineCancelled{});
}

TEST(NativeMeterTimelineLoader, LoadsARealFileAndRefusesDsdAndMissingLibraries) {
    test::TempDir dir;
    const QString file = dir.filePath(QStringLiteral("a.wav"));
    test::AudioSpec spec;
    spec.seconds = 2;
    ASSERT_TRUE(test::writeAudio(file, spec));
    NativeMeterTimelineLoader loader(qEnvironmentVariable("LUMORA_DATA_DIR"));
    CancelToken token;
    auto result = awaitLoad([&](QObject* r, MeterDone d) { loader.load(file, token, r, d); });
    ASSERT_TRUE(std::holds_alternative<MeterTimelineLoaded>(result));
    const MeterTimeline& t = std::get<MeterTimelineLoaded>(result).timeline;
    // Two seconds at 30 frames a second make 60, with a little room at the ends.
    EXPECT_NEAR(t.frameCount, 60, 2);
    EXPECT_EQ(t.bandCount, 48);
    // Both arrays are flat: 48 levels and 6 record values for each frame, one frame after another.
    EXPECT_EQ(t.bandLevels.size(), t.frameCount * 48);
    EXPECT_EQ(t.frameRecords.size(), t.frameCount * 6);
    EXPECT_EQ(t.floorDb, -90);

    auto dsd = awaitLoad(
        [&](QObject* r, MeterDone d) { loader.load(QStringLiteral("/music/x.DSF"), token, r, d); });
    EXPECT_TRUE(std::holds_alternative<MeterTimelineUnsupported>(dsd));

    test::TempDir empty;
    // The same file loaded above, so only the empty library directory can explain this answer.
    NativeMeterTimelineLoader missing(empty.path());
    auto none = awaitLoad([&](QObject* r, MeterDone d) { missing.load(file, token, r, d); });
    EXPECT_TRUE(std::holds_alternative<MeterTimelineUnavailable>(none));
    NativeMeterTimelineLoader stub(QStringLiteral(LUMORA_STUB_ANALYSIS_DIR));
    auto mismatched = awaitLoad([&](QObject* r, MeterDone d) { stub.load(file, token, r, d); });
    EXPECT_TRUE(std::holds_alternative<MeterTimelineUnavailable>(mismatched));

    // Comes last because the loads above share this token; the load below starts with it already
    // cancelled.
    token.cancel();
    auto cancelled = awaitLoad([&](QObject* r, MeterDone d) { loader.load(file, token, r, d); });
    EXPECT_TRUE(std::holds_alternative<MeterTimelineCancelled>(cancelled));
}

}  // namespace
}  // namespace lumora::audio
