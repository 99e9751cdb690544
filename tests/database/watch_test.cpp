/*
 * Checks when a watched query runs again and what its subscriber receives. Queries run as jobs on
 * the database's worker, and results are posted to the receiver's thread, so the tests wait on
 * both sides: flush for the worker and waitForPostedEvents or waitUntil for the deliveries.
 * Counting runs apart from delivered values shows reruns whose result was unchanged and therefore
 * not published. Further tests cover merged writes, the tables a job is found to have written,
 * cancelling, a database that fails to open, and watches held back until a release.
 */
#include "database_fixture.h"

#include "wait.h"

#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace lumora::test {
namespace {

using db::Connection;

class WatchTest : public ::testing::Test {
protected:
    // Returns once the insert is done, so a watch made afterwards finds the row in its first run.
    void addFolder(const QString& path) {
        ASSERT_TRUE(runOk(*database_, [path](Connection& c) {
                        return db::insertRow<db::LibraryFoldersTable>(
                            c, db::LibraryFoldersCompanion::insert(path, 1));
                    }).ok());
    }

    // Watches the folder paths, counting the query's runs.
    Subscription watchFolders() {
        return database_->watch<QStringList>(
            {"library_folders"},
            [this](Connection& c) {
                // Counts on the worker each time the query runs, including runs whose result
                // equals the last one and is never delivered.
                ++runs_;
                QStringList paths;
                // The fixed order keeps results comparable as lists: the same rows in another
                // order would look like a change.
                for (const auto& row : db::selectRows<db::LibraryFoldersTable>(c, "ORDER BY id"))
                    paths << row.path;
                return paths;
            },
            &receiver_, [this](Result<QStringList> r) {
                // Errors are kept apart from values, so a test can tell a failed run from one that
                // returned an empty list.
                if (r.ok())
                    values_.push_back(r.value());
                else
                    errors_.push_back(r.error().message);
            });
    }

    // Holds the worker until the returned promise is set, so that jobs pile up.
    std::promise<void> holdWorker() {
        // The caller must set the returned promise to let the worker go on. Destroying it unset
        // also ends the wait, since that makes the shared future ready with an error.
        std::promise<void> gate;
        // Shared with the job so that the promise stays alive until set_value has returned on the
        // worker, even if this function has already left. It also keeps the lambda copyable, which
        // a promise held by value would not.
        auto opened = std::make_shared<std::promise<void>>();
        auto started = opened->get_future();
        database_->run(
            [f = gate.get_future().share(), opened](Connection&) {
                opened->set_value();
                f.wait();
                return 0;
            },
            &receiver_, [](Result<int>) {});
        // Without this wait the caller could queue its jobs and open the gate before the worker
        // had even reached the blocking job. After it, whatever is queued next is certain to pile
        // up behind it.
        started.wait();
        return gate;
    }

