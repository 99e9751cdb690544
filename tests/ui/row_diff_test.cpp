/*
 * Checks the diff that turns one track list into another through row edits. Ids first become keys
 * that number repeated tracks, diffRows() compares two key lists, and applyRowEdits() replays the
 * result on the old list. A table pins the exact edits for small cases, further tests cover the
 * limit on moves, and a seeded random run checks that replaying the edits gives the new list.
 */
#include "ui/tracks/row_diff.h"

#include <QHash>

#include <gtest/gtest.h>

#include <random>

namespace lumora::ui {
namespace {

// Each letter stands for one track, so a repeated letter is a repeated track: "abab" gives a0, b0,
// a1, b1.
std::vector<RowKey> keys(const char* letters) {
    QStringList ids;
    for (const char* c = letters; *c; ++c)
        ids << QString(QLatin1Char(*c));
    return rowKeysOf(ids);
}

int countOf(const QList<RowEdit>& edits, RowEdit::Kind kind) {
    int n = 0;
    for (const RowEdit& e : edits)
        n += e.kind == kind;
    return n;
}

TEST(RowDiff, KeysCountEarlierRowsOfTheSameTrack) {
    const std::vector<RowKey> k = keys("abab");
    EXPECT_EQ(k[0], (RowKey{QStringLiteral("a"), 0}));
    EXPECT_EQ(k[2], (RowKey{QStringLiteral("a"), 1}));
    EXPECT_EQ(k[3], (RowKey{QStringLiteral("b"), 1}));

    // Many ids, most of them repeated, in a random order.
    std::mt19937 random(7);
    QStringList ids;
    for (int i = 0; i < 5000; ++i)
        ids << QStringLiteral("tr_%1").arg(random() % 700);
    const std::vector<RowKey> many = rowKeysOf(ids);
    ASSERT_EQ(many.size(), 5000u);
    // A first lookup inserts 0 and the post-increment returns the count before this row, which is
    // the number its key must carry.
    QHash<QString, int> earlier;
    for (int i = 0; i < ids.size(); ++i)
        EXPECT_EQ(many[static_cast<std::size_t>(i)], (RowKey{ids[i], earlier[ids[i]]++})) << i;
}

TEST(RowDiff, FewestRangesForCommonChanges) {
    struct Case {
        const char* from;
        const char* to;
        QList<RowEdit> edits;
    };
    // Both ends of a range are inclusive, and each edit sees the list as the earlier ones left it.
    // For "abcde" to "xbdy" the removals leave "bd", inserting at 0 gives "xbd" and inserting at 3
    // gives "xbdy". A move's last number is the row's index after it has been lifted out: "a"
    // taken from "abcde" goes in at 3 of "bcde".
    const Case cases[] = {
        {"abcd", "abcd", {}},
        {"abcd", "xabcd", {{RowEdit::insert, 0, 0, 0}}},
        {"abcd", "abxycd", {{RowEdit::insert, 2, 3, 0}}},
        {"abcd", "acd", {{RowEdit::remove, 1, 1, 0}}},
        {"abcdef", "adef", {{RowEdit::remove, 1, 2, 0}}},
        // Rows only coming in, or only going, at several places.
        {"abcd", "xabycd", {{RowEdit::insert, 0, 0, 0}, {RowEdit::insert, 3, 3, 0}}},
        {"abcdef",
         "bdf",
         {{RowEdit::remove, 4, 4, 0}, {RowEdit::remove, 2, 2, 0}, {RowEdit::remove, 0, 0, 0}}},
        // A drag: one row moves, whichever way.
        {"abcde", "bcdae", {{RowEdit::move, 0, 0, 3}}},
        {"abcde", "aebcd", {{RowEdit::move, 4, 4, 1}}},
        // Removals last to first, then insertions first to last.
        {"abcde",
         "xbdy",
         {{RowEdit::remove, 4, 4, 0},
          {RowEdit::remove, 2, 2, 0},
          {RowEdit::remove, 0, 0, 0},
          {RowEdit::insert, 0, 0, 0},
          {RowEdit::insert, 3, 3, 0}}},
        {"", "ab", {{RowEdit::insert, 0, 1, 0}}},
        {"ab", "", {{RowEdit::remove, 0, 1, 0}}},
    };
    for (const Case& c : cases) {
        const std::vector<RowKey> from = keys(c.from);
        const std::vector<RowKey> to = keys(c.to);
        EXPECT_EQ(diffRows(from, to), c.edits) << c.from << " -> " << c.to;
    }
}

TEST(RowDiff, TooManyMovesReplaceTheChangedStretch) {
    const std::vector<RowKey> from = keys("abcdefgh");
    const std::vector<RowKey> to = keys("ahgfedcb");
    const QList<RowEdit> edits = diffRows(from, to, 3);
    // The shared leading "a" stays, and only rows 1 to 7 are replaced.
    EXPECT_EQ(edits, (QList<RowEdit>{{RowEdit::remove, 1, 7, 0}, {RowEdit::insert, 1, 7, 0}}));
    // Of the seven reversed rows only one can keep its place, so the other six move. That is over
    // the limit of 3 and under 64.
    EXPECT_EQ(countOf(diffRows(from, to, 64), RowEdit::move), 6);
    // With no moves allowed, even one moved row replaces the stretch.
    EXPECT_EQ(diffRows(keys("abcde"), keys("bcdae"), 0),
              (QList<RowEdit>{{RowEdit::remove, 0, 3, 0}, {RowEdit::insert, 0, 3, 0}}));
}

TEST(RowDiff, ApplyingTheEditsGivesTheNewList) {
    std::mt19937 random(1234);
    for (int round = 0; round < 2000; ++round) {
        const auto make = [&] {
            QStringList ids;
            const int n = static_cast<int>(random() % 16);
            // Up to 15 rows drawn from eight ids make repeats common, and a length of 0 brings in
            // empty lists.
            for (int i = 0; i < n; ++i)
                ids << QString::number(random() % 8);
            return rowKeysOf(ids);
        };
        const std::vector<RowKey> from = make();
        const std::vector<RowKey> to = make();
        // A limit of 0 rules out every move, 2 is often too few, and 64 is more than these short
        // lists can need.
        for (int maxMoves : {0, 2, 64}) {
            std::vector<RowKey> list = from;
            const QList<RowEdit> edits = diffRows(from, to, maxMoves);
            applyRowEdits(list, edits, to);
            ASSERT_EQ(list, to) << round;
            EXPECT_LE(countOf(edits, RowEdit::move), maxMoves);
        }
    }
}

}  // namespace
}  // namespace lumora::ui
