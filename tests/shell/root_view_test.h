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

    void go(const QString& location) {
        services().get<shell::AppRouter>().go(location);
        processEventsFor(50);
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
        return waitUntil(
            [&] {
                QList<QQuickItem*> pending{window->contentItem()};
                while (!pending.isEmpty()) {
                    QQuickItem* item = pending.takeFirst();
                    if (!item->isVisible())
                        continue;
                    if (item->inherits("QQuickStackView") && item->property("busy").toBool())
                        return false;
                    pending.append(item->childItems());
                }
                return true;
            },
            timeoutMs);
    }

    static QPointF centreOf(QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    }
    void click(QQuickItem* target) {
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(target).toPoint());
        processEventsFor(20);
    }

    QObject* root = nullptr;
    QQuickWindow* window = nullptr;
};

}  // namespace lumora::test
