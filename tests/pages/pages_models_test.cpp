// The album, artist and folder pages' view models over the application's container and a
// library scanned from generated, tagged files.

#include "app_fixture.h"
#include "audio_fixture.h"
#include "log_capture.h"
#include "model_tester.h"
#include "temp_dir.h"
#include "wait.h"

#include "audio/engine/engine_player_controller.h"
#include "data/local/scan/library_scanner.h"
#include "data/providers/data_entries.h"
#include "features/album/album_card_model.h"
#include "features/album/album_page_model.h"
#include "features/album/album_table_model.h"
#include "features/artist/artist_card_model.h"
#include "features/artist/artist_entries.h"
#include "features/artist/artist_page_model.h"
#include "features/folders/folder_entries.h"
#include "features/folders/folder_page_model.h"
#include "features/library/collection_playback.h"
#include "l10n/language_controller.h"
#include "shell/app_router.h"
#include "ui/tracks/section_list_model.h"
#include "ui/tracks/track_list_model.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

namespace lumora {
namespace {

// One file to generate: where it goes below the music folder, what its tags say and how long it
// plays. The lengths are fractions of seconds to keep the files small, and within Two Discs no two
// are alike, so sorting by duration has one answer.
struct FileSpec {
    const char* folder;
    const char* file;
    const char* title;
    const char* artist;
    const char* album;
    const char* albumArtist;
    int disc;
    int number;
    double seconds;
};

// Two discs whose titles and lengths sort differently from their track order; an album
// whose album artist is credited on none of its tracks; a plain album by another artist.
const FileSpec kFiles[] = {
    {"Rock/Two Discs", "101.wav", "Charlie", "Ann", "Two Discs", "Ann", 1, 1, 1.5},
    {"Rock/Two Discs", "102.wav", "alpha", "Ann", "Two Discs", "Ann", 1, 2, 3.5},
    {"Rock/Two Discs", "103.wav", "Echo", "Ann", "Two Discs", "Ann", 1, 3, 2.5},
    {"Rock/Two Discs", "201.wav", "bravo", "Ann", "Two Discs", "Ann", 2, 1, 1.0},
    {"Rock/Two Discs", "202.wav", "Delta", "Ann", "Two Discs", "Ann", 2, 2, 4.0},
    {"Rock/Two Discs", "203.wav", "foxtrot", "Ann", "Two Discs", "Ann", 2, 3, 2.0},
    {"Rock/80s", "01.wav", "Night", "Dee", "Collected", "Cole", 1, 1, 1.0},
    {"Rock/80s", "02.wav", "Day", "Dee", "Collected", "Cole", 1, 2, 1.0},
    {"Pop", "01.wav", "Other One", "Bob", "Other", "Bob", 1, 1, 1.0},
    {"Pop", "02.wav", "Other Two", "Bob", "Other", "Bob", 1, 2, 1.0},
};

// Scans one generated library for the whole suite and shares it, together with the player, the
// router and the language. The queue, the play context and the play history thus outlive a test:
// each one starts its own playback or compares with a copy taken before, and puts the language
// back if it changed it.
class PagesModelsTest : public ::testing::Test {
protected:
    // Writes every file before adding the folder, so that one scan finds the whole library, and
    // returns once the lists hold it.
    static void SetUpTestSuite() {
        app_ = new test::AppServices();
        music_ = new test::TempDir();
        for (const FileSpec& f : kFiles) {
            const QString dir = QDir(music_->path()).filePath(QString::fromUtf8(f.folder));
            // Several files share a folder; mkpath also succeeds when the folder is already there.
            QDir().mkpath(dir);
            const QString path = QDir(dir).filePath(QString::fromUtf8(f.file));
            test::AudioSpec spec;
            spec.seconds = f.seconds;
            ASSERT_TRUE(test::writeAudio(path, spec));
            test::AudioTags tags;
            tags.title = QString::fromUtf8(f.title);
            tags.artist = QString::fromUtf8(f.artist);
            tags.album = QString::fromUtf8(f.album);
            tags.albumArtist = QString::fromUtf8(f.albumArtist);
            tags.discNumber = f.disc;
            tags.trackNumber = f.number;
            // The same year for all, which the album's meta line and the card's subtitle show
            // again.
            tags.year = 2019;
            ASSERT_TRUE(test::writeTags(path, tags));
        }
        ASSERT_TRUE(app_->addFolder(music_->path()));
        // Tracks, albums and artists are separate entries, so each is waited for. The table gives
        // ten tracks, the albums Two Discs, Collected and Other, and the artists Ann, Dee, Cole
        // and Bob; Cole counts although no track credits him as its artist.
        ASSERT_TRUE(test::waitUntil([] {
            return services().get<TracksEntry>().value().size() ==
                       static_cast<qsizetype>(std::size(kFiles)) &&
                   services().get<AlbumsEntry>().value().size() == 3 &&
                   services().get<ArtistsEntry>().value().size() == 4;
        }));
    }
    static void TearDownTestSuite() {
        // The services go first, while the folder they scanned still exists.
        delete app_;
        delete music_;
    }

    // Keeps a track from playing on into the next test. The queue and its context stay as they
    // were.
    void TearDown() override { player().pause(); }

    static ServiceContainer& services() { return app_->services(); }
    static engine::EnginePlayerController& player() {
        return services().get<engine::EnginePlayerController>();
    }
    // Cleaned because the tests build expected paths and keys from it and compare them as strings.
    static QString music() { return QDir::cleanPath(music_->path()); }

    // Finds the id by title in the scanned list, so that tests need not know how ids are made. An
    // unknown title gives an empty id.
    static QString albumId(const char* title) {
        for (const Album& album : services().get<AlbumsEntry>().value())
            if (album.title == QString::fromUtf8(title))
                return album.id;
        return {};
    }
    static QString artistId(const char* name) {
        for (const Artist& artist : services().get<ArtistsEntry>().value())
            if (artist.name == QString::fromUtf8(name))
                return artist.id;
        return {};
    }
    // An unknown or empty id gives a default track, and with it an empty title.
    static QString titleOf(const QString& trackId) {
        return services().get<TracksByIdEntry>().value().value(trackId).title;
    }
    // The titles in the table are all different, so comparing titles is as strict as comparing
    // ids, and a failure can be read.
    static QStringList titles(const QStringList& ids) {
        QStringList out;
        for (const QString& id : ids)
            out << titleOf(id);
        return out;
    }
    // The player's queue as it stands at the call, translated to titles. Tests compare it right
    // after an action, without waiting, where the action reaches the queue at once.
    static QStringList queueTitles() {
        QStringList out;
        for (const auto& item : player().state().queue)
            out << titleOf(item.trackId);
        return out;
    }
    static QString currentTitle() {
        const auto& state = player().state();
        // With an empty queue or no current item the index lies outside the queue; the answer is
        // then an empty string.
        if (state.currentIndex < 0 || state.currentIndex >= state.queue.size())
            return {};
        return titleOf(state.queue.at(state.currentIndex).trackId);
    }

