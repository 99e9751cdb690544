/*
 * Runs the library scanner and the folder watcher against real temporary folders and a real
 * database, then checks a quick tally of audio files by folder. A watcher test first adds and
 * scans a folder, then calls start() and waits for isWatching() before touching the disk, because
 * only events after that point count. File events are gathered until things fall quiet, reach the
 * refresh callback as one list of paths, and end as rows in the tracks table. Storing happens
 * after the callback, so tests poll the table with a time limit instead of reading it once. The
 * link tests send the same links through the first scan, a refresh by path, a full rescan and the
 * watcher.
 */
#include "audio_fixture.h"
#include "data/local/db/app_database.h"
#include "data/local/scan/folder_quick_count.h"
#include "data/local/scan/library_watcher.h"
#include "temp_dir.h"
#include "wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace lumora {
namespace {

// The quiet period has to begin anew with later events: counted from the first copy, it could run
// out in the middle of the copying and split the 500 songs over several refreshes.
TEST(LibraryWatcher, FiveHundredCopiesGiveOneRefreshAfterTheLastEvent) {
    test::TempDir dbDir;
    test::TempDir root;
    test::TempDir source;
    const QString original = source.filePath(QStringLiteral("seed.flac"));
    test::AudioSpec spec;
    spec.container = test::AudioContainer::Flac;
    spec.seconds = 0.05;
    ASSERT_TRUE(test::writeAudio(original, spec));

    auto database = AppDatabase::inDirectory(dbDir.path());
    LibraryScanner::Options options;
    // The closure refers to dbDir, so dbDir must outlive the scanner. Being declared first, it is
    // destroyed last.
    options.artworkDir = [&] { return dbDir.filePath(QStringLiteral("artwork")); };
    LibraryScanner scanner(*database, std::move(options));
    ASSERT_TRUE(scanner.addFolderAndWait(root.path()).ok());

    // The watcher works on this scanner, so it is declared after it and goes away before it.
    LibraryWatcher watcher(scanner);
    std::vector<QStringList> refreshes;
    QElapsedTimer sinceLastCopy;
    // Stays -1 until the callback runs, a value the lower bound further down rejects.
    qint64 delayMs = -1;
    watcher.setOnRefresh([&](const QStringList& paths) {
        refreshes.push_back(paths);
        delayMs = sinceLastCopy.elapsed();
    });
    watcher.start();
    ASSERT_TRUE(test::waitUntil([&] { return watcher.isWatching(root.path()); }, 5000));

    // Making the folder is an event too, and by itself would give a refresh naming just the
    // folder, as AFolderCreatedInsideIsWatched shows. The copying starts as soon as the folder is
    // watched, so that event is still waiting and joins the batch of the songs; that is why
    // exactly one refresh is expected.
    QDir().mkpath(root.filePath(QStringLiteral("new")));
    ASSERT_TRUE(test::waitUntil(
        [&] { return watcher.watchesDirectory(root.filePath(QStringLiteral("new"))); }));
    for (int i = 0; i < 500; ++i) {
        ASSERT_TRUE(QFile::copy(original, root.filePath(QStringLiteral("new/%1.flac").arg(i))));
        // True for i = 0, 50, 100 and so on to 450, so the event loop gets ten turns during the
        // copying. The watcher then sees the copies in portions, with its debounce already
        // running, and not as one block at the end.
        if (i % 50 == 0)
            QCoreApplication::processEvents();  // events keep arriving while copying
    }
    // Started after the last copy, so the delay taken in the callback is the time since the
    // copying ended.
    sinceLastCopy.start();
    ASSERT_TRUE(test::waitUntil([&] { return !refreshes.empty(); }, 10000));
    // No second refresh follows within another quiet period of the debounce.
    test::letTimePass(LibraryWatcher::Timing{}.debounce + std::chrono::milliseconds(500));
    // Asserted, not just expected, because the checks below read the first and only refresh.
    ASSERT_EQ(refreshes.size(), 1u);
    // The refresh must fall between 1.9 and 4 seconds after the last copy. Below the lower bound
    // the quiet period was cut short; the upper one leaves room for a slow machine.
    EXPECT_GE(delayMs, 1900);
    EXPECT_LE(delayMs, 4000);
    // The list may name the folder "new" besides the songs, so only paths ending in .flac are
    // counted.
    int audio = 0;
    for (const QString& path : refreshes.front())
        audio += path.endsWith(QStringLiteral(".flac")) ? 1 : 0;
    EXPECT_EQ(audio, 500);
    // The callback says that paths were handed over, not that they are stored. The scanner still
    // has to read 500 files, hence the longer limit of 20 seconds.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            auto folders = database->runAndWait([](db::Connection& c) {
                std::int64_t n = 0;
                c.query("SELECT COUNT(*) FROM tracks", {},
                        [&](SQLite::Statement& s) { n = s.getColumn(0).getInt64(); });
                return n;
            });
            // A failed query counts as "not yet": polling goes on, and the test fails only when
            // the time is up.
            return folders.ok() && folders.value() == 500;
        },
        20000));
}

