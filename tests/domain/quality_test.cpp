/*
 * Checks how tracks and their stored quality checks are combined into a library summary and into
 * figures per scope. A check counts only while it is current, meaning that the file's size and
 * time and, when one is given, the algorithm version still match. The helpers check() and facts()
 * agree by default, so a test changes just the value it is about. scopeContains decides for a
 * single track and serves as the measure for buildScopeStats, which handles many scopes at once.
 */
#include "domain/quality.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(QualityEnums, StoredIndicesClampIntoRange) {
    // An index past either end becomes the nearest valid value, so a stored number still gives a
    // verdict: 7 becomes the last and -1 the first.
    EXPECT_EQ(losslessVerdictFromIndex(7), LosslessVerdict::inconclusive);
    EXPECT_EQ(losslessVerdictFromIndex(-1), LosslessVerdict::genuine);
    EXPECT_EQ(losslessVerdictFromIndex(2), LosslessVerdict::upsampledHires);
    EXPECT_EQ(losslessConfidenceFromIndex(99), LosslessConfidence::high);
    EXPECT_EQ(losslessConfidenceFromIndex(std::numeric_limits<qint64>::min()),
              LosslessConfidence::low);
    EXPECT_EQ(lossySourceFromIndex(4), LossySource::unknownLossy);
    EXPECT_EQ(lossySourceFromIndex(5), LossySource::unknownLossy);
}

TEST(QualitySupport, ByCodec) {
    // ALAC is unsupported here although its loudness can be measured; the two lookups are separate
    // and need not agree.
    const struct {
        AudioCodec codec;
        QualitySupport support;
    } cases[] = {
        {AudioCodec::flac, QualitySupport::analysable},
        {AudioCodec::wav, QualitySupport::analysable},
        {AudioCodec::aiff, QualitySupport::analysable},
        {AudioCodec::mp3, QualitySupport::lossy},
        {AudioCodec::aac, QualitySupport::lossy},
        {AudioCodec::opus, QualitySupport::lossy},
        {AudioCodec::vorbis, QualitySupport::lossy},
        {AudioCodec::alac, QualitySupport::unsupported},
        {AudioCodec::ape, QualitySupport::unsupported},
        {AudioCodec::other, QualitySupport::unsupported},
        {AudioCodec::dsd, QualitySupport::outOfScope},
    };
    for (const auto& c : cases)
        EXPECT_EQ(supportOf(c.codec), c.support) << codecName(c.codec).toStdString();
}

// The default size 100 and time 5 match those in facts(), and version 3 is the one the tests pass
// as current. Changing one of them makes the check out of date.
StoredQualityCheck check(const char* id, LosslessVerdict verdict, qint64 size = 100,
                         qint64 mtime = 5, int algo = 3, qint64 analyzedMs = 1000) {
    StoredQualityCheck c;
    c.trackId = QString::fromLatin1(id);
    c.fileSize = size;
    c.fileMtime = mtime;
    c.algoVersion = algo;
    c.verdict = verdict;
    c.analyzedAt = Instant::fromUtcMsecs(analyzedMs);
    return c;
}

// Size and time are fixed at 100 and 5, so a mismatch has to come from the check. Without a
// location the track lies in no folder scope.
QualityTrackFacts facts(const char* id, AudioCodec codec, const char* album = "al_1",
                        std::optional<QString> location = std::nullopt) {
    return {QString::fromLatin1(id), codec, QString::fromLatin1(album), 100, 5,
            std::move(location)};
}

TEST(CurrentCheck, FileAndAlgorithmVersionDecide) {
    const auto c = check("t", LosslessVerdict::genuine);
    EXPECT_TRUE(isCurrentCheck(&c, 100, 5, 3));
    EXPECT_TRUE(isCurrentCheck(&c, 100, 5, std::nullopt));
    // A check by version 2 still counts when no version is asked for, but not when version 3 is. A
    // changed size or time rules it out in both cases.
    const auto other = check("t", LosslessVerdict::genuine, 100, 5, 2);
    EXPECT_TRUE(isCurrentCheck(&other, 100, 5, std::nullopt));
    EXPECT_FALSE(isCurrentCheck(&other, 100, 5, 3));
    EXPECT_FALSE(isCurrentCheck(&c, 101, 5, 3));
    EXPECT_FALSE(isCurrentCheck(&c, 100, 6, std::nullopt));
    EXPECT_FALSE(isCurrentCheck(nullptr, 100, 5, std::nullopt));
}

