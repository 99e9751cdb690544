/*
 * Covers two ways of moving work off the calling thread: SerialWorker, which runs jobs one after
 * another on a thread of its own, and runInBackground, which runs a single job elsewhere. Jobs are
 * lambdas that record what they saw in the test's locals; the test waits for them and then checks
 * the records. Where a receiver is given, the result comes back as a callback on the application's
 * thread, so those tests wait with waitUntil, which lets the callbacks in, and waitForIdle alone
 * would not do. Tests that depend on timing hold a job back with a promise or an atomic flag,
 * which fixes the order of events.
 */
#include "core/background.h"
#include "core/load_generation.h"
#include "core/serial_worker.h"

#include "wait.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace lumora {
namespace {

using test::waitUntil;

TEST(SerialWorker, RunsJobsInPostingOrderOnOneThread) {
    SerialWorker worker(QStringLiteral("db-test"));
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 200; ++i) {
        // i is copied because the loop moves on while earlier jobs are still running; a reference
        // would record later values.
        worker.post([&, i] {
            std::lock_guard lock(mutex);
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    }
    // The vectors are read below without the mutex, so the last job has to be over by then.
    worker.waitForIdle();
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[static_cast<size_t>(i)], i);
    for (const auto& id : threads) {
        EXPECT_EQ(id, threads.front());
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

// The idle task runs on the worker once the jobs posted together have all run, again
// only after more jobs, and a worker waiting to run it still stops at once.
TEST(SerialWorker, RunsTheIdleTaskOnceAfterEachBurstOfJobs) {
    std::atomic<int> jobs = 0;
    std::atomic<int> idleRuns = 0;
    std::atomic<int> jobsSeenByTheTask = -1;
    std::atomic<bool> onWorker = false;
    // Declared after the atomics, so it is destroyed before them and its thread cannot write to
    // locals that are gone.
    SerialWorker worker(QStringLiteral("idle-test"));
    worker.setIdleTask(std::chrono::milliseconds(0), [&] {
        jobsSeenByTheTask = jobs.load();
        onWorker = worker.isCurrentThread();
        // Incremented last: the test waits on this counter and then reads the two values stored
        // before it.
        ++idleRuns;
    });
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    // The first job blocks until all three are queued. With a delay of 0 the idle task could
    // otherwise slip in between two posts and see one job instead of three.
    worker.post([&, started] {
        started.wait();
        ++jobs;
    });
    worker.post([&] { ++jobs; });
    worker.post([&] { ++jobs; });
    go.set_value();
    ASSERT_TRUE(waitUntil([&] { return idleRuns.load() >= 1; }));
    EXPECT_EQ(jobsSeenByTheTask.load(), 3);
    EXPECT_TRUE(onWorker.load());
    worker.post([&] { ++jobs; });
    ASSERT_TRUE(waitUntil([&] { return idleRuns.load() >= 2; }));
    worker.post([] {});
    worker.waitForIdle();
    // Two runs are already known and the empty job may add a third; a task that repeated without
    // new jobs would go past three.
    EXPECT_LE(idleRuns.load(), 3) << "the idle task ran with no job in between";

    std::atomic<bool> ranLate = false;
    {
        SerialWorker waiting(QStringLiteral("idle-test"));
        // With an hour's delay, a destructor that waited for the idle task would hang the test,
        // and one that ran it while stopping would set ranLate.
        waiting.setIdleTask(std::chrono::hours(1), [&] { ranLate = true; });
        waiting.post([] {});
        waiting.waitForIdle();
    }
    EXPECT_FALSE(ranLate.load());
}

#if defined(__linux__)
// A background worker's thread gives way to the others: five nice steps above the thread
// that made it, which keeps its own; as many when it was made from a background worker.
TEST(SerialWorker, ABackgroundWorkerRunsAtALowerPriority) {
    const auto niceOfThisThread = [] {
        // getpriority can return -1 as a real nice value, so only errno, cleared beforehand, tells
        // a failure from a result.
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
        EXPECT_EQ(errno, 0);
        return nice;
    };
    const int ours = niceOfThisThread();
    // Nice values end at 19 on Linux: from 0 the worker is expected at 5, from 17 at 19 and not
    // 22.
    const int lowered = std::min(ours + 5, 19);
    // -100 lies outside the nice range, so a job that never ran cannot pass for a correct reading.
    std::atomic<int> normal = -100;
    std::atomic<int> background = -100;
    std::atomic<int> madeByBackground = -100;
    {
        SerialWorker plain(QStringLiteral("plain-test"));
        SerialWorker behind(QStringLiteral("behind-test"), SerialWorker::Priority::background);
        std::unique_ptr<SerialWorker> inner;
        plain.post([&] { normal = niceOfThisThread(); });
        behind.post([&] {
            background = niceOfThisThread();
            inner = std::make_unique<SerialWorker>(QStringLiteral("inner-test"),
                                                   SerialWorker::Priority::background);
            inner->post([&] { madeByBackground = niceOfThisThread(); });
            // Waiting inside the outer job means that waiting for behind covers the inner reading
            // too, and that inner is set before the test touches it.
            inner->waitForIdle();
        });
        plain.waitForIdle();
        behind.waitForIdle();
        inner.reset();
    }
    EXPECT_EQ(normal.load(), ours);
    EXPECT_EQ(background.load(), lowered);
    // The five steps are not added twice: starting from 0, the inner worker also reads 5, not 10.
    EXPECT_EQ(madeByBackground.load(), lowered);
    EXPECT_EQ(niceOfThisThread(), ours);
}
#endif

TEST(SerialWorker, DeliversResultsOnTheUiThreadInOrder) {
    SerialWorker worker(QStringLiteral("db-test"));
    QObject receiver;
    std::vector<int> results;
    bool allOnUiThread = true;
    for (int i = 0; i < 20; ++i) {
        worker.run([i] { return i * i; }, &receiver, [&](Result<int> r) {
            allOnUiThread &= QThread::currentThread() == qApp->thread();
            results.push_back(r.value());
        });
    }
    ASSERT_TRUE(waitUntil([&] { return results.size() == 20; }));
    EXPECT_TRUE(allOnUiThread);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(results[static_cast<size_t>(i)], i * i);
}

TEST(SerialWorker, TurnsAThrowingJobIntoAnErrorAndKeepsGoing) {
    SerialWorker worker(QStringLiteral("db-test"));
    QObject receiver;
    std::optional<Result<int>> failed;
    std::optional<Result<int>> next;
    worker.run([]() -> int { throw std::runtime_error("database is locked"); }, &receiver,
               [&](Result<int> r) { failed = std::move(r); });
    worker.run([] { return 5; }, &receiver, [&](Result<int> r) { next = std::move(r); });
    // Waiting for the second result is enough, because results arrive in posting order and the
    // failed one must already be there.
    ASSERT_TRUE(waitUntil([&] { return next.has_value(); }));
    ASSERT_TRUE(failed.has_value());
    EXPECT_FALSE(failed->ok());
    EXPECT_EQ(failed->error().message, QStringLiteral("database is locked"));
    EXPECT_EQ(next->value(), 5);
}

TEST(SerialWorker, DropsTheResultWhenTheReceiverIsGone) {
    SerialWorker worker(QStringLiteral("db-test"));
    std::atomic<bool> release{false};
    bool delivered = false;
    auto receiver = std::make_unique<QObject>();
    worker.run(
        [&] {
            // The job cannot finish before release is set, which happens after the receiver is
            // destroyed, so its result always finds the receiver gone.
            while (!release)
                QThread::msleep(1);
            return 1;
        },
        receiver.get(), [&](Result<int>) { delivered = true; });
    receiver.reset();
    release = true;
    worker.waitForIdle();
    // The answer, had it been sent, would be here now.
    ASSERT_TRUE(test::waitForPostedEvents());
    EXPECT_FALSE(delivered);
}

TEST(SerialWorker, FinishesQueuedJobsBeforeStopping) {
    std::atomic<int> ran{0};
    {
        // The inner scope makes the destructor run before the count is read; ran lives outside it
        // and outlasts the worker.
        SerialWorker worker(QStringLiteral("db-test"));
        for (int i = 0; i < 50; ++i)
            worker.post([&] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 50);
}

TEST(Background, RunsOffTheUiThreadAndDeliversOnIt) {
    QObject receiver;
    std::optional<bool> ranOnUi;
    bool deliveredOnUi = false;
    runInBackground([] { return QThread::currentThread() == qApp->thread(); }, &receiver,
                    [&](Result<bool> r) {
                        deliveredOnUi = QThread::currentThread() == qApp->thread();
                        ranOnUi = r.value();
                    });
    ASSERT_TRUE(waitUntil([&] { return ranOnUi.has_value(); }));
    EXPECT_FALSE(*ranOnUi);
    EXPECT_TRUE(deliveredOnUi);
}

// The pattern every asynchronous load follows: a slow, stale load finishing after a
// newer one must not overwrite the newer result.
TEST(Background, StaleGenerationResultIsDropped) {
    QObject receiver;
    LoadGeneration generation;
    QString shown;
    int finished = 0;
    std::atomic<bool> releaseSlow{false};

    auto load = [&](QString value, bool slow) {
        // The ticket is taken when the load is started, so the order of the calls decides which
        // one is current, not the order in which they finish.
        const auto ticket = generation.next();
        runInBackground(
            [value, slow, &releaseSlow] {
                while (slow && !releaseSlow)
                    QThread::msleep(1);
                return value;
            },
            &receiver, [&, ticket](Result<QString> r) {
                // Counted for stale results too, so the test can tell that the old load has
                // arrived and was ignored, not that it is still on its way.
                ++finished;
                if (generation.isCurrent(ticket))
                    shown = r.value();
            });
    };
    load(QStringLiteral("old"), true);
    load(QStringLiteral("new"), false);
    ASSERT_TRUE(waitUntil([&] { return finished == 1; }));
    releaseSlow = true;
    ASSERT_TRUE(waitUntil([&] { return finished == 2; }));
    EXPECT_EQ(shown, QStringLiteral("new"));
}

}  // namespace
}  // namespace lumora
