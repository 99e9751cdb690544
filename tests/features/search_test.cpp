// The search page's state over the application's router and history with a clock that
// moves only when told, and the results view's model over a real library.
#include "app_fixture.h"
#include "audio_fixture.h"
#include "data/local/db/app_database.h"
#include "demo_library.h"
#include "data/providers/data_entries.h"
#include "features/search/search_browse_model.h"
#include "features/search/search_page_model.h"
#include "features/search/search_results_entry.h"
#include "features/search/search_results_model.h"
#include "manual_clock.h"
#include "model_tester.h"
#include "shell/app_router.h"
#include "shell/navigation_history.h"
#include "shell/top_search_model.h"
#include "temp_dir.h"
#include "test_strings.h"
#include "ui/library/library_entries_model.h"
#include "ui/tracks/track_list_model.h"
#include "wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <future>
#include <utility>

namespace lumora::search {
namespace {

using namespace std::chrono_literals;
using player::test::ManualClock;
using shell::AppRouter;
using shell::NavigationHistory;

// The page as the search tab holds it: its route's "q" follows the router.
class SearchPageTest : public ::testing::Test {
protected:
    SearchPageTest()
        : router(app.services().get<AppRouter>()),
          history(app.services().get<NavigationHistory>()) {
        router.go(QStringLiteral("/search"));
        settle();
        page.bind(&router, clock);
        page.setRouteQuery(QString());
        QObject::connect(&router, &AppRouter::locationChanged, &page, [this] {
            if (const auto q = shell::searchQueryOf(router.location()))
                page.setRouteQuery(*q);
        });
    }

    // The router records locations by a queued call.
    static void settle() { QCoreApplication::processEvents(); }

