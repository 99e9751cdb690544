// The queue's rows: the split around the current item, moves that keep the current item,
// rows that leave (swiped or removed elsewhere) with stable keys over 250 ms of a manual
// clock, changes that apply at once, reduced motion, and clearing in one published state.
#include "features/queue/queue_list_model.h"
#include "features/queue/queue_split.h"
#include "features/queue/queue_view_model.h"

#include "manual_clock.h"
#include "model_tester.h"
#include "test_strings.h"
#include "track_sources_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>

namespace lumora::queue {
namespace {

using namespace std::chrono_literals;
using lumora::test::qs;
using player::PlayerState;
using player::QueueItem;
using ui::TrackListModel;

// Reduces items to their uids, so that orders can be compared as plain lists and a failure prints
// readably.
QStringList uidsOf(const QList<QueueItem>& items) {
    QStringList out;
    for (const QueueItem& item : items)
        out << item.uid;
    return out;
}

// Joins a player, a manual clock and the view model bound to them. Tests change the queue through
// the player or the view model and read the rows back from the upcoming list. Time stands still
// until a test advances the clock, so a transition can be stopped at an exact millisecond.
class QueueModelTest : public ::testing::Test {
protected:
    QueueModelTest() {
        // The library holds tr_0 to tr_11, which is why play() takes at most 12 tracks.
        for (int i = 0; i < 12; ++i) {
            src_.add(lumora::test::makeTrack(QStringLiteral("tr_%1").arg(i),
                                             QStringLiteral("Song %1").arg(i)));
        }
        // Bound on an empty queue, so that the testers see the first fill too.
        view_.bind(src_.view(), clock_, nullptr);
        // The testers check the models' signals and indexes on each change, so a wrong begin or
        // end call fails the test that causes it.
        lumora::test::attachModelTester(view_.current());
        lumora::test::attachModelTester(view_.upcoming());
    }

    // Plays n tracks from the item at start; their uids.
    QStringList play(int n, int start, std::optional<QString> label = std::nullopt) {
        QStringList ids;
        for (int i = 0; i < n; ++i)
            ids << QStringLiteral("tr_%1").arg(i);
        std::optional<player::PlayContext> context;
        // Without a label the queue is played with no context at all, and not with an unnamed one.
        if (label)
            context = player::PlayContext{player::PlayContextType::Album, qs("al_1"), label};
        src_.player.playTracks(ids, context, start);
        // Uids are given by the player and differ from the track ids, so they are read back from
        // its state once the queue is there.
        return uidsOf(src_.player.state().queue);
    }

    QueueListModel& upcoming() { return *view_.upcoming(); }
    // Reads the rows as the list shows them, including rows that are still leaving. During a
    // transition this can be longer than the player's upcoming items.
    QStringList rowUids() {
        QStringList out;
        for (int i = 0; i < upcoming().count(); ++i)
            out << upcoming().uidAt(i);
        return out;
    }
    // Keys identify rows across changes. Comparing them before and after shows whether a row was
    // kept or replaced by a new one.
    QStringList rowKeys() {
        QStringList out;
        for (int i = 0; i < upcoming().count(); ++i)
            out << upcoming().data(upcoming().index(i), TrackListModel::KeyRole).toString();
        return out;
    }
    // The rows on their way out: no longer upcoming in the player, but still in the list.
    QStringList leavingUids() {
        QStringList out;
        for (int i = 0; i < upcoming().count(); ++i) {
            if (upcoming().leavingAt(i))
                out << upcoming().uidAt(i);
        }
        return out;
    }
    // Needs a current item, as the result of currentItem() is used without a check.
    QString currentUid() const { return src_.player.state().currentItem()->uid; }