    // The number role of every track row of a page's list, in order.
    static QList<int> numbers(ui::SectionListModel& content) {
        // QHash::key looks a hash up backwards, from value to key: the role is found by the name
        // QML uses for it.
        const int role = content.roleNames().key("number");
        QList<int> out;
        for (int i = 0; i < content.rowCount(); ++i) {
            const QModelIndex at = content.index(i);
            // Disc headings are rows of the same list but not tracks, so they are passed over: two
            // discs of three tracks give six numbers from eight rows.
            if (content.data(at, ui::SectionListModel::RowKindRole).toString() !=
                album::AlbumPageModel::discRowKind())
                out << content.data(at, role).toInt();
        }
        return out;
    }
    // The rowKind of every row of a page's list, in order.
    static QStringList rowKinds(ui::SectionListModel& content) {
        QStringList out;
        for (int i = 0; i < content.rowCount(); ++i)
            out << content.data(content.index(i), ui::SectionListModel::RowKindRole).toString();
        return out;
    }
    // The list row of the track titled title.
    static int rowOf(ui::SectionListModel& content, const QString& title) {
        const int role = content.roleNames().key("trackId");
        // The result counts heading rows too, so it is a list row and not a place in the queue.
        // Narrow, Delta stands in row 6: two headings and four tracks come before it. A heading
        // matches no real title, and -1 means that there is no such track.
        for (int i = 0; i < content.rowCount(); ++i)
            if (titleOf(content.data(content.index(i), role).toString()) == title)
                return i;
        return -1;
    }

    // Opens an album page as the application would have it: tester attached, width and id set,
    // then bound. The page returned has left Loading and may be ready or not found, so callers
    // check the status. A timeout is recorded as a failure, but the page is returned all the same.
    std::unique_ptr<album::AlbumPageModel> openAlbum(const QString& id, bool wide) {
        auto page = std::make_unique<album::AlbumPageModel>();
        test::attachModelTester(page->content());
        page->setWide(wide);
        page->setAlbumId(id);
        page->bind(services());
        EXPECT_TRUE(
            test::waitUntil([&] { return page->status() != album::AlbumPageModel::Loading; }));
        return page;
    }

    // Attached before a page's first rows: its list, and the list shown beside it (the
    // shelf's albums, the breadcrumb chips).
    static void attachModelTesters(artist::ArtistPageModel& page) {
        test::attachModelTester(page.content());
        test::attachModelTester(page.albums());
    }
    static void attachModelTesters(folders::FolderPageModel& page) {
        test::attachModelTester(page.content());
        test::attachModelTester(page.crumbs());
    }

    // The keys, labels and icons of a page model's menu items, in order.
    struct MenuShown {
        // Three lists in step: the same index in each belongs to the same menu item.
        QStringList keys;
        QStringList labels;
        QStringList icons;
    };
    static MenuShown menuShown(const QVariantList& items) {
        MenuShown shown;
        for (const QVariant& item : items) {
            const QVariantMap map = item.toMap();
            // A field missing from the map adds an empty string, which keeps the three lists
            // aligned.
            shown.keys << map.value(QStringLiteral("key")).toString();
            shown.labels << map.value(QStringLiteral("label")).toString();
            shown.icons << map.value(QStringLiteral("icon")).toString();
        }
        return shown;
    }
    // Runs a page's "play" and "shuffle" menu items (keys after prefix) and an unknown one.
    template <class Page>
    static void checkMenuRuns(Page& page, const QString& prefix,
                              const player::PlayContext& context) {
        // Copied before anything plays, so that later checks compare with the list as it was
        // shown.
        const QStringList ids = page.trackIds();
        // Starts at the second track with the very context the menu will use, so the page needs at
        // least two tracks. Only from here can "play" be told from a button that pauses or
        // resumes: it must go back to index 0 and keep playing.
        player().playTracks(ids, context, 1);
        ASSERT_TRUE(page.playback()->playing());
        page.triggerMenuItem(prefix + QStringLiteral("play"));
        EXPECT_EQ(queueTitles(), titles(ids));
        EXPECT_EQ(player().state().currentIndex, 0);
        EXPECT_TRUE(player().state().isPlaying);
        EXPECT_EQ(player().state().playContext, context);

        // A shuffled order cannot be foretold, so both lists are sorted before the comparison: the
        // same titles, none lost and none doubled.
        page.triggerMenuItem(prefix + QStringLiteral("shuffle"));
        QStringList shuffled = queueTitles();
        // The context is an optional; asserting that it is set comes before reading its id.
        ASSERT_TRUE(player().state().playContext);
        EXPECT_EQ(player().state().playContext->id, context.id);
        std::sort(shuffled.begin(), shuffled.end());
        QStringList shown = titles(ids);
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shuffled, shown);

        // A copy, taken so that the queue can be compared after the unknown key.
        const auto queue = player().state().queue;
        page.triggerMenuItem(prefix + QStringLiteral("nothing"));
        EXPECT_EQ(player().state().queue, queue);
    }