    test::AppServices app;
    AppRouter& router;
    NavigationHistory& history;
    ManualClock clock;
    SearchPageModel page;
};

TEST_F(SearchPageTest, FastKeysWriteOneLocationAndOneQuery200msAfterTheLast) {
    QSignalSpy locations(&router, &AppRouter::locationChanged);
    QSignalSpy queries(&page, &SearchPageModel::queryChanged);
    const qsizetype entriesBefore = history.entries().size();
    for (const char* typed : {"h", "ha", "hal"}) {
        page.edited(QString::fromUtf8(typed));
        clock.advance(120ms);
    }
    clock.advance(79ms);  // 199 ms after the last key
    EXPECT_EQ(locations.count(), 0);
    EXPECT_EQ(queries.count(), 0);
    EXPECT_FALSE(page.showsResults());
    clock.advance(1ms);
    settle();
    EXPECT_EQ(locations.count(), 1);
    EXPECT_EQ(queries.count(), 1);
    EXPECT_EQ(page.query(), QStringLiteral("hal"));
    EXPECT_EQ(router.location(), QStringLiteral("/search?q=hal"));
    // The search location replaced the bare one: still one entry for the search tab.
    EXPECT_EQ(history.entries().size(), entriesBefore);
    EXPECT_EQ(history.currentText(), QStringLiteral("/search?q=hal"));
}

TEST_F(SearchPageTest, BlanksNeitherQueryNorMove) {
    QSignalSpy locations(&router, &AppRouter::locationChanged);
    page.edited(QStringLiteral("   "));
    clock.advance(200ms);
    page.submitted(QStringLiteral(" \t "));
    settle();
    EXPECT_EQ(locations.count(), 0);
    EXPECT_FALSE(page.showsResults());

    page.submitted(QStringLiteral("rock"));
    settle();
    ASSERT_EQ(locations.count(), 1);
    // A blank after the word changes nothing.
    page.edited(QStringLiteral("rock "));
    clock.advance(200ms);
    settle();
    EXPECT_EQ(locations.count(), 1);
    EXPECT_EQ(page.query(), QStringLiteral("rock"));
    EXPECT_EQ(router.location(), QStringLiteral("/search?q=rock"));

    // Clearing shows the browse view at the bare location.
    page.clearRequested();
    settle();
    EXPECT_FALSE(page.showsResults());
    EXPECT_EQ(page.text(), QString());
    EXPECT_EQ(router.location(), QStringLiteral("/search"));
}

TEST_F(SearchPageTest, BackRefillsTheFieldWithoutANewHistoryEntry) {
    page.submitted(QStringLiteral("ha"));
    settle();
    router.go(QStringLiteral("/library"));
    settle();
    // The top bar's field writes another query.
    router.go(QStringLiteral("/search?q=hal"));
    settle();
    EXPECT_EQ(page.query(), QStringLiteral("hal"));
    EXPECT_EQ(page.text(), QStringLiteral("hal"));
    const QStringList entries = history.entries();

    QSignalSpy replaced(&page, &SearchPageModel::replaceText);
    QSignalSpy locationWrites(&router, &AppRouter::locationChanged);
    history.back();
    settle();
    history.back();
    settle();
    EXPECT_EQ(router.location(), QStringLiteral("/search?q=ha"));
    EXPECT_EQ(page.query(), QStringLiteral("ha"));
    EXPECT_EQ(page.text(), QStringLiteral("ha"));
    ASSERT_FALSE(replaced.isEmpty());
    EXPECT_EQ(replaced.last().at(0).toString(), QStringLiteral("ha"));
    EXPECT_EQ(history.entries(), entries);
    EXPECT_EQ(history.index(), entries.size() - 3);
    // Only the two moves: the page wrote no location of its own.
    EXPECT_EQ(locationWrites.count(), 2);
}

TEST_F(SearchPageTest, ALateTimerOfAPageNoLongerShownAppliesNothing) {
    page.edited(QStringLiteral("jazz"));
    page.setShown(false);
    clock.advance(1s);
    settle();
    EXPECT_FALSE(page.showsResults());
    EXPECT_EQ(router.location(), QStringLiteral("/search"));
}

// The shown tab: the chosen one, else the first category with results.
TEST(SearchResultsTabTest, ShownTab) {
    using Tab = SearchResultsModel::Tab;
    SearchMatches songs;
    songs.trackIds = QStringList{QStringLiteral("t1")};
    SearchMatches artistsOnly;
    artistsOnly.artists = QList<Artist>{Artist{QStringLiteral("ar"), QStringLiteral("A"), {}}};
    SearchMatches albumsAndPlaylists;
    albumsAndPlaylists.albums = QList<Album>{Album{}};
    albumsAndPlaylists.playlists = {Playlist{}};
    const struct {
        SearchMatches matches;
        std::optional<Tab> chosen;
        Tab shown;
    } cases[] = {
        {songs, std::nullopt, Tab::Songs},
        {artistsOnly, std::nullopt, Tab::Artists},
        {albumsAndPlaylists, std::nullopt, Tab::Albums},
        {artistsOnly, Tab::Songs, Tab::Songs},
        {songs, Tab::Playlists, Tab::Playlists},
        {SearchMatches{}, std::nullopt, Tab::Songs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchResultsModel::shownTab(c.matches, c.chosen), c.shown);
}

class SearchResultsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        app_ = new test::AppServices();
        music_ = new test::TempDir();
        library_ = test::buildDemoLibrary(*app_, music_->path());
    }
    static void TearDownTestSuite() {
        delete app_;
        delete music_;
    }

    // The model's answer for query once it has one.
    static void search(SearchResultsModel& model, const QString& query) {
        model.setQuery(query);
        ASSERT_TRUE(test::waitUntil([&] { return model.loaded(); })) << query.toStdString();
    }

