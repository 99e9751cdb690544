// The album, artist and folder pages loaded headless over the real container and the demo
// library, narrow and wide; any QML warning fails.

#include "app_qml_test.h"
#include "demo_library.h"
#include "temp_dir.h"
#include "wait.h"

#include "audio/engine/engine_player_controller.h"
#include "data/providers/data_entries.h"
#include "domain/identifiers.h"
#include "features/names/name_edit_body.h"
#include "l10n/language_controller.h"
#include "shell/page_route.h"
#include "shell/typed_navigation.h"
#include "ui/sheets/library_dialogs.h"
#include "ui/sheets/sheet_host.h"
#include "ui/sheets/sheet_models.h"
#include "ui/sheets/track_actions.h"

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QSet>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::QmlHarness;

// Each test gets its own demo library of 12 tracks, built in a temporary directory and published
// to the providers before the body runs. A test then loads one page with loadPage, one card with
// loadCard, or the whole Main.qml window, finds views by objectName or meta-object class, and
// compares their properties with the library or the player. Library data reaches the views later
// than the load, so most lookups sit inside waitUntil. Tests that loop over widths pick values on
// both sides of 600, where the pages change layout.
class PagesQml : public test::AppQmlTest {
protected:
    void SetUp() override {
        // The module's files live under qrc:/Lumora, so with qrc:/ on the import path the "import
        // Lumora" that loadCard writes resolves to them.
        qml.engine().addImportPath(QStringLiteral("qrc:/"));
        demo_ = test::buildDemoLibrary(app, music_.path());
        // A fatal failure here keeps the test body from running. The tests index into trackIds,
        // for example with mid(4, 2), and rely on that many tracks being there.
        ASSERT_EQ(demo_.trackIds.size(), 12);
        // Building the library is not enough, as the pages read the provider entries. This waits
        // until the entry has published all 12 tracks, so no test starts on a half-filled library.
        ASSERT_TRUE(test::waitUntil(
            [&] { return services().get<TracksByIdEntry>().value().size() == 12; }));
    }

    // The component name serves twice: "AlbumPage" becomes the route's component and the file
    // qrc:/Lumora/AlbumPage.qml. A failed load is reported here but still returns null, because a
    // function with a return value cannot use ASSERT, so callers must check the pointer before
    // using it.
    QQuickItem* loadPage(const char* component, const QString& id, const QVariantMap& query,
                         qreal width) {
        shell::PageRoute route;
        route.component = QString::fromLatin1(component);
        // The id parameter is set for folder pages too, where it is empty; they take their folder
        // from the "path" entry of the query instead.
        route.params = {{QStringLiteral("id"), id}};
        route.query = query;
        auto* page = qobject_cast<QQuickItem*>(
            qml.load(QStringLiteral("qrc:/Lumora/") + route.component + QStringLiteral(".qml"),
                     {{QStringLiteral("route"), QVariant::fromValue(route)},
                      {QStringLiteral("width"), width},
                      {QStringLiteral("height"), 800.0}}));
        EXPECT_NE(page, nullptr);
        return page;
    }

    // Ids are derived from names, artist first and then title, so a test can address an album
    // without looking it up in the library. Swapping the two arguments would give an id that
    // matches no album.
    static QString albumId() {
        return id_factory::albumId(QStringLiteral("Nhóm Sông Hồng"),
                                   QStringLiteral("Mùa thu phố cũ"));
    }
    static QString artistId() { return id_factory::artistId(QStringLiteral("林小雨")); }

    // The first item of that name that is shown, among root's visual descendants.
    static QQuickItem* visibleNamed(QQuickItem* root, const QString& name) {
        // Depth first in child order, and root itself is not tested. The result is null when
        // nothing matches, which lets a test also wait for a label to disappear.
        for (QQuickItem* child : root->childItems()) {
            // A hidden item's children are not visible either, so its whole subtree can be
            // skipped. This keeps a hidden view from being picked ahead of a shown one with the
            // same objectName.
            if (!child->isVisible())
                continue;
            if (child->objectName() == name)
                return child;
            if (QQuickItem* found = visibleNamed(child, name))
                return found;
        }
        return nullptr;
    }

    // A card of the module, from its QML body.
    QQuickItem* loadCard(const QString& body) {
        // The two imports take the first two lines, so body must be exactly one root object. A
        // root that is not an item comes back as null from the cast.
        return qobject_cast<QQuickItem*>(
            qml.loadText(("import QtQuick\nimport Lumora\n" + body).toUtf8()));
    }

    // A missing item and a hidden one both give false. An EXPECT_FALSE on this therefore accepts a
    // view that was never created as well as one that is merely not shown.
    static bool visibleItem(QObject* root, const char* name) {
        auto* item = QmlHarness::find<QQuickItem>(root, QString::fromLatin1(name));
        return item && item->isVisible();
    }