    // Static because gtest makes a new fixture object for each test while these two last for the
    // whole suite.
    static test::AppServices* app_;
    static test::TempDir* music_;
};

test::AppServices* PagesModelsTest::app_ = nullptr;
test::TempDir* PagesModelsTest::music_ = nullptr;

TEST_F(PagesModelsTest, NarrowTwoDiscAlbumPlaysAllFromEarlierDiscsPlusRow) {
    auto page = openAlbum(albumId("Two Discs"), false);
    ASSERT_EQ(page->status(), album::AlbumPageModel::Ready);
    auto& content = *static_cast<ui::SectionListModel*>(page->content());

    EXPECT_EQ(page->discHeadings(), (QStringList{"Disc 1", "Disc 2"}));
    // Disc 1 by track number, then disc 2: neither the titles nor the lengths run in this order,
    // so a list sorted by either would fail.
    EXPECT_EQ(titles(page->trackIds()),
              (QStringList{"Charlie", "alpha", "Echo", "bravo", "Delta", "foxtrot"}));
    // The six lengths add up to 14.5 seconds, which shows as 0 minutes.
    EXPECT_EQ(page->metaText(), QStringLiteral("Album · 2019 · 6 songs · 0 min"));

    // The second track of disc 2.
    content.activate(rowOf(content, QStringLiteral("Delta")));
    EXPECT_EQ(queueTitles(), titles(page->trackIds()));
    // The row's play index is the size of the earlier disc plus its place in its own: three tracks
    // before disc 2, and one before Delta. The heading rows do not count.
    EXPECT_EQ(player().state().currentIndex, 3 + 1);
    ASSERT_TRUE(player().state().playContext);
    EXPECT_EQ(player().state().playContext->type, player::PlayContextType::Album);
    EXPECT_EQ(player().state().playContext->id, page->albumId());
    EXPECT_EQ(player().state().playContext->label, QStringLiteral("Two Discs"));
}

TEST_F(PagesModelsTest, WideTableSortsWithoutDiscsAndRestoresThem) {
    auto page = openAlbum(albumId("Two Discs"), true);
    ASSERT_EQ(page->status(), album::AlbumPageModel::Ready);
    auto& content = *static_cast<ui::SectionListModel*>(page->content());

    // Track number: disc blocks with the stored numbers.
    EXPECT_EQ(page->discHeadings(), (QStringList{"Disc 1", "Disc 2"}));
    // The numbers start again at 1 on each disc, as they are the tags' track numbers.
    EXPECT_EQ(numbers(content), (QList<int>{1, 2, 3, 1, 2, 3}));

    // The page takes the order as an int, so the enum value is cast.
    page->setSort(static_cast<int>(album::AlbumSort::title));
    EXPECT_TRUE(page->discHeadings().isEmpty());
    EXPECT_EQ(page->blockCount(), 1);
    // Without discs the numbers are places in the table. The stored ones would read 2, 1, 1, 2, 3,
    // 3 in this order.
    EXPECT_EQ(numbers(content), (QList<int>{1, 2, 3, 4, 5, 6}));
    // Upper and lower case sort together; by plain character codes "Charlie", "Delta" and "Echo"
    // would come first.
    const QStringList byTitle{"alpha", "bravo", "Charlie", "Delta", "Echo", "foxtrot"};
    EXPECT_EQ(titles(page->trackIds()), byTitle);
    // There are no heading rows in this order, so row and queue index are the same number.
    content.activate(4);  // row 5
    EXPECT_EQ(queueTitles(), byTitle);
    EXPECT_EQ(player().state().currentIndex, 4);
    EXPECT_EQ(currentTitle(), QStringLiteral("Echo"));

    page->setSort(static_cast<int>(album::AlbumSort::duration));
    // The lengths in this order are 1.0, 1.5, 2.0, 2.5, 3.5 and 4.0 seconds.
    EXPECT_EQ(titles(page->trackIds()),
              (QStringList{"bravo", "Charlie", "foxtrot", "Echo", "alpha", "Delta"}));

    page->setSort(static_cast<int>(album::AlbumSort::trackNumber));
    EXPECT_EQ(page->discHeadings(), (QStringList{"Disc 1", "Disc 2"}));
    EXPECT_EQ(titles(page->trackIds()),
              (QStringList{"Charlie", "alpha", "Echo", "bravo", "Delta", "foxtrot"}));

    // A new wide view starts again in track order.
    page->setSort(static_cast<int>(album::AlbumSort::title));
    // Going narrow and wide again is what drops the title order; the check reads the sort after
    // both steps.
    page->setWide(false);
    page->setWide(true);
    EXPECT_EQ(page->sort(), static_cast<int>(album::AlbumSort::trackNumber));
}

TEST_F(PagesModelsTest, AlbumPlayButtonFollowsTheCollectionRule) {
    auto page = openAlbum(albumId("Two Discs"), true);
    ASSERT_EQ(page->status(), album::AlbumPageModel::Ready);
    auto& content = *static_cast<ui::SectionListModel*>(page->content());
    // The page's one playback: the shown list with the album's context.
    library::CollectionPlayback& button = *page->playback();
    EXPECT_EQ(button.trackIds(), page->trackIds());
    EXPECT_EQ(button.contextType(), QStringLiteral("album"));
    EXPECT_EQ(button.contextId(), page->albumId());
    EXPECT_EQ(button.contextLabel(), QStringLiteral("Two Discs"));
    // A new order reaches it.
    page->setSort(static_cast<int>(album::AlbumSort::title));
    EXPECT_EQ(button.trackIds(), page->trackIds());
    page->setSort(static_cast<int>(album::AlbumSort::trackNumber));

    // Another album playing: pressing starts this one from its first track.
    auto other = openAlbum(albumId("Other"), true);
    // Plays the other album from its first row, so the player holds a context that is not this
    // page's.
    static_cast<ui::SectionListModel*>(other->content())->activate(0);
    // The button goes by the context being played, and that now belongs to the other album.
    EXPECT_FALSE(button.current());
    button.press();
    EXPECT_EQ(queueTitles(), titles(page->trackIds()));
    EXPECT_EQ(player().state().currentIndex, 0);
    EXPECT_TRUE(button.playing());
    // This one playing: pressing pauses, pressing again resumes.
    button.press();
    // Paused, the album is still the current collection, which is why the next press resumes it
    // instead of starting over.
    EXPECT_TRUE(button.current());
    EXPECT_FALSE(button.playing());
    button.press();
    EXPECT_TRUE(button.playing());

    // The same track from the songs list: the button is not current, the table row is.
    const QString delta = page->trackIds().at(4);
    // Plays a track of this album with no context at all, as a queue of one.
    player().playTracks({delta}, std::nullopt, 0);
    EXPECT_FALSE(button.current());
    const int row = rowOf(content, QStringLiteral("Delta"));
    const int status =
        content.data(content.index(row), content.roleNames().key("playStatus")).toInt();
    // The row goes by the track that plays, whatever the context; the button goes by the context.
    EXPECT_EQ(status, ui::TrackListModel::Playing);
    // Activating that row toggles rather than restarting with the album.
    content.activate(row);
    EXPECT_FALSE(player().state().isPlaying);
    // The queue still holds the single track, so the album was not loaded in its place.
    EXPECT_EQ(player().state().queue.size(), 1);
}

// Narrow, the tracks are list rows; wide, table rows; disc headings in both while the
// order keeps the discs.
TEST_F(PagesModelsTest, AlbumRowKindsFollowTheWidth) {
    const QString disc = album::AlbumPageModel::discRowKind();
    const QString list = album::AlbumPageModel::listTrackRowKind();
    const QString table = album::AlbumPageModel::tableTrackRowKind();
    auto page = openAlbum(albumId("Two Discs"), false);
    ASSERT_EQ(page->status(), album::AlbumPageModel::Ready);
    auto& content = *static_cast<ui::SectionListModel*>(page->content());
    QAbstractItemModelTester tester(&content);
    // Each disc gives one heading and three tracks. The width changes the kind of the track rows
    // and leaves the headings alone.
    EXPECT_EQ(rowKinds(content), (QStringList{disc, list, list, list, disc, list, list, list}));
    page->setWide(true);
    EXPECT_EQ(rowKinds(content),
              (QStringList{disc, table, table, table, disc, table, table, table}));
    page->setSort(static_cast<int>(album::AlbumSort::duration));
    // Sorted by duration there are no discs, so the two headings are gone and six table rows
    // remain.
    EXPECT_EQ(rowKinds(content), QStringList(6, table));
    // Leaving the wide view gives up its order too: the headings are back without another call to
    // setSort.
    page->setWide(false);
    EXPECT_EQ(rowKinds(content), (QStringList{disc, list, list, list, disc, list, list, list}));
}

// The album menu: play and shuffle play while the album has tracks, "Go to artist" for a
// known album artist, "Check quality"; nothing for an album that is not there.
TEST_F(PagesModelsTest, AlbumMenuItemsComeFromThePageModel) {
    // The full menu in its order. Each case expects a number of items from the front, so the lists
    // of keys, labels and icons are cut to the same length.
    const QStringList all{"album-menu-play", "album-menu-shuffle", "album-menu-artist",
                          "album-menu-check-quality"};
    const QStringList labels{"Play", "Shuffle play", "Go to artist", "Check quality"};
    const QStringList icons{"play_arrow", "shuffle", "person", "fact_check"};
    // The second case is the special one: Cole is the album artist of Collected but the artist of
    // none of its tracks, and "Go to artist" has to be there all the same. The missing album
    // expects 0, and first(0) is an empty list.
    const struct {
        const char* name;
        QString id;
        qsizetype items;  // the first of all
    } cases[] = {
        {"an album with tracks and its artist", albumId("Two Discs"), 4},
        {"an album artist credited on no track", albumId("Collected"), 4},
        {"no such album", QStringLiteral("al_missing"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // openAlbum returns for the missing album as well, because not found ends the loading too.
        auto page = openAlbum(c.id, false);
        QStringList shownKeys;
        QStringList shownLabels;
        QStringList shownIcons;
        for (const QVariant& item : page->menuItems()) {
            const QVariantMap map = item.toMap();
            shownKeys << map.value(QStringLiteral("key")).toString();
            shownLabels << map.value(QStringLiteral("label")).toString();
            shownIcons << map.value(QStringLiteral("icon")).toString();
        }
        EXPECT_EQ(shownKeys, all.first(c.items));
        EXPECT_EQ(shownLabels, labels.first(c.items));
        EXPECT_EQ(shownIcons, icons.first(c.items));
    }
}

// "Play" starts the shown list from its first track with the album's context even while
// the album plays; "Shuffle play" plays a shuffled copy; "Go to artist" opens the first
// album artist's page; a key the menu does not hold does nothing.
TEST_F(PagesModelsTest, AlbumMenuItemsRunInThePageModel) {
    auto page = openAlbum(albumId("Two Discs"), true);
    ASSERT_EQ(page->status(), album::AlbumPageModel::Ready);
    // Created once the page is ready, so the signals of its opening are not counted.
    QSignalSpy menuSpy(page.get(), &album::AlbumPageModel::menuItemsChanged);

    const player::PlayContext context{player::PlayContextType::Album, page->albumId(),
                                      QStringLiteral("Two Discs")};
    // Starts in the middle of the album with the same context, which makes the jump to index 0
    // below visible.
    player().playTracks(page->trackIds(), context, 4);
    ASSERT_TRUE(page->playback()->playing());
    page->triggerMenuItem(QStringLiteral("album-menu-play"));
    EXPECT_EQ(queueTitles(), titles(page->trackIds()));
    EXPECT_EQ(player().state().currentIndex, 0);
    EXPECT_TRUE(player().state().isPlaying);
    EXPECT_EQ(player().state().playContext, context);

    page->triggerMenuItem(QStringLiteral("album-menu-shuffle"));
    QStringList shuffled = queueTitles();
    EXPECT_EQ(player().state().playContext->id, page->albumId());
    // Sorted on both sides, because the order after a shuffle is not known; the titles have to be
    // the same.
    std::sort(shuffled.begin(), shuffled.end());
    QStringList shown = titles(page->trackIds());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shuffled, shown);

    // Copied to show that the unknown key leaves the queue alone.
    const auto queue = player().state().queue;
    page->triggerMenuItem(QStringLiteral("album-menu-nothing"));
    EXPECT_EQ(player().state().queue, queue);

    auto& router = services().get<shell::AppRouter>();
    page->triggerMenuItem(QStringLiteral("album-menu-artist"));
    // Looks just for Ann's id in the location, so the test does not depend on how the rest of the
    // address is written.
    EXPECT_TRUE(router.location().contains(artistId("Ann"))) << router.location().toStdString();

    // Sorting changes the rows, not the items: the menu is told all the same, and its
    // items stay.
    page->setSort(static_cast<int>(album::AlbumSort::title));
    // Asks for at least one signal and not for a number, as the page may tell its menu more than
    // once.
    EXPECT_GT(menuSpy.count(), 0);
    EXPECT_EQ(page->menuItems().size(), 4);
}

// The artist's and the folder's menus: play and shuffle play while the page has tracks,
// with their labels in the language shown; none for an artist that is not there or for
// the library's folders (no path).
TEST_F(PagesModelsTest, ArtistAndFolderMenuItemsComeFromThePageModels) {
    auto& language = services().get<l10n::LanguageController>();
    // The language belongs to the shared services, and other tests compare English texts. The
    // guard puts it back on every way out, a failed assertion included.
    const auto restore = qScopeGuard([&] { language.setLanguage(l10n::Language::english); });
    const QStringList icons{"play_arrow", "shuffle"};
    const QStringList artistKeys{"artist-menu-play", "artist-menu-shuffle"};
    const QStringList folderKeys{"folder-menu-play", "folder-menu-shuffle"};
    // Either artist or folder is set. With both empty the folder page is opened without a path,
    // which is the view of the library's folders.
    const struct {
        const char* name;
        l10n::Language language;
        QString artist;  // else the folder below
        QString folder;
        QStringList keys;
        QStringList labels;
    } cases[] = {
        {"an artist's tracks", l10n::Language::english, artistId("Dee"), {}, artistKeys,
         {"Play", "Shuffle play"}},
        {"an artist's tracks in Vietnamese", l10n::Language::vietnamese, artistId("Dee"), {},
         artistKeys, {"Phát", "Phát ngẫu nhiên"}},
        {"no such artist", l10n::Language::english, QStringLiteral("ar_missing"), {}, {}, {}},
        {"a folder's tracks", l10n::Language::english, {}, music() + QStringLiteral("/Rock"),
         folderKeys, {"Play folder", "Shuffle play"}},
        {"a folder's tracks in Vietnamese", l10n::Language::vietnamese, {},
         music() + QStringLiteral("/Rock"), folderKeys, {"Phát thư mục", "Phát ngẫu nhiên"}},
        {"the library's folders", l10n::Language::english, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        language.setLanguage(c.language);
        QVariantList items;
        if (!c.artist.isEmpty()) {
            artist::ArtistPageModel page;
            attachModelTesters(page);
            page.setArtistId(c.artist);
            page.bind(services());
            // Leaving Loading is not enough, as the tracks may come later: the wait also asks for
            // Dee's two, or for none where no menu is expected.
            ASSERT_TRUE(test::waitUntil([&] {
                return page.status() != artist::ArtistPageModel::Loading &&
                       page.trackIds().size() == (c.keys.isEmpty() ? 0 : 2);
            }));
            // Copied out because the page ends with this block.
            items = page.menuItems();
        } else {
            folders::FolderPageModel page;
            attachModelTesters(page);
            page.setPath(c.folder);
            page.bind(services());
            ASSERT_TRUE(test::waitUntil([&] {
                // Eight tracks for Rock: the six of Two Discs and the two of 80s, all from folders
                // below it.
                return !page.loading() && page.trackIds().size() == (c.keys.isEmpty() ? 0 : 8);
            }));
            items = page.menuItems();
        }
        const MenuShown shown = menuShown(items);
        EXPECT_EQ(shown.keys, c.keys);
        EXPECT_EQ(shown.labels, c.labels);
        // The icons do not depend on the language, so one list serves all cases; with no keys
        // expected it is cut to nothing.
        EXPECT_EQ(shown.icons, icons.first(c.keys.size()));
    }
}

// Each item of the artist's and the folder's menus runs in its page model: "Play" starts
// the page's tracks from the first with the page's context even while they play, "Shuffle
// play" plays a shuffled copy; a key the menu does not hold does nothing, and a change of
// language tells the menu. Bob's and Pop's tracks, which other tests play too: Dee's stay
// never played.
TEST_F(PagesModelsTest, ArtistAndFolderMenuItemsRunInThePageModels) {
    artist::ArtistPageModel artistPage;
    attachModelTesters(artistPage);
    artistPage.setArtistId(artistId("Bob"));
    artistPage.bind(services());
    // Ready and both tracks there: the menu check starts from the second one and would have
    // nothing to start with before.
    ASSERT_TRUE(test::waitUntil([&] {
        return artistPage.status() == artist::ArtistPageModel::Ready &&
               artistPage.trackIds().size() == 2;
    }));
    QSignalSpy artistMenu(&artistPage, &artist::ArtistPageModel::menuItemsChanged);
    // The context handed over is the one the page has to build itself: its own type, its id and
    // the artist's name as label.
    checkMenuRuns(artistPage, QStringLiteral("artist-menu-"),
                  {player::PlayContextType::Artist, artistPage.artistId(), QStringLiteral("Bob")});

    folders::FolderPageModel folderPage;
    attachModelTesters(folderPage);
    folderPage.setPath(music() + QStringLiteral("/Pop"));
    folderPage.bind(services());
    ASSERT_TRUE(test::waitUntil(
        [&] { return !folderPage.loading() && folderPage.trackIds().size() == 2; }));
    // The folder page tells its menu through its general signal, where the artist's page has a
    // signal for the menu.
    QSignalSpy folderMenu(&folderPage, &folders::FolderPageModel::changed);
    // A folder plays with the context type Queue; what marks it as this folder is the context's
    // id.
    checkMenuRuns(folderPage, QStringLiteral("folder-menu-"),
                  {player::PlayContextType::Queue, folderPage.contextId(), QStringLiteral("Pop")});

    // Neither holds the other's items.
    const auto queue = player().state().queue;
    artistPage.triggerMenuItem(QStringLiteral("folder-menu-play"));
    folderPage.triggerMenuItem(QStringLiteral("artist-menu-shuffle"));
    EXPECT_EQ(player().state().queue, queue);

    auto& language = services().get<l10n::LanguageController>();
    const auto restore = qScopeGuard([&] { language.setLanguage(l10n::Language::english); });
    language.setLanguage(l10n::Language::vietnamese);
    // The pages were bound long before and nothing reloads them: the labels below have to follow
    // from the change of language alone.
    EXPECT_GT(artistMenu.count(), 0);
    EXPECT_GT(folderMenu.count(), 0);
    EXPECT_EQ(menuShown(artistPage.menuItems()).labels.value(0), QStringLiteral("Phát"));
    EXPECT_EQ(menuShown(folderPage.menuItems()).labels.value(0), QStringLiteral("Phát thư mục"));

    // The library's folders hold no tracks, nor menu items to run.
    folderPage.setPath({});
    // The path changes at once and the tracks may go later, so the item is tried only after the
    // list is empty.
    ASSERT_TRUE(test::waitUntil([&] { return folderPage.trackIds().isEmpty(); }));
    folderPage.triggerMenuItem(QStringLiteral("folder-menu-play"));
    EXPECT_EQ(player().state().queue, queue);
}

// The artist's and the folder's page models carry their pages' one playback: every track
// of the page with the page's play context.
TEST_F(PagesModelsTest, ArtistAndFolderPlaybacksCarryThePagesTracksAndContext) {
    artist::ArtistPageModel artistPage;
    artistPage.setArtistId(artistId("Dee"));
    artistPage.bind(services());
    ASSERT_TRUE(
        test::waitUntil([&] { return artistPage.status() == artist::ArtistPageModel::Ready; }));
    const library::CollectionPlayback& artistPlayback = *artistPage.playback();
    // The playback must hold what the page shows, so the two are compared with each other before
    // the count is checked.
    EXPECT_EQ(artistPlayback.trackIds(), artistPage.trackIds());
    EXPECT_EQ(artistPlayback.trackIds().size(), 2);
    EXPECT_EQ(artistPlayback.contextType(), QStringLiteral("artist"));
    EXPECT_EQ(artistPlayback.contextId(), artistPage.artistId());
    EXPECT_EQ(artistPlayback.contextLabel(), QStringLiteral("Dee"));

    folders::FolderPageModel folderPage;
    folderPage.setPath(music() + QStringLiteral("/Rock"));
    folderPage.bind(services());
    ASSERT_TRUE(test::waitUntil(
        [&] { return !folderPage.loading() && folderPage.trackIds().size() == 8; }));
    // Not const, since play() is called on it below. It is the same object while the page changes
    // its folder twice.
    library::CollectionPlayback& folderPlayback = *folderPage.playback();
    EXPECT_EQ(folderPlayback.trackIds(), folderPage.trackIds());
    EXPECT_EQ(folderPlayback.contextType(), QStringLiteral("queue"));
    EXPECT_EQ(folderPlayback.contextId(), folderPage.contextId());
    EXPECT_EQ(folderPlayback.contextLabel(), QStringLiteral("Rock"));

    // Another folder: the playback follows it, and plays it.
    folderPage.setPath(music() + QStringLiteral("/Pop"));
    ASSERT_TRUE(test::waitUntil(
        [&] { return !folderPage.loading() && folderPage.trackIds().size() == 2; }));
    EXPECT_EQ(folderPlayback.trackIds(), folderPage.trackIds());
    // The id and label must have moved on with the path; a stale id would mark the wrong folder as
    // playing.
    EXPECT_EQ(folderPlayback.contextId(), folderPage.contextId());
    EXPECT_EQ(folderPlayback.contextLabel(), QStringLiteral("Pop"));
    folderPlayback.play();
    EXPECT_EQ(queueTitles(), titles(folderPage.trackIds()));
    EXPECT_TRUE(folderPlayback.current());
    folderPage.setPath(music() + QStringLiteral("/Rock"));
    // Checked without a wait: the playback stops being current as soon as the path changes, while
    // the player goes on with Pop's tracks.
    EXPECT_FALSE(folderPlayback.current());
}

// An id that matches nothing has to end in its own state instead of loading for ever.
TEST_F(PagesModelsTest, UnknownAlbumAndArtistAreNotFound) {
    auto page = openAlbum(QStringLiteral("al_missing"), false);
    EXPECT_EQ(page->status(), album::AlbumPageModel::NotFound);
    EXPECT_EQ(static_cast<ui::SectionListModel*>(page->content())->rowCount(), 0);

    artist::ArtistPageModel artistPage;
    attachModelTesters(artistPage);
    artistPage.setArtistId(QStringLiteral("ar_missing"));
    artistPage.bind(services());
    ASSERT_TRUE(
        test::waitUntil([&] { return artistPage.status() != artist::ArtistPageModel::Loading; }));
    EXPECT_EQ(artistPage.status(), artist::ArtistPageModel::NotFound);
}

TEST_F(PagesModelsTest, AlbumArtistOnlyArtistHasAlbumsAndNoSongs) {
    // Cole appears in the tags as album artist only, so he has one album, and no track counts as
    // his.
    artist::ArtistPageModel page;
    attachModelTesters(page);
    page.setArtistId(artistId("Cole"));
    page.bind(services());
    ASSERT_TRUE(test::waitUntil([&] { return page.status() != artist::ArtistPageModel::Loading; }));
    ASSERT_EQ(page.status(), artist::ArtistPageModel::Ready);
    EXPECT_TRUE(page.trackIds().isEmpty());
    EXPECT_EQ(page.metaText(), QStringLiteral("Artist · 1 album · 0 songs"));
    // The list of popular tracks is made from the artist's own tracks, so it is missing while the
    // shelf is there.
    EXPECT_FALSE(page.hasPopular());
    EXPECT_TRUE(page.hasAlbums());

    // Its card's play does nothing.
    const auto before = player().state().queue;
    artist::ArtistCardModel card;
    card.setArtistId(page.artistId());
    card.bind(services());
    card.play();
    EXPECT_EQ(player().state().queue, before);
}

// This needs Dee's tracks to have no plays yet. The history is shared by the suite, so a test that
// runs earlier must not play them; this one does so itself at its end.
TEST_F(PagesModelsTest, NeverPlayedArtistShowsPopularInStorageOrder) {
    artist::ArtistPageModel page;
    attachModelTesters(page);
    page.setArtistId(artistId("Dee"));
    page.bind(services());
    ASSERT_TRUE(test::waitUntil([&] { return page.status() != artist::ArtistPageModel::Loading; }));
    ASSERT_EQ(page.status(), artist::ArtistPageModel::Ready);
    // Storage order: the order of the library's track list.
    QStringList stored;
    // The expected order is read from the library instead of being written down, so the test does
    // not depend on the order in which the scan stored the two files.
    for (const Track& track : services().get<TracksEntry>().value())
        if (track.artistIds.contains(page.artistId()))
            stored << track.title;
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(titles(page.trackIds()), stored);
    EXPECT_EQ(titles(page.popularRows()->trackIds()), stored);
    // Dee's tracks are on Collected, whose album artist is Cole; the shelf therefore stays empty
    // for Dee.
    EXPECT_FALSE(page.hasAlbums());
    EXPECT_EQ(page.metaText(), QStringLiteral("Artist · 0 albums · 2 songs"));

    // The second popular row plays the popular list from it, with the artist's context.
    auto& content = *static_cast<ui::SectionListModel*>(page.content());
    // Looked up by title, because the list may hold other rows than tracks.
    content.activate(rowOf(content, stored.at(1)));
    EXPECT_EQ(queueTitles(), stored);
    EXPECT_EQ(player().state().currentIndex, 1);
    ASSERT_TRUE(player().state().playContext);
    EXPECT_EQ(player().state().playContext->type, player::PlayContextType::Artist);
    EXPECT_EQ(player().state().playContext->label, QStringLiteral("Dee"));
}

TEST_F(PagesModelsTest, AlbumCardsPlayAndDescribeThemselves) {
    album::AlbumCardModel card;
    card.setAlbumId(albumId("Other"));
    card.setSubtitleKind(album::AlbumCardModel::YearAndType);
    card.bind(services());
    EXPECT_EQ(card.subtitleText(), QStringLiteral("2019 · Album"));
    EXPECT_EQ(card.accessibleLabel(), QStringLiteral("Other, Bob"));
    card.play();
    // The album's tracks may reach the player after play() has returned. Waiting for this album's
    // id also keeps a context left by an earlier test from passing.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto& context = player().state().playContext;
        return context && context->id == card.albumId();
    }));
    EXPECT_EQ(queueTitles(), (QStringList{"Other One", "Other Two"}));
    EXPECT_EQ(player().state().playContext->type, player::PlayContextType::Album);
}

