/*
 * Drives a playback session store against real files in a temporary directory and checks what is
 * left on disk, what loads back and what is logged. Saves and clears are queued on the store, so a
 * test calls waitForIdle() before it looks at the file; load() is called directly. Failures are
 * staged with broken bytes or with a directory placed where the store wants a file. The last part
 * builds player states, saves them and compares the bytes with the fuzzer's seed files.
 */
#include "audio/player/playback_session_store.h"

#include "log_capture.h"
#include "temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "print_qt.h"

#include <gtest/gtest.h>

namespace lumora::player {
namespace {

using test::LogCapture;

// One queue entry with the fixed uid "q1", so two sessions made here differ just by track id and
// position, and a comparison shows which save a file came from.
PlaybackSession session(const QString& trackId, int positionMs = 0) {
    PlaybackSession s;
    s.queue = {{"q1", trackId}};
    s.original = {"q1"};
    s.index = 0;
    s.position = std::chrono::milliseconds(positionMs);
    return s;
}

// The members depend on their order: file is built from dir, and store reads file through the
// captured this. Destruction runs backwards, so the store goes before the directory it writes
// into.
class StoreTest : public ::testing::Test {
protected:
    lumora::test::TempDir dir;
    QString file = dir.filePath("support/playback_session.json");
    PlaybackSessionStore store{[this] { return file; }};
};

TEST_F(StoreTest, SavesThroughATemporaryFileAndLoadsBack) {
    store.save(session("tr_a", 1200));
    store.waitForIdle();
    // Checked after waitForIdle(), since until then the queued write may still have its temporary
    // file in place.
    EXPECT_FALSE(QFileInfo::exists(PlaybackSessionStore::temporaryPath(file)));
    EXPECT_EQ(store.load(), session("tr_a", 1200));
}

TEST_F(StoreTest, MissingFileLoadsNothingQuietly) {
    LogCapture log;
    EXPECT_FALSE(store.load());
    EXPECT_TRUE(log.messages().isEmpty());
}

// A file that cannot be used is copied beside it as it is read, the last such file
// replacing an older copy, and is said to be damaged; a missing file is not.
TEST_F(StoreTest, AFileThatCannotBeUsedIsCopiedAsideBeforeAnythingWrites) {
    const QString copy = PlaybackSessionStore::damagedCopyPath(file);
    EXPECT_EQ(copy, file + ".damaged");
    // The expected messages are compared as a whole list. {"version":2} parses as JSON, so it
    // gives just the second message, while the other two rows fail in parsing and give both. The
    // random bytes need their length of 7 spelled out, because they start with a zero byte that
    // would end a plain C string at once.
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList logged;
    } cases[] = {
        {"cut short",
         "{\"version\":1,\"queue\":[",
         {"Could not read playback session",
          "Playback session could not be restored; a copy was kept"}},
        {"another version",
         R"({"version":2})",
         {"Playback session could not be restored; a copy was kept"}},
        {"random bytes",
         QByteArray("\x00\xff\x13\x8a{{\xfe", 7),
         {"Could not read playback session",
          "Playback session could not be restored; a copy was kept"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each row, as foundDamaged() has to start out false. The directory is
        // shared, so from the second row on an older copy is already there and has to be replaced.
        PlaybackSessionStore fresh{[this] { return file; }};
        EXPECT_FALSE(fresh.foundDamaged());
        LogCapture log;
        dir.write("support/playback_session.json", c.bytes);
        EXPECT_FALSE(fresh.load());
        EXPECT_TRUE(fresh.foundDamaged());
        EXPECT_EQ(log.messages(), c.logged);
        EXPECT_EQ(dir.read("support/playback_session.json.damaged"), c.bytes);

        // Saving and loading a good session afterwards must leave the copy with the damaged bytes.
        fresh.save(session("tr_a"));
        fresh.waitForIdle();
        EXPECT_EQ(fresh.load(), session("tr_a"));
        EXPECT_EQ(dir.read("support/playback_session.json.damaged"), c.bytes);
    }
    // The copy from the last row is still beside the missing file, and its presence alone must not
    // count as damage.
    QFile::remove(file);
    PlaybackSessionStore fresh{[this] { return file; }};
    EXPECT_FALSE(fresh.load());
    EXPECT_FALSE(fresh.foundDamaged());
}

// Without room for the copy, the damaged file is neither replaced nor deleted.
TEST_F(StoreTest, ADamagedFileThatCannotBeCopiedIsLeftAsItIs) {
    dir.write("support/playback_session.json", "{\"vers");
    // A directory with something inside it occupies the copy's path, so no file can be put there.
    dir.mkdir("support/playback_session.json.damaged/in the way");
    LogCapture log;
    EXPECT_FALSE(store.load());
    EXPECT_TRUE(store.foundDamaged());
    EXPECT_TRUE(log.messages().contains("Could not keep the damaged playback session"));
    store.save(session("tr_a"));
    store.clear();
    store.waitForIdle();
    EXPECT_EQ(dir.read("support/playback_session.json"), QByteArray("{\"vers"));
}

// The fuzzer's seed that once read into a session which did not survive being written
// back: such a file restores nothing, and the next save replaces it.
TEST_F(StoreTest, AFileWithALoneSurrogateIsIgnored) {
    QFile seed(QStringLiteral(LUMORA_SESSION_CORPUS "/lone_surrogate.json"));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    const QByteArray bytes = seed.readAll();
    // The raw string matches the escape as text, backslash included. If the seed were saved again
    // without it, the test would stop here instead of passing for another reason.
    ASSERT_TRUE(bytes.contains(R"("tr_\udddd")"));
    dir.write("support/playback_session.json", bytes);
    EXPECT_FALSE(store.load());

    store.save(session("tr_a"));
    store.waitForIdle();
    EXPECT_EQ(store.load(), session("tr_a"));
}

TEST_F(StoreTest, ACrashBeforeTheRenameLeavesThePreviousSession) {
    store.save(session("tr_old", 5000));
    // The old session has to be on disk before the temporary file is written by hand, or the
    // queued save could still be using the same path.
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
    // Exactly one message: the first save succeeded silently and the second failed once.
    EXPECT_EQ(log.messages(), QStringList{"Could not save playback session"});
    EXPECT_EQ(store.load(), session("tr_old"));

    // With the obstacle gone the same store object is used again, which shows that a failed write
    // does not block the ones queued after it.
    QDir(dir.filePath("support/playback_session.json.tmp")).removeRecursively();
    store.save(session("tr_later"));
    store.waitForIdle();
    EXPECT_EQ(store.load(), session("tr_later"));
}

// Twenty saves are queued with positions 0 to 19 ms, then the clear. If the clear overtook one of
// them, that save would create the file again.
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
    // One message for two calls: the save reports the missing path, the clear stays quiet.
    EXPECT_EQ(log.messages(), QStringList{"Could not save playback session"});
    EXPECT_FALSE(nowhere.load());
}


// The session fuzzer's seeds named "written_*" are files this store wrote for the player
// states below: the fuzzer starts from sessions the reader accepts, each a different part
// of the file. The seeds must stay what the writer writes; after a change to the file form,
// LUMORA_WRITE_SESSION_CORPUS=1 writes them anew.
struct SeedCase {
    // Becomes part of the seed's file name, written_<name>.json, so it must be unique and valid in
    // a file name.
    const char* name;
    PlayerState state;
    QStringList original;
    // Set on the session after fromState(), which is given just the state and the original order.
    std::optional<double> volumeBeforeExclusive;
};

// Uids follow the position, so tr_a, tr_b, tr_a, tr_c become q1 to q4 and a repeated track still
// has a uid of its own.
QList<QueueItem> queueOf(std::initializer_list<const char*> trackIds) {
    QList<QueueItem> queue;
    for (const char* id : trackIds)
        queue.append({QStringLiteral("q%1").arg(queue.size() + 1), QString::fromUtf8(id)});
    return queue;
}

std::vector<SeedCase> seedCases() {
    std::vector<SeedCase> cases;
    {
        SeedCase c{"one_track", {}, {"q1"}, {}};
        c.state.queue = queueOf({"tr_a"});
        c.state.currentIndex = 0;
        cases.push_back(c);
    }
    {
        SeedCase c{"shuffled_album", {}, {"q3", "q1", "q4", "q2"}, {}};
        c.state.queue = queueOf({"tr_a", "tr_b", "tr_a", "tr_c"});
        c.state.currentIndex = 2;
        c.state.position = std::chrono::milliseconds(183'250);
        c.state.shuffle = true;
        c.state.repeat = RepeatMode::All;
        c.state.volume = 0.35;
        c.state.playContext = PlayContext{PlayContextType::Album, QStringLiteral("al_7"),
                                          QStringLiteral("Blue Train")};
        cases.push_back(c);
    }
    {
        SeedCase c{"repeat_one_muted_playlist", {}, {"q1", "q2"}, {}};
        c.state.queue = queueOf({"tr_x", "tr_y"});
        c.state.currentIndex = 1;
        c.state.repeat = RepeatMode::One;
        c.state.muted = true;
        c.state.volume = 0;
        c.state.playContext =
            PlayContext{PlayContextType::Playlist, QStringLiteral("pl_3"), std::nullopt};
        cases.push_back(c);
    }
    {
        SeedCase c{"exclusive_liked", {}, {"q1", "q2", "q3"}, 0.8};
        c.state.queue = queueOf({"tr_1", "tr_2", "tr_3"});
        c.state.currentIndex = 0;
        // 36,000,000 ms. It has to stay within PlaybackSession::maxPositionMs, or reading would
        // lower it and the round trip would fail.
        c.state.position = std::chrono::hours(10);
        c.state.playContext = PlayContext{PlayContextType::Liked, std::nullopt, std::nullopt};
        cases.push_back(c);
    }
    {
        SeedCase c{"search_names_to_escape", {}, {"q1", "q2"}, {}};
        c.state.queue = queueOf({"tr_\"quoted\"\\", "tr_tab\there"});
        c.state.currentIndex = 1;
        c.state.volume = 1;
        c.state.playContext = PlayContext{PlayContextType::Search, QStringLiteral("q=\n1"),
                                          QStringLiteral("Mưa hồng 雨 \x01")};
        cases.push_back(c);
    }
    for (const PlayContextType type : {PlayContextType::Artist, PlayContextType::Queue}) {
        SeedCase c{type == PlayContextType::Artist ? "artist" : "queue", {}, {"q2", "q1"}, {}};
        c.state.queue = queueOf({"tr_a", "tr_b"});
        c.state.currentIndex = 1;
        c.state.position = std::chrono::milliseconds(1500);
        c.state.playContext = PlayContext{type, QStringLiteral("ar_1"), QStringLiteral("Ana")};
        cases.push_back(c);
    }
    return cases;
}

TEST_F(StoreTest, TheSessionFuzzerSeedsAreWhatTheStoreWrites) {
    const QDir corpus(QStringLiteral(LUMORA_SESSION_CORPUS));
    // An unset or non-numeric variable gives 0, so the seeds are compared and not overwritten by
    // default.
    const bool rewrite = qEnvironmentVariableIntValue("LUMORA_WRITE_SESSION_CORPUS") == 1;
    QStringList expected;
    for (const SeedCase& c : seedCases()) {
        SCOPED_TRACE(c.name);
        PlaybackSession written = PlaybackSession::fromState(c.state, c.original);
        written.volumeBeforeExclusive = c.volumeBeforeExclusive;
        store.save(written);
        store.waitForIdle();
        EXPECT_EQ(store.load(), written);
        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        const QString seed = QStringLiteral("written_%1.json").arg(QLatin1String(c.name));
        // Added before the rewrite branch continues, so the directory check at the end works in
        // both modes.
        expected << seed;
        QFile onDisk(corpus.filePath(seed));
        if (rewrite) {
            ASSERT_TRUE(onDisk.open(QIODevice::WriteOnly));
            onDisk.write(bytes);
            continue;
        }
        ASSERT_TRUE(onDisk.open(QIODevice::ReadOnly)) << seed.toStdString();
        EXPECT_EQ(onDisk.readAll(), bytes) << seed.toStdString();
    }
    // Compares the whole set of names, so a seed left behind by a renamed or removed case fails
    // here. The expected names are sorted because the cases are not in alphabetical order.
    EXPECT_EQ(corpus.entryList({QStringLiteral("written_*")}, QDir::Files, QDir::Name),
              [&] {
                  expected.sort();
                  return expected;
              }());
}

}  // namespace
}  // namespace lumora::player
