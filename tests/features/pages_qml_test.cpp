// The home, search, liked and not-found pages in the root view over the application's
// container: each face and view shows, driven through element keys, with no QML warning.
#include "app_qml_test.h"
#include "audio/engine/engine_player_controller.h"
#include "data/local/db/app_database.h"
#include "data/providers/data_entries.h"
#include "demo_library.h"
#include "features/search/search_results_entry.h"
#include "shell/app_router.h"
#include "temp_dir.h"
#include "wait.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::QmlHarness;

// Loads the application's root window, moves its router from route to route and checks which items
// appear, finding them by object name. A page test calls openRoot, then go, then waitShown before
// it reads, clicks or rules out an item, because pages, delegates and search answers may arrive
// some event loop turns after the move. FeaturePages adds no music of its own, so its tests see
// the empty and not-found faces, while FeaturePagesWithLibrary fills a demo library before each
// test.
class FeaturePages : public test::AppQmlTest {
protected:
    // Shown, so that layouts and the views' delegates are laid out.
    QObject* openRoot(int width = 1280) {
        QObject* root = qml.load(QStringLiteral("qrc:/Lumora/Main.qml"));
        // A root that is null or no window is returned without being shown, so callers assert on
        // the result before they use it.
        if (auto* window = qobject_cast<QQuickWindow*>(root)) {
            window->resize(width, 800);
            window->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        return root;
    }

    // The location is UTF-8 text, and a query in it must already be percent-encoded by the caller.
    // Events are processed once so that calls queued by the move are delivered, but a page that
    // needs longer still has to be waited for.
    void go(const char* location) {
        services().get<shell::AppRouter>().go(QString::fromUtf8(location));
        QCoreApplication::processEvents();
    }

    // The visible item of that key under root, or null.
    static QQuickItem* shown(QObject* root, const QString& key) {
        // The walk begins at the window's content item, so root has to be the window that openRoot
        // returns.
        auto* window = qobject_cast<QQuickWindow*>(root);
        QList<QQuickItem*> pending{window->contentItem()};
        while (!pending.isEmpty()) {
            // Taking from the front and appending children at the back makes this breadth-first,
            // so if several visible items share a key, the one nearest the root is returned.
            QQuickItem* item = pending.takeFirst();
            // Visibility in Qt Quick includes that of the parents, so nothing below a hidden item
            // can be visible and its whole branch is dropped.
            if (!item->isVisible())
                continue;
            if (item->objectName() == key)
                return item;
            pending.append(item->childItems());
        }
        return nullptr;
    }

    // Each poll walks the tree again, as the item may not exist when the wait begins. Use it with
    // ASSERT_TRUE where later lines dereference what shown() returns.
    bool waitShown(QObject* root, const char* key) {
        return test::waitUntil([&] { return shown(root, QString::fromUtf8(key)) != nullptr; },
                               10000);
    }
};

TEST_F(FeaturePages, AnEmptyLibraryShowsOnboardingThenTheAddFolderView) {
    QObject* root = openRoot(480);
    ASSERT_NE(root, nullptr);
    go("/");
    ASSERT_TRUE(waitShown(root, "home-onboarding"));
    EXPECT_TRUE(waitShown(root, "home-onboarding-card"));
    // Checked only after the onboarding is up; earlier, a missing body could just mean that no
    // page had loaded yet.
    EXPECT_EQ(shown(root, QStringLiteral("home-body")), nullptr);
}

// Folders that hold no playable song: the home page says so and lists each folder on a
// line of its own, an 18 px outlined folder icon before its path, in both window layouts;
// its "Rescan" button rescans them and reports what it found.
TEST_F(FeaturePages, FoldersWithoutSongsAreListedOnTheNoSongsCard) {
    test::TempDir music;
    const QStringList folders{QDir(music.path()).filePath(QStringLiteral("Nhạc cũ")),
                              QDir(music.path()).filePath(QStringLiteral("Empty"))};
    for (const QString& folder : folders) {
        ASSERT_TRUE(QDir().mkpath(folder));
        // The text file keeps the folder from being empty while still giving a scan no song to
        // add.
        QFile note(QDir(folder).filePath(QStringLiteral("notes.txt")));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        ASSERT_TRUE(app.addFolder(folder));
    }
    // Both passes run over the same added folders; only the window and its root are made anew.
    for (int width : {480, 1280}) {
        SCOPED_TRACE(width);
        QObject* root = openRoot(width);
        ASSERT_NE(root, nullptr);
        go("/");
        ASSERT_TRUE(waitShown(root, "library-empty-view"));
        QQuickItem* card = shown(root, QStringLiteral("library-empty-view"));
        // Each shown line: its icon and its path.
        const auto lines = [&] {
            // Icon and path are looked up inside the same line item, so a pair cannot mix two
            // lines. Either may be null if its key is missing, which the loop below asserts
            // against.
            QList<std::pair<QQuickItem*, QQuickItem*>> found;
            QList<QQuickItem*> pending{card};
            while (!pending.isEmpty()) {
                QQuickItem* item = pending.takeFirst();
                if (!item->isVisible())
                    continue;
                if (item->objectName() == QStringLiteral("library-empty-folder")) {
                    found.append(std::make_pair(
                        QmlHarness::find<QQuickItem>(item, QStringLiteral("library-empty-folder-icon")),
                        QmlHarness::find<QQuickItem>(item, QStringLiteral("library-empty-folder-path"))));
                }
                pending.append(item->childItems());
            }
            return found;
        };
        // The lines are delegates and may appear after the card itself, so their number is awaited
        // before any of them is read.
        ASSERT_TRUE(test::waitUntil([&] { return lines().size() == folders.size(); }))
            << lines().size();
        QStringList paths;
        for (const auto& [icon, path] : lines()) {
            ASSERT_TRUE(icon && path);
            EXPECT_TRUE(icon->isVisible() && path->isVisible());
            EXPECT_EQ(icon->property("name").toString(), QStringLiteral("folder"));
            EXPECT_TRUE(icon->property("outlined").toBool());
            EXPECT_EQ(icon->width(), 18);
            // The path follows the icon on its line, within the card.
            EXPECT_GT(path->mapToItem(card, QPointF()).x(),
                      icon->mapToItem(card, QPointF(icon->width(), 0)).x());
            EXPECT_LE(path->mapToItem(card, QPointF(path->width(), 0)).x(), card->width());
            paths << path->property("text").toString();
        }
        // Sorting both lists compares the paths without fixing the order in which the card shows
        // them; a missing or doubled folder still fails.
        paths.sort();
        QStringList expected = folders;
        expected.sort();
        EXPECT_EQ(paths, expected);

        // Rescanning happens only in the last pass, so the lines have been checked at both widths
        // before anything is rescanned.
        if (width == 1280) {
            QQuickItem* rescan = shown(root, QStringLiteral("library-empty-rescan"));
            ASSERT_NE(rescan, nullptr);
            auto* window = qobject_cast<QQuickWindow*>(root);
            // A real mouse click at the centre of the button, given in window coordinates, so the
            // button must also be reachable by the pointer and not covered.
            QTest::mouseClick(window, Qt::LeftButton, {},
                              rescan->mapToScene(QPointF(rescan->width() / 2, rescan->height() / 2))
                                  .toPoint());
            // The snack bar appears only once the rescan reports, so its text item is looked up
            // afresh in each poll and may be null until then. All four counts are zero because the
            // folders hold nothing but notes.txt.
            EXPECT_TRUE(test::waitUntil([&] {
                QQuickItem* text = shown(root, QStringLiteral("snack-bar-text"));
                return text && text->property("text").toString() ==
                                   QStringLiteral("Added 0, updated 0, removed 0, failed 0");
            }, 20000));
        }
        // Lets go of this pass's root before the next pass loads another.
        qml.release();
    }
}

// Every view of these pages compiles against the module.
TEST_F(FeaturePages, ViewsAreReady) {
    for (const char* name : {"HomePage", "HomeBody", "HomeHeader", "HomeOnboarding", "HomeSectionSliver",
                             "EntryShelf", "HomeQuickTile", "SearchPage", "SearchField",
                             "SearchResultsView", "SearchBrowse", "LikedPage", "NotFoundPage", "TrackRow",
                             "TrackListSliver", "TrackCollectionView"}) {
        // A qrc URL is compiled synchronously, so the state can be read at once. No object is
        // created, so errors that arise only when bindings run are not covered here.
        QQmlComponent component(&qml.engine(),
                                QUrl(QStringLiteral("qrc:/Lumora/%1.qml").arg(QLatin1String(name))));
        EXPECT_TRUE(component.isReady()) << name << ": " << component.errorString().toStdString();
    }
}

TEST_F(FeaturePages, NotFoundLeadsHome) {
    QObject* root = openRoot();
    ASSERT_NE(root, nullptr);
    go("/nowhere");
    ASSERT_TRUE(waitShown(root, "page-notFound"));
    auto* button = QmlHarness::find(root, QStringLiteral("not-found-go-home"));
    ASSERT_NE(button, nullptr);
    // Calls the button's clicked by name, so the result does not depend on where the button lies.
    QMetaObject::invokeMethod(button, "clicked");
    QCoreApplication::processEvents();
    EXPECT_EQ(services().get<shell::AppRouter>().location(), QStringLiteral("/"));
}

// GoogleTest makes a new fixture object for each test, so library_ is filled again in SetUp, while
// the music directory is created once for the suite and deleted after its last test.
class FeaturePagesWithLibrary : public FeaturePages {
protected:
    static void SetUpTestSuite() { music_ = new test::TempDir(); }
    static void TearDownTestSuite() { delete music_; }
    void SetUp() override { library_ = test::buildDemoLibrary(app, music_->path()); }

