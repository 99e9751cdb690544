// The page under the frame, in the root view over the demo library: a page scrolled by the
// mouse wheel stays inside its place below the top bar, so the bar's controls keep their
// clicks and the bar looks the same; and the pages choose their layout by the window's
// class, not by the width the columns beside them leave.
#include "demo_library.h"
#include "root_view_test.h"
#include "temp_dir.h"
#include "wait.h"
#include "wheel.h"

#include "core/settings/layout_prefs_controller.h"
#include "domain/identifiers.h"
#include "shell/app_router.h"
#include "shell/navigation_history.h"
#include "shell/routes.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora::shell {
namespace {

class PageLayering : public test::RootViewTest {
protected:
    static void SetUpTestSuite() { music_ = new test::TempDir(); }
    static void TearDownTestSuite() { delete music_; }
    void SetUp() override {
        demo_ = test::buildDemoLibrary(app, music_->path());
        ASSERT_FALSE(demo_.trackIds.isEmpty());
    }

    // The pages of the demo library are short: a low window lets them scroll.
    static constexpr int kLow = 500;

    QQuickItem* waitShown(const char* name) const {
        QQuickItem* found = nullptr;
        test::waitUntil([&] { return (found = shownItem(name)) != nullptr; }, 10000);
        // A page pushed with a transition slides in: measure it where it comes to rest.
        EXPECT_TRUE(waitPagesStill()) << "a page is still moving";
        return found;
    }
    // The phase of the spectrum page's analysis ("loading", "done", …).
    static QString spectrumPhase(QQuickItem* page) {
        for (QObject* child : page->children()) {
            if (child->inherits("lumora::quality::SpectrumPageModel"))
                return child->property("phase").toString();
        }
        return {};
    }
    static QRect sceneRect(QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
    }

    // The page's list that scrolls vertically: the first shown one below page.
    static QQuickItem* scrollerOf(QQuickItem* page) {
        QList<QQuickItem*> pending{page};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (!item->isVisible())
                continue;
            if (item->inherits("QQuickFlickable") &&
                item->property("contentHeight").toDouble() > item->height())
                return item;
            pending.append(item->childItems());
        }
        return nullptr;
    }

    // Turns the wheel over the middle of the page, a few notches at a time, until its list
    // has moved its content by more than past (or to its end, which must lie further), and
    // waits until it has come to rest.
    void scrollDown(QQuickItem* page, double past) {
        QQuickItem* list = nullptr;
        ASSERT_TRUE(test::waitUntil([&] { return (list = scrollerOf(page)) != nullptr; }))
            << "nothing to scroll";
        const QPointF over = centreOf(list);
        const double start = list->property("contentY").toDouble();
        auto moved = [&] { return list->property("contentY").toDouble() - start; };
        for (int turn = 0; turn < 20 && moved() < past + 80 && !list->property("atYEnd").toBool();
             ++turn) {
            test::turnWheel(window, over, -3);
            test::waitUntil([&] { return !list->property("moving").toBool(); }, 5000);
        }
        ASSERT_GT(moved(), past) << "the page did not scroll far enough: "
                                 << list->property("contentHeight").toDouble() << " high in "
                                 << list->height();
    }

    // The pointer rests over the page, whose covers have loaded: the page looks as it
    // stays.
    void restOver(QQuickItem* item) {
        QTest::mouseMove(window, centreOf(item).toPoint());
        ASSERT_TRUE(test::QmlHarness::waitImagesLoaded(window));
    }

    // The bar as drawn with the pointer on its own empty end, once no tooltip shows: a
    // tooltip of whatever the pointer rested on floats over everything, the bar too, and
    // is no page drawn over it.
    QImage barLook(QQuickItem* bar) {
        const QRect rect = sceneRect(bar);
        QTest::mouseMove(window, QPoint(rect.right() - 4, rect.center().y()));
        EXPECT_TRUE(test::waitUntil([&] {
            auto* tip = qml.engine().property("_q_QQuickToolTip").value<QObject*>();
            return !tip || !tip->property("visible").toBool();
        })) << "a tooltip stays";
        EXPECT_TRUE(test::QmlHarness::waitImagesLoaded(window));
        return window->grabWindow().copy(rect);
    }

    static inline test::TempDir* music_ = nullptr;
    test::DemoLibrary demo_;
};

TEST_F(PageLayering, AScrolledHomePageLeavesTheSearchFieldItsClickAndTheBarItsLook) {
    ASSERT_NE(open(1280, QStringLiteral("/"), kLow), nullptr);
    QQuickItem* bar = waitShown("top-bar");
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(waitShown("home-section-recently-added"));
    restOver(shownItem("page-slot"));
    const QImage before = barLook(bar);

    restOver(shownItem("page-slot"));
    scrollDown(shownItem("page-home"), bar->height());
    EXPECT_EQ(barLook(bar), before) << "the scrolled page is drawn over the top bar";

    QQuickItem* input = shownItem("top-search-input");
    ASSERT_NE(input, nullptr);
    click(input);
    EXPECT_TRUE(input->hasActiveFocus());
    EXPECT_EQ(location(), QStringLiteral("/"));
}