TEST_F(PagesModelsTest, FolderPageListsSubfoldersSummaryAndOwnTracks) {
    folders::FolderPageModel page;
    attachModelTesters(page);
    page.setPath(music() + QStringLiteral("/Rock"));
    page.bind(services());
    // The page's tracks are those of the whole subtree, 6 + 2, although none lies in Rock itself.
    ASSERT_TRUE(test::waitUntil([&] { return !page.loading() && page.trackIds().size() == 8; }));
    auto& content = *static_cast<ui::SectionListModel*>(page.content());

    EXPECT_EQ(page.title(), QStringLiteral("Rock"));
    EXPECT_EQ(page.contextId(), QStringLiteral("folder:") + music() + QStringLiteral("/Rock"));
    // The lengths come to 16.5 seconds, 14.5 and twice 1.0, and show as 0 minutes.
    EXPECT_EQ(page.summaryText(), QStringLiteral("2 subfolders · 8 songs · 0 min"));
    // Rows: the two subfolders in natural order, no own tracks.
    ASSERT_EQ(content.rowCount(), 2);
    const int key = content.roleNames().key("key");
    const int subtitle = content.roleNames().key("folderSubtitle");
    // The row's key is made of a prefix and the full path, so folders of the same name in
    // different places stay apart.
    EXPECT_EQ(content.data(content.index(0), key).toString(),
              QStringLiteral("folder-") + music() + QStringLiteral("/Rock/80s"));
    EXPECT_EQ(content.data(content.index(0), subtitle).toString(),
              QStringLiteral("Folder · 2 songs"));
    EXPECT_EQ(content.data(content.index(1), subtitle).toString(),
              QStringLiteral("Folder · 6 songs"));

    // The chips' model is taken once and read again after each change of path; the page keeps
    // filling this one.
    auto* crumbs = page.crumbs();
    // Two chips: the library folder and Rock.
    ASSERT_TRUE(test::waitUntil([&] { return crumbs->rowCount() == 2; }));
    EXPECT_EQ(crumbs->data(crumbs->index(0, 0), folders::BreadcrumbModel::PathRole).toString(),
              music());
    EXPECT_TRUE(crumbs->data(crumbs->index(1, 0), folders::BreadcrumbModel::SelectedRole).toBool());

    // A folder of tracks only: its rows play these tracks with the folder's context.
    page.setPath(music() + QStringLiteral("/Rock/80s"));
    // The two subfolders of /Rock were two rows as well: wait for the new folder's tracks,
    // which the summary counts once the whole subtree's list is in.
    ASSERT_TRUE(test::waitUntil([&] {
        return !page.loading() && content.rowCount() == 2 && page.trackIds().size() == 2;
    }));
    EXPECT_EQ(page.summaryText(), QStringLiteral("0 subfolders · 2 songs · 0 min"));
    // Row 1 is the second track, as this folder has no subfolder rows in front.
    content.activate(1);
    // By file name and track number; by title Day would come first.
    EXPECT_EQ(queueTitles(), (QStringList{"Night", "Day"}));
    EXPECT_EQ(player().state().currentIndex, 1);
    ASSERT_TRUE(player().state().playContext);
    EXPECT_EQ(player().state().playContext->type, player::PlayContextType::Queue);
    EXPECT_EQ(player().state().playContext->id,
              QStringLiteral("folder:") + music() + QStringLiteral("/Rock/80s"));
    EXPECT_EQ(player().state().playContext->label, QStringLiteral("80s"));

    // Outside every library folder: no crumbs, empty and not loading.
    page.setPath(QStringLiteral("/nowhere/at/all"));
    ASSERT_TRUE(test::waitUntil([&] { return !page.loading(); }));
    // The path lies under no library folder, so there is no root to start the chips from.
    EXPECT_EQ(crumbs->rowCount(), 0);
    EXPECT_TRUE(page.showsEmpty());
    EXPECT_EQ(page.emptyText(), QStringLiteral("No music in this folder"));
    // With no songs the summary leaves the minutes out.
    EXPECT_EQ(page.summaryText(), QStringLiteral("0 subfolders · 0 songs"));
}