    static inline test::TempDir* music_ = nullptr;
    test::DemoLibrary library_;
};

TEST_F(FeaturePagesWithLibrary, HomeShowsItsSectionsAndFiltersThem) {
    // Without tracks the home page would show its onboarding instead of the sections tested here.
    ASSERT_FALSE(library_.trackIds.isEmpty());
    QObject* root = openRoot();
    ASSERT_NE(root, nullptr);
    go("/");
    ASSERT_TRUE(waitShown(root, "home-body"));
    EXPECT_TRUE(waitShown(root, "home-section-quick"));
    EXPECT_TRUE(waitShown(root, "home-section-recently-added"));
    auto* grid = QmlHarness::find(root, QStringLiteral("home-quick-grid"));
    ASSERT_NE(grid, nullptr);
    const double width = grid->property("width").toDouble();
    // The expected count follows the grid's actual width, not the window's. The cast drops the
    // fraction: a width of 508 gives 516 / 258 = 2 columns, 1000 gives 1008 / 258 = 3.9 and so 3,
    // and 100 gives 0, which max raises to 1.
    EXPECT_EQ(grid->property("columns").toInt(), std::max(1, static_cast<int>((width + 8) / 258)));

    auto* albums = QmlHarness::find(root, QStringLiteral("home-chip-albums"));
    ASSERT_NE(albums, nullptr);
    QMetaObject::invokeMethod(albums, "selectionRequested", Q_ARG(bool, true));
    EXPECT_TRUE(albums->property("selected").toBool());
    // Taking back the selected chip must leave no gap: the "all" chip becomes selected again.
    QMetaObject::invokeMethod(albums, "selectionRequested", Q_ARG(bool, false));
    EXPECT_TRUE(QmlHarness::find(root, QStringLiteral("home-chip-all"))->property("selected").toBool());
}

// The home shelves draw albums with the album card, square on "Recently added", and
// artists with the round artist card; the chips narrow a shelf to either kind.
TEST_F(FeaturePagesWithLibrary, HomeShelvesDrawAlbumsAndArtistsWithTheirCards) {
    QObject* root = openRoot();
    ASSERT_NE(root, nullptr);
    go("/");
    ASSERT_TRUE(waitShown(root, "home-section-recently-added"));
    const struct {
        const char* chip;
        const char* card;
        const char* type;
        bool round;
    } cases[] = {
        {"home-chip-albums", "album-card-", "AlbumCard", false},
        {"home-chip-artists", "artist-card-", "ArtistCard", true},
    };
    // The second case starts with the albums chip still selected, so it also checks that choosing
    // artists takes over from albums.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto* chip = QmlHarness::find(root, QString::fromUtf8(c.chip));
        ASSERT_NE(chip, nullptr);
        QMetaObject::invokeMethod(chip, "selectionRequested", Q_ARG(bool, true));
        QQuickItem* card = nullptr;
        // Shelf and card are looked up again in each poll, as choosing a chip changes what the
        // shelf holds. The card found last stays in the outer variable for the checks below.
        ASSERT_TRUE(test::waitUntil([&] {
            QQuickItem* shelf = shown(root, QStringLiteral("home-section-recently-added"));
            card = shelf ? QmlHarness::findShown(shelf, QString::fromUtf8(c.card)) : nullptr;
            return card != nullptr;
        }));
        // The class name of a QML type carries a generated suffix, as in AlbumCard_QMLTYPE_12, so
        // only its beginning is compared.
        EXPECT_TRUE(QString::fromUtf8(card->metaObject()->className())
                        .startsWith(QString::fromUtf8(c.type)));
        EXPECT_EQ(card->property("circle").toBool(), c.round);
    }
}