    // Every object below root, through QObject children and visual children alike.
    static QList<QObject*> everythingBelow(QObject* root) {
        // A breadth-first walk that needs both trees: a view's delegates are visual children of
        // its contentItem without having to be its QObject children, while models and other
        // non-visual objects appear only among QObject children.
        QList<QObject*> out;
        // Starting with root in the set keeps it out of the result even if something leads back to
        // it. An item that is both a QObject child and a visual child turns up twice in below but
        // only once in out, which the tests that count objects depend on.
        QSet<QObject*> seen{root};
        QList<QObject*> next{root};
        while (!next.isEmpty()) {
            QObject* at = next.takeFirst();
            // A copy of the child list, since the visual children are appended to it.
            QList<QObject*> below = at->children();
            if (auto* item = qobject_cast<QQuickItem*>(at))
                for (QQuickItem* child : item->childItems())
                    below << child;
            for (QObject* child : below) {
                if (!seen.contains(child)) {
                    seen.insert(child);
                    out << child;
                    next << child;
                }
            }
        }
        return out;
    }
    // inherits() follows the meta-object chain, so subclasses count as well. The name must carry
    // its namespaces, as in "lumora::album::AlbumPageModel", or nothing matches.
    static QList<QObject*> objectsOfClass(QObject* root, const char* className) {
        QList<QObject*> out;
        for (QObject* object : everythingBelow(root))
            if (object->inherits(className))
                out << object;
        return out;
    }
    // The QML type a view was made from ("TrackRow" for TrackRow_QMLTYPE_12).
    static QString qmlTypeOf(const QObject* object) {
        // A plain C++ class such as QQuickItem has no "_QML" in its name; indexOf then gives -1,
        // and left(-1) returns the whole name, so such views keep their class name.
        const QString name = QString::fromLatin1(object->metaObject()->className());
        return name.left(name.indexOf(QStringLiteral("_QML")));
    }

    test::TempDir music_;
    // Supplies the track ids and the music directory. The order of trackIds matters: the first id
    // is expected to be the first row of the album that albumId() names.
    test::DemoLibrary demo_;
};

// The two widths lie on either side of the 600 px switch, so one body checks both layouts and also
// that neither shows the other's parts.
TEST_F(PagesQml, AlbumNarrowShowsTheListAndWideTheTable) {
    for (const qreal width : {480.0, 1280.0}) {
        SCOPED_TRACE(width);
        QQuickItem* page = loadPage("AlbumPage", albumId(), {}, width);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(test::waitUntil([&] { return visibleItem(page, "album-header"); }));
        EXPECT_FALSE(visibleItem(page, "album-not-found"));
        auto* list = QmlHarness::find<QQuickItem>(page, QStringLiteral("detail-scaffold-list"));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(test::waitUntil([&] { return list->property("count").toInt() > 0; }));
        // Both sides are booleans, so one line covers both directions: at 480 the table header
        // must not exist, at 1280 it must.
        EXPECT_EQ(QmlHarness::find(page, QStringLiteral("album-table-header")) != nullptr,
                  width >= 600);
        EXPECT_EQ(QmlHarness::find(page, QStringLiteral("album-toolbar")) != nullptr, width >= 600);
        // The first row of the table keys by its track and its row.
        if (width >= 600) {
            const QString key = demo_.trackIds.value(0) + QStringLiteral("#0");
            EXPECT_TRUE(test::waitUntil([&] { return QmlHarness::find(page, key) != nullptr; }))
                << key.toStdString();
        }
        // The rows are the list's own delegates of their kind, not made by Loaders.
        auto* rows = list->property("contentItem").value<QQuickItem*>();
        // The list's contentItem is the visual parent of its delegates. It can hold other views
        // beside the track rows, such as a header, which is why the wait below asks only that the
        // expected type is among them.
        ASSERT_NE(rows, nullptr);
        const QString rowType =
            width >= 600 ? QStringLiteral("AlbumTableRow") : QStringLiteral("TrackRow");
        QStringList types;
        ASSERT_TRUE(test::waitUntil([&] {
            // Refilled on each poll, so after a timeout the failure message lists the types seen
            // last and not a pile of all attempts.
            types.clear();
            for (QQuickItem* row : rows->childItems())
                types << qmlTypeOf(row);
            return types.contains(rowType);
        })) << types.join(u' ').toStdString();
        // With at least one row of the right type present, each child is checked: none may be a
        // Loader, and none may be the row type of the other layout.
        for (QQuickItem* row : rows->childItems()) {
            EXPECT_FALSE(row->inherits("QQuickLoader")) << qmlTypeOf(row).toStdString();
            EXPECT_NE(qmlTypeOf(row),
                      width >= 600 ? QStringLiteral("TrackRow") : QStringLiteral("AlbumTableRow"));
        }
        page->setVisible(false);
    }
}