    // The order matters: view_ is bound to the sources and the clock, and being declared last it
    // is destroyed first.
    lumora::test::TrackSources src_;
    player::test::ManualClock clock_;
    QueueViewModel view_;
};

TEST_F(QueueModelTest, SplitsAroundTheCurrentIndex) {
    // A state built by hand, so the split is tested without a player. Index -1 means no current
    // item, and then the whole queue is upcoming.
    PlayerState state;
    for (int i = 0; i < 4; ++i)
        state.queue << QueueItem{QStringLiteral("q%1").arg(i + 1), QStringLiteral("tr_%1").arg(i)};
    struct Case {
        int index;
        const char* current;
        QStringList upcoming;
    };
    const Case cases[] = {
        {-1, "", {qs("q1"), qs("q2"), qs("q3"), qs("q4")}},
        {0, "q1", {qs("q2"), qs("q3"), qs("q4")}},
        {3, "q4", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        state.currentIndex = c.index;
        const QueueSplit split = splitQueue(state);
        // Without a current item this compares a null QString with an empty one, which Qt treats
        // as equal.
        EXPECT_EQ(split.current ? split.current->uid : QString(), qs(c.current));
        EXPECT_EQ(split.upcomingCount(), c.upcoming.size());
        EXPECT_EQ(upcomingUids(state), c.upcoming);
    }

    // The rows follow the player: the first item, then the last.
    const QStringList uids = play(4, 0);
    EXPECT_EQ(view_.currentUid(), uids[0]);
    EXPECT_EQ(view_.current()->count(), 1);
    EXPECT_EQ(rowUids(), uids.mid(1));
    // A row's key is its item's uid behind "row-".
    EXPECT_EQ(rowKeys(),
              (QStringList{qs("row-") + uids[1], qs("row-") + uids[2], qs("row-") + uids[3]}));
    // Jumping from the first item to the last leaves nothing upcoming. The three rows leave, among
    // them the one whose item has just become current.
    src_.player.jumpTo(uids[3]);
    EXPECT_EQ(view_.currentUid(), uids[3]);
    EXPECT_EQ(leavingUids(), uids.mid(1)) << "the items passed over leave the list";
    clock_.advance(250ms);
    EXPECT_TRUE(rowUids().isEmpty());
    // No upcoming rows is not the same as an empty queue: the current item is still there.
    EXPECT_FALSE(view_.hasUpcoming());
    EXPECT_FALSE(view_.empty());
}

TEST_F(QueueModelTest, MovesArriveWithTheirQueueIndexesAndKeepTheCurrentItem) {
    struct Case {
        const char* name;
        int from;
        int to;
        std::vector<int> order;  // the upcoming items afterwards, by their old positions
    };
    // Positions count upcoming rows, and the target is the place the row has afterwards: moving 0
    // to 3 turns 0, 1, 2, 3 into 1, 2, 3, 0.
    const Case cases[] = {
        {"up", 1, 0, {1, 0, 2, 3}},
        {"down by one", 1, 2, {0, 2, 1, 3}},
        {"to the end", 0, 3, {1, 2, 3, 0}},
        {"in place", 2, 2, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Item 1 of 6 is current, so there is one item before it and four upcoming rows, uids[2]
        // to uids[5].
        const QStringList uids = play(6, 1);
        const QStringList before = rowUids();
        ASSERT_EQ(before, uids.mid(2));
        // The second upcoming item to the first place: (current + 2, current + 1).
        const auto firstPlace = queueMove(splitQueue(src_.player.state()), 1, 0);
        ASSERT_TRUE(firstPlace.has_value());
        EXPECT_EQ(firstPlace->first, 3);
        EXPECT_EQ(firstPlace->second, 2);

        // The spies are made after play(), so they count the signals of the move and not those of
        // filling the list.
        QSignalSpy moved(&upcoming(), &QAbstractItemModel::rowsMoved);
        QSignalSpy removed(&upcoming(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&upcoming(), &QAbstractItemModel::rowsInserted);
        view_.move(c.from, c.to);

        QStringList expected;
        for (int at : c.order)
            expected << before[at];
        EXPECT_EQ(rowUids(), expected);
        // The part up to the current item must be untouched, and the rest must match the rows.
        EXPECT_EQ(uidsOf(src_.player.state().queue), (uids.mid(0, 2) + expected));
        EXPECT_EQ(src_.player.state().currentIndex, 1);
        EXPECT_EQ(currentUid(), uids[1]);
        EXPECT_EQ(view_.currentUid(), uids[1]);
        // Moving a row onto itself sends no signal. Any other move is a single rowsMoved and not a
        // removal with an insertion, which would lose the row's identity.
        EXPECT_EQ(moved.size(), c.from == c.to ? 0 : 1);
        EXPECT_EQ(removed.size(), 0);
        EXPECT_EQ(inserted.size(), 0);
        EXPECT_FALSE(upcoming().transitionRunning()) << "a move shows at once";
    }
}

TEST_F(QueueModelTest, RemovedRowsLeaveOverTheirTransitionWithStableKeys) {
    struct Case {
        const char* name;
        bool swiped;
    };
    // Both ways of removing go through the same checks. They differ in who starts the removal and
    // in the row's swiped role.
    for (const Case c : {Case{"swiped", true}, Case{"removed elsewhere", false}}) {
        SCOPED_TRACE(c.name);
        // Item 0 is current, so uids[2], the item removed below, is row 1 of four.
        const QStringList uids = play(5, 0);
        const QStringList keys = rowKeys();
        QSignalSpy removed(&upcoming(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&upcoming(), &QAbstractItemModel::rowsInserted);
        QSignalSpy started(&upcoming(), &QueueListModel::transitionStarted);

        if (c.swiped)
            view_.swipeRemove(uids[2]);
        else
            src_.player.removeFromQueue(uids[2]);

        // Gone from the queue at once; its row stays, leaving, as the others keep theirs.
        EXPECT_FALSE(uidsOf(src_.player.state().queue).contains(uids[2]));
        EXPECT_EQ(started.size(), 1);
        EXPECT_TRUE(upcoming().transitionRunning());
        // The keys still include the leaving row, so the list has not changed its length or order
        // yet.
        EXPECT_EQ(rowKeys(), keys);
        EXPECT_EQ(leavingUids(), QStringList{uids[2]});
        EXPECT_EQ(upcoming().data(upcoming().index(1), QueueListModel::SwipedRole).toBool(),
                  c.swiped);

        // A drop meanwhile is ignored.
        view_.move(0, 2);
        EXPECT_EQ(uidsOf(src_.player.state().queue),
                  (QStringList{uids[0], uids[1], uids[3], uids[4]}));

        // Stops one millisecond short of the 250, where the row must still be there. The next
        // millisecond removes it.
        clock_.advance(249ms);
        EXPECT_EQ(upcoming().count(), 4);
        clock_.advance(1ms);
        EXPECT_FALSE(upcoming().transitionRunning());
        EXPECT_EQ(rowKeys(), (QStringList{keys[0], keys[2], keys[3]}));
        ASSERT_EQ(removed.size(), 1);
        // Arguments 1 and 2 of rowsRemoved are the first and last row, here both row 1.
        EXPECT_EQ(removed[0][1].toInt(), 1);
        EXPECT_EQ(removed[0][2].toInt(), 1);
        EXPECT_EQ(inserted.size(), 0) << "no row came back under a new identity";
    }
}

TEST_F(QueueModelTest, AddsAndMovesApplyAtOnceAndEndATransition) {
    const QStringList uids = play(5, 0);
    // Starts a transition that the changes below must cut short.
    src_.player.removeFromQueue(uids[1]);
    ASSERT_TRUE(upcoming().transitionRunning());

    // An addition during the transition: the leaving row goes and the new one comes now.
    src_.player.addToQueue({qs("tr_9")});
    EXPECT_FALSE(upcoming().transitionRunning());
    const QString added = src_.player.state().queue.last().uid;
    // Four rows: the three that stayed and the added one at the end, with the leaving row gone
    // although its 250 ms have not passed.
    EXPECT_EQ(rowUids(), (QStringList{uids[2], uids[3], uids[4], added}));
    EXPECT_TRUE(leavingUids().isEmpty());

    // Played next, and moved: at once as well.
    src_.player.playNext({qs("tr_10")});
    // Played next means right after the current item, which is at index 0.
    const QString next = src_.player.state().queue[1].uid;
    EXPECT_EQ(rowUids().first(), next);
    // Row 0 of five goes to the last place, so the item just put first ends up behind the added
    // one.
    view_.move(0, 4);
    EXPECT_EQ(rowUids(), (QStringList{uids[2], uids[3], uids[4], added, next}));
    EXPECT_FALSE(upcoming().transitionRunning());
    // Well past the end of the transition that was cut short, to show that no leftover timer still
    // changes the rows.
    clock_.advance(1s);
    EXPECT_EQ(rowUids(), (QStringList{uids[2], uids[3], uids[4], added, next}));
}

TEST_F(QueueModelTest, UnderReducedMotionRowsLeaveAtOnce) {
    // Set before the queue is filled. With reduced motion a removal takes its row out directly, so
    // the clock is not advanced here at all.
    view_.setReducedMotion(true);
    EXPECT_TRUE(upcoming().reducedMotion());
    const QStringList uids = play(5, 0);
    QSignalSpy started(&upcoming(), &QueueListModel::transitionStarted);
    view_.swipeRemove(uids[1]);
    src_.player.removeFromQueue(uids[3]);
    // Neither the swipe nor the player's removal may start a transition, not even one of zero
    // length.
    EXPECT_EQ(started.size(), 0);
    EXPECT_FALSE(upcoming().transitionRunning());
    EXPECT_EQ(rowUids(), (QStringList{uids[2], uids[4]}));
}

TEST_F(QueueModelTest, ClearingPublishesOneStateAndEveryRowLeavesTogether) {
    // Twelve tracks from index 1 leave ten rows after the current item, and the label gives the
    // context that the two texts name.
    const QStringList uids = play(12, 1, qs("Mùa thu"));
    EXPECT_EQ(view_.fromText(), qs(" · from Mùa thu"));
    EXPECT_EQ(view_.nextTitle(), qs("Next · from Mùa thu"));
    int publications = 0;
    QObject watcher;
    // Registered after play(), so the count covers the clearing alone. Removing the ten items
    // separately would publish ten states and let listeners see half-cleared queues.
    src_.player.stateHolder().listen(&watcher, [&](const PlayerState&) { ++publications; });

    view_.clearUpcoming();

    EXPECT_EQ(publications, 1);
    const PlayerState& state = src_.player.state();
    EXPECT_EQ(uidsOf(state.queue), uids.mid(0, 2));
    // The items removed all lie behind the current one, so its index stays and playback goes on.
    EXPECT_EQ(state.currentIndex, 1);
    EXPECT_TRUE(state.isPlaying);
    EXPECT_EQ(view_.currentUid(), uids[1]);
    // The queue is down to two items, but the ten rows remain until the clock passes their
    // transition.
    EXPECT_EQ(leavingUids(), uids.mid(2)) << "the ten rows fade together";
    clock_.advance(250ms);
    EXPECT_EQ(upcoming().count(), 0);
    EXPECT_FALSE(view_.hasUpcoming());
}

// An edit anywhere in a queue leaves the rows the player's upcoming items, each at its
// position, told by one range signal, and the rows after it told of their new positions.
TEST_F(QueueModelTest, RowsFollowEditsAtTheStartMiddleAndEnd) {
    enum class Edit { remove, move, shuffle };
    struct Case {
        const char* name;
        Edit edit;
        int from;  // upcoming positions
        int to;
        // The rows whose positions the edit changes, first and last; none when first < 0.
        int toldFirst;
        int toldLast;
    };
    // With ten rows, removing row 5 shifts the ones behind it, which are then rows 5 to 8;
    // removing row 9 shifts none. A move changes the positions between its two ends, so 6 to 3
    // tells rows 3 to 6. The shuffle case does not use these numbers.
    const Case cases[] = {
        {"removal at the start", Edit::remove, 0, 0, 0, 8},
        {"removal in the middle", Edit::remove, 5, 5, 5, 8},
        {"removal at the end", Edit::remove, 9, 9, -1, -1},
        {"move from the start to the end", Edit::move, 0, 9, 0, 9},
        {"move from the end to the start", Edit::move, 9, 0, 0, 9},
        {"move within the middle", Edit::move, 6, 3, 3, 6},
        {"shuffle", Edit::shuffle, 0, 0, 0, 0},
    };
    // The signals must be the same with and without motion; what differs is when they come.
    for (const bool reduced : {false, true}) {
        view_.setReducedMotion(reduced);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (reduced ? ", reduced motion" : ""));
            const QStringList uids = play(12, 1);
            ASSERT_EQ(rowUids(), uids.mid(2));
            QSignalSpy removed(&upcoming(), &QAbstractItemModel::rowsRemoved);
            QSignalSpy moved(&upcoming(), &QAbstractItemModel::rowsMoved);
            QSignalSpy changed(&upcoming(), &QAbstractItemModel::dataChanged);

            switch (c.edit) {
                case Edit::remove:
                    // Two items lie before the first upcoming row, the one already played and the
                    // current one, hence + 2.
                    view_.remove(uids[c.from + 2]);
                    break;
                case Edit::move:
                    view_.move(c.from, c.to);
                    break;
                case Edit::shuffle:
                    view_.toggleShuffle();
                    break;
            }
            // Lets a removal finish its transition. Until then its row is still in the list and
            // rowsRemoved has not been sent.
            clock_.advance(250ms);

            const PlayerState& state = src_.player.state();
            EXPECT_EQ(rowUids(), upcomingUids(state));
            const int start = state.currentIndex + 1;
            for (int row = 0; row < upcoming().count(); ++row) {
                const QModelIndex at = upcoming().index(row);
                // Positions shown to the user count from 1, rows from 0.
                EXPECT_EQ(upcoming().data(at, TrackListModel::PositionRole).toInt(), row + 1);
                // Reads the track through the queue index, so a row that kept its place but shows
                // another item's data is caught.
                EXPECT_EQ(upcoming().data(at, TrackListModel::TrackIdRole).toString(),
                          state.queue[start + row].trackId);
            }
            EXPECT_TRUE(leavingUids().isEmpty());
            // The shuffled order cannot be foretold, so the rows are held against the player's
            // state and not a fixed list. Toggling again switches shuffle off, so that the next
            // case starts from a plain order.
            if (c.edit == Edit::shuffle) {
                view_.toggleShuffle();
                EXPECT_EQ(rowUids(), upcomingUids(src_.player.state()));
                continue;
            }
            if (c.edit == Edit::remove) {
                ASSERT_EQ(removed.size(), 1);
                EXPECT_EQ(removed[0][1].toInt(), c.from);
                EXPECT_EQ(removed[0][2].toInt(), c.from);
                EXPECT_EQ(moved.size(), 0);
            } else {
                EXPECT_EQ(removed.size(), 0);
                ASSERT_EQ(moved.size(), 1);
                // Argument 1 of rowsMoved is the first source row. The target argument is left
                // out, as Qt counts it before the move and it would be off by one downwards.
                EXPECT_EQ(moved[0][1].toInt(), c.from);
            }
            // Joins the ranges of the dataChanged signals that name the position role into one
            // span, from the lowest to the highest row. -1 stays when no such signal came, which
            // is what removing the last row expects.
            int toldFirst = -1;
            int toldLast = -1;
            for (const QList<QVariant>& signal : changed) {
                if (!signal[2].value<QList<int>>().contains(TrackListModel::PositionRole))
                    continue;
                const int first = signal[0].toModelIndex().row();
                toldFirst = toldFirst < 0 ? first : std::min(toldFirst, first);
                toldLast = std::max(toldLast, signal[1].toModelIndex().row());
            }
            EXPECT_EQ(toldFirst, c.toldFirst);
            EXPECT_EQ(toldLast, c.toldLast);
        }
    }
}

// The list removal ends where removing the same items one by one ends, in one state.
TEST_F(QueueModelTest, ListRemovalMatchesRemovingOneByOne) {
    struct Case {
        const char* name;
        int current;
        std::vector<int> gone;
        player::RepeatMode repeat;
    };
    // The cases place the removed items after, before and on the current one. When the current
    // item and all behind it go, the outcome may depend on the repeat mode, so that case runs with
    // Off and with All.
    const Case cases[] = {
        {"after the current item", 1, {2, 3, 4}, player::RepeatMode::Off},
        {"before it", 3, {0, 1}, player::RepeatMode::Off},
        {"the current item and the next", 2, {2, 3}, player::RepeatMode::Off},
        {"the current item to the end", 2, {2, 3, 4}, player::RepeatMode::Off},
        {"the current item to the end, repeating", 2, {2, 3, 4}, player::RepeatMode::All},
        {"everything", 0, {0, 1, 2, 3, 4}, player::RepeatMode::Off},
        {"unknown uids", 0, {}, player::RepeatMode::Off},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two controllers get the same calls, so the one that removes singly serves as the
        // expected result. The uids come from the first and are used on both, which works as long
        // as both number their items alike.
        player::QueueingPlayerController together;
        player::QueueingPlayerController oneByOne;
        for (auto* p : {&together, &oneByOne}) {
            p->playTracks({qs("a"), qs("b"), qs("c"), qs("d"), qs("e")}, std::nullopt, c.current);
            // The mode can only be stepped, so this cycles until the wanted one is reached.
            while (p->state().repeat != c.repeat)
                p->cycleRepeat();
        }
        QStringList gone;
        // Collected before anything is removed, while the positions still match the queue.
        for (int at : c.gone)
            gone << together.state().queue[at].uid;
        // The case without positions uses uids that no item has; an empty list would not test the
        // lookup.
        if (gone.isEmpty())
            gone << qs("q999") << qs("q998");
        int publications = 0;
        QObject watcher;
        together.stateHolder().listen(&watcher, [&](const PlayerState&) { ++publications; });
        together.removeFromQueue(gone);
        for (const QString& uid : gone)
            oneByOne.removeFromQueue(uid);
        // Removing nothing must publish nothing, and otherwise one state covers the whole list.
        EXPECT_EQ(publications, c.gone.empty() ? 0 : 1);
        // Beyond the queue itself, the index, the playing flag, the context and the original order
        // have to agree, since removing the current item can touch more than the list.
        EXPECT_EQ(uidsOf(together.state().queue), uidsOf(oneByOne.state().queue));
        EXPECT_EQ(together.state().currentIndex, oneByOne.state().currentIndex);
        EXPECT_EQ(together.state().isPlaying, oneByOne.state().isPlaying);
        EXPECT_EQ(together.state().playContext, oneByOne.state().playContext);
        EXPECT_EQ(together.originalOrder(), oneByOne.originalOrder());
    }
}

}  // namespace
}  // namespace lumora::queue
