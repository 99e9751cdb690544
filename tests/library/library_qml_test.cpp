// The library page, the songs view, the entries' views and the collection frame loaded
// headless over the real container and a scanned demo library; any QML warning fails.
#include "app_qml_test.h"
#include "test_strings.h"
#include "demo_library.h"
#include "temp_dir.h"
#include "wait.h"

#include "core/settings/layout_prefs_controller.h"
#include "data/providers/data_entries.h"
#include "features/library/songs_view.h"
#include "l10n/language_controller.h"
#include "shell/app_router.h"

#include <QAbstractItemModel>
#include <QJSValue>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::QmlHarness;

using lumora::test::qs;

class LibraryQml : public test::AppQmlTest {
protected:
    void SetUp() override {
        qml.engine().addImportPath(QStringLiteral("qrc:/"));
        demo_ = test::buildDemoLibrary(app, music_.path());
        ASSERT_EQ(demo_.trackIds.size(), 12);
        ASSERT_TRUE(test::waitUntil(
            [&] { return services().get<TracksByIdEntry>().value().size() == 12; }));
    }

    // A window of width × height around the QML of body, shown offscreen.
    QQuickWindow* window(int width, int height, const QByteArray& body) {
        auto* shown = qobject_cast<QQuickWindow*>(
            qml.loadText("import QtQuick\nimport Lumora\nWindow { visible: true; width: " +
                         QByteArray::number(width) + "; height: " + QByteArray::number(height) +
                         "\n" + body + "\n}"));
        if (shown) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(shown));
        }
        return shown;
    }

    static QQuickItem* item(QObject* root, const QString& name) {
        return QmlHarness::find<QQuickItem>(root, name);
    }

    // Delegates of a view that exist and are shown (not pooled for reuse).
    static int shownDelegates(QQuickItem* view, const char* typeName) {
        auto* content = view->property("contentItem").value<QQuickItem*>();
        int count = 0;
        for (QQuickItem* child : content->childItems()) {
            if (child->isVisible() && QString::fromLatin1(child->metaObject()->className())
                                          .startsWith(QLatin1String(typeName)))
                ++count;
        }
        return count;
    }

    test::TempDir music_;
    test::DemoLibrary demo_;
};

constexpr char kPage[] =
    "LibraryPage { objectName: \"library\"; anchors.fill: parent; route: AppRouter.currentRoute }";

TEST_F(LibraryQml, EachFilterInListAndGridAtBothWidths) {
    auto& prefs = services().get<settings::LayoutPrefsController>();
    for (int width : {480, 1280}) {
        QQuickWindow* shown = window(width, 800, kPage);
        ASSERT_NE(shown, nullptr);
        for (auto mode : {settings::LibraryViewMode::list, settings::LibraryViewMode::grid}) {
            ASSERT_TRUE(prefs.setLibraryViewMode(mode).ok());
            for (auto filter : {settings::LibraryFilter::all, settings::LibraryFilter::playlists,
                                settings::LibraryFilter::albums, settings::LibraryFilter::artists,
                                settings::LibraryFilter::songs, settings::LibraryFilter::folders}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                                 .arg(width)
                                 .arg(settings::enumName(mode), settings::enumName(filter))
                                 .toStdString());
                ASSERT_TRUE(prefs.setLibraryFilter(filter).ok());
                const bool entries = filter != settings::LibraryFilter::songs &&
                                     filter != settings::LibraryFilter::folders;
                const QString body =
                    !entries ? (filter == settings::LibraryFilter::songs ? qs("library-songs")
                                                                         : qs("library-folders"))
                    : mode == settings::LibraryViewMode::grid ? qs("library-grid")
                                                              : qs("library-list");
                ASSERT_TRUE(test::waitUntil([&] { return item(shown, body) != nullptr; }));
                EXPECT_NE(item(shown, qs("library-filter-chips")), nullptr);
                QQuickItem* sortRow = item(shown, qs("library-sort-row"));
                EXPECT_EQ(sortRow && sortRow->isVisible(), entries);
                if (filter == settings::LibraryFilter::all) {
                    // The liked entry, the playlist, the albums and the artists.
                    ASSERT_TRUE(test::waitUntil([&] {
                        return item(shown, qs("playlist:") + demo_.playlistId) != nullptr;
                    }));
                    EXPECT_NE(item(shown, qs("liked:")), nullptr);
                }
                if (filter == settings::LibraryFilter::songs) {
                    ASSERT_TRUE(test::waitUntil([&] {
                        return item(shown, demo_.trackIds[0] + qs("#")) != nullptr ||
                               item(shown, qs("songs-sort-menu")) != nullptr;
                    }));
                    EXPECT_NE(item(shown, qs("songs-sort-direction")), nullptr);
                }
                // What the view loads behind (covers, the rows' layout) is in before the
                // next filter replaces it: anything it printed is counted.
                ASSERT_TRUE(QmlHarness::waitImagesLoaded(shown));
            }
        }
        ASSERT_TRUE(prefs.setLibraryFilter(settings::LibraryFilter::all).ok());
        shown->close();
        EXPECT_TRUE(qml.warnings().isEmpty()) << qml.warnings().join(u'\n').toStdString();
    }
}

