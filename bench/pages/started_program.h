#pragma once

// The program started inside a benchmark's process as the host starts it: the
// application's start-up over a QQmlApplicationEngine, its data in a folder of the
// benchmark's, libmpv silent, its window shown at 1280 x 800 and drawn offscreen by the
// software renderer. With the window's frames, the items shown in it and the mouse.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QQmlApplicationEngine>
#include <QString>

#include <functional>
#include <memory>

class QQuickItem;
class QQuickWindow;

namespace lumora {
class ServiceContainer;
}

namespace lumora::bench {

// The environment of a benchmark's child process that starts the program: home as its
// home folder, offscreen, drawn by the software renderer.
QProcessEnvironment childEnvironment(const QString& home);

class StartedProgram {
public:
    // Starts the program over dataDir (the database, settings.json, the artwork) and shows
    // its window. A program that does not start ends the process: no figure would mean
    // anything.
    explicit StartedProgram(const QString& dataDir);
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    ServiceContainer& services() const;
    QQuickWindow& window() const noexcept { return *window_; }

    // Calls the router's go(location), as the views do.
    void go(const QString& location);

    // Waits until the library's tracks (tracks of them) are read and the database and the
    // views have been quiet for quietMs; false after timeoutMs.
    bool settle(int tracks, int quietMs, int timeoutMs);
    // Waits until no page stack moves a page and the database is idle, then lets the
    // event loop run for quietMs.
    void quieten(int quietMs);

    // Milliseconds from act() to the end of the first frame drawn while shown() holds,
    // shown() asked after each frame; -1 after timeoutMs.
    double timeToFrameWhere(const std::function<void()>& act,
                            const std::function<bool()>& shown, int timeoutMs = 30000);

private:
    QQmlApplicationEngine engine_;
    QQuickWindow* window_ = nullptr;
    QObject* navigator_ = nullptr;
};

// The shown item named name below root (visible, with a size, inside the window), searched
// through the visual tree: pages, loaded bodies and list delegates are not all QObject
// children of the window. Hidden items and what they hold do not count.
QQuickItem* shownItem(QQuickItem* root, const QString& name);
// The same for the first name that starts with prefix.
QQuickItem* shownItemStarting(QQuickItem* root, const QString& prefix);

// A press and a release of the left button at the item's centre, delivered to its window
// as the window system delivers them.
void click(QQuickItem& item);

// Runs the event loop until done() holds; false after timeoutMs.
bool waitUntil(const std::function<bool()>& done, int timeoutMs);
void idleFor(int ms);

}  // namespace lumora::bench
