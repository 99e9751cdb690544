// The track list, the track menu and its actions over the application's real container
// and a seeded demo library.

#include "app_fixture.h"
#include "test_strings.h"
#include "demo_library.h"
#include "log_capture.h"
#include "model_tester.h"
#include "temp_dir.h"
#include "wait.h"

#include "audio/engine/engine_player_controller.h"
#include "data/local/db/app_database.h"
#include "data/local/repositories/repository_providers.h"
#include "data/providers/data_entries.h"
#include "l10n/language_controller.h"
#include "shell/default_track_actions.h"
#include "ui/sheets/notices.h"
#include "ui/sheets/sheet_models.h"
#include "ui/sheets/track_menu_model.h"
#include "ui/tracks/track_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <functional>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using lumora::test::qs;

// One container and one demo library serve the whole suite, so the playlist, the likes, the queue
// and the language carry over from one test to the next. Tests that compare playlist contents or
// translated text therefore set the playlist or the language first.
class TrackViewsAppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        app_ = new test::AppServices();
        music_ = new test::TempDir();
        demo_ = new test::DemoLibrary(test::buildDemoLibrary(*app_, music_->path()));
    }
    static void TearDownTestSuite() {
        // The directory goes last, after the application whose demo library was built in it.
        delete demo_;
        delete app_;
        delete music_;
    }

    // The watched maps fill some time after the library is built, so each test starts by waiting
    // for the twelve tracks and the liked ids. A fatal failure here makes gtest skip the test
    // body.
    void SetUp() override {
        ASSERT_EQ(demo_->trackIds.size(), 12);
        ASSERT_TRUE(test::waitUntil([&] { return tracks().size() == 12; }));
        ASSERT_TRUE(test::waitUntil([&] { return services().get<LikedTrackIdsEntry>().loaded(); }));
    }

    static ServiceContainer& services() { return app_->services(); }
    static const TrackMap& tracks() { return services().get<TracksByIdEntry>().value(); }
    static QString id(int i) { return demo_->trackIds.at(i); }
    static engine::EnginePlayerController& player() {
        return services().get<engine::EnginePlayerController>();
    }
    static QStringList queueIds() {
        QStringList out;
        for (const auto& item : player().state().queue)
            out << item.trackId;
        return out;
    }
    // Reads the stored playlist, not what a model shows, and blocks until the answer comes. A
    // failed read and a playlist that does not exist both return nullopt.
    std::optional<Playlist> playlist() {
        // The outer optional says that an answer arrived, the inner one whether it held a
        // playlist. Without the outer one, a failed read would look like no answer and run into
        // the timeout.
        std::optional<std::optional<Playlist>> got;
        QObject receiver;
        services().get<CatalogRepository>().playlist(
            demo_->playlistId, &receiver,
            [&](Result<std::optional<Playlist>> r) { got = r.ok() ? *r : std::nullopt; });
        // ASSERT_TRUE cannot be used in a function that returns a value, so a timeout is recorded
        // here and the caller gets nullopt.
        EXPECT_TRUE(test::waitUntil([&] { return got.has_value(); }));
        return got ? *got : std::nullopt;
    }
    // Gives the demo playlist exactly these tracks, in this order. The ASSERTs leave only this
    // helper on failure; the calling test goes on.
    void setPlaylist(const QStringList& ids) {
        QObject receiver;
        std::optional<Playlist> current = playlist();
        ASSERT_TRUE(current);
        // One removal is asked for per entry, so a track listed twice is removed twice. The count
        // drops with each answer, and for an empty playlist it starts at 0 and the wait ends at
        // once. Adding waits for all of them, or a late removal could take out a new entry.
        int pending = static_cast<int>(current->trackIds.size());
        for (int i = 0; i < current->trackIds.size(); ++i) {
            services().get<PlaylistRepository>().removeFromPlaylist(
                demo_->playlistId, 0, current->trackIds[i], &receiver,
                [&](Result<bool>) { --pending; });
        }
        ASSERT_TRUE(test::waitUntil([&] { return pending == 0; }));
        bool added = false;
        services().get<PlaylistRepository>().addTracksToPlaylist(
            demo_->playlistId, ids, &receiver, [&](Result<void>) { added = true; });
        ASSERT_TRUE(test::waitUntil([&] { return added; }));
    }

    static test::AppServices* app_;
    static test::TempDir* music_;
    static test::DemoLibrary* demo_;
};