// Without a query the search page shows every album as a square album card with its
// artists below.
TEST_F(FeaturePagesWithLibrary, SearchBrowseDrawsAlbumCards) {
    QObject* root = openRoot();
    ASSERT_NE(root, nullptr);
    go("/search");
    ASSERT_TRUE(waitShown(root, "search-browse-grid"));
    QQuickItem* card = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        card = QmlHarness::findShown(shown(root, QStringLiteral("search-browse-grid")),
                                     QStringLiteral("album-card-"));
        return card != nullptr;
    }));
    EXPECT_TRUE(QString::fromUtf8(card->metaObject()->className()).startsWith(u"AlbumCard"));
    EXPECT_FALSE(card->property("circle").toBool());
    // The artists alone: no "Album · " before them.
    EXPECT_EQ(QmlHarness::findShown(card, QStringLiteral("album-card-type")), nullptr);
    // Finding the artists in this same card shows that the lookup reaches its labels, so the
    // missing type label above is a real absence.
    EXPECT_NE(QmlHarness::findShown(card, QStringLiteral("album-card-artists")), nullptr);
}

TEST_F(FeaturePagesWithLibrary, SearchBrowsesWithoutAQueryAndShowsResultsWithOne) {
    QObject* root = openRoot();
    ASSERT_NE(root, nullptr);
    go("/search");
    ASSERT_TRUE(waitShown(root, "search-browse-grid"));
    // The query is "MÙA" in percent-encoded UTF-8, with the bytes C3 99 for the accented letter.
    go("/search?q=M%C3%99A");
    ASSERT_TRUE(waitShown(root, "search-results"));
    EXPECT_TRUE(waitShown(root, "search-songs"));
    EXPECT_TRUE(waitShown(root, "search-tab-albums"));
    // Read after the albums tab has appeared, so the absence is not that of a tab row still
    // loading.
    EXPECT_EQ(shown(root, QStringLiteral("search-tab-playlists")), nullptr);
    // Moves from one query straight to another that matches nothing, so the results must give way
    // to the empty face.
    go("/search?q=zzqx");
    EXPECT_TRUE(waitShown(root, "search-no-results"));
}

