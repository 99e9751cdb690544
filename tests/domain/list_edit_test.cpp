#include "domain/list_edit.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lumora {
namespace {

// A record of a test list: where it stood in the first list (-1: new since), and
// whether an edit wrote it.
struct Rec {
    int origin = -1;
    bool written = false;
    friend bool operator==(const Rec&, const Rec&) = default;
};
using Recs = std::vector<Rec>;

// The list an edit makes of list: the kept records in their order, those it writes
// marked, new ones where it puts them; none when the edit has another form (a position
// out of place, a new record that is not last, a removal repeated or out of order).
std::optional<Recs> edited(const Recs& list, const ListEdit& edit) {
    std::set<qsizetype> gone;
    qsizetype last = -1;
    for (const qsizetype at : edit.removed) {
        if (at <= last || at >= static_cast<qsizetype>(list.size()))
            return std::nullopt;
        last = at;
        gone.insert(at);
    }
    Recs next;
    std::vector<qsizetype> from;  // each kept record's position in list
    for (qsizetype i = 0; i < static_cast<qsizetype>(list.size()); ++i) {
        if (!gone.contains(i)) {
            next.push_back(list[static_cast<std::size_t>(i)]);
            from.push_back(i);
        }
    }
    for (const auto& [before, after] : edit.written) {
        if (before < 0) {
            if (after != static_cast<qsizetype>(next.size()))
                return std::nullopt;
            next.push_back({-1, true});
            continue;
        }
        if (after >= static_cast<qsizetype>(from.size()) ||
            from[static_cast<std::size_t>(after)] != before)
            return std::nullopt;
        next[static_cast<std::size_t>(after)].written = true;
    }
    return next;
}

TEST(ListEditTest, TwoEditsJoinedMakeWhatTheyMakeOneAfterTheOther) {
    struct Case {
        const char* name;
        int size;
        ListEdit first;
        ListEdit then;
    };
    const Case cases[] = {
        {"each changes a kept record", 5, {0, {{1, 1}}, {}}, {0, {{3, 3}}, {}}},
        {"a change after a later removal", 5, {0, {{3, 2}}, {0}}, {0, {}, {1}}},
        {"an added record after a later removal", 5, {0, {{-1, 5}}, {}}, {0, {}, {0}}},
        {"removals, changes and additions on both sides",
         5,
         {0, {{3, 2}, {-1, 4}}, {1}},
         {0, {{4, 3}, {-1, 4}}, {1}}},
        {"one record changed by both", 5, {0, {{2, 2}}, {}}, {0, {{2, 2}}, {}}},
        {"changed, then removed", 5, {0, {{2, 2}}, {}}, {0, {}, {2}}},
        {"added, then removed", 5, {0, {{-1, 5}}, {}}, {0, {}, {5}}},
        {"added, then changed", 5, {0, {{-1, 5}}, {}}, {0, {{5, 5}}, {}}},
        {"many of each",
         8,
         {0, {{4, 2}, {-1, 5}}, {1, 2, 6}},
         {0, {{1, 0}, {5, 3}, {-1, 4}}, {0, 3}}},
        {"everything removed, then one added", 3, {0, {}, {0, 1, 2}}, {0, {{-1, 0}}, {}}},
    };
    for (const Case& c : cases) {
        Recs list;
        for (int i = 0; i < c.size; ++i)
            list.push_back({i, false});
        const std::optional<Recs> between = edited(list, c.first);
        ASSERT_TRUE(between) << c.name << ": the first edit";
        const std::optional<Recs> stepwise = edited(*between, c.then);
        ASSERT_TRUE(stepwise) << c.name << ": the second edit";
        const ListEdit joined = followedBy(c.first, c.then, c.size);
        EXPECT_EQ(joined.from, c.first.from) << c.name;
        const std::optional<Recs> atOnce = edited(list, joined);
        ASSERT_TRUE(atOnce) << c.name << ": the joined edit";
        EXPECT_EQ(*atOnce, *stepwise) << c.name;
    }
}

}  // namespace
}  // namespace lumora