// In the grid, narrow and wide, an album is drawn by the album card ("Album · " and its
// artists below) and an artist by the round artist card.
TEST_F(LibraryQml, TheGridDrawsAlbumsAndArtistsWithTheirCards) {
    auto& prefs = services().get<settings::LayoutPrefsController>();
    ASSERT_TRUE(prefs.setLibraryViewMode(settings::LibraryViewMode::grid).ok());
    const struct {
        settings::LibraryFilter filter;
        const char* card;
        const char* type;
        bool round;
    } cases[] = {
        {settings::LibraryFilter::albums, "album-card-", "AlbumCard", false},
        {settings::LibraryFilter::artists, "artist-card-", "ArtistCard", true},
    };
    for (int width : {480, 1280}) {
        QQuickWindow* shown = window(width, 800, kPage);
        ASSERT_NE(shown, nullptr);
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(width).arg(qs(c.type)).toStdString());
            ASSERT_TRUE(prefs.setLibraryFilter(c.filter).ok());
            QQuickItem* grid = nullptr;
            QQuickItem* card = nullptr;
            ASSERT_TRUE(test::waitUntil([&] {
                grid = item(shown, qs("library-grid"));
                card = grid ? QmlHarness::findShown(grid, qs(c.card)) : nullptr;
                return card != nullptr;
            }));
            EXPECT_TRUE(qs(card->metaObject()->className()).startsWith(qs(c.type)));
            EXPECT_EQ(card->property("circle").toBool(), c.round);
            if (c.filter == settings::LibraryFilter::albums) {
                QQuickItem* typeWord = QmlHarness::findShown(card, qs("album-card-type"));
                ASSERT_NE(typeWord, nullptr);
                EXPECT_EQ(typeWord->property("text").toString(), qs("Album · "));
            }
        }
        shown->close();
    }
}