test::AppServices* TrackViewsAppTest::app_ = nullptr;
test::TempDir* TrackViewsAppTest::music_ = nullptr;
test::DemoLibrary* TrackViewsAppTest::demo_ = nullptr;

TEST_F(TrackViewsAppTest, ListPlaysThroughThePlayerAndReordersThroughThePlaylist) {
    TrackListModel model(TrackViewSources::from(services()));
    // Checks the model's signals and indexes while the test runs; in Fatal mode the first breach
    // of the item model contract aborts the process.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // id(5) stands in rows 3 and 7 on purpose: the row number in the key is what tells the two
    // rows apart.
    const QStringList ids{id(0), id(1), id(2), id(5), id(3), id(4), id(6), id(5), id(8)};
    model.setTrackIds(ids);
    EXPECT_EQ(model.keyAt(3), id(5) + qs("#3"));
    EXPECT_EQ(model.keyAt(7), id(5) + qs("#7"));
    EXPECT_TRUE(model.data(model.index(0), TrackListModel::TitleTextRole)
                    .toString()
                    .contains(qs("Chiều trên phố cũ")));

    model.setPlayContext(qs("playlist"), demo_->playlistId, qs("Evening"));
    // The whole list becomes the queue and the current index must be the activated row, 7. Looking
    // the track up by id would find row 3 instead.
    model.activate(7);
    EXPECT_EQ(queueIds(), ids);
    EXPECT_EQ(player().state().currentIndex, 7);
    ASSERT_TRUE(test::waitUntil([&] { return model.playStatusAt(7) == TrackListModel::Playing; }));
    EXPECT_EQ(model.playStatusAt(3), TrackListModel::Playing);  // the same track
    // auto makes a copy here, so the comparison below is against the queue as it was before the
    // second activation.
    const auto queue = player().state().queue;
    model.activate(3);  // the current track, at another row: pause, keep the queue
    EXPECT_FALSE(player().state().isPlaying);
    EXPECT_EQ(player().state().queue, queue);

    // The demo playlist: 1, 4, 7, 8. Dropping the first row at position 2 asks for the
    // move with the index the row has afterwards.
    setPlaylist({id(1), id(4), id(7), id(8)});
    model.setTrackIds(playlist()->trackIds);
    model.setPlaylistId(demo_->playlistId);
    ASSERT_TRUE(model.reorderable());
    // With a playlist id set, the row keys take the ~ form instead of the # form seen above.
    EXPECT_EQ(model.keyAt(0), id(1) + qs("~0"));
    // Both moves are refused: the first leaves the row where it is, the second aims at index 4
    // while four rows end at index 3.
    EXPECT_FALSE(model.moveRow(1, 1));
    EXPECT_FALSE(model.moveRow(0, 4));
    // Taking id(1) out of 1, 4, 7, 8 leaves 4, 7, 8, and putting it back at index 2 gives 4, 7, 1,
    // 8. Reading the 2 as a position before the removal would give 4, 1, 7, 8.
    ASSERT_TRUE(model.moveRow(0, 2));
    // moveRow returns before the change is stored, so the playlist is read again until the new
    // order appears.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto p = playlist();
        return p && p->trackIds == QStringList{id(4), id(7), id(1), id(8)};
    }));
}