// A page holds one CollectionPlayback, its page model's, and every play button of the
// page plays through it: the header's, the wide toolbar's and the collapsed bar's.
TEST_F(PagesQml, EachPageHasOnePlaybackThatItsButtonsShare) {
    const QString folder = demo_.musicDir + QStringLiteral("/Mua thu pho cu");
    // The album page appears twice because its play button differs by width: the header's own
    // actions at 480, the toolbar's button at 1280. The folder page is identified by its path
    // alone and has no collapsed bar, so its scrolling step is left out.
    const struct {
        const char* component;
        QString id;
        QVariantMap query;
        qreal width;
        const char* model;
        const char* button;  // the header's view that takes the page's playback
        bool bar;            // a detail page, with the collapsed bar's button
    } cases[] = {
        {"AlbumPage", albumId(), {}, 480, "lumora::album::AlbumPageModel", "playback-actions-play",
         true},
        {"AlbumPage", albumId(), {}, 1280, "lumora::album::AlbumPageModel", "wide-play-button",
         true},
        {"ArtistPage", artistId(), {}, 1280, "lumora::artist::ArtistPageModel",
         "playback-actions-play", true},
        {"FolderPage", {}, {{QStringLiteral("path"), folder}}, 1280,
         "lumora::folders::FolderPageModel", "playback-actions-play", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " at " + std::to_string(int(c.width)));
        QQuickItem* page = loadPage(c.component, c.id, c.query, c.width);
        ASSERT_NE(page, nullptr);
        const QList<QObject*> models = objectsOfClass(page, c.model);
        // Exactly one model is required before its playback is read; with two, comparing against
        // the first would prove nothing about the buttons bound to the second.
        ASSERT_EQ(models.size(), 1);
        auto* playback = models[0]->property("playback").value<QObject*>();
        ASSERT_NE(playback, nullptr);
        // The buttons' own enabled state is read further down without waiting, so the shared
        // playback has to be enabled first.
        EXPECT_TRUE(test::waitUntil([&] { return playback->property("enabled").toBool(); }));

        const QString name = QString::fromLatin1(c.button);
        QQuickItem* button = nullptr;
        ASSERT_TRUE(test::waitUntil(
            [&] { return (button = QmlHarness::find<QQuickItem>(page, name)) != nullptr; }));
        // PlaybackActions holds the play button.
        QList<QObject*> takers{name == u"playback-actions-play" ? button->parentItem() : button};
        // The collapsed bar's button is looked for only after the page is scrolled, and its
        // playback is then compared along with the header's.
        if (c.bar) {
            auto* list = QmlHarness::find<QQuickItem>(page, QStringLiteral("detail-scaffold-list"));
            ASSERT_NE(list, nullptr);
            // Scrolled past the header, which may still grow as it loads and take the page
            // back to its top.
            QQuickItem* compact = nullptr;
            ASSERT_TRUE(test::waitUntil([&] {
                // Measured from originY because a list's content need not start at 0: with an
                // originY of -300 the target is contentY 100, still 400 px below the top. The
                // scroll is repeated on each poll, since a header that grows can undo it.
                list->setProperty("contentY", list->property("originY").toDouble() + 400);
                compact = QmlHarness::find<QQuickItem>(page, QStringLiteral("compact-play-button"));
                return compact != nullptr;
            }));
            takers << compact;
        }
        for (QObject* taker : takers) {
            // Compares object identity and not state, so a button with a separate but equally
            // enabled playback would fail.
            EXPECT_EQ(taker->property("playback").value<QObject*>(), playback)
                << qmlTypeOf(taker).toStdString();
            EXPECT_TRUE(taker->property("enabled").toBool()) << qmlTypeOf(taker).toStdString();
        }
        // The last word on sharing: the search covers every object below the page, so a second
        // playback made by any view fails here even if no tested button uses it.
        EXPECT_EQ(objectsOfClass(page, "lumora::library::CollectionPlayback"),
                  QList<QObject*>{playback});
        page->setVisible(false);
    }
}

