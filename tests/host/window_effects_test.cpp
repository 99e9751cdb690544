// The window-effects channel and the main window's placement on the offscreen platform
// (one 1920 x 1080 screen, see offscreen_screens.json).
#include "app_icon.h"
#include "audio_device_channel.h"
#include "host_channels.h"
#include "host_window.h"
#include "lumora/desktop_settings.h"
#include "normal_geometry_tracker.h"
#include "title_bar_theme.h"
#include "window_effects_channel.h"

#include "print_placement.h"
#include "temp_dir.h"
#include "wait.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QVariantMap>
#include <QWindow>

#include <gtest/gtest.h>

namespace lumora::host {

namespace {

// Lies wholly inside the 1920 x 1080 screen and differs from it in position and size, so it cannot
// be mistaken for the maximised or full-screen geometry.
const QRect kNormal{200, 150, 1000, 700};

// Takes any QVariant, so the tests can also pass values of the wrong type under the right key.
QVariantMap on(const QVariant& value) {
    return {{QStringLiteral("on"), value}};
}

QRect screenGeometry() {
    return QGuiApplication::primaryScreen()->geometry();
}

// A shown window with its normal geometry tracked, as the host has it.
class WindowEffects : public ::testing::Test {
protected:
    // The geometry is set before the tracker is made, because the tracker starts from what the
    // window reports at that moment.
    void SetUp() override {
        ASSERT_EQ(screenGeometry(), QRect(0, 0, 1920, 1080)) << "offscreen screen not configured";
        window_.setGeometry(kNormal);
        tracker_ = std::make_unique<NormalGeometryTracker>(window_, window_.geometry());
        effects_.attach(&window_, tracker_.get());
    }

    // The result has three readings: nullopt when the channel does not know the method, and
    // otherwise a value, where false means known but not done.
    std::optional<QVariant> call(const char* method, const QVariant& arguments = {}) {
        return effects_.handle(QString::fromLatin1(method), arguments);
    }

