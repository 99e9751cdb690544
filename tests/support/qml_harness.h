#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

class QQuickItem;
class QQuickWindow;

namespace lumora::test {

// Loads QML components for a test and records every warning Qt prints meanwhile.
// Components of the application's module are at "qrc:/Lumora/<File>.qml".
class QmlHarness {
public:
    QmlHarness();
    ~QmlHarness();
    QmlHarness(const QmlHarness&) = delete;
    QmlHarness& operator=(const QmlHarness&) = delete;

    QQmlEngine& engine() noexcept { return *engine_; }

    // Creates the component at url; nullptr (and the errors recorded as warnings)
    // when it cannot. The harness owns the object.
    QObject* load(const QString& url, const QVariantMap& initialProperties = {});

    // Creates a component from QML text, for small test-only wrappers.
    QObject* loadText(const QByteArray& qml, const QVariantMap& initialProperties = {});

    // The first object named name below root (QObject children, visual children and
    // a window's content item alike), or nullptr.
    static QObject* find(QObject* root, const QString& name);

    template <class T>
    static T* find(QObject* root, const QString& name) {
        return qobject_cast<T*>(find(root, name));
    }

    // The first shown item among the visual descendants of root (a window's content item
    // for a window) whose name starts with prefix, or nullptr: a hidden item and what it
    // holds do not count.
    static QQuickItem* findShown(QObject* root, const QString& prefix);
    // The same for the whole name.
    static QQuickItem* findShownNamed(QObject* root, const QString& name);

    // Waits until window has laid out what changed, as the next frame shows it, and what
    // was queued meanwhile (a Qt.callLater) has run: until then a new item of a Column or
    // Row stands where it was made, maybe over the one a click aims at. False when it
    // never settles.
    static bool waitForLayout(QQuickWindow* window);
    // Waits until no shown page stack in window is moving a page in or out (a stack takes
    // no press meanwhile), then for the layout: items stand where they stay.
    static bool waitPagesStill(QQuickWindow* window, int timeoutMs = 10000);
    // Waits until no picture in window is still loading (covers decode off the UI
    // thread), then for the layout.
    static bool waitImagesLoaded(QQuickWindow* window, int timeoutMs = 10000);
    // Asks window for a frame and waits until it is drawn: what changed before the call
    // is on screen.
    static bool waitForFrame(QQuickWindow* window, int timeoutMs = 5000);

    // Presses and lets go of button at the middle of item, as a mouse does on the item's
    // window once it is laid out; false (and nothing pressed) when the item is not shown
    // in a window. With clicks 2, a double click.
    static bool click(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton, int clicks = 1);

    // Destroys what the harness made, with what it let go of meanwhile, so that what
    // the views print while they go is recorded too.
    void release();

    const QStringList& warnings() const noexcept { return warnings_; }
    void clearWarnings() { warnings_.clear(); }

private:
    friend void recordMessage(QtMsgType, const QMessageLogContext&, const QString&);
    QObject* create(class QQmlComponent& component, const QVariantMap& initialProperties);

    std::unique_ptr<QQmlEngine> engine_;
    std::vector<std::unique_ptr<QObject>> objects_;
    QStringList warnings_;
    QtMessageHandler previous_ = nullptr;
};

// A fixture whose test fails when QML printed any warning.
class QmlTest : public ::testing::Test {
protected:
    void TearDown() override {
        qml.release();
        EXPECT_TRUE(qml.warnings().isEmpty()) << "QML warnings:\n"
                                              << qml.warnings().join('\n').toStdString();
    }

    QmlHarness qml;
};

}  // namespace lumora::test