// The album menu of either header shows the page model's items under the album's title,
// and the item picked runs in the page model: "Play" plays the album from its first track.
TEST_F(PagesQml, TheAlbumMenuShowsAndRunsThePageModelsItems) {
    auto& player = services().get<engine::EnginePlayerController>();
    // Becomes null by itself if the sheet model is deleted, so a later pass cannot reach a dead
    // one through it.
    QPointer<ui::ActionSheetModel> sheet;
    QString title;
    // The context object of the connection. The slot writes to sheet and title by reference, and
    // listener is declared after both, so it is destroyed first and takes the connection with it
    // before they go.
    QObject listener;
    QObject::connect(&services().get<ui::SheetHost>(), &ui::SheetHost::actionSheetRequested,
                     &listener, [&](ui::ActionSheetModel* shown, const ui::SheetHeader& header) {
                         sheet = shown;
                         title = header.title;
                     });
    for (const qreal width : {480.0, 1280.0}) {
        SCOPED_TRACE(width);
        // Two tracks are started without a play context, so the context checked after the pick
        // must come from the menu. In the second pass this also replaces what the first pass left
        // playing.
        player.playTracks(demo_.trackIds.mid(4, 2), std::nullopt, 0);
        QQuickItem* page = loadPage("AlbumPage", albumId(), {}, width);
        ASSERT_NE(page, nullptr);
        // Play and shuffle come with the tracks, "Go to artist" with the library's artists,
        // "Check quality" with the album.
        const QList<QObject*> models = objectsOfClass(page, "lumora::album::AlbumPageModel");
        ASSERT_EQ(models.size(), 1);
        ASSERT_TRUE(
            test::waitUntil([&] { return models[0]->property("menuItems").toList().size() == 4; }));
        QQuickItem* button = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            button = visibleNamed(page, QStringLiteral("collection-menu-button"));
            return button && button->isEnabled();
        }));
        // Cleared before the click, so a sheet left from the previous pass cannot satisfy the
        // check that follows.
        sheet = nullptr;
        // Emits the button's signal directly, with no mouse event or hit test involved. The sheet
        // must be requested within this call, as the next line does not wait.
        QMetaObject::invokeMethod(button, "clicked");
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(title, QStringLiteral("Mùa thu phố cũ"));
        QStringList keys;
        for (int row = 0; row < sheet->rowCount(); ++row)
            keys << sheet->data(sheet->index(row), ui::ActionSheetModel::KeyRole).toString();
        EXPECT_EQ(keys,
                  (QStringList{"album-menu-play", "album-menu-shuffle", "album-menu-artist",
                               "album-menu-check-quality"}));

        // Row 0 is "album-menu-play" by the comparison above. The model is told of the pick and
        // then of the closing, and the player's state is read right afterwards without a wait.
        sheet->pick(0);
        sheet->closed();
        // Fatal, because the next line dereferences the optional context.
        ASSERT_TRUE(player.state().playContext);
        EXPECT_EQ(player.state().playContext->id, albumId());
        EXPECT_EQ(player.state().currentIndex, 0);
        player.pause();
        page->setVisible(false);
    }
}

// The artist's menu (in the action sheet) and the folder's (in the folder menu, before the
// folder's own actions) show their page models' items, and the item picked runs in the
// page model: "Play" plays the page's tracks from the first with the page's context.
TEST_F(PagesQml, TheArtistAndFolderMenusShowAndRunThePageModelsItems) {
    auto& player = services().get<engine::EnginePlayerController>();
    QPointer<ui::ActionSheetModel> sheet;
    // The two kinds of menu are closed through different objects: the action sheet through its own
    // model, the folder menu through the dialog model around its actions. Keeping the right call
    // in a function lets the loop treat them alike. It holds a plain pointer, so it may be called
    // only while that pass's menu is alive.
    std::function<void()> close;
    QObject listener;
    QObject::connect(&services().get<ui::SheetHost>(), &ui::SheetHost::actionSheetRequested,
                     &listener, [&](ui::ActionSheetModel* shown, const ui::SheetHeader&) {
                         sheet = shown;
                         close = [shown] { shown->closed(); };
                     });
    QObject::connect(&services().get<ui::LibraryDialogs>(), &ui::LibraryDialogs::requested,
                     &listener, [&](const QString& kind, ui::DialogModel* model) {
                         // The signal carries dialogs of other kinds too. Anything that is not an
                         // action menu leaves sheet null, and the check after the click then
                         // fails.
                         auto* menu = qobject_cast<ui::ActionMenu*>(model);
                         if (kind != u"actionMenu" || !menu)
                             return;
                         // The folder menu's items are an action sheet model themselves, so from
                         // here on the same row and role reads serve both menus.
                         sheet = menu->actions();
                         close = [menu] { menu->closed(); };
                     });
    const QString folder = demo_.musicDir + QStringLiteral("/Mua thu pho cu");
    const struct {
        const char* component;
        QString id;
        QVariantMap query;
        qreal width;
        const char* model;
        const char* button;
        QStringList keys;    // the first items shown
        QStringList labels;  // theirs
        QString context;     // the id of the play context "Play" starts
    } cases[] = {
        {"ArtistPage", artistId(), {}, 480, "lumora::artist::ArtistPageModel",
         "collection-menu-button", {"artist-menu-play", "artist-menu-shuffle"},
         {"Play", "Shuffle play"}, artistId()},
        {"ArtistPage", artistId(), {}, 1280, "lumora::artist::ArtistPageModel",
         "collection-menu-button", {"artist-menu-play", "artist-menu-shuffle"},
         {"Play", "Shuffle play"}, artistId()},
        {"FolderPage", {}, {{QStringLiteral("path"), folder}}, 1280,
         "lumora::folders::FolderPageModel", "folder-menu",
         {"folder-menu-play", "folder-menu-shuffle", "folder-menu-play-next"},
         {"Play folder", "Shuffle play", "Play next"}, QStringLiteral("folder:") + folder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " at " + std::to_string(int(c.width)));
        player.playTracks(demo_.trackIds.mid(4, 2), std::nullopt, 0);
        QQuickItem* page = loadPage(c.component, c.id, c.query, c.width);
        ASSERT_NE(page, nullptr);
        const QList<QObject*> models = objectsOfClass(page, c.model);
        ASSERT_EQ(models.size(), 1);
        QObject* model = models[0];
        // The folder's button takes clicks before the folder's tracks have loaded.
        ASSERT_TRUE(
            test::waitUntil([&] { return !model->property("trackIds").toStringList().isEmpty(); }));
        QQuickItem* button = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            button = visibleNamed(page, QString::fromLatin1(c.button));
            return button && button->isEnabled();
        }));
        sheet = nullptr;
        QMetaObject::invokeMethod(button, "clicked");
        ASSERT_NE(sheet, nullptr);
        QStringList keys;
        QStringList labels;
        // Stops after as many rows as the case names: three for the folder, two for the artist, so
        // actions that come later in the menu do not matter. A menu with too few rows ends the
        // loop early and fails the comparison.
        for (int row = 0; row < sheet->rowCount() && keys.size() < c.keys.size(); ++row) {
            keys << sheet->data(sheet->index(row), ui::ActionSheetModel::KeyRole).toString();
            labels << sheet->data(sheet->index(row), ui::ActionSheetModel::LabelRole).toString();
        }
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(labels, c.labels);

        sheet->pick(0);
        close();
        ASSERT_TRUE(player.state().playContext);
        EXPECT_EQ(player.state().playContext->id, c.context);
        EXPECT_EQ(player.state().currentIndex, 0);
        // The queue must be as long as the page model's track list, which shows that the whole
        // page was queued and not just its first track.
        EXPECT_EQ(player.state().queue.size(), model->property("trackIds").toStringList().size());
        player.pause();
        page->setVisible(false);
    }
}

