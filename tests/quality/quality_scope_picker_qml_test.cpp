// The quality scope picker in the application's root view over the demo library: a dialog
// from 1024 pixels of window width, a sheet below, each loading its rows and closing with
// no QML warning.

#include "app_qml_test.h"
#include "demo_library.h"
#include "temp_dir.h"
#include "test_strings.h"
#include "wait.h"

#include "features/quality/quality_scope_picker.h"
#include "l10n/language_controller.h"
#include "shell/app_router.h"
#include "shell/routes.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora::quality {
namespace {

using test::QmlHarness;
using test::qs;
using test::waitUntil;

// Each test starts with a demo library built under the music directory and the application's root
// view loaded in a shown window. SetUp builds the library first, because the tests then look for
// rows of its folders and albums. The tests drive the view through object names and the router,
// and wait on conditions since rows, layout and transitions arrive later than the call that starts
// them.
class ScopePickerViews : public test::AppQmlTest {
protected:
    void SetUp() override {
        demo = test::buildDemoLibrary(app, music.path());
        // An empty playlist id means the library was not built. A fatal failure in SetUp keeps the
        // test's body from running.
        ASSERT_FALSE(demo.playlistId.isEmpty());
        root = qml.load(qs("qrc:/Lumora/Main.qml"));
        ASSERT_NE(root, nullptr);
        window = qobject_cast<QQuickWindow*>(root);
        ASSERT_NE(window, nullptr);
        window->show();
    }

    test::TempDir music;
    test::DemoLibrary demo;
    // The same object under two types: root for finding items by name, window for sizes and keys.
    QObject* root = nullptr;
    QQuickWindow* window = nullptr;
};

// The widths stand on both sides of the limit: 1024 gives the dialog, 1023 the sheet. Both cases
// share one window, so the second also fails if the first case's dialog is still there.
TEST_F(ScopePickerViews, ADialogFrom1024PixelsElseASheet) {
    const struct {
        int width;
        const char* shown;
        const char* absent;
    } cases[] = {
        {1024, "quality-scope-dialog", "quality-scope-sheet"},
        {1023, "quality-scope-sheet", "quality-scope-dialog"},
    };
    const QString folder = demo.musicDir + qs("/Northern Lights");
    for (const auto& c : cases) {
        window->resize(c.width, 800);
        // The layer follows the resize later than the call. Opening the picker before that could
        // test the previous width. The width is a real number, hence the rounding.
        ASSERT_TRUE(waitUntil([&] {
            auto* layer = QmlHarness::find<QQuickItem>(root, qs("library-dialog-layer"));
            return layer && qRound(layer->width()) == c.width;
        })) << c.width;
        // Fresh in each round, so that the count below belongs to this opening alone.
        int answers = 0;
        std::optional<QualityScope> picked;
        ASSERT_TRUE(showQualityScopePicker(services(), FolderScope{folder},
                                           [&](std::optional<QualityScope> scope) {
                                               ++answers;
                                               picked = std::move(scope);
                                           }));
        // A QPointer turns null when its object is destroyed, so the waits below can see the view
        // go without touching a dead object.
        QPointer<QObject> view;
        ASSERT_TRUE(waitUntil([&] { return (view = QmlHarness::find(root, qs(c.shown))) != nullptr; }))
            << c.shown;
        EXPECT_EQ(QmlHarness::find(root, qs(c.absent)), nullptr) << c.width;
        // The folders, with the current one checked.
        QObject* row = nullptr;
        // A row's object name ends in the text of its scope, which finds the row of this folder
        // without knowing its position. The rows may come after the view itself.
        ASSERT_TRUE(waitUntil([&] {
            row = QmlHarness::find(view, qs("quality-scope-row-") + toString(QualityScope(FolderScope{folder})));
            return row != nullptr;
        })) << c.width;
        EXPECT_TRUE(row->property("selected").toBool());
        // A folder scope opens the picker on the folders, so that segment is selected and "All" is
        // not.
        auto* segment = QmlHarness::find<QQuickItem>(view, qs("quality-seg-folder"));
        ASSERT_NE(segment, nullptr);
        EXPECT_TRUE(segment->property("selected").toBool());
        EXPECT_FALSE(QmlHarness::find(view, qs("quality-seg-all"))->property("selected").toBool());
        ASSERT_TRUE(waitUntil([&] { return view && view->property("opened").toBool(); }))
            << "not fully open";

        // Closing without a pick answers none, once the view has gone.
        QMetaObject::invokeMethod(view, "close");
        // The answer is read after the view has gone. Exactly one is expected: zero would leave
        // the caller waiting, two would answer it twice.
        EXPECT_TRUE(waitUntil([&] { return view.isNull(); })) << c.width;
        EXPECT_EQ(answers, 1);
        EXPECT_FALSE(picked.has_value());
    }
}


// What users do: the page's scope button opens the picker over the page, and an album
// picked there replaces the page's location by that album's.
TEST_F(ScopePickerViews, ThePagesScopeButtonOpensThePickerAndAPickMovesThePage) {
    // Wider than 1024, so the dialog is the view to look for.
    window->resize(1280, 800);
    auto& router = services().get<shell::AppRouter>();
    router.go(qs("/lum/quality"));
    QQuickItem* button = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        button = QmlHarness::findShown(root, qs("quality-scope-button"));
        return button && button->isVisible() && button->width() > 0;
    }));
    // A click goes to a position, so the page must have stopped moving first.
    ASSERT_TRUE(QmlHarness::waitPagesStill(window));
    ASSERT_TRUE(QmlHarness::click(button));
    QPointer<QObject> view;
    ASSERT_TRUE(waitUntil([&] { return (view = QmlHarness::find(root, qs("quality-scope-dialog"))) != nullptr; }));
    QQuickItem* albumRow = nullptr;
    // The name stops at the bracket, before the album's own part, so whichever album row is found
    // will do.
    ASSERT_TRUE(waitUntil([&] {
        albumRow = QmlHarness::findShown(root, qs("quality-scope-row-AlbumScope("));
        return albumRow && albumRow->height() > 0;
    }));
    // The row's scope as text, taken before the click because the row goes away with the dialog.
    const QString key = albumRow->objectName().mid(qs("quality-scope-row-").size());
    // Where it stays once the dialog has come in.
    ASSERT_TRUE(waitUntil([&] { return view && view->property("opened").toBool(); }));
    ASSERT_TRUE(QmlHarness::click(albumRow));
    EXPECT_TRUE(waitUntil([&] { return view.isNull(); }));
    ASSERT_TRUE(waitUntil([&] { return router.location().contains(qs("scope=album")); }))
        << router.location().toStdString();
    // Parsing the location's query back to a scope and comparing its text shows that it is the
    // picked album, not just some album.
    EXPECT_EQ(toString(shell::parseQualityScope(router.currentRoute().query)), key);
}