TEST_F(TrackViewsAppTest, AWrittenTrackReachesItsRowsAndAStoredGainNone) {
    TrackListModel model(TrackViewSources::from(services()));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setTrackIds({id(0), id(2), id(1), id(2), id(3)});
    // Collects the first and last row of each dataChanged. The track id(2) is in rows 1 and 3, so
    // two single-row signals are expected; one signal for rows 1 to 3 would also touch id(1) in
    // row 2.
    std::vector<std::pair<int, int>> told;
    QObject::connect(
        &model, &QAbstractItemModel::dataChanged, &model,
        [&](const QModelIndex& a, const QModelIndex& b) { told.emplace_back(a.row(), b.row()); });
    AppDatabase& database = services().get<AppDatabase>();
    // Kept so that the end of the test can put the title back, since the other tests read the same
    // library.
    const QString title = tracks().value(id(2)).title;
    // Writes with plain SQL past the repositories, so the new value can reach the model only by
    // way of the watched track map. A failed ASSERT leaves the lambda, not the test.
    const auto write = [&](const std::string& sql, const std::vector<db::SqlValue>& values) {
        ASSERT_TRUE(
            database.runAndWait([&](db::Connection& c) { return c.execute(sql, values); }).ok());
    };

    write("UPDATE tracks SET title = ? WHERE id = ?", {qs("Đêm mới"), id(2)});
    ASSERT_TRUE(test::waitUntil([&] { return tracks().value(id(2)).title == qs("Đêm mới"); }));
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 1}, {3, 3}}));
    EXPECT_TRUE(model.data(model.index(3), TrackListModel::TitleTextRole)
                    .toString()
                    .contains(qs("Đêm mới")));

    told.clear();
    write("UPDATE tracks SET rg_track_gain = ?, rg_source = 'measured' WHERE id = ?",
          {-4.25, id(3)});
    // Waiting until the map holds the new gain proves that the change arrived. An empty list
    // afterwards then means the model left its rows alone, not that the update was still on its
    // way. -4.25 has an exact binary form, so comparing with == works.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto gain = tracks().value(id(3)).replayGain;
        return gain && gain->trackGain == -4.25;
    }));
    EXPECT_TRUE(told.empty());

    write("UPDATE tracks SET title = ? WHERE id = ?", {title, id(2)});
    ASSERT_TRUE(test::waitUntil([&] { return tracks().value(id(2)).title == title; }));
}

TEST_F(TrackViewsAppTest, ActionVisibility) {
    // A container without other areas' sheets: only the built-in actions show.
    ServiceContainer withoutSheets;
    // Nothing is declared in this container yet. The same registry is asked again further down,
    // once the openers have been declared.
    const TrackActionRegistry registry(shell::defaultTrackActions(withoutSheets));
    const auto keysOf = [](const TrackActionRegistry& r, const TrackActionContext& c) {
        QStringList out;
        for (const TrackAction& a : r.visibleFor(c))
            out << a.key;
        return out;
    };
    const auto keys = [&](const TrackActionContext& c) { return keysOf(registry, c); };
    Track track = tracks().value(id(0));
    // A copy without artists or location, the two things that go-to-artist and show-in-folder
    // depend on.
    Track bare = track;
    bare.artistIds.clear();
    bare.setLocation(QString());
    // Expected in every case of the table; a case lists only what it shows beyond these four.
    const QStringList always{qs("play-next"), qs("add-to-queue"), qs("like"), qs("go-to-album")};

    struct Case {
        const char* what;
        TrackActionContext context;
        QStringList extra;
    };
    // The cases with just a playlist id or just an index show that remove-from-playlist needs
    // both: the playlist to change and the row to take out.
    const Case cases[] = {
        {"a list row",
         {track, TrackMenuOrigin::list, false, {}, {}, {}},
         {qs("go-to-artist"), qs("show-in-folder"), qs("track-info")}},
        {"no artists, empty location",
         {bare, TrackMenuOrigin::list, false, {}, {}, {}},
         {qs("track-info")}},
        {"playlist id without index",
         {track, TrackMenuOrigin::playlist, false, qs("pl"), {}, {}},
         {qs("go-to-artist"), qs("show-in-folder"), qs("track-info")}},
        {"index without playlist id",
         {track, TrackMenuOrigin::list, false, {}, 2, {}},
         {qs("go-to-artist"), qs("show-in-folder"), qs("track-info")}},
        {"a playlist row",
         {track, TrackMenuOrigin::playlist, false, qs("pl"), 2, {}},
         {qs("go-to-artist"), qs("show-in-folder"), qs("track-info"), qs("remove-from-playlist")}},
        {"now playing, without a sleep timer sheet yet",
         {track, TrackMenuOrigin::nowPlaying, false, {}, {}, {}},
         {qs("go-to-artist"), qs("show-in-folder"), qs("track-info")}},
    };
    for (const Case& c : cases) {
        QStringList expected = always;
        for (const QString& k : c.extra)
            expected << k;
        QStringList got = keys(c.context);
        // Expected keys are put together as the common ones plus extras, which is not menu order,
        // so both lists are sorted. The exact order is checked by the unsorted comparisons below.
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected) << c.what;
    }

    // The sheets of other areas: hidden until their openers exist, then in menu order;
    // the sleep timer only in the now-playing menu.
    withoutSheets.declare<AddToPlaylistOpener>(
        [](ServiceContainer&) { return std::make_unique<AddToPlaylistOpener>(); });
    withoutSheets.declare<NameEditOpener>(
        [](ServiceContainer&) { return std::make_unique<NameEditOpener>(); });
    withoutSheets.declare<SleepTimerSheetOpener>(
        [](ServiceContainer&) { return std::make_unique<SleepTimerSheetOpener>(); });
    // The registry was built before the openers were declared, so this passes only if visibility
    // is worked out from the container at each visibleFor call and not fixed at construction.
    EXPECT_EQ(keys({track, TrackMenuOrigin::nowPlaying, false, {}, {}, {}}),
              (QStringList{qs("play-next"), qs("add-to-queue"), qs("add-to-playlist"), qs("like"),
                           qs("go-to-album"), qs("go-to-artist"), qs("show-in-folder"),
                           qs("edit-display-name"), qs("track-info"), qs("sleep-timer")}));
    for (auto origin : {TrackMenuOrigin::list, TrackMenuOrigin::album, TrackMenuOrigin::playlist})
        EXPECT_FALSE(keys({track, origin, false, {}, {}, {}}).contains(qs("sleep-timer")));

    // The application's container has the library flows' sheets.
    const TrackActionRegistry app(shell::defaultTrackActions(services()));
    EXPECT_EQ(keysOf(app, {track, TrackMenuOrigin::list, false, {}, {}, {}}),
              (QStringList{qs("play-next"), qs("add-to-queue"), qs("add-to-playlist"), qs("like"),
                           qs("go-to-album"), qs("go-to-artist"), qs("show-in-folder"),
                           qs("edit-display-name"), qs("track-info")}));
}

