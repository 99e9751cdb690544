/*
 * Checks how a scan decides what to do from two hand-written inputs: the tracks already stored and
 * the files a folder walk found. Each case adds its walks to one FoundFiles, passes that with the
 * stored tracks and a scope to planScan, and compares the resulting plan field by field. The small
 * builders keep the table readable and fix the defaults that the cases lean on, such as the tag
 * version and the album id.
 */
#include "data/local/scan/reconciliation.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumora::scan {
namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// The album id is derived from the track id, so "t1" belongs to "al_t1" and the affected albums in
// a case can be read off its tracks. Version 2 is the default because a track stored with it and
// otherwise unchanged is skipped, while version 1 makes the same track due for another read.
StoredTrack stored(const char* id, const char* location, std::int64_t size, std::int64_t mtime,
                   int tagVersion = 2, std::optional<QString> artwork = std::nullopt) {
    return StoredTrack{.id = s(id),
                       .location = s(location),
                       .size = size,
                       .mtimeMs = mtime,
                       .albumId = s("al_") + s(id),
                       .artworkPath = std::move(artwork),
                       .tagVersion = tagVersion};
}

FoundFile file(const char* path, std::int64_t size, std::int64_t mtime) {
    return FoundFile{s(path), FileStat{size, mtime}};
}

// With tagsOnly set, the read carries the artwork path already stored for the track; new and
// changed files are expected with neither.
ScanPlan::Read read(const FoundFile& f, bool tagsOnly = false,
                    std::optional<QString> artwork = std::nullopt) {
    return ScanPlan::Read{f, tagsOnly, std::move(artwork)};
}

struct Case {
    const char* name;
    std::vector<StoredTrack> stored;
    // A walk is written as the files it found, whether the listing was complete, and the folders
    // that could not be listed.
    std::vector<WalkResult> walks;
    ScanScope scope;
    ScanPlan expected;
    // Empty by default, so a case that names no issue also asserts that there was none.
    std::vector<ScanIssue> issues{};
};

class Reconciliation : public ::testing::TestWithParam<Case> {};

TEST_P(Reconciliation, DecidesFromTheStoredTracksAndTheWalkAlone) {
    const Case& c = GetParam();
    FoundFiles found;
    // All walks go into the same collection before planning, which is how a file met by two walks
    // comes out as one read and one added track.
    for (const WalkResult& walk : c.walks)
        found.add(walk);
    const ScanPlan plan = planScan(c.stored, found, c.scope);
    // The order of the reads counts here, not just their content: files listed as 10, 2, 03, 1
    // have to be read as 1, 2, 03, 10.
    EXPECT_EQ(plan.reads, c.expected.reads);
    EXPECT_EQ(plan.goneIds, c.expected.goneIds);
    // Changed, upgraded and gone tracks each contribute the album they were stored under. A new
    // file contributes none, as it has no stored album yet.
    EXPECT_EQ(plan.affectedAlbums, c.expected.affectedAlbums);
    // In each case the added, updated and upgraded counts sum to the number of reads; for the
    // name-order case that is 3 + 1 + 0 = 4. Skipped files are counted but not read.
    EXPECT_EQ(plan.added, c.expected.added);
    EXPECT_EQ(plan.updated, c.expected.updated);
    EXPECT_EQ(plan.upgraded, c.expected.upgraded);
    EXPECT_EQ(plan.skipped, c.expected.skipped);
    EXPECT_EQ(plan.changesNothing(), c.expected.changesNothing());
    // Issues are kept by the collected walks and not by the plan, so they are checked on the
    // former.
    EXPECT_EQ(found.issues(), c.issues);
}

// The scope limits which stored tracks may be declared gone: a track missing from the walk is gone
// if it lies at or below a target and not below an excluded path. With an empty scope no track is
// gone.
const ScanScope kMusic{.targets = {s("/m")}, .excluded = {}};

