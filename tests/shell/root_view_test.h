#pragma once

// The application's root view over the real container, in a window of a given size, for
// the frame's view tests: open it on a location, move through the router, find items by
// name and press them with the mouse at their place in the window.

#include "app_qml_test.h"
#include "wait.h"

#include "shell/app_router.h"
#include "shell/navigation_history.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace lumora::test {

class RootViewTest : public AppQmlTest {
protected:
    // The root window at width × height, shown, on location.
    QQuickWindow* open(int width, const QString& location = QStringLiteral("/"), int height = 800) {
        root = qml.load(QStringLiteral("qrc:/Lumora/Main.qml"));
        window = qobject_cast<QQuickWindow*>(root);
        if (!window)
            return nullptr;
        window->resize(width, height);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        go(location);
        return window;
    }

    // Goes to location and waits until the history holds it (the router records it on
    // the next turn of the event loop) and its page stands still.
    void go(const QString& location) {
        auto& router = services().get<shell::AppRouter>();
        router.go(location);
        EXPECT_TRUE(waitUntil([&] { return this->location() == router.location(); }))
            << "not recorded: " << router.location().toStdString();
        EXPECT_TRUE(waitPagesStill()) << "a page is still moving";
    }

    QString location() { return services().get<shell::NavigationHistory>().currentText(); }

    // The first item of that name, shown or not.
    QQuickItem* item(const char* name) const {
        return QmlHarness::find<QQuickItem>(root, QString::fromLatin1(name));
    }
    bool shown(const char* name) const {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    // The shown item of that name (a hidden one and what it holds do not count), or nullptr.
    QQuickItem* shownItem(const char* name) const {
        return QmlHarness::findShownNamed(root, QString::fromLatin1(name));
    }

    // Waits until no shown page stack is moving a page in or out, so items stand where
    // they stay; false when one is still moving after timeoutMs.
    bool waitPagesStill(int timeoutMs = 10000) const {
        return QmlHarness::waitPagesStill(window, timeoutMs);
    }

    static QPointF centreOf(QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    }
    // A click at the middle of target where it stands once the window is laid out.
    void click(QQuickItem* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(QmlHarness::click(target));
    }

    QObject* root = nullptr;
    QQuickWindow* window = nullptr;
};

}  // namespace lumora::test
