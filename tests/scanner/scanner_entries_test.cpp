/*
 * Runs the scanner as the service container wires it, on small FLAC files in one temporary folder
 * and a database in another, and reads the outcome back through entries, repositories and SQL. The
 * fixture declares the services; a test then writes tracks, adds their folder and waits for the
 * reply. Replies and progress reach the test thread as events, so the tests wait with
 * test::waitUntil instead of checking at once. The later tests cover what happens at start-up: an
 * optional rescan first, then a watcher on the library folders, also when the rescan fails or its
 * owner is destroyed on the way.
 */
#include "audio_fixture.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "core/settings/settings_registry.h"
#include "core/settings/settings_services.h"
#include "data/local/db/app_database.h"
#include "data/local/local_queries.h"
#include "data/local/repositories/name_index.h"
#include "data/local/repositories/repository_providers.h"
#include "data/local/scan/scanner_providers.h"
#include "domain/identifiers.h"
#include "temp_dir.h"
#include "wait.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace lumora {
namespace {

// Waits for a one-shot call's reply.
template <class T, class Call>
Result<T> await(Call call) {
    // The receiver is a local of this call, so it lives as long as the wait that needs the reply.
    QObject receiver;
    // Empty means that no reply has come yet, which is different from a reply that holds an error.
    std::optional<Result<T>> reply;
    call(&receiver, [&](Result<T> r) { reply.emplace(std::move(r)); });
    // A timeout becomes an Error, so the caller fails its own ok() check and the empty optional is
    // never read.
    if (!test::waitUntil([&] { return reply.has_value(); }, 30000))
        return Error{QStringLiteral("no reply")};
    return std::move(*reply);
}

// Gives each test a container with its own database folder, music folder and clock. A test sets
// now_ to choose the time that the next scan records.
class ScannerEntriesTest : public ::testing::Test {
protected:
    ScannerEntriesTest() {
        declareLibraryDataEntries(container_);
        declareRepositoryEntries(container_);
        settings::declareSettingsServices(container_);
        // Preferences stay in memory and are limited to the settings of the default registry, so a
        // test can set a row without touching stored preferences.
        container_.bind<settings::PreferenceStore>(
            std::make_unique<settings::MemoryPreferenceStore>(
                settings::settingsAllowList(settings::defaultSettingsRegistry())));
        ScannerEntryOptions options;
        // These callbacks capture this and are called later, so the fixture's folders and clock
        // must outlive the container's services.
        options.artworkDir = [this] { return dbDir_.filePath(QStringLiteral("artwork")); };
        options.clockMs = [this] { return now_.load(); };
        declareScannerEntries(container_, options);
        // The factory runs when the database is first needed; it holds its own copy of the folder
        // path.
        container_.declare<AppDatabase>(
            [dir = dbDir_.path()](ServiceContainer&) { return AppDatabase::inDirectory(dir); });
    }

    // Creates missing parent folders and returns the file's full path. The artist is written only
    // together with a title: with an empty title the file gets no tags at all.
    QString writeTrack(const test::TempDir& dir, const QString& relative, const QString& title = {},
                       const QString& artist = {}) {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        test::AudioSpec spec;
        spec.container = test::AudioContainer::Flac;
        spec.seconds = 0.05;
        EXPECT_TRUE(test::writeAudio(path, spec));
        if (!title.isEmpty()) {
            test::AudioTags tags;
            tags.title = title;
            tags.artist = artist;
            EXPECT_TRUE(test::writeTags(path, tags));
        }
        return path;
    }

    LibraryScanner& scanner() { return container_.get<LibraryScanner>(); }
    AppDatabase& database() { return container_.get<AppDatabase>(); }

    // Adds the folder and waits until its scan is over. A failure is recorded and gives -1, so the
    // test goes on and its later checks fail too.
    std::int64_t addFolder(const QString& path) {
        const auto added = await<AddedFolder>(
            [&](QObject* r, Reply<AddedFolder> done) { scanner().addFolder(path, r, done); });
        // The streamed message is evaluated only when the expectation fails, so error() is not
        // asked of a successful result.
        EXPECT_TRUE(added.ok()) << added.error().message.toStdString();
        return added.ok() ? added.value().id : -1;
    }