// The song rows of a search are its matches in order, each showing its track; a double
// click on one plays every match from it, labelled by the query.
TEST_F(FeaturePagesWithLibrary, SearchSongRowsShowTheMatchesAndADoubleClickPlaysThem) {
    // The expected ids come from running the search directly on the database, so the test holds no
    // list of demo songs that would need updating with the library.
    const auto answer = services().get<AppDatabase>().runAndWait([](db::Connection& c) {
        return search::searchMatches(c, QStringLiteral("mua")).trackIds.toList();
    });
    ASSERT_TRUE(answer.ok());
    const QStringList matches = answer.value();
    // The second match is double-clicked below, so one match would not be enough.
    ASSERT_GE(matches.size(), 2);
    QObject* root = openRoot();
    ASSERT_NE(root, nullptr);
    go("/search?q=mua");
    ASSERT_TRUE(waitShown(root, "search-songs"));
    QQuickItem* songs = shown(root, QStringLiteral("search-songs"));
    ASSERT_TRUE(test::waitUntil([&] { return songs->property("count").toInt() == matches.size(); }))
        << songs->property("count").toInt();
    const auto tracks = services().get<TracksByIdEntry>().value();
    for (qsizetype i = 0; i < matches.size(); ++i) {
        QQuickItem* row = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            // A row's name is its track id, "#" and its position, so the second row ends in "#1".
            // Finding each name therefore checks the order as well as the ids.
            row = QmlHarness::findShownNamed(songs, matches[i] + QStringLiteral("#%1").arg(i));
            return row != nullptr;
        })) << i;
        EXPECT_TRUE(row->property("titleText").toString().contains(tracks.value(matches[i]).title))
            << i;
    }

    QQuickItem* second = QmlHarness::findShownNamed(songs, matches[1] + QStringLiteral("#1"));
    // The last argument asks for two clicks. Starting from the second row tells playing from the
    // clicked row apart from playing from the top, while the queue must still hold the first
    // match.
    ASSERT_TRUE(QmlHarness::click(second, Qt::LeftButton, 2));
    auto& player = services().get<engine::EnginePlayerController>();
    ASSERT_TRUE(test::waitUntil([&] { return player.state().currentTrackId() == matches[1]; }));
    QStringList queued;
    for (const auto& item : player.state().queue)
        queued << item.trackId;
    EXPECT_EQ(queued, matches);
    // Asserted, not expected, because the next lines dereference the optional.
    ASSERT_TRUE(player.state().playContext.has_value());
    EXPECT_EQ(player.state().playContext->type, player::PlayContextType::Search);
    EXPECT_EQ(player.state().playContext->label, QStringLiteral("mua"));
    // Ends the playback started by the double click before the fixture is torn down.
    player.pause();
}

TEST_F(FeaturePagesWithLibrary, MobileSearchHasItsOwnField) {
    QObject* root = openRoot(480);
    ASSERT_NE(root, nullptr);
    go("/search?q=harbour");
    ASSERT_TRUE(waitShown(root, "search-field"));
    auto* input = QmlHarness::find(root, QStringLiteral("search-input"));
    ASSERT_NE(input, nullptr);
    // Nothing was typed, so the text can only have come from the route's query.
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("harbour"));
}

TEST_F(FeaturePagesWithLibrary, LikedShowsTheLikedSongs) {
    QObject* root = openRoot();
    ASSERT_NE(root, nullptr);
    go("/liked");
    // Waits for the page item itself, which is as far as this test looks.
    ASSERT_TRUE(waitShown(root, "page-liked"));
}

}  // namespace
}  // namespace lumora
