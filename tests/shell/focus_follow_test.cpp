// Where the focus goes as the user moves through the application, over the real container,
// the root view and the demo library, by real key and pointer events on the window: into
// a page an entry opened and back to the entry, off a control at a pointer press, out of
// a text field pressed outside; Tab in reading order; and the rings as drawn.
#include "keyboard_view_test.h"
#include "wait.h"

#include "audio/engine/engine_player_controller.h"
#include "audio/sleep/sleep_timer_controller.h"
#include "core/settings/layout_prefs_controller.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "data/providers/data_entries.h"
#include "domain/identifiers.h"
#include "features/folder_flows/folder_flows.h"
#include "features/sleep_timer/sleep_timer_sheet_body.h"
#include "ui/controls/focus_group.h"
#include "ui/theme/theme.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace lumora::shell {
namespace {

namespace focus = ui::focus;

using test::colourDistance;
using test::QmlHarness;

QString qs(const char* text) {
    return QString::fromUtf8(text);
}

class FocusFollows : public test::KeyboardViewTest {
protected:
    // The names of the next `count` Tab stops.
    QStringList nextStops(int count) {
        QStringList names;
        for (int i = 0; i < count; ++i) {
            key(Qt::Key_Tab);
            names << focusedName();
        }
        return names;
    }

    // The drawn window, once what changed is on screen.
    QImage drawn() {
        EXPECT_TRUE(QmlHarness::waitForFrame(window));
        return window->grabWindow();
    }

    QColor focusColour() { return services().get<ui::Theme>().focusRing(); }

    // How many of the pixels along the top edge of item's ring (drawn or not) show the
    // focus colour, of those looked at.
    std::pair<int, int> ringPixels(const QImage& image, QQuickItem* item) {
        QQuickItem* ring = ringOf(item, false);
        if (!ring)
            return {0, 0};
        const QRectF r = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()));
        const qreal dpr = image.devicePixelRatio();
        const qreal inset = std::min(r.width() / 2, r.height() / 2 + 2);
        int seen = 0;
        int looked = 0;
        for (qreal x = r.left() + inset; x < r.right() - inset; x += 1) {
            const QPoint at((x * dpr), (r.top() + 1) * dpr);
            if (!image.rect().contains(at))
                continue;
            ++looked;
            seen += colourDistance(image.pixelColor(at), focusColour()) <= 60 ? 1 : 0;
        }
        return {seen, looked};
    }

    void play() {
        player().playTracks(
            demo_.trackIds,
            player::PlayContext{player::PlayContextType::Album, albumId(), qs("Demo")}, 0);
        ASSERT_TRUE(test::waitUntil([&] { return player().state().isPlaying; }));
    }
};

// -- Pages ------------------------------------------------------------------------------

// Enter on an album's row of the library takes the focus into the album's page, from
// where Tab reaches its Play within three presses; Back by the keys gives the focus to
// the row again, marked.
TEST_F(FocusFollows, EnterOnAnAlbumRowFocusesItsPageAndBackTheRow) {
    auto& prefs = services().get<settings::LayoutPrefsController>();
    ASSERT_TRUE(prefs.setLibraryFilter(settings::LibraryFilter::albums).ok());
    ASSERT_TRUE(prefs.setLibraryViewMode(settings::LibraryViewMode::list).ok());
    ASSERT_NE(open(qs("/library")), nullptr);
    auto* slot = QmlHarness::find<QQuickItem>(root, qs("page-slot"));
    ASSERT_NE(slot, nullptr);
    QQuickItem* row = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        return (row = QmlHarness::findShownNamed(slot, qs("album:") + albumId())) != nullptr;
    }));
    ASSERT_TRUE(tabTo([&](QQuickItem* item) { return isWithin(item, row); }));
    QQuickItem* entry = focused();

    key(Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return location().contains(qs("/album/")); }))
        << location().toStdString();
    QQuickItem* page = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        page = QmlHarness::findShownNamed(root, qs("page-album"));
        return page && isWithin(focused(), page) && focused() != page;
    })) << focusedName().toStdString();
    EXPECT_TRUE(marked(focused())) << focusedName().toStdString();
    QStringList stops{focusedName()};
    for (int i = 0; i < 3 && focusedName() != qs("wide-play-button"); ++i) {
        key(Qt::Key_Tab);
        stops << focusedName();
    }
    EXPECT_EQ(focusedName(), qs("wide-play-button")) << stops.join(u' ').toStdString();

    key(Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(test::waitUntil([&] { return location() == qs("/library"); }))
        << location().toStdString();
    EXPECT_TRUE(test::waitUntil([&] { return focused() == entry; }))
        << focusedName().toStdString();
    EXPECT_TRUE(marked(focused()));
}