// "Edit names" on the album page (both headers) and the artist page opens the name editor
// for that album or artist; a name saved in the sheet shows under the page's title at once.
TEST_F(PagesQml, EditNamesOpensTheEditorForThePagesAlbumOrArtist) {
    std::vector<ui::NameEditRequest> opened;
    // Declared before any page is loaded, so a click on "Edit names" only records the request. The
    // test then carries out the edit itself with saveAlternative.
    services().declare<ui::NameEditOpener>([&](ServiceContainer&) {
        auto opener = std::make_unique<ui::NameEditOpener>();
        opener->open = [&](const ui::NameEditRequest& r, QObject*) { opened.push_back(r); };
        return opener;
    });
    // Runs the editor's body without its view: sets the alternative name, saves, and takes
    // closeRequested as the sign that the save is through. The result is false if that signal does
    // not come in time. The connection ends with the body when the lambda returns.
    const auto saveAlternative = [&](const ui::NameEditRequest& request, const QString& alt) {
        features::NameEditBody sheet(services(), request, {});
        bool closed = false;
        QObject::connect(&sheet, &features::NameEditBody::closeRequested, [&] { closed = true; });
        sheet.setAlt(alt);
        sheet.save();
        return test::waitUntil([&] { return closed; });
    };
    // The two album cases edit the same album through its two headers. Their alternative names
    // differ, so text left from the first could not pass for the second.
    const struct {
        const char* component;
        QString id;
        qreal width;
        NameEntityType type;
        QString alt;
    } cases[] = {
        {"AlbumPage", albumId(), 400, NameEntityType::album, QStringLiteral("Phố cũ mùa thu")},
        {"AlbumPage", albumId(), 1280, NameEntityType::album, QStringLiteral("Autumn, Old Street")},
        {"ArtistPage", artistId(), 1280, NameEntityType::artist, QStringLiteral("Lâm Tiểu Vũ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " at " + std::to_string(int(c.width)));
        QQuickItem* page = loadPage(c.component, c.id, {}, c.width);
        ASSERT_NE(page, nullptr);
        QQuickItem* button = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            return (button = visibleNamed(page, QStringLiteral("edit-names-button"))) != nullptr;
        }));
        // Emptied for each case, so a size of 1 means this click made exactly one request.
        opened.clear();
        QMetaObject::invokeMethod(button, "clicked");
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].entityId, c.id);
        EXPECT_EQ(opened[0].type, c.type);

        ASSERT_TRUE(saveAlternative(opened[0], c.alt));
        EXPECT_TRUE(test::waitUntil([&] {
            // Looked up again on each poll, because the label is not shown until there is a name
            // to show. The text is tested with contains, so the label may hold more than the
            // alternative name.
            QQuickItem* alt = visibleNamed(page, QStringLiteral("header-names-alt"));
            return alt && alt->property("text").toString().contains(c.alt);
        })) << c.alt.toStdString();
        // Saving an empty alternative must take the label away again. It also returns the album to
        // its state before the edit, which the next case for the same album starts from.
        ASSERT_TRUE(saveAlternative(opened[0], QString()));
        EXPECT_TRUE(test::waitUntil(
            [&] { return visibleNamed(page, QStringLiteral("header-names-alt")) == nullptr; }));
        page->setVisible(false);
    }
}