TEST_F(TrackViewsAppTest, TheMenuTakesTheLikedStateOnceAndRunsActionsOnlyWhileItLives) {
    // The labels below are compared as English text.
    services().get<l10n::LanguageController>().setLanguage(l10n::Language::english);
    // Held by pointer because the last part of the test destroys the menu while an action is still
    // waiting.
    auto menu = std::make_unique<TrackMenuModel>(services());
    QAbstractItemModelTester tester(menu.get(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(menu->open(id(0)));  // liked by the demo library
    EXPECT_EQ(menu->context().origin, TrackMenuOrigin::list);
    // Rows are found by key, since their numbers depend on which actions the context shows.
    // Returns -1 when the action is not in the menu.
    const auto rowOf = [&](const char* key) {
        for (int r = 0; r < menu->count(); ++r)
            if (menu->data(menu->index(r), TrackMenuModel::KeyRole).toString() == qs(key))
                return r;
        return -1;
    };
    const int like = rowOf("like");
    ASSERT_GE(like, 0);
    const auto labelOf = [&](int row) {
        return menu->data(menu->index(row), TrackMenuModel::LabelRole).toString();
    };
    EXPECT_EQ(labelOf(like), qs("Remove from liked"));
    EXPECT_EQ(menu->data(menu->index(like), TrackMenuModel::IconRole).toString(), qs("favorite"));
    EXPECT_TRUE(menu->data(menu->index(like), TrackMenuModel::HighlightedRole).toBool());

    // Unliked elsewhere while the menu is open: the menu keeps what it showed.
    QObject receiver;
    bool toggled = false;
    services().get<ListeningRepository>().toggleLike(id(0), &receiver,
                                                     [&](Result<void>) { toggled = true; });
    // The answer to the toggle and the update of the watched set are separate events. Both are
    // awaited, because the menu opened again below has to find the new state. id(0) stays unliked
    // for the tests that follow.
    ASSERT_TRUE(test::waitUntil(
        [&] { return toggled && !services().get<LikedTrackIdsEntry>().value().contains(id(0)); }));
    EXPECT_EQ(labelOf(like), qs("Remove from liked"));
    // Opening again, even for the same track, takes the liked state afresh and so changes the
    // label.
    ASSERT_TRUE(menu->open(id(0)));
    EXPECT_EQ(labelOf(rowOf("like")), qs("Like"));

    // The view that opened the menu is gone: nothing runs.
    {
        auto row = std::make_unique<QObject>();
        menu->setOpener(row.get());
        // The opener is destroyed while the menu still refers to it, so trigger has to notice that
        // it is gone. The unchanged queue shows that play-next did not run.
        row.reset();
        const auto before = player().state().queue;
        menu->trigger(rowOf("play-next"));
        EXPECT_EQ(player().state().queue, before);
        // Back to having no opener, which does not block actions: track-info runs below without
        // one.
        menu->setOpener(nullptr);
    }

    // Picked in the action sheet: runs after the sheet closed, and not once the menu's
    // view is gone.
    ASSERT_TRUE(menu->open(id(2), qs("nowPlaying")));
    QSignalSpy info(menu.get(), &TrackMenuModel::trackInfoRequested);
    ActionSheetModel sheet;
    test::attachModelTester(&sheet);
    // The sheet gets the menu's actions together with the menu as their owner. Rows keep their
    // order, so a menu row number can be passed to pick.
    sheet.setItems(menu->actionItems(), menu.get());
    QSignalSpy close(&sheet, &ActionSheetModel::closeRequested);
    // pick asks the sheet to close and keeps the action back; closed() runs it. Hence one close
    // request and no info signal at first, then one info signal after closed().
    sheet.pick(rowOf("track-info"));
    EXPECT_EQ(close.count(), 1);
    EXPECT_EQ(info.count(), 0);
    sheet.closed();
    ASSERT_EQ(info.count(), 1);
    EXPECT_EQ(info[0][0].toString(), id(2));
    // The row is looked up and picked while the menu still exists. The menu then goes before
    // closed(), and the pending play-next must be dropped with it.
    sheet.pick(rowOf("play-next"));
    menu.reset();
    const auto before = player().state().queue;
    sheet.closed();
    EXPECT_EQ(player().state().queue, before);
}

TEST_F(TrackViewsAppTest, RemoveFromThisPlaylistRemovesTheRowsTrackAndSaysWhatHappened) {
    services().get<l10n::LanguageController>().setLanguage(l10n::Language::english);
    struct Case {
        const char* what;
        QStringList playlist;
        int track;
        // The row the menu was opened on, which need not match the stored playlist any more.
        int index;
        const char* notice;
        QStringList after;
    };
    // In the second case index 2 lies past the end of 4, 7, and the 7 at index 1 is still found.
    // In the third, the 7s at indexes 0 and 2 are equally near row 1, and the earlier one goes: 1,
    // 7, 7 remains, where removing the later one would leave 7, 1, 7.
    const Case cases[] = {
        {"the row's entry", {id(1), id(4), id(7)}, 4, 1, "Removed from playlist", {id(1), id(7)}},
        {"an earlier removal shifted the list",
         {id(4), id(7)},
         7,
         2,
         "Removed from playlist",
         {id(4)}},
        {"a repeated track: the entry nearest the row",
         {id(7), id(1), id(7), id(7)},
         7,
         1,
         "Removed from playlist",
         {id(1), id(7), id(7)}},
        {"the track is gone",
         {id(1), id(4)},
         7,
         1,
         "Couldn't remove from playlist",
         {id(1), id(4)}},
    };
    for (const Case& c : cases) {
        setPlaylist(c.playlist);
        TrackMenuModel menu(services());
        test::attachModelTester(&menu);
        // No origin is named; the playlist id alone makes the menu a playlist menu.
        ASSERT_TRUE(menu.open(id(c.track), {}, demo_->playlistId, c.index)) << c.what;
        EXPECT_EQ(menu.context().origin, TrackMenuOrigin::playlist);
        int remove = -1;
        for (int r = 0; r < menu.count(); ++r)
            if (menu.data(menu.index(r), TrackMenuModel::KeyRole).toString() ==
                qs("remove-from-playlist"))
                remove = r;
        ASSERT_GE(remove, 0) << c.what;
        QSignalSpy notices(&menu, &TrackMenuModel::noticeRequested);
        menu.trigger(remove);
        // The notice is sent when the removal has been answered, so once it is there the stored
        // playlist can be compared without another wait.
        ASSERT_TRUE(test::waitUntil([&] { return notices.count() == 1; })) << c.what;
        EXPECT_EQ(notices[0][0].toString(), qs(c.notice)) << c.what;
        // The application's notices show it.
        EXPECT_TRUE(services().get<Notices>().shown()) << c.what;
        EXPECT_EQ(services().get<Notices>().text(), qs(c.notice)) << c.what;
        // Dismissed in every round, or the notice of one case would satisfy the shown() check of
        // the next.
        services().get<Notices>().dismiss();
        EXPECT_EQ(playlist()->trackIds, c.after) << c.what;
    }

    // In Vietnamese, and nothing at all once the menu's view went before the answer.
    services().get<l10n::LanguageController>().setLanguage(l10n::Language::vietnamese);
    // The playlist holds id(1) alone, so removing id(4) below has to fail and bring the Vietnamese
    // failure text.
    setPlaylist({id(1)});
    {
        TrackMenuModel menu(services());
        test::attachModelTester(&menu);
        ASSERT_TRUE(menu.open(id(4), {}, demo_->playlistId, 0));
        QSignalSpy notices(&menu, &TrackMenuModel::noticeRequested);
        // Takes remove-from-playlist to be the last row of a playlist menu. An action placed after
        // it would break this and the same call below.
        menu.trigger(menu.count() - 1);
        ASSERT_TRUE(test::waitUntil([&] { return notices.count() == 1; }));
        EXPECT_EQ(notices[0][0].toString(), qs("Không xoá được khỏi playlist"));
    }
    // Clears the failure notice, so that the final check sees only what the destroyed menu might
    // have caused.
    services().get<Notices>().dismiss();
    {
        auto menu = std::make_unique<TrackMenuModel>(services());
        test::attachModelTester(menu.get());
        ASSERT_TRUE(menu->open(id(1), {}, demo_->playlistId, 0));
        menu->trigger(menu->count() - 1);
        // The menu goes right after the trigger, before the event loop can deliver the answer. The
        // removal itself still takes place; only its notice is dropped.
        menu.reset();
        ASSERT_TRUE(test::waitUntil([&] { return playlist()->trackIds.isEmpty(); }));
        // The removal's answer was sent before the playlist was read again.
        ASSERT_TRUE(test::waitForPostedEvents());
        EXPECT_FALSE(services().get<Notices>().shown());
    }
    // The language belongs to the shared container, so it is put back for the tests that follow.
    services().get<l10n::LanguageController>().setLanguage(l10n::Language::english);
}

TEST_F(TrackViewsAppTest, NameEditorsOpenWithTheKnownArtistsThroughTheOpener) {
    std::vector<NameEditRequest> opened;
    ServiceContainer withoutSheets;
    // Without a declared opener nothing can be shown, and the call reports that by returning
    // false.
    EXPECT_FALSE(showTrackNameEditor(withoutSheets, tracks().value(id(0)), nullptr));
    // Replaces the application's own opener with one that records the requests instead of showing
    // a sheet.
    services().declare<NameEditOpener>([&](ServiceContainer&) {
        auto opener = std::make_unique<NameEditOpener>();
        opener->open = [&](const NameEditRequest& r, QObject*) { opened.push_back(r); };
        return opener;
    });
    Track track = tracks().value(id(0));
    ASSERT_TRUE(showTrackNameEditor(services(), track, nullptr));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].entityId, id(0));
    EXPECT_EQ(opened[0].originalName, qs("Chiều trên phố cũ"));
    EXPECT_EQ(opened[0].type, NameEntityType::track);
    ASSERT_EQ(opened[0].artists.size(), 1);
    // The track carries artist ids only; the request must hold the artists they stand for, here a
    // single one with its name.
    EXPECT_EQ(opened[0].artists[0].name, qs("Nhóm Sông Hồng"));

    // Neither id is in the library. Unknown artists are left out, and the editor still opens for
    // the track itself.
    track.artistIds = {qs("ar_missing"), qs("ar_gone")};
    ASSERT_TRUE(showTrackNameEditor(services(), track, nullptr));
    EXPECT_TRUE(opened.back().artists.isEmpty());
    // The recording opener refers to the local vector, while the container outlives this test, so
    // a plain opener takes its place before the vector goes away.
    services().declare<NameEditOpener>(
        [](ServiceContainer&) { return std::make_unique<NameEditOpener>(); });
}

