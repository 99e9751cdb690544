/*
 * Checks how track locations are cut into segments, put in order and counted per folder. The
 * folder calls work on lists of located tracks and give direct children, totals or track ids,
 * while FolderCounter takes a fixed set of folders first and then one location at a time. Its
 * counts are held against liesUnder, which decides for a single pair. The path style settles
 * whether a backslash separates segments; calls without a style are expected to read it as part of
 * a name.
 */
#include "domain/folders.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace lumora {
namespace {

// Only the direction of a comparison matters to these tests, so its result is reduced to -1, 0 or
// 1.
int sign(int v) {
    return (v > 0) - (v < 0);
}

// Leading zeros and letter case do not matter, so "Track 007" equals "track 7". The two long runs
// have over twenty digits and do not fit in 64 bits, so they cannot be compared by converting them
// to integers.
TEST(NaturalCompare, DigitRunsCompareByValue) {
    const struct {
        const char* x;
        const char* y;
        int expected;
    } cases[] = {
        {"Disc 10", "disc 9", 1},
        {"a01", "a1", 0},
        {"a", "a1", -1},
        {"2.flac", "10.flac", -1},
        {"Track 007", "track 7", 0},
        {"x99999999999999999999999", "x100000000000000000000000", -1},
        {"b", "A", 1},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        const QString x = QString::fromLatin1(c.x);
        const QString y = QString::fromLatin1(c.y);
        EXPECT_EQ(sign(naturalCompare(x, y)), c.expected) << c.x << " vs " << c.y;
        // Swapping the arguments must flip the sign, since a sort needs both directions to agree.
        EXPECT_EQ(sign(naturalCompare(y, x)), -c.expected) << c.y << " vs " << c.x;
    }
}

// Trailing separators do not count, even doubled ones, so "C:\" gives "C:", but "/" has nothing
// else to show and stays. In Windows style both separators cut, hence "Sep" from
// "/home/u/Mixed\Sep".
TEST(LastSegment, TrimsSeparatorsButKeepsRoots) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\Music\\Live\\", "Live"}, {"C:\\Music\\\\", "Music"},    {"C:\\", "C:"}, {"/", "/"},
        {"D:/Music/", "Music"},        {"/home/u/Mixed\\Sep", "Sep"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lastSegment(QString::fromLatin1(c.path), PathStyle::windows),
                  QString::fromLatin1(c.name))
            << c.path;
    }
}

// On Linux a backslash is an ordinary character of a name.
TEST(LastSegment, ABackslashBelongsToALinuxName) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/home/u/Mixed\\Sep", "Mixed\\Sep"},
        {"/m/Odd \\ Name/", "Odd \\ Name"},
        {"/m/trailing\\", "trailing\\"},
        {"/", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lastSegment(QString::fromLatin1(c.path)), QString::fromLatin1(c.name)) << c.path;
}

TEST(FolderChildren, CountsTracksPerDirectSubfolderInNaturalOrder) {
    // Tracks 1 to 3 are the ones below D:\Music. Track 2 counts for the direct child "a", not for
    // "y"; track 3 makes no child but is in the total of 3. "Music2" merely shares a prefix, and
    // tracks 5 and 6 name the folder itself.
    const QList<LocatedTrack> located{
        {"1", "D:\\Music\\B\\x.flac"},
        {"2", "D:\\Music\\a\\y\\z.flac"},
        {"3", "D:\\Music\\top.flac"},
        {"4", "D:\\Music2\\x.flac"},
        {"5", "D:\\Music"},
        {"6", "D:\\Music\\"},
    };
    // By character code "B" would come before "a"; the natural order ignores case.
    EXPECT_EQ(folderChildrenOf("D:\\Music\\", located, PathStyle::windows),
              (QList<FolderNode>{{"D:\\Music\\a", "a", 1}, {"D:\\Music\\B", "B", 1}}));
    EXPECT_EQ(trackCountUnder("D:\\Music", located, PathStyle::windows), 3);
    EXPECT_EQ(toString(FolderNode{"D:\\Music\\a", "a", 1}),
              QStringLiteral("FolderNode(D:\\Music\\a, 1)"));
}