// Neither id belongs to anything in the demo library. The message is waited for, so a page that
// briefly shows something else while it loads does not fail.
TEST_F(PagesQml, UnknownAlbumAndArtistShowPageNotFound) {
    QQuickItem* album = loadPage("AlbumPage", QStringLiteral("al_none"), {}, 1280);
    ASSERT_NE(album, nullptr);
    EXPECT_TRUE(test::waitUntil([&] { return visibleItem(album, "album-not-found"); }));
    QQuickItem* artist = loadPage("ArtistPage", QStringLiteral("ar_none"), {}, 480);
    ASSERT_NE(artist, nullptr);
    EXPECT_TRUE(test::waitUntil([&] { return visibleItem(artist, "artist-not-found"); }));
}

TEST_F(PagesQml, ArtistPageShowsHeaderPopularAndBanner) {
    for (const qreal width : {480.0, 1280.0}) {
        SCOPED_TRACE(width);
        QQuickItem* page = loadPage("ArtistPage", artistId(), {}, width);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(test::waitUntil([&] { return visibleItem(page, "artist-header"); }));
        EXPECT_TRUE(test::waitUntil([&] { return visibleItem(page, "artist-popular"); }));
        // Read at once after the two waits. At 480 the panel may be absent or hidden; at 1280 it
        // must be shown.
        EXPECT_EQ(visibleItem(page, "artist-banner-panel"), width >= 600);
    }
}

TEST_F(PagesQml, ArtistAlbumShelfStartsSixteenPixelsIn) {
    QQuickItem* page = loadPage("ArtistPage", artistId(), {}, 480);
    ASSERT_NE(page, nullptr);
    QQuickItem* shelf = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        shelf = QmlHarness::find<QQuickItem>(page, QStringLiteral("artist-albums"));
        return shelf && shelf->isVisible();
    }));
    auto* list = QmlHarness::find<QQuickItem>(shelf, QStringLiteral("shelf-list"));
    ASSERT_NE(list, nullptr);
    QQuickItem* first = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        // itemAtIndex gives null until the list has created the delegate for that index, hence the
        // polling.
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, first),
                                  Q_ARG(int, 0));
        return first != nullptr;
    }));
    // Mapping into the page's coordinates adds up every offset between the page's edge and the
    // card, so the test holds the total at 16 whichever item supplies it.
    EXPECT_DOUBLE_EQ(first->mapToItem(page, QPointF(0, 0)).x(), 16.0);
}

// The artist page's album cards tell the year and the type below the title.
TEST_F(PagesQml, TheArtistsAlbumShelfShowsYearAndType) {
    QQuickItem* page = loadPage("ArtistPage", artistId(), {}, 1280);
    ASSERT_NE(page, nullptr);
    const QString card = QStringLiteral("album-card-") +
                         id_factory::albumId(QStringLiteral("林小雨"), QStringLiteral("月亮之歌"));
    QQuickItem* shown = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (shown = visibleNamed(page, card)) != nullptr; }));
    // Searched inside the card found above and not in the page, since other cards can carry a
    // subtitle of the same name.
    QQuickItem* subtitle = visibleNamed(shown, QStringLiteral("album-card-year-type"));
    ASSERT_NE(subtitle, nullptr);
    // The year comes with the album's own read, which a loaded machine delivers later.
    EXPECT_TRUE(test::waitUntil([&] {
        return subtitle->property("text").toString() == QStringLiteral("2021 · Album");
    })) << subtitle->property("text").toString().toStdString();
}