// The page's menu, opened by its button in both languages, stands inside the window and,
// where the window has the room, shows its lines whole.
TEST_F(ScopePickerViews, ThePagesMenuFitsInTheWindowWithItsLinesWhole) {
    auto& router = services().get<shell::AppRouter>();
    auto& language = services().get<l10n::LanguageController>();
    router.go(qs("/lum/quality"));
    for (const auto lang : {l10n::Language::english, l10n::Language::vietnamese}) {
        for (const int width : {1280, 480}) {
            SCOPED_TRACE(testing::Message() << width << " px, language " << static_cast<int>(lang));
            language.setLanguage(lang);
            window->resize(width, 800);
            QQuickItem* button = nullptr;
            // Going from 1280 to 480 can leave the button's right edge beyond 480 until the layout
            // follows. The scene position tells when it has.
            ASSERT_TRUE(waitUntil([&] {
                button = QmlHarness::findShown(root, qs("quality-menu"));
                return button && button->width() > 0 &&
                       button->mapToScene(QPointF(button->width(), 0)).x() <= width;
            }));
            ASSERT_TRUE(QmlHarness::waitPagesStill(window));
            ASSERT_TRUE(QmlHarness::click(button));
            QObject* menu = nullptr;
            ASSERT_TRUE(waitUntil([&] {
                menu = QmlHarness::find(root, qs("quality-menu-popup"));
                return menu && menu->property("opened").toBool();
            }));
            auto* frame = menu->property("contentItem").value<QQuickItem*>();
            ASSERT_NE(frame, nullptr);
            // Scene coordinates start at the window's left edge, so they compare directly with 0
            // and the width.
            const QRectF area = frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height()));
            EXPECT_GE(area.left(), 0);
            EXPECT_LE(area.right(), width);
            // Of the two widths only 1280 gets here. At 480 a line may be cut short.
            if (width >= 1024) {
                for (const char* name : {"quality-menu-recheck", "quality-menu-clear"}) {
                    QQuickItem* entry = QmlHarness::find<QQuickItem>(root, qs(name));
                    ASSERT_NE(entry, nullptr) << name;
                    // Searched inside its entry, since both entries have a line of this name.
                    auto* line = QmlHarness::find<QQuickItem>(entry, qs("quality-menu-subtitle"));
                    ASSERT_NE(line, nullptr) << name;
                    EXPECT_FALSE(line->property("truncated").toBool())
                        << line->property("text").toString().toStdString();
                }
            }
            // The menu must be gone before the next round, or that round's wait for an open menu
            // could be met by this one.
            QTest::keyClick(window, Qt::Key_Escape);
            ASSERT_TRUE(waitUntil([&] { return !menu->property("visible").toBool(); }));
        }
    }
    language.setLanguage(l10n::Language::english);
}

}  // namespace
}  // namespace lumora::quality