// A refresh that never comes cannot be waited for. The removal at the end serves as a marker: it
// is sure to give a refresh, and anything the two edits caused would show up in that list or in an
// earlier one.
TEST(LibraryWatcher, CoverAndLyricsEditsCauseNoRefresh) {
    test::TempDir dbDir;
    test::TempDir root;
    // Written before the scan and before watching starts, so the later write to the same name is
    // an edit of a known file and not a new one.
    const QString lyrics = root.write(QStringLiteral("a.lrc"), "[00:01]x");
    auto database = AppDatabase::inDirectory(dbDir.path());
    LibraryScanner::Options options;
    options.artworkDir = [&] { return dbDir.filePath(QStringLiteral("artwork")); };
    LibraryScanner scanner(*database, std::move(options));
    ASSERT_TRUE(scanner.addFolderAndWait(root.path()).ok());
    LibraryWatcher watcher(scanner, LibraryWatcher::Timing{std::chrono::milliseconds(200),
                                                           std::chrono::milliseconds(500)});
    std::vector<QStringList> refreshes;
    watcher.setOnRefresh([&](const QStringList& paths) { refreshes.push_back(paths); });
    watcher.start();
    ASSERT_TRUE(test::waitUntil([&] { return watcher.isWatching(root.path()); }, 5000));
    root.write(QStringLiteral("a.lrc"), "[00:02]y");
    root.write(QStringLiteral("cover.jpg"), "jpeg");
    // A path that is gone is handed over. The edits before it come first, in its
    // refresh or one of their own before it: the first refresh names the gone path only.
    ASSERT_TRUE(QFile::remove(lyrics));
    ASSERT_TRUE(test::waitUntil([&] { return !refreshes.empty(); }, 3000));
    // Compares the whole list, so a.lrc has to be there once, for its removal, and cover.jpg must
    // not be there.
    EXPECT_EQ(refreshes.front(), QStringList{lyrics});
}

// A scanner over a fresh database, with one library folder.
struct WatchedLibrary {
    // Adds the folder and waits for its first scan, so the rows are in place when the constructor
    // returns. The folder need not exist: adding a missing one succeeds as well, which the test
    // with the drive relies on. A constructor cannot use ASSERT_TRUE, since that macro returns a
    // value-less result from the function, so a failure is only recorded.
    explicit WatchedLibrary(const QString& folder) : folder(folder) {
        database = AppDatabase::inDirectory(dbDir.path());
        LibraryScanner::Options options;
        // Holds the address of this object, so the library must stay where it was built for as
        // long as the scanner lives.
        options.artworkDir = [this] { return dbDir.filePath(QStringLiteral("artwork")); };
        scanner = std::make_unique<LibraryScanner>(*database, std::move(options));
        EXPECT_TRUE(scanner->addFolderAndWait(folder).ok());
    }