    // The channel is given pointers to the window and the tracker, so it is declared last and
    // destroyed before either of them.
    QWindow window_;
    std::unique_ptr<NormalGeometryTracker> tracker_;
    WindowEffectsChannel effects_;
};

// Goes from normal to maximised to full screen and back. The placement saved on entering must hold
// both the normal geometry and the maximised flag, or one of the two ways back would be lost.
TEST_F(WindowEffects, FullScreenTwiceSavesOnceAndRestoresMaximized) {
    window_.show();
    window_.showMaximized();
    // The state is waited for, so that full screen is entered from a window that is really
    // maximised.
    ASSERT_TRUE(test::waitUntil([&] { return window_.windowStates() == Qt::WindowMaximized; }));

    EXPECT_EQ(call("setFullscreen", on(true)), QVariant(true));
    EXPECT_EQ(window_.windowStates(), Qt::WindowFullScreen);
    EXPECT_TRUE(test::waitUntil([&] { return window_.geometry() == screenGeometry(); }));
    // The second request finds the window already full screen. Saving again here would replace the
    // placement with the full-screen one, so the check below still expects kNormal and maximised.
    EXPECT_EQ(call("setFullscreen", on(true)), QVariant(true));
    EXPECT_EQ(effects_.beforeFullScreen(), (WindowPlacement{kNormal, true}));

    EXPECT_EQ(call("setFullscreen", on(false)), QVariant(true));
    EXPECT_EQ(window_.windowStates(), Qt::WindowMaximized);
    // Leaving clears the saved placement, so an empty value also tells that the window is not in
    // full screen.
    EXPECT_EQ(effects_.beforeFullScreen(), std::nullopt);
    EXPECT_EQ(tracker_->normalGeometry(), kNormal);

    // Un-maximised, the window goes back where it was before all this.
    window_.showNormal();
    EXPECT_TRUE(test::waitUntil([&] { return window_.geometry() == kNormal; }));
}

TEST_F(WindowEffects, FullScreenFromAWindowComesBackToItsGeometry) {
    window_.show();
    // Leaving when not in full screen counts as success and must not move or resize the window.
    EXPECT_EQ(call("setFullscreen", on(false)), QVariant(true));  // already windowed
    EXPECT_EQ(window_.windowStates(), Qt::WindowNoState);
    EXPECT_EQ(window_.geometry(), kNormal);

    EXPECT_EQ(call("setFullscreen", on(true)), QVariant(true));
    EXPECT_TRUE(test::waitUntil([&] { return window_.geometry() == screenGeometry(); }));
    // The tracker must not take the full-screen size for the normal one; it still holds 200, 150,
    // 1000 x 700 while the window covers the screen.
    EXPECT_EQ(tracker_->normalGeometry(), kNormal);
    EXPECT_EQ(call("setFullscreen", on(false)), QVariant(true));
    EXPECT_EQ(window_.windowStates(), Qt::WindowNoState);
    EXPECT_TRUE(test::waitUntil([&] { return window_.geometry() == kNormal; }));
}

// The arguments tried are none, an empty map, the number 1, the text "true" and a bare string in
// place of a map. QVariant would convert some of these to true, so the channel has to check the
// type and not just the value.
TEST_F(WindowEffects, OnlyABooleanTrueAsksForFullScreen) {
    window_.show();
    for (const QVariant& arguments :
         {QVariant(), QVariant(QVariantMap{}), QVariant(on(1)),
          QVariant(on(QStringLiteral("true"))), QVariant(QStringLiteral("on"))}) {
        SCOPED_TRACE(arguments.toString().toStdString());
        // Each round enters full screen first; otherwise a request that was ignored would look the
        // same as one taken as false.
        ASSERT_EQ(call("setFullscreen", on(true)), QVariant(true));
        // Taken as false: leaves full screen.
        EXPECT_EQ(call("setFullscreen", arguments), QVariant(true));
        EXPECT_EQ(window_.windowStates(), Qt::WindowNoState);
        EXPECT_FALSE(effects_.fullScreen());
    }
}

// Both calls answer false on this platform, yet setGlass still records "dark", which the title-bar
// theme depends on.
TEST_F(WindowEffects, CaptionAndGlassAnswerFalseAndOthersAreNotImplemented) {
    window_.show();
    QSignalSpy darkChanged(&effects_, &WindowEffectsChannel::glassDarkChanged);
    EXPECT_EQ(effects_.glassDark(), std::nullopt);
    // 4294967295 does not fit a signed 32-bit integer, so it is passed as 64 bits.
    const QVariantMap caption{{QStringLiteral("bg"), qint64(4294967295)},
                              {QStringLiteral("fg"), 0xFF202020}};
    EXPECT_EQ(call("setCaption", caption), QVariant(false));
    EXPECT_EQ(call("setCaption"), QVariant(false));

    const QVariantMap glass{{QStringLiteral("transparency"), 0.35},
                            {QStringLiteral("blur"), false},
                            {QStringLiteral("dark"), true}};
    EXPECT_EQ(call("setGlass", glass), QVariant(false));
    EXPECT_EQ(effects_.glassDark(), true);
    EXPECT_EQ(call("setGlass", glass), QVariant(false));
    // Two equal requests give one signal: the first moves the value from unset to true, the second
    // changes nothing.
    EXPECT_EQ(darkChanged.count(), 1);
    // "dark" that is no boolean counts as false.
    EXPECT_EQ(call("setGlass", QVariantMap{{QStringLiteral("dark"), 1}}), QVariant(false));
    EXPECT_EQ(effects_.glassDark(), false);

    // An unknown method gives nullopt, not false, and names are matched by case, so
    // "setfullscreen" is unknown too and leaves the window alone.
    EXPECT_EQ(call("setMica", on(true)), std::nullopt);
    EXPECT_EQ(call("setfullscreen", on(true)), std::nullopt);
    EXPECT_EQ(window_.windowStates(), Qt::WindowNoState);
}

// Without a window, even leaving full screen answers false, unlike the call on a window that is
// already windowed.
TEST(WindowEffectsWithoutWindow, FullScreenAnswersFalse) {
    WindowEffectsChannel effects;
    EXPECT_EQ(effects.handle(QStringLiteral("setFullscreen"), on(true)), QVariant(false));
    EXPECT_EQ(effects.handle(QStringLiteral("setFullscreen"), on(false)), QVariant(false));
    EXPECT_EQ(effects.handle(QStringLiteral("setCaption"), {}), QVariant(false));
    EXPECT_EQ(
        effects.handle(QStringLiteral("setGlass"), QVariantMap{{QStringLiteral("dark"), true}}),
        QVariant(false));
    EXPECT_EQ(effects.glassDark(), true);  // kept for when the window comes

    // A window that has gone counts as none.
    auto window = std::make_unique<QWindow>();
    // No tracker is given, and leaving full screen still succeeds on a window that was never
    // shown.
    effects.attach(window.get(), nullptr);
    EXPECT_EQ(effects.handle(QStringLiteral("setFullscreen"), on(false)), QVariant(true));
    // Nothing tells the channel to detach, so it has to notice by itself that the window was
    // destroyed.
    window.reset();
    EXPECT_EQ(effects.handle(QStringLiteral("setFullscreen"), on(true)), QVariant(false));
}

// Calls go by channel and method name as the app would send them. The answers differ by kind:
// false is the effects channel's own reply, an empty QVariant is a known method with no value to
// give, and nullopt is a method nobody handles.
TEST(HostChannels, AnswerThroughTheRegistry) {
    MethodChannelRegistry registry;
    WindowEffectsChannel effects;
    // Nothing listens at this address, so the volume cannot be known whatever sound server the
    // machine runs.
    AudioDeviceChannel audio({"unix:/nonexistent/lumora-test-socket"});
    serveHostChannels(registry, effects, audio);
    EXPECT_EQ(registry.invokeMethod(QString::fromLatin1(kWindowEffectsChannel),
                                    QStringLiteral("setCaption")),
              QVariant(false));
    EXPECT_EQ(registry.invokeMethod(QString::fromLatin1(kAudioDeviceChannel),
                                    QStringLiteral("getVolume")),
              QVariant());
    EXPECT_EQ(
        registry.invokeMethod(QString::fromLatin1(kAudioDeviceChannel), QStringLiteral("unknown")),
        std::nullopt);
}

// The main window as the program opens and closes it.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(screenGeometry(), QRect(0, 0, 1920, 1080)) << "offscreen screen not configured";
    }

