// The main window's saved placement under a real window manager: openbox on the X server
// the suite runs on (xvfb-run). The window manager resizes, minimises and maximises the
// window when asked as a task bar or a title bar asks it, and the placement the window
// saves on close must be the last normal rectangle, whatever the state it was closed in.
#include "host_window.h"
#include "lumora/desktop_settings.h"
#include "title_bar_theme.h"
#include "window_effects_channel.h"

#include "print_placement.h"
#include "temp_dir.h"
#include "wait.h"

#include <QGuiApplication>
#include <QProcess>
#include <QWindow>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace lumora::host {
namespace {

// Asks the window manager for what a task bar or a title bar asks it for, as another X
// client does.
class WindowManagerClient {
public:
    WindowManagerClient() : connection_(xcb_connect(nullptr, nullptr)) {
        if (connected())
            root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~WindowManagerClient() { xcb_disconnect(connection_); }
    WindowManagerClient(const WindowManagerClient&) = delete;
    WindowManagerClient& operator=(const WindowManagerClient&) = delete;

    bool connected() const { return xcb_connection_has_error(connection_) == 0; }

    // Whether a window manager runs and frames new windows: a probe window is mapped
    // and given frame extents.
    bool manages() {
        const xcb_window_t probe = xcb_generate_id(connection_);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, probe, root_, 0, 0, 64, 64, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(connection_, probe);
        xcb_flush(connection_);
        const bool framed = test::waitUntil(
            [&] { return hasProperty(probe, "_NET_FRAME_EXTENTS"); }, 10000);
        xcb_destroy_window(connection_, probe);
        xcb_flush(connection_);
        return framed;
    }

    void moveResize(WId window, const QRect& r) {
        // North-west gravity, x, y, width and height given, from a pager.
        const std::uint32_t flags = 1u | (0xFu << 8) | (2u << 12);
        send(root_, window, "_NET_MOVERESIZE_WINDOW",
             {flags, static_cast<std::uint32_t>(r.x()), static_cast<std::uint32_t>(r.y()),
              static_cast<std::uint32_t>(r.width()), static_cast<std::uint32_t>(r.height())});
    }
    void maximize(WId window, bool on) {
        send(root_, window, "_NET_WM_STATE",
             {on ? 1u : 0u, intern("_NET_WM_STATE_MAXIMIZED_VERT"),
              intern("_NET_WM_STATE_MAXIMIZED_HORZ"), 2u, 0u});
    }
    void minimize(WId window) {
        send(root_, window, "WM_CHANGE_STATE", {3u /* IconicState */, 0u, 0u, 0u, 0u});
    }
    // Where the server has the window now: its size, and its place on the root window.
    QRect geometryOf(WId window) {
        const auto id = static_cast<xcb_window_t>(window);
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> size(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id), nullptr),
            &std::free);
        const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> place(
            xcb_translate_coordinates_reply(
                connection_, xcb_translate_coordinates(connection_, id, root_, 0, 0), nullptr),
            &std::free);
        if (!size || !place)
            return {};
        return {place->dst_x, place->dst_y, size->width, size->height};
    }
    // The close button.
    void close(WId window) {
        send(static_cast<xcb_window_t>(window), window, "WM_PROTOCOLS",
             {intern("WM_DELETE_WINDOW"), XCB_CURRENT_TIME, 0u, 0u, 0u});
    }

private:
    bool hasProperty(xcb_window_t window, const char* name) {
        const xcb_get_property_cookie_t cookie = xcb_get_property(
            connection_, 0, window, intern(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4);
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection_, cookie, nullptr), &std::free);
        return reply && reply->type != XCB_ATOM_NONE;
    }

    void send(xcb_window_t to, WId window, const char* type, std::array<std::uint32_t, 5> data) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = static_cast<xcb_window_t>(window);
        event.type = intern(type);
        std::memcpy(event.data.data32, data.data(), sizeof event.data.data32);
        const std::uint32_t mask = to == root_ ? XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT |
                                                     XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY
                                               : XCB_EVENT_MASK_NO_EVENT;
        xcb_send_event(connection_, 0, to, mask, reinterpret_cast<const char*>(&event));
        xcb_flush(connection_);
    }

    xcb_atom_t intern(const char* name) {
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection_, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
};

// What the user does with the window before closing it.
enum class Before { nothing, minimizeByManager, minimizeByApp, maximizeByManager,
                    maximizeByApp, fullScreen, maximizeThenFullScreen, resizeAgain };

struct CloseCase {
    const char* name;
    Before before;
    bool maximized;  // as saved
};

void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

