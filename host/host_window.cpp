/*
 * Opens the main window at its remembered placement and saves that placement when it closes.
 * show() reads the file, sets the geometry, creates the tracker and only then attaches the effects
 * and title bar, which act on the same window. From then on the event filter waits for the close
 * event, and placementToSave() combines the window's states, the tracker's normal geometry and
 * what the effects remember from before full screen.
 */
#include "host_window.h"

#include "app_icon.h"
#include "normal_geometry_tracker.h"
#include "title_bar_theme.h"
#include "window_effects_channel.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace lumora::host {

namespace {

constexpr char kTitle[] = "Lumora";

QList<QRect> screenGeometries() {
    QList<QRect> rects;
    for (const QScreen* screen : QGuiApplication::screens())
        rects << screen->geometry();
    return rects;
}

// Wayland leaves the position of a window to the compositor.
bool canPlaceWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace

HostWindow::HostWindow(QWindow& window, WindowEffectsChannel& effects, TitleBarTheme& titleBar,
                       QString placementFile, QObject* parent)
    : QObject(parent),
      window_(&window),
      effects_(effects),
      titleBar_(titleBar),
      placementFile_(std::move(placementFile)) {}

HostWindow::~HostWindow() {
    // The effects hold a pointer to tracker_, which is destroyed right after this body, so they
    // must let go of it first.
    effects_.attach(nullptr, nullptr);
    titleBar_.attach(nullptr);
    if (window_)
        window_->removeEventFilter(this);
}

void HostWindow::show() {
    if (!window_)
        return;
    QWindow& window = *window_;
    window.setTitle(QString::fromLatin1(kTitle));
    window.setIcon(appIcon());
    window.setMinimumSize(kMinimumWindowSize);

    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect fallback = defaultWindowGeometry(primary ? primary->availableGeometry() : QRect());
    const WindowPlacement placement = placementOnOpen(
        readPlacementFile(placementFile_), screenGeometries(), fallback, canPlaceWindows());
    window.setGeometry(placement.normal);
    // Created before the window is shown, so one that opens maximised still has a normal geometry
    // to save.
    tracker_ = std::make_unique<NormalGeometryTracker>(window, window.geometry());

    effects_.attach(&window, tracker_.get());
    titleBar_.attach(&window);
    window.installEventFilter(this);
    if (placement.maximized)
        window.showMaximized();
    else
        window.show();
}

void HostWindow::bringToFront() {
    if (!window_)
        return;
    QWindow& window = *window_;
    if (window.windowStates() & Qt::WindowMinimized)
        window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
    if (!window.isVisible())
        window.setVisible(true);
    window.raise();
    window.requestActivate();
}

WindowPlacement HostWindow::placementToSave() const {
    if (!window_ || !tracker_)
        return {};
    Qt::WindowStates states = window_->windowStates();
    // Full screen counts if either the window or the effects report it.
    if (effects_.fullScreen())
        states |= Qt::WindowFullScreen;
    return placementOnClose(states, tracker_->normalGeometry(), effects_.beforeFullScreen());
}

bool HostWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Close)
        onClose();
    // The base class returns false, so the close event still reaches the window.
    return QObject::eventFilter(watched, event);
}

void HostWindow::onClose() {
    // Taken before full screen is left, because leaving it changes the state that
    // placementToSave() reads.
    const WindowPlacement placement = placementToSave();
    if (effects_.fullScreen())
        effects_.setFullscreen(false);
    // A placement that cannot be written keeps the previous file; the close goes on.
    writePlacementFile(placementFile_, placement);
}

}  // namespace lumora::host