// Each view of a library entry is given LibraryEntriesModel's roles by name, through the
// one type that declares them. The framed card (a home shelf's card, a wide grid's cell)
// centres its hover frame at the top, with the card `inset` in; alone it is as wide and
// as high as the frame.
TEST_F(LibraryQml, EachEntryViewTakesTheModelsRoles) {
    const QByteArray body = R"qml(
Row {
    LibraryEntriesModel { id: entries }
    ListView {
        objectName: "rows"; width: 320; height: 700; model: entries
        delegate: LibraryEntryRow { width: 320 }
    }
    ListView {
        objectName: "tiles"; width: 300; height: 700; model: entries
        delegate: LibraryEntryTile { width: 300; height: 64 }
    }
    ListView {
        objectName: "cards"; width: 144; height: 700; model: entries
        delegate: LibraryEntryCard { size: 144 }
    }
    ListView {
        objectName: "shelf"; width: 160; height: 700; model: entries
        delegate: LibraryEntryFramedCard { cardSize: 144; inset: 8 }
    }
    ListView {
        objectName: "cells"; width: 200; height: 700; model: entries
        delegate: LibraryEntryFramedCard { width: 200; height: 300; cardSize: 144; inset: 8 }
    }
}
)qml";
    QQuickWindow* shown = window(1280, 700, body);
    ASSERT_NE(shown, nullptr);
    const QStringList entryRoles{qs("entryKey"),   qs("entryKind"),   qs("entryId"),
                                 qs("entryTitle"), qs("artworkSeed"), qs("artworkPath"),
                                 qs("artistIds"),  qs("entryCount")};
    const struct {
        const char* view;
        const char* type;
        QStringList ownRoles;
        bool framed;
    } views[] = {
        {"rows", "LibraryEntryRow", {qs("folderLinked"), qs("playing")}, false},
        {"tiles", "LibraryEntryTile", {qs("selected"), qs("playing")}, false},
        {"cards", "LibraryEntryCard", {}, false},
        {"shelf", "LibraryEntryFramedCard", {}, true},
        {"cells", "LibraryEntryFramedCard", {}, true},
    };
    // A var property reads back as a script value; a list compares as its strings.
    auto plain = [](QVariant v) {
        if (v.metaType() == QMetaType::fromType<QJSValue>())
            v = v.value<QJSValue>().toVariant();
        const int type = v.metaType().id();
        if (type == QMetaType::QVariantList || type == QMetaType::QStringList)
            return QVariant(v.toStringList());
        return v;
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.view);
        QQuickItem* list = item(shown, qs(v.view));
        ASSERT_NE(list, nullptr);
        auto* model = qobject_cast<QAbstractItemModel*>(list->property("model").value<QObject*>());
        ASSERT_NE(model, nullptr);
        // The liked entry, the playlist, the albums and the artists.
        ASSERT_TRUE(test::waitUntil([&] { return model->rowCount() > 6; }));
        ASSERT_TRUE(test::waitUntil([&] { return shownDelegates(list, v.type) > 1; }));
        QHash<QString, int> roleIds;
        for (auto [id, name] : model->roleNames().asKeyValueRange())
            roleIds.insert(QString::fromUtf8(name), id);
        auto* content = list->property("contentItem").value<QQuickItem*>();
        int checked = 0;
        for (QQuickItem* delegate : content->childItems()) {
            if (!delegate->isVisible() ||
                !qs(delegate->metaObject()->className()).startsWith(qs(v.type)))
                continue;
            const QString key = delegate->property("entryKey").toString();
            SCOPED_TRACE(key.toStdString());
            const QModelIndexList found = model->match(
                model->index(0, 0), roleIds.value(qs("entryKey")), key, 1, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            for (const QString& role : entryRoles + v.ownRoles) {
                ASSERT_TRUE(roleIds.contains(role)) << role.toStdString();
                EXPECT_EQ(plain(delegate->property(role.toUtf8().constData())),
                          plain(found.front().data(roleIds.value(role))))
                    << role.toStdString();
            }
            EXPECT_GT(delegate->height(), 0);
            if (v.framed) {
                auto* fill = QmlHarness::find<QQuickItem>(delegate, qs("hover-frame-fill"));
                auto* card = QmlHarness::find<QQuickItem>(delegate, key);
                ASSERT_NE(fill, nullptr);
                ASSERT_NE(card, nullptr);
                EXPECT_DOUBLE_EQ(card->width(), 144);
                const QRectF frame(fill->mapToItem(delegate, QPointF(0, 0)), fill->size());
                EXPECT_EQ(frame,
                          QRectF((delegate->width() - 160) / 2, 0, 160, card->height() + 16));
                EXPECT_EQ(card->mapToItem(delegate, QPointF(0, 0)),
                          frame.topLeft() + QPointF(8, 8));
                if (qstrcmp(v.view, "shelf") == 0) {
                    EXPECT_EQ(QSizeF(delegate->width(), delegate->height()), frame.size());
                }
            }
            ++checked;
        }
        EXPECT_GT(checked, 1);
    }
    shown->close();
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.warnings().join(u'\n').toStdString();
}