TEST(BuildSummary, CountsBySupportAndCurrentVerdict) {
    const QList<QualityTrackFacts> all{
        facts("a", AudioCodec::flac), facts("b", AudioCodec::flac), facts("c", AudioCodec::wav),
        facts("d", AudioCodec::aiff), facts("e", AudioCodec::mp3),  facts("f", AudioCodec::alac),
        facts("g", AudioCodec::dsd),
    };
    const ChecksByTrackId checks{
        {"a", check("a", LosslessVerdict::lossyUpconvert)},
        {"b", check("b", LosslessVerdict::genuine)},
        {"c", check("c", LosslessVerdict::paddedBits, 999)},  // file changed since
    };
    // The seven tracks split into two with a current verdict, one lossy, one unsupported, two
    // unchecked and the DSD one. "c" is unchecked because its check was made for a size of 999,
    // and "d" because it has none.
    const QualitySummary s = buildSummary(all, checks, 3);
    EXPECT_EQ(s.total, 7);
    EXPECT_EQ(s.lossy, 1);
    EXPECT_EQ(s.unsupported, 1);
    EXPECT_EQ(s.unchecked, 2);
    EXPECT_EQ(s.count(LosslessVerdict::lossyUpconvert), 1);
    EXPECT_EQ(s.count(LosslessVerdict::genuine), 1);
    EXPECT_EQ(s.count(LosslessVerdict::paddedBits), 0);
    EXPECT_EQ(s.suspicious(), 1);
    // The stale verdict must not even leave a zero entry, since summaries are compared as a whole
    // below.
    EXPECT_FALSE(s.counts.contains(LosslessVerdict::paddedBits));

    // A DSD track raises the total and nothing else.
    const QualitySummary dsdOnly = buildSummary({facts("g", AudioCodec::dsd)}, {}, std::nullopt);
    EXPECT_EQ(dsdOnly, (QualitySummary{1, {}, 0, 0, 0, 0}));
    EXPECT_EQ(QualitySummary{}.suspicious(), 0);
}

TEST(ScopeContains, FolderScopesCompareNormalisedPrefixes) {
    // Scope and location may use different separators, so both are normalised before they are
    // compared. A prefix alone is not enough, or "D:/Music2" would pass for a part of "D:/Music".
    const FolderScope music{QStringLiteral("D:\\Music\\")};
    const struct {
        std::optional<QString> location;
        bool inside;
    } cases[] = {
        {QStringLiteral("D:/Music/a.flac"), true},
        {QStringLiteral("D:\\Music\\Live\\b.flac"), true},
        {QStringLiteral("D:/Music2/c.flac"), false},
        {QStringLiteral("d:/music/a.flac"), false},
        {std::nullopt, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scopeContains(music, facts("t", AudioCodec::flac, "al", c.location), nullptr,
                                platform::PathStyle::windows),
                  c.inside)
            << c.location.value_or(QStringLiteral("<none>")).toStdString();
    }
    // The root already ends in its separator; adding another would ask for "//" and miss
    // "/a.flac".
    EXPECT_TRUE(scopeContains(FolderScope{QStringLiteral("/")},
                              facts("t", AudioCodec::flac, "al", QStringLiteral("/a.flac")),
                              nullptr));
    EXPECT_EQ(normalizeScopePath(QStringLiteral("C:\\Music\\"), platform::PathStyle::windows),
              QStringLiteral("C:/Music"));
    EXPECT_EQ(normalizeScopePath(QStringLiteral("/")), QStringLiteral("/"));
}

// On Linux a backslash is part of a folder's name: the folder "AC\DC" holds its own
// files only, not those of a folder "DC" inside "AC".
TEST(ScopeContains, ABackslashIsPartOfALinuxFolderName) {
    const FolderScope odd{QStringLiteral("/m/AC\\DC/")};
    const struct {
        const char* location;
        bool inside;
    } cases[] = {
        {"/m/AC\\DC/a.flac", true},
        {"/m/AC\\DC/Live/b.flac", true},
        {"/m/AC/DC/c.flac", false},
        {"/m/AC\\DC2/d.flac", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            scopeContains(odd, facts("t", AudioCodec::flac, "al", QString::fromLatin1(c.location)),
                          nullptr),
            c.inside)
            << c.location;
    }
    // The backslash at the end belongs to the name too, so nothing is trimmed.
    EXPECT_EQ(normalizeScopePath(QStringLiteral("/m/AC\\DC\\")), QStringLiteral("/m/AC\\DC\\"));
}

