/*
 * Drives the whole program from inside a benchmark: starts it over a given data folder, finds
 * items in its window, clicks them, waits for it to calm down and times its frames. The
 * constructor has to succeed before anything else, since the later calls go through the engine and
 * window it sets up. The waits here run the event loop on the calling thread through waitUntil, so
 * timers, input and drawing go on during them.
 */
#include "started_program.h"

#include "bootstrap.h"
#include "core/service_container.h"
#include "data/local/db/app_database.h"
#include "data/providers/data_entries.h"
#include "shell/app_router.h"
#include "ui/context/app_context.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

namespace lumora::bench {

QProcessEnvironment childEnvironment(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    return env;
}

namespace {

// Partial overlap is enough: in a 1280-wide window an item at x = 1270 counts, while one starting
// at x = 1280 only touches the edge and does not. Clipping by a parent and opacity are not looked
// at.
bool onScreen(const QQuickItem& item) {
    if (!item.isVisible() || item.width() <= 0 || item.height() <= 0 || !item.window())
        return false;
    const QRectF inScene = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    const QRectF window(QPointF(0, 0), item.window()->size());
    return inScene.intersects(window);
}

// Depth first, a parent before its children. A hidden item ends its branch, but one that is merely
// outside the window is still searched, as its children may lie inside.
QQuickItem* shownWhere(QQuickItem* root, const std::function<bool(const QString&)>& named) {
    if (!root->isVisible())
        return nullptr;
    if (named(root->objectName()) && onScreen(*root))
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = shownWhere(child, named))
            return found;
    }
    return nullptr;
}

}  // namespace

QQuickItem* shownItem(QQuickItem* root, const QString& name) {
    return shownWhere(root, [&](const QString& other) { return other == name; });
}

QQuickItem* shownItemStarting(QQuickItem* root, const QString& prefix) {
    return shownWhere(root, [&](const QString& other) { return other.startsWith(prefix); });
}

// The item must be in a window, which is used unchecked. sendEvent delivers at once, so the
// handlers have run by the time this returns.
void click(QQuickItem& item) {
    QQuickWindow* window = item.window();
    const QPointF at = item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, window->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    }
}

// done() is asked before the clock, so a condition that already holds succeeds without handling
// any event. A slow event handler can carry the wait past timeoutMs.
bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    // Wakes the loop to ask again; processEvents with a time limit would never sleep, and
    // the loop would take a processor from the program's other threads.
    QTimer wake;
    wake.start(5);
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void idleFor(int ms) {
    waitUntil([] { return false; }, ms);
}

StartedProgram::StartedProgram(const QString& dataDir) {
    BootstrapOptions options;
    options.services.appSupportDir = dataDir;
    options.services.cacheDir = QDir(dataDir).filePath(QStringLiteral("cache"));
    options.services.audioOutput = QStringLiteral("null");
    options.services.followDesktopSettings = false;
    options.services.appVersion = QStringLiteral("bench");
    if (bootstrap(engine_, nullptr, std::move(options)) != 0)
        qFatal("the program did not start");
    // value(0) gives null for an empty list and the cast gives null for a root that is no window,
    // so the one check below covers both.
    window_ = qobject_cast<QQuickWindow*>(engine_.rootObjects().value(0));
    if (!window_)
        qFatal("the program has no window");
    window_->resize(1280, 800);
    window_->show();
}

StartedProgram::~StartedProgram() = default;

ServiceContainer& StartedProgram::services() const {
    return ui::AppContext::of(&engine_)->services();
}

void StartedProgram::go(const QString& location) {
    services().get<shell::AppRouter>().go(location);
}

// The count must match exactly. The timeout does not cut the quiet phase short: with 5000 allowed,
// tracks read at 4 s and quietMs of 2000, this returns false after about 6 s.
bool StartedProgram::settle(int tracks, int quietMs, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    auto& entry = services().get<TracksEntry>();
    if (!waitUntil([&] { return entry.value().size() == tracks; }, timeoutMs))
        return false;
    quieten(quietMs);
    return clock.elapsed() < timeoutMs;
}

void StartedProgram::quieten(int quietMs) {
    // Page stacks slide pages in and out: the next sample starts with them still.
    waitUntil(
        [&] {
            // Walks the visible items breadth first and fails on the first busy stack; hidden
            // branches are skipped. After 10 s the wait ends and the steps below run anyway.
            QList<QQuickItem*> pending{window_->contentItem()};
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
        10000);
    services().get<AppDatabase>().waitForIdle();
    idleFor(quietMs);
    // Events handled during the idle time may have started new database work, hence the second
    // wait; the last call then handles what is queued by that point.
    services().get<AppDatabase>().waitForIdle();
    QCoreApplication::processEvents();
}

double StartedProgram::timeToFrameWhere(const std::function<void()>& act,
                                        const std::function<bool()>& shown, int timeoutMs) {
    double elapsed = -1;
    QElapsedTimer clock;
    // The software renderer draws on this thread: the state asked about is the state drawn.
    const auto frames = QObject::connect(window_, &QQuickWindow::frameSwapped, window_, [&] {
        // The negative value marks "not seen yet", so later matching frames cannot overwrite the
        // first; 42,000,000 ns become 42.
        if (elapsed < 0 && shown())
            elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    });
    clock.start();
    act();
    waitUntil([&] { return elapsed >= 0; }, timeoutMs);
    // The handler refers to this call's locals, so it must be gone before they are, also after a
    // timeout.
    QObject::disconnect(frames);
    return elapsed;
}

}  // namespace lumora::bench