    // Gives -1 when the query fails, which no expected count can equal.
    std::int64_t trackCount() {
        const auto n = database().runAndWait([](db::Connection& c) {
            std::int64_t count = 0;
            c.query("SELECT COUNT(*) FROM tracks", {},
                    [&](SQLite::Statement& s) { count = s.getColumn(0).getInt64(); });
            return count;
        });
        return n.ok() ? n.value() : -1;
    }

    QList<Playlist> playlists() {
        const auto list =
            database().runAndWait([](db::Connection& c) { return LocalQueries::playlists(c); });
        EXPECT_TRUE(list.ok());
        return list.ok() ? list.value() : QList<Playlist>{};
    }

    test::TempDir dbDir_;
    test::TempDir music_;
    // Atomic, so that a scan may read the clock on another thread while the test sets it.
    std::atomic<std::int64_t> now_{1'700'000'000'000};
    // Declared last and therefore destroyed first, while the folders and the clock that its
    // callbacks use still exist.
    ServiceContainer container_;
};

TEST_F(ScannerEntriesTest, AScanOfHanTitlesStoresReadingsThatTheSearchFinds) {
    // Title and artist are the same Han text on purpose: the track's reading comes out as "Trung
    // văn" and the artist's as "Trung Văn", so the two kinds of name are capitalised differently.
    const QString path = writeTrack(music_, QStringLiteral("a.flac"), QStringLiteral("中文"),
                                    QStringLiteral("中文"));
    writeTrack(music_, QStringLiteral("b.flac"), QStringLiteral("Plain"), QStringLiteral("Band"));
    addFolder(music_.path());

    // The identifiers are computed again from the path and the name, so the lookups also check
    // that the scan stored its rows under them.
    const QString trackId = id_factory::trackId(path);
    const QString artistId = id_factory::artistId(QStringLiteral("中文"));
    const auto rows = database().runAndWait([&](db::Connection& c) {
        return std::make_pair(NameIndex::row(c, NameEntityType::track, trackId),
                              NameIndex::row(c, NameEntityType::artist, artistId));
    });
    ASSERT_TRUE(rows.ok());
    // Both rows must be there before the checks below dereference them.
    ASSERT_TRUE(rows.value().first && rows.value().second);
    EXPECT_EQ(rows.value().first->hanViet, QStringLiteral("Trung văn"));
    EXPECT_EQ(rows.value().second->hanViet, QStringLiteral("Trung Văn"));
    EXPECT_FALSE(rows.value().first->hanVietEdited);

    const auto found = await<SearchResults>([&](QObject* r, Reply<SearchResults> done) {
        // The query has neither capitals nor accents and must still match both readings. The
        // second file, "Plain" by "Band", must stay out, hence the sizes of 1.
        container_.get<CatalogRepository>().search(QStringLiteral("trung van"), r, done);
    });
    ASSERT_TRUE(found.ok()) << found.error().message.toStdString();
    ASSERT_EQ(found.value().tracks.size(), 1);
    EXPECT_EQ(found.value().tracks.front().id, trackId);
    ASSERT_EQ(found.value().artists.size(), 1);
    EXPECT_EQ(found.value().artists.front().id, artistId);
}

// A refresh makes the search texts of the tracks it wrote alone: what it wrote is found
// by its title's reading and by its artist.
TEST_F(ScannerEntriesTest, TheSearchFindsWhatARefreshWrote) {
    writeTrack(music_, QStringLiteral("a.flac"), QStringLiteral("Plain"), QStringLiteral("Band"));
    addFolder(music_.path());
    // The escapes spell the same Han title as in the test above.
    const QString path = writeTrack(music_, QStringLiteral("new/b.flac"),
                                    QStringLiteral("\u4e2d\u6587"), QStringLiteral("Quokka"));
    // The refresh is given the folder "new", not the file, and has to find the track inside it.
    ASSERT_TRUE(scanner().refreshPathsAndWait({QFileInfo(path).absolutePath()}).ok());

    const auto found = await<SearchResults>([&](QObject* r, Reply<SearchResults> done) {
        // The query mixes the artist's name with the reading of the title, so one track has to
        // match words that come from two of its fields.
        container_.get<CatalogRepository>().search(QStringLiteral("quokka trung van"), r, done);
    });
    ASSERT_TRUE(found.ok()) << found.error().message.toStdString();
    ASSERT_EQ(found.value().tracks.size(), 1);
    EXPECT_EQ(found.value().tracks.front().id, id_factory::trackId(path));
}

TEST_F(ScannerEntriesTest, ALateProgressListenerSeesTheCurrentValueFirst) {
    for (int i = 0; i < 3; ++i)
        writeTrack(music_, QStringLiteral("%1.flac").arg(i));
    auto& progress = container_.get<ScanProgressEntry>();
    EXPECT_EQ(progress.value(), ScanProgress{});

    QObject context;
    std::unique_ptr<QObject> lateContext;
    std::vector<ScanProgress> early;
    std::vector<ScanProgress> late;
    std::size_t joinedAt = 0;
    // A second listener joins from inside this callback, at the first report of the reading phase.
    // The check of lateContext lets it join once, however many reading reports follow.
    progress.listen(&context, [&](const ScanProgress& value) {
        early.push_back(value);
        if (value.phase == ScanPhase::reading && !lateContext) {
            // The current value is already in early, so its index is the size less one.
            joinedAt = early.size() - 1;
            lateContext = std::make_unique<QObject>();
            progress.listen(lateContext.get(),
                            [&](const ScanProgress& seen) { late.push_back(seen); });
        }
    });
    addFolder(music_.path());
    ASSERT_TRUE(test::waitUntil([&] { return progress.value().phase == ScanPhase::done; }));

    ASSERT_EQ(early.front(), ScanProgress{});
    ASSERT_FALSE(late.empty());
    // At that moment none of the three files is done. The path is taken from the early listener's
    // report, so the test does not depend on which file is read first.
    EXPECT_EQ(late.front(), (ScanProgress{ScanPhase::reading, 0, 3, early[joinedAt].path}));
    // From the joining point on, both listeners must have seen the same reports: none lost, none
    // doubled and none in another order.
    const std::vector<ScanProgress> rest(early.begin() + static_cast<std::ptrdiff_t>(joinedAt),
                                         early.end());
    EXPECT_EQ(late, rest);
    EXPECT_EQ(late.back(), (ScanProgress{ScanPhase::done, 3, 3, std::nullopt}));
}

TEST_F(ScannerEntriesTest, LastScannedIsTheLatestFolderScan) {
    auto& last = container_.get<LastScannedEntry>();
    auto& folders = container_.get<LibraryFoldersEntry>();
    // Before the folders are loaded an empty value would prove nothing; afterwards it means that
    // no folder has been scanned.
    ASSERT_TRUE(test::waitUntil([&] { return folders.loaded(); }));
    EXPECT_EQ(last.value(), std::nullopt);

    test::TempDir other;
    now_ = 2'000'000;
    addFolder(music_.path());
    now_ = 1'000'000;  // a later scan may carry an earlier clock reading
    addFolder(other.path());
    // Waits for both folders: with the first alone the answer would be 2'000'000 as well, and the
    // check below would not show that the smaller, later time is passed over.
    ASSERT_TRUE(test::waitUntil([&] { return folders.value().size() == 2; }));
    ASSERT_TRUE(test::waitUntil([&] { return last.value().has_value(); }));
    // The latest time wins, not the time of the last scan: of 2'000'000 and 1'000'000 it is the
    // first.
    EXPECT_EQ(last.value(), Instant::fromUtcMsecs(2'000'000));

    now_ = 3'000'000;
    ASSERT_TRUE(await<ScanSummary>([&](QObject* r, Reply<ScanSummary> done) {
                    scanner().rescanAll(r, done);
                }).ok());
    EXPECT_TRUE(test::waitUntil([&] { return last.value() == Instant::fromUtcMsecs(3'000'000); }));
}

TEST_F(ScannerEntriesTest, FolderPlaylistsFollowAddingAndRemovingFolders) {
    const QString jazz = music_.filePath(QStringLiteral("Jazz"));
    const QString track = writeTrack(music_, QStringLiteral("Jazz/a.flac"));
    test::TempDir elsewhere;
    auto& playlistRepo = container_.get<PlaylistRepository>();
    // One playlist is linked to a folder inside the library to be added, the other to a folder
    // outside it. Both exist before the scan, so the first can only get its track from the sync.
    for (const QString& folder : {jazz, elsewhere.path()}) {
        ASSERT_TRUE(await<QList<Playlist>>([&](QObject* r, Reply<QList<Playlist>> done) {
                        playlistRepo.createFolderPlaylists(folder, FolderPlaylistMode::single, {},
                                                           r, done);
                    }).ok());
    }

    // The sync runs after the scan and before the add completes.
    const std::int64_t id = addFolder(music_.path());
    // Keyed by linked folder; playlists without a link would share the empty key.
    QHash<QString, Playlist> byFolder;
    for (const Playlist& p : playlists())
        byFolder.insert(p.linkedFolder.value_or(QString()), p);
    ASSERT_TRUE(byFolder.contains(jazz));
    EXPECT_EQ(byFolder.value(jazz).trackIds, QStringList{id_factory::trackId(track)});

    ASSERT_TRUE(await<void>([&](QObject* r, Reply<void> done) {
                    scanner().removeFolder(id, r, done);
                }).ok());
    // Removing the library folder takes the playlist linked to its subfolder Jazz with it, while
    // the one linked elsewhere stays.
    QStringList linked;
    for (const Playlist& p : playlists()) {
        if (p.linkedFolder)
            linked.append(*p.linkedFolder);
    }
    EXPECT_EQ(linked, QStringList{elsewhere.path()});
    EXPECT_EQ(trackCount(), 0);
}

// One start-up situation. A scan is expected only if the setting is on and there is a folder to
// scan, so "onWithoutFolders" expects none.
struct StartupCase {
    const char* name;
    bool scanOnStartup;
    bool haveFolder;
    bool expectScan;
};

class StartupUpdateTest : public ScannerEntriesTest,
                          public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupUpdateTest, RescansWhenAskedThenWatches) {
    const StartupCase& c = GetParam();
    if (c.haveFolder) {
        writeTrack(music_, QStringLiteral("old.flac"));
        addFolder(music_.path());
        writeTrack(music_, QStringLiteral("new.flac"));  // only a rescan finds it
    }
    auto& progress = container_.get<ScanProgressEntry>();
    int scans = 0;
    QObject context;
    // The listener joins after the folder was added, so that it counts the start-up scan. A
    // walking report with nothing done yet marks the start of a scan; walking reports with a
    // higher count add nothing.
    progress.holder().listen(&context, [&](const ScanProgress& p) {
        scans += p.phase == ScanPhase::walking && p.done == 0 ? 1 : 0;
    });
    auto& entry = container_.get<LibraryAutoUpdateEntry>();
    // The setting is read when the updater runs, not when it is made.
    ASSERT_TRUE(container_.get<settings::SettingsState>()
                    .notifier(settings::SettingRow::scanOnStartup)
                    .set(c.scanOnStartup)
                    .ok());
    // A second run would show in the case "onWithAFolder" as two scans instead of one.
    entry.frameRendered();
    entry.frameRendered();  // the updater runs once
    // The watcher appears after the rescan, if there is one, so the tracks can be counted right
    // away.
    ASSERT_TRUE(test::waitUntil([&] { return entry.updater().watcher() != nullptr; }));
    // With a folder, 2 is old.flac and new.flac, and 1 is old.flac alone because nothing looked
    // for the new file; without a folder there are no tracks.
    EXPECT_EQ(trackCount(), c.haveFolder ? (c.expectScan ? 2 : 1) : 0);
    // The updater decided before it began to watch; its progress reports have come.
    ASSERT_TRUE(test::waitForPostedEvents());
    EXPECT_EQ(scans, c.expectScan ? 1 : 0);
    if (c.haveFolder) {
        EXPECT_TRUE(
            test::waitUntil([&] { return entry.updater().watcher()->isWatching(music_.path()); }));
    }
}