    // The folder inside the temporary directory does not exist at first, which is the state of a
    // first start.
    QString file() const { return dir_.filePath(QStringLiteral("Lumora/window_placement.json")); }

    // The host works on the caller's window, so the tests declare the window first and the host is
    // destroyed before it.
    std::unique_ptr<HostWindow> open(QWindow& window) {
        auto host = std::make_unique<HostWindow>(window, effects_, titleBar_, file());
        host->show();
        return host;
    }

    test::TempDir dir_;
    DesktopSettings desktop_;
    WindowEffectsChannel effects_;
    TitleBarTheme titleBar_{desktop_, effects_};
};

TEST_F(MainWindow, OpensAtTheDefaultGeometryWithItsTitleIconAndMinimumSize) {
    QWindow window;
    auto host = open(window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.title(), QStringLiteral("Lumora"));
    EXPECT_FALSE(window.icon().isNull());
    EXPECT_EQ(window.minimumSize(), QSize(800, 600));
    EXPECT_EQ(window.geometry(),
              defaultWindowGeometry(QGuiApplication::primaryScreen()->availableGeometry()));
    EXPECT_EQ(window.windowStates(), Qt::WindowNoState);
}

// The saved geometry is the normal one, not the maximised size, so the same values must come back
// after a full open and close.
TEST_F(MainWindow, ReopensMaximizedWhereItWasAndSavesThatOnClose) {
    ASSERT_TRUE(writePlacementFile(file(), {{120, 90, 1100, 720}, true}));
    QWindow window;
    auto host = open(window);
    EXPECT_TRUE(test::waitUntil([&] { return window.windowStates() == Qt::WindowMaximized; }));
    // The file is read right after this while the host still exists, so the placement has to be
    // written during close() and not on destruction.
    window.close();
    EXPECT_EQ(readPlacementFile(file()), (WindowPlacement{{120, 90, 1100, 720}, true}));
}

TEST_F(MainWindow, ClosedInFullScreenSavesTheWindowedPlacementAndLeavesFullScreen) {
    ASSERT_TRUE(writePlacementFile(file(), {{120, 90, 1100, 720}, false}));
    QWindow window;
    auto host = open(window);
    EXPECT_EQ(window.geometry(), QRect(120, 90, 1100, 720));
    ASSERT_TRUE(effects_.setFullscreen(true));
    // While in full screen, the placement to save is the one from before it, not the window's
    // current geometry.
    EXPECT_EQ(host->placementToSave(), (WindowPlacement{{120, 90, 1100, 720}, false}));
    window.close();
    EXPECT_FALSE(effects_.fullScreen());
    EXPECT_EQ(readPlacementFile(file()), (WindowPlacement{{120, 90, 1100, 720}, false}));
}

TEST_F(MainWindow, AnOffScreenOrDamagedPlacementGivesTheDefault) {
    const QRect fallback =
        defaultWindowGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    // The first placement starts at x 4000, beyond the 1920-wide screen, and its maximised flag is
    // dropped with it. The second is cut off, and the third has its width as text.
    for (const QByteArray& content :
         {serializePlacement({{4000, 100, 1000, 700}, true}), QByteArray(R"({"x":120,"y":90)"),
          QByteArray(R"({"x":120,"y":90,"width":"1100","height":720,"maximized":false})")}) {
        SCOPED_TRACE(content.toStdString());
        dir_.write(QStringLiteral("Lumora/window_placement.json"), content);
        QWindow window;
        auto host = open(window);
        EXPECT_EQ(window.geometry(), fallback);
        EXPECT_EQ(window.windowStates(), Qt::WindowNoState);
        host.reset();
    }
}

// The centre is near 32, 32. The corner lies about 45 pixels away, outside a radius of 32; 32, 4
// is 28 away and opaque; 40, 32 is 8 to the right, inside the label.
TEST(AppIcon, IsTheRecordDiscOnATransparentGround) {
    const QImage icon = paintAppIcon(64);
    EXPECT_EQ(icon.size(), QSize(64, 64));
    EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0);                   // outside the disc
    EXPECT_EQ(icon.pixelColor(32, 4).alpha(), 255);                // on the disc's rim
    EXPECT_EQ(icon.pixelColor(40, 32), QColor(0x4F, 0xC9, 0xD3));  // on the label
}

}  // namespace
}  // namespace lumora::host
