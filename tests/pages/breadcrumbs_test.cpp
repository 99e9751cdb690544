// The breadcrumb chips of a folder path under the library folders.

#include "features/folders/breadcrumbs.h"

#include <gtest/gtest.h>

namespace lumora::folders {
namespace {

// One row of a table: the path opened, the library folders, and the label and path of each crumb
// expected. An empty crumbs list means that the path lies under none of the roots.
struct Case {
    const char* name;
    QString path;
    QStringList roots;
    QList<Breadcrumb> crumbs;
};

// Decodes as UTF-8, which the Vietnamese folder name in the Linux table needs.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

TEST(Breadcrumbs, Table) {
    // The first crumb is the chosen root, labelled with its whole trimmed path; each later crumb
    // is labelled with one folder name and carries the path down to that folder. Among roots that
    // contain the path the longest wins, so D:\Music\Rock beats D:\Music for D:\Music\Rock\80s and
    // leaves two crumbs instead of three.
    const QList<Case> cases = {
        {"drive path",
         s("D:\\Music\\Rock\\80s"),
         {s("D:\\Music")},
         {{s("D:\\Music"), s("D:\\Music")},
          {s("Rock"), s("D:\\Music\\Rock")},
          {s("80s"), s("D:\\Music\\Rock\\80s")}}},
        {"nested roots take the deepest",
         s("D:\\Music\\Rock\\80s"),
         {s("D:\\Music"), s("D:\\Music\\Rock")},
         {{s("D:\\Music\\Rock"), s("D:\\Music\\Rock")}, {s("80s"), s("D:\\Music\\Rock\\80s")}}},
        {"doubled separator skipped",
         s("D:/Music/Rock//80s"),
         {s("D:/Music")},
         {{s("D:/Music"), s("D:/Music")},
          {s("Rock"), s("D:/Music/Rock")},
          {s("80s"), s("D:/Music/Rock/80s")}}},
        // The separator after the root joins every crumb; the last one is the path itself.
        {"separator after the root",
         s("D:\\Music/Rock"),
         {s("D:\\Music")},
         {{s("D:\\Music"), s("D:\\Music")}, {s("Rock"), s("D:\\Music/Rock")}}},
        {"separator after the root joins all",
         s("D:\\Music\\Rock/80s"),
         {s("D:\\Music")},
         {{s("D:\\Music"), s("D:\\Music")},
          {s("Rock"), s("D:\\Music\\Rock")},
          {s("80s"), s("D:\\Music\\Rock\\80s")}}},
        {"drive root trimmed",
         s("C:\\Music\\Jazz"),
         {s("C:\\")},
         {{s("C:"), s("C:")}, {s("Music"), s("C:\\Music")}, {s("Jazz"), s("C:\\Music\\Jazz")}}},
        {"drive root without separator",
         s("C:\\Music"),
         {s("C:")},
         {{s("C:"), s("C:")}, {s("Music"), s("C:\\Music")}}},
        {"linux path",
         s("/home/u/Music/Rock/80s"),
         {s("/home/u/Music")},
         {{s("/home/u/Music"), s("/home/u/Music")},
          {s("Rock"), s("/home/u/Music/Rock")},
          {s("80s"), s("/home/u/Music/Rock/80s")}}},
        {"trailing separators on path and root",
         s("/home/u/Music/Rock//"),
         {s("/home/u/Music/")},
         {{s("/home/u/Music"), s("/home/u/Music")}, {s("Rock"), s("/home/u/Music/Rock")}}},
        {"the root itself",
         s("/home/u/Music"),
         {s("/home/u/Music")},
         {{s("/home/u/Music"), s("/home/u/Music")}}},
        {"a longer sibling name is no continuation",
         s("/home/u/Music2/a"),
         {s("/home/u/Music")},
         {}},
        {"outside every root", s("/srv/x"), {s("/home/u/Music")}, {}},
        {"no path", QString(), {s("D:\\Music")}, {}},
        {"no roots", s("/home/u/Music"), {}, {}},
        {"equal length roots: the first wins",
         s("/a/b"),
         {s("/a/b/"), s("/a/b")},
         {{s("/a/b"), s("/a/b")}}},
        {"file-system root",
         s("/home/u"),
         {s("/")},
         {{s("/"), s("/")}, {s("home"), s("/home")}, {s("u"), s("/home/u")}}},
        {"file-system root and a deeper root",
         s("/home/u/Music/Rock"),
         {s("/"), s("/home/u/Music")},
         {{s("/home/u/Music"), s("/home/u/Music")}, {s("Rock"), s("/home/u/Music/Rock")}}},
        {"file-system root opened", s("/"), {s("/")}, {{s("/"), s("/")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole table runs in the Windows style, where both slashes separate. Its Linux paths
        // hold forward slashes only, so they split in the same way here.
        const QList<Breadcrumb> got = breadcrumbsFor(c.path, c.roots, platform::PathStyle::windows);
        // Stops this test on a wrong count, since the loop reads both lists at the same index.
        ASSERT_EQ(got.size(), c.crumbs.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].label, c.crumbs[i].label) << i;
            EXPECT_EQ(got[i].path, c.crumbs[i].path) << i;
        }
    }
}

// Linux paths: a backslash is part of a folder's name, never a crumb of its own.
TEST(Breadcrumbs, ABackslashBelongsToALinuxFolderName) {
    // These rows run in the default style, where only the forward slash separates. In the last one
    // /m\x is therefore a single name beside /m and gets no crumbs; read in the Windows style, it
    // would be a folder x inside /m.
    const QList<Case> cases = {
        {"a backslash inside a name",
         s("/home/u/Music/Odd \\ Thư mục/Live"),
         {s("/home/u/Music")},
         {{s("/home/u/Music"), s("/home/u/Music")},
          {s("Odd \\ Thư mục"), s("/home/u/Music/Odd \\ Thư mục")},
          {s("Live"), s("/home/u/Music/Odd \\ Thư mục/Live")}}},
        {"a root whose name ends in a backslash",
         s("/m\\/Rock"),
         {s("/m\\")},
         {{s("/m\\"), s("/m\\")}, {s("Rock"), s("/m\\/Rock")}}},
        {"a sibling that only looks like a continuation", s("/m\\x"), {s("/m")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares whole lists, so count, order, labels and paths all have to match at once.
        EXPECT_EQ(breadcrumbsFor(c.path, c.roots), c.crumbs);
    }
}

TEST(Breadcrumbs, TrimKeepsALoneSeparator) {
    EXPECT_EQ(trimSeparators(s("/")), s("/"));
    EXPECT_EQ(trimSeparators(s("C:\\"), platform::PathStyle::windows), s("C:"));
    EXPECT_EQ(trimSeparators(s("/a//")), s("/a"));
    EXPECT_EQ(trimSeparators(s("\\\\"), platform::PathStyle::windows), s("\\"));
    EXPECT_EQ(trimSeparators(s("/a\\")), s("/a\\"));
}

}  // namespace
}  // namespace lumora::folders
