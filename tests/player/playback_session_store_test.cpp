#include "audio/player/playback_session_store.h"

#include "log_capture.h"
#include "temp_dir.h"

#include <QFile>
#include <QFileInfo>

#include "print_qt.h"

#include <gtest/gtest.h>

namespace lumora::player {
namespace {

using test::LogCapture;

PlaybackSession session(const QString& trackId, int positionMs = 0) {
    PlaybackSession s;
    s.queue = {{"q1", trackId}};
    s.original = {"q1"};
    s.index = 0;
    s.position = std::chrono::milliseconds(positionMs);
    return s;
}

class StoreTest : public ::testing::Test {
protected:
    lumora::test::TempDir dir;
    QString file = dir.filePath("support/playback_session.json");
    PlaybackSessionStore store{[this] { return file; }};
};

TEST_F(StoreTest, SavesThroughATemporaryFileAndLoadsBack) {
    store.save(session("tr_a", 1200));
    store.waitForIdle();
    EXPECT_FALSE(QFileInfo::exists(PlaybackSessionStore::temporaryPath(file)));
    EXPECT_EQ(store.load(), session("tr_a", 1200));
}

TEST_F(StoreTest, MissingFileLoadsNothingQuietly) {
    LogCapture log;
    EXPECT_FALSE(store.load());
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST_F(StoreTest, BrokenJsonIsReportedAndValidButWrongJsonIsNot) {
    LogCapture log;
    dir.write("support/playback_session.json", "{\"version\":1,\"queue\":[");
    EXPECT_FALSE(store.load());
    EXPECT_EQ(log.messages(), QStringList{"Could not read playback session"});

    dir.write("support/playback_session.json", R"({"version":2})");
    EXPECT_FALSE(store.load());
    EXPECT_EQ(log.messages().size(), 1);
}

// The fuzzer's seed that once read into a session which did not survive being written
// back: such a file restores nothing, and the next save replaces it.
TEST_F(StoreTest, AFileWithALoneSurrogateIsIgnored) {
    QFile seed(QStringLiteral(LUMORA_SESSION_CORPUS "/lone_surrogate.json"));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    const QByteArray bytes = seed.readAll();
    ASSERT_TRUE(bytes.contains(R"("tr_\udddd")"));
    dir.write("support/playback_session.json", bytes);
    LogCapture log;
    EXPECT_FALSE(store.load());
    EXPECT_TRUE(log.messages().isEmpty());

    store.save(session("tr_a"));
    store.waitForIdle();
    EXPECT_EQ(store.load(), session("tr_a"));
}

TEST_F(StoreTest, ACrashBeforeTheRenameLeavesThePreviousSession) {
    store.save(session("tr_old", 5000));
    store.waitForIdle();
    // The process dies after writing the temporary file, before moving it over.
    ASSERT_TRUE(PlaybackSessionStore::writeTemporary(file, session("tr_new").toJson()));
    EXPECT_EQ(store.load(), session("tr_old", 5000));
    // A half-written temporary file is no danger either; the next save replaces it.
    dir.write("support/playback_session.json.tmp", "{\"vers");
    EXPECT_EQ(store.load(), session("tr_old", 5000));
    store.save(session("tr_new"));
    store.waitForIdle();
    EXPECT_EQ(store.load(), session("tr_new"));
}

TEST_F(StoreTest, AFailedWriteKeepsThePreviousFileAndTheChainGoesOn) {
    LogCapture log;
    store.save(session("tr_old"));
    store.waitForIdle();
    dir.mkdir("support/playback_session.json.tmp");  // the temporary file cannot be made
    store.save(session("tr_new"));
    store.waitForIdle();
    EXPECT_EQ(log.messages(), QStringList{"Could not save playback session"});
    EXPECT_EQ(store.load(), session("tr_old"));

    QDir(dir.filePath("support/playback_session.json.tmp")).removeRecursively();
    store.save(session("tr_later"));
    store.waitForIdle();
    EXPECT_EQ(store.load(), session("tr_later"));
}

TEST_F(StoreTest, ClearRunsBehindPendingWrites) {
    for (int i = 0; i < 20; ++i)
        store.save(session("tr_a", i));
    store.clear();
    store.waitForIdle();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(store.load());
}

TEST_F(StoreTest, NoDirectoryIsReportedAsAFailedSave) {
    LogCapture log;
    PlaybackSessionStore nowhere([] { return QString(); });
    nowhere.save(session("tr_a"));
    nowhere.clear();
    nowhere.waitForIdle();
    EXPECT_EQ(log.messages(), QStringList{"Could not save playback session"});
    EXPECT_FALSE(nowhere.load());
}

}  // namespace
}  // namespace lumora::player