// The case name becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StartupUpdateTest,
                         ::testing::Values(StartupCase{"onWithAFolder", true, true, true},
                                           StartupCase{"offWithAFolder", false, true, false},
                                           StartupCase{"onWithoutFolders", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A start-up rescan that fails is logged and costs nothing else: the stored tracks stay
// and the folders are watched all the same.
TEST_F(ScannerEntriesTest, AFailingStartupRescanIsLoggedAndTheWatcherStillStarts) {
    const QString old = writeTrack(music_, QStringLiteral("old.flac"));
    addFolder(music_.path());
    writeTrack(music_, QStringLiteral("new.flac"), QStringLiteral("refused"));
    // A TEMP trigger belongs to the connection that made it and is not stored in the library file.
    // It aborts the insert of new.flac, whose title is 'refused', and leaves old.flac alone.
    ASSERT_TRUE(database()
                    .runAndWait([](db::Connection& c) {
                        c.execute(
                            "CREATE TEMP TRIGGER refuse BEFORE INSERT ON tracks WHEN "
                            "NEW.title = 'refused' BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
                    })
                    .ok());
    std::vector<AppLogger::Entry> logged;
    // The sink may be called from another thread, so both the sink and the checks below take this
    // lock.
    std::mutex logMutex;
    appLogger().setSink([&](const AppLogger::Entry& e) {
        std::lock_guard lock(logMutex);
        logged.push_back(e);
    });
    // Runs on every way out, also when an ASSERT returns early. It is declared after logged and
    // logMutex and so runs before they are destroyed; otherwise the sink would keep references to
    // dead locals.
    const auto restoreLog = qScopeGuard([] { appLogger().setSink({}); });

    // Made directly instead of through the entry, so the answer to "scan at start-up?" is fixed
    // here and no setting is needed.
    LibraryAutoUpdater updater(scanner(), [] { return true; });
    updater.run();
    ASSERT_TRUE(test::waitUntil([&] { return updater.watcher() != nullptr; }));
    EXPECT_TRUE(test::waitUntil([&] { return updater.watcher()->isWatching(music_.path()); }));
    {
        std::lock_guard lock(logMutex);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged.front().message, QStringLiteral("The start-up rescan failed"));
        EXPECT_TRUE(logged.front().error.contains(QStringLiteral("disk says no")))
            << logged.front().error.toStdString();
    }
    EXPECT_EQ(trackCount(), 1);
    EXPECT_TRUE(test::waitUntil([&] {
        return container_.get<ScanProgressEntry>().holder().value().phase == ScanPhase::failed;
    }));
    // A count of 1 does not say which track was kept, so the old file is looked up by its
    // location.
    const auto stored = database().runAndWait([&](db::Connection& c) {
        bool found = false;
        c.query("SELECT 1 FROM tracks WHERE location = ?", {old},
                [&](SQLite::Statement&) { found = true; });
        return found;
    });
    ASSERT_TRUE(stored.ok());
    EXPECT_TRUE(stored.value());
}

TEST_F(ScannerEntriesTest, DestroyingTheUpdaterDuringItsRescanLetsTheRescanFinish) {
    writeTrack(music_, QStringLiteral("old.flac"));
    addFolder(music_.path());
    writeTrack(music_, QStringLiteral("new.flac"));
    auto& progress = container_.get<ScanProgressEntry>();
    // Held by pointer so that the progress listener below can destroy it in the middle of the
    // rescan.
    auto updater = std::make_unique<LibraryAutoUpdater>(scanner(), [] { return true; });
    QObject context;
    // Progress reaches this thread before the rescan's reply, so the updater is gone
    // before that reply could start a watcher.
    progress.holder().listen(&context, [&](const ScanProgress& p) {
        if (p.phase == ScanPhase::walking)
            updater.reset();
    });
    updater->run();
    // The phase alone would not do: it can still be "done" from adding the folder. An empty
    // updater shows that the rescan has reported walking, so "done" then belongs to the rescan.
    ASSERT_TRUE(
        test::waitUntil([&] { return !updater && progress.value().phase == ScanPhase::done; }));
    // new.flac was written after the add, so a count of 2 proves that the rescan ran to its end
    // without its updater.
    EXPECT_EQ(trackCount(), 2);
}

}  // namespace
}  // namespace lumora
