// The title-bar theme on a real X server, with a stand-in settings portal on the
// private session bus the test runs on (xvfb-run dbus-run-session).
#include "lumora/desktop_settings.h"
#include "title_bar_theme.h"
#include "window_effects_channel.h"

#include "wait.h"

#include <QtGui/qguiapplication_platform.h>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QThread>
#include <QVariantMap>
#include <QWindow>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

using SettingsByGroup = QMap<QString, QVariantMap>;

namespace lumora::host {
namespace {

const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

// The settings interface of the desktop portal, as far as the reader uses it. It runs
// in a thread of its own, on a connection of its own, so the reader's blocking wait
// for the first answer is answered as a real portal would answer it.
class PortalObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Runs on the test's thread, before the object moves to its own, so it only stores the first
    // answer; everything to do with the bus waits for publish().
    explicit PortalObject(uint scheme) : scheme_(scheme) {}

    // Called through StandInPortal on the portal's thread. The object is registered before the
    // name, so a client that sees the name appear can already call ReadAll. Gives false when the
    // path cannot be registered or another process or connection holds the name.
    Q_INVOKABLE bool publish() {
        bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            QDBusConnection::SessionBus, QStringLiteral("stand-in-portal")));
        return bus_->registerObject(
                   QStringLiteral("/org/freedesktop/portal/desktop"), this,
                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
               bus_->registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }

    // Undoes publish() on the same thread. The name has to be free again when this returns,
    // because the next test may start its own portal, or may rely on there being none. The handle
    // is dropped before the named connection is closed.
    Q_INVOKABLE void withdraw() {
        bus_->unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        bus_->unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
        bus_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("stand-in-portal"));
    }

    // Stores the value before announcing it, so a ReadAll that follows the signal gives the same
    // answer. ExportAllSignals in publish() is what carries the emitted signal onto the bus.
    Q_INVOKABLE void change(uint scheme) {
        scheme_ = scheme;
        // The QDBusVariant wrapper makes the last argument a D-Bus variant, and fromValue keeps
        // the number an unsigned integer inside it.
        emit SettingChanged(kAppearance, kColorScheme, QDBusVariant(QVariant::fromValue(scheme)));
    }

public slots:
    // The return type maps group to key to value, which D-Bus can only carry once the map type is
    // registered; StandInPortal does that before publishing.
    SettingsByGroup ReadAll(const QStringList& groups) {
        SettingsByGroup answer;
        // An empty list asks for every group. A list without the appearance group gets an empty
        // map, not an error.
        if (groups.isEmpty() || groups.contains(kAppearance))
            answer.insert(kAppearance, {{kColorScheme, QVariant::fromValue(scheme_)}});
        return answer;
    }

signals:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    std::unique_ptr<QDBusConnection> bus_;
    // After the move to the portal's thread, change() and ReadAll() both run there, so no lock
    // guards this.
    uint scheme_ = 0;
};

// Owns the portal's thread and runs its life from the test's thread. Once the constructor returns,
// the name is on the bus or published() is false; the destructor takes it off again. A test
// creates it as a local to have a portal for just that test.
class StandInPortal {
public:
    // The thread must be running and own the object before the blocking call: with the thread
    // stopped the call would never return, and a blocking call to an object on the caller's own
    // thread deadlocks.
    explicit StandInPortal(uint scheme) : portal_(new PortalObject(scheme)) {
        qDBusRegisterMetaType<SettingsByGroup>();
        thread_.start();
        portal_->moveToThread(&thread_);
        // Waits for the answer from publish(), which lands in published_. That member is already
        // false at this point, so it stays false if the call cannot be made.
        QMetaObject::invokeMethod(portal_, "publish", Qt::BlockingQueuedConnection,
                                  Q_RETURN_ARG(bool, published_));
    }

    // Leaves the bus first, while the thread still handles calls, then asks for the deletion on
    // the thread the object lives on. wait() is needed because destroying a QThread that is still
    // running aborts the program.
    ~StandInPortal() {
        QMetaObject::invokeMethod(portal_, "withdraw", Qt::BlockingQueuedConnection);
        QMetaObject::invokeMethod(portal_, "deleteLater");
        thread_.quit();
        thread_.wait();
    }

    bool published() const noexcept { return published_; }

    // Returns once the signal has been emitted on the portal's thread. The reader hears of it
    // later, through its own connection, so tests wait for the effect instead of reading at once.
    void change(uint scheme) {
        QMetaObject::invokeMethod(portal_, "change", Qt::BlockingQueuedConnection,
                                  Q_ARG(uint, scheme));
    }

private:
    QThread thread_;
    // A plain pointer, because the object lives on thread_ and is deleted through deleteLater, not
    // by this class directly.
    PortalObject* portal_;
    bool published_ = false;
};

// Reads the window's _GTK_THEME_VARIANT as another X client sees it.
class X11Reader {
public:
    // Connects to the display named by the environment. xcb_connect gives a connection object even
    // on failure, so connected() has to be asked, and the object is still to be disconnected.
    X11Reader() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~X11Reader() { xcb_disconnect(connection_); }

    bool connected() const { return xcb_connection_has_error(connection_) == 0; }