TEST_F(PagesModelsTest, FolderEntriesRerunWhenTheTrackListChanges) {
    folders::FolderPageModel roots;  // the library's folders view
    attachModelTesters(roots);
    roots.bind(services());
    auto& content = *static_cast<ui::SectionListModel*>(roots.content());
    // No path was set, so the rows are the library folders. This expects the suite's one folder,
    // which means that no earlier test may have added another.
    ASSERT_TRUE(test::waitUntil([&] { return !roots.loading() && content.rowCount() == 1; }));
    // The spies start after the first row is in, so its arrival does not count.
    QSignalSpy resets(&content, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&content, &QAbstractItemModel::rowsInserted);

    test::TempDir more;
    test::AudioSpec spec;
    const QString path = QDir(more.path()).filePath(QStringLiteral("x.wav"));
    ASSERT_TRUE(test::writeAudio(path, spec));
    // Adds to the shared library: after this test the suite's services know a second folder and an
    // eleventh track.
    ASSERT_TRUE(app_->addFolder(more.path()));
    EXPECT_TRUE(test::waitUntil([&] { return content.rowCount() == 2; }));
    // The new folder's row is inserted beside the row already shown.
    EXPECT_EQ(resets.count(), 0);
    // At least one, because the entry may run again more than once while the scan goes on.
    EXPECT_GE(inserted.count(), 1);
}

