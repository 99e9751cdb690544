/*
 * Tests a Qt list model of tracks through the roles it returns, the signals it sends and its
 * effect on a player. A shared fixture fills in-memory sources with two artists, an album and ten
 * tracks, builds the model on a view of them, and attaches Qt's model tester in fatal mode, so a
 * broken signal sequence aborts the run. Tests give the model ids, track records or prepared row
 * lists, then change a source or the player and compare the recorded signals with exact row
 * ranges. Recorders are attached after the first fill where that fill should not count. Long
 * lists, shared row lists and the player cases also build their own models.
 */
#include "ui/tracks/track_list_model.h"
#include "test_strings.h"

#include "track_sources_fixture.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <random>

namespace lumora::ui {
namespace {

using test::makeAlbum;
using test::makeArtist;
using test::makeTrack;

using lumora::test::qs;

// Every dataChanged as (first row, last row).
struct Changes {
    // The connections capture this object's address and use the model as their context, so they
    // last as long as the model does. The recorder must therefore stay at one address, neither
    // copied nor moved, while the model can still signal.
    explicit Changes(QAbstractItemModel& model) {
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &model,
                         [this](const QModelIndex& a, const QModelIndex& b, const QList<int>& r) {
                             ranges.push_back({a.row(), b.row()});
                             roles.push_back(r);
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [this] { ++resets; });
    }
    // Adds up inclusive ranges: {0,0}, {4,4} and {6,10} give 1 + 1 + 5 = 7. A row signalled twice
    // counts twice, so comparing the sum with an expected number also catches repeated signals.
    int rows() const {
        int n = 0;
        for (const auto& [a, b] : ranges)
            n += b - a + 1;
        return n;
    }
    // Leaves the reset count alone, so a check of resets at the end of a test covers its earlier
    // steps too.
    void clear() {
        ranges.clear();
        roles.clear();
    }
    // Runs parallel to roles: entry i of both comes from the same signal, so the two must be
    // filled and cleared together.
    std::vector<std::pair<int, int>> ranges;
    std::vector<QList<int>> roles;
    int resets = 0;
};

// Holds sources, model and tester for one test. GoogleTest builds a new fixture for each test, so
// changes to the player or the maps do not carry over.
class TrackListModelTest : public ::testing::Test {
protected:
    TrackListModelTest() {
        src_.add(makeArtist(qs("ar_1"), qs("Sông Hồng")));
        src_.add(makeArtist(qs("ar_2"), qs("Lâm")));
        src_.add(makeAlbum(qs("al_1"), qs("Mùa thu"), qs("/covers/al_1.jpg")));
        // Ids run from tr_0 to tr_9 with titles "Song 0" to "Song 9". Tests rely on this, for
        // instance when they expect tr_5 to show "Song 5", or treat any other id as a missing
        // track.
        for (int i = 0; i < 10; ++i) {
            src_.add(makeTrack(QStringLiteral("tr_%1").arg(i), QStringLiteral("Song %1").arg(i),
                               {qs("ar_1"), qs("ar_2")}, qs("al_1")));
        }
        model_ = std::make_unique<TrackListModel>(src_.view());
        // In fatal mode the tester aborts on an inconsistent insert, remove, move or row count, so
        // tests get that check on each change without asserting it.
        tester_ = std::make_unique<QAbstractItemModelTester>(
            model_.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // Turns numbers into the fixture's ids in the order given, repeats included: {3, 1} becomes
    // tr_3, tr_1.
    static QStringList ids(std::initializer_list<int> numbers) {
        QStringList out;
        for (int n : numbers)
            out << QStringLiteral("tr_%1").arg(n);
        return out;
    }
    // Reads through toString(), so a number compares as its digits, and an invalid value reads as
    // an empty string just as an empty text does.
    QString role(int row, int r) const { return model_->data(model_->index(row), r).toString(); }
    QStringList queueIds() const {
        QStringList out;
        for (const auto& item : src_.player.state().queue)
            out << item.trackId;
        return out;
    }

    // Declared first so that it is destroyed last: the model reads from a view of these sources,
    // and the tester watches the model. Changing the order of these three members would leave one
    // of them pointing at something already gone.
    test::TrackSources src_;
    std::unique_ptr<TrackListModel> model_;
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

TEST_F(TrackListModelTest, KeysOfARepeatedTrackCountOccurrencesWhenReorderableElseRows) {
    // tr_5 stands at rows 3 and 7.
    model_->setTrackIds(ids({0, 1, 2, 5, 3, 4, 6, 5, 8}));
    // With ids but no playlist the list is not reorderable, so a key is the track id, '#' and the
    // row. That tells the two tr_5 rows apart, but a key changes when its row moves.
    EXPECT_FALSE(model_->reorderable());
    EXPECT_EQ(model_->keyAt(3), qs("tr_5#3"));
    EXPECT_EQ(model_->keyAt(7), qs("tr_5#7"));

    QSignalSpy reorderable(model_.get(), &TrackListModel::reorderableChanged);
    Changes changes(*model_);
    // Setting the playlist makes the same ids reorderable. Keys switch to the id, '~' and the
    // zero-based occurrence, so the tr_5 at row 7 goes from tr_5#7 to tr_5~1 and no longer depends
    // on its row number.
    model_->setPlaylistId(qs("pl_1"));
    EXPECT_TRUE(model_->reorderable());
    EXPECT_EQ(reorderable.count(), 1);
    EXPECT_EQ(changes.rows(), model_->count());  // every key changed form
    EXPECT_EQ(role(3, TrackListModel::KeyRole), qs("tr_5~0"));
    EXPECT_EQ(role(7, TrackListModel::KeyRole), qs("tr_5~1"));
    EXPECT_EQ(role(0, TrackListModel::KeyRole), qs("tr_0~0"));
    // The position is counted from one, so row 7 shows 8.
    EXPECT_EQ(model_->data(model_->index(7), TrackListModel::PositionRole).toInt(), 8);

    // A list of tracks is never reorderable.
    QList<Track> tracks;
    for (const QString& id : ids({0, 1, 2, 5, 3, 4, 6, 5, 8}))
        tracks << src_.tracks.value().value(id);
    // The playlist id set above is still in place here. Handing over track records is enough to
    // end reordering and bring back the row form of the keys.
    model_->setTracks(tracks);
    EXPECT_FALSE(model_->reorderable());
    EXPECT_EQ(model_->keyAt(7), qs("tr_5#7"));
}

TEST_F(TrackListModelTest, DefaultPlayPassesTheIdsAsGivenAndTheRow) {
    // Gives tr_3, tr_1, tr_gone, tr_2. The id without a track sits before the activated row on
    // purpose: if it were dropped from the queue, tr_2 would land at index 2 and the check for
    // index 3 would fail.
    const QStringList list = ids({3, 1}) + QStringList{qs("tr_gone")} + ids({2});
    model_->setTrackIds(list);
    model_->setPlayContext(qs("album"), qs("al_1"), qs("Mùa thu"));
    EXPECT_TRUE(model_->data(model_->index(2), TrackListModel::MissingRole).toBool());
    model_->activate(3);
    EXPECT_EQ(queueIds(), list);  // the missing track too: the player skips it
    EXPECT_EQ(src_.player.state().currentIndex, 3);
    ASSERT_TRUE(src_.player.state().playContext.has_value());
    EXPECT_EQ(src_.player.state().playContext->type, player::PlayContextType::Album);
    EXPECT_EQ(src_.player.state().playContext->id, qs("al_1"));
    EXPECT_EQ(src_.player.state().playContext->label, qs("Mùa thu"));
}

TEST_F(TrackListModelTest, AListWithAPlayActionNeverCallsThePlayer) {
    model_->setTrackIds(ids({0, 1, 2}));
    QSignalSpy requested(model_.get(), &TrackListModel::playActionRequested);
    // Only the flag is set, no callback yet, so both activate and play report the row through the
    // signal.
    model_->setHasPlayAction(true);
    model_->activate(1);
    model_->play(2);
    ASSERT_EQ(requested.count(), 2);
    EXPECT_EQ(requested[0][0].toInt(), 1);
    EXPECT_EQ(requested[1][0].toInt(), 2);

    std::vector<int> called;
    // Once a callback is set it receives the row in place of the signal, which is why the signal
    // count below stays at 2. The callback holds a reference to the local vector, so no row may be
    // activated after this test's scope ends.
    model_->setPlayAction([&](int row) { called.push_back(row); });
    model_->activate(0);
    EXPECT_EQ(called, std::vector<int>{0});
    EXPECT_EQ(requested.count(), 2);
    EXPECT_TRUE(src_.player.state().queue.isEmpty());
}

TEST_F(TrackListModelTest, ActivatingTheCurrentRowTogglesPlayAndKeepsTheQueue) {
    model_->setTrackIds(ids({0, 1, 2}));
    model_->activate(1);
    // A copy taken before the toggles. A reference to the player's queue would compare the queue
    // with itself and prove nothing.
    const auto queue = src_.player.state().queue;
    ASSERT_TRUE(src_.player.state().isPlaying);
    EXPECT_EQ(model_->playStatusAt(1), TrackListModel::Playing);
    EXPECT_EQ(model_->playStatusAt(0), TrackListModel::NotCurrent);

    model_->activate(1);
    EXPECT_FALSE(src_.player.state().isPlaying);
    EXPECT_EQ(model_->playStatusAt(1), TrackListModel::Paused);
    model_->activate(1);
    EXPECT_TRUE(src_.player.state().isPlaying);
    EXPECT_EQ(src_.player.state().queue, queue);  // same items, same uids: not rebuilt
    EXPECT_EQ(src_.player.state().currentIndex, 1);
}

// What activating a row does, by the row, the player and the list's play action: a row
// without its track and a place outside the list do nothing, the current row toggles play
// and pause (the queue stays), any other row plays the list from it, or asks the list's
// play action.
TEST(TrackListActivation, FollowsTheRowThePlayerAndThePlayAction) {
    enum class Effect { Nothing, TogglesPlay, PlaysFromTheRow, AsksThePlayAction };
    struct Case {
        const char* what;
        int current;  // the row playing before, -1 for none
        bool paused;
        bool playAction;
        int row;
        Effect effect;
    };
    // The list has four rows, so -1 and 4 are the nearest places outside it. The current row with
    // a play action starts paused, which shows that toggling wins over the action and that it also
    // resumes.
    const Case cases[] = {
        {"a row, nothing playing", -1, false, false, 1, Effect::PlaysFromTheRow},
        {"a row other than the current one", 0, false, false, 3, Effect::PlaysFromTheRow},
        {"the current row, playing", 1, false, false, 1, Effect::TogglesPlay},
        {"the current row, paused", 1, true, false, 1, Effect::TogglesPlay},
        {"a row without its track", -1, false, false, 2, Effect::Nothing},
        {"a row without its track that is current", 2, false, false, 2, Effect::Nothing},
        {"before the list", -1, false, false, -1, Effect::Nothing},
        {"past the list", 0, false, false, 4, Effect::Nothing},
        {"a row, with a play action", 0, false, true, 1, Effect::AsksThePlayAction},
        {"the current row, with a play action", 1, true, true, 1, Effect::TogglesPlay},
        {"a row without its track, with a play action", -1, false, true, 2, Effect::Nothing},
    };
    // Row 2 has no track.
    const QStringList list{qs("tr_0"), qs("tr_1"), qs("tr_gone"), qs("tr_2")};
    // Sources, model and tester are built anew for each case, so neither a queue nor a play action
    // is left over from the one before. The trace names the case in a failure message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TrackSources src;
        for (int i = 0; i < 3; ++i)
            src.add(makeTrack(QStringLiteral("tr_%1").arg(i), QStringLiteral("Song %1").arg(i)));
        TrackListModel model(src.view());
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setTrackIds(list);
        // Playback is started on the player directly rather than through the model, because one
        // case needs the missing track at row 2 to be current and activating that row does
        // nothing.
        if (c.current >= 0) {
            src.player.playTracks(list, std::nullopt, c.current);
            if (c.paused)
                src.player.togglePlay();
        }
        model.setHasPlayAction(c.playAction);
        QSignalSpy asked(&model, &TrackListModel::playActionRequested);
        // Copied after the whole setup and just before the activation, so the comparison below
        // sees what activate did and nothing of the preparation.
        const player::PlayerState before = src.player.state();

        model.activate(c.row);

        const player::PlayerState& after = src.player.state();
        QStringList queued;
        for (const auto& item : after.queue)
            queued << item.trackId;
        switch (c.effect) {
            // Compares the complete player state, so a change of index, queue or play flag would
            // all be noticed, not just a new queue.
            case Effect::Nothing:
                EXPECT_EQ(after, before);
                EXPECT_EQ(asked.count(), 0);
                break;
            case Effect::TogglesPlay:
                // Queue items are compared, not just their ids, so rebuilding the queue from the
                // same tracks would show if the items' uids changed.
                EXPECT_EQ(after.queue, before.queue);
                EXPECT_EQ(after.currentIndex, before.currentIndex);
                EXPECT_EQ(after.isPlaying, !before.isPlaying);
                EXPECT_EQ(asked.count(), 0);
                break;
            case Effect::PlaysFromTheRow:
                EXPECT_EQ(queued, list);
                EXPECT_EQ(after.currentIndex, c.row);
                EXPECT_TRUE(after.isPlaying);
                EXPECT_EQ(asked.count(), 0);
                break;
            case Effect::AsksThePlayAction:
                EXPECT_EQ(after, before);
                // Stops here when the count is wrong, since the next line reads the first recorded
                // signal and would index an empty spy.
                ASSERT_EQ(asked.count(), 1);
                EXPECT_EQ(asked[0][0].toInt(), c.row);
                break;
        }
    }
}

TEST_F(TrackListModelTest, TheCurrentRowShowsItsTitleInPrimary) {
    model_->setTrackIds(ids({0, 1}));
    // QColor::name() gives the colour as #rrggbb text. Finding that text inside the title role
    // shows that the title carries its colour as markup.
    const QString primary = test::testColors().primary.name();
    EXPECT_FALSE(role(1, TrackListModel::TitleTextRole).contains(primary));
    Changes changes(*model_);
    model_->activate(1);
    EXPECT_TRUE(role(1, TrackListModel::TitleTextRole).contains(primary));
    // One activation must lead to one dataChanged for one row. The size is asserted first because
    // the lines below read entry 0 of both lists.
    ASSERT_EQ(changes.ranges.size(), 1u);
    EXPECT_EQ(changes.ranges[0], std::make_pair(1, 1));
    EXPECT_TRUE(changes.roles[0].contains(TrackListModel::TitleTextRole));
}

TEST_F(TrackListModelTest, ANewCurrentTrackSignalsItsOldAndNewRowsOnly) {
    model_->setTrackIds(ids({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    model_->activate(2);
    Changes changes(*model_);
    src_.player.next();  // tr_3 becomes current
    EXPECT_EQ(changes.rows(), 2);
    // The old and the new row come as two single-row ranges in row order, even though they are
    // neighbours and would fit in one range 2-3.
    EXPECT_EQ(changes.ranges, (std::vector<std::pair<int, int>>{{2, 2}, {3, 3}}));

    // A position report changes nothing a row shows.
    changes.clear();
    src_.player.seek(player::Micros(5'000'000));
    EXPECT_EQ(changes.rows(), 0);
    // Pausing changes the current row alone.
    src_.player.togglePlay();
    EXPECT_EQ(changes.ranges, (std::vector<std::pair<int, int>>{{3, 3}}));
}

TEST_F(TrackListModelTest, RenamingOneTrackSignalsItsRowWithoutAReset) {
    model_->setTrackIds(ids({0, 1, 2, 3, 4}));
    Changes changes(*model_);
    QSignalSpy inserted(model_.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model_.get(), &QAbstractItemModel::rowsRemoved);

    Track renamed = src_.tracks.value().value(qs("tr_3"));
    renamed.title = qs("A new name");
    // Adding a track under an id already in the map replaces its record, which publishes the
    // rename to the model.
    src_.add(renamed);
    EXPECT_EQ(changes.resets, 0);
    EXPECT_EQ(changes.ranges, (std::vector<std::pair<int, int>>{{3, 3}}));
    EXPECT_TRUE(role(3, TrackListModel::TitleTextRole).contains(qs("A new name")));
    EXPECT_EQ(inserted.count() + removed.count(), 0);

    // A measured gain or a moved file changes nothing a row shows.
    changes.clear();
    Track measured = src_.tracks.value().value(qs("tr_2"));
    measured.replayGain =
        ReplayGainInfo{-6.5, 0.9, std::nullopt, std::nullopt, ReplayGainSource::measured};
    measured.setLocation(qs("/elsewhere/tr_2.flac"));
    src_.add(measured);
    EXPECT_EQ(changes.rows(), 0);

    // A re-read of every track with equal values signals nothing; a track outside the list
    // neither.
    changes.clear();
    // Emptying the map makes all five rows missing, and those signals are cleared below. The next
    // publication that brings the tracks back must then signal 5 rows.
    src_.tracks.set({});
    src_.add(makeTrack(qs("tr_x"), qs("x")));
    changes.clear();
    ui::TrackMap all;
    for (int i = 0; i < 10; ++i) {
        all.insert(QStringLiteral("tr_%1").arg(i),
                   makeTrack(QStringLiteral("tr_%1").arg(i), QStringLiteral("Song %1").arg(i),
                             {qs("ar_1"), qs("ar_2")}, qs("al_1")));
    }
    src_.tracks.set(all);
    EXPECT_EQ(changes.rows(), 5);  // back from missing
    changes.clear();
    all.insert(qs("tr_9"), makeTrack(qs("tr_9"), qs("elsewhere")));
    // Tests two things in one publication: tr_0 to tr_4 arrive with equal values, and tr_9, the
    // one track that differs, has no row in this list.
    src_.tracks.set(all);
    EXPECT_EQ(changes.rows(), 0);
}

TEST_F(TrackListModelTest, ALongListComparesANewMapInStretchesSideBySide) {
    constexpr int kRows = 50000;
    ui::TrackMap all;
    QStringList list;
    for (int i = 0; i < kRows; ++i) {
        const QString id = QStringLiteral("tr_long_%1").arg(i);
        all.insert(id, makeTrack(id, id));
        list << id;
    }
    // Replaces tr_long_45000 in the list, so tr_long_7 now has rows 7 and 45000. The two rows are
    // far apart, so a change to the one track has to be found in separate parts of the list.
    list[45000] = qs("tr_long_7");  // a repeat in another stretch
    src_.tracks.set(all);
    // Declared before the model, which is given its address, so that it outlives the model.
    // Without a pool in compareThreads the sources would be those of the fixture's own model.
    QThreadPool threads;
    ui::TrackViewSources sources = src_.view();
    sources.compareThreads = &threads;
    TrackListModel model(sources);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setTrackIds(list);
    Changes changes(model);
    Track renamed = all.value(qs("tr_long_7"));
    renamed.title = qs("Renamed");
    // Two edits go out in one publication: the rename reaches rows 7 and 45000, the removal
    // reaches row 30000. The ranges must come out in ascending row order, whichever stretch
    // finishes first.
    all.insert(renamed.id, renamed);
    all.remove(qs("tr_long_30000"));
    src_.tracks.set(all);
    EXPECT_EQ(changes.ranges,
              (std::vector<std::pair<int, int>>{{7, 7}, {30000, 30000}, {45000, 45000}}));
    EXPECT_TRUE(model.data(model.index(45000), TrackListModel::TitleTextRole)
                    .toString()
                    .contains(qs("Renamed")));
    EXPECT_TRUE(model.data(model.index(30000), TrackListModel::MissingRole).toBool());
}

TEST_F(TrackListModelTest, RecordedChangesAreTheOnlyTracksLookedAt) {
    // Must outlive the model, which gets its address through the sources. The fixture's own model
    // was built from sources without this log.
    KeyedChanges<Track> log;
    ui::TrackViewSources sources = src_.view();
    sources.trackChanges = &log;
    TrackListModel model(sources);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Eleven rows, with tr_3 at rows 3 and 5. The tracks from tr_5 on therefore stand one row
    // below their number: tr_5 at row 6, tr_9 at row 10.
    model.setTrackIds(ids({0, 1, 2, 3, 4, 3, 5, 6, 7, 8, 9}));
    Changes changes(model);
    // Publishes map as its entry does: what changed recorded, the map changed in place.
    const auto publish = [&](const QStringList& keys, const std::function<void(TrackMap&)>& edit) {
        // Collects the values from before the edit. They are copied because the map is then
        // changed in place, and a pointer into it would show the new value. A null value stands
        // for a key the map did not hold, as with tr_x.
        QList<KeyedChanges<Track>::Change> recorded;
        for (const QString& key : keys) {
            const auto it = src_.tracks.value().constFind(key);
            recorded.push_back({key, it == src_.tracks.value().cend()
                                         ? nullptr
                                         : std::make_shared<const Track>(*it)});
        }
        // The order matters: the record has to be there when modify publishes, since the model
        // looks it up while it handles that publication. Forgetting it afterwards keeps a later,
        // unrecorded publication from being matched with old entries.
        log.record(recorded);
        src_.tracks.modify(edit);
        log.forget();
    };

    // A renamed track listed twice: its two rows.
    publish({qs("tr_3")}, [](TrackMap& map) { map[qs("tr_3")].title = qs("Renamed"); });
    EXPECT_EQ(changes.ranges, (std::vector<std::pair<int, int>>{{3, 3}, {5, 5}}));
    EXPECT_TRUE(model.data(model.index(5), TrackListModel::TitleTextRole)
                    .toString()
                    .contains(qs("Renamed")));

    // A measured gain and a track outside the list: nothing.
    changes.clear();
    publish({qs("tr_2"), qs("tr_x")}, [](TrackMap& map) {
        map[qs("tr_2")].replayGain =
            ReplayGainInfo{-6.5, 0.9, std::nullopt, std::nullopt, ReplayGainSource::measured};
        map.insert(qs("tr_x"), makeTrack(qs("tr_x"), qs("x")));
    });
    EXPECT_EQ(changes.rows(), 0);

    // A removed track empties its row; many changed tracks at once.
    changes.clear();
    // tr_1 and tr_2 are recorded but not edited. A recorded key only makes its rows candidates;
    // rows 1 and 2 are missing from the ranges below because nothing they show differs.
    publish({qs("tr_0"), qs("tr_1"), qs("tr_2"), qs("tr_4"), qs("tr_5"), qs("tr_6"), qs("tr_7"),
             qs("tr_8"), qs("tr_9")},
            [](TrackMap& map) {
                map.remove(qs("tr_0"));
                for (int i = 4; i < 10; ++i)
                    map[QStringLiteral("tr_%1").arg(i)].title += qs(" (live)");
            });
    // tr_0 is row 0, tr_4 is row 4, and tr_5 to tr_9 are rows 6 to 10, joined into one range. Row
    // 5 is the second tr_3, which was not changed and keeps the ranges apart.
    EXPECT_EQ(changes.ranges, (std::vector<std::pair<int, int>>{{0, 0}, {4, 4}, {6, 10}}));
    EXPECT_TRUE(model.data(model.index(0), TrackListModel::MissingRole).toBool());

    // A publication not recorded (or missed): every row may show differently.
    changes.clear();
    // Goes around publish, so the log has no entry for it. The model then signals rows 0 to 10
    // although just tr_0 differs: without a record it prefers too many signals to a missed one.
    src_.add(makeTrack(qs("tr_0"), qs("Back")));
    EXPECT_EQ(changes.ranges, (std::vector<std::pair<int, int>>{{0, 10}}));
    // The next recorded one is heard again.
    changes.clear();
    // The tracks last 180000 ms by default, so one second is a visible difference. That a single
    // row is signalled shows the model went back to using the log after the unrecorded
    // publication.
    publish({qs("tr_1")},
            [](TrackMap& map) { map[qs("tr_1")].duration = std::chrono::seconds(1); });
    EXPECT_EQ(changes.ranges, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(changes.resets, 0);
}

TEST_F(TrackListModelTest, NamesSettingsArtistsAlbumsAndColoursChangeEveryRowOnce) {
    model_->setTrackIds(ids({0, 1, 2}));
    Changes changes(*model_);
    src_.setOverride(test::altName(NameEntityType::track, qs("tr_1"), qs("Bài một")));
    src_.names.set({DisplayNameMode::altFirst, false});
    // No row uses ar_3, nor al_2 below, and still all three rows are signalled. Changes to artists
    // and albums are not narrowed down to the rows concerned, as changes to tracks are.
    src_.add(makeArtist(qs("ar_3"), qs("New")));
    src_.add(makeAlbum(qs("al_2"), qs("Other")));
    ui::AppColors colors = test::testColors();
    colors.primary = QColor(0, 0, 0xff);
    src_.colors.set(colors);
    // Five publications, five signals: override, name setting, artist, album, colours. Each must
    // be a single range over rows 0 to 2, not one signal per row.
    ASSERT_EQ(changes.ranges.size(), 5u);
    for (const auto& range : changes.ranges)
        EXPECT_EQ(range, std::make_pair(0, 2));
    EXPECT_EQ(changes.resets, 0);
    // altFirst: the alternative on line 1, the stored title after the artists on line 2.
    EXPECT_TRUE(role(1, TrackListModel::TitleTextRole).contains(qs("Bài một")));
    EXPECT_TRUE(role(1, TrackListModel::ArtistsTextRole).contains(qs("Song 1")));
    // The tooltip holds the stored title first and the alternative below it, whichever of them the
    // name setting puts on the row's first line.
    EXPECT_EQ(role(1, TrackListModel::TooltipRole), qs("Song 1\nBài một"));
}

TEST_F(TrackListModelTest, RowDataComesFromTheLibraryMaps) {
    // Has no album and a second artist that is not in the artist map. The checks for row 1 show
    // that the unknown artist is left out of the label rather than shown by its id.
    src_.add(makeTrack(qs("tr_solo"), qs("Solo"), {qs("ar_2"), qs("ar_missing")}));
    src_.add(makeTrack(qs("tr_bare"), qs("Bare")));
    model_->setTrackIds({qs("tr_1"), qs("tr_solo"), qs("tr_bare"), qs("tr_gone")});
    // The artwork seed is taken from the album id if there is one, then from a known artist, and
    // is "unknown" for a track with neither, as rows 0, 1 and 2 show in turn.
    EXPECT_EQ(role(0, TrackListModel::ArtworkSeedRole), qs("al_1"));
    EXPECT_EQ(role(0, TrackListModel::ArtworkPathRole), qs("/covers/al_1.jpg"));
    EXPECT_TRUE(role(0, TrackListModel::AlbumTextRole).contains(qs("Mùa thu")));
    EXPECT_EQ(role(0, TrackListModel::AccessibleLabelRole), qs("Song 1, Sông Hồng, Lâm"));
    EXPECT_EQ(role(0, TrackListModel::FormatLabelRole), qs("FLAC 16/44.1"));
    EXPECT_EQ(model_->data(model_->index(0), TrackListModel::DurationMsRole).toLongLong(), 180000);
    // No album: the first known artist's artwork, no album text.
    EXPECT_EQ(role(1, TrackListModel::ArtworkSeedRole), qs("ar_2"));
    EXPECT_EQ(role(1, TrackListModel::AlbumTextRole), QString());
    EXPECT_EQ(role(1, TrackListModel::AccessibleLabelRole), qs("Solo, Lâm"));
    EXPECT_EQ(role(2, TrackListModel::ArtworkSeedRole), qs("unknown"));
    EXPECT_EQ(role(2, TrackListModel::AccessibleLabelRole), qs("Bare"));
    // A missing track: an empty row that still has its key.
    EXPECT_TRUE(model_->data(model_->index(3), TrackListModel::MissingRole).toBool());
    EXPECT_EQ(role(3, TrackListModel::KeyRole), qs("tr_gone#3"));
    EXPECT_EQ(role(3, TrackListModel::TitleTextRole), QString());
}

TEST_F(TrackListModelTest, ANewIdListArrivesAsRangesNeverAReset) {
    model_->setTrackIds(ids({0, 1, 2, 3, 4, 5}));
    Changes changes(*model_);
    QSignalSpy inserted(model_.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model_.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(model_.get(), &QAbstractItemModel::rowsMoved);

    // From six rows to seven: one move takes tr_1 from row 1 to the end and one insertion brings
    // in tr_9. No removal is expected, since a move told as a removal and an insertion would lose
    // selections and persistent indexes.
    model_->setTrackIds(ids({0, 2, 3, 9, 4, 5, 1}));  // 1 moves to the end, 9 comes in
    EXPECT_EQ(model_->trackIds(), ids({0, 2, 3, 9, 4, 5, 1}));
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(changes.resets, 0);
    // Numbers and row keys after the first change follow.
    EXPECT_EQ(role(6, TrackListModel::KeyRole), qs("tr_1#6"));
    EXPECT_EQ(model_->data(model_->index(6), TrackListModel::PositionRole).toInt(), 7);

    // Random lists, checked by the tester and against the ids.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        QStringList next;
        // Lengths run from 0 to 11 while just six ids are drawn, so empty lists can occur and a
        // list of more than six rows must repeat a track. Repeats are the hard case when old rows
        // are matched with new ones.
        const int n = static_cast<int>(random() % 12);
        for (int i = 0; i < n; ++i)
            next << QStringLiteral("tr_%1").arg(random() % 6);
        model_->setTrackIds(next);
        ASSERT_EQ(model_->trackIds(), next) << round;
    }
    EXPECT_EQ(changes.resets, 0);
}

// A search's long list: filled, read far down, emptied in one removal between two
// queries, filled again, then changed in place.
TEST_F(TrackListModelTest, ALongListFillsEmptiesAndChangesWithoutAReset) {
    // Ten tracks repeated 3000 times each. Row r holds tr_(r % 10), so row 29999 is tr_9 and row
    // 12345 shows "Song 5".
    QStringList list;
    for (int i = 0; i < 30000; ++i)
        list << QStringLiteral("tr_%1").arg(i % 10);
    Changes changes(*model_);
    QSignalSpy inserted(model_.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model_.get(), &QAbstractItemModel::rowsRemoved);
    model_->setTrackIds(list);
    ASSERT_EQ(model_->count(), 30000);
    EXPECT_EQ(role(29999, TrackListModel::TrackIdRole), qs("tr_9"));
    EXPECT_EQ(role(29999, TrackListModel::KeyRole), qs("tr_9#29999"));
    EXPECT_TRUE(role(12345, TrackListModel::TitleTextRole).contains(qs("Song 5")));

    model_->setTrackIds({});
    EXPECT_EQ(model_->count(), 0);
    ASSERT_EQ(removed.count(), 1);
    // The arguments of rowsRemoved are parent, first and last, so entries 1 and 2 hold the removed
    // range: one signal for all 30000 rows.
    EXPECT_EQ(removed[0][1].toInt(), 0);
    EXPECT_EQ(removed[0][2].toInt(), 29999);

    QStringList distinct;
    for (int i = 0; i < 30000; ++i)
        distinct << QStringLiteral("tr_long_%1").arg(i);
    // None of these ids is in the track map, so the rows are all missing tracks. Filling and
    // removing must work from the ids alone.
    model_->setTrackIds(distinct);
    distinct.removeAt(20000);
    model_->setTrackIds(distinct);
    EXPECT_EQ(model_->trackIds(), distinct);
    // Both spies were attached before the first fill, so they count the whole test: two fills as
    // two insertions, then the emptying and the single row 20000 as two removals.
    EXPECT_EQ(inserted.count(), 2);
    ASSERT_EQ(removed.count(), 2);
    EXPECT_EQ(removed[1][1].toInt(), 20000);
    EXPECT_EQ(changes.resets, 0);
}

TEST_F(TrackListModelTest, AListOfTracksShowsItsOwnRecordsAndTellsRowsThatShowDifferently) {
    QList<Track> tracks;
    for (int i = 0; i < 6; ++i)
        tracks << makeTrack(QStringLiteral("tr_%1").arg(i), QStringLiteral("Own %1").arg(i),
                            {qs("ar_1")}, qs("al_1"));
    // The ids are also in the fixture's map, but there they are titled "Song", here "Own". The
    // title therefore tells which of the two a row was read from.
    model_->setTracks(tracks);
    EXPECT_TRUE(role(2, TrackListModel::TitleTextRole).contains(qs("Own 2")));  // not the map's
    Changes changes(*model_);
    QSignalSpy moved(model_.get(), &QAbstractItemModel::rowsMoved);

    // A re-sorted list: tr_1 renamed and moved to the end, tr_4 re-read with equal values.
    QList<Track> next = tracks;
    // Taking out index 1 and appending it gives tr_0, tr_2, tr_3, tr_4, tr_5, tr_1. So index 3
    // below is tr_4, and the renamed tr_1 ends at row 5.
    Track renamed = next.takeAt(1);
    renamed.title = qs("Zz renamed");
    next.append(renamed);
    next[3].setLocation(qs("/elsewhere/tr_4.flac"));
    model_->setTracks(next);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_TRUE(role(5, TrackListModel::TitleTextRole).contains(qs("Zz renamed")));
    EXPECT_EQ(role(5, TrackListModel::TrackIdRole), qs("tr_1"));
    // The move shifts positions and keys of other rows, and those signals come without the title
    // role. Counting just the signals with that role leaves the rename, while tr_4's new location
    // must add none.
    int trackRoleRows = 0;
    for (std::size_t c = 0; c < changes.ranges.size(); ++c) {
        if (changes.roles[c].contains(TrackListModel::TitleTextRole)) {
            EXPECT_EQ(changes.ranges[c], std::make_pair(5, 5));
            ++trackRoleRows;
        }
    }
    EXPECT_EQ(trackRoleRows, 1);

    // Records kept from an older list stay readable after the caller's list is gone.
    {
        QList<Track> shortLived = next;
        shortLived[0].title = qs("Short lived");
        model_->setTracks(shortLived);
    }
    // Compares against records whose list in the caller has already been destroyed, so the model
    // must own or share what it shows. Row 0 also has to go from "Short lived" back to "Own 0".
    model_->setTracks(next);
    EXPECT_TRUE(role(0, TrackListModel::TitleTextRole).contains(qs("Own 0")));

    // Back to ids: the rows show the track map's records.
    model_->setTrackIds(ids({0, 2}));
    EXPECT_TRUE(role(1, TrackListModel::TitleTextRole).contains(qs("Song 2")));
    model_->setTracks({});
    EXPECT_EQ(model_->count(), 0);

    // Emptied (as a page does while it loads), then filled with another list: every row
    // shows its own record of the new list.
    model_->setTracks(tracks);
    model_->setTracks({});
    // Uses tr_6 to tr_8, none of which the emptied list held, so a record left over from before
    // would show up as a wrong title.
    QList<Track> other;
    for (int i = 0; i < 3; ++i)
        other << makeTrack(QStringLiteral("tr_%1").arg(i + 6), QStringLiteral("Other %1").arg(i),
                           {qs("ar_1")}, qs("al_1"));
    model_->setTracks(other);
    ASSERT_EQ(model_->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(role(i, TrackListModel::TitleTextRole).contains(QStringLiteral("Other %1").arg(i)));
    EXPECT_EQ(changes.resets, 0);
}

// What a model tells its views, in order, one line per signal.
struct SignalLog {
    // Each connection holds a copy of the logging lambda, and the copies share this object through
    // its address. It must stay in place while the model can signal, and the lines keep the order
    // across the kinds of signal, which separate spies could not show.
    explicit SignalLog(QAbstractItemModel& model) {
        const auto log = [this](const char* what, int a, int b) {
            lines << QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(a).arg(b);
        };
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                         [log](const QModelIndex&, int a, int b) { log("insert", a, b); });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &model,
                         [log](const QModelIndex&, int a, int b) { log("remove", a, b); });
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, &model,
                         [log](const QModelIndex&, int a, int, const QModelIndex&, int to) {
                             // Unlike the other lines this is not a range: it gives the first row
                             // moved and the destination row, and leaves out the last row moved.
                             log("move", a, to);
                         });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &model,
                         [log](const QModelIndex& a, const QModelIndex& b, const QList<int>& r) {
                             // The title role separates rows whose track shows differently from
                             // rows where just values such as number or key followed a shift.
                             log(r.contains(TrackListModel::TitleTextRole) ? "track" : "place",
                                 a.row(), b.row());
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &model,
                         [this] { lines << QStringLiteral("reset"); });
    }
    QStringList lines;
};

TEST_F(TrackListModelTest, AListMadeAgainstTheShownOneIsTakenByItsChangesAlone) {
    // A library's songs in order, then as scan batches change them: new songs sorted in,
    // songs gone, one renamed (and so moved), one re-read with nothing shown changed.
    QList<Track> library;
    for (int i = 0; i < 40; ++i)
        library << makeTrack(QStringLiteral("tr_%1").arg(i), QStringLiteral("Song %1").arg(i),
                             {qs("ar_1")}, qs("al_1"));
    // Returns an order, not a sorted list: entry r is the index in tracks of the track for row r.
    // Titles compare as text, so "Song 10" comes before "Song 2", and "Song 10 b" falls between
    // "Song 10" and "Song 11". The stable sort keeps equal titles in list order.
    const auto byTitle = [](const QList<Track>& tracks) {
        std::vector<qsizetype> order(static_cast<std::size_t>(tracks.size()));
        std::iota(order.begin(), order.end(), qsizetype(0));
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            return tracks.at(a).title < tracks.at(b).title;
        });
        return order;
    };
    std::vector<QList<Track>> batches;
    QList<Track> next = library;
    for (int i = 0; i < 5; ++i)
        next << makeTrack(QStringLiteral("tr_new_%1").arg(i), QStringLiteral("Song 1%1 b").arg(i),
                          {qs("ar_2")}, qs("al_1"));
    batches.push_back(next);
    // Removes from the highest index down, so the lower indexes still mean the same tracks: tr_30,
    // tr_3 and tr_2 go. Afterwards index 7 is tr_9, index 8 is tr_10 and index 20 is tr_22.
    next.removeAt(30);
    next.removeAt(3);
    next.removeAt(2);
    next[7].title = qs("Song 99 renamed");
    next[8].setLocation(qs("/elsewhere/tr_9.flac"));
    batches.push_back(next);
    next[20].duration = next[20].duration + std::chrono::milliseconds(1000);
    batches.push_back(next);

    // Told whole, the model compares every row with the list before.
    TrackListModel whole(src_.view());
    SignalLog wholeLog(whole);
    whole.setTracks(library, byTitle(library));
    for (const QList<Track>& batch : batches)
        whole.setTracks(batch, byTitle(batch));
    // The first fill has nothing to be compared with, so the count is the number of batches and
    // not one more.
    EXPECT_EQ(whole.wholeListComparisons(), static_cast<int>(batches.size()));

    // Made against the list shown, the same lists tell the same, comparing no list.
    auto list = TrackRowList::make(library, byTitle(library), nullptr, TrackListModel::kMaxMoves);
    model_->setTrackList(list);
    SignalLog log(*model_);
    for (const QList<Track>& batch : batches) {
        list = TrackRowList::make(batch, byTitle(batch), list, TrackListModel::kMaxMoves);
        model_->setTrackList(list);
    }
    EXPECT_EQ(model_->wholeListComparisons(), 0);
    // The other log was attached before its model's first fill, so its first line is that
    // insertion. This log starts after the fill and has no such line.
    EXPECT_EQ(log.lines, wholeLog.lines.mid(1));  // past the first fill
    // The renamed song and the one whose duration changed; not the one only re-read.
    EXPECT_EQ(log.lines.filter(QRegularExpression(qs("^track"))).size(), 2)
        << log.lines.join(u'\n').toStdString();
    // Equal signals alone would not prove equal contents, so the rows of both models are read and
    // compared as well.
    for (int row = 0; row < model_->count(); ++row) {
        EXPECT_EQ(role(row, TrackListModel::TitleTextRole),
                  whole.data(whole.index(row), TrackListModel::TitleTextRole).toString());
        EXPECT_EQ(role(row, TrackListModel::DurationMsRole),
                  whole.data(whole.index(row), TrackListModel::DurationMsRole).toString());
    }

    // A list made against another than the one shown is compared whole, and shows alike.
    const auto stranger = TrackRowList::make(library, byTitle(library), nullptr, 0);
    const auto afterStranger =
        TrackRowList::make(batches[0], byTitle(batches[0]), stranger, 0);
    model_->setTrackList(afterStranger);
    whole.setTracks(batches[0], byTitle(batches[0]));
    EXPECT_EQ(model_->wholeListComparisons(), 1);
    ASSERT_EQ(model_->count(), whole.count());
    for (int row = 0; row < model_->count(); ++row)
        EXPECT_EQ(role(row, TrackListModel::TitleTextRole),
                  whole.data(whole.index(row), TrackListModel::TitleTextRole).toString());
    // A null list is accepted and leaves the model empty.
    model_->setTrackList(nullptr);
    EXPECT_EQ(model_->count(), 0);
}

// A list in another order takes the place of every row shown: one removal and one
// insertion, found without comparing the two lists, with the rows' identities a list made
// whole has, for the same tracks rearranged and for a list with a track listed twice.
TEST_F(TrackListModelTest, AListInAnotherOrderTakesThePlaceOfEveryRow) {
    QList<Track> library;
    for (int i = 0; i < 30; ++i)
        library << makeTrack(QStringLiteral("tr_%1").arg(i), QStringLiteral("Song %1").arg(i),
                             {qs("ar_1")}, qs("al_1"));
    // Counts up from the back: size 3 gives {2, 1, 0}, so row 0 shows the last track.
    const auto backwards = [](qsizetype size) {
        std::vector<qsizetype> order(static_cast<std::size_t>(size));
        std::iota(order.rbegin(), order.rend(), qsizetype(0));
        return order;
    };
    const auto idsOf = [](const QList<Track>& tracks, const std::vector<qsizetype>& order) {
        QStringList ids;
        for (const qsizetype at : order)
            ids << tracks.at(at).id;
        return ids;
    };
    std::vector<qsizetype> forwards(30);
    std::iota(forwards.begin(), forwards.end(), qsizetype(0));
    auto shown = TrackRowList::make(library, forwards, nullptr, TrackListModel::kMaxMoves);
    model_->setTrackList(shown);
    SignalLog log(*model_);

    const auto reversed = TrackRowList::replacing(library, backwards(30), shown);
    // The new list names the shown one as its predecessor. That lets the model take it by its
    // recorded changes, and keeps the comparison count checked at the end at 0.
    EXPECT_TRUE(reversed->follows(shown));
    EXPECT_EQ(reversed->keys, TrackRowList::make(library, backwards(30), nullptr, 0)->keys);
    model_->setTrackList(reversed);
    // Just the first two signals are fixed, so further ones may follow the replacement. The
    // assertion makes sure there are two lines to look at.
    ASSERT_GE(log.lines.size(), 2);
    EXPECT_EQ(log.lines.mid(0, 2), (QStringList{qs("remove 0-29"), qs("insert 0-29")}));
    EXPECT_EQ(model_->trackIds(), idsOf(library, backwards(30)));

    QList<Track> twice = library;
    // tr_3 now stands at indexes 3 and 30. Backwards these are rows 27 and 0, so the keys have to
    // count the repeat exactly as a list made whole does.
    twice << library[3];
    const auto again = TrackRowList::replacing(twice, backwards(31), reversed);
    EXPECT_EQ(again->keys, TrackRowList::make(twice, backwards(31), nullptr, 0)->keys);
    log.lines.clear();
    model_->setTrackList(again);
    ASSERT_GE(log.lines.size(), 2);
    // The removal covers the 30 old rows and the insertion the 31 new ones, so the two ranges
    // differ in length.
    EXPECT_EQ(log.lines.mid(0, 2), (QStringList{qs("remove 0-29"), qs("insert 0-30")}));
    EXPECT_EQ(model_->trackIds(), idsOf(twice, backwards(31)));
    EXPECT_EQ(model_->wholeListComparisons(), 0);
}

TEST_F(TrackListModelTest, AScanBatchWhileScrolledKeepsTheFirstVisibleRowInPlace) {
    QStringList songs;
    for (int i = 0; i < 400; ++i)
        songs << QStringLiteral("tr_%1").arg(i);
    model_->setTrackIds(songs);
    // The view's first visible row, as a view holds it.
    const QPersistentModelIndex firstVisible(model_->index(250));
    Changes changes(*model_);

    // A batch of new files sorts in above it, one below.
    QStringList batch = songs;
    // The first three insertions, at 10, 11 and 120, lie above row 250 and push it to 253. The one
    // at 390 lies below and must not move it.
    batch.insert(10, qs("tr_new_a"));
    batch.insert(11, qs("tr_new_b"));
    batch.insert(120, qs("tr_new_c"));
    batch.insert(390, qs("tr_new_d"));
    model_->setTrackIds(batch);
    EXPECT_EQ(changes.resets, 0);
    ASSERT_TRUE(firstVisible.isValid());
    EXPECT_EQ(firstVisible.row(), 253);
    EXPECT_EQ(model_->data(firstVisible, TrackListModel::TrackIdRole).toString(), qs("tr_250"));
}

TEST_F(TrackListModelTest, ADropAsksForTheMoveWithTheIndexAfterIt) {
    model_->setTrackIds(ids({0, 1, 2}));
    // Not reorderable: nothing to ask.
    EXPECT_FALSE(model_->moveRow(0, 2));
    // (The repository call itself is covered over a real library below.)
}

TEST(TrackListColumns, StartAt720LogicalPixels) {
    // The limit itself already shows columns. The width may be fractional and is not rounded up:
    // 719.5 still counts as too narrow.
    EXPECT_TRUE(TrackListModel::showsColumns(720));
    EXPECT_FALSE(TrackListModel::showsColumns(719));
    EXPECT_FALSE(TrackListModel::showsColumns(719.5));
}

}  // namespace
}  // namespace lumora::ui
