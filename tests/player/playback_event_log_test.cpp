/*
 * Checks the format of the event log, its 500-line memory and the file that follows it. Lines
 * added before init() stay in memory; loading then merges them after the old file's lines. Later
 * additions are appended, and each hundredth rewrites the file from memory. Writes happen in the
 * background, so the tests call waitForWrites() before reading the file.
 */
#include "core/playback_event_log.h"

#include "print_qt.h"
#include "temp_dir.h"
#include "wait.h"

#include <QFile>

#include <gtest/gtest.h>

namespace lumora {
namespace {

const QDateTime fixedTime(QDate(2025, 3, 7), QTime(9, 5, 1, 42));

// A missing file and an empty one both give an empty list. Just one final newline is removed, so
// blank lines in the file would show up as empty entries.
QStringList fileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith('\n'))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split('\n');
}

class EventLogTest : public ::testing::Test {
protected:
    // Loads the file and waits for the load and its rewrite.
    void initAndWait() {
        log.init();
        // The path becomes known once loading has finished. Only then is the rewrite sure to be
        // queued, so waiting for writes first could return too early.
        ASSERT_TRUE(test::waitUntil([&] { return log.path().has_value(); }));
        log.waitForWrites();
    }
    QStringList onDisk() {
        log.waitForWrites();
        return fileLines(dir.filePath("support/playback_events.log"));
    }

    test::TempDir dir;
    PlaybackEventLog log{[this] { return std::optional<QString>(dir.filePath("support")); },
                         [] { return fixedTime; }};
};

TEST(EventLogFormat, IsTheExactLineShape) {
    EXPECT_EQ(PlaybackEventLog::formatLine(fixedTime, "track", "0 -> 1 playing=true"),
              "2025-03-07 09:05:01.042 [track] 0 -> 1 playing=true");
    // Each newline becomes a space so that an event stays on one line, while a carriage return is
    // kept: "b\r\nc" turns into "b\r c".
    EXPECT_EQ(PlaybackEventLog::formatLine(fixedTime, "usb", "a\nb\r\nc"),
              "2025-03-07 09:05:01.042 [usb] a b\r c");
    // The year is not padded to four digits, unlike the milliseconds, where 42 is written as 042.
    EXPECT_EQ(PlaybackEventLog::timestamp(QDateTime(QDate(987, 12, 31), QTime(23, 59, 59, 999))),
              "987-12-31 23:59:59.999");
}

TEST_F(EventLogTest, KeepsTheLastFiveHundredLinesInMemory) {
    for (int i = 1; i <= 501; ++i)
        log.add("app", QString::number(i));
    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 500);
    EXPECT_TRUE(lines.first().endsWith("[app] 2"));
    EXPECT_TRUE(lines.last().endsWith("[app] 501"));
    EXPECT_FALSE(log.path());
}

TEST_F(EventLogTest, LoadingMergesTheOldFileAndCompactsIt) {
    QByteArray old;
    // The blank lines between entries are dropped on loading. The 700 old lines and the new one
    // make 701, and the last 500 are "old 202" to "old 700", 499 lines, followed by "start".
    for (int i = 1; i <= 700; ++i)
        old += "old " + QByteArray::number(i) + "\n\n";
    dir.write("support/playback_events.log", old);
    log.add("app", "start");  // before loading: memory only
    initAndWait();
    const QStringList lines = onDisk();
    ASSERT_EQ(lines.size(), 500);
    EXPECT_EQ(lines.first(), "old 202");
    EXPECT_EQ(lines[498], "old 700");
    EXPECT_EQ(lines.last(), "2025-03-07 09:05:01.042 [app] start");
    EXPECT_EQ(log.lines(), lines);
}