// Opening a subfolder and going back: the chips come and go by ranges and the selection
// moves, so that the breadcrumb row keeps its place.
TEST_F(PagesModelsTest, TheBreadcrumbsFollowThePathByRanges) {
    folders::FolderPageModel page;
    attachModelTesters(page);
    page.setPath(music() + QStringLiteral("/Rock"));
    page.bind(services());
    QAbstractItemModel& crumbs = *page.crumbs();
    // The first two chips have to be there before the spies are made, or their insertion would be
    // counted.
    ASSERT_TRUE(test::waitUntil([&] { return crumbs.rowCount() == 2; }));
    QSignalSpy resets(&crumbs, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&crumbs, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&crumbs, &QAbstractItemModel::rowsRemoved);
    const auto selected = [&] {
        QList<bool> out;
        for (int r = 0; r < crumbs.rowCount(); ++r)
            out << crumbs.data(crumbs.index(r, 0), folders::BreadcrumbModel::SelectedRole).toBool();
        return out;
    };

    page.setPath(music() + QStringLiteral("/Rock/80s"));
    ASSERT_TRUE(test::waitUntil([&] { return crumbs.rowCount() == 3; }));
    // The selection is on the last chip, the open folder. Rock, selected until now, has to let go
    // of it.
    EXPECT_EQ(selected(), (QList<bool>{false, false, true}));
    page.setPath(music() + QStringLiteral("/Rock"));
    ASSERT_TRUE(test::waitUntil([&] { return crumbs.rowCount() == 2; }));
    EXPECT_EQ(selected(), (QList<bool>{false, true}));
    // One insertion going down and one removal coming back: over the round trip the chips for the
    // library folder and Rock are never replaced.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(resets.count(), 0);
}