    static inline test::AppServices* app_ = nullptr;
    static inline test::TempDir* music_ = nullptr;
    static inline test::DemoLibrary library_;
};

TEST_F(SearchResultsTest, UpperCaseAndAccentsFindWhatTheFoldedFormFinds) {
    ASSERT_FALSE(library_.trackIds.isEmpty());
    SearchResultsModel model;
    test::attachModelTester(model.entries());
    model.bind(app_->services().get<SearchResultsFamily>());
    for (const auto& [typed, folded] : {std::pair{"HÀ", "ha"}, std::pair{"MÙA", "mua"},
                                        std::pair{"Phố  CŨ", "pho cu"}}) {
        search(model, QString::fromUtf8(folded));
        const SearchMatches expected = *model.matches();
        EXPECT_FALSE(expected.isEmpty()) << folded;
        search(model, QString::fromUtf8(typed));
        EXPECT_EQ(*model.matches(), expected) << typed;
    }
}

TEST_F(SearchResultsTest, BuildsOnlyTheShownTabAndForgetsTheChoiceWithANewQuery) {
    SearchResultsModel model;
    test::attachModelTester(model.entries());
    model.bind(app_->services().get<SearchResultsFamily>());
    search(model, QStringLiteral("mua"));
    ASSERT_GT(model.songCount(), 0);
    ASSERT_GT(model.albumCount(), 0);
    EXPECT_EQ(model.tab(), SearchResultsModel::Songs);
    EXPECT_EQ(model.trackIds().size(), model.songCount());
    EXPECT_EQ(model.entries()->count(), 0);

    model.chooseTab(SearchResultsModel::Albums);
    EXPECT_TRUE(model.trackIds().isEmpty());
    ASSERT_EQ(model.entries()->count(), model.albumCount());
    EXPECT_EQ(model.entries()->entryAt(0).key().left(6), QStringLiteral("album:"));

    search(model, QStringLiteral("mùa thu"));
    EXPECT_EQ(model.tab(), SearchResultsModel::shownTab(*model.matches(), std::nullopt));
}

TEST_F(SearchResultsTest, NoMatchIsEmptyAndTheLastQueryWins) {
    SearchResultsModel model;
    test::attachModelTester(model.entries());
    model.bind(app_->services().get<SearchResultsFamily>());
    search(model, QStringLiteral("zzqx"));
    EXPECT_TRUE(model.empty());
    EXPECT_FALSE(model.showsPlaylists());

    // An answer for a query left before it came is dropped.
    model.setQuery(QStringLiteral("harbour"));
    model.setQuery(QStringLiteral("northern"));
    ASSERT_TRUE(test::waitUntil([&] { return model.loaded(); }));
    // The answer for "harbour" has come too.
    ASSERT_TRUE(app_->waitForDatabase());
    EXPECT_EQ(model.query(), QStringLiteral("northern"));
    EXPECT_EQ(model.albumCount(), 1);
    ASSERT_EQ(model.matches()->albums.size(), 1);
    EXPECT_EQ(model.matches()->albums.first().title, QStringLiteral("Northern Lights"));
}

// The song rows are the matches of the answer shown, each showing its track. A write that
// gives a matched track another id leaves them as they are (that row then finds no
// track) until the next search, which lists the new id in its place.
TEST_F(SearchResultsTest, SongRowsKeepTheirAnswerThroughAWriteAndTheNextSearchShowsIt) {
    using ui::TrackListModel;
    SearchResultsModel model;
    model.bind(app_->services().get<SearchResultsFamily>(),
               ui::TrackViewSources::from(app_->services()));
    test::attachModelTester(model.songs());
    TrackListModel& rows = *model.songs();
    const auto shown = [&](int role) {
        QVariantList values;
        for (int row = 0; row < rows.rowCount(); ++row)
            values << rows.data(rows.index(row), role);
        return values;
    };
    const auto idsShown = [&] {
        QStringList ids;
        for (const QVariant& id : shown(TrackListModel::TrackIdRole))
            ids << id.toString();
        return ids;
    };
    search(model, QStringLiteral("mua"));
    const QStringList before = model.trackIds().toList();
    ASSERT_GE(before.size(), 2);
    EXPECT_EQ(idsShown(), before);
    // The rows find their tracks once the library's map of tracks is read; the answer may
    // come first.
    EXPECT_TRUE(test::waitUntil([&] {
        return shown(TrackListModel::MissingRole) == QVariantList(before.size(), false);
    }));
    const ui::TrackMap& tracks = app_->services().get<TracksByIdEntry>().value();
    for (int row = 0; row < rows.rowCount(); ++row) {
        EXPECT_TRUE(rows.data(rows.index(row), TrackListModel::TitleTextRole)
                        .toString()
                        .contains(tracks.value(before[row]).title))
            << row;
    }

    auto& database = app_->services().get<AppDatabase>();
    const auto changeId = [&](const QString& from, const QString& to) {
        ASSERT_TRUE(database
                        .runAndWait([&](db::Connection& c) {
                            c.execute("UPDATE tracks SET id = ? WHERE id = ?", {to, from});
                            return 0;
                        })
                        .ok());
        ASSERT_TRUE(test::waitUntil([&] {
            return app_->services().get<TracksByIdEntry>().value().contains(to);
        }));
    };
    const QString renamed = before[1] + QStringLiteral("-b");
    changeId(before[1], renamed);
    EXPECT_EQ(idsShown(), before);
    QVariantList missing(before.size(), false);
    missing[1] = true;
    EXPECT_EQ(shown(TrackListModel::MissingRole), missing);

    search(model, QStringLiteral("zzqx"));
    search(model, QStringLiteral("mua"));
    QStringList after = before;
    after[1] = renamed;
    EXPECT_EQ(idsShown(), after);
    EXPECT_EQ(shown(TrackListModel::MissingRole), QVariantList(before.size(), false));
    changeId(renamed, before[1]);
}

// A query typed while the database thread is still busy with a write (held here, as a
// long scan batch holds it) is answered at once from the index as it was before the
// write; once the write lands, the answer is renewed with what it wrote. A query with
// nothing written since the index was last brought up to date is answered once.
TEST_F(SearchResultsTest, AQueryDuringAWriteAnswersFromTheLastIndexThenFromTheWrite) {
    auto& database = app_->services().get<AppDatabase>();
    SearchResultsModel model;
    model.bind(app_->services().get<SearchResultsFamily>(),
               ui::TrackViewSources::from(app_->services()));
    test::attachModelTester(model.songs());
    int answers = 0;
    QObject::connect(&model, &SearchResultsModel::resultsChanged, [&] { ++answers; });
    const auto settle = [&] {
        database.waitForIdle();
        QCoreApplication::processEvents();
    };
    search(model, QStringLiteral("mua"));
    settle();
    search(model, QStringLiteral("pho"));
    const int songs = model.songCount();
    ASSERT_GT(songs, 0);
    answers = 0;
    settle();
    EXPECT_EQ(answers, 0) << "a query with nothing written was answered again";
    EXPECT_EQ(model.songCount(), songs);

    const QString id = library_.trackIds.first();
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    auto written = database.runAsync([id, released](db::Connection& c) {
        c.execute("UPDATE tracks SET search_text = search_text || ' quokka' WHERE id = ?", {id});
        released.wait();
        return 0;
    });
    const auto undo = qScopeGuard([&] {
        (void)database.runAndWait([id](db::Connection& c) {
            c.execute("UPDATE tracks SET search_text = replace(search_text, ' quokka', '') "
                      "WHERE id = ?",
                      {id});
            CatalogSearchIndex::of(c).current(c);
            return 0;
        });
    });
    bool releasedYet = false;
    const auto releaseWrite = [&] {
        if (!std::exchange(releasedYet, true))
            release.set_value();
    };
    const auto releaseOnReturn = qScopeGuard(releaseWrite);

    search(model, QStringLiteral("quokka"));
    EXPECT_EQ(model.songCount(), 0) << "the first answer comes from the index before the write";
    answers = 0;
    releaseWrite();
    ASSERT_TRUE(test::waitUntil([&] { return model.songCount() == 1; }));
    EXPECT_EQ(model.trackIds().toList(), QStringList{id});
    settle();
    EXPECT_EQ(answers, 1) << "the renewal once";
    EXPECT_TRUE(written.get().ok());
}

// Before a query the page browses every album. A new list of albums (each scan batch
// reads them all again, keeping the records it finds equal) moves the view on by the
// albums that changed: one renamed shows its new title, one gone leaves, one new arrives,
// and every other keeps the entry it had.
TEST(SearchBrowseTest, ANewListOfAlbumsKeepsTheEntriesOfTheAlbumsItLeftAsTheyWere) {
    test::AppServices app;
    auto& albums = app.services().get<AlbumsEntry>();
    const auto album = [](const QString& id, const QString& title) {
        return Album{id, title, {QStringLiteral("ar_1")}, std::nullopt, 1, {id, std::nullopt}};
    };
    QList<Album> before;
    for (int i = 0; i < 20; ++i)
        before << album(QStringLiteral("al_%1").arg(i), QStringLiteral("Album %1").arg(i));
    albums.holder().set(before);
    SearchBrowseModel model;
    test::attachModelTester(&model);
    model.bindAlbums(albums);
    ASSERT_EQ(model.count(), before.size());
    QHash<QString, ui::LibraryEntry> shown;
    for (int r = 0; r < model.count(); ++r)
        shown.insert(model.entryAt(r)->id, model.entryAt(r));

    QList<Album> after = before;
    after[5].title = QStringLiteral("Renamed");
    after.removeAt(12);
    after.insert(3, album(QStringLiteral("al_new"), QStringLiteral("New")));
    albums.holder().set(after);
    ASSERT_EQ(model.count(), after.size());
    for (int r = 0; r < model.count(); ++r) {
        const ui::LibraryEntry& e = model.entryAt(r);
        EXPECT_EQ(e->id, after[r].id) << r;
        EXPECT_EQ(model.data(model.index(r), ui::LibraryEntriesModel::TitleRole).toString(),
                  after[r].title)
            << r;
        const bool kept = e->id != QLatin1String("al_5") && e->id != QLatin1String("al_new");
        EXPECT_EQ(shown.contains(e->id) && e.isSharedWith(shown.value(e->id)), kept)
            << e->id.toStdString();
    }
}

// A title in Han characters is found by its Sino-Vietnamese reading, typed as a
// Vietnamese user types it: without marks, or with the tone on either vowel.
TEST(SearchHanVietTest, AReadingFindsATitleWrittenInHanCharacters) {
    test::AppServices app;
    test::TempDir music;
    const QString file = QDir(music.path()).filePath(QStringLiteral("01.wav"));
    test::AudioSpec spec;
    spec.seconds = 1;
    test::AudioTags tags;
    tags.title = test::qs("水");
    tags.artist = QStringLiteral("Nghệ sĩ");
    ASSERT_TRUE(test::writeAudio(file, spec));
    ASSERT_TRUE(test::writeTags(file, tags));
    ASSERT_TRUE(app.addFolder(music.path()));

    SearchResultsModel model;
    model.bind(app.services().get<SearchResultsFamily>());
    const auto& tracks = app.services().get<TracksByIdEntry>();
    for (const char* query : {"thuy", "Thuỷ", "thủy"}) {
        model.setQuery(test::qs(query));
        ASSERT_TRUE(test::waitUntil([&] { return model.loaded(); })) << query;
        ASSERT_EQ(model.songCount(), 1) << query;
        const QString id = model.trackIds().toList().first();
        ASSERT_TRUE(test::waitUntil([&] { return tracks.value().contains(id); })) << query;
        EXPECT_EQ(tracks.value().value(id).title, test::qs("水")) << query;
    }
}

}  // namespace
}  // namespace lumora::search