// A write the database refuses, for the like toggle and the playlist reorder: the list and
// the menu keep showing the stored state, a notice tells the user, and the log says why.
TEST_F(TrackViewsAppTest, ARefusedLikeOrReorderIsLoggedAndTellsTheUser) {
    services().get<l10n::LanguageController>().setLanguage(l10n::Language::english);
    AppDatabase& database = services().get<AppDatabase>();
    const auto execute = [&](const std::string& sql) {
        ASSERT_TRUE(database.runAndWait([&](db::Connection& c) { return c.execute(sql); }).ok())
            << sql;
    };
    // Puts a trigger on the table for each kind of write, so that any row written fails with the
    // given message while reads still work. The trigger names do not contain the table, so
    // allowWrites must run before another table is refused.
    const auto refuseWritesTo = [&](const std::string& table) {
        for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
            execute("CREATE TRIGGER refuse_" + std::string(event) + " BEFORE " + event + " ON " +
                    table + " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
        }
    };
    const auto allowWrites = [&] {
        for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            execute("DROP TRIGGER refuse_" + std::string(event));
    };
    // Both cases start from this order, and the last check of each expects to find it unchanged.
    setPlaylist({id(1), id(4), id(7)});

    struct Case {
        const char* what;
        const char* table;
        const char* category;
        const char* notice;
        // Gets both models, though each case drives only one of them.
        std::function<void(TrackMenuModel&, TrackListModel&)> act;
    };
    // moveRow returns true even in the refused case: it says that the move was asked for, and the
    // refusal arrives later. Had it been stored, the playlist would read 4, 7, 1.
    const Case cases[] = {
        {"like toggle", "likes", "lumora.listening", "Couldn't save the like.",
         [&](TrackMenuModel& menu, TrackListModel&) {
             ASSERT_TRUE(menu.open(id(3)));
             for (int r = 0; r < menu.count(); ++r)
                 if (menu.data(menu.index(r), TrackMenuModel::KeyRole).toString() == qs("like"))
                     menu.trigger(r);
         }},
        {"reorder", "playlist_tracks", "lumora.playlists",
         "Couldn't save the change to the playlist.",
         [&](TrackMenuModel&, TrackListModel& list) { ASSERT_TRUE(list.moveRow(0, 2)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto liked = services().get<LikedTrackIdsEntry>().value();
        TrackMenuModel menu(services());
        test::attachModelTester(&menu);
        TrackListModel list(TrackViewSources::from(services()));
        test::attachModelTester(&list);
        list.setTrackIds(playlist()->trackIds);
        list.setPlaylistId(demo_->playlistId);
        // Writes are refused only after the models have been filled, and the log is captured from
        // just before the action, so that a warning found there comes from the refused write.
        refuseWritesTo(c.table);
        test::LogCapture log(c.category);
        c.act(menu, list);
        ASSERT_TRUE(test::waitUntil([&] { return !log.warnings().isEmpty(); }));
        // The first warning does not mean that everything is finished. Letting the database run
        // dry and the posted events arrive gives a second warning time to show up, which the count
        // of 1 would catch. The triggers are dropped only after that, or a write still queued
        // could succeed.
        database.waitForIdle();
        ASSERT_TRUE(test::waitForPostedEvents());
        allowWrites();
        ASSERT_EQ(log.warnings().size(), 1) << log.warnings().join(u'\n').toStdString();
        EXPECT_TRUE(log.warnings()[0].contains(qs("disk I/O error")))
            << log.warnings()[0].toStdString();
        auto& notices = services().get<Notices>();
        EXPECT_TRUE(notices.shown());
        EXPECT_EQ(notices.text(), qs(c.notice));
        notices.dismiss();
        // The refused write must leave no trace: the liked ids equal the copy taken before the
        // action, and the playlist is read from the database again.
        EXPECT_EQ(services().get<LikedTrackIdsEntry>().value(), liked);
        EXPECT_EQ(playlist()->trackIds, (QStringList{id(1), id(4), id(7)}));
    }
}

}  // namespace
}  // namespace lumora::ui