// A page that a row of a song's menu opened ("Go to album"): Back by the keys gives the
// focus, marked, to what opened the menu (the song's row, or its more button), whether the
// keys or the pointer opened the menu and chose in it. The menu's row went with the menu.
TEST_F(FocusFollows, BackFromAPageAMenuRowOpenedFocusesWhatOpenedTheMenu) {
    ASSERT_TRUE(services()
                    .get<settings::LayoutPrefsController>()
                    .setLibraryFilter(settings::LibraryFilter::songs)
                    .ok());
    ASSERT_NE(open(qs("/library")), nullptr);
    const auto songRow = [&](QQuickItem* item) {
        return item->objectName().contains(u'#') &&
               !item->property("trackId").toString().isEmpty();
    };
    const auto menuRow = [&](const char* name) -> QQuickItem* {
        QObject* menu = QmlHarness::find(root, qs("track-menu-popup"));
        return menu && menu->property("opened").toBool()
                   ? QmlHarness::find<QQuickItem>(menu, qs(name))
                   : nullptr;
    };
    const auto goToAlbumByPointer = [&] {
        QQuickItem* goTo = nullptr;
        ASSERT_TRUE(test::waitUntil([&] { return (goTo = menuRow("menu-go-to-album")); }));
        click(goTo);
    };
    // The song row item lies in, if any.
    const auto rowAround = [&](QQuickItem* item) -> QQuickItem* {
        for (; item; item = item->parentItem()) {
            if (songRow(item))
                return item;
        }
        return nullptr;
    };
    const struct {
        const char* name;
        std::function<void(QQuickItem* row)> choose;
        const char* opener;  // what gets the focus back in the song's row; empty: the row
    } cases[] = {
        {"the Menu key, then Down and Enter",
         [&](QQuickItem*) {
             key(Qt::Key_Menu);
             ASSERT_TRUE(popupOpen("track-menu-popup", true));
             for (int i = 0; i < 20 && focusedName() != qs("menu-go-to-album"); ++i)
                 key(Qt::Key_Down);
             ASSERT_EQ(focusedName(), qs("menu-go-to-album"));
             key(Qt::Key_Return);
         },
         ""},
        {"a secondary click on the row, then a click",
         [&](QQuickItem* row) {
             QTest::mouseClick(window, Qt::RightButton, {}, centreOf(row).toPoint());
             goToAlbumByPointer();
         },
         ""},
        {"a click on the row's more button, then a click",
         [&](QQuickItem* row) {
             QQuickItem* more = QmlHarness::findShownNamed(row, qs("track-more-button"));
             ASSERT_NE(more, nullptr);
             click(more);
             goToAlbumByPointer();
         },
         "track-more-button"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!rowAround(focused())) {
            ASSERT_TRUE(tabTo(songRow));
        }
        if (!songRow(focused()))
            key(Qt::Key_Tab, Qt::ShiftModifier);
        key(Qt::Key_Down);
        QQuickItem* row = focused();
        ASSERT_TRUE(row && songRow(row)) << focusedName().toStdString();
        const QString trackId = row->property("trackId").toString();
        c.choose(row);
        ASSERT_TRUE(test::waitUntil([&] { return location().contains(qs("/album/")); }))
            << location().toStdString();
        // The page has come in and taken the focus.
        ASSERT_TRUE(test::waitUntil([&] {
            return isWithin(focused(), QmlHarness::findShownNamed(root, qs("page-album")));
        })) << focusedName().toStdString();

        key(Qt::Key_Left, Qt::AltModifier);
        ASSERT_TRUE(test::waitUntil([&] { return location() == qs("/library"); }))
            << location().toStdString();
        EXPECT_TRUE(test::waitUntil([&] {
            QQuickItem* around = rowAround(focused());
            return around && around->property("trackId").toString() == trackId &&
                   focusedName() == (*c.opener ? qs(c.opener) : around->objectName());
        })) << focusedName().toStdString();
        EXPECT_TRUE(marked(focused())) << focusedName().toStdString();
    }
}

