// Jobs killed between their writes: a real scan or removal runs in a process of its own
// that kills itself (SIGKILL) at one of the scanner's checkpoints; the library is then
// opened again as the program opens it, and must be the library an uninterrupted run
// leaves, down to every search text, aggregate, reading and folder playlist.
#include "audio_fixture.h"
#include "core/service_container.h"
#include "core/settings/settings_registry.h"
#include "core/settings/settings_services.h"
#include "data/local/db/app_database.h"
#include "data/local/repositories/repository_providers.h"
#include "data/local/scan/scanner_providers.h"
#include "domain/repositories.h"
#include "temp_dir.h"
#include "wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>
#include <map>

namespace lumora {
namespace {

constexpr std::int64_t kNow = 1'700'000'000'000;
constexpr int kNewTracks = 30;  // more than one batch of 24

const char* const kLibraryVariable = "LUMORA_TEST_LIBRARY";
const char* const kMusicVariable = "LUMORA_TEST_MUSIC";
const char* const kArtworkVariable = "LUMORA_TEST_ARTWORK";
const char* const kStopVariable = "LUMORA_TEST_STOP_AT";
const char* const kJobVariable = "LUMORA_TEST_JOB";

// Waits for a one-shot call's reply.
template <class T, class Call>
Result<T> await(Call call) {
    QObject receiver;
    std::optional<Result<T>> reply;
    call(&receiver, [&](Result<T> r) { reply.emplace(std::move(r)); });
    if (!test::waitUntil([&] { return reply.has_value(); }, 60000))
        return Error{QStringLiteral("no reply")};
    return std::move(*reply);
}

// The library as the program opens it: the database in a folder, the repositories, the
// settings and the scanner's entries, with a fixed clock.
class Library {
public:
    Library(const QString& folder, const QString& artwork,
            std::function<void(ScanCheckpoint)> checkpoint = {}, bool scanOnStartup = true) {
        declareLibraryDataEntries(container_);
        declareRepositoryEntries(container_);
        settings::declareSettingsServices(container_);
        container_.bind<settings::PreferenceStore>(
            std::make_unique<settings::MemoryPreferenceStore>(
                settings::settingsAllowList(settings::defaultSettingsRegistry())));
        ScannerEntryOptions options;
        options.artworkDir = [artwork] { return artwork; };
        options.clockMs = [] { return kNow; };
        options.checkpoint = std::move(checkpoint);
        declareScannerEntries(container_, options);
        container_.declare<AppDatabase>(
            [folder](ServiceContainer&) { return AppDatabase::inDirectory(folder); });
        EXPECT_TRUE(container_.get<settings::SettingsState>()
                        .notifier(settings::SettingRow::scanOnStartup)
                        .set(scanOnStartup)
                        .ok());
    }

    LibraryScanner& scanner() { return container_.get<LibraryScanner>(); }
    AppDatabase& database() { return container_.get<AppDatabase>(); }
    PlaylistRepository& playlists() { return container_.get<PlaylistRepository>(); }

    // What the program does once its first frame is drawn; returns when the watcher runs.
    bool start() {
        auto& entry = container_.get<LibraryAutoUpdateEntry>();
        entry.frameRendered();
        return test::waitUntil([&] { return entry.updater().watcher() != nullptr; }, 60000);
    }

    // Every row a scan, a removal or their finishing writes, as text, table by table
    // (times the playlists take from the wall clock left out).
    std::map<std::string, QStringList> snapshot(bool withScanTimes = true) {
        const std::map<std::string, std::string> queries{
            {"library_folders", withScanTimes ? "SELECT path, last_scanned_at FROM library_folders"
                                              : "SELECT path FROM library_folders"},
            {"tracks", "SELECT * FROM tracks"},
            {"track_artists", "SELECT * FROM track_artists"},
            {"albums", "SELECT * FROM albums"},
            {"artists", "SELECT * FROM artists"},
            {"name_overrides", "SELECT * FROM name_overrides"},
            {"playlists",
             "SELECT id, name, linked_folder, linked_recursive, search_text FROM playlists"},
            {"playlist_tracks", "SELECT * FROM playlist_tracks"},
            {"playlist_folder_seen", "SELECT * FROM playlist_folder_seen"},
            {"library_state", "SELECT * FROM library_state"},
        };
        const auto rows = database().runAndWait([&](db::Connection& c) {
            std::map<std::string, QStringList> out;
            for (const auto& [table, sql] : queries) {
                QStringList& lines = out[table];
                c.query(sql, {}, [&](SQLite::Statement& s) {
                    QStringList values;
                    for (int i = 0; i < s.getColumnCount(); ++i)
                        values << (s.isColumnNull(i) ? QStringLiteral("<null>")
                                                     : db::columnText(s, i));
                    lines << values.join(QStringLiteral(" | "));
                });
                lines.sort();
            }
            return out;
        });
        EXPECT_TRUE(rows.ok());
        return rows.ok() ? rows.value() : std::map<std::string, QStringList>{};
    }