    // Gives an empty array when the property is unset, has another type or cannot be read, so a
    // test sees "no variant" and "not readable" alike.
    QByteArray variantOf(WId window) {
        const xcb_atom_t atom = intern("_GTK_THEME_VARIANT");
        // The length counts 32-bit units, so up to 256 bytes are fetched, far more than "dark" or
        // "light" needs. The first 0 leaves the property in place after reading.
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(connection_, 0, static_cast<xcb_window_t>(window), atom,
                             XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection_, cookie, nullptr), &std::free);
        if (!reply || reply->type != intern("UTF8_STRING"))
            return {};
        // Property data has no terminating zero, so the length is passed along. The bytes are
        // copied before the reply is freed.
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

private:
    // The 0 for only-if-exists creates a missing atom, so asking before anyone has set a variant
    // still gives a valid name to query.
    xcb_atom_t intern(const char* name) {
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection_, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    xcb_connection_t* connection_;
};

// The members' order matters: the theme takes the settings and the channel by reference, so both
// are declared before it, and the window it is attached to is destroyed first.
class TitleBar : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "needs a session bus";
        ASSERT_TRUE(reader_.connected());
    }

    // Follows the portal (when there is one) and themes a fresh window.
    void start() {
        // A test that wants a portal creates it before calling start(), since the first answer is
        // waited for here. Only create() is called on the window: it needs a native id to carry
        // the property, not to be visible.
        desktop_.followPortal(QDBusConnection::sessionBus());
        desktop_.waitForPortal();
        window_.create();
        titleBar_.attach(&window_);
    }

    // A round trip on the program's own X connection: the server has done everything
    // the program asked of it before (a theme is set as it is asked for).
    static bool xServerHasDoneWhatWasAsked() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (!connection)
            return false;
        // The focus query changes nothing. The server handles one connection's requests in order,
        // so its reply means the earlier ones are done.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        return true;
    }

    // Polls, because a change travels over the bus before it reaches the window. It succeeds at
    // the first match, so it cannot show that a value stays as it was; for that the tests make a
    // server round trip and read once.
    bool variantBecomes(const QByteArray& expected) {
        return test::waitUntil([&] { return reader_.variantOf(window_.winId()) == expected; });
    }

    void setGlass(bool dark) {
        effects_.handle(QStringLiteral("setGlass"),
                        QVariantMap{{QStringLiteral("transparency"), 0.0},
                                    {QStringLiteral("blur"), true},
                                    {QStringLiteral("dark"), dark}});
    }

    X11Reader reader_;
    DesktopSettings desktop_;
    WindowEffectsChannel effects_;
    TitleBarTheme titleBar_{desktop_, effects_};
    QWindow window_;
};

TEST_F(TitleBar, FollowsTheDesktopsPreferenceAndItsChanges) {
    StandInPortal portal(1);  // prefer dark
    ASSERT_TRUE(portal.published()) << "the portal's name is taken on this bus";
    start();
    EXPECT_TRUE(variantBecomes("dark"));
    // The desktop's preference wins over the app's brightness.
    setGlass(false);
    // An unwanted change to "light" would have reached the server by now, so a single read is
    // enough to show that none was made.
    ASSERT_TRUE(xServerHasDoneWhatWasAsked());
    EXPECT_EQ(reader_.variantOf(window_.winId()), QByteArray("dark"));

    portal.change(2);  // prefer light
    EXPECT_TRUE(variantBecomes("light"));
    portal.change(1);
    EXPECT_TRUE(variantBecomes("dark"));
}

TEST_F(TitleBar, WithoutAPortalFollowsTheAppsLastGlassRequest) {
    start();
    ASSERT_TRUE(xServerHasDoneWhatWasAsked());
    EXPECT_EQ(reader_.variantOf(window_.winId()), QByteArray());  // nothing known yet
    setGlass(true);
    EXPECT_TRUE(variantBecomes("dark"));
    setGlass(false);
    EXPECT_TRUE(variantBecomes("light"));
}

// With 0 the last glass request decides. It is kept while the desktop has a preference: dark from
// the app, light at 2, and dark again at 0 without a second setGlass.
TEST_F(TitleBar, APortalWithoutPreferenceLeavesItToTheApp) {
    StandInPortal portal(0);
    ASSERT_TRUE(portal.published());
    setGlass(true);  // asked while the views load, before the window is shown
    start();
    EXPECT_TRUE(variantBecomes("dark"));
    portal.change(2);
    EXPECT_TRUE(variantBecomes("light"));
    portal.change(0);
    EXPECT_TRUE(variantBecomes("dark"));
}

// An empty glassDark means the app has not asked yet; an empty expected means there is no variant
// to choose.
struct VariantCase {
    ColorScheme desktop;
    std::optional<bool> glassDark;
    std::optional<QByteArray> expected;
};

TEST(TitleBarVariant, DesktopFirstThenTheApp) {
    const VariantCase cases[] = {
        {ColorScheme::preferDark, std::nullopt, "dark"},
        {ColorScheme::preferDark, false, "dark"},
        {ColorScheme::preferLight, true, "light"},
        {ColorScheme::noPreference, true, "dark"},
        {ColorScheme::noPreference, false, "light"},
        {ColorScheme::noPreference, std::nullopt, std::nullopt},
    };
    for (const VariantCase& c : cases)
        EXPECT_EQ(titleBarVariant(c.desktop, c.glassDark), c.expected);
}

}  // namespace
}  // namespace lumora::host

#include "title_bar_test.moc"