TEST_F(EventLogTest, AppendsAndRewritesEveryHundredth) {
    for (int i = 1; i <= 600; ++i)
        log.add("load", "early " + QString::number(i));
    initAndWait();
    ASSERT_EQ(onDisk().size(), 500);
    int largest = 0;
    for (int i = 1; i <= 250; ++i) {
        log.add("load", QString::number(i));
        const int count = int(onDisk().size());
        largest = std::max(largest, count);
        // 99 appends, then the 100th rewrites the file with the last 500 lines.
        EXPECT_EQ(count, i % 100 == 0 ? 500 : 500 + i % 100) << i;
    }
    EXPECT_EQ(largest, 599);
    // The last rewrite was at 200, so the file holds 500 lines and 50 appended ones. Without its
    // first 50 it equals the 500 in memory.
    EXPECT_EQ(onDisk().mid(50), log.lines());
}

TEST_F(EventLogTest, AnUndecodableFileStillLoads) {
    dir.write("support/playback_events.log",
              QByteArray("good one\n\xff\xfe\xc3 broken\ngood two\n"));
    initAndWait();
    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "good one");
    EXPECT_TRUE(lines[1].endsWith(" broken"));
    log.add("app", "after");
    EXPECT_EQ(onDisk().size(), 4);
}

TEST_F(EventLogTest, ClearLeavesAnEmptyFile) {
    initAndWait();
    log.add("app", "x");
    log.clear();
    EXPECT_TRUE(log.lines().isEmpty());
    log.waitForWrites();
    EXPECT_TRUE(QFile::exists(*log.path()));
    EXPECT_EQ(QFile(*log.path()).size(), 0);
}

TEST_F(EventLogTest, AFailedWriteDoesNotStopLaterOnes) {
    initAndWait();
    const QString path = *log.path();
    log.waitForWrites();
    QFile::remove(path);
    // A directory with the file's name makes opening it for writing fail.
    ASSERT_TRUE(QDir().mkdir(path));  // appends now fail
    log.add("app", "lost on disk");
    log.waitForWrites();
    QDir(path).removeRecursively();
    // The failed append counts too: with these 99 it makes 100, which triggers the rewrite and
    // brings the lost line back from memory.
    for (int i = 0; i < 99; ++i)
        log.add("app", QString::number(i));
    // The 100th append since the load rewrote the file from memory.
    EXPECT_EQ(onDisk(), log.lines());
    EXPECT_TRUE(log.lines().first().endsWith("lost on disk"));
}

TEST_F(EventLogTest, PathStaysUnknownWithoutADirectory) {
    PlaybackEventLog nowhere([] { return std::nullopt; });
    nowhere.init();
    nowhere.add("app", "start");
    // Its writer is done and what it reported has come.
    nowhere.waitForWrites();
    ASSERT_TRUE(test::waitForPostedEvents());
    EXPECT_FALSE(nowhere.path());
    EXPECT_EQ(nowhere.lines().size(), 1);

    // A plain file stands where the parent folder should be, so the log folder cannot be created
    // and no path is reported.
    dir.write("blocker", "a file where the folder should be");
    PlaybackEventLog blocked([&] { return std::optional<QString>(dir.filePath("blocker/sub")); });
    blocked.init();
    blocked.waitForWrites();
    ASSERT_TRUE(test::waitForPostedEvents());
    EXPECT_FALSE(blocked.path());
}

TEST_F(EventLogTest, RecordsOnlyForegroundLifecycleChangesOnceObserving) {
    log.didChangeAppLifecycleState(AppLifecycleState::Paused);
    EXPECT_TRUE(log.lines().isEmpty());
    log.observeLifecycle();
    // Inactive and Detached are mixed in and must leave no line. The Paused sent before
    // observeLifecycle() was ignored as well.
    for (auto state :
         {AppLifecycleState::Resumed, AppLifecycleState::Inactive, AppLifecycleState::Hidden,
          AppLifecycleState::Detached, AppLifecycleState::Paused})
        log.didChangeAppLifecycleState(state);
    QStringList messages;
    // Cuts off the timestamp and tag, leaving the text after the first "] ".
    for (const QString& line : log.lines())
        messages << line.section("] ", 1);
    EXPECT_EQ(messages, (QStringList{"resumed", "hidden", "paused"}));
}

}  // namespace
}  // namespace lumora