// What assistive technology hears of a card: the album's stored title and its album
// artists, or the artist's stored name and the kind, in either language.
TEST_F(PagesQml, CardsNameTheAlbumWithItsArtistsAndTheArtistAsArtist) {
    // The album's spoken name is the same in both languages, as it consists of stored names only.
    // For the artist the stored name stays and the word for the kind changes from "Artist" to "Ca
    // sĩ".
    const struct {
        l10n::Language language;
        QString body;
        QString name;
    } cases[] = {
        {l10n::Language::english, QStringLiteral("AlbumCard { albumId: \"%1\" }").arg(albumId()),
         QStringLiteral("Mùa thu phố cũ, Nhóm Sông Hồng")},
        {l10n::Language::vietnamese, QStringLiteral("AlbumCard { albumId: \"%1\" }").arg(albumId()),
         QStringLiteral("Mùa thu phố cũ, Nhóm Sông Hồng")},
        {l10n::Language::english, QStringLiteral("ArtistCard { artistId: \"%1\" }").arg(artistId()),
         QStringLiteral("林小雨, Artist")},
        {l10n::Language::vietnamese,
         QStringLiteral("ArtistCard { artistId: \"%1\" }").arg(artistId()),
         QStringLiteral("林小雨, Ca sĩ")},
    };
    auto& language = services().get<l10n::LanguageController>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        language.setLanguage(c.language);
        QQuickItem* card = loadCard(c.body);
        ASSERT_NE(card, nullptr);
        // The interface belongs to Qt's accessibility cache, so the test does not delete it.
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(card);
        ASSERT_NE(node, nullptr);
        // The card's album or artist arrives with the library's entries.
        EXPECT_TRUE(test::waitUntil([&] { return node->text(QAccessible::Name) == c.name; }))
            << node->text(QAccessible::Name).toStdString();
    }
    // Back to English, the language in which other tests here expect texts such as "Shuffle play"
    // and "songs".
    language.setLanguage(l10n::Language::english);
}

// An album title longer than two lines of the card is cut after the second with an
// ellipsis; a short one takes one line.
TEST_F(PagesQml, ALongAlbumTitleTakesTwoLines) {
    auto& albums = services().get<AlbumsEntry>();
    // The list is copied, changed and set back as a whole, so it must be complete first; a copy
    // taken too early would drop the albums not yet loaded.
    ASSERT_TRUE(test::waitUntil([&] { return albums.value().size() == 4; }));
    QList<Album> retitled = albums.value();
    const auto it = std::find_if(retitled.begin(), retitled.end(),
                                 [](const Album& a) { return a.id == albumId(); });
    ASSERT_NE(it, retitled.end());
    // Only the title changes. The id was derived from the earlier title and stays as it is, so
    // albumId() still finds this album.
    it->title = QStringLiteral("Những bản tình ca mùa thu trên phố cũ Hà Nội năm ấy");
    // Puts the list straight into the provider's holder, so the cards see the new title without a
    // change to the music files.
    albums.holder().set(retitled);

    const struct {
        QString id;
        int lines;
        bool cut;
    } cases[] = {
        {albumId(), 2, true},
        {id_factory::albumId(QStringLiteral("林小雨"), QStringLiteral("月亮之歌")), 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        QQuickItem* card =
            loadCard(QStringLiteral("AlbumCard { albumId: \"%1\"; size: 144 }").arg(c.id));
        ASSERT_NE(card, nullptr);
        QObject* title = QmlHarness::find(card, QStringLiteral("album-card-title"));
        ASSERT_NE(title, nullptr);
        // The title is empty until the album reaches the card, and the line count and truncation
        // read below mean something only once there is text.
        ASSERT_TRUE(test::waitUntil([&] { return !title->property("text").toString().isEmpty(); }));
        EXPECT_EQ(title->property("maximumLineCount").toInt(), 2);
        // The line count alone cannot tell a title that fits two lines from one that was cut, so
        // truncated is checked with it: 2 and true for the long title, 1 and false for the short
        // one.
        EXPECT_EQ(title->property("lineCount").toInt(), c.lines);
        EXPECT_EQ(title->property("truncated").toBool(), c.cut);
        EXPECT_EQ(title->property("elide").toInt(), Qt::ElideRight);
    }
}

// The track rows of the narrow album page, the artist page and the folder page end with
// the more-actions button; a click on it, in the application's window, opens the row's
// track menu (an action sheet in mobile windows, a popup menu from the button's corner in
// wider ones) and plays nothing.
TEST_F(PagesQml, TrackRowsOpenTheirMenuFromTheMoreButton) {
    auto& navigation = services().get<shell::TypedNavigation>();
    const QString folder = demo_.musicDir + QStringLiteral("/Mua thu pho cu");
    // The album page is opened only at 480, because at 1280 its rows are AlbumTableRow and not the
    // TrackRow meant here. The functions are called later, once the window of their case is shown.
    const struct {
        const char* page;
        int width;
        std::function<void()> open;
    } cases[] = {
        {"album", 480, [&] { navigation.openAlbum(albumId()); }},
        {"artist", 480, [&] { navigation.openArtist(artistId()); }},
        {"artist", 1280, [&] { navigation.openArtist(artistId()); }},
        {"folder", 480, [&] { navigation.goFolder(folder); }},
        {"folder", 1280, [&] { navigation.goFolder(folder); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << " at " << c.width);
        // The whole application window is loaded here, as the click must travel through real event
        // delivery and the menus open outside the page.
        auto* window = qobject_cast<QQuickWindow*>(qml.load(QStringLiteral("qrc:/Lumora/Main.qml")));
        ASSERT_NE(window, nullptr);
        window->resize(c.width, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        c.open();
        QQuickItem* page = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            return (page = QmlHarness::findShown(window, QStringLiteral("page-") +
                                                             QLatin1String(c.page)));
        }));
        // The first row's button, once the rows have their tracks and stand still.
        QQuickItem* button = nullptr;
        QQuickItem* row = nullptr;
        QPointF corner;
        ASSERT_TRUE(test::waitUntil([&] {
            button = QmlHarness::findShown(page, QStringLiteral("track-more-button"));
            if (!button)
                return false;
            row = button;
            // Climbs from the button to the nearest ancestor that declares a trackId; property()
            // gives an invalid value for a name the object does not have. If none is found, row
            // ends as null and the poll tries again.
            while (row && !row->property("trackId").isValid())
                row = row->parentItem();
            return row && !row->property("missing").toBool();
        }));
        // The corner and the click point are both computed from the button's place in the scene.
        // Taken while a page still moves, the click could miss and the popup's position would not
        // match.
        ASSERT_TRUE(QmlHarness::waitPagesStill(window));
        // The button's bottom right corner in scene coordinates, kept from before the click
        // because the popup is expected to open exactly there.
        corner = button->mapToScene(QPointF(button->width(), button->height()));
        const QString trackId = row->property("trackId").toString();
        // At the row's end (4 px in), inside the window.
        EXPECT_EQ(corner.x(), row->mapToScene(QPointF(row->width() - 4, 0)).x());
        EXPECT_LE(corner.x(), c.width);
        // A real mouse click at the button's centre, unlike the direct signals of the tests above,
        // so a row that also reacted to the press and started playing would be noticed.
        QTest::mouseClick(window, Qt::LeftButton, {},
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2))
                              .toPoint());
        const bool sheet = c.width < 600;
        QObject* menu = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            menu = QmlHarness::find(window, sheet ? QStringLiteral("action-sheet")
                                                  : QStringLiteral("track-menu-popup"));
            return menu && menu->property("opened").toBool();
        }));
        // The two menus carry the track in different places: the sheet in its header, the popup in
        // its model. The popup is also checked for its position.
        if (sheet) {
            EXPECT_EQ(menu->property("header").value<ui::SheetHeader>().trackId, trackId);
        } else {
            auto* model = menu->property("model").value<QObject*>();
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->property("trackId").toString(), trackId);
            EXPECT_EQ(menu->property("position").toPointF(), corner);
        }
        // Nothing in this test starts playback, so an empty queue shows that the click did not
        // fall through to the row.
        EXPECT_TRUE(services().get<engine::EnginePlayerController>().state().queue.isEmpty());
        QTest::keyClick(window, Qt::Key_Escape);
        // Waits until the menu object is gone, not just closed, before the window is released and
        // the next case loads its own.
        EXPECT_TRUE(test::waitUntil([&] {
            return QmlHarness::find(window, sheet ? QStringLiteral("action-sheet")
                                                  : QStringLiteral("track-menu-popup")) == nullptr;
        }));
        qml.release();
    }
}