TEST_F(PageLayering, OverEveryScrolledPageTheBackButtonGoesBack) {
    const QString folder = demo_.musicDir + QStringLiteral("/Mua thu pho cu");
    const struct {
        const char* page;
        QString location;
    } cases[] = {
        {"page-album",
         QStringLiteral("/library/album/") + id_factory::albumId(QStringLiteral("Nhóm Sông Hồng"),
                                                                 QStringLiteral("Mùa thu phố cũ"))},
        {"page-artist",
         QStringLiteral("/library/artist/") + id_factory::artistId(QStringLiteral("林小雨"))},
        {"page-playlist", QStringLiteral("/library/playlist/") + demo_.playlistId},
        {"page-folder", QStringLiteral("/library/folder?path=") + encodeComponent(folder)},
    };
    ASSERT_NE(open(1280, QStringLiteral("/library"), kLow), nullptr);
    QQuickItem* bar = waitShown("top-bar");
    ASSERT_NE(bar, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location.toStdString());
        go(c.location);
        QQuickItem* page = waitShown(c.page);
        ASSERT_NE(page, nullptr);
        restOver(shownItem("page-slot"));
        const QImage before = barLook(bar);

        restOver(shownItem("page-slot"));
        scrollDown(page, bar->height());
        EXPECT_EQ(barLook(bar), before) << "the scrolled page is drawn over the top bar";

        click(shownItem("nav-back"));
        EXPECT_EQ(location(), QStringLiteral("/library"));
        EXPECT_EQ(shownItem("name-edit-sheet"), nullptr);
        go(QStringLiteral("/library"));
    }
}

// The spectrum page of narrow windows (one column, in the narrow layout and under the top
// bar of a tablet-sized window) scrolls below its title, which stays as it was.
TEST_F(PageLayering, TheNarrowSpectrumPageScrollsBelowItsTitle) {
    for (const int width : {480, 800}) {
        SCOPED_TRACE(width);
        ASSERT_NE(open(width, QStringLiteral("/spectrum/") + demo_.trackIds.value(0), 600),
                  nullptr);
        QQuickItem* page = waitShown("page-spectrum");
        ASSERT_NE(page, nullptr);
        QQuickItem* scroller = waitShown("spectrum-scroller");
        ASSERT_NE(scroller, nullptr);
        // The analysis ends and the page stops growing.
        ASSERT_TRUE(
            test::waitUntil([&] { return spectrumPhase(page) == QStringLiteral("done"); }, 20000))
            << spectrumPhase(page).toStdString();
        restOver(scroller);
        const QRect title(sceneRect(page).topLeft(),
                          QSize(page->width(), sceneRect(scroller).top() - sceneRect(page).top()));
        ASSERT_GT(title.height(), 0);
        const QImage before = window->grabWindow().copy(title);

        scrollDown(page, title.height());
        EXPECT_EQ(window->grabWindow().copy(title), before)
            << "the scrolled content is drawn over the title";
        window->hide();  // the next row opens its own
    }
}

// At 1152 px the expanded sidebar and the docked panel leave the page less than 600 px:
// the album and library pages still show their views of a desktop window.
TEST_F(PageLayering, PagesLayOutByTheWindowsClassNotTheirOwnWidth) {
    const QString album =
        QStringLiteral("/album/") +
        id_factory::albumId(QStringLiteral("Nhóm Sông Hồng"), QStringLiteral("Mùa thu phố cũ"));
    const struct {
        int width;
        bool wide;
    } cases[] = {{1152, true}, {480, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        ASSERT_NE(open(c.width, album, 800), nullptr);
        ASSERT_TRUE(waitShown("album-header"));
        if (c.wide) {
            ASSERT_TRUE(shownItem("docked-panel"));
            EXPECT_LT(shownItem("page-album")->width(), 600);
        }
        // The table header comes with the album's header, or not at all.
        EXPECT_EQ(shownItem("album-table-header") != nullptr, c.wide);

        go(QStringLiteral("/library"));
        ASSERT_TRUE(waitShown("page-library"));
        // One of the two shows either way.
        EXPECT_TRUE(test::waitUntil([&] {
            return (shownItem("library-title") != nullptr) == c.wide &&
                   (shownItem("library-search") != nullptr) == !c.wide;
        })) << "title "
            << (shownItem("library-title") != nullptr) << ", search "
            << (shownItem("library-search") != nullptr);
        window->hide();  // the next row opens its own
    }
}

}  // namespace
}  // namespace lumora::shell