// A playlist's card names the playlist with its song count, in either language, with the
// name as written.
TEST_F(LibraryQml, APlaylistCardNamesItsPlaylistAndCount) {
    const QByteArray body = R"qml(
PlaylistCard { objectName: "card"; playlistId: "pl_x"; name: "<b>R&B</b> \"live\" & more"; trackCount: 2 }
)qml";
    QQuickWindow* shown = window(400, 400, body);
    ASSERT_NE(shown, nullptr);
    QQuickItem* card = item(shown, qs("card"));
    ASSERT_NE(card, nullptr);
    auto& language = services().get<l10n::LanguageController>();
    const struct {
        l10n::Language language;
        const char* subtitle;
    } cases[] = {
        {l10n::Language::english, "2 songs"},
        {l10n::Language::vietnamese, "2 bài hát"},
    };
    for (const auto& c : cases) {
        language.setLanguage(c.language);
        EXPECT_EQ(card->property("subtitle").toString(), qs(c.subtitle));
        EXPECT_EQ(card->property("accessibleLabel").toString(),
                  qs("<b>R&B</b> \"live\" & more, ") + qs(c.subtitle));
    }
    language.setLanguage(l10n::Language::english);
    shown->close();
}

TEST_F(LibraryQml, AnEmptyFilterShowsTheEmptyStateUnderTheSortRow) {
    // No playlists besides liked is never empty; albums without albums cannot be made
    // from the demo, so the artists filter over a library without artists is not
    // reachable either: the songs view's empty state stands for both.
    auto& prefs = services().get<settings::LayoutPrefsController>();
    ASSERT_TRUE(prefs.setLibraryFilter(settings::LibraryFilter::songs).ok());
    QQuickWindow* shown = window(1280, 800, kPage);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return item(shown, qs("songs-sort-menu")) != nullptr; }));
    services().get<library::SortedSongsEntry>().holder().set(library::SortedSongs::of({}));
    ASSERT_TRUE(test::waitUntil([&] { return item(shown, qs("songs-empty")) != nullptr; }));
    // The one row left is the empty state: no sort bar, no end gap.
    EXPECT_EQ(item(shown, qs("library-songs"))->property("count").toInt(), 1);
}