// The same page taking another artist: the shelf's albums change by ranges.
TEST_F(PagesModelsTest, AnotherArtistsAlbumsArriveByRanges) {
    artist::ArtistPageModel page;
    attachModelTesters(page);
    page.setArtistId(artistId("Ann"));
    page.bind(services());
    QAbstractItemModel& albums = *page.albums();
    // Hides the fixture's function of the same name; this one reads the shelf's rows.
    const auto titles = [&] {
        QStringList out;
        for (int r = 0; r < albums.rowCount(); ++r)
            out << albums.data(albums.index(r, 0), artist::AlbumListModel::TitleRole).toString();
        return out;
    };
    ASSERT_TRUE(test::waitUntil([&] { return page.status() == artist::ArtistPageModel::Ready; }));
    // The starting state has to be known, as the counts below hold for the step from this one
    // album to another.
    ASSERT_EQ(titles(), QStringList{QStringLiteral("Two Discs")});
    QSignalSpy resets(&albums, &QAbstractItemModel::modelReset);
    QSignalSpy contentResets(page.content(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&albums, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&albums, &QAbstractItemModel::rowsRemoved);

    page.setArtistId(artistId("Bob"));
    ASSERT_TRUE(test::waitUntil([&] {
        // The status can read Ready for the old artist as well, so the new title is part of the
        // wait.
        return page.status() == artist::ArtistPageModel::Ready &&
               titles() == QStringList{QStringLiteral("Other")};
    }));
    // The two shelves share no album: Two Discs goes in one removal and Other comes in one
    // insertion.
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(resets.count(), 0);
    // The page's main list is held to the same rule, although its tracks change altogether.
    EXPECT_EQ(contentResets.count(), 0);
}

// An album's files coded anew (16/44.1 WAV to 24/96 WAV, then to FLAC under new names)
// and rescanned: the album page's badge follows the files, on each page of the album
// open at once (the history keeps earlier pages).
TEST(AlbumFormat, TheBadgeFollowsTheFilesAfterAReEncodeAndRescan) {
    // Has services and a folder of its own, since it rewrites files that the shared library's
    // tests count on.
    test::AppServices app;
    test::TempDir music;
    const auto write = [&](const QString& name, test::AudioContainer container, int rate,
                           int bits) {
        test::AudioSpec spec;
        spec.container = container;
        spec.sampleRate = rate;
        spec.bitsPerSample = bits;
        spec.seconds = 1;
        test::AudioTags tags;
        // The title follows the file's name, so the FLAC file later brings a new title too. Artist
        // and album stay the same, which keeps the files in one album.
        tags.title = name;
        tags.artist = QStringLiteral("Ann");
        tags.album = QStringLiteral("Recoded");
        tags.trackNumber = 1;
        const QString path = music.filePath(name);
        return test::writeAudio(path, spec) && test::writeTags(path, tags);
    };
    const auto rescan = [&] {
        QObject receiver;
        // Empty until the scan answers, then whether it succeeded; the && below reads it only if
        // it was set in time.
        std::optional<bool> done;
        app.services().get<LibraryScanner>().rescanAll(
            &receiver, [&](Result<ScanSummary> r) { done = r.ok(); });
        return test::waitUntil([&] { return done.has_value(); }, 30000) && *done;
    };
    ASSERT_TRUE(write(QStringLiteral("01.wav"), test::AudioContainer::Wav, 44100, 16));
    ASSERT_TRUE(app.addFolder(music.path()));
    QString id;
    ASSERT_TRUE(test::waitUntil([&] {
        const auto& albums = app.services().get<AlbumsEntry>().value();
        // Albums may still be missing at the first polls, so the id is taken when there is one. It
        // is used for the whole test, and both pages keep it through the new files.
        if (!albums.isEmpty())
            id = albums.first().id;
        return !id.isEmpty();
    }));
    album::AlbumPageModel page;
    album::AlbumPageModel earlier;
    // Both pages are bound to the same album at the same time, so each has to be told about a
    // rescan by itself.
    for (album::AlbumPageModel* open : {&earlier, &page}) {
        test::attachModelTester(open->content());
        open->setWide(true);
        open->setAlbumId(id);
        open->bind(app.services());
    }
    // Reads both pages at each poll; comparing the pair means that one page left behind fails the
    // wait.
    const auto badges = [&] {
        return QStringList{earlier.firstFormat().qualityLabel(), page.firstFormat().qualityLabel()};
    };
    const auto both = [](const char* label) {
        return QStringList{QString::fromLatin1(label), QString::fromLatin1(label)};
    };
    ASSERT_TRUE(test::waitUntil([&] { return badges() == both("16/44.1"); }));

    // Written over the old file under the same name, so a rescan has to notice the new contents
    // and not a new path.
    ASSERT_TRUE(write(QStringLiteral("01.wav"), test::AudioContainer::Wav, 96000, 24));
    ASSERT_TRUE(rescan());
    EXPECT_TRUE(test::waitUntil([&] { return badges() == both("24/96"); }))
        << badges().join(u' ').toStdString();

    // Here the path changes as well: the scan has to drop the WAV file and take the FLAC file for
    // the same album.
    ASSERT_TRUE(QFile::remove(music.filePath(QStringLiteral("01.wav"))));
    ASSERT_TRUE(write(QStringLiteral("01.flac"), test::AudioContainer::Flac, 48000, 16));
    ASSERT_TRUE(rescan());
    EXPECT_TRUE(test::waitUntil([&] { return badges() == both("16/48"); }))
        << badges().join(u' ').toStdString();
    // One track and not two: the removed file must not linger beside its successor.
    EXPECT_EQ(page.trackIds().size(), 1);
    EXPECT_EQ(earlier.trackIds().size(), 1);
}

// A folder read that fails keeps what was shown before, ends loading and leaves one line in
// the log; the folder page shows its empty or earlier state, never the error.
TEST(FolderReads, AFailureKeepsTheEarlierAnswerAndIsLogged) {
    // The answers in the order the reads will ask for them: a value first, then a failure. A third
    // read would make at() throw.
    std::vector<Result<int>> answers{Result<int>(3),
                                     Result<int>(Error{QStringLiteral("disk gone")})};
    std::size_t next = 0;
    // Set up before the query, because the query reads as soon as it is constructed.
    test::LogCapture log("lumora.folders");
    folders::RerunQuery<int> query(QStringLiteral("the subfolders of /music"),
                                   [&](QObject*, Reply<int> done) {
                                       // Answers within the call itself, so each read is over when
                                       // it returns and the test needs no waiting. The result true
                                       // says that the read could start.
                                       done(answers.at(next++));
                                       return true;
                                   });
    // The first read came from the constructor; rerun() has not been called yet.
    ASSERT_EQ(query.value(), std::optional<int>(3));
    EXPECT_TRUE(log.warnings().isEmpty());

    query.rerun();
    // The failure is told by failed() alone. A caller that shows value() goes on showing the 3.
    EXPECT_EQ(query.value(), std::optional<int>(3));
    EXPECT_TRUE(query.failed());
    EXPECT_FALSE(query.loading());
    ASSERT_EQ(log.warnings().size(), 1);
    // The line is made of the name given to the constructor and the text of the error.
    EXPECT_EQ(log.warnings()[0],
              QStringLiteral("reading the subfolders of /music failed: disk gone"));
}

// A query is loading from a rerun until the last read asked for has answered, also
// while a read cannot start yet, and a failed read ends like any other: the rerun asked
// for meanwhile follows it, and the value stays. (How reruns merge is MergedReruns' own
// test.)
TEST(FolderReads, LoadingLastsUntilTheLastReadAskedForHasAnswered) {
    // Takes in the warning that the failed read below writes.
    test::LogCapture log("lumora.folders");
    // Replies are kept here instead of being answered, so the test decides when each read ends.
    // The size counts the reads that have started.
    std::vector<Reply<int>> pending;
    bool ready = true;
    folders::RerunQuery<int> query(QStringLiteral("the tracks below /music"),
                                   [&](QObject*, Reply<int> done) {
                                       // False means that the read cannot start now; the reply is
                                       // dropped and no entry is added.
                                       if (!ready)
                                           return false;
                                       pending.push_back(std::move(done));
                                       return true;
                                   });
    ASSERT_EQ(pending.size(), 1u);
    // Asked for while the first read is still out. It does not start a second one at once but is
    // remembered until the answer comes.
    query.rerun();
    EXPECT_TRUE(query.loading());
    pending.back()(1);
    EXPECT_EQ(query.value(), std::optional<int>(1));
    // The answer to the first read set off the one remembered, so the query is loading although a
    // value has just arrived.
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_TRUE(query.loading()) << "the rerun asked for meanwhile is out";
    pending.back()(2);
    EXPECT_EQ(query.value(), std::optional<int>(2));
    EXPECT_FALSE(query.loading());

    // The first of these two starts the third read. The second comes while that is out and waits
    // for its end, which is why the count is 3 and not 4.
    query.rerun();
    query.rerun();
    ASSERT_EQ(pending.size(), 3u);
    pending.back()(Error{QStringLiteral("disk gone")});
    // The 2 of the last good read is still there after the failure.
    EXPECT_EQ(query.value(), std::optional<int>(2));
    ASSERT_EQ(pending.size(), 4u) << "the failed read ended, and the rerun followed";
    // Answers the read that followed the failure, so nothing is out when the next part begins.
    pending.back()(4);

    ready = false;
    // The reader refuses this one, so no reply joins the list and the query still counts as
    // loading.
    query.rerun();
    EXPECT_TRUE(query.loading()) << "loading until a read can start";
    ready = true;
    // Becoming ready does not start anything in this test; the new rerun() does, and it gives one
    // read for both requests.
    query.rerun();
    ASSERT_EQ(pending.size(), 5u);
    pending.back()(5);
    EXPECT_EQ(query.value(), std::optional<int>(5));
    // With the fifth answer in and nothing remembered, the loading ends, also for the request that
    // was refused.
    EXPECT_FALSE(query.loading());
}

}  // namespace
}  // namespace lumora