// A file counts as unchanged when both size and time match: 10/20 against 10/20 is skipped, while
// 11/20 or 10/21 is an update. If both match but the tag version is 1, the file is read for its
// tags alone and counted as upgraded, not updated. Targets match whole path components, so
// refreshing /m/a removes the track in /m/a and leaves the one in /m/ab, and a target may also be
// a single file.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reconciliation,
    ::testing::Values(
        Case{.name = "new",
             .stored = {},
             .walks = {{{file("/m/a/1.flac", 10, 20)}, true, {}}},
             .scope = kMusic,
             .expected = {.reads = {read(file("/m/a/1.flac", 10, 20))}, .added = 1}},
        Case{.name = "changed_size",
             .stored = {stored("t1", "/m/a/1.flac", 10, 20)},
             .walks = {{{file("/m/a/1.flac", 11, 20)}, true, {}}},
             .scope = kMusic,
             .expected = {.reads = {read(file("/m/a/1.flac", 11, 20))},
                          .affectedAlbums = {s("al_t1")},
                          .updated = 1}},
        Case{.name = "changed_time",
             .stored = {stored("t1", "/m/a/1.flac", 10, 20)},
             .walks = {{{file("/m/a/1.flac", 10, 21)}, true, {}}},
             .scope = kMusic,
             .expected = {.reads = {read(file("/m/a/1.flac", 10, 21))},
                          .affectedAlbums = {s("al_t1")},
                          .updated = 1}},
        Case{.name = "unchanged",
             .stored = {stored("t1", "/m/a/1.flac", 10, 20)},
             .walks = {{{file("/m/a/1.flac", 10, 20)}, true, {}}},
             .scope = kMusic,
             .expected = {.skipped = 1}},
        Case{.name = "unchanged_but_read_by_the_first_tag_reader",
             .stored = {stored("t1", "/m/a/1.flac", 10, 20, 1, s("/art/x.jpg"))},
             .walks = {{{file("/m/a/1.flac", 10, 20)}, true, {}}},
             .scope = kMusic,
             .expected = {.reads = {read(file("/m/a/1.flac", 10, 20), true, s("/art/x.jpg"))},
                          .affectedAlbums = {s("al_t1")},
                          .upgraded = 1}},
        Case{.name = "gone",
             .stored = {stored("t1", "/m/a/1.flac", 10, 20), stored("t2", "/m/a/2.flac", 10, 20)},
             .walks = {{{file("/m/a/1.flac", 10, 20)}, true, {}}},
             .scope = kMusic,
             .expected = {.goneIds = {s("t2")}, .affectedAlbums = {s("al_t2")}, .skipped = 1}},
        // However the file system listed them, files are read (and stored) in name order
        // with numbers by value, so untagged tracks keep their folder's order.
        Case{.name = "read_in_name_order",
             .stored = {stored("t1", "/m/a/03.flac", 10, 20)},
             .walks = {{{file("/m/a/10 x.flac", 1, 1), file("/m/a/2 x.flac", 1, 1),
                         file("/m/a/03.flac", 11, 20), file("/m/a/1 x.flac", 1, 1)},
                        true,
                        {}}},
             .scope = kMusic,
             .expected = {.reads = {read(file("/m/a/1 x.flac", 1, 1)),
                                    read(file("/m/a/2 x.flac", 1, 1)),
                                    read(file("/m/a/03.flac", 11, 20)),
                                    read(file("/m/a/10 x.flac", 1, 1))},
                          .affectedAlbums = {s("al_t1")},
                          .added = 3,
                          .updated = 1}},
        Case{.name = "found_twice_counts_once",
             .stored = {},
             .walks = {{{file("/m/a/1.flac", 10, 20)}, true, {}},
                       {{file("/m/a/1.flac", 10, 20)}, true, {}}},
             .scope = kMusic,
             .expected = {.reads = {read(file("/m/a/1.flac", 10, 20))}, .added = 1}},
        // A library folder whose walk was incomplete is left out of the scope: none of its
        // tracks is gone, and the folder that could not be listed is an issue.
        Case{.name = "folder_that_fails_to_list",
             .stored = {stored("t1", "/m/a/1.flac", 10, 20), stored("t2", "/m/b/2.flac", 10, 20)},
             .walks = {{{file("/m/a/1.flac", 10, 20)}, false, {s("/m/b")}}},
             .scope = {},
             .expected = {.skipped = 1},
             .issues = {{s("/m/b"), s("This folder could not be listed; its tracks were kept.")}}},
        // A refreshed folder that could not be listed whole keeps every track below it.
        Case{
            .name = "refresh_of_a_folder_that_fails_to_list",
            .stored = {stored("t1", "/m/a/1.flac", 10, 20), stored("t2", "/m/a/x/2.flac", 10, 20)},
            .walks = {{{}, false, {s("/m/a/x")}}},
            .scope = {.targets = {s("/m/a")}, .excluded = {s("/m/a")}},
            .expected = {},
            .issues = {{s("/m/a/x"), s("This folder could not be listed; its tracks were kept.")}}},
        Case{.name = "refresh_of_folder_a_beside_ab",
             .stored = {stored("t1", "/m/a/1.flac", 10, 20), stored("t2", "/m/ab/2.flac", 10, 20)},
             .walks = {{{}, true, {}}},
             .scope = {.targets = {s("/m/a")}, .excluded = {}},
             .expected = {.goneIds = {s("t1")}, .affectedAlbums = {s("al_t1")}}},
        Case{.name = "refresh_of_one_file",
             .stored = {stored("t1", "/m/a/1.flac", 10, 20), stored("t2", "/m/a/2.flac", 10, 20)},
             .walks = {{{file("/m/a/1.flac", 12, 20)}, true, {}}},
             .scope = {.targets = {s("/m/a/1.flac")}, .excluded = {}},
             .expected = {.reads = {read(file("/m/a/1.flac", 12, 20))},
                          .affectedAlbums = {s("al_t1")},
                          .updated = 1}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora::scan