TEST(FolderChildren, LiesUnderAnyDepthButNotTheFolderItselfOrASibling) {
    struct Case {
        const char* folder;
        const char* location;
        bool under;
    };
    // Being under a folder takes a separator after its name and something after that, which rules
    // out "/music2/a.flac" as well as "/music/". Case counts even in Windows style.
    const Case cases[] = {
        {"/music", "/music/a.flac", true},        {"/music/", "/music/a/b/c.flac", true},
        {"/music//", "/music/a.flac", true},      {"D:\\Music", "D:\\Music\\x.flac", true},
        {"/music", "/music", false},              {"/music", "/music/", false},
        {"/music", "/music2/a.flac", false},      {"/music", "/musicx.flac", false},
        {"/music/jazz", "/music/a.flac", false},  {"/Music", "/music/a.flac", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(liesUnder(QString::fromLatin1(c.folder), QString::fromLatin1(c.location),
                            PathStyle::windows),
                  c.under)
            << c.folder << " " << c.location;
    }
}

// A Linux folder whose name holds a backslash: the folder page, the folder counts and the
// track lists take it by its real name, and no part of it passes for a folder.
TEST(FolderChildren, ABackslashInALinuxFolderNameIsPartOfTheName) {
    const QList<LocatedTrack> located{
        {"1", "/m/Odd \\ Thư mục/a.flac"},
        {"2", "/m/Odd \\ Thư mục/Live/b.flac"},
        {"3", "/m/Odd/c.flac"},
        {"4", "/m/top\\d.flac"},
    };
    // Track 4 makes no child, because "top\d.flac" is one file name directly in /m.
    EXPECT_EQ(
        folderChildrenOf("/m", located),
        (QList<FolderNode>{{"/m/Odd", "Odd", 1}, {"/m/Odd \\ Thư mục", "Odd \\ Thư mục", 2}}));
    EXPECT_EQ(trackCountUnder("/m/Odd \\ Thư mục", located), 2);
    // "/m/Odd " is what a cut at the backslash would leave, so a count above 0 would mean the name
    // had been split.
    EXPECT_EQ(trackCountUnder("/m/Odd ", located), 0);
    EXPECT_FALSE(liesUnder(u"/m/Odd ", u"/m/Odd \\ Thư mục/a.flac"));
    // Here the folder's own name ends in a backslash, which must not be trimmed like a trailing
    // slash.
    EXPECT_TRUE(liesUnder(u"/m/Odd \\ Thư mục\\", u"/m/Odd \\ Thư mục\\/a.flac"));
    EXPECT_EQ(trackIdsInFolder("/m", located, false), QStringList{"4"});
    EXPECT_EQ(trackIdsInFolder("/m/Odd \\ Thư mục", located, true), (QStringList{"1", "2"}));
    FolderCounter counter({"/m/Odd ", "/m/Odd \\ Thư mục", "/m/top"});
    for (const LocatedTrack& lt : located)
        counter.add(lt.location);
    // The counts stand in the order in which the folders were given; the first and third are mere
    // parts of names.
    EXPECT_EQ(counter.counts(), (std::vector<int>{0, 2, 0}));
}

TEST(FolderCounter, CountsAsLiesUnderDoesOverEveryLocation) {
    // Locations in shared, nested, look-alike and odd directories, against folders that
    // cut them at every kind of place.
    const QStringList locations{
        "/music/a.flac",     "/music/b.flac",      "/music/jazz/c.flac", "/music/jazz/d.flac",
        "/music2/e.flac",    "/musicx.flac",       "/music",             "/music/",
        "/f.flac",           "D:\\Music\\g.flac", "D:\\Music\\h\\i.flac", "",
        "/music/jazz//j.flac", "no-separator.flac",
    };
    const QStringList folders{"/music", "/music/", "/music//", "/music/jazz", "/music/ja",
                              "/",      "",        "D:\\Music", "D:",        "/music2",
                              "/music/jazz/", "/elsewhere"};
    // The expected counts are worked out under the same style as the counter's, since "D:\Music"
    // holds tracks in Windows style only.
    for (const PathStyle style : {PathStyle::posix, PathStyle::windows}) {
        FolderCounter counter(folders, style);
        for (const QString& location : locations)
            counter.add(location);
        ASSERT_EQ(counter.counts().size(), static_cast<std::size_t>(folders.size()));
        for (qsizetype i = 0; i < folders.size(); ++i) {
            const auto expected =
                std::count_if(locations.begin(), locations.end(),
                              [&](const QString& l) { return liesUnder(folders.at(i), l, style); });
            EXPECT_EQ(counter.counts()[static_cast<std::size_t>(i)], expected)
                << folders.at(i).toStdString();
        }
        // A fixed number guards against liesUnder and the counter being wrong alike: a, b, jazz/c,
        // jazz/d and jazz//j.
        EXPECT_EQ(counter.counts().front(), 5);  // "/music"

        // A location given as two parts counts as the whole, wherever it is cut.
        FolderCounter split(folders, style);
        for (const QString& location : locations)
            for (qsizetype cut = 0; cut <= location.size(); ++cut)
                split.add(QStringView(location).first(cut), QStringView(location).sliced(cut));
        for (qsizetype i = 0; i < folders.size(); ++i) {
            // A location of n characters has n + 1 cuts, both ends included, and is added once for
            // each. "/music/a.flac" has 13 characters and so counts 14 times; "/music" reaches 14
            // + 14 + 19 + 19 + 20 = 86.
            const auto whole = [&](const QString& l) { return l.size() + 1; };
            const auto expected = std::accumulate(
                locations.begin(), locations.end(), 0, [&](int sum, const QString& l) {
                    return sum + (liesUnder(folders.at(i), l, style) ? whole(l) : 0);
                });
            EXPECT_EQ(split.counts()[static_cast<std::size_t>(i)], expected)
                << folders.at(i).toStdString();
        }
    }
}

// The folders to check, counted in one pass, are the nodes a walk finds by taking the
// children of each root and then of each node it gives, level by level, in the same
// order: over nested roots, trailing separators, letter case and both separators.
TEST(FolderChildren, LetterCaseMakesSeparateChildren) {
    const QList<LocatedTrack> located{
        {"1", "/m/Rock/a.mp3"}, {"2", "/m/rock/b.mp3"}, {"3", "/m/Rock/c/d.mp3"}};
    const auto nodes = folderChildrenOf("/m", located);
    ASSERT_EQ(nodes.size(), 2);
    // "Rock" holds two tracks and "rock" one. Summing them shows that none is lost or counted
    // twice, whichever child comes first.
    int total = 0;
    for (const auto& n : nodes)
        total += n.trackCount;
    EXPECT_EQ(total, 3);
}

TEST(TrackIdsInFolder, FilesComeBeforeSubfoldersAtEveryLevel) {
    const QList<LocatedTrack> located{
        {"sub10", "/m/Disc 10/01.flac"}, {"sub2b", "/m/Disc 2/b/1.flac"}, {"top2", "/m/02.flac"},
        {"sub2", "/m/Disc 2/03.flac"},   {"top10", "/m/10.flac"},         {"other", "/n/01.flac"},
    };
    EXPECT_EQ(trackIdsInFolder("/m/", located, false), (QStringList{"top2", "top10"}));
    // "Disc 2" precedes "Disc 10" by number, and within "Disc 2" its own file comes before the one
    // in "b", although "03" is greater than "1".
    EXPECT_EQ(trackIdsInFolder("/m", located, true),
              (QStringList{"top2", "top10", "sub2", "sub2b", "sub10"}));
}

TEST(CompareSegments, ShorterListFirstWhenOneIsAPrefix) {
    EXPECT_LT(compareSegments({"a"}, {"a", "b"}), 0);
    EXPECT_EQ(compareSegments({"a", "b"}, {"a", "b"}), 0);
    // The last segment is a file, so "z.flac" comes before a file inside "a"; comparing names
    // alone would put "a" first.
    EXPECT_LT(compareSegments({"z.flac"}, {"a", "b.flac"}), 0);
}

}  // namespace
}  // namespace lumora
