#pragma once

#include "window_geometry.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWindow>

#include <memory>

namespace lumora::host {

class NormalGeometryTracker;
class TitleBarTheme;
class WindowEffectsChannel;

// The program's side of the main window: its title, icon and minimum size, the
// placement it opens at and remembers on close, and the window effects and title-bar
// theme acting on it.
class HostWindow final : public QObject {
    Q_OBJECT

public:
    // placementFile: where the placement is kept between runs.
    HostWindow(QWindow& window, WindowEffectsChannel& effects, TitleBarTheme& titleBar,
               QString placementFile, QObject* parent = nullptr);
    // Detaches the effects and the title bar from the window.
    ~HostWindow() override;

    // Places the window where it was last closed (when that is still on a screen, else
    // at the default geometry) and shows it, maximised if it was.
    void show();

    // Shows the window again (out of its minimised state, keeping whether it was
    // maximised or full screen), raises it and asks for the focus.
    void bringToFront();

    // The placement a close now would save.
    WindowPlacement placementToSave() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onClose();

    QPointer<QWindow> window_;
    WindowEffectsChannel& effects_;
    TitleBarTheme& titleBar_;
    QString placementFile_;
    std::unique_ptr<NormalGeometryTracker> tracker_;
};

}  // namespace lumora::host