    // The names the catalogue search finds for query: tracks, albums and artists.
    QStringList search(const QString& query) {
        const auto found = await<SearchResults>([&](QObject* r, Reply<SearchResults> done) {
            container_.get<CatalogRepository>().search(query, r, done);
        });
        EXPECT_TRUE(found.ok());
        QStringList names;
        if (!found.ok())
            return names;
        for (const Track& t : found.value().tracks)
            names << t.title;
        for (const Album& a : found.value().albums)
            names << a.title;
        for (const Artist& a : found.value().artists)
            names << a.name;
        return names;
    }

private:
    ServiceContainer container_;
};

QString writeTrack(const QString& path, const QString& title, const QString& artist,
                   const QString& album, int number) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    test::AudioSpec spec;
    spec.container = test::AudioContainer::Flac;
    spec.seconds = 0.05;
    EXPECT_TRUE(test::writeAudio(path, spec));
    test::AudioTags tags;
    tags.title = title;
    tags.artist = artist;
    tags.album = album;
    tags.trackNumber = number;
    EXPECT_TRUE(test::writeTags(path, tags));
    return path;
}

// The job the stopped process runs, and where it stops.
enum class Job { rescan, removeFolder };

struct Case {
    const char* name;
    Job job;
    ScanCheckpoint stopAt;
    // How the library is opened again: started as the program starts, with or without its
    // start-up rescan, or asked for a refresh of a path outside the library.
    enum Restart { startWithRescan, startWithoutRescan, refresh } restart;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class InterruptedJob : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        artwork_ = base_.filePath(QStringLiteral("artwork"));
        // The library before the stopped job: one album, a folder playlist over it.
        writeTrack(music_.filePath(QStringLiteral("Old/a.flac")), QStringLiteral("Old Song"),
                   QStringLiteral("Old Band"), QStringLiteral("Old Album"), 1);
        {
            Library library(before(), artwork_);
            const auto added = library.scanner().addFolderAndWait(music_.path());
            ASSERT_TRUE(added.ok());
            folderId_ = added.value().id;
            ASSERT_TRUE(await<QList<Playlist>>([&](QObject* r, Reply<QList<Playlist>> done) {
                            library.playlists().createFolderPlaylists(
                                music_.path(), FolderPlaylistMode::single, {}, r, done);
                        }).ok());
            ASSERT_TRUE(library.database().runAndWait([](db::Connection&) {}).ok());
        }
        const QStringList files =
            QDir(before()).entryList({QStringLiteral("library.sqlite*")}, QDir::Files);
        ASSERT_TRUE(files.contains(QStringLiteral("library.sqlite")));
        for (const QString& copy : {reference(), stopped()}) {
            QDir().mkpath(copy);
            for (const QString& file : files)
                ASSERT_TRUE(QFile::copy(before() + u'/' + file, copy + u'/' + file));
        }
        // What the job finds: a new album of more than one batch, with a cover and a title
        // with a reading, and the old album gone.
        for (int i = 1; i <= kNewTracks; ++i) {
            writeTrack(music_.filePath(QStringLiteral("Alpha/%1.flac").arg(i, 2, 10, QLatin1Char('0'))),
                       i == 1 ? QStringLiteral("中文") : QStringLiteral("Alpha Song %1").arg(i),
                       QStringLiteral("Alpha Band"), QStringLiteral("Alpha Album"), i);
        }
        // The scan takes a side file by its name alone.
        QFile cover(music_.filePath(QStringLiteral("Alpha/cover.jpg")));
        ASSERT_TRUE(cover.open(QIODevice::WriteOnly));
        cover.write("\xFF\xD8\xFF\xD9");
        cover.close();
        ASSERT_TRUE(QFile::remove(music_.filePath(QStringLiteral("Old/a.flac"))));
    }

    QString before() const { return base_.filePath(QStringLiteral("before")); }
    QString reference() const { return base_.filePath(QStringLiteral("reference")); }
    QString stopped() const { return base_.filePath(QStringLiteral("stopped")); }

    // Runs the job over the library in dir to its end.
    void runJob(Library& library, Job job) {
        if (job == Job::rescan)
            ASSERT_TRUE(library.scanner().rescanAllAndWait().ok());
        else
            ASSERT_TRUE(library.scanner().removeFolderAndWait(folderId_).ok());
    }

    // Runs the job over the stopped library in a process of its own, which kills itself
    // at the checkpoint.
    void runStoppedJob(Job job, ScanCheckpoint stopAt) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kLibraryVariable), stopped());
        env.insert(QString::fromLatin1(kMusicVariable), music_.path());
        env.insert(QString::fromLatin1(kArtworkVariable), artwork_);
        env.insert(QString::fromLatin1(kStopVariable), QString::number(static_cast<int>(stopAt)));
        env.insert(QString::fromLatin1(kJobVariable), QString::number(static_cast<int>(job)));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--lumora-app=core"),
                       QStringLiteral("--gtest_filter=InterruptedJobProcess.DISABLED_StopsAtItsCheckpoint"),
                       QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(process.waitForFinished(120000));
        ASSERT_EQ(process.exitStatus(), QProcess::CrashExit)
            << "the job was not stopped:\n"
            << process.readAll().toStdString();
    }

    test::TempDir base_;
    test::TempDir music_;
    QString artwork_;
    std::int64_t folderId_ = -1;
};