TEST(ScopeContains, PlaylistAndAlbumScopes) {
    // Membership comes from the set passed in, not from the playlist's id: the same scope holds
    // the track with the set and does not without it.
    const QSet<QString> ids{QStringLiteral("t")};
    EXPECT_TRUE(
        scopeContains(PlaylistScope{QStringLiteral("pl")}, facts("t", AudioCodec::flac), &ids));
    EXPECT_FALSE(
        scopeContains(PlaylistScope{QStringLiteral("pl")}, facts("t", AudioCodec::flac), nullptr));
    EXPECT_TRUE(
        scopeContains(AlbumScope{QStringLiteral("al_1")}, facts("t", AudioCodec::flac), nullptr));
    EXPECT_FALSE(
        scopeContains(AlbumScope{QStringLiteral("al_2")}, facts("t", AudioCodec::flac), nullptr));
    EXPECT_TRUE(scopeContains(LibraryScope{}, facts("t", AudioCodec::flac), nullptr));
}

TEST(BuildScopeStats, OneEntryPerScopeInRequestOrder) {
    const QList<QualityTrackFacts> all{
        facts("a", AudioCodec::flac, "al_1", QStringLiteral("/m/x/a.flac")),
        facts("b", AudioCodec::flac, "al_1", QStringLiteral("/m/y/b.flac")),
        facts("c", AudioCodec::mp3, "al_2", QStringLiteral("/m/x/c.mp3")),
        facts("d", AudioCodec::wav, "al_2", QStringLiteral("/n/d.wav")),
    };
    // The check of "d" is the newest but was made by version 2, so it must count neither as
    // checked nor as the last check.
    const ChecksByTrackId checks{
        {"a", check("a", LosslessVerdict::upsampledHires, 100, 5, 3, 2000)},
        {"b", check("b", LosslessVerdict::genuine, 100, 5, 3, 3000)},
        {"d", check("d", LosslessVerdict::genuine, 100, 5, 2, 9000)},  // other algorithm
    };
    // The first scope is repeated at the end, so six requests give five entries.
    const QList<QualityScope> scopes{
        FolderScope{QStringLiteral("/m/x")},      LibraryScope{},
        AlbumScope{QStringLiteral("al_9")},       PlaylistScope{QStringLiteral("pl_1")},
        PlaylistScope{QStringLiteral("pl_none")}, FolderScope{QStringLiteral("/m/x")},
    };
    const QHash<QString, QSet<QString>> playlists{{"pl_1", {"b", "c"}}};
    const ScopeStatsList stats = buildScopeStats(scopes, all, checks, 3, playlists);
    ASSERT_EQ(stats.size(), 5);
    EXPECT_EQ(stats[0].first, QualityScope(FolderScope{QStringLiteral("/m/x")}));
    // The lossy "c" lies in /m/x as well but is not counted, because totals take in only tracks
    // that can be analysed. The figures are total, checked, suspicious and the time of the last
    // check.
    EXPECT_EQ(stats[0].second, (QualityScopeStats{1, 1, 1, Instant::fromUtcMsecs(2000), 0}));
    // "a", "b" and "d" make 3, of which two have a current check. The last check is that of "b" at
    // 3000, not the 9000 of "d".
    EXPECT_EQ(stats[1].second, (QualityScopeStats{3, 2, 1, Instant::fromUtcMsecs(3000), 0}));
    EXPECT_EQ(stats[2].second, (QualityScopeStats{0, 0, 0, std::nullopt, 0}));
    EXPECT_EQ(stats[3].second, (QualityScopeStats{1, 1, 0, Instant::fromUtcMsecs(3000), 0}));
    // A playlist missing from the map still gets its entry, an empty one.
    EXPECT_EQ(stats[4].second, (QualityScopeStats{}));
}