    // The folder is declared before the database that lives in it, so it is also removed after it.
    TempDir dir_;
    std::unique_ptr<AppDatabase> database_ = AppDatabase::inDirectory(dir_.path());
    QObject receiver_;
    // Atomic because the query increments it on the worker while the test reads it here. The lists
    // below are filled by callbacks on the receiver's thread, which is the test's own, and need no
    // lock.
    std::atomic<int> runs_{0};
    std::vector<QStringList> values_;
    QStringList errors_;
};

TEST_F(WatchTest, DeliversTheCurrentValueAtOnce) {
    addFolder(QStringLiteral("/a"));
    auto subscription = watchFolders();
    ASSERT_TRUE(waitUntil([&] { return values_.size() == 1; }));
    EXPECT_EQ(values_[0], QStringList{QStringLiteral("/a")});
}

TEST_F(WatchTest, TenWritesInARowRunTheWatcherOnce) {
    auto subscription = watchFolders();
    ASSERT_TRUE(waitUntil([&] { return values_.size() == 1; }));
    ASSERT_EQ(runs_.load(), 1);

    // With the worker blocked, the ten inserts are all waiting before the first one runs, so their
    // refreshes can be merged. Without the hold, the watcher might run between two of them and the
    // count would depend on timing.
    std::promise<void> gate = holdWorker();
    for (int i = 0; i < 10; ++i) {
        database_->run(
            [i](Connection& c) {
                return db::insertRow<db::LibraryFoldersTable>(
                    c, db::LibraryFoldersCompanion::insert(QStringLiteral("/f%1").arg(i), 1));
            },
            &receiver_, [](Result<std::int64_t>) {});
    }
    gate.set_value();
    ASSERT_TRUE(waitUntil([&] { return values_.size() == 2; }));
    // Every run is over and its value on its way to this thread.
    flush(*database_);
    ASSERT_TRUE(waitForPostedEvents());
    // One first run and one rerun for the ten writes together. The rerun comes after the last
    // insert, so its value holds all ten folders.
    EXPECT_EQ(runs_.load(), 2);
    ASSERT_EQ(values_.size(), 2u);
    EXPECT_EQ(values_[1].size(), 10);
}

TEST_F(WatchTest, PublishesOnlyChangedResultsAndIgnoresOtherTables) {
    addFolder(QStringLiteral("/a"));
    auto subscription = watchFolders();
    ASSERT_TRUE(waitUntil([&] { return values_.size() == 1; }));

    // Touches the table without changing what the query returns.
    (void)runOk(*database_, [](Connection& c) {
        db::LibraryFoldersCompanion change;
        change.lastScannedAt = std::optional<std::int64_t>(5);
        return db::updateRows<db::LibraryFoldersTable>(c, change);
    });
    // Another table.
    (void)runOk(*database_, [](Connection& c) {
        return db::insertRow<db::AlbumsTable>(
            c, db::AlbumsCompanion::insert(QStringLiteral("al_1"), QStringLiteral("x")));
    });
    flush(*database_);
    ASSERT_TRUE(waitForPostedEvents());
    // The first run and the rerun after the lastScannedAt update make two; the insert into albums
    // adds none. The rerun returned the same paths, so there is still a single delivered value.
    EXPECT_EQ(runs_.load(), 2);
    EXPECT_EQ(values_.size(), 1u);

    // Shows that the suppressed result did not stop the watch: a write that really changes the
    // list is delivered again.
    addFolder(QStringLiteral("/b"));
    ASSERT_TRUE(waitUntil([&] { return values_.size() == 2; }));
    EXPECT_EQ(values_[1], (QStringList{QStringLiteral("/a"), QStringLiteral("/b")}));
}

// SQLite itself tells which tables a job wrote: one watcher per table counts its runs
// while jobs write with plain SQL that names no table to anyone.
TEST(WatchWrites, AJobRefreshesTheWatchersOfTheTablesItWroteAndAWholeTableDeleteAll) {
    struct Case {
        const char* name;
        // Run in order within a single job.
        std::vector<std::string> statements;
        std::set<std::string> refreshed;  // the watchers that run again
    };
    const std::set<std::string> every{"library_folders", "albums", "tracks", "track_artists",
                                      "plays"};
    // The less obvious outcomes: an update that matches no row refreshes nobody, and a rolled back
    // update still refreshes tracks, as its rows were reported when they changed. A DELETE without
    // a condition is not reported row by row by SQLite, so the table cannot be told and all
    // watchers run again.
    const std::vector<Case> cases{
        {.name = "insert",
         .statements = {"INSERT INTO albums (id, title) VALUES ('al_2', 'B')"},
         .refreshed = {"albums"}},
        {.name = "update of two tables in one job",
         .statements = {"UPDATE tracks SET title = 'U' WHERE id = 'tr_1'",
                        "UPDATE track_artists SET position = 3 WHERE track_id = 'tr_1'"},
         .refreshed = {"tracks", "track_artists"}},
        {.name = "delete of some rows",
         .statements = {"DELETE FROM plays WHERE track_id = 'tr_1'"},
         .refreshed = {"plays"}},
        {.name = "write that matches no row",
         .statements = {"UPDATE albums SET title = 'x' WHERE id = 'none'"},
         .refreshed = {}},
        {.name = "rolled back",
         .statements = {"SAVEPOINT s", "UPDATE tracks SET title = 'R'", "ROLLBACK TO s",
                        "RELEASE s"},
         .refreshed = {"tracks"}},
        {.name = "whole-table delete",
         .statements = {"DELETE FROM track_artists"},
         .refreshed = every},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new database for each case, so no counter or row carries over from the case before.
        TempDir dir;
        auto database = AppDatabase::inDirectory(dir.path());
        (void)runOk(*database, [](Connection& connection) {
            // Puts one row into each watched table before the watches exist, so that the updates
            // and deletes of the cases have something to hit.
            for (const char* sql :
                 {"INSERT INTO library_folders (path, added_at) VALUES ('/m', 1)",
                  "INSERT INTO albums (id, title) VALUES ('al_1', 'A')",
                  "INSERT INTO tracks (id, location, file_size, file_mtime, title, album_id, "
                  "codec, added_at) VALUES ('tr_1', '/m/1.flac', 1, 2, 'T', 'al_1', 'flac', 3)",
                  "INSERT INTO track_artists (track_id, artist_id, position) "
                  "VALUES ('tr_1', 'ar_1', 0)",
                  "INSERT INTO plays (track_id, played_at) VALUES ('tr_1', 5)"})
                connection.execute(sql);
            return 0;
        });
        QObject receiver;
        // Each counter is shared between this map and the query that increments it on the worker,
        // so it lives as long as either needs it.
        std::map<std::string, std::shared_ptr<std::atomic<int>>> runs;
        std::vector<Subscription> subscriptions;
        for (const std::string& table : every) {
            auto count = std::make_shared<std::atomic<int>>(0);
            runs[table] = count;
            subscriptions.push_back(database->watch<int>(
                {table},
                [count](Connection&) {
                    ++*count;
                    return 0;
                },
                &receiver, [](Result<int>) {}));
        }
        // Lets the first run of each watch finish, so the counters stand at 1 before the case's
        // job starts and a count of 2 means a rerun.
        flush(*database);
        (void)runOk(*database, [&c](Connection& connection) {
            for (const std::string& sql : c.statements)
                connection.execute(sql);
            return 0;
        });
        flush(*database);
        std::set<std::string> refreshed;
        for (const auto& [table, count] : runs) {
            // One first run and at most one rerun, even when the job wrote several tables or a
            // table more than once.
            EXPECT_LE(count->load(), 2) << table;
            if (count->load() == 2)
                refreshed.insert(table);
        }
        EXPECT_EQ(refreshed, c.refreshed);
    }
}

TEST_F(WatchTest, NothingArrivesAfterCancelling) {
    auto subscription = watchFolders();
    ASSERT_TRUE(waitUntil([&] { return values_.size() == 1; }));
    // Holds the worker so that the insert is queued first and then runs, with its rerun, while
    // this thread has not yet handled any of their results.
    std::promise<void> gate = holdWorker();
    database_->run(
        [](Connection& c) {
            return db::insertRow<db::LibraryFoldersTable>(
                c, db::LibraryFoldersCompanion::insert(QStringLiteral("/x"), 1));
        },
        &receiver_, [](Result<std::int64_t>) {});
    gate.set_value();
    flush(*database_);
    // The rerun's value is queued for the UI thread by now; cancelling drops it.
    subscription.cancel();
    // Handles the events already posted, so a value that got past the cancelling would show up in
    // values_ now.
    ASSERT_TRUE(waitForPostedEvents());
    EXPECT_EQ(values_.size(), 1u);
}

TEST_F(WatchTest, AFailedOpeningReachesTheWatcherAsAnError) {
    // A regular file where a folder is needed: no directory can be created below it, so opening a
    // database there has to fail.
    const QString blocker = dir_.write(QStringLiteral("file"), "not a folder");
    // Creating the database object still succeeds. The failure shows only through the watch, whose
    // callback gets a failed Result and no value.
    database_ = AppDatabase::inDirectory(blocker + QStringLiteral("/sub"));
    auto subscription = watchFolders();
    ASSERT_TRUE(waitUntil([&] { return errors_.size() == 1; }));
    EXPECT_TRUE(errors_[0].startsWith(QStringLiteral("The library database cannot be opened")));
    EXPECT_TRUE(values_.empty());
}

// Held watches begin at their release, behind the jobs before it; jobs run meanwhile, and
// writes meanwhile rerun nothing.
TEST_F(WatchTest, AHeldWatchBeginsAtItsRelease) {
    database_->holdWatches();
    auto subscription = watchFolders();
    addFolder(QStringLiteral("/a"));
    // The watch's job ran before the write and parked it; the jobs the write queued have
    // run once this one has, and what they sent here has arrived.
    ASSERT_TRUE(database_->runAndWait([](Connection&) { return 0; }).ok());
    ASSERT_TRUE(waitForPostedEvents());
    // The write to the watched table fell into the hold, and still neither a first run nor a rerun
    // has taken place.
    EXPECT_EQ(runs_.load(), 0);
    EXPECT_TRUE(values_.empty());

    database_->releaseWatches();
    ASSERT_TRUE(waitUntil([&] { return values_.size() == 1; }));
    EXPECT_EQ(values_[0], QStringList{QStringLiteral("/a")});
    // Exactly one run, which already sees the folder added during the hold; that write must not
    // cause a second run after the release.
    EXPECT_EQ(runs_.load(), 1);

    // Watched after the release: at once.
    std::vector<QStringList> later;
    // The callback holds later by reference, so later is declared first and outlives the
    // subscription.
    auto second = database_->watch<QStringList>(
        {"library_folders"}, [](Connection&) { return QStringList{QStringLiteral("x")}; },
        &receiver_, [&](Result<QStringList> r) { later.push_back(r.value()); });
    EXPECT_TRUE(waitUntil([&] { return later.size() == 1; }));
}

// Waiting for the database or closing it never waits on a hold that is not released.
TEST_F(WatchTest, WaitingOrClosingReleasesTheHeldWatches) {
    database_->holdWatches();
    auto subscription = watchFolders();
    // Would never return if it waited for a held watch without releasing it. The run count can be
    // read at once, as the query has finished by the time this returns.
    database_->waitForIdle();
    EXPECT_EQ(runs_.load(), 1);

    // A new hold is needed, as the wait above has ended the first one.
    database_->holdWatches();
    int answers = 0;
    auto held = database_->watch<int>(
        {"library_folders"}, [](Connection&) { return 1; }, &receiver_,
        [&](Result<int>) { ++answers; });
    // Closing must still answer the held watch exactly once. The callback counts without looking
    // at the Result, so a value and an error are both accepted.
    database_->close();
    EXPECT_TRUE(waitUntil([&] { return answers == 1; }))
        << "a watch held at the closing was left without an answer";
}

}  // namespace
}  // namespace lumora::test