// Enter on an entry that opens a page (a row of the product page, a home tile, a settings
// category of the narrow list) takes the focus into the page, marked; Back by the keys
// gives it to the entry again, marked, also when its list has made the entry anew. A
// settings category of the wide frame opens its page in place of the one before: the
// focus stays on the category, now the selected one.
TEST_F(FocusFollows, APageAnEntryOpensTakesTheFocusAndBackGivesItBack) {
    const auto named = [&](const char* name) {
        return [this, name] { return QmlHarness::findShownNamed(root, qs(name)); };
    };
    // The page item lies in.
    const auto pageOf = [](QQuickItem* item) -> QQuickItem* {
        for (; item; item = item->parentItem()) {
            if (item->objectName().startsWith(qs("page-")) &&
                item->objectName() != qs("page-slot"))
                return item;
        }
        return nullptr;
    };
    const struct {
        const char* name;
        int width;
        const char* location;
        std::function<QQuickItem*()> entry;
        const char* lands;  // the name of what takes the focus; any control when empty
        bool back;
    } cases[] = {
        {"a row of the product page", 1280, "/lum", named("lum-stats"), "", true},
        {"a home tile", 1280, "/",
         [this]() -> QQuickItem* {
             QQuickItem* grid = QmlHarness::findShownNamed(root, qs("home-quick-grid"));
             return grid ? focus::endEntry(grid, true) : nullptr;
         },
         "", true},
        {"a settings category of the narrow list", 700, "/settings",
         named("settings-appearance"), "", true},
        {"a settings category of the wide frame", 1280, "/settings/appearance",
         named("settings-names"), "settings-names", false},
    };
    ASSERT_NE(open(qs("/")), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->resize(c.width, 800);
        go(qs(c.location));
        QQuickItem* entry = nullptr;
        ASSERT_TRUE(test::waitUntil([&] { return (entry = c.entry()) != nullptr; }));
        ASSERT_TRUE(waitPagesStill());
        const QString entryName = entry->objectName();
        QQuickItem* entryPage = pageOf(entry);
        ASSERT_NE(entryPage, nullptr);
        // Tab to the entry's list, then the arrows to the entry.
        QQuickItem* cell = nullptr;
        QQuickItem* list = focus::enclosingList(entry, &cell);
        ASSERT_TRUE(tabTo([&](QQuickItem* item) {
            return item == entry || (list && isWithin(item, list));
        }));
        for (int i = 0; i < 8 && focused() != entry; ++i)
            key(Qt::Key_Down);
        ASSERT_EQ(focused(), entry) << focusedName().toStdString();

        key(Qt::Key_Return);
        ASSERT_TRUE(test::waitUntil([&] { return location() != qs(c.location); }));
        EXPECT_TRUE(test::waitUntil([&] {
            QQuickItem* page = pageOf(focused());
            return page && page != entryPage && focused() != page && marked(focused()) &&
                   (qs(c.lands).isEmpty() || focusedName() == qs(c.lands));
        })) << location().toStdString() << ": " << focusedName().toStdString();
        if (!c.back)
            continue;

        key(Qt::Key_Left, Qt::AltModifier);
        ASSERT_TRUE(test::waitUntil([&] { return location() == qs(c.location); }))
            << location().toStdString();
        EXPECT_TRUE(test::waitUntil([&] {
            return focusedName() == entryName && focused()->isVisible() && marked(focused());
        })) << focusedName().toStdString();
    }
}