TEST_F(LibraryQml, AHundredThousandSongsCreateAScreenfulOfRows) {
    auto& prefs = services().get<settings::LayoutPrefsController>();
    ASSERT_TRUE(prefs.setLibraryFilter(settings::LibraryFilter::songs).ok());
    QQuickWindow* shown = window(1280, 800, kPage);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return item(shown, qs("songs-sort-menu")) != nullptr; }));
    QList<Track> many;
    many.reserve(100'000);
    for (int i = 0; i < 100'000; ++i) {
        Track t;
        t.id = QStringLiteral("tr_%1").arg(i, 16, 16, QLatin1Char('0'));
        t.title = QStringLiteral("Song %1").arg(i);
        t.duration = std::chrono::seconds(180);
        many.append(t);
    }
    services().get<library::SortedSongsEntry>().holder().set(
        library::SortedSongs::of(std::move(many)));
    QQuickItem* list = item(shown, qs("library-songs"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return list->property("count").toInt() == 100'002; }));
    // The list makes its rows as it lays itself out.
    ASSERT_TRUE(QmlHarness::waitForLayout(shown));
    const int rows = shownDelegates(list, "TrackRow");
    EXPECT_GT(rows, 5);
    // 800 px of 62-px rows and the view's cache: a few dozen, not 100,000.
    constexpr int kScreenfulAndCache = 40;
    EXPECT_LE(rows, kScreenfulAndCache);
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 50'000), Q_ARG(int, 0));
    ASSERT_TRUE(QmlHarness::waitForLayout(shown));
    EXPECT_LE(shownDelegates(list, "TrackRow"), kScreenfulAndCache);
    EXPECT_NE(item(shown, QStringLiteral("tr_%1#50000").arg(50'000, 16, 16, QLatin1Char('0'))),
              nullptr);
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.warnings().join(u'\n').toStdString();
}

TEST_F(LibraryQml, TheCollectionFrameCollapsesOnlyPast220) {
    const QByteArray body = R"qml(
TrackCollectionView {
    objectName: "collection"
    anchors.fill: parent
    accentColor: Theme.primary
    kindLabel: "Playlist"
    title: "Favorites"
    artwork: Component { LikedArtwork { size: 220; radius: 8 } }
    trackIds: TestIds
    contextType: "liked"
    contextLabel: "Favorites"
    emptyText: "Nothing"
}
)qml";
    QByteArray withIds = body;
    QStringList quoted;
    for (const QString& id : demo_.trackIds)
        quoted << u'"' + id + u'"';
    withIds.replace("TestIds", ("[" + quoted.join(u',') + "]").toUtf8());
    for (int width : {480, 1280}) {
        QQuickWindow* shown = window(width, 500, withIds);
        ASSERT_NE(shown, nullptr);
        QQuickItem* scaffold = item(shown, qs("collection"));
        QQuickItem* list = item(shown, qs("detail-scaffold-list"));
        ASSERT_NE(list, nullptr);
        // The count and length come with the playlist's tracks, delivered after the page.
        EXPECT_TRUE(test::waitUntil([&] {
            QQuickItem* meta = item(shown, qs("collection-meta"));
            return meta && meta->property("text").toString() == qs("Playlist · 12 songs · 2 min");
        }));
        // A newly opened page starts at its top, not collapsed.
        // (The header grows as it loads; the page goes back to its top after each step.)
        ASSERT_TRUE(QmlHarness::waitForLayout(shown));
        EXPECT_FALSE(scaffold->property("collapsed").toBool());
        EXPECT_DOUBLE_EQ(scaffold->property("scrollOffset").toDouble(), 0);
        const double top = list->property("contentY").toDouble();
        list->setProperty("contentY", top + 220);
        EXPECT_FALSE(scaffold->property("collapsed").toBool());
        EXPECT_EQ(item(shown, qs("compact-play-button")), nullptr);
        list->setProperty("contentY", top + 220.5);
        EXPECT_TRUE(scaffold->property("collapsed").toBool());
        ASSERT_TRUE(
            test::waitUntil([&] { return item(shown, qs("compact-play-button")) != nullptr; }));
        // The bar's button and the header's play through the collection's one playback.
        auto* shared =
            item(shown, qs("compact-play-button"))->property("playback").value<QObject*>();
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(item(shown, qs("playback-actions-play"))
                      ->parentItem()
                      ->property("playback")
                      .value<QObject*>(),
                  shared);
        EXPECT_EQ(shared->property("contextType").toString(), qs("liked"));
        // No back button at the root of a branch.
        QQuickItem* back = item(shown, qs("detail-scaffold-back"));
        ASSERT_NE(back, nullptr);
        EXPECT_FALSE(back->isVisible());
        shown->close();
    }
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.warnings().join(u'\n').toStdString();
}

TEST_F(LibraryQml, SharedHeaderPiecesLoad) {
    const QByteArray body = R"qml(
Column {
    width: parent.width
    CollectionHeader {
        objectName: "header"
        width: parent.width
        artworkSize: 160
        circular: true
        artwork: Component { Artwork { seed: "x" } }
        HeaderNames { width: parent.width; entityType: "artist"; entityId: "ar_x"; originalName: "Name" }
        actions: PlaybackActions {
            width: parent.width
            playback: CollectionPlayback { contextType: "artist"; contextId: "ar_x" }
            leading: [ CollectionMenuButton { objectName: "menu"; title: "Name" } ]
        }
    }
    EmptyState { objectName: "empty"; width: parent.width; icon: "search_off"; title: "T" }
    WidePlayButton {
        objectName: "wide"
        playback: CollectionPlayback { contextType: "album"; contextId: "al_1" }
    }
    SortRow { objectName: "sort"; width: 200; label: "A very long label that does not fit at all" }
}
)qml";
    for (int width : {559, 560}) {
        QQuickWindow* shown = window(width, 900, body);
        ASSERT_NE(shown, nullptr);
        QQuickItem* header = item(shown, qs("header"));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->property("sideBySide").toBool(), width >= 560);
        QQuickItem* art = item(shown, qs("collection-header-artwork"));
        EXPECT_DOUBLE_EQ(art->width(), width >= 560 ? 220 : 160);
        EXPECT_FALSE(item(shown, qs("menu"))->isEnabled());
        EXPECT_FALSE(item(shown, qs("wide"))->isEnabled());
        EXPECT_FALSE(item(shown, qs("empty-state-message"))->isVisible());
        QQuickItem* label = item(shown, qs("sort-row-label"));
        QQuickItem* arrow = item(shown, qs("sort-row-arrow"));
        EXPECT_LT(label->width(), label->implicitWidth());
        EXPECT_LE(arrow->mapToItem(item(shown, qs("sort")), QPointF(arrow->width(), 0)).x(), 200);
        shown->close();
    }
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.warnings().join(u'\n').toStdString();
}

// The library page in the application's window, driven by the mouse: the sort row's label
// is a button as wide as its icon, label and arrow, lit under the pointer; a click opens
// "Sort by" with the orders in their order and the current one marked; a pick stores
// the order and the row names it. The songs view's row does the same with its five orders.
class LibraryShellQml : public LibraryQml {
protected:
    QQuickWindow* openShell(int width) {
        root_ = qobject_cast<QQuickWindow*>(qml.load(qs("qrc:/Lumora/Main.qml")));
        if (!root_)
            return nullptr;
        root_->resize(width, 800);
        root_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(root_));
        services().get<shell::AppRouter>().go(qs("/library"));
        EXPECT_TRUE(QmlHarness::waitPagesStill(root_));
        return root_;
    }

    // The item's centre in the window, once no page is moving and the window is laid out.
    QPoint centreOf(QQuickItem* target) {
        EXPECT_TRUE(QmlHarness::waitPagesStill(root_));
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }

    void click(QQuickItem* target) {
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(QmlHarness::waitPagesStill(root_));
        ASSERT_TRUE(QmlHarness::click(target));
    }

    // The choice sheet (a popup), once it stands open; nullptr when none opens.
    QObject* openedSheet() {
        QObject* sheet = nullptr;
        test::waitUntil([&] {
            sheet = QmlHarness::find(root_, qs("choice-sheet"));
            return sheet && sheet->property("opened").toBool();
        });
        return sheet && sheet->property("opened").toBool() ? sheet : nullptr;
    }

    // The labels of the sheet's options, top to bottom, and the ones checked.
    static QStringList optionLabels(QObject* sheet, QStringList* marked) {
        QStringList labels;
        for (int i = 0;; ++i) {
            auto* option = item(sheet, qs("choice-%1").arg(i));
            if (!option)
                break;
            // The option's column carries its label and whether it is marked.
            const QString label = option->parentItem()->property("label").toString();
            labels << label;
            if (item(option, qs("choice-check"))->isVisible())
                *marked << label;
        }
        return labels;
    }

    QQuickWindow* root_ = nullptr;
};

