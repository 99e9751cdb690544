/*
 * Drives the library scanner through its blocking calls: a test writes files to a temporary
 * folder, runs an add, a rescan, a refresh or a removal, and compares the summary, the database
 * rows and what reached a recording name index. The fixture supplies the database, the index and a
 * scanner joined to both. Tests that need a failure put their own scanner in its place, with a
 * reader that throws or deletes a file, or make the database refuse a row through a trigger. The
 * last tests check folder containment and the artwork store without a scanner.
 */
#include "audio_fixture.h"
#include "core/platform/file_names.h"
#include "damaged_library.h"
#include "data/local/db/app_database.h"
#include "data/local/scan/artwork_store.h"
#include "data/local/scan/folder_walk.h"
#include "data/local/scan/library_scanner.h"
#include "data/local/scan/owed_steps.h"
#include "data/local/scan/tag_reader.h"
#include "domain/folders.h"
#include "domain/identifiers.h"
#include "temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

namespace lumora {
namespace {

using test::AudioContainer;
using test::AudioTags;

// How long a test keeps the database worker busy with a job of its own.
constexpr std::chrono::milliseconds kWorkerHeld{400};

// Records what the scan hands to the name index.
class RecordingNameIndex final : public ScanNameIndex {
public:
    // Returns whether the reading changed, as the scan needs to know whose search texts are out of
    // date. The type is part of the key, so an artist and a track with equal keys stay apart.
    bool applyAutoHanViet(db::Connection&, NameEntityType type, const QString& key,
                          const std::optional<QString>& reading, std::int64_t) override {
        const std::pair<int, QString> at{static_cast<int>(type), key};
        const auto known = readings.find(at);
        // An unknown name without a reading counts as unchanged and is not stored. A known name is
        // unchanged if the reading is equal; if it loses its reading, that is a change and is
        // stored as an empty optional.
        if (known == readings.end() ? !reading : known->second == reading)
            return false;
        readings[at] = reading;
        return true;
    }
    // Keeps the argument of the last call only. The list is sorted because the order in which the
    // scan names tracks is not part of what the tests check.
    void reindex(db::Connection&, const std::optional<QStringList>& trackIds) override {
        ++reindexes;
        reindexed = trackIds;
        if (reindexed)
            reindexed->sort();
    }

    std::map<std::pair<int, QString>, std::optional<QString>> readings;
    int reindexes = 0;
    // The tracks the last reindex named, sorted; none: all of them.
    std::optional<QStringList> reindexed;
};

// One stored track with its album title and artists. Columns that may be NULL are optionals, so a
// missing bit depth or gain is not mistaken for 0.
struct TrackRow {
    QString title;
    QString albumTitle;
    QString codec;
    std::int64_t sampleRate = 0;
    std::optional<std::int64_t> bitDepth;
    std::optional<double> rgTrackGain;
    std::optional<QString> rgSource;
    std::optional<QString> artwork;
    int tagVersion = 0;
    QStringList artists;
};

// One library per test: dbDir holds the database and the artwork, root holds the music. Members
// are destroyed in reverse order, so the scanner goes before the database it works on, and both go
// before their folders.
class ScannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        database = AppDatabase::inDirectory(dbDir.path());
        index = std::make_shared<RecordingNameIndex>();
        LibraryScanner::Options options;
        options.artworkDir = [this] { return dbDir.filePath(QStringLiteral("artwork")); };
        options.nameIndex = index;
        // The table is parsed from hanVietTable when the loader is called, so a test that changes
        // the text changes the readings of later scans by the same scanner.
        options.hanVietLoader = [this] {
            return std::make_shared<const HanVietConverter>(
                HanVietConverter::fromTsv(hanVietTable));
        };
        // These two hooks only record: how often a job ended with something to follow up, and
        // which folders were removed.
        options.afterScan = [this] { ++afterScans; };
        options.onFolderRemoved = [this](const QString& path) { removedFolders.append(path); };
        scanner = std::make_unique<LibraryScanner>(*database, std::move(options));
    }

    QString music(const QString& relative) const { return root.filePath(relative); }