// Enter on a chip that changes what its page shows (the home's and the library's filters,
// the library's taken into another list with the page's header) leaves the focus on the
// chip, marked, now drawn as chosen.
TEST_F(FocusFollows, EnterOnAFilterChipKeepsTheFocusOnIt) {
    ASSERT_TRUE(services()
                    .get<settings::LayoutPrefsController>()
                    .setLibraryFilter(settings::LibraryFilter::albums)
                    .ok());
    const struct {
        const char* name;
        const char* location;
        const char* chip;
    } cases[] = {
        {"the home's albums", "/", "home-chip-albums"},
        {"the library's songs", "/library", "library-chip-songs"},
        {"the library's playlists", "/library", "library-chip-playlists"},
    };
    ASSERT_NE(open(qs("/")), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        go(qs(c.location));
        QQuickItem* chip = nullptr;
        ASSERT_TRUE(test::waitUntil(
            [&] { return (chip = QmlHarness::findShownNamed(root, qs(c.chip))) != nullptr; }));
        ASSERT_FALSE(chip->property("selected").toBool());
        QQuickItem* cell = nullptr;
        QQuickItem* list = focus::enclosingList(chip, &cell);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(tabTo([&](QQuickItem* item) { return isWithin(item, list); }));
        for (int i = 0; i < 6 && focusedName() != qs(c.chip); ++i)
            key(Qt::Key_Home);
        for (int i = 0; i < 6 && focusedName() != qs(c.chip); ++i)
            key(Qt::Key_Right);
        ASSERT_EQ(focusedName(), qs(c.chip));

        key(Qt::Key_Return);
        EXPECT_TRUE(test::waitUntil([&] {
            QQuickItem* now = focused();
            return now && now->objectName() == qs(c.chip) && now->isVisible() &&
                   now->property("selected").toBool() && marked(now);
        })) << focusedName().toStdString();
        EXPECT_EQ(location(), qs(c.location));
    }
}

// -- The pointer and the keyboard's mark ------------------------------------------------

// Whatever keys came before, a sheet or menu the pointer opens draws no ring on any of its
// rows, as the drawn window shows, until an arrow key; the control the keyboard had marked
// is marked no more.
TEST_F(FocusFollows, ASheetOrMenuOpenedByThePointerDrawsNoRingWhateverKeysCameBefore) {
    ASSERT_TRUE(services()
                    .get<settings::LayoutPrefsController>()
                    .setLibraryFilter(settings::LibraryFilter::albums)
                    .ok());
    ASSERT_NE(open(qs("/library")), nullptr);
    const struct {
        const char* name;
        QString location;
        std::function<QQuickItem*()> opener;
        const char* popup;
        const char* rowPrefix;  // its rows: the prefix then 0, 1, 2
    } popups[] = {
        {"the library's sort sheet", qs("/library"),
         [&] {
             QQuickItem* sortRow = QmlHarness::findShownNamed(root, qs("library-sort-row"));
             return sortRow ? QmlHarness::findShownNamed(sortRow, qs("sort-row-tap")) : nullptr;
         },
         "choice-sheet", "choice-"},
        {"the album's sort menu", qs("/library/album/") + albumId(),
         [&] { return QmlHarness::findShownNamed(root, qs("album-sort")); }, "album-sort-menu",
         "album-sort-"},
    };
    const struct {
        const char* name;
        std::function<void()> keys;
    } cases[] = {
        {"after Escape", [&] { key(Qt::Key_Escape); }},
        {"after Tab marked a button",
         [&] { ASSERT_TRUE(tabTo([](QQuickItem* item) { return marked(item); })); }},
    };
    for (const auto& p : popups) {
        SCOPED_TRACE(p.name);
        go(p.location);
        ASSERT_TRUE(waitPagesStill());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            c.keys();
            QQuickItem* before = focused();
            QQuickItem* opener = nullptr;
            ASSERT_TRUE(test::waitUntil([&] { return (opener = p.opener()) != nullptr; }));
            click(opener);
            ASSERT_TRUE(popupOpen(p.popup, true));
            ASSERT_TRUE(test::waitForPostedEvents());
            QObject* popup = QmlHarness::find(root, qs(p.popup));
            QList<QQuickItem*> rows;
            for (int i = 0; i < 3; ++i) {
                auto* row = QmlHarness::find<QQuickItem>(popup, qs(p.rowPrefix) + QString::number(i));
                ASSERT_NE(row, nullptr) << i;
                rows << row;
            }
            const QImage unmarked = drawn();
            for (QQuickItem* row : rows) {
                const auto [seen, looked] = ringPixels(unmarked, row);
                EXPECT_GT(looked, 10) << row->objectName().toStdString();
                EXPECT_LT(seen, looked / 4) << row->objectName().toStdString() << ": " << seen
                                            << " of " << looked << " pixels in the focus colour";
            }
            EXPECT_FALSE(before && marked(before)) << "still marked: "
                                                   << before->objectName().toStdString();

            // The first arrow marks a row, and the same look at the pixels sees its ring.
            key(Qt::Key_Down);
            QQuickItem* row = focused();
            ASSERT_TRUE(rows.contains(row)) << focusedName().toStdString();
            const auto [seen, looked] = ringPixels(drawn(), row);
            EXPECT_GT(seen, looked * 3 / 4) << seen << " of " << looked;
            key(Qt::Key_Escape);
            ASSERT_TRUE(popupOpen(p.popup, false));
        }
    }
}