TEST_P(InterruptedJob, TheNextRunReachesTheLibraryOfAnUninterruptedOne) {
    const Case& c = GetParam();
    const bool scanTimes = c.restart == Case::startWithRescan;
    std::map<std::string, QStringList> expected;
    {
        Library library(reference(), artwork_);
        runJob(library, c.job);
        expected = library.snapshot(scanTimes);
    }
    ASSERT_TRUE(expected.at("library_state").isEmpty());

    runStoppedJob(c.job, c.stopAt);

    Library library(stopped(), artwork_, {}, c.restart == Case::startWithRescan);
    if (c.restart == Case::refresh) {
        const auto refreshed = library.scanner().refreshPathsAndWait({base_.path()});
        ASSERT_TRUE(refreshed.ok());
    } else {
        ASSERT_TRUE(library.start());
    }
    const auto found = library.snapshot(scanTimes);
    for (const auto& [table, rows] : expected)
        EXPECT_EQ(found.at(table), rows) << table;

    if (c.job == Job::rescan) {
        // Every name of the new album is found, and none of the gone one.
        const QStringList alpha = library.search(QStringLiteral("alpha"));
        for (int i = 2; i <= kNewTracks; ++i)
            EXPECT_TRUE(alpha.contains(QStringLiteral("Alpha Song %1").arg(i))) << i;
        EXPECT_TRUE(alpha.contains(QStringLiteral("Alpha Album")));
        EXPECT_TRUE(alpha.contains(QStringLiteral("Alpha Band")));
        EXPECT_TRUE(library.search(QStringLiteral("trung van")).contains(QStringLiteral("中文")));
        EXPECT_TRUE(library.search(QStringLiteral("old")).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Checkpoints, InterruptedJob,
    ::testing::Values(
        Case{"firstBatch", Job::rescan, ScanCheckpoint::batchStored, Case::startWithRescan},
        Case{"lastBatch", Job::rescan, ScanCheckpoint::filesStored, Case::startWithRescan},
        Case{"lastBatchNoRescan", Job::rescan, ScanCheckpoint::filesStored,
             Case::startWithoutRescan},
        Case{"lastBatchThenRefresh", Job::rescan, ScanCheckpoint::filesStored, Case::refresh},
        Case{"deleted", Job::rescan, ScanCheckpoint::tracksDeleted, Case::startWithRescan},
        Case{"orphans", Job::rescan, ScanCheckpoint::orphansRemoved, Case::startWithRescan},
        Case{"albums", Job::rescan, ScanCheckpoint::albumsRecomputed, Case::startWithRescan},
        Case{"artists", Job::rescan, ScanCheckpoint::artistsRecomputed, Case::startWithoutRescan},
        Case{"readings", Job::rescan, ScanCheckpoint::readingsStored, Case::startWithRescan},
        Case{"searchTexts", Job::rescan, ScanCheckpoint::searchTextsRebuilt,
             Case::startWithoutRescan},
        Case{"marked", Job::rescan, ScanCheckpoint::foldersMarked, Case::startWithRescan},
        Case{"folderRemoved", Job::removeFolder, ScanCheckpoint::folderRemoved,
             Case::startWithoutRescan}),
    [](const auto& info) { return std::string(info.param.name); });

// The stopped process of InterruptedJob; it does nothing unless that test starts it.
TEST(InterruptedJobProcess, DISABLED_StopsAtItsCheckpoint) {
    const int stopAt = qEnvironmentVariableIntValue(kStopVariable);
    Library library(qEnvironmentVariable(kLibraryVariable), qEnvironmentVariable(kArtworkVariable),
                    [stopAt](ScanCheckpoint point) {
                        if (static_cast<int>(point) == stopAt)
                            std::raise(SIGKILL);
                    });
    if (static_cast<Job>(qEnvironmentVariableIntValue(kJobVariable)) == Job::rescan) {
        EXPECT_TRUE(library.scanner().rescanAllAndWait().ok());
    } else {
        const auto folders = library.database().runAndWait([](db::Connection& c) {
            std::int64_t id = -1;
            c.query("SELECT id FROM library_folders", {},
                    [&](SQLite::Statement& s) { id = s.getColumn(0).getInt64(); });
            return id;
        });
        ASSERT_TRUE(folders.ok());
        EXPECT_TRUE(library.scanner().removeFolderAndWait(folders.value()).ok());
    }
    FAIL() << "the job passed its checkpoint";
}

}  // namespace
}  // namespace lumora
