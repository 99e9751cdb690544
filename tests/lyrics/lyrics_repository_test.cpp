/*
 * Runs the lyrics repository on real files in a temporary folder, with fake preferences and a fake
 * picker. The tests cover the order in which sources are tried (picked copy, .lrc and .txt beside
 * the audio, then the embedded tag), the small cache with its revisions, and the storing of picked
 * files under the track id. The fixture's load and pick start an asynchronous call and run the
 * event loop until it answers, so a test reads as straight steps. Table-driven suites check file
 * naming and the path helpers.
 */
#include "data/lyrics/lyrics_repository.h"

#include "audio_fixture.h"
#include "fakes.h"
#include "temp_dir.h"
#include "wait.h"

#include "core/app_logger.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace lumora {
namespace {

using std::chrono::milliseconds;
using test::TempDir;

Track trackAt(const QString& id, const QString& location) {
    Track track;
    track.id = id;
    track.setLocation(location);
    return track;
}

// Builds a UTF-16 file with its byte order mark FF FE. A character outside the basic plane is two
// QChars and so comes out as a surrogate pair.
QByteArray utf16le(const QString& text) {
    QByteArray out("\xFF\xFE", 2);
    for (QChar c : text) {
        // Low byte first: H, U+0048, becomes 48 00.
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

class LyricsRepositoryTest : public ::testing::Test {
protected:
    LyricsRepositoryTest() {
        files_ = std::make_shared<test::CountingFileAccess>();
        repository_ = makeRepository(std::make_shared<test::NoEmbeddedLyrics>());
    }

    // The embedded reader is a parameter so that a test can swap in another one. The new
    // repository starts with an empty cache but shares prefs_, picker_ and files_, so their
    // counters run on.
    std::unique_ptr<LyricsRepository> makeRepository(
        std::shared_ptr<const EmbeddedLyricsReader> embedded) {
        LyricsRepository::Parts parts;
        parts.pickedCopiesDir = dir_.filePath("support/lyrics");
        parts.prefs = &prefs_;
        parts.files = files_;
        parts.embedded = std::move(embedded);
        parts.picker = &picker_;
        return std::make_unique<LyricsRepository>(std::move(parts));
    }

    // An empty optional is a valid answer meaning no lyrics, so a separate flag tells when the
    // callback has run.
    std::optional<Lyrics> load(const Track& track) {
        bool done = false;
        std::optional<Lyrics> result;
        repository_->load(track, &receiver_, [&](std::optional<Lyrics> lyrics) {
            result = std::move(lyrics);
            done = true;
        });
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns one.
        EXPECT_TRUE(test::waitUntil([&] { return done; }));
        return result;
    }

    Result<bool> pick(const Track& track, const QString& name, const QByteArray& bytes) {
        // Has to be set before the call, since the fake picker copies next at the moment it is
        // asked.
        picker_.next = PickedLyricsFile{bytes, name};
        std::optional<Result<bool>> result;
        repository_->pickLyricsFile(track, &receiver_, [&](Result<bool> r) { result = r; });
        EXPECT_TRUE(test::waitUntil([&] { return result.has_value(); }));
        // After a timeout the caller gets an error Result instead of reading an empty optional.
        return result.value_or(Error{QStringLiteral("no answer")});
    }

    TempDir dir_;
    QObject receiver_;
    test::FakeLyricsPrefs prefs_;
    test::FakePicker picker_;
    std::shared_ptr<test::CountingFileAccess> files_;
    // Declared last and so destroyed first, while prefs_ and picker_, which it received as raw
    // pointers, still exist.
    std::unique_ptr<LyricsRepository> repository_;
};

TEST_F(LyricsRepositoryTest, PickedCopyWinsOverSideFiles) {
    const QString audio = dir_.write("music/a.flac", "not audio");
    dir_.write("music/a.lrc", "[00:01]side");
    const QString picked = dir_.write("support/lyrics/tr_a.lrc", "[00:02]picked");
    // The row is filled by hand, so this test depends on the lookup alone and not on the picking
    // code.
    prefs_.rows["tr_a"].pickedPath = picked;

    const auto lyrics = load(trackAt("tr_a", audio));
    ASSERT_TRUE(lyrics);
    EXPECT_EQ(lyrics->source, LyricsSource::picked);
    EXPECT_EQ(lyrics->path, picked);
    EXPECT_EQ(lyrics->lines.front().text, QStringLiteral("picked"));
}

TEST_F(LyricsRepositoryTest, SideFileWithoutLinesGivesWayToTheNext) {
    const QString audio = dir_.write("music/a.mp3", "x");
    // Tags and blank lines parse to no lines, and such a file must not hide the .txt beside it.
    dir_.write("music/a.lrc", "[ar:Someone]\n\n[ti:Song]\n");
    const QString txt = dir_.write("music/a.txt", "Line one\nLine two");

    const auto lyrics = load(trackAt("tr_a", audio));
    ASSERT_TRUE(lyrics);
    EXPECT_EQ(lyrics->source, LyricsSource::sidecarTxt);
    EXPECT_EQ(lyrics->path, txt);
    EXPECT_FALSE(lyrics->synced);
    EXPECT_EQ(lyrics->lines.size(), 2);
}

TEST_F(LyricsRepositoryTest, LegacyFileEndsTheSearchAndDecodesOnTheCaller) {
    const QString audio = dir_.write("music/a.flac", "x");
    // 你好 in GBK, then a .txt that would have parsed as Unicode.
    dir_.write("music/a.lrc", QByteArray("[00:01]\xC4\xE3\xBA\xC3"));
    dir_.write("music/a.txt", "unused");
    const auto lyrics = load(trackAt("tr_a", audio));
    ASSERT_TRUE(lyrics);
    // The bytes C4 E3 are not valid UTF-8, because C4 needs a continuation byte and E3 is none.
    // The .lrc is still the answer, so a file that needs the legacy decoding is not passed over
    // for the readable .txt.
    EXPECT_EQ(lyrics->source, LyricsSource::sidecarLrc);
    EXPECT_EQ(lyrics->lines.front().text, QStringLiteral("\u4F60\u597D"));
}

TEST_F(LyricsRepositoryTest, OddLengthUtf16SideFileLosesOnlyTheLastByte) {
    const QString audio = dir_.write("music/a.flac", "x");
    // The nine characters give 2 + 18 = 20 bytes, and the extra one makes 21. The last byte cannot
    // form a code unit, so it is dropped and the line stays "Hi".
    dir_.write("music/a.lrc", utf16le(QStringLiteral("[00:01]Hi")) + "!");
    const auto lyrics = load(trackAt("tr_a", audio));
    ASSERT_TRUE(lyrics);
    EXPECT_EQ(lyrics->lines, (QList<LyricLine>{{milliseconds(1000), "Hi", std::nullopt}}));
}

TEST_F(LyricsRepositoryTest, FileUriFindsItsSideFileAndOtherLocationsFindNothing) {
    const QString audio = dir_.write("music/b.flac", "x");
    // On a case-sensitive file system this is a different name from b.lrc, so the lookup must
    // accept the extension in upper case too.
    dir_.write("music/b.LRC", "[00:03]upper case");
    const auto lyrics = load(trackAt("tr_b", QUrl::fromLocalFile(audio).toString()));
    ASSERT_TRUE(lyrics);
    EXPECT_EQ(lyrics->source, LyricsSource::sidecarLrc);

    // Reset after the successful load above, so that the zero below proves that the relative path
    // and the http address were turned down before a file read.
    files_->reads = 0;
    EXPECT_FALSE(load(trackAt("tr_c", "music/b.flac")));
    EXPECT_FALSE(load(trackAt("tr_d", "http://host/b.flac")));
    EXPECT_EQ(files_->reads, 0);
}

TEST_F(LyricsRepositoryTest, EmbeddedLyricsComeLast) {
    const QString audio = dir_.filePath("music/tagged.flac");
    QDir().mkpath(dir_.filePath("music"));
    // This must be a real FLAC file, unlike the one-letter files of other tests, because tags are
    // written into it and read back. Nothing lies beside it, so the lookup gets as far as the tag.
    ASSERT_TRUE(test::writeAudio(audio, {test::AudioContainer::Flac}));
    test::AudioTags tags;
    tags.title = "Tagged";
    tags.extra.insert("LYRICS", "[00:04.00]From the tag");
    ASSERT_TRUE(test::writeTags(audio, tags));
    // The fixture's reader returns nothing for any path, so the repository is rebuilt with the one
    // that reads tags.
    repository_ = makeRepository(std::make_shared<TagLyricsReader>());

    const auto lyrics = load(trackAt("tr_t", audio));
    ASSERT_TRUE(lyrics);
    EXPECT_EQ(lyrics->source, LyricsSource::embedded);
    EXPECT_EQ(lyrics->path, audio);
    EXPECT_EQ(lyrics->lines.front().text, QStringLiteral("From the tag"));
}

TEST_F(LyricsRepositoryTest, EmbeddedReaderIgnoresBlankMissingAndBrokenFiles) {
    const QString audio = dir_.filePath("blank.flac");
    ASSERT_TRUE(test::writeAudio(audio, {test::AudioContainer::Flac}));
    test::AudioTags tags;
    // Text made of white space alone counts as no lyrics.
    tags.extra.insert("LYRICS", "  \n ");
    ASSERT_TRUE(test::writeTags(audio, tags));
    EXPECT_EQ(readEmbeddedLyricsSync(audio), std::nullopt);
    EXPECT_EQ(readEmbeddedLyricsSync(dir_.filePath("missing.flac")), std::nullopt);
    // Starts with the FLAC stream marker but has no valid blocks after it, so a check of the first
    // four bytes would not be enough.
    EXPECT_EQ(readEmbeddedLyricsSync(dir_.write("broken.flac", "fLaC garbage")), std::nullopt);
}

TEST_F(LyricsRepositoryTest, KeepsTheLastThreeTracks) {
    QList<Track> tracks;
    for (const char* name : {"1", "2", "3", "4"}) {
        const QString audio = dir_.write(QStringLiteral("music/%1.flac").arg(name), "x");
        dir_.write(QStringLiteral("music/%1.lrc").arg(name), "[00:01]a");
        tracks.append(trackAt(QStringLiteral("tr_%1").arg(name), audio));
    }
    for (const Track& t : tracks)
        ASSERT_TRUE(load(t));
    // Ordered from least to most recently used. Loading the fourth track pushed out tr_1, the
    // oldest.
    EXPECT_EQ(repository_->cachedTrackIds(), (QStringList{"tr_2", "tr_3", "tr_4"}));

    files_->reads = 0;
    ASSERT_TRUE(load(tracks[2]));
    EXPECT_EQ(files_->reads, 0);
    // tracks[2] is tr_3. The hit reads no file but moves it to the end, which leaves tr_2 as the
    // next to go.
    EXPECT_EQ(repository_->cachedTrackIds(), (QStringList{"tr_2", "tr_4", "tr_3"}));

    ASSERT_TRUE(load(tracks[0]));
    EXPECT_GT(files_->reads, 0);
    // Reading tr_1 again evicts tr_2 and not tr_4, so eviction goes by last use and not by order
    // of loading.
    EXPECT_EQ(repository_->cachedTrackIds(), (QStringList{"tr_4", "tr_3", "tr_1"}));
}

TEST_F(LyricsRepositoryTest, ConcurrentLoadsShareOneLookupAndNothingIsNotCached) {
    const QString audio = dir_.write("music/a.flac", "x");
    int answers = 0;
    // The three loads start before the event loop runs, so the second and third find the first
    // still pending and join it. That is why the preferences are asked once for three answers.
    for (int i = 0; i < 3; ++i)
        repository_->load(trackAt("tr_a", audio), &receiver_, [&](std::optional<Lyrics> l) {
            EXPECT_FALSE(l);
            ++answers;
        });
    ASSERT_TRUE(test::waitUntil([&] { return answers == 3; }));
    EXPECT_EQ(prefs_.gets, 1);
    EXPECT_TRUE(repository_->cachedTrackIds().isEmpty());

    dir_.write("music/a.lrc", "[00:01]now there");
    // Finds the new file without invalidate(), which works because an empty result is not kept in
    // the cache.
    EXPECT_TRUE(load(trackAt("tr_a", audio)));
}

TEST_F(LyricsRepositoryTest, ResultFinishingAfterInvalidateIsReturnedButNotCached) {
    const QString audio = dir_.write("music/a.flac", "x");
    dir_.write("music/a.lrc", "[00:01]a");
    std::optional<Lyrics> first;
    repository_->load(trackAt("tr_a", audio), &receiver_,
                      [&](std::optional<Lyrics> l) { first = std::move(l); });
    // The load is still waiting for the event loop here. Raising the revision marks its result as
    // out of date: the caller still gets it, but caching it could serve old lyrics to later loads.
    repository_->invalidate("tr_a");
    EXPECT_EQ(repository_->revision("tr_a"), 1);
    ASSERT_TRUE(test::waitUntil([&] { return first.has_value(); }));
    EXPECT_TRUE(repository_->cachedTrackIds().isEmpty());
}

TEST_F(LyricsRepositoryTest, FailedPreferenceReadLogsAndGivesNothing) {
    QStringList logged;
    appLogger().setSink([&](const AppLogger::Entry& e) { logged.append(e.message); });
    prefs_.failGet = true;
    const QString audio = dir_.write("music/a.flac", "x");
    dir_.write("music/a.lrc", "[00:01]a");
    EXPECT_FALSE(load(trackAt("tr_a", audio)));
    // The sink refers to the local list, so it is removed before that list goes out of scope.
    appLogger().setSink({});
    EXPECT_EQ(logged, QStringList{"Lyrics load failed"});

    // The failure must not be remembered: once the preferences answer again, the same track loads.
    prefs_.failGet = false;
    EXPECT_TRUE(load(trackAt("tr_a", audio)));
}

struct PickCase {
    const char* name;
    const char* trackId;
    const char* fileName;
    const char* expectedFile;
};

// Adds WithParamInterface to the existing fixture. TestWithParam would bring in ::testing::Test a
// second time and make the base ambiguous.
class PickNaming : public LyricsRepositoryTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickNaming, StoresTheBytesUnderTheTrackId) {
    const PickCase& c = GetParam();
    // The length 16 is 14 characters of text plus C4 E3, which is not valid UTF-8. The copy has to
    // match byte for byte, so picking must not decode and encode the text again.
    const QByteArray bytes("[00:01]picked \xC4\xE3", 16);
    const auto result = pick(trackAt(c.trackId, "/nowhere.flac"), c.fileName, bytes);
    ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
    EXPECT_TRUE(*result);
    const QString expected = dir_.filePath(QStringLiteral("support/lyrics/") + c.expectedFile);
    EXPECT_EQ(prefs_.rows[c.trackId].pickedPath, expected);
    QFile copy(expected);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);
}

// An .lrc extension is kept in lower case, and other names, with or without an extension, are
// stored as .txt. Characters that do not suit a file name become underscores, so "a/b:c d" gives
// a_b_c_d.lrc and the slash cannot lead into a subfolder.
INSTANTIATE_TEST_SUITE_P(
    Names, PickNaming,
    ::testing::Values(PickCase{"lrc_upper", "tr_0123456789abcdef", "Lyrics.LRC",
                               "tr_0123456789abcdef.lrc"},
                      PickCase{"txt", "tr_0123456789abcdef", "song.txt", "tr_0123456789abcdef.txt"},
                      PickCase{"other_extension", "tr_1", "words.srt", "tr_1.txt"},
                      PickCase{"no_extension", "tr_1", "README", "tr_1.txt"},
                      PickCase{"unsafe_id", "a/b:c d", "x.lrc", "a_b_c_d.lrc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LyricsRepositoryTest, SecondPickReplacesTheFirstCopyAndInvalidates) {
    const QString audio = dir_.write("music/a.flac", "x");
    const Track track = trackAt("tr_a", audio);
    ASSERT_TRUE(*pick(track, "one.lrc", "[00:01]one"));
    // Puts the first lyrics in the cache, so the last check fails if the second pick does not drop
    // them.
    ASSERT_EQ(load(track)->lines.front().text, QStringLiteral("one"));

    ASSERT_TRUE(*pick(track, "two.txt", "two"));
    // The new copy is tr_a.txt, which does not overwrite tr_a.lrc, so the old copy has to be
    // deleted as a step of its own.
    EXPECT_FALSE(QFile::exists(dir_.filePath("support/lyrics/tr_a.lrc")));
    // One for each of the two successful picks.
    EXPECT_EQ(repository_->revision("tr_a"), 2);
    const auto lyrics = load(track);
    ASSERT_TRUE(lyrics);
    EXPECT_EQ(lyrics->source, LyricsSource::picked);
    EXPECT_EQ(lyrics->lines.front().text, QStringLiteral("two"));
}

TEST_F(LyricsRepositoryTest, CancelledPickChangesNothing) {
    picker_.next.reset();
    std::optional<Result<bool>> result;
    repository_->pickLyricsFile(trackAt("tr_a", "/a.flac"), &receiver_,
                                [&](Result<bool> r) { result = r; });
    ASSERT_TRUE(test::waitUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(result->ok());
    // The first star opens the optional and the second the Result. Cancelling is a success with
    // the value false, not an error.
    EXPECT_FALSE(**result);
    // The folder is not created until there is a file to store.
    EXPECT_FALSE(QDir(dir_.filePath("support/lyrics")).exists());
}

TEST_F(LyricsRepositoryTest, FailedWriteKeepsTheEarlierPick) {
    const Track track = trackAt("tr_a", "/a.flac");
    ASSERT_TRUE(*pick(track, "one.txt", "first words"));
    const QString first = dir_.filePath("support/lyrics/tr_a.txt");
    // A folder where the new copy would go: the write cannot succeed.
    dir_.mkdir("support/lyrics/tr_a.lrc");

    const auto result = pick(track, "two.lrc", "[00:01]second");
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().message.contains("tr_a.lrc"));
    EXPECT_EQ(dir_.read("support/lyrics/tr_a.txt"), QByteArray("first words"));
    EXPECT_EQ(prefs_.rows["tr_a"].pickedPath, first);
    // Still 1 from the first pick: a failed pick leaves the revision alone, so cached lyrics stay
    // valid.
    EXPECT_EQ(repository_->revision("tr_a"), 1);
}

TEST_F(LyricsRepositoryTest, UnwritableFolderAndFailedPreferenceAreReported) {
    const Track track = trackAt("tr_a", "/a.flac");
    ASSERT_TRUE(*pick(track, "one.txt", "first words"));

    // The file can be written this time, but the path cannot be recorded. The new copy must then
    // be gone and the earlier one, to which the row still points, must remain.
    prefs_.failWrites = true;
    const auto refused = pick(track, "two.lrc", "[00:01]second");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(dir_.read("support/lyrics/tr_a.txt"), QByteArray("first words"));
    EXPECT_FALSE(QFile::exists(dir_.filePath("support/lyrics/tr_a.lrc")));
    prefs_.failWrites = false;

    // One byte over the limit, the smallest size that is refused.
    const auto tooLarge = pick(track, "huge.lrc", QByteArray(kMaxLyricsFileBytes + 1, 'x'));
    ASSERT_FALSE(tooLarge.ok());
    EXPECT_EQ(dir_.read("support/lyrics/tr_a.txt"), QByteArray("first words"));

    // The folder goes first so that a plain file can take its name. With that in place the folder
    // cannot be created again and the pick has to report an error.
    QDir(dir_.filePath("support/lyrics")).removeRecursively();
    dir_.write("support/lyrics", "a file where the folder belongs");
    EXPECT_FALSE(pick(track, "two.lrc", "x").ok());
}

struct PathCase {
    const char* name;
    const char* location;
    std::optional<QString> path;
};

class AudioPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(AudioPaths, AreFoundOnlyForPathsAndFileUris) {
    EXPECT_EQ(localAudioPath(GetParam().location), GetParam().path);
}

// Surrounding blanks are trimmed and percent escapes are decoded in file URIs. Drive letters and
// network paths are recognised by their form, whatever the platform, and keep their backslashes. A
// relative path is refused, since nothing says which folder it starts from.
INSTANTIATE_TEST_SUITE_P(
    Locations, AudioPaths,
    ::testing::Values(
        PathCase{"absolute", " /music/a.flac ", QStringLiteral("/music/a.flac")},
        PathCase{"drive_slash", "C:/Music/a.flac", QStringLiteral("C:/Music/a.flac")},
        PathCase{"drive_backslash", "c:\\Music\\a.flac", QStringLiteral("c:\\Music\\a.flac")},
        PathCase{"network", "\\\\server\\a.flac", QStringLiteral("\\\\server\\a.flac")},
        PathCase{"file_uri", "file:///music/a%20b.flac", QStringLiteral("/music/a b.flac")},
        PathCase{"relative", "music/a.flac", std::nullopt},
        PathCase{"http", "https://host/a.flac", std::nullopt},
        PathCase{"blank", "  ", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WithoutExtension, RemovesOnlyTheNamesLastExtension) {
    // The dot in the folder a.b must not count, and c.d.flac loses just its last part.
    EXPECT_EQ(withoutExtension("/m/a.b/c.d.flac"), QStringLiteral("/m/a.b/c.d"));
    EXPECT_EQ(withoutExtension("/m/a.b/track"), QStringLiteral("/m/a.b/track"));
    // A dot at the start of the name does not begin an extension; cutting there would leave an
    // empty name.
    EXPECT_EQ(withoutExtension("/m/.hidden"), QStringLiteral("/m/.hidden"));
}

}  // namespace
}  // namespace lumora