// A click outside the search field after typing in it (on a sidebar entry, on the page),
// or Escape, takes the focus out of the field: Space pauses the playback and the field
// keeps its text.
TEST_F(FocusFollows, SpaceIsThePlayersOnceTheSearchFieldIsLeft) {
    play();
    ASSERT_NE(open(qs("/")), nullptr);
    const struct {
        const char* name;
        std::function<void()> leave;
    } cases[] = {
        {"a click on a sidebar entry",
         [&] { click(QmlHarness::findShownNamed(root, qs("sidebar-item-0"))); }},
        {"a click on an empty place of the top bar",
         [&] {
             QQuickItem* bar = QmlHarness::findShownNamed(root, qs("top-bar"));
             ASSERT_NE(bar, nullptr);
             const QPointF at = bar->mapToScene(QPointF(bar->width() - 8, bar->height() / 2));
             QTest::mouseClick(window, Qt::LeftButton, {}, at.toPoint());
         }},
        {"Escape", [&] { key(Qt::Key_Escape); }},
    };
    const char* queries[] = {"harb", "sketch", "mua"};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString query = qs(queries[n++]);
        QQuickItem* input = QmlHarness::findShownNamed(root, qs("top-search-input"));
        ASSERT_NE(input, nullptr);
        click(input);
        key(Qt::Key_A, Qt::ControlModifier);
        type(query.toUtf8().constData());
        ASSERT_TRUE(test::waitUntil([&] { return location().startsWith(qs("/search")); }));
        ASSERT_TRUE(waitPagesStill());
        ASSERT_TRUE(input->hasActiveFocus());
        c.leave();
        ASSERT_TRUE(waitPagesStill());
        EXPECT_FALSE(input->hasActiveFocus());

        const bool playing = player().state().isPlaying;
        key(Qt::Key_Space);
        EXPECT_TRUE(test::waitUntil([&] { return player().state().isPlaying != playing; }));
        EXPECT_EQ(input->property("text").toString(), query);
    }
}

// -- Tab order --------------------------------------------------------------------------

// Tab goes as the eye reads: from one control to the next on its right.
TEST_F(FocusFollows, TabGoesInReadingOrder) {
    auto& prefs = services().get<settings::LayoutPrefsController>();
    const struct {
        const char* name;
        const char* location;
        settings::LibraryFilter filter;
        const char* within;  // where the first control lies
        const char* first;
        const char* next;
    } cases[] = {
        {"the sort before the view toggles", "/library", settings::LibraryFilter::albums,
         "library-sort-row", "sort-row-tap", "library-view-list"},
        {"the songs' order before its direction", "/library", settings::LibraryFilter::songs,
         "songs-sort-menu", "sort-row-tap", "songs-sort-direction"},
    };
    ASSERT_NE(open(qs("/")), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(prefs.setLibraryFilter(c.filter).ok());
        go(qs(c.location));
        QQuickItem* within = nullptr;
        ASSERT_TRUE(test::waitUntil(
            [&] { return (within = QmlHarness::findShownNamed(root, qs(c.within))) != nullptr; }));
        ASSERT_TRUE(tabTo([&](QQuickItem* item) {
            return isWithin(item, within) && item->objectName() == qs(c.first);
        }));
        key(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), qs(c.next));
    }
}

