#pragma once

#include "lumora/desktop_settings.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QWindow>

#include <optional>

namespace lumora::host {

class WindowEffectsChannel;

// The theme variant a GTK-styled title bar is asked for: the desktop's colour-scheme
// preference; without one, the app's own brightness as its last "setGlass" gave it;
// none while neither is known.
std::optional<QByteArray> titleBarVariant(ColorScheme desktop,
                                          std::optional<bool> glassDark) noexcept;

// Keeps the main window's title bar dark or light: sets _GTK_THEME_VARIANT on the X11
// window, again whenever the desktop's preference or the app's brightness changes.
// Elsewhere (Wayland, offscreen) the window manager decides and nothing is set.
class TitleBarTheme final : public QObject {
    Q_OBJECT

public:
    TitleBarTheme(DesktopSettings& desktop, WindowEffectsChannel& effects,
                  QObject* parent = nullptr);

    // The window to theme (nullptr: none); applies the variant at once.
    void attach(QWindow* window);

private:
    void apply();

    DesktopSettings& desktop_;
    WindowEffectsChannel& effects_;
    QPointer<QWindow> window_;
};

}  // namespace lumora::host
