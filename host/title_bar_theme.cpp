/*
 * Picks dark or light for a title bar and writes the choice as an X11 property on the attached
 * window. Attaching a window, a desktop settings change and a change of the app's brightness all
 * lead to apply(), which reads both sources afresh, so the order of these events does not matter.
 * When neither source gives an answer, nothing is written and the property stays as it was.
 */
#include "title_bar_theme.h"

#include "window_effects_channel.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace lumora::host {

namespace {

// Waits for the server's reply. The 0 passed for only_if_exists makes the server create a missing
// atom, so XCB_ATOM_NONE stands for a failed request. xcb hands over the reply as malloc memory,
// hence std::free.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void setThemeVariant(QWindow& window, const QByteArray& variant) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const xcb_atom_t property = internAtom(connection, "_GTK_THEME_VARIANT");
    const xcb_atom_t type = internAtom(connection, "UTF8_STRING");
    if (property == XCB_ATOM_NONE || type == XCB_ATOM_NONE)
        return;
    // Replace mode keeps repeated calls from piling up values. With format 8 the length counts
    // bytes, so no terminating zero is sent.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), property, type, 8,
                        static_cast<std::uint32_t>(variant.size()), variant.constData());
    // xcb only queues the request; without the flush the change could wait until something else is
    // sent.
    xcb_flush(connection);
}

}  // namespace

std::optional<QByteArray> titleBarVariant(ColorScheme desktop,
                                          std::optional<bool> glassDark) noexcept {
    switch (desktop) {
        case ColorScheme::preferDark:
            return QByteArrayLiteral("dark");
        case ColorScheme::preferLight:
            return QByteArrayLiteral("light");
        case ColorScheme::noPreference:
            break;
    }
    // Unset and false differ here: unset gives no variant, false gives "light".
    if (!glassDark)
        return std::nullopt;
    return *glassDark ? QByteArrayLiteral("dark") : QByteArrayLiteral("light");
}

TitleBarTheme::TitleBarTheme(DesktopSettings& desktop, WindowEffectsChannel& effects,
                             QObject* parent)
    : QObject(parent), desktop_(desktop), effects_(effects) {
    connect(&desktop_, &DesktopSettings::changed, this, &TitleBarTheme::apply);
    connect(&effects_, &WindowEffectsChannel::glassDarkChanged, this, &TitleBarTheme::apply);
}

void TitleBarTheme::attach(QWindow* window) {
    window_ = window;
    apply();
}

void TitleBarTheme::apply() {
    // window_ is a QPointer and turns null when the window is destroyed, so a signal arriving
    // later does nothing.
    if (!window_ || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    if (const std::optional<QByteArray> variant =
            titleBarVariant(desktop_.value().colorScheme, effects_.glassDark()))
        setThemeVariant(*window_, *variant);
}

}  // namespace lumora::host