// In the folder dialogs Cancel stands on the left of Add, on the same line, and Tab goes
// from Cancel to Add, Shift+Tab back.
TEST_F(FocusFollows, TheFolderDialogsTakeCancelBeforeAdd) {
    // The folder dialog opens in the home folder: one made for the test.
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", music_.path().toUtf8());
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", savedHome); });
    auto& folders = services().get<features::FolderFlows>();
    const struct {
        const char* name;
        std::function<void()> show;
        const char* popup;
        const char* cancel;
        const char* add;
        const char* addText;
    } cases[] = {
        {"the folder dialog", [&] { folders.addMusicFolder(root); }, "file-chooser",
         "file-chooser-cancel", "file-chooser-accept", "Add folder"},
        {"the folder's playlist form",
         [&] {
             folders.showFolderPlaylistSheet({}, music_.path(), true, true,
                                             [](std::optional<features::FolderPlaylistChoice>) {});
         },
         "folder-playlist-sheet", "folder-playlist-cancel", "folder-playlist-confirm", "Add"},
    };
    ASSERT_NE(open(qs("/")), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        ASSERT_TRUE(popupOpen(c.popup, true));
        QQuickItem* cancel = nullptr;
        QQuickItem* add = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            cancel = QmlHarness::findShownNamed(root, qs(c.cancel));
            add = QmlHarness::findShownNamed(root, qs(c.add));
            return cancel && add && add->isEnabled() && add->width() > 0;
        }));
        ASSERT_TRUE(waitPagesStill());
        EXPECT_EQ(add->property("text").toString(), qs(c.addText));
        const QRectF left = cancel->mapRectToScene(QRectF(0, 0, cancel->width(), cancel->height()));
        const QRectF right = add->mapRectToScene(QRectF(0, 0, add->width(), add->height()));
        EXPECT_LE(left.right(), right.left());
        EXPECT_NEAR(left.center().y(), right.center().y(), 1.0);

        ASSERT_TRUE(tabToName(qs(c.cancel)));
        key(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), qs(c.add));
        key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focusedName(), qs(c.cancel));
        key(Qt::Key_Escape);
        ASSERT_TRUE(popupOpen(c.popup, false));
    }
}

// The top bar comes before the page: Shift+Tab from the page's first control goes to it.
TEST_F(FocusFollows, TheTopBarComesBeforeThePage) {
    ASSERT_NE(open(qs("/")), nullptr);
    go(qs("/lum"));
    auto* bar = QmlHarness::find<QQuickItem>(root, qs("top-bar"));
    auto* slot = QmlHarness::find<QQuickItem>(root, qs("page-slot"));
    ASSERT_TRUE(bar && slot);
    ASSERT_TRUE(tabToName(qs("nav-back")));
    QStringList stops;
    while (stops.size() < 10 && !isWithin(focused(), slot)) {
        key(Qt::Key_Tab);
        stops << focusedName();
    }
    EXPECT_TRUE(isWithin(focused(), slot)) << stops.join(u' ').toStdString();
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(isWithin(focused(), bar)) << focusedName().toStdString();
}