    // Gives the stored paths in the database's order, so expected lists have to be written in that
    // order too.
    QStringList locations() {
        auto rows = database->runAndWait([](db::Connection& c) {
            QStringList paths;
            c.query("SELECT location FROM tracks ORDER BY location", {},
                    [&](SQLite::Statement& s) { paths.append(db::columnText(s, 0)); });
            return paths;
        });
        // A failed query gives one entry that equals no path. An empty list would instead look
        // like a library without songs.
        return rows.ok() ? rows.value() : QStringList{QStringLiteral("<error>")};
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // scanner goes before the database it uses, and the folder holding the database files goes
    // last.
    test::TempDir dbDir;
    QString folder;
    std::unique_ptr<AppDatabase> database;
    std::unique_ptr<LibraryScanner> scanner;
};

// Both periods are fractions of a second, so refreshes come well within the time limits of the
// waits.
const LibraryWatcher::Timing kQuick{std::chrono::milliseconds(200), std::chrono::milliseconds(300)};

// Makes missing parent folders first, so a test can name a path such as sub/x.flac directly. The
// assertion returns from this helper only: the failure is recorded, but the calling test goes on.
void writeFlac(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    test::AudioSpec spec;
    spec.container = test::AudioContainer::Flac;
    spec.seconds = 0.05;
    ASSERT_TRUE(test::writeAudio(path, spec));
}

// Takes one folder through missing, present, gone and present again. At each stage retrying() and
// isWatching() have to disagree: a folder is either watched or waited for.
TEST(LibraryWatcher, AFolderThatIsMissingOrGoesAwayIsWatchedOnceItIsBack) {
    test::TempDir parent;
    const QString drive = parent.filePath(QStringLiteral("drive"));
    WatchedLibrary library(drive);  // not plugged in yet
    LibraryWatcher watcher(*library.scanner, kQuick);
    QStringList refreshed;
    watcher.setOnRefresh([&](const QStringList& paths) { refreshed += paths; });
    watcher.start();
    ASSERT_TRUE(test::waitUntil([&] { return watcher.retrying(); }));
    EXPECT_FALSE(watcher.isWatching(drive));

    // A path that does not exist cannot carry an inotify watch, so no event announces the folder.
    // The retry has to find it.
    ASSERT_TRUE(QDir().mkpath(drive));
    ASSERT_TRUE(test::waitUntil([&] { return watcher.isWatching(drive); }));
    EXPECT_FALSE(watcher.retrying());
    EXPECT_TRUE(refreshed.isEmpty());  // attaching alone refreshes nothing

    // The watch ends when the folder goes away: the folder is refreshed and retried.
    const QString away = parent.filePath(QStringLiteral("away"));
    // An inotify watch belongs to the directory itself, not to its name, and would live on under
    // "away". The watcher has to notice the move and let go, or it would report changes under a
    // path that no longer exists.
    ASSERT_TRUE(QDir().rename(drive, away));
    ASSERT_TRUE(test::waitUntil([&] { return !watcher.isWatching(drive); }));
    EXPECT_TRUE(watcher.retrying());
    // The folder's own path is handed over, so the scanner looks at the folder as a whole and not
    // at single files in it.
    ASSERT_TRUE(test::waitUntil([&] { return refreshed.contains(drive); }));
    ASSERT_TRUE(QDir().rename(away, drive));
    EXPECT_TRUE(test::waitUntil([&] { return watcher.isWatching(drive); }));
    EXPECT_FALSE(watcher.retrying());
}

TEST(LibraryWatcher, RenamedFilesAndMovedFoldersAreRefreshedUnderTheirNewPaths) {
    test::TempDir root;
    writeFlac(root.filePath(QStringLiteral("a.flac")));
    writeFlac(root.filePath(QStringLiteral("sub/x.flac")));
    WatchedLibrary library(root.path());
    // Both songs were written before the library was built, so the first scan has to have them.
    // Without this check the renames below could pass or fail for the wrong reason.
    ASSERT_EQ(library.locations().size(), 2);
    LibraryWatcher watcher(*library.scanner, kQuick);
    watcher.start();
    ASSERT_TRUE(test::waitUntil([&] { return watcher.isWatching(root.path()); }));

    // A file and a folder are renamed in quick succession. For the folder there is no event for
    // x.flac inside it, so the scanner must find that song through the folder's new path.
    ASSERT_TRUE(QFile::rename(root.filePath(QStringLiteral("a.flac")),
                              root.filePath(QStringLiteral("b.flac"))));
    ASSERT_TRUE(QDir().rename(root.filePath(QStringLiteral("sub")),
                              root.filePath(QStringLiteral("moved"))));
    const QStringList renamed{root.filePath(QStringLiteral("b.flac")),
                              root.filePath(QStringLiteral("moved/x.flac"))};
    // Comparing the whole list also proves that the rows for a.flac and sub/x.flac are gone, not
    // just that the new ones were added.
    ASSERT_TRUE(test::waitUntil([&] { return library.locations() == renamed; }, 10000))
        << library.locations().join(QLatin1Char(' ')).toStdString();

    // The moved folder is watched under its new path.
    EXPECT_TRUE(watcher.watchesDirectory(root.filePath(QStringLiteral("moved"))));
    // The watch stays on the same directory through a rename, so the old name is dropped only if
    // the watcher updates its own record of paths.
    EXPECT_FALSE(watcher.watchesDirectory(root.filePath(QStringLiteral("sub"))));
    // Shows that events from the moved folder really arrive and carry the new path, which the two
    // checks above cannot tell.
    writeFlac(root.filePath(QStringLiteral("moved/y.flac")));
    EXPECT_TRUE(test::waitUntil(
        [&] { return library.locations().contains(root.filePath(QStringLiteral("moved/y.flac"))); },
        10000));
}

TEST(LibraryWatcher, AFolderCreatedInsideIsWatched) {
    test::TempDir root;
    WatchedLibrary library(root.path());
    LibraryWatcher watcher(*library.scanner, kQuick);
    std::vector<QStringList> refreshes;
    watcher.setOnRefresh([&](const QStringList& paths) { refreshes.push_back(paths); });
    watcher.start();
    ASSERT_TRUE(test::waitUntil([&] { return watcher.isWatching(root.path()); }));

    const QString created = root.filePath(QStringLiteral("new"));
    ASSERT_TRUE(QDir().mkpath(created));
    ASSERT_TRUE(test::waitUntil([&] { return !refreshes.empty(); }));
    // The new folder is empty, so the first refresh names the folder and nothing else.
    EXPECT_EQ(refreshes.front(), QStringList{created});
    // The watch is in place by the time the refresh is reported, so a song written from here on
    // gives an event of its own.
    EXPECT_TRUE(watcher.watchesDirectory(created));

    const QString song = root.filePath(QStringLiteral("new/song.flac"));
    writeFlac(song);
    // Writing one song causes several events, such as its creation and its closing. The debounce
    // has to fold them into a single refresh, the second in all.
    ASSERT_TRUE(test::waitUntil([&] { return refreshes.size() == 2; }));
    EXPECT_TRUE(refreshes.back().contains(song));
    EXPECT_TRUE(test::waitUntil([&] { return library.locations() == QStringList{song}; }));
}

TEST(LibraryWatcher, LostEventsRefreshTheWholeFolder) {
    QFile limit(QStringLiteral("/proc/sys/fs/inotify/max_queued_events"));
    ASSERT_TRUE(limit.open(QIODevice::ReadOnly));
    // Text that is no number gives 0, which the next check turns into a skip. A limit above 100000
    // is skipped as well, since the loop below makes one file more than the limit.
    const int queued = limit.readAll().trimmed().toInt();
    if (queued <= 0 || queued > 100000)
        GTEST_SKIP() << "inotify queue limit " << queued;
    test::TempDir root;
    WatchedLibrary library(root.path());
    LibraryWatcher watcher(*library.scanner, kQuick);
    QStringList refreshed;
    watcher.setOnRefresh([&](const QStringList& paths) { refreshed += paths; });
    watcher.start();
    ASSERT_TRUE(test::waitUntil([&] { return watcher.isWatching(root.path()); }));

    // More events than the kernel queues while nobody reads them: some are lost.
    for (int i = 0; i <= queued; ++i) {
        // Each file is closed at the end of its turn, so the loop holds one descriptor at a time.
        // With a limit of 16384 it makes 16385 files, and each gives at least one event while the
        // event loop stands still.
        QFile file(root.filePath(QStringLiteral("n%1.txt").arg(i)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(test::waitUntil([&] { return !refreshed.isEmpty(); }, 10000));
    // The kernel reports that events were lost, but not which ones. The only path that surely
    // covers them is the library folder itself.
    EXPECT_TRUE(refreshed.contains(root.path()));
}

// The paths one to a line, for messages that can be read.
std::string joined(const QStringList& paths) {
    return paths.join(QLatin1Char('\n')).toStdString();
}

// Links inside a library folder, each made by ln -s: nothing linked is ever walked,
// watched or stored, whether the first scan, a refresh or the watcher finds it.
struct LinkCase {
    const char* what;
    const char* link;    // below the library folder
    const char* target;  // as ln -s is given it; "@" stands for the folder outside
};

// A relative target is resolved from the folder holding the link. From Album, ".." is the library
// folder, "../../library" climbs one level further and comes back to it, and "a.flac" is the song
// beside the link. Following either of the first two would lead into Album again and again without
// end.
const LinkCase kLinkCases[] = {
    {"a link to the parent folder", "Album/up", ".."},
    {"a link to the library folder", "Album/top", "../../library"},
    {"a link to a folder outside", "Album/away", "@"},
    {"a link to a file in the library", "Album/alias.flac", "a.flac"},
    {"a link to a file outside", "linked.flac", "@/outside.flac"},
    {"a dangling link", "gone.flac", "/nonexistent/gone.flac"},
};

// A library folder "library" holding Album/a.flac and Other/b.flac, and beside it a folder
// outside the library holding two songs, one in a subfolder.
struct LinkedLibrary {
    LinkedLibrary() {
        writeFlac(library(QStringLiteral("Album/a.flac")));
        writeFlac(library(QStringLiteral("Other/b.flac")));
        writeFlac(outside(QStringLiteral("outside.flac")));
        writeFlac(outside(QStringLiteral("Sub/deep.flac")));
    }
    // Without an argument this is the folder itself, with no slash at the end, so it equals the
    // path that is added and watched.
    QString library(const QString& relative = {}) const {
        return parent.filePath(QStringLiteral("library")) +
               (relative.isEmpty() ? QString() : QLatin1Char('/') + relative);
    }
    QString outside(const QString& relative = {}) const {
        return parent.filePath(QStringLiteral("outside")) +
               (relative.isEmpty() ? QString() : QLatin1Char('/') + relative);
    }
    // Makes one link and returns its path. The folder that is to hold it must exist, which the
    // constructor sees to, but the target need not: symlink() does not check it, and the dangling
    // case depends on that. The target "@/outside.flac" becomes the path of outside.flac in the
    // outside folder.
    QString make(const LinkCase& c) const {
        const QString link = library(QString::fromUtf8(c.link));
        const QString target = QString::fromUtf8(c.target).replace(QLatin1Char('@'), outside());
        EXPECT_EQ(
            ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()),
            0)
            << c.what;
        return link;
    }
    // In the order locations() gives, Album before Other, so the two can be compared directly.
    QStringList songs() const {
        return {library(QStringLiteral("Album/a.flac")), library(QStringLiteral("Other/b.flac"))};
    }

    test::TempDir parent;
};

TEST(LinkedFiles, TheFirstScanAndARefreshStoreNothingLinked) {
    LinkedLibrary files;
    QStringList links;
    for (const LinkCase& c : kLinkCases)
        links << files.make(c);
    // Built after the links are made, so the first scan already meets all six.
    WatchedLibrary library(files.library());
    EXPECT_EQ(joined(library.locations()), joined(files.songs()));

    // Handed over as changed paths, by themselves or as the folder holding them, and a path
    // that leads through a link: still nothing.
    QStringList through{files.library(QStringLiteral("Album/away/outside.flac")),
                        files.library(QStringLiteral("Album/away/Sub")),
                        files.library(QStringLiteral("Album/up/Album/a.flac"))};
    // Three batches: the six links themselves, three paths leading through a link, and the Album
    // folder, which holds four of the links. Album/up/Album/a.flac is the stored song Album/a.flac
    // by a longer way; accepting it would store one file twice.
    for (const QStringList& paths :
         {links, through, QStringList{files.library(QStringLiteral("Album"))}}) {
        const auto refreshed = library.scanner->refreshPathsAndWait(paths);
        ASSERT_TRUE(refreshed.ok());
        EXPECT_EQ(refreshed.value().added, 0) << paths.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(joined(library.locations()), joined(files.songs()));
    }
    const auto rescanned = library.scanner->rescanAllAndWait();
    ASSERT_TRUE(rescanned.ok());
    // As many as there are real songs, both already stored; the links add nothing to the count.
    EXPECT_EQ(rescanned.value().skipped, 2);
    EXPECT_EQ(joined(library.locations()), joined(files.songs()));
}

TEST(LinkedFiles, LinksMadeWhileWatchingAreNeitherWalkedNorWatchedNorStored) {
    LinkedLibrary files;
    WatchedLibrary library(files.library());
    LibraryWatcher watcher(*library.scanner, kQuick);
    QStringList refreshed;
    // Paths pile up over the whole test. Each link has a path of its own, so finding it here
    // cannot be a leftover from an earlier one.
    watcher.setOnRefresh([&](const QStringList& paths) { refreshed += paths; });
    watcher.start();
    ASSERT_TRUE(test::waitUntil([&] { return watcher.isWatching(files.library()); }));
    ASSERT_TRUE(watcher.watchesDirectory(files.library(QStringLiteral("Album"))));

    for (const LinkCase& c : kLinkCases) {
        const QString link = files.make(c);
        // The watcher hands the new link over; once its refresh is done (the scanner's jobs
        // run in order, so one queued after it ends after it), nothing is new.
        ASSERT_TRUE(test::waitUntil([&] { return refreshed.contains(link); }, 10000)) << c.what;
        ASSERT_TRUE(library.scanner->refreshPathsAndWait({}).ok());
        EXPECT_EQ(joined(library.locations()), joined(files.songs())) << c.what;
        EXPECT_FALSE(watcher.watchesDirectory(link)) << c.what;
    }
    // A folder made inside while watching is watched; a link made in it is not followed.
    const QString fresh = files.library(QStringLiteral("Fresh"));
    ASSERT_TRUE(QDir().mkpath(fresh));
    ASSERT_TRUE(test::waitUntil([&] { return watcher.watchesDirectory(fresh); }, 10000));
    const QString inFresh = fresh + QStringLiteral("/up");
    // From Fresh, ".." is the library folder, so a watcher that followed the link would come to
    // Album as Fresh/up/Album. The loop below checks that path as well as the link.
    ASSERT_EQ(::symlink("..", QFile::encodeName(inFresh).constData()), 0);
    ASSERT_TRUE(test::waitUntil([&] { return refreshed.contains(inFresh); }, 10000));
    ASSERT_TRUE(library.scanner->refreshPathsAndWait({}).ok());
    EXPECT_EQ(joined(library.locations()), joined(files.songs()));
    for (const QString& path : {inFresh, inFresh + QStringLiteral("/Album")})
        EXPECT_FALSE(watcher.watchesDirectory(path)) << path.toStdString();

    // A song whose place a link takes is gone from the library.
    const QString b = files.library(QStringLiteral("Other/b.flac"));
    // The link takes the song's place at once, so the path may exist again when the refresh runs,
    // and opening it would give a playable song. Only a look at the link itself, without following
    // it, shows that b.flac is gone.
    ASSERT_TRUE(QFile::remove(b));
    ASSERT_EQ(
        ::symlink(QFile::encodeName(files.library(QStringLiteral("Album/a.flac"))).constData(),
                  QFile::encodeName(b).constData()),
        0);
    EXPECT_TRUE(test::waitUntil(
        [&] {
            return library.locations() ==
                   QStringList{files.library(QStringLiteral("Album/a.flac"))};
        },
        10000))
        << library.locations().join(QLatin1Char(' ')).toStdString();
}

// A library folder that is itself a link (the user chose it) is scanned and watched where it
// leads, under the path the user chose.
TEST(LinkedFiles, ALibraryFolderThatIsALinkIsScannedAndWatched) {
    test::TempDir parent;
    const QString real = parent.filePath(QStringLiteral("real"));
    writeFlac(real + QStringLiteral("/a.flac"));
    const QString chosen = parent.filePath(QStringLiteral("Music"));
    ASSERT_EQ(::symlink(QFile::encodeName(real).constData(), QFile::encodeName(chosen).constData()),
              0);
    WatchedLibrary library(chosen);
    // The stored path starts with the folder the user chose, not with the one it leads to.
    EXPECT_EQ(joined(library.locations()), joined({chosen + QStringLiteral("/a.flac")}));
    LibraryWatcher watcher(*library.scanner, kQuick);
    watcher.start();
    ASSERT_TRUE(test::waitUntil([&] { return watcher.isWatching(chosen); }));
    EXPECT_FALSE(watcher.retrying());
    // Written by way of the real folder, yet the row expected below has the chosen folder in its
    // path: the watcher must report events under the name it was given.
    writeFlac(real + QStringLiteral("/b.flac"));
    EXPECT_TRUE(test::waitUntil(
        [&] {
            return library.locations() == QStringList{chosen + QStringLiteral("/a.flac"),
                                                      chosen + QStringLiteral("/b.flac")};
        },
        10000))
        << library.locations().join(QLatin1Char(' ')).toStdString();
}

TEST(FolderQuickCount, TalliesLooseFilesAndSubfolders) {
    test::TempDir root;
    // One byte is enough, since the tally goes by file name and does not look at the content.
    root.write(QStringLiteral("one.flac"), "x");
    root.write(QStringLiteral("notes.txt"), "x");
    root.write(QStringLiteral("beta/a.mp3"), "x");
    root.write(QStringLiteral("beta/deep/b.ogg"), "x");
    root.write(QStringLiteral("Alpha/c.opus"), "x");
    root.write(QStringLiteral("empty/readme.md"), "x");
    const auto count = countFolderNow(root.path());
    // Counted are one.flac, Alpha/c.opus, beta/a.mp3 and beta/deep/b.ogg. The .txt and .md files
    // are left out, and only one.flac lies loose in the folder itself.
    EXPECT_EQ(count.files, 4);
    EXPECT_EQ(count.loose, 1);
    // Files further down count for the subfolder at the top, so beta has 2 with the one in
    // beta/deep. A subfolder without audio, here "empty", is not listed. Alpha comes first
    // although beta was made first.
    const QList<QPair<QString, int>> expected{{QStringLiteral("Alpha"), 1},
                                              {QStringLiteral("beta"), 2}};
    EXPECT_EQ(count.subfolders, expected);
    EXPECT_EQ(toString(count),
              QStringLiteral("FolderQuickCount(4 files, 1 loose, {Alpha: 1, beta: 2})"));
    // A missing folder gives the empty tally, not an error.
    EXPECT_EQ(countFolderNow(root.filePath(QStringLiteral("missing"))), FolderQuickCount{});
}

TEST(FolderQuickCount, AnUnreadableSubfolderLeavesTheRestCounted) {
    // Permission bits do not keep root from reading, so taking them away would have no effect.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    test::TempDir root;
    root.write(QStringLiteral("one.flac"), "x");
    root.write(QStringLiteral("open/a.mp3"), "x");
    root.write(QStringLiteral("locked/b.mp3"), "x");
    const QString locked = root.filePath(QStringLiteral("locked"));
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
    // Counted while the folder is locked. The permissions are put back before the checks, so the
    // temporary folder can be removed whatever they find.
    const auto count = countFolderNow(root.path());
    ::chmod(QFile::encodeName(locked).constData(), 0755);
    EXPECT_EQ(count.files, 2);
    EXPECT_EQ(count.loose, 1);
    // The locked folder is left out altogether, not listed with a count of 0.
    const QList<QPair<QString, int>> expected{{QStringLiteral("open"), 1}};
    EXPECT_EQ(count.subfolders, expected);

    // The folder itself unreadable: nothing to count.
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0), 0);
    const auto none = countFolderNow(root.path());
    ::chmod(QFile::encodeName(root.path()).constData(), 0755);
    EXPECT_EQ(none, FolderQuickCount{});
}

}  // namespace
}  // namespace lumora