    // Writes 0.2 seconds of audio, creating parent folders, and returns the full path. Tags are
    // written only if a title, an artist or an extra field is given: an album alone leaves the
    // file untagged.
    QString write(const QString& relative, AudioContainer container, const AudioTags& tags = {}) {
        const QString path = music(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        test::AudioSpec spec;
        spec.container = container;
        spec.seconds = 0.2;
        EXPECT_TRUE(test::writeAudio(path, spec));
        if (!tags.title.isEmpty() || !tags.extra.isEmpty() || !tags.artist.isEmpty()) {
            EXPECT_TRUE(test::writeTags(path, tags));
        }
        return path;
    }

    // Reads the whole library back, keyed by location. The join drops a track that has no album
    // row, so such a track would show up as a missing entry.
    std::map<QString, TrackRow> tracks() {
        auto result = database->runAndWait([](db::Connection& c) {
            std::map<QString, TrackRow> rows;
            c.query(
                "SELECT t.location, t.title, a.title, t.codec, t.sample_rate, t.bit_depth, "
                "t.rg_track_gain, t.rg_source, t.artwork_path, t.tag_version, t.id "
                "FROM tracks t JOIN albums a ON a.id = t.album_id",
                {}, [&](SQLite::Statement& s) {
                    // The column numbers follow the select list above, so a column added in the
                    // middle shifts all those after it.
                    TrackRow row;
                    row.title = db::columnText(s, 1);
                    row.albumTitle = db::columnText(s, 2);
                    row.codec = db::columnText(s, 3);
                    row.sampleRate = s.getColumn(4).getInt64();
                    // SQLite reads a NULL column as 0, so NULL has to be asked for before the
                    // value is taken.
                    if (!s.isColumnNull(5))
                        row.bitDepth = s.getColumn(5).getInt64();
                    if (!s.isColumnNull(6))
                        row.rgTrackGain = s.getColumn(6).getDouble();
                    if (!s.isColumnNull(7))
                        row.rgSource = db::columnText(s, 7);
                    if (!s.isColumnNull(8))
                        row.artwork = db::columnText(s, 8);
                    row.tagVersion = s.getColumn(9).getInt();
                    rows[db::columnText(s, 0)] = row;
                });
            // The artists come from a second query per track, ordered by position, so that "A
            // feat. B" can be compared as the list A, B.
            for (auto& [location, row] : rows) {
                c.query(
                    "SELECT ar.name FROM track_artists ta JOIN artists ar ON ar.id = ta.artist_id "
                    "JOIN tracks t ON t.id = ta.track_id WHERE t.location = ? ORDER BY ta.position",
                    {location}, [&artists = row.artists](SQLite::Statement& s) {
                        artists.append(db::columnText(s, 0));
                    });
            }
            return rows;
        });
        EXPECT_TRUE(result.ok());
        return result.ok() ? result.value() : std::map<QString, TrackRow>{};
    }

    std::int64_t count(const char* sql) {
        auto result = database->runAndWait([sql](db::Connection& c) {
            std::int64_t n = 0;
            c.query(sql, {}, [&](SQLite::Statement& s) { n = s.getColumn(0).getInt64(); });
            return n;
        });
        return result.ok() ? result.value() : -1;
    }

    // Looks the identifier up instead of computing it. An unknown location is recorded as a
    // failure and gives an empty text.
    QString trackId(const QString& path) {
        auto id = database->runAndWait([&path](db::Connection& c) {
            QString found;
            c.query("SELECT id FROM tracks WHERE location = ?", {path},
                    [&](SQLite::Statement& s) { found = db::columnText(s, 0); });
            return found;
        });
        EXPECT_TRUE(id.ok() && !id.value().isEmpty()) << path.toStdString();
        return id.ok() ? id.value() : QString();
    }

    // The table the scans read Han-Viet readings from.
    QString hanVietTable = QString::fromUtf8("\xe4\xb8\xad\ttrung\n");
    test::TempDir dbDir;
    test::TempDir root;
    std::unique_ptr<AppDatabase> database;
    std::shared_ptr<RecordingNameIndex> index;
    std::unique_ptr<LibraryScanner> scanner;
    int afterScans = 0;
    QStringList removedFolders;
};

TEST_F(ScannerTest, FirstScanAddsEverythingThenAnUnchangedRescanSkipsIt) {
    AudioTags tagged;
    tagged.title = QStringLiteral("Song");
    tagged.artist = QStringLiteral("A feat. B");
    tagged.albumArtist = QStringLiteral("A");
    tagged.album = QStringLiteral("Record");
    tagged.extra = {{QStringLiteral("REPLAYGAIN_TRACK_GAIN"), QStringLiteral("-7.5 dB")}};
    const QString flac = write(QStringLiteral("Album/01.flac"), AudioContainer::Flac, tagged);
    const QString wav = write(QStringLiteral("Loose/intro.wav"), AudioContainer::Wav);
    root.write(QStringLiteral("Loose/Cover.JPG"), "jpeg bytes");
    root.write(QStringLiteral("Loose/notes.txt"), "not audio");
    // 3000 bytes of 'x' under a .flac name: a file that the walk takes for audio and the reader
    // cannot read.
    const QString broken = root.write(QStringLiteral("Loose/broken.flac"), QByteArray(3000, 'x'));

    // The trailing slash must not get into the stored locations; the lookups by plain path below
    // would miss them if it did.
    const auto id = scanner->addFolderAndWait(root.path() + QStringLiteral("/"));
    ASSERT_TRUE(id.ok()) << id.error().message.toStdString();
    auto rows = tracks();
    // The two audio files and the broken one; the picture and the text file are not tracks.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[flac].title, QStringLiteral("Song"));
    EXPECT_EQ(rows[flac].codec, QStringLiteral("flac"));
    EXPECT_EQ(rows[flac].sampleRate, 44100);
    EXPECT_EQ(rows[flac].bitDepth, 16);
    EXPECT_EQ(rows[flac].rgTrackGain, -7.5);
    EXPECT_EQ(rows[flac].rgSource, QStringLiteral("tag"));
    // The artist field "A feat. B" is split into two artists, the main one first.
    EXPECT_EQ(rows[flac].artists, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(rows[flac].tagVersion, 2);
    // Without tags the artist falls back to "Unknown Artist", the album to the folder's name and
    // the title to the file name without its extension.
    EXPECT_EQ(rows[wav].artists, QStringList{QStringLiteral("Unknown Artist")});
    EXPECT_EQ(rows[wav].albumTitle, QStringLiteral("Loose"));
    EXPECT_EQ(rows[wav].title, QStringLiteral("intro"));
    // The cover is found although its name is written with capitals, "Cover.JPG".
    EXPECT_EQ(rows[wav].artwork, music(QStringLiteral("Loose/Cover.JPG")));
    EXPECT_EQ(rows[broken].title, QStringLiteral("broken"));
    // The codec is still "flac" although the content is not, while the sample rate stays 0 because
    // nothing could be read.
    EXPECT_EQ(rows[broken].codec, QStringLiteral("flac"));
    EXPECT_EQ(rows[broken].sampleRate, 0);
    EXPECT_FALSE(rows[broken].artwork);  // a failed read gets no artwork beside cover files
    // Once for the whole job, not once per file or batch.
    EXPECT_EQ(afterScans, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM library_folders WHERE last_scanned_at IS NOT NULL"), 1);
    EXPECT_GE(index->reindexes, 1);

    const auto again = scanner->rescanAllAndWait();
    ASSERT_TRUE(again.ok());
    // The broken file is among the three: its failure was stored with it, so it is not read again
    // while it stays unchanged, and it does not count as failed a second time.
    EXPECT_EQ(again.value().skipped, 3);
    EXPECT_EQ(again.value().added + again.value().updated + again.value().removed, 0);
    EXPECT_EQ(again.value().failed, 0);
    EXPECT_EQ(scanner->progress().phase, ScanPhase::done);
}

// File names as Linux has them: a name that is not UTF-8 (a Latin-1 byte) and a folder
// whose name holds a backslash are stored so that every location names the file that is
// there, read with their tags, found unchanged again by the next scan, and the folder is a
// folder of its own, by its real name.
TEST_F(ScannerTest, NamesThatAreNotUtf8AndBackslashesKeepNamingTheirFiles) {
    AudioTags tagged;
    tagged.title = QStringLiteral("Café");
    tagged.album = QStringLiteral("Record");
    // A folder name with characters that mean something in links and paths, an emoji, accented
    // letters and a backslash, which is an ordinary character in a Linux file name.
    const QString oddFolder = QString::fromUtf8("Odd & = ? # % \xf0\x9f\x92\xbf \\ Thư mục");
    const QString inOdd = write(oddFolder + QStringLiteral("/b.flac"), AudioContainer::Flac);
    const QString plain = write(QStringLiteral("written.flac"), AudioContainer::Flac, tagged);
    // A lone byte 0xE9 is not valid UTF-8. The name is therefore built as bytes and given to the
    // file with ::rename after the audio was written under a plain name.
    const QByteArray latin1 = QFile::encodeName(root.path()) + "/caf\xe9 latin1.flac";
    ASSERT_EQ(::rename(QFile::encodeName(plain).constData(), latin1.constData()), 0);
    const QByteArray untagged = QFile::encodeName(root.path()) + "/\xe0 \xe9t\xe9.wav";
    ASSERT_EQ(
        ::rename(QFile::encodeName(write(QStringLiteral("w.wav"), AudioContainer::Wav)).constData(),
                 untagged.constData()),
        0);

    const auto added = scanner->addFolderAndWait(root.path());
    ASSERT_TRUE(added.ok()) << added.error().message.toStdString();
    EXPECT_EQ(added.value().summary.added, 3);
    EXPECT_EQ(added.value().summary.failed, 0);
    auto rows = tracks();
    ASSERT_EQ(rows.size(), 3u);
    // Turns each stored location back into bytes and asks the system for that file, which fails if
    // decoding and encoding do not cancel out.
    for (const auto& [location, row] : rows) {
        struct stat st {};
        EXPECT_EQ(::lstat(platform::encodeFileName(location).constData(), &st), 0)
            << "no file at " << platform::displayFileName(location).toStdString();
    }
    const QString latin1Location = platform::decodeFileName(latin1);
    ASSERT_EQ(rows.count(latin1Location), 1u);
    EXPECT_EQ(rows[latin1Location].title, QStringLiteral("Café"));
    EXPECT_EQ(rows[latin1Location].codec, QStringLiteral("flac"));
    // A name without tags shows as its file name, each unreadable byte as U+FFFD.
    EXPECT_EQ(rows[platform::decodeFileName(untagged)].title,
              QString::fromUtf8("\xef\xbf\xbd \xef\xbf\xbdt\xef\xbf\xbd"));
    ASSERT_EQ(rows.count(inOdd), 1u);
    // The bytes stored are the file's own, and its identifier is made of them.
    auto stored = database->runAndWait([](db::Connection& c) {
        // The cast returns the stored bytes as they are, without passing them through a text
        // conversion that could hide a difference.
        QList<std::pair<QByteArray, QString>> out;
        c.query("SELECT CAST(location AS BLOB), id FROM tracks", {}, [&](SQLite::Statement& s) {
            out.append({db::columnBlob(s, 0), db::columnText(s, 1)});
        });
        return out;
    });
    ASSERT_TRUE(stored.ok());
    bool latin1Stored = false;
    for (const auto& [bytes, id] : stored.value()) {
        latin1Stored = latin1Stored || bytes == latin1;
        // The identifier must come out the same when it is computed from the stored bytes.
        EXPECT_EQ(id, id_factory::trackId(platform::decodeFileName(bytes)));
    }
    EXPECT_TRUE(latin1Stored);

    // The other two files lie directly in the root and make no child, so the odd folder is the one
    // child, with one track. If the backslash counted as a separator, its name would come out
    // shorter.
    QList<LocatedTrack> located;
    for (const auto& [location, row] : rows)
        located.append({row.title, location});
    const QList<FolderNode> children = folderChildrenOf(root.path(), located);
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children[0].name, oddFolder);
    EXPECT_EQ(children[0].trackCount, 1);
    EXPECT_TRUE(scan::isDirectory(children[0].path));

    const auto again = scanner->rescanAllAndWait();
    ASSERT_TRUE(again.ok());
    // All three are recognised as unchanged; a name that did not survive storing would show as one
    // track removed and one added.
    EXPECT_EQ(again.value().skipped, 3);
    EXPECT_EQ(again.value().added + again.value().updated + again.value().removed, 0);
}

// A scan cut short after it found tracks gone leaves the list of those it was to delete;
// the next job deletes the ones whose file is still gone, looked for by the location's
// bytes: a file whose name is not UTF-8 is there, and its track stays.
TEST_F(ScannerTest, FinishingACutShortScanKeepsTheTracksWhoseFilesAreThere) {
    const QString kept = write(QStringLiteral("kept.flac"), AudioContainer::Flac);
    const QString gone = write(QStringLiteral("gone.flac"), AudioContainer::Flac);
    const QByteArray latin1 = QFile::encodeName(root.path()) + "/caf\xe9.flac";
    ASSERT_EQ(
        ::rename(
            QFile::encodeName(write(QStringLiteral("w.flac"), AudioContainer::Flac)).constData(),
            latin1.constData()),
        0);
    const QString latin1Location = platform::decodeFileName(latin1);
    ASSERT_TRUE(scanner->addFolderAndWait(root.path()).ok());
    ASSERT_EQ(tracks().size(), 3u);
    // Of the three files only this one is really gone, and the scanner is not told.
    ASSERT_TRUE(QFile::remove(gone));
    ASSERT_TRUE(database
                    ->runAndWait([&](db::Connection& c) {
                        // Puts the library into the state that a cut-short scan leaves, with all
                        // three tracks on the list of those to delete. Only the check of the files
                        // can then save two of them.
                        scan::oweFinishing(c, {id_factory::trackId(kept), id_factory::trackId(gone),
                                               id_factory::trackId(latin1Location)});
                    })
                    .ok());

    // Any job finishes it first; a refresh of a path outside the library does nothing else.
    ASSERT_TRUE(scanner->refreshPathsAndWait({dbDir.filePath(QStringLiteral("elsewhere"))}).ok());
    const auto rows = tracks();
    EXPECT_EQ(rows.count(kept), 1u);
    EXPECT_EQ(rows.count(latin1Location), 1u);
    EXPECT_EQ(rows.count(gone), 0u);
    // The list is cleared once its work is done, so the next job does not go through it again.
    EXPECT_EQ(count("SELECT COUNT(*) FROM library_state"), 0);
}

TEST_F(ScannerTest, ChangedFilesAreReReadAndRemovedFilesDeleted) {
    const QString keep = write(QStringLiteral("X/keep.flac"), AudioContainer::Flac);
    const QString gone = write(QStringLiteral("Y/gone.flac"), AudioContainer::Flac);
    ASSERT_TRUE(scanner->addFolderAndWait(root.path()).ok());
    // The files have no tags, so each takes its folder, X or Y, as its album.
    EXPECT_EQ(count("SELECT COUNT(*) FROM albums"), 2);

    AudioTags retitled;
    retitled.title = QStringLiteral("New title");
    ASSERT_TRUE(test::writeTags(keep, retitled));
    // The time is set five seconds ahead so that the file counts as changed even if the tags were
    // written within the same clock tick as the original. It is set after the tags, because
    // writing them would set the time again.
    const auto future = QFileInfo(keep).lastModified().addSecs(5);
    QFile file(keep);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(future, QFileDevice::FileModificationTime));
    file.close();
    ASSERT_TRUE(QFile::remove(gone));

    const auto summary = scanner->rescanAllAndWait();
    ASSERT_TRUE(summary.ok());
    EXPECT_EQ(summary.value().updated, 1);
    // The deleted file counts as removed, apart from the one updated file.
    EXPECT_EQ(summary.value().removed, 1);
    auto rows = tracks();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[keep].title, QStringLiteral("New title"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM albums"), 1);  // the orphan album went with its track
}

TEST_F(ScannerTest, CorruptFilesAreCountedAndExplainedWithoutStoppingTheScan) {
    write(QStringLiteral("a.flac"), AudioContainer::Flac);
    // The mark of an ID3 tag followed by bytes that are no valid tag, 103 bytes in all.
    const QString corrupt =
        root.write(QStringLiteral("b.mp3"), QByteArray("ID3") + QByteArray(100, '\xff'));
    // Only the first 12 bytes of a WAV file. The length is given because the text contains zero
    // bytes, at which it would otherwise end.
    const QString truncated =
        root.write(QStringLiteral("c.wav"), QByteArray("RIFF\x10\0\0\0WAVE", 12));
    ASSERT_TRUE(scanner->addFolderAndWait(root.path()).ok());
    const auto summary = scanner->rescanAllAndWait();  // nothing new: failures were stored
    ASSERT_TRUE(summary.ok());
    EXPECT_EQ(summary.value().skipped, 3);

    // The new content is just as unreadable but 50 bytes long instead of 103, so the refresh sees
    // a changed file. The truncated file is unchanged and is passed over.
    ASSERT_TRUE(QFile::remove(corrupt));
    root.write(QStringLiteral("b.mp3"), QByteArray(50, '\0'));
    const auto refreshed = scanner->refreshPathsAndWait({corrupt, truncated});
    ASSERT_TRUE(refreshed.ok());
    // One file counts in both numbers: its row was written again, and reading it failed again.
    EXPECT_EQ(refreshed.value().updated, 1);
    EXPECT_EQ(refreshed.value().failed, 1);
    ASSERT_EQ(refreshed.value().issues.size(), 1u);
    // The issue must belong to the file that was read again, not to the unchanged truncated one.
    EXPECT_EQ(refreshed.value().issues[0].path, corrupt);
    EXPECT_FALSE(refreshed.value().issues[0].reason.isEmpty());
}

TEST_F(ScannerTest, UnreadableFolderDeletesNothing) {
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    write(QStringLiteral("open/a.flac"), AudioContainer::Flac);
    write(QStringLiteral("locked/b.flac"), AudioContainer::Flac);
    ASSERT_TRUE(scanner->addFolderAndWait(root.path()).ok());
    const QString locked = music(QStringLiteral("locked"));
    // Takes away every permission, so the scan can see that the folder exists but cannot list it.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    const auto summary = scanner->rescanAllAndWait();
    // Given back before the first ASSERT, which may return early, so that the temporary folder can
    // be deleted in any case.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(summary.ok());
    // The file in the locked folder was not found, but not finding it because the folder could not
    // be read is no proof that it is gone.
    EXPECT_EQ(summary.value().removed, 0);
    ASSERT_FALSE(summary.value().issues.empty());
    // The issue names the folder that could not be read, not the track inside it.
    EXPECT_EQ(summary.value().issues[0].path, locked);
    EXPECT_EQ(tracks().size(), 2u);
}

TEST_F(ScannerTest, RefreshingFolderADoesNotTouchFolderAB) {
    const QString a = write(QStringLiteral("A/x.flac"), AudioContainer::Flac);
    const QString ab = write(QStringLiteral("AB/x.flac"), AudioContainer::Flac);
    ASSERT_TRUE(scanner->addFolderAndWait(root.path()).ok());
    ASSERT_TRUE(QFile::remove(a));
    ASSERT_TRUE(QFile::remove(ab));
    // Both files are gone but only folder A is refreshed. "AB" starts with the same letters, so
    // comparing paths without the separator would remove its track as well.
    const auto summary = scanner->refreshPathsAndWait({music(QStringLiteral("A"))});
    ASSERT_TRUE(summary.ok());
    EXPECT_EQ(summary.value().removed, 1);
    auto rows = tracks();
    ASSERT_EQ(rows.size(), 1u);
    // This track stays although its file is gone, because nobody asked about its folder.
    EXPECT_TRUE(rows.count(ab));
}

TEST_F(ScannerTest, RefreshOutsideTheLibraryOrOfUnchangedFilesDoesNothing) {
    const QString a = write(QStringLiteral("a.flac"), AudioContainer::Flac);
    ASSERT_TRUE(scanner->addFolderAndWait(root.path()).ok());
    const int before = afterScans;
    // Three paths that call for no work: one outside the library, one track that has not changed
    // and one picture, which is not audio.
    auto summary = scanner->refreshPathsAndWait(
        {QStringLiteral("/elsewhere/x.flac"), a, root.write(QStringLiteral("cover.jpg"), "x")});
    ASSERT_TRUE(summary.ok());
    // The whole summary is empty: the unchanged file is not even counted as skipped.
    EXPECT_EQ(summary.value(), ScanSummary{});
    // A refresh that wrote nothing does not call afterScan either.
    EXPECT_EQ(afterScans, before);
}

TEST_F(ScannerTest, RemovingAFolderKeepsTracksOfANestedLibraryFolder) {
    const QString outer = write(QStringLiteral("song.flac"), AudioContainer::Flac);
    const QString inner = write(QStringLiteral("Jazz/tune.flac"), AudioContainer::Flac);
    const auto outerId = scanner->addFolderAndWait(root.path());
    // Jazz lies inside the folder added before it, so tune.flac belongs to two library folders.
    const auto innerId = scanner->addFolderAndWait(music(QStringLiteral("Jazz")));
    ASSERT_TRUE(outerId.ok() && innerId.ok());
    ASSERT_TRUE(scanner->removeFolderAndWait(outerId.value().id).ok());
    // song.flac lay in the outer folder alone and goes with it; tune.flac still lies in a
    // remaining library folder and stays.
    auto rows = tracks();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows.count(inner));
    EXPECT_FALSE(rows.count(outer));
    // The hook is given the path of the removed folder, once, and not that of the nested one.
    EXPECT_EQ(removedFolders, QStringList{root.path()});
    // Unknown ids succeed and change nothing.
    EXPECT_TRUE(scanner->removeFolderAndWait(9999).ok());
}

TEST_F(ScannerTest, AutomaticReadingsGoToTheNameIndexAndAMissingTableIsNoFailure) {
    AudioTags tags;
    tags.title = QString::fromUtf8("\xe4\xb8\xad");
    tags.artist = QString::fromUtf8("\xe4\xb8\xad");
    tags.album = QStringLiteral("Latin");
    write(QStringLiteral("han.flac"), AudioContainer::Flac, tags);
    ASSERT_TRUE(scanner->addFolderAndWait(root.path()).ok());
    // Counts over all names whatever their type. The table says "trung" and both readings come out
    // capitalised as "Trung".
    int trung = 0;
    for (const auto& [key, reading] : index->readings)
        trung += reading == QStringLiteral("Trung") ? 1 : 0;
    EXPECT_EQ(trung, 2);  // the artist and the track title; the album has no Han text

    LibraryScanner::Options options;
    options.artworkDir = [this] { return dbDir.filePath(QStringLiteral("artwork")); };
    options.nameIndex = index;
    // The loader gives a null pointer, which is how a missing table looks to the scanner. The scan
    // must go on without readings.
    options.hanVietLoader = [] { return std::shared_ptr<const HanVietConverter>(); };
    // The new scanner works on the same database, so han.flac is already known and more.flac is
    // the one file added below.
    scanner = std::make_unique<LibraryScanner>(*database, std::move(options));
    write(QStringLiteral("more.flac"), AudioContainer::Flac);
    const auto summary = scanner->rescanAllAndWait();
    ASSERT_TRUE(summary.ok());
    EXPECT_EQ(summary.value().added, 1);
}

// A refresh, as the watcher asks for one, makes again the search texts of the tracks it
// wrote and of the tracks of an artist whose reading it changed, in whatever folder they
// are; adding a folder or scanning the library makes every text again.
TEST_F(ScannerTest, ARefreshMakesAgainTheSearchTextsOfWhatItChangedAndAScanThemAll) {
    AudioTags hanArtist;
    hanArtist.title = QStringLiteral("One");
    hanArtist.artist = QString::fromUtf8("\xe4\xb8\xad");
    const QString one = write(QStringLiteral("A/one.flac"), AudioContainer::Flac, hanArtist);
    AudioTags latin;
    latin.title = QStringLiteral("Two");
    latin.artist = QStringLiteral("Latin");
    write(QStringLiteral("B/two.flac"), AudioContainer::Flac, latin);
    ASSERT_TRUE(scanner->addFolderAndWait(root.path()).ok());
    EXPECT_EQ(index->reindexes, 1);
    // Without a list, the call asks for the texts of all tracks, as adding a folder does.
    EXPECT_EQ(index->reindexed, std::nullopt);

    latin.title = QStringLiteral("Three");
    const QString three = write(QStringLiteral("B/three.flac"), AudioContainer::Flac, latin);
    ASSERT_TRUE(scanner->refreshPathsAndWait({music(QStringLiteral("B"))}).ok());
    EXPECT_EQ(index->reindexes, 2);
    // two.flac lies in the refreshed folder too, but it has not changed, so its search texts are
    // left alone.
    EXPECT_EQ(index->reindexed, QStringList{trackId(three)});

    // A new table reads the artist of A/one.flac otherwise.
    hanVietTable = QString::fromUtf8("\xe4\xb8\xad\ttrong\n");
    // Another new track by the same Latin artist, so that this refresh too has something to write.
    latin.title = QStringLiteral("Four");
    const QString four = write(QStringLiteral("B/four.flac"), AudioContainer::Flac, latin);
    ASSERT_TRUE(scanner->refreshPathsAndWait({music(QStringLiteral("B"))}).ok());
    // The refresh covers folder B only. one.flac in folder A is named all the same, because the
    // reading of its artist went from "trung" to "trong" and its search texts contain that
    // reading. The list is sorted as the recorder sorts its own.
    QStringList expected{trackId(one), trackId(four)};
    expected.sort();
    EXPECT_EQ(index->reindexed, expected);

    latin.title = QStringLiteral("Five");
    write(QStringLiteral("B/five.flac"), AudioContainer::Flac, latin);
    ASSERT_TRUE(scanner->rescanAllAndWait().ok());
    // Just one file is new, yet a scan of the whole library names no tracks and so has every text
    // made again.
    EXPECT_EQ(index->reindexed, std::nullopt);
}

TEST_F(ScannerTest, OrphanCleanupKeepsAlbumArtistsAndDropsOrphans) {
    AudioTags tags;
    tags.title = QStringLiteral("t");
    tags.artist = QStringLiteral("Solo");
    tags.albumArtist = QStringLiteral("Various");
    tags.album = QStringLiteral("Comp");
    const QString path = write(QStringLiteral("c.flac"), AudioContainer::Flac, tags);
    ASSERT_TRUE(scanner->addFolderAndWait(root.path()).ok());
    // "Solo" from the track and "Various" from the album.
    EXPECT_EQ(count("SELECT COUNT(*) FROM artists"), 2);
    // Only "Solo" is linked to the track. "Various" is held by the album alone, so a cleanup that
    // looked at the track links and nothing else would delete it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM track_artists"), 1);
    // With its one track gone, the album goes, and then nothing holds either artist.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(scanner->rescanAllAndWait().ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM artists"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM albums"), 0);
}

TEST_F(ScannerTest, AFileThatVanishesMidScanIsExplainedAndTheScanGoesOn) {
    LibraryScanner::Options options;
    options.artworkDir = [this] { return dbDir.filePath(QStringLiteral("artwork")); };
    // With one file per batch, the file that vanishes has a batch of its own between those of its
    // neighbours.
    options.batchSize = 1;
    const QString vanishing = music(QStringLiteral("b.flac"));
    // The file is gone between the walk that found it and the read of its tags.
    options.readTags = [vanishing](const QString& path) {
        if (path == vanishing)
            QFile::remove(path);
        return scan::TagReader::readOne(path);
    };
    scanner = std::make_unique<LibraryScanner>(*database, std::move(options));
    // Added while it is still empty, so that the rescan below meets all three files as new.
    ASSERT_TRUE(scanner->addFolderAndWait(root.path()).ok());
    const QString before = write(QStringLiteral("a.flac"), AudioContainer::Flac);
    write(QStringLiteral("b.flac"), AudioContainer::Flac);
    const QString after = write(QStringLiteral("c.flac"), AudioContainer::Flac);

    const auto summary = scanner->rescanAllAndWait();
    ASSERT_TRUE(summary.ok()) << summary.error().message.toStdString();
    // The vanished file is stored as well, since the walk had found it. It therefore counts as
    // added and as failed.
    EXPECT_EQ(summary.value().added, 3);
    EXPECT_EQ(summary.value().failed, 1);
    ASSERT_EQ(summary.value().issues.size(), 1u);
    EXPECT_EQ(summary.value().issues.front().path, vanishing);
    EXPECT_EQ(summary.value().issues.front().reason,
              QStringLiteral("The file disappeared during the scan."));
    auto rows = tracks();
    // The files before and after the vanished one were read in full.
    EXPECT_EQ(rows[before].sampleRate, 44100);
    EXPECT_EQ(rows[after].sampleRate, 44100);

    // The next scan notices the file is gone.
    const auto next = scanner->rescanAllAndWait();
    ASSERT_TRUE(next.ok());
    EXPECT_EQ(next.value().removed, 1);
    EXPECT_EQ(tracks().count(vanishing), 0u);
}

// Batches are read ahead and queued for writing while earlier ones are still being
// written. A failure must still end the job as if each batch had waited for the one
// before it: the batches before the failing one are stored, none after it, and the
// folder is not marked as scanned.
TEST_F(ScannerTest, AFailingBatchEndsTheJobWithTheEarlierBatchesStoredAndNoLaterOne) {
    enum class Failure { readerThrows, writeRefused };
    // The job is broken in two places: while the tags are read, and while the rows are written.
    for (const Failure failure : {Failure::readerThrows, Failure::writeRefused}) {
        SCOPED_TRACE(static_cast<int>(failure));
        test::TempDir folder;
        QStringList paths;
        for (int i = 0; i < 8; ++i) {
            const QString path = folder.filePath(QStringLiteral("%1.flac").arg(i));
            test::AudioSpec spec;
            spec.seconds = 0.1;
            ASSERT_TRUE(test::writeAudio(path, spec));
        }
        // The scan takes the files in name order, numbers by value.
        for (const auto& file : scan::walkAudioFiles(folder.path()).files)
            paths.append(file.path);
        ASSERT_EQ(paths.size(), 8);
        std::sort(paths.begin(), paths.end(),
                  [](const QString& a, const QString& b) { return naturalCompare(a, b) < 0; });
        // The fourth of eight files: with one file per batch, three batches come before it and
        // four after it.
        const QString failing = paths[3];

        test::TempDir dbFolder;
        database = AppDatabase::inDirectory(dbFolder.path());
        AppDatabase* db = database.get();
        LibraryScanner::Options options;
        options.artworkDir = [this] { return dbDir.filePath(QStringLiteral("artwork")); };
        options.batchSize = 1;
        options.readTags = [db, failing, failure](const QString& path) {
            if (path == failing) {
                if (failure == Failure::readerThrows)
                    throw std::runtime_error("reader broke");
                // Holds the database worker for a while, so that the next batches are
                // likely read and queued behind the failing write. The outcome checked
                // below is the same however far they got: this only makes the queued
                // case likely, and no moment can be waited for instead, as the scanner
                // itself may wait for the held worker before it reads them.
                db->runAsync([](db::Connection&) { std::this_thread::sleep_for(kWorkerHeld); });
            }
            return scan::TagReader::readOne(path);
        };
        scanner = std::make_unique<LibraryScanner>(*database, std::move(options));
        if (failure == Failure::writeRefused) {
            ASSERT_TRUE(database
                            ->runAndWait([&](db::Connection& c) {
                                // Refuses this one location and no other row. The trigger is
                                // temporary and lives on the connection that the scan writes
                                // through.
                                c.execute(
                                    "CREATE TEMP TRIGGER refuse BEFORE INSERT ON tracks WHEN "
                                    "NEW.location = '" +
                                    failing.toStdString() +
                                    "' BEGIN SELECT RAISE(ABORT, 'refused'); END");
                            })
                            .ok());
        }

        const auto id = scanner->addFolderAndWait(folder.path());
        ASSERT_FALSE(id.ok());
        // The cause must reach the caller: the text of the reader's exception or of the trigger's
        // error.
        EXPECT_TRUE(id.error().message.contains(failure == Failure::readerThrows
                                                    ? QStringLiteral("reader broke")
                                                    : QStringLiteral("refused")))
            << id.error().message.toStdString();
        EXPECT_EQ(scanner->progress().phase, ScanPhase::failed);

        QStringList stored;
        ASSERT_TRUE(database
                        ->runAndWait([&](db::Connection& c) {
                            c.query("SELECT location FROM tracks", {}, [&](SQLite::Statement& s) {
                                stored.append(db::columnText(s, 0));
                            });
                        })
                        .ok());
        stored.sort();
        // The first three files in scan order. Both lists are then sorted the same way, because
        // the query returns its rows in no promised order.
        QStringList before = paths.mid(0, 3);
        before.sort();
        // Compared as joined texts, so that a failure prints the paths.
        EXPECT_EQ(stored.join(QLatin1Char('\n')).toStdString(),
                  before.join(QLatin1Char('\n')).toStdString());
        // The folder itself stays in the library, but without a scan time.
        EXPECT_EQ(count("SELECT COUNT(*) FROM library_folders WHERE last_scanned_at IS NULL"), 1);

        // The next job runs normally.
        if (failure == Failure::writeRefused) {
            ASSERT_TRUE(
                database->runAndWait([](db::Connection& c) { c.execute("DROP TRIGGER refuse"); })
                    .ok());
            const auto next = scanner->rescanAllAndWait();
            ASSERT_TRUE(next.ok()) << next.error().message.toStdString();
            // Eight files less the three stored by the failed job, which are skipped as unchanged.
            EXPECT_EQ(next.value().added, 5);
            EXPECT_EQ(count("SELECT COUNT(*) FROM tracks"), 8);
        }
        // The scanner works on the database, so it is destroyed first. The next round makes a new
        // pair.
        scanner.reset();
        database.reset();
    }
}

// A library file damaged on purpose: a rescan fails, says so in its progress and takes
// nothing away. With the tracks table damaged it cannot read the rows; with another table
// damaged (and the damage known), it reads them but may write nothing, not even the
// removal of a track whose file is gone.
TEST_F(ScannerTest, ARescanOfADamagedLibraryFailsAndRemovesNothing) {
    for (const char* table : {"tracks", "likes"}) {
        SCOPED_TRACE(table);
        test::TempDir music;
        test::TempDir library;
        // Makes a scanner for whichever database is open at the time, as the library is opened
        // once to fill it and once more after it was damaged.
        const auto makeScanner = [&](AppDatabase& db) {
            LibraryScanner::Options options;
            options.artworkDir = [&] { return library.filePath(QStringLiteral("artwork")); };
            return std::make_unique<LibraryScanner>(db, std::move(options));
        };
        QStringList files;
        for (int i = 0; i < 3; ++i) {
            files << music.filePath(QStringLiteral("%1.flac").arg(i));
            test::AudioSpec spec;
            spec.container = AudioContainer::Flac;
            spec.seconds = 0.2;
            ASSERT_TRUE(test::writeAudio(files.last(), spec));
        }
        {
            // The block closes the database before its file is damaged, so no open connection can
            // write its own pages over the damage.
            auto db = AppDatabase::inDirectory(library.path());
            ASSERT_TRUE(makeScanner(*db)->addFolderAndWait(music.path()).ok());
            // Gives the likes table rows, one for each track, so that the second round damages a
            // table in use.
            ASSERT_TRUE(db->runAndWait([](db::Connection& c) {
                              c.execute(
                                  "INSERT INTO likes (track_id, liked_at, seq) "
                                  "SELECT id, 1, rowid FROM tracks");
                          }).ok());
        }
        const QString file = library.filePath(QString::fromLatin1(AppDatabase::fileName));
        ASSERT_GT(test::damageTablePage(file, table), 0);
        // In a healthy library the next scan would remove this track, so it shows whether the
        // failing rescan still deletes anything.
        ASSERT_TRUE(QFile::remove(files.first()));
        // Taken after the damage was done, as the state that the rescan must leave untouched.
        const QByteArray before = test::fileBytes(file);

        auto db = AppDatabase::inDirectory(library.path());
        // Whatever reads the damaged table first finds the damage.
        (void)db->runAndWait([&](db::Connection& c) {
            c.query(std::string("SELECT * FROM ") + table, {}, [](SQLite::Statement&) {});
        });
        ASSERT_TRUE(db->damage().reported());
        auto damaged = makeScanner(*db);
        const auto rescanned = damaged->rescanAllAndWait();
        EXPECT_FALSE(rescanned.ok());
        EXPECT_EQ(damaged->progress().phase, ScanPhase::failed);
        // A failed job must not look as if it were still going on.
        EXPECT_FALSE(damaged->progress().running());
        // Both are closed before the file is compared, the scanner first, so anything that closing
        // writes is part of the comparison.
        damaged.reset();
        db.reset();
        EXPECT_EQ(test::fileBytes(file), before);
    }
}

// Scan batches commit without syncing; every other write on the connection must keep
// the sync level it had, also after a batch whose write fails.
TEST_F(ScannerTest, ScansLeaveTheConnectionsSyncLevelAsTheyFoundIt) {
    const auto syncLevel = [this] { return count("PRAGMA synchronous"); };
    // Goes straight to the SQLite connection. An ASSERT returns without a value, which is why this
    // helper returns nothing.
    const auto exec = [this](const std::string& sql) {
        ASSERT_TRUE(database->runAndWait([&](db::Connection& c) { c.database().exec(sql); }).ok());
    };
    AudioTags refused;
    // This title is what the trigger below looks for. Without the trigger both files are stored
    // normally.
    refused.title = QStringLiteral("refused");
    write(QStringLiteral("a/ok.flac"), AudioContainer::Flac);
    write(QStringLiteral("b/refused.flac"), AudioContainer::Flac, refused);
    ASSERT_TRUE(scanner->addFolderAndWait(root.path()).ok());

    // The four sync levels that SQLite knows. Each must survive, so a scan that always put back
    // one fixed level would fail in the other rounds.
    for (const int level : {0, 1, 2, 3}) {
        SCOPED_TRACE(level);
        exec("PRAGMA synchronous = " + std::to_string(level));
        // Emptying the table makes the rescan write both files again; with nothing to write, no
        // batch would touch the sync level.
        exec("DELETE FROM tracks");
        EXPECT_TRUE(scanner->rescanAllAndWait().ok());
        EXPECT_EQ(count("SELECT COUNT(*) FROM tracks"), 2);
        EXPECT_EQ(syncLevel(), level);

        exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON tracks WHEN NEW.title = 'refused' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        exec("DELETE FROM tracks");
        // The same check after a write that was refused: the level must come back on the failing
        // path too.
        EXPECT_FALSE(scanner->rescanAllAndWait().ok());
        EXPECT_EQ(syncLevel(), level);
        // This trigger is stored in the database, so it has to go before the next round expects a
        // scan that succeeds.
        exec("DROP TRIGGER refuse");
    }
}

// The set lookup must agree with the pairwise test on every path and folder set.
TEST(LiesWithinAny, AgreesWithLiesWithinForEachFolder) {
    // Chosen around the edges: "/m/ab" next to "/m/a", a folder as the path itself, the root, a
    // drive letter, a relative path and a doubled slash.
    const QStringList paths{QStringLiteral("/m/a/x.flac"), QStringLiteral("/m/ab/x.flac"),
                            QStringLiteral("/m/a"),        QStringLiteral("/m/a/b/c/d.mp3"),
                            QStringLiteral("/x.flac"),     QStringLiteral("/"),
                            QStringLiteral("C:/m/x.flac"), QStringLiteral("relative/x.flac"),
                            QStringLiteral("/m//a/x")};
    // No folder at all, folders with and without a trailing slash, the root in two spellings, a
    // file's own path and sets of two, where one match is enough.
    const std::vector<QStringList> folderSets{
        {},
        {QStringLiteral("/m/a")},
        {QStringLiteral("/m/a/")},
        {QStringLiteral("/m/ab"), QStringLiteral("/n")},
        {QStringLiteral("/")},
        {QStringLiteral("C:/")},
        {QStringLiteral("/m/a/x.flac")},
        {QStringLiteral("relative")},
        {QStringLiteral("/m/")},
        {QStringLiteral("/m/a/b"), QStringLiteral("/q")},
    };
    for (const QStringList& folders : folderSets) {
        const QSet<QString> set(folders.cbegin(), folders.cend());
        for (const QString& path : paths) {
            // The pairwise test is the yardstick, so this shows that the two agree, not what the
            // answer is for a given path.
            const bool expected = std::any_of(folders.cbegin(), folders.cend(), [&](const auto& f) {
                return scan::liesWithin(path, f);
            });
            EXPECT_EQ(scan::liesWithinAny(path, set), expected)
                << path.toStdString() << " in " << folders.join(QLatin1Char(',')).toStdString();
        }
    }
}

TEST(ArtworkStore, OneCacheFilePerPictureAndPngByMime) {
    test::TempDir dir;
    scan::ArtworkStore store(dir.filePath(QStringLiteral("art")));
    ASSERT_TRUE(store.prepare());
    scan::RawTags tags;
    tags.artwork = QByteArray("picture bytes");
    // The capitals are deliberate: the type must be recognised as PNG however it is written.
    tags.artworkMime = QStringLiteral("image/PNG");
    std::optional<QString> first;
    // Twelve tracks carry the same picture and must all get the same path.
    for (int i = 0; i < 12; ++i) {
        const auto path = store.artworkFor(dir.filePath(QStringLiteral("m/%1.flac").arg(i)), tags);
        ASSERT_TRUE(path);
        if (!first)
            first = path;
        EXPECT_EQ(*path, *first);
    }
    EXPECT_TRUE(first->endsWith(QStringLiteral(".png")));
    // The cache folder holds one file after twelve calls, so the picture was not stored again
    // under other names.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("art"))).entryList(QDir::Files).size(), 1);
    // A type other than PNG, here webp, gets the ending .jpg. The picture bytes change as well, so
    // the cached PNG cannot be the answer.
    tags.artworkMime = QStringLiteral("image/webp");
    tags.artwork = QByteArray("other");
    EXPECT_TRUE(store.artworkFor(dir.filePath(QStringLiteral("m/x.flac")), tags)
                    ->endsWith(QStringLiteral(".jpg")));
}

TEST(ArtworkStore, SideFilePreferenceAndEmptyPictures) {
    test::TempDir dir;
    // Two possible covers lie in the folder, and cover.png must win over folder.jpg.
    dir.write(QStringLiteral("m/folder.jpg"), "f");
    dir.write(QStringLiteral("m/cover.png"), "c");
    scan::ArtworkStore store(dir.filePath(QStringLiteral("art")));
    scan::RawTags tags;
    // A picture without bytes counts as no picture, so the search goes on to the files beside the
    // track.
    tags.artwork = QByteArray();
    EXPECT_EQ(store.artworkFor(dir.filePath(QStringLiteral("m/a.flac")), tags),
              dir.filePath(QStringLiteral("m/cover.png")));
    // This folder has no cover file, and the empty picture does not help, so there is no artwork.
    EXPECT_FALSE(store.artworkFor(dir.filePath(QStringLiteral("empty/a.flac")), tags));
}

}  // namespace
}  // namespace lumora
