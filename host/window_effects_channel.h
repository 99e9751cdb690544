#pragma once

#include "window_geometry.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWindow>

#include <optional>

namespace lumora::host {

class NormalGeometryTracker;

// The host's side of "app/window_effects" over the main window.
//
//   "setCaption" {"bg", "fg"} -> false: the title bar belongs to the window manager
//   "setGlass" {"transparency", "blur", "dark"} -> false: no system glass here; the
//       app draws its own backdrop. Its "dark" is kept for the title bar.
//   "setFullscreen" {"on": bool} -> whether the window is in that state afterwards
//
// Other methods are not implemented (no value). Until a window is attached (and after
// it is gone) "setFullscreen" answers false. UI thread only.
class WindowEffectsChannel final : public QObject {
    Q_OBJECT

public:
    explicit WindowEffectsChannel(QObject* parent = nullptr);

    // The window the calls act on, and where its normal geometry is tracked; nullptr
    // detaches.
    void attach(QWindow* window, const NormalGeometryTracker* tracker);

    std::optional<QVariant> handle(const QString& method, const QVariant& arguments);

    // Full screen on the window's screen; false again restores the state and geometry
    // from before (maximised if it was). True when the window is in the requested state
    // afterwards, also when it already was; false without a window.
    bool setFullscreen(bool on);

    bool fullScreen() const noexcept { return fullScreen_; }
    // The windowed placement saved on entering full screen, while in it.
    std::optional<WindowPlacement> beforeFullScreen() const;

    // The "dark" of the last "setGlass", none before the first.
    std::optional<bool> glassDark() const noexcept { return glassDark_; }

signals:
    void glassDarkChanged();

private:
    QPointer<QWindow> window_;
    const NormalGeometryTracker* tracker_ = nullptr;
    bool fullScreen_ = false;
    WindowPlacement saved_;
    std::optional<bool> glassDark_;
};

}  // namespace lumora::host