// Folder scopes counted in one pass over the tracks hold the tracks scopeContains puts in
// them: nested folders, trailing and doubled separators, both separators, the root, a
// look-alike sibling, a folder given twice and one without tracks.
TEST(BuildScopeStats, FolderScopesHoldWhatScopeContainsSays) {
    const char* const locations[] = {
        "/m/a.flac",     "/m/x/b.flac",   "/m/x/y/c.flac", "/m2/d.flac", "/m/x2/e.flac",
        "C:\\M\\f.flac", "C:/M/g/h.flac", "/m//x/i.flac",  "j.flac",
    };
    QList<QualityTrackFacts> all;
    ChecksByTrackId checks;
    int n = 0;
    for (const char* location : locations) {
        // qPrintable's text lives only to the end of its statement, which is enough because
        // facts() and check() copy it into a QString.
        const QString id = QString::number(n);
        all.push_back(facts(qPrintable(id), AudioCodec::flac, "al_1", QString::fromUtf8(location)));
        // Every second track has a check, each with its own time, so a scope's last check shows
        // which tracks were counted in it.
        if (n % 2 == 0)
            checks.insert(id, check(qPrintable(id), LosslessVerdict::genuine, 100, 5, 3, 1000 + n));
        ++n;
    }
    all.push_back(facts("nowhere", AudioCodec::flac));  // no location
    // No path style is passed in this test, so the folders with backslashes go through the same
    // default in both calls.
    const QStringList folders{"/m",   "/m/", "/m/x", "/m/x/y/", "/m2",   "/m/x2", "C:\\M",
                              "C:/M", "/",   "",     "/m/x",    "/none", "/m//"};
    QList<QualityScope> scopes;
    for (const QString& folder : folders)
        scopes.push_back(FolderScope{folder});
    const ScopeStatsList stats = buildScopeStats(scopes, all, checks, 3, {});
    // "/m/x" is listed twice and must give one entry, so the expected size is that of the set.
    QSet<QualityScope> distinct(scopes.begin(), scopes.end());
    ASSERT_EQ(stats.size(), distinct.size());
    for (const auto& [scope, value] : stats) {
        QualityScopeStats expected;
        // The slow way, asking for each track in turn, gives the expected figures. It can skip the
        // tests for codec and currency because the tracks are FLAC and the checks match them; the
        // suspicious count stays 0 as the verdicts are genuine.
        for (const QualityTrackFacts& f : all) {
            if (!scopeContains(scope, f, nullptr))
                continue;
            ++expected.total;
            const auto it = checks.constFind(f.id);
            if (it == checks.cend())
                continue;
            ++expected.checked;
            if (!expected.lastCheckedAt || *expected.lastCheckedAt < it->analyzedAt)
                expected.lastCheckedAt = it->analyzedAt;
        }
        EXPECT_EQ(value, expected) << toString(scope).toStdString();
    }
    EXPECT_EQ(stats.front().second.total, 5);  // "/m": a, x/b, x/y/c, x2/e and //x/i
}

TEST(QualityScope, ComparesAndHashesByValue) {
    // The same text in two kinds of scope must stay apart, or an album and a folder would share
    // one entry in a hash.
    const QualityScope a = AlbumScope{QStringLiteral("x")};
    const QualityScope b = FolderScope{QStringLiteral("x")};
    EXPECT_FALSE(a == b);
    EXPECT_EQ(a, QualityScope(AlbumScope{QStringLiteral("x")}));
    // Equal scopes need equal hashes, otherwise the lookup below could miss its entry.
    EXPECT_EQ(qHash(a), qHash(QualityScope(AlbumScope{QStringLiteral("x")})));
    EXPECT_EQ(QualityScope(LibraryScope{}), QualityScope(LibraryScope{}));
    QHash<QualityScope, int> byScope{{a, 1}, {b, 2}};
    EXPECT_EQ(byScope.value(QualityScope(FolderScope{QStringLiteral("x")})), 2);
}

TEST(LosslessAnalysis, SpectrogramComparesByIdentity) {
    LosslessAnalysis a;
    a.spectrogram =
        std::make_shared<LosslessSpectrogram>(LosslessSpectrogram{QByteArray(4, '\0'), 2, 2});
    // The copy shares the spectrogram's pointer and so is equal. A new object with the same bytes
    // is not, since the pointers are compared and not the pixels; code that rebuilds a spectrogram
    // therefore gets an unequal analysis.
    LosslessAnalysis b = a;
    EXPECT_EQ(a, b);
    b.spectrogram = std::make_shared<LosslessSpectrogram>(*a.spectrogram);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(
        toString(a).startsWith(QStringLiteral("LosslessAnalysis(sampleRate: 0, channels: 0")));
}

}  // namespace
}  // namespace lumora
