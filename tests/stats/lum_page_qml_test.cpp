// The product page in the root view over an application container with no library
// scanner: the rows that need none show, the library row does not, and nothing warns.
#include "app_fixture.h"
#include "data/local/scan/library_scanner.h"
#include "qml_harness.h"
#include "shell/app_router.h"
#include "test_strings.h"
#include "ui/context/app_context.h"
#include "ui/theme/app_fonts.h"
#include "wait.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using lumora::test::qs;

AppServiceOptions withoutScanner() {
    AppServiceOptions options;
    options.libraryScanner = false;
    return options;
}

// A base class of its own, listed ahead of QmlTest, so that the container is built before the QML
// engine and destroyed after it. As a plain member of the fixture it would die first, while the
// engine still held a context attached to it.
struct ScannerlessServices {
    test::AppServices app{withoutScanner()};
};

class LumPageWithoutScanner : protected ScannerlessServices, public test::QmlTest {
protected:
    LumPageWithoutScanner() {
        ui::loadAppFonts();
        ui::AppContext::attach(qml.engine(), app.services());
    }

    // The visible item named key, or with no key the visible text reading text.
    QQuickItem* shownItem(const QString& key, const QString& text = {}) const {
        // Breadth first from the window's content. A hidden item is dropped together with its
        // children, so a match has no hidden ancestor on the way down.
        QList<QQuickItem*> pending{window_->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (!item->isVisible())
                continue;
            // An item without a text property reads as an empty string, so one of key and text has
            // to be given.
            if (!key.isEmpty() ? item->objectName() == key
                               : item->property("text").toString() == text)
                return item;
            pending.append(item->childItems());
        }
        return nullptr;
    }

    // Null until the test has loaded the root view; shownItem reads through it.
    QQuickWindow* window_ = nullptr;
};

TEST_F(LumPageWithoutScanner, ShowsHeaderSettingsStatsQualityAndAboutButNoLibraryRow) {
    // The premise of the test: with a scanner declared, the missing library row below would prove
    // nothing.
    ASSERT_FALSE(app.services().isDeclared<LibraryScanner>());
    window_ = qobject_cast<QQuickWindow*>(qml.load(QStringLiteral("qrc:/Lumora/Main.qml")));
    ASSERT_NE(window_, nullptr);
    window_->resize(1280, 800);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    app.services().get<shell::AppRouter>().go(qs("/lum"));
    ASSERT_TRUE(test::waitUntil([&] { return shownItem(qs("page-lum")) != nullptr; }, 10000));
    ASSERT_TRUE(
        test::waitUntil([&] { return shownItem(qs("settings-about")) != nullptr; }, 10000));

    EXPECT_NE(shownItem({}, qs("Lum")), nullptr);
    for (const char* key : {"lum-settings", "lum-stats", "lum-quality", "settings-about"})
        EXPECT_NE(shownItem(QString::fromLatin1(key)), nullptr) << key;
    // Absence counts only because the waits above have already seen the page and its about row
    // appear.
    EXPECT_EQ(shownItem(qs("settings-library")), nullptr);
    EXPECT_EQ(shownItem(qs("lum-settings"))->property("subtitle").toString(),
              qs("Appearance · Name display · Language · Audio & quality"));
}

}  // namespace
}  // namespace lumora
