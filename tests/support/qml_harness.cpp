#include "qml_harness.h"

#include "core/app_logger.h"
#include "wait.h"

#include <QtQuickTest/quicktest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

namespace lumora::test {

namespace {
QmlHarness* activeHarness = nullptr;
// Image.Loading, the status of a picture on its way.
constexpr int kImageLoading = 2;
}

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (activeHarness && type != QtDebugMsg && type != QtInfoMsg)
        activeHarness->warnings_.append(message);
    if (activeHarness && activeHarness->previous_)
        activeHarness->previous_(type, context, message);
}

QmlHarness::QmlHarness() : engine_(std::make_unique<QQmlEngine>()) {
    // Inline test views import the module's QML views from the resources.
    engine_->addImportPath(QStringLiteral("qrc:/"));
    activeHarness = this;
    previous_ = qInstallMessageHandler(recordMessage);
    // The program sends what its views' engine reports, and every error it absorbs, to
    // the application log; in a view test each of them is a failure.
    appLogger().setSink([this](const AppLogger::Entry& entry) {
        if (entry.level == AppLogger::Level::Error)
            warnings_.append(AppLogger::format(entry));
    });
}

QmlHarness::~QmlHarness() {
    objects_.clear();
    engine_.reset();
    appLogger().setSink({});
    qInstallMessageHandler(previous_);
    activeHarness = nullptr;
}

void QmlHarness::release() {
    objects_.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QObject* QmlHarness::load(const QString& url, const QVariantMap& initialProperties) {
    QQmlComponent component(engine_.get(), QUrl(url));
    return create(component, initialProperties);
}

QObject* QmlHarness::loadText(const QByteArray& qml, const QVariantMap& initialProperties) {
    QQmlComponent component(engine_.get());
    component.setData(qml, QUrl(QStringLiteral("qrc:/test/Inline.qml")));
    return create(component, initialProperties);
}

QObject* QmlHarness::create(QQmlComponent& component, const QVariantMap& initialProperties) {
    if (component.isLoading()) {
        // Components from qrc load synchronously; anything else is a test mistake.
        warnings_.append(QStringLiteral("component still loading: ") + component.url().toString());
        return nullptr;
    }
    if (component.isError()) {
        // Creating from a component that failed to compile crashes Qt 6.4.
        for (const QQmlError& error : component.errors())
            warnings_.append(error.toString());
        return nullptr;
    }
    QObject* object = component.createWithInitialProperties(initialProperties);
    for (const QQmlError& error : component.errors())
        warnings_.append(error.toString());
    if (!object)
        return nullptr;
    objects_.emplace_back(object);
    QCoreApplication::processEvents();
    return object;
}

namespace {

// Depth first, the visual children before the object children. An item is usually both
// its parent's visual and object child: each object is searched once, else the search
// doubles with every level of the tree.
QObject* findOnce(QObject* root, const QString& name, QSet<QObject*>& seen) {
    if (!root || seen.contains(root))
        return nullptr;
    seen.insert(root);
    if (root->objectName() == name)
        return root;
    if (auto* window = qobject_cast<QQuickWindow*>(root)) {
        if (QObject* found = findOnce(window->contentItem(), name, seen))
            return found;
    }
    if (auto* item = qobject_cast<QQuickItem*>(root)) {
        for (QQuickItem* child : item->childItems()) {
            if (QObject* found = findOnce(child, name, seen))
                return found;
        }
    }
    for (QObject* child : root->children()) {
        if (QObject* found = findOnce(child, name, seen))
            return found;
    }
    return nullptr;
}

}  // namespace

QObject* QmlHarness::find(QObject* root, const QString& name) {
    QSet<QObject*> seen;
    return findOnce(root, name, seen);
}

namespace {

// Breadth first over the shown visual descendants of root.
QQuickItem* findShownWhere(QObject* root, const std::function<bool(const QString&)>& matches) {
    auto* window = qobject_cast<QQuickWindow*>(root);
    QList<QQuickItem*> pending{window ? window->contentItem() : qobject_cast<QQuickItem*>(root)};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (!item || !item->isVisible())
            continue;
        if (matches(item->objectName()))
            return item;
        pending.append(item->childItems());
    }
    return nullptr;
}

}  // namespace

QQuickItem* QmlHarness::findShown(QObject* root, const QString& prefix) {
    return findShownWhere(root, [&](const QString& name) { return name.startsWith(prefix); });
}

QQuickItem* QmlHarness::findShownNamed(QObject* root, const QString& name) {
    return findShownWhere(root, [&](const QString& other) { return other == name; });
}

bool QmlHarness::waitForLayout(QQuickWindow* window) {
    // What was queued before (a Qt.callLater among it) may move items again, and what the
    // layout sets off may queue more: done when neither is left.
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (!waitForPostedEvents() || !QQuickTest::qWaitForPolish(window))
            return false;
        if (!waitForPostedEvents())
            return false;
        if (!QQuickTest::qIsPolishScheduled(window))
            return true;
    }
    return false;
}

bool QmlHarness::waitPagesStill(QQuickWindow* window, int timeoutMs) {
    const bool still = waitUntil(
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
    return still && waitForLayout(window);
}

bool QmlHarness::waitImagesLoaded(QQuickWindow* window, int timeoutMs) {
    // Hidden ones too: a cover loads its next picture hidden behind the one shown.
    const auto loading = [window] {
        QList<QQuickItem*> pending{window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (item->inherits("QQuickImageBase") &&
                item->property("status").toInt() == kImageLoading)
                return true;
            pending.append(item->childItems());
        }
        return false;
    };
    return waitUntil([&] { return !loading(); }, timeoutMs) && waitForLayout(window);
}

bool QmlHarness::waitForFrame(QQuickWindow* window, int timeoutMs) {
    // Swapped on the render thread where there is one.
    auto drawn = std::make_shared<std::atomic<bool>>(false);
    QObject receiver;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &receiver, [drawn] { drawn->store(true); },
        Qt::DirectConnection);
    window->update();
    return waitUntil([&] { return drawn->load(); }, timeoutMs);
}

bool QmlHarness::click(QQuickItem* item, Qt::MouseButton button, int clicks) {
    // Laying out lets events run, which may take the item away.
    const QPointer<QQuickItem> guard(item);
    if (!item || !item->window() || !waitForLayout(item->window()) || !guard ||
        !item->isVisible() || !item->window())
        return false;
    const QPoint centre =
        item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    if (clicks == 2)
        QTest::mouseDClick(item->window(), button, Qt::NoModifier, centre);
    else
        QTest::mouseClick(item->window(), button, Qt::NoModifier, centre);
    return true;
}

}  // namespace lumora::test