TEST_F(LibraryShellQml, TheSortLabelsOpenTheirChoiceSheets) {
    auto& prefs = services().get<settings::LayoutPrefsController>();
    auto& language = services().get<l10n::LanguageController>();
    const struct {
        int width;
        l10n::Language language;
        const char* title;
        QStringList libraryOrders;
        const char* alphabetical;
        QStringList songOrders;
        const char* artist;
    } cases[] = {
        {1280, l10n::Language::english, "Sort by",
         {qs("Recents"), qs("Recently added"), qs("Alphabetical")}, "Alphabetical",
         {qs("Title"), qs("Artist"), qs("Album"), qs("Date added"), qs("Duration")}, "Artist"},
        {480, l10n::Language::vietnamese, "Sắp xếp theo",
         {qs("Gần đây"), qs("Mới thêm"), qs("A-Z")}, "A-Z",
         {qs("Tên bài"), qs("Ca sĩ"), qs("Album"), qs("Ngày thêm"), qs("Thời lượng")}, "Ca sĩ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        language.setLanguage(c.language);
        ASSERT_TRUE(prefs.setLibraryFilter(settings::LibraryFilter::all).ok());
        ASSERT_TRUE(prefs.setLibrarySort(settings::LibrarySort::recent).ok());
        services().get<library::SongsOrderController>().set({});
        ASSERT_NE(openShell(c.width), nullptr);

        QQuickItem* row = nullptr;
        ASSERT_TRUE(test::waitUntil(
            [&] { return (row = QmlHarness::findShown(root_, qs("library-sort-row"))); }));
        QQuickItem* tap = item(row, qs("sort-row-tap"));
        QQuickItem* label = item(row, qs("sort-row-label"));
        QQuickItem* arrow = item(row, qs("sort-row-arrow"));
        ASSERT_TRUE(tap && label && arrow);
        EXPECT_EQ(label->property("text").toString(), c.libraryOrders[0]);
        // The label whole, the arrow after it, both inside the button.
        const QRectF button(tap->mapToScene(QPointF()), tap->size());
        const QRectF labelBox(label->mapToScene(QPointF()), label->size());
        const QRectF arrowBox(arrow->mapToScene(QPointF()), arrow->size());
        EXPECT_DOUBLE_EQ(label->width(), label->implicitWidth());
        EXPECT_GE(arrowBox.left(), labelBox.right());
        EXPECT_TRUE(button.contains(labelBox) && button.contains(arrowBox))
            << button.width() << " wide";
        // Lit under the pointer.
        const auto shade = [&] {
            auto* face = qvariant_cast<QQuickItem*>(tap->property("background"));
            return face ? face->property("color").value<QColor>().alpha() : -1;
        };
        EXPECT_EQ(shade(), 0);
        QTest::mouseMove(root_, centreOf(label));
        EXPECT_TRUE(test::waitUntil([&] { return shade() > 0; }));

        click(label);
        QObject* sheet = openedSheet();
        ASSERT_NE(sheet, nullptr) << "no sheet";
        EXPECT_EQ(item(sheet, qs("choice-sheet-title"))->property("text").toString(),
                  qs(c.title));
        QStringList marked;
        EXPECT_EQ(optionLabels(sheet, &marked), c.libraryOrders);
        EXPECT_EQ(marked, QStringList{c.libraryOrders[0]});
        click(item(sheet, qs("choice-2")));
        EXPECT_TRUE(test::waitUntil([&] {
            return prefs.value().librarySort == settings::LibrarySort::alphabetical;
        }));
        EXPECT_TRUE(test::waitUntil(
            [&] { return label->property("text").toString() == qs(c.alphabetical); }));
        EXPECT_TRUE(test::waitUntil([&] { return QmlHarness::find(root_, qs("choice-sheet")) == nullptr; }));

        // The songs view, through its chip.
        click(QmlHarness::findShown(root_, qs("library-chip-songs")));
        QQuickItem* songsRow = nullptr;
        ASSERT_TRUE(test::waitUntil(
            [&] { return (songsRow = QmlHarness::findShown(root_, qs("songs-sort-menu"))); }));
        QQuickItem* songsLabel = item(songsRow, qs("sort-row-label"));
        EXPECT_EQ(songsLabel->property("text").toString(), c.songOrders[0]);
        click(songsLabel);
        sheet = openedSheet();
        ASSERT_NE(sheet, nullptr) << "no songs sheet";
        EXPECT_EQ(item(sheet, qs("choice-sheet-title"))->property("text").toString(),
                  qs(c.title));
        marked.clear();
        EXPECT_EQ(optionLabels(sheet, &marked), c.songOrders);
        EXPECT_EQ(marked, QStringList{c.songOrders[0]});
        // The order is asked for at the tap, while the sheet is still sliding away.
        click(item(sheet, qs("choice-1")));
        EXPECT_EQ(services().get<library::SongsOrderController>().value().sort,
                  TrackSort::artist);
        EXPECT_NE(QmlHarness::find(root_, qs("choice-sheet")), nullptr);
        EXPECT_TRUE(services().get<library::SongsOrderController>().value().ascending);
        EXPECT_TRUE(test::waitUntil([&] {
            QQuickItem* now = QmlHarness::findShown(root_, qs("songs-sort-menu"));
            return now &&
                   item(now, qs("sort-row-label"))->property("text").toString() == qs(c.artist);
        }));
        EXPECT_TRUE(test::waitUntil([&] { return QmlHarness::find(root_, qs("choice-sheet")) == nullptr; }));
        root_->close();
        qml.release();
    }
    language.setLanguage(l10n::Language::english);
}

// The tooltip the controls of control's window share, as `ToolTip` shows it; names
// resolve in root's file, which imports the controls.
QObject* sharedToolTip(QQuickItem* control, QObject* root) {
    return QQmlProperty(control, qs("ToolTip.toolTip"), qmlContext(root)).read().value<QObject*>();
}

bool tipShows(QObject* tip, const QString& text) {
    return tip && tip->property("visible").toBool() && tip->property("text").toString() == text;
}

// The pointer rests on the list toggle of Albums until "List view" shows: a click on the
// Folders chip, and a page left by Alt+Left, take the tooltip away with them.
TEST_F(LibraryShellQml, TheViewTogglesTooltipGoesWithAChipClickAndWithItsPage) {
    auto& prefs = services().get<settings::LayoutPrefsController>();
    auto& router = services().get<shell::AppRouter>();
    const struct {
        const char* leave;
    } cases[] = {{"folders chip"}, {"Alt+Left"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leave);
        ASSERT_TRUE(prefs.setLibraryFilter(settings::LibraryFilter::albums).ok());
        ASSERT_NE(openShell(1280), nullptr);
        QQuickItem* toggle = nullptr;
        ASSERT_TRUE(test::waitUntil(
            [&] { return (toggle = QmlHarness::findShown(root_, qs("library-view-list"))); }));
        QObject* tip = sharedToolTip(toggle, root_);
        ASSERT_NE(tip, nullptr);
        QTest::mouseMove(root_, centreOf(toggle));
        ASSERT_TRUE(test::waitUntil([&] { return tipShows(tip, qs("List view")); }));

        if (qstrcmp(c.leave, "Alt+Left") == 0) {
            const QString before = router.location();
            QTest::keyClick(root_, Qt::Key_Left, Qt::AltModifier);
            ASSERT_TRUE(test::waitUntil([&] { return router.location() != before; }));
        } else {
            QQuickItem* chip = QmlHarness::findShown(root_, qs("library-chip-folders"));
            ASSERT_NE(chip, nullptr);
            // Along the way a hand takes, over whatever shows between the two.
            const QPoint from = centreOf(toggle);
            const QPoint at = centreOf(chip);
            for (int step = 1; step <= 12; ++step)
                QTest::mouseMove(root_, from + (at - from) * step / 12);
            QTest::mouseClick(root_, Qt::LeftButton, {}, at);
            ASSERT_TRUE(test::waitUntil(
                [&] { return QmlHarness::findShown(root_, qs("library-folders")) != nullptr; }));
        }
        EXPECT_TRUE(test::waitUntil([&] { return !tip->property("visible").toBool(); }))
            << tip->property("text").toString().toStdString();
        EXPECT_TRUE(QmlHarness::waitPagesStill(root_));
        EXPECT_FALSE(tipShows(tip, qs("List view")));
        root_->close();
        qml.release();
    }
    ASSERT_TRUE(prefs.setLibraryFilter(settings::LibraryFilter::all).ok());
}

}  // namespace
}  // namespace lumora