// A list is one Tab stop at the entry it shows as chosen (the open page's tile, the chosen
// chip or palette), with the arrows inside; once the arrows have looked at another entry,
// Tab out of the list and Shift+Tab back land on the chosen one again, marked.
TEST_F(FocusFollows, AListIsOneStopAtItsCurrentEntry) {
    ASSERT_TRUE(services()
                    .get<settings::LayoutPrefsController>()
                    .setLibraryFilter(settings::LibraryFilter::albums)
                    .ok());
    // The shown entry under the container of that name that is drawn as chosen.
    const auto chosenIn = [&](const char* container) {
        return [this, container]() -> QQuickItem* {
            QQuickItem* box = QmlHarness::findShownNamed(root, qs(container));
            QList<QQuickItem*> pending{box};
            while (box && !pending.isEmpty()) {
                QQuickItem* item = pending.takeFirst();
                if (!item->isVisible())
                    continue;
                if (item->activeFocusOnTab() && item->property("selected").toBool())
                    return item;
                pending.append(item->childItems());
            }
            return nullptr;
        };
    };
    const struct {
        const char* name;
        const char* location;
        std::function<QQuickItem*()> chosen;
        int arrow;
    } cases[] = {
        {"the settings' categories", "/settings/names", chosenIn("settings-categories"),
         Qt::Key_Down},
        {"the home's chips", "/", chosenIn("home-header"), Qt::Key_Right},
        {"the library's filter chips", "/library", chosenIn("library-filter-chips"),
         Qt::Key_Right},
        {"the theme's chips", "/settings/appearance", chosenIn("setting-mode"), Qt::Key_Right},
        {"the palettes", "/settings/appearance", chosenIn("palette-selector"), Qt::Key_Right},
    };
    ASSERT_NE(open(qs("/")), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        go(qs(c.location));
        QQuickItem* chosen = nullptr;
        ASSERT_TRUE(test::waitUntil([&] { return (chosen = c.chosen()) != nullptr; }));
        ASSERT_TRUE(waitPagesStill());
        QQuickItem* cell = nullptr;
        QQuickItem* list = focus::enclosingList(chosen, &cell);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(tabTo([&](QQuickItem* item) { return isWithin(item, list); }));
        EXPECT_EQ(focused(), chosen) << focusedName().toStdString();
        EXPECT_TRUE(marked(focused()));

        // The arrows look at another entry (the one before, at the end of the row).
        key(c.arrow);
        if (focused() == chosen)
            key(c.arrow == Qt::Key_Down ? Qt::Key_Up : Qt::Key_Left);
        ASSERT_TRUE(isWithin(focused(), list)) << focusedName().toStdString();
        ASSERT_NE(focused(), chosen);
        key(Qt::Key_Tab);
        EXPECT_FALSE(isWithin(focused(), list)) << focusedName().toStdString();
        key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), chosen) << focusedName().toStdString();
        EXPECT_TRUE(marked(focused()));
    }
}

