// One program per data folder, without a window: locks left by programs that have ended,
// held from elsewhere or by a program that does not answer, and a program that is ending.
#include "single_instance.h"

#include "temp_dir.h"
#include "wait.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace lumora::host {
namespace {

using namespace std::chrono_literals;

constexpr auto kAnswerWithin = 300ms;

// The id of a process that has ended.
qint64 endedPid() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// A lock file as a program on another machine sharing the data folder leaves it.
void writeLock(const QString& path, qint64 pid) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::number(pid) + "\nlumora\nanother-machine\n");
}

struct Claimed {
    SingleInstance::Claim claim;
    std::chrono::milliseconds took;
};

Claimed claimIn(SingleInstance& instance) {
    QElapsedTimer timer;
    timer.start();
    const SingleInstance::Claim claim = instance.claim(kAnswerWithin);
    return {claim, std::chrono::milliseconds(timer.elapsed())};
}

// A lock naming a program that has ended is taken over, unless something still holds the
// file (the lock of a program on another machine sharing the folder, or in another PID
// namespace): then the start tries until its deadline and ends with the reason, the lock
// left as it is.
TEST(SingleInstance, ALockLeftByAnEndedProgramIsTakenOverUnlessItIsStillHeld) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "free");
        test::TempDir data;
        const QString lockPath = data.filePath(QStringLiteral("lumora.lock"));
        const qint64 pid = endedPid();
        writeLock(lockPath, pid);
        int holder = -1;
        if (held) {
            holder = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(holder, 0);
            ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
        }

        SingleInstance instance(data.path());
        const Claimed claimed = claimIn(instance);
        if (holder >= 0)
            ::close(holder);
        if (!held) {
            EXPECT_EQ(claimed.claim, SingleInstance::Claim::first)
                << instance.errorString().toStdString();
            continue;
        }
        EXPECT_EQ(claimed.claim, SingleInstance::Claim::lockStuck);
        // It kept trying until its deadline, and no longer than the deadline's order.
        EXPECT_GE(claimed.took, kAnswerWithin);
        EXPECT_LT(claimed.took, kAnswerWithin + 30s);
        EXPECT_TRUE(instance.errorString().contains(lockPath))
            << instance.errorString().toStdString();
        QLockFile lock(lockPath);
        qint64 named = 0;
        QString host;
        QString application;
        ASSERT_TRUE(lock.getLockInfo(&named, &host, &application));
        EXPECT_EQ(named, pid);
        EXPECT_EQ(host, QStringLiteral("another-machine"));
    }
}

// A program that holds the data folder but does not answer (starting, ending, or hung) is
// waited for until the deadline; the start then gives up.
TEST(SingleInstance, ARunningProgramThatDoesNotAnswerIsWaitedForUntilTheDeadline) {
    test::TempDir data;
    QLockFile running(data.filePath(QStringLiteral("lumora.lock")));
    ASSERT_TRUE(running.tryLock(0));
    SingleInstance instance(data.path());
    const Claimed claimed = claimIn(instance);
    EXPECT_EQ(claimed.claim, SingleInstance::Claim::otherSilent);
    EXPECT_GE(claimed.took, kAnswerWithin);
}

// A program that is ending answers no later start, not even one that reached it before,
// yet holds the data folder until it has gone; then a start takes it.
TEST(SingleInstance, AnEndingProgramAnswersNoMoreButHoldsTheFolderUntilItGoes) {
    test::TempDir data;
    auto first = std::make_unique<SingleInstance>(data.path());
    ASSERT_EQ(first->claim(kAnswerWithin), SingleInstance::Claim::first);
    QSignalSpy asked(first.get(), &SingleInstance::showRequested);
    const QString socketPath = SingleInstance::socketPathFor(data.path());

    // Connected before the end (taken or still waiting to be), asking after it.
    QLocalSocket early;
    early.connectToServer(socketPath);
    ASSERT_TRUE(test::waitUntil([&] { return early.state() == QLocalSocket::ConnectedState; }));
    first->stopAnswering();
    early.write("show\n");
    EXPECT_TRUE(test::waitUntil([&] { return early.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(early.readAll(), QByteArray());
    EXPECT_EQ(asked.count(), 0);

    QLocalSocket late;
    late.connectToServer(socketPath);
    EXPECT_FALSE(late.waitForConnected(1000));

    SingleInstance second(data.path());
    EXPECT_EQ(second.claim(kAnswerWithin), SingleInstance::Claim::otherSilent);
    first.reset();
    SingleInstance third(data.path());
    EXPECT_EQ(third.claim(kAnswerWithin), SingleInstance::Claim::first);
}

// A data folder where no lock file can be made (procfs refuses new files even to root, as a
// read-only mount does) is not guarded: the start goes on at once, saying why.
TEST(SingleInstance, AFolderWhereNoLockCanBeMadeStartsUnguardedAtOnce) {
    const QString readOnly = QStringLiteral("/proc");
    ASSERT_FALSE(QFile(readOnly + QStringLiteral("/lumora.lock")).open(QIODevice::WriteOnly));
    SingleInstance instance(readOnly);
    const Claimed claimed = claimIn(instance);
    EXPECT_EQ(claimed.claim, SingleInstance::Claim::unguarded);
    EXPECT_LT(claimed.took, kAnswerWithin);
    EXPECT_TRUE(instance.errorString().contains(readOnly)) << instance.errorString().toStdString();
}

}  // namespace
}  // namespace lumora::host