// A window manager runs while the suite's tests run.
class UnderAWindowManager : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        manager_ = new QProcess;
        manager_->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        ASSERT_TRUE(manager_->waitForStarted()) << "openbox is not installed";
        WindowManagerClient client;
        ASSERT_TRUE(client.manages()) << "openbox does not manage windows";
    }

    static void TearDownTestSuite() {
        if (!manager_)
            return;
        manager_->terminate();
        manager_->waitForFinished();
        delete manager_;
        manager_ = nullptr;
    }

    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";
        ASSERT_TRUE(client_.connected());
    }

    QString file() const { return dir_.filePath(QStringLiteral("window_placement.json")); }

    // Shows window as the program does, and waits until the manager shows it.
    std::unique_ptr<HostWindow> open(QWindow& window) {
        auto host = std::make_unique<HostWindow>(window, effects_, titleBar_, file());
        host->show();
        EXPECT_TRUE(test::waitUntil([&] { return window.isExposed(); }, 10000));
        return host;
    }

    // Resizes the window through the manager; the rectangle it gets.
    QRect resize(QWindow& window, const QRect& wanted) {
        client_.moveResize(window.winId(), wanted);
        // Resized, and told of its place too (the size and the place may come in separate
        // reports; the frame puts the window a little off the wanted corner).
        EXPECT_TRUE(test::waitUntil([&] {
            return window.geometry().size() == wanted.size() &&
                   window.geometry() == client_.geometryOf(window.winId());
        }));
        return window.geometry();
    }

    bool stateBecomes(QWindow& window, Qt::WindowStates states) {
        return test::waitUntil([&] { return window.windowStates() == states; }, 10000);
    }

    bool closes(QWindow& window) {
        client_.close(window.winId());
        return test::waitUntil([&] { return !window.isVisible(); }, 10000);
    }

    static inline QProcess* manager_ = nullptr;
    WindowManagerClient client_;
    test::TempDir dir_;
    DesktopSettings desktop_;
    WindowEffectsChannel effects_;
    TitleBarTheme titleBar_{desktop_, effects_};
};

class PlacementUnderAWindowManager : public UnderAWindowManager,
                                     public ::testing::WithParamInterface<CloseCase> {};

TEST_P(PlacementUnderAWindowManager, TheSavedRectangleIsTheLastNormalOne) {
    const CloseCase& c = GetParam();
    QWindow window;
    auto host = open(window);
    QRect made = resize(window, {150, 120, 900, 640});
    const QSize normalSize = made.size();
    switch (c.before) {
        case Before::nothing:
            break;
        case Before::resizeAgain:
            made = resize(window, {160, 110, 972, 600});
            break;
        case Before::minimizeByManager:
            client_.minimize(window.winId());
            ASSERT_TRUE(stateBecomes(window, Qt::WindowMinimized));
            break;
        case Before::minimizeByApp:
            window.showMinimized();
            ASSERT_TRUE(stateBecomes(window, Qt::WindowMinimized));
            break;
        case Before::maximizeByManager:
        case Before::maximizeThenFullScreen:
            client_.maximize(window.winId(), true);
            ASSERT_TRUE(stateBecomes(window, Qt::WindowMaximized));
            ASSERT_TRUE(test::waitUntil([&] { return window.geometry().size() != normalSize; }));
            if (c.before == Before::maximizeThenFullScreen) {
                ASSERT_TRUE(effects_.setFullscreen(true));
                ASSERT_TRUE(stateBecomes(window, Qt::WindowFullScreen));
            }
            break;
        case Before::maximizeByApp:
            window.showMaximized();
            ASSERT_TRUE(stateBecomes(window, Qt::WindowMaximized));
            ASSERT_TRUE(test::waitUntil([&] { return window.geometry().size() != normalSize; }));
            break;
        case Before::fullScreen:
            ASSERT_TRUE(effects_.setFullscreen(true));
            ASSERT_TRUE(stateBecomes(window, Qt::WindowFullScreen));
            ASSERT_TRUE(test::waitUntil([&] { return window.geometry().size() != normalSize; }));
            break;
    }
    // What the window knows of its normal place once the manager's reports are in.
    const WindowPlacement expected{made, c.maximized};
    EXPECT_TRUE(test::waitUntil([&] { return host->placementToSave() == expected; }));
    ASSERT_TRUE(closes(window));
    EXPECT_EQ(readPlacementFile(file()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    States, PlacementUnderAWindowManager,
    ::testing::Values(CloseCase{"normal", Before::nothing, false},
                      CloseCase{"resizedTwice", Before::resizeAgain, false},
                      CloseCase{"minimizedByTheManager", Before::minimizeByManager, false},
                      CloseCase{"minimizedByTheApp", Before::minimizeByApp, false},
                      CloseCase{"maximizedByTheManager", Before::maximizeByManager, true},
                      CloseCase{"maximizedByTheApp", Before::maximizeByApp, true},
                      CloseCase{"fullScreen", Before::fullScreen, false},
                      CloseCase{"maximizedThenFullScreen", Before::maximizeThenFullScreen, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Reopened maximised, the window comes back to its saved rectangle when restored, and a
// close then saves that rectangle as normal.
TEST_F(UnderAWindowManager, AMaximisedWindowRestoresToItsSavedRectangle) {
    QWindow first;
    auto host = open(first);
    const QRect made = resize(first, {150, 120, 900, 640});
    client_.maximize(first.winId(), true);
    ASSERT_TRUE(stateBecomes(first, Qt::WindowMaximized));
    ASSERT_TRUE(closes(first));
    host.reset();
    ASSERT_EQ(readPlacementFile(file()), (WindowPlacement{made, true}));

    QWindow window;
    host = open(window);
    ASSERT_TRUE(stateBecomes(window, Qt::WindowMaximized));
    ASSERT_TRUE(test::waitUntil([&] { return window.geometry().size() != made.size(); }));
    client_.maximize(window.winId(), false);
    ASSERT_TRUE(stateBecomes(window, Qt::WindowNoState));
    EXPECT_TRUE(test::waitUntil([&] { return window.geometry() == made; }))
        << window.geometry().x() << ", " << window.geometry().y() << ", "
        << window.geometry().width() << " x " << window.geometry().height();
    ASSERT_TRUE(closes(window));
    EXPECT_EQ(readPlacementFile(file()), (WindowPlacement{made, false}));
}

}  // namespace
}  // namespace lumora::host