// The sidebar's list is entered at the entry whose page is open; the album's table is one
// stop, from which Tab goes through the row's own cells and then out.
TEST_F(FocusFollows, TheLibraryListAndTheTrackTableAreOneStopEach) {
    ASSERT_NE(open(qs("/library/album/") + albumId()), nullptr);
    auto* list = QmlHarness::find<QQuickItem>(root, qs("library-list"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(test::waitUntil([&] {
        return QmlHarness::findShownNamed(list, qs("album:") + albumId()) != nullptr;
    }));
    ASSERT_TRUE(tabTo([&](QQuickItem* item) { return isWithin(item, list); }));
    EXPECT_TRUE(isWithin(focused(), QmlHarness::findShownNamed(list, qs("album:") + albumId())))
        << focusedName().toStdString();

    auto* table = QmlHarness::findShownNamed(root, qs("detail-scaffold-list"));
    ASSERT_NE(table, nullptr);
    const QString first = demo_.trackIds.value(0) + qs("#0");
    ASSERT_TRUE(test::waitUntil([&] { return QmlHarness::find(table, first) != nullptr; }));
    ASSERT_TRUE(tabToName(qs("album-sort")));
    EXPECT_EQ(nextStops(3), (QStringList{first, qs("album-row-like"), qs("album-row-more")}));
    key(Qt::Key_Tab);
    EXPECT_FALSE(isWithin(focused(), table))
        << "after the row's cells Tab leaves the table, not for " << focusedName().toStdString();
}

// -- Rings ------------------------------------------------------------------------------

// The ring shows on every face, in both themes: on the filled "Turn off timer", on the
// selected "All" chip and on the player bar's artwork, the pixels along its top edge
// change as the keyboard focuses it; a focused sleep-timer preset is drawn otherwise
// than the last-used one. LUMORA_RING_PICTURES names a folder for pictures of them.
TEST_F(FocusFollows, TheRingShowsOnEveryFaceInBothThemes) {
    play();
    const QString pictures = qEnvironmentVariable("LUMORA_RING_PICTURES");
    ASSERT_NE(open(qs("/")), nullptr);
    auto& timer = services().get<audio::SleepTimerController>();
    const auto save = [&](const QImage& image, QQuickItem* item, const QString& name) {
        if (pictures.isEmpty())
            return;
        const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))
                             .adjusted(-24, -24, 24, 24);
        const qreal dpr = image.devicePixelRatio();
        const QRect pixels((r.left() * dpr), (r.top() * dpr), (r.width() * dpr),
                           (r.height() * dpr));
        ASSERT_TRUE(QDir().mkpath(pictures));
        EXPECT_TRUE(image.copy(pixels).save(QDir(pictures).filePath(name + qs(".png"))));
    };
    // How many pixels along the middle of the ring's top edge change between two pictures.
    const auto changed = [&](const QImage& a, const QImage& b, QQuickItem* item) {
        QQuickItem* ring = ringOf(item, false);
        const QRectF r = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()));
        int count = 0;
        int looked = 0;
        for (qreal x = r.center().x() - 6; x <= r.center().x() + 6; x += 1) {
            for (qreal y = r.top(); y < r.top() + 4; y += 1) {
                const QPoint at(x * a.devicePixelRatio(), y * a.devicePixelRatio());
                ++looked;
                count += colourDistance(a.pixelColor(at), b.pixelColor(at)) > 90 ? 1 : 0;
            }
        }
        return std::pair{count, looked};
    };
    const struct {
        const char* name;
        std::function<void()> prepare;
        const char* control;
    } cases[] = {
        {"turn-off-timer",
         [&] {
             timer.start(30);
             ASSERT_TRUE(sleep_timer::showSleepTimerSheet(services()));
             ASSERT_TRUE(popupOpen("sleep-timer-sheet", true));
         },
         "sleep-turn-off"},
        {"all-chip", [&] { go(qs("/")); }, "home-chip-all"},
        {"track-summary", [&] { go(qs("/")); }, "player-bar-artwork"},
    };
    for (const char* theme : {"dark", "light"}) {
        setTheme(theme);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + theme);
            c.prepare();
            QQuickItem* control = nullptr;
            ASSERT_TRUE(test::waitUntil([&] {
                return (control = QmlHarness::findShownNamed(root, qs(c.control))) != nullptr;
            }));
            ASSERT_TRUE(waitPagesStill());
            const QImage without = drawn();
            ASSERT_TRUE(tabToName(qs(c.control)));
            const QImage with = drawn();
            const auto [count, looked] = changed(without, with, control);
            EXPECT_GE(count, looked / 3) << count << " of " << looked << " pixels changed";
            save(with, control, qs(c.name) + u'-' + qs(theme));
            key(Qt::Key_Escape);
            if (qs(c.name) == qs("turn-off-timer")) {
                ASSERT_TRUE(popupOpen("sleep-timer-sheet", false));
                timer.cancel();
            }
        }

        // The presets: the last-used one (30 minutes) drawn unfocused against another
        // focused; their edges read apart.
        SCOPED_TRACE(std::string("presets ") + theme);
        ASSERT_TRUE(sleep_timer::showSleepTimerSheet(services()));
        ASSERT_TRUE(popupOpen("sleep-timer-sheet", true));
        QQuickItem* marked = nullptr;
        QQuickItem* other = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            marked = QmlHarness::findShownNamed(root, qs("sleep-preset-30"));
            other = QmlHarness::findShownNamed(root, qs("sleep-preset-15"));
            return marked && other;
        }));
        ASSERT_TRUE(tabToName(qs("sleep-preset-15")));
        const QImage picture = drawn();
        save(picture, other->parentItem(), qs("presets-") + qs(theme));
        // The same column across each tile's top edge, from outside it to inside.
        int differ = 0;
        for (int dy = -7; dy <= 3; ++dy) {
            const QPointF a = marked->mapToScene(QPointF(marked->width() / 2, dy));
            const QPointF b = other->mapToScene(QPointF(other->width() / 2, dy));
            const qreal dpr = picture.devicePixelRatio();
            differ += colourDistance(picture.pixelColor((a * dpr).toPoint()),
                                     picture.pixelColor((b * dpr).toPoint())) > 90
                          ? 1
                          : 0;
        }
        EXPECT_GE(differ, 3);
        key(Qt::Key_Escape);
        ASSERT_TRUE(popupOpen("sleep-timer-sheet", false));
    }
}

}  // namespace
}  // namespace lumora::shell
