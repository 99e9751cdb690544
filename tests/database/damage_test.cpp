// A library file damaged on purpose: the damage is reported once, to the database's
// watched state, from a job, a watched query or the opening; from then on nothing is
// written to the file.

#include "database_fixture.h"
#include "library_builder.h"

#include "damaged_library.h"
#include "wait.h"

#include <QDir>

#include <memory>

namespace lumora::test {
namespace {

using db::Connection;

class LibraryDamageTest : public ::testing::Test {
protected:
    // A library of a few tracks and likes, closed.
    void SetUp() override {
        auto database = AppDatabase::inDirectory(dir_.path());
        ASSERT_TRUE(runOk(*database, [](Connection& c) {
                        for (int i = 0; i < 20; ++i)
                            addTrack(c, {.id = QStringLiteral("t%1").arg(i)});
                        c.execute(
                            "INSERT INTO likes (track_id, liked_at, seq) VALUES "
                            "('t1', 1, 1), ('t2', 2, 2)");
                        return 0;
                    }).ok());
    }

    QString path() const { return dir_.filePath(QString::fromLatin1(AppDatabase::fileName)); }

    std::unique_ptr<AppDatabase> open() {
        auto database = AppDatabase::inDirectory(dir_.path());
        database->damage().holder().listen(
            &receiver_, [this](const LibraryDamage& d) { reports_.push_back(d); });
        return database;
    }

    static Result<int> countRows(AppDatabase& database, const std::string& table) {
        return database.runAndWait([table](Connection& c) {
            int rows = 0;
            c.query("SELECT * FROM " + table, {}, [&](SQLite::Statement&) { ++rows; });
            return rows;
        });
    }

    TempDir dir_;
    QObject receiver_;
    std::vector<LibraryDamage> reports_;
};

TEST_F(LibraryDamageTest, AReadOfADamagedTableIsReportedOnceWithTheFile) {
    ASSERT_GT(damageTablePage(path(), "tracks"), 0);
    auto database = open();
    const Result<int> first = countRows(*database, "tracks");
    ASSERT_FALSE(first.ok());
    EXPECT_TRUE(first.error().message.contains(QStringLiteral("malformed")))
        << first.error().message.toStdString();
    EXPECT_FALSE(countRows(*database, "tracks").ok());
    // What the damage did not reach still reads.
    EXPECT_EQ(countRows(*database, "likes").valueOr(-1), 2);

    ASSERT_TRUE(waitUntil([&] { return !reports_.empty(); }));
    // Every report was made before its read returned: a second one would be here now.
    ASSERT_TRUE(waitForPostedEvents());
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_TRUE(reports_[0].damaged);
    EXPECT_EQ(reports_[0].filePath, path());
    EXPECT_TRUE(database->damage().value().damaged);
}

TEST_F(LibraryDamageTest, AWatchedQueryOverTheDamageReportsIt) {
    ASSERT_GT(damageTablePage(path(), "likes"), 0);
    auto database = open();
    std::vector<Result<int>> results;
    auto subscription = database->watch<int>(
        {"likes"},
        [](Connection& c) {
            int rows = 0;
            c.query("SELECT * FROM likes", {}, [&](SQLite::Statement&) { ++rows; });
            return rows;
        },
        &receiver_, [&](Result<int> r) { results.push_back(std::move(r)); });
    ASSERT_TRUE(waitUntil([&] { return !results.empty() && !reports_.empty(); }));
    EXPECT_FALSE(results[0].ok());
    EXPECT_EQ(reports_[0].filePath, path());
}

// Nothing is written once the file is known to be damaged: a write to a table the damage
// did not reach fails, and the file keeps every byte it had.
TEST_F(LibraryDamageTest, NothingIsWrittenOnceTheDamageIsKnown) {
    ASSERT_GT(damageTablePage(path(), "tracks"), 0);
    const QByteArray before = fileBytes(path());
    {
        auto database = open();
        ASSERT_FALSE(countRows(*database, "tracks").ok());
        const auto written = database->runAndWait([](Connection& c) {
            return c.execute(
                "INSERT INTO plays (track_id, played_at, listened_ms) VALUES "
                "('t1', 5, 1000)");
        });
        EXPECT_FALSE(written.ok());
        EXPECT_FALSE(
            database->runAndWait([](Connection& c) { return c.execute("DELETE FROM likes"); })
                .ok());
        EXPECT_EQ(countRows(*database, "likes").valueOr(-1), 2);
    }
    EXPECT_EQ(fileBytes(path()), before);
}

TEST_F(LibraryDamageTest, AFileThatIsNoDatabaseIsReportedWhenItOpens) {
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(100, 'x'));  // the header
    }
    const QByteArray before = fileBytes(path());
    {
        auto database = open();
        EXPECT_FALSE(countRows(*database, "tracks").ok());
        ASSERT_TRUE(waitUntil([&] { return !reports_.empty(); }));
        EXPECT_EQ(reports_[0].filePath, path());
    }
    EXPECT_EQ(fileBytes(path()), before);
}

TEST_F(LibraryDamageTest, OtherFailuresAreNoDamageAndWritesGoOn) {
    auto database = open();
    EXPECT_FALSE(countRows(*database, "no_such_table").ok());
    EXPECT_TRUE(database
                    ->runAndWait([](Connection& c) {
                        return c.execute("DELETE FROM likes WHERE track_id = 't1'");
                    })
                    .ok());
    // A report is made before the job returns, and posted to the holder's thread.
    ASSERT_TRUE(waitForPostedEvents());
    EXPECT_TRUE(reports_.empty());
    EXPECT_FALSE(database->damage().value().damaged);
}

}  // namespace
}  // namespace lumora::test