TEST_F(PagesQml, FolderPageShowsCrumbsSummaryAndRows) {
    const QString path = demo_.musicDir + QStringLiteral("/Mua thu pho cu");
    QQuickItem* page = loadPage("FolderPage", {}, {{QStringLiteral("path"), path}}, 1280);
    ASSERT_NE(page, nullptr);
    auto* list = QmlHarness::find<QQuickItem>(page, QStringLiteral("folder-content"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(test::waitUntil([&] { return list->property("count").toInt() > 0; }));
    // A crumb's name ends in the full path of its folder, so this finds the crumb of the opened
    // folder itself and not one of its parents.
    EXPECT_TRUE(test::waitUntil(
        [&] { return QmlHarness::find(page, QStringLiteral("folder-crumb-") + path) != nullptr; }));
    auto* summary = QmlHarness::find(page, QStringLiteral("folder-summary-text"));
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->property("text").toString().contains(QStringLiteral("songs")));

    // The library's folders (no path): one row per library folder.
    QQuickItem* roots = loadPage("FolderPage", {}, {}, 480);
    ASSERT_NE(roots, nullptr);
    auto* rootList = QmlHarness::find<QQuickItem>(roots, QStringLiteral("folder-content"));
    ASSERT_NE(rootList, nullptr);
    // Waits for exactly one row, so the empty list during loading is tolerated while a second
    // library folder would fail.
    EXPECT_TRUE(test::waitUntil([&] { return rootList->property("count").toInt() == 1; }));
}

}  // namespace
}  // namespace lumora
