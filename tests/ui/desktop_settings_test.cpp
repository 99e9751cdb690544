/*
 * Checks that DesktopSettings takes colour scheme, animations and text scale from the desktop
 * portal over D-Bus, follows later changes, and keeps what it has when the portal is absent or
 * sends unusable values. An imitation portal answers on the session bus from its own thread; tests
 * that need it create it before connecting the settings, then block in waitForPortal or poll for a
 * value. Changes are stored in the portal's thread and sent as a D-Bus signal. The last test needs
 * no bus and calls applyPortalSetting directly. The others need a session bus on which the
 * portal's name is free.
 */
#include "lumora/desktop_settings.h"

#include "wait.h"

#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>

using SettingsByGroup = QMap<QString, QVariantMap>;

namespace lumora {
namespace {

const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kGnome = QStringLiteral("org.gnome.desktop.interface");

// The settings interface of the desktop portal, as far as the reader uses it. It runs
// in a thread of its own, on a connection of its own, so the reader's blocking wait
// is answered as a real portal would answer it.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    explicit FakePortal(SettingsByGroup values) : values_(std::move(values)) {}

    // Invokable by name, so that PortalOnBus can run it in the portal's own thread. False means
    // that the object or the name could not be registered.
    Q_INVOKABLE bool publish() {
        // A separately named connection makes calls travel over the bus; on the reader's own
        // connection Qt would deliver them within the process.
        bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            QDBusConnection::SessionBus, QStringLiteral("fake-portal")));
        // The object is registered before the name, so a client that sees the name can already
        // call it. Exporting the signals is what turns the emit in change into a D-Bus signal.
        return bus_->registerObject(
                   QStringLiteral("/org/freedesktop/portal/desktop"), this,
                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
               bus_->registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }

    // Frees the name, so that the next test can publish its own portal under it.
    Q_INVOKABLE void withdraw() {
        bus_->unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        bus_->unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
        // Dropped before the disconnect, because Qt keeps a named connection open while a
        // QDBusConnection still refers to it.
        bus_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    }

    Q_INVOKABLE void change(const QString& group, const QString& key, const QVariant& value) {
        // Stored before the signal goes out, so a read made in answer to the signal gets the new
        // value.
        values_[group][key] = value;
        emit SettingChanged(group, key, QDBusVariant(value));
    }

public slots:
    // The slot's name is also the name of the D-Bus method, so it keeps the portal's spelling.
    // Groups without values are left out of the answer instead of being sent empty.
    SettingsByGroup ReadAll(const QStringList& groups) {
        ++reads;
        SettingsByGroup answer;
        for (const QString& group : groups)
            if (values_.contains(group))
                answer.insert(group, values_.value(group));
        return answer;
    }

signals:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

public:
    // Atomic because the portal's thread counts while the test's thread reads.
    std::atomic<int> reads = 0;

private:
    SettingsByGroup values_;
    std::unique_ptr<QDBusConnection> bus_;
};

class PortalOnBus {
public:
    // Created without a parent, since an object that has one cannot be moved to another thread.
    explicit PortalOnBus(SettingsByGroup values) : portal_(new FakePortal(std::move(values))) {
        // Done before publishing, because Qt cannot export a slot whose return type it does not
        // know how to send.
        qDBusRegisterMetaType<SettingsByGroup>();
        thread_.start();
        portal_->moveToThread(&thread_);
        bool published = false;
        // Blocks until publish has run, so the name is on the bus when the constructor returns and
        // a test can connect at once.
        QMetaObject::invokeMethod(portal_, "publish", Qt::BlockingQueuedConnection,
                                  Q_RETURN_ARG(bool, published));
        EXPECT_TRUE(published) << "no session bus or the portal name is taken";
    }

    ~PortalOnBus() {
        // Withdrawn while the thread's event loop still runs; after quit this blocking call would
        // not return. The wait at the end is needed because a QThread must not be destroyed while
        // it is running.
        QMetaObject::invokeMethod(portal_, "withdraw", Qt::BlockingQueuedConnection);
        QMetaObject::invokeMethod(portal_, "deleteLater");
        thread_.quit();
        thread_.wait();
    }

    // Returns when the portal has sent its signal, not when the settings have received it, so
    // tests poll for the effect.
    void change(const QString& group, const QString& key, const QVariant& value) {
        QMetaObject::invokeMethod(portal_, "change", Qt::BlockingQueuedConnection,
                                  Q_ARG(QString, group), Q_ARG(QString, key),
                                  Q_ARG(QVariant, value));
    }

    int reads() const { return portal_->reads; }

private:
    QThread thread_;
    FakePortal* portal_;
};

// The scheme is sent as an unsigned number: 0 for no preference, 1 for dark, 2 for light.
// gtk-theme is a setting the reader does not use, so a full answer also contains a key to be
// ignored.
SettingsByGroup gnomeDesktop(uint scheme, bool animations, double scale) {
    return {{kAppearance, {{QStringLiteral("color-scheme"), QVariant::fromValue(scheme)}}},
            {kGnome,
             {{QStringLiteral("enable-animations"), animations},
              {QStringLiteral("text-scaling-factor"), scale},
              {QStringLiteral("gtk-theme"), QStringLiteral("Adwaita")}}}};
}

TEST(DesktopSettings, WithoutAPortalTheDefaultsHold) {
    // The case meant here is a working bus without a portal; the case without a bus follows below.
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    DesktopSettings settings;
    QSignalSpy changed(&settings, &DesktopSettings::changed);
    settings.followPortal(QDBusConnection::sessionBus());
    EXPECT_FALSE(settings.waitForPortal());
    EXPECT_EQ(settings.value(), DesktopAppearance{});
    EXPECT_FALSE(settings.value().prefersDark());
    EXPECT_TRUE(settings.value().animationsEnabled);
    EXPECT_EQ(settings.value().textScale, 1.0);
    // The values did not move from the defaults, so nothing is announced.
    EXPECT_EQ(changed.count(), 0);

    DesktopSettings offline;  // no bus at all
    offline.followPortal(QDBusConnection(QStringLiteral("not-connected")));
    EXPECT_FALSE(offline.waitForPortal());
    EXPECT_EQ(offline.value(), DesktopAppearance{});
}

TEST(DesktopSettings, ReadsTheCurrentValuesOnceAndWaitsForThem) {
    PortalOnBus portal(gnomeDesktop(1, false, 1.25));
    DesktopSettings settings;
    QSignalSpy changed(&settings, &DesktopSettings::changed);
    settings.followPortal(QDBusConnection::sessionBus());
    // followPortal has already sent the call, and its watcher is a child of the settings. It is
    // looked up before the wait so that its later report can be counted.
    auto* watcher = settings.findChild<QDBusPendingCallWatcher*>();
    ASSERT_NE(watcher, nullptr);
    QSignalSpy reported(watcher, &QDBusPendingCallWatcher::finished);
    ASSERT_TRUE(settings.waitForPortal());
    EXPECT_TRUE(settings.value().prefersDark());
    EXPECT_FALSE(settings.value().animationsEnabled);
    EXPECT_EQ(settings.value().textScale, 1.25);
    // Three values differ from the defaults, but one answer leads to one signal.
    EXPECT_EQ(changed.count(), 1);
    // The watcher's late report changes nothing.
    ASSERT_TRUE(test::waitUntil([&] { return reported.count() == 1; }));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(portal.reads(), 1);
}

TEST(DesktopSettings, ReadsWithoutWaitingToo) {
    PortalOnBus portal(gnomeDesktop(2, true, 1.5));
    DesktopSettings settings;
    settings.followPortal(QDBusConnection::sessionBus());
    ASSERT_TRUE(test::waitUntil([&] { return settings.portalAnswered(); }));
    EXPECT_EQ(settings.value().colorScheme, ColorScheme::preferLight);
    EXPECT_EQ(settings.value().textScale, 1.5);
    // Waiting after the answer has arrived still reports success.
    EXPECT_TRUE(settings.waitForPortal());
}

TEST(DesktopSettings, AnAppearanceOnlyPortalLeavesMotionAndScaleAlone) {
    PortalOnBus portal(
        {{kAppearance, {{QStringLiteral("color-scheme"), QVariant::fromValue(1u)}}}});
    DesktopSettings settings;
    settings.followPortal(QDBusConnection::sessionBus());
    ASSERT_TRUE(settings.waitForPortal());
    EXPECT_EQ(settings.value(), (DesktopAppearance{ColorScheme::preferDark, true, 1.0}));
}

TEST(DesktopSettings, FollowsTheSettingsTheDesktopChanges) {
    PortalOnBus portal(gnomeDesktop(0, true, 1.0));
    DesktopSettings settings;
    settings.followPortal(QDBusConnection::sessionBus());
    ASSERT_TRUE(settings.waitForPortal());
    // Created after the first answer, so that just the later changes are counted.
    QSignalSpy changed(&settings, &DesktopSettings::changed);

    portal.change(kAppearance, QStringLiteral("color-scheme"), QVariant::fromValue(1u));
    ASSERT_TRUE(test::waitUntil([&] { return settings.value().prefersDark(); }));
    portal.change(kGnome, QStringLiteral("enable-animations"), false);
    ASSERT_TRUE(test::waitUntil([&] { return !settings.value().animationsEnabled; }));
    portal.change(kGnome, QStringLiteral("text-scaling-factor"), 1.75);
    ASSERT_TRUE(test::waitUntil([&] { return settings.value().textScale == 1.75; }));
    EXPECT_EQ(changed.count(), 3);

    // Settings it does not read, and a text where a number belongs, change nothing.
    portal.change(kGnome, QStringLiteral("gtk-theme"), QStringLiteral("Adwaita-dark"));
    portal.change(kGnome, QStringLiteral("text-scaling-factor"), QStringLiteral("2.0"));
    // Sent last as a marker: signals from one sender arrive in order, so once this one shows, the
    // two before it have been handled. It alone raises the count from 3 to 4.
    portal.change(kAppearance, QStringLiteral("color-scheme"), QVariant::fromValue(0u));
    ASSERT_TRUE(test::waitUntil([&] { return !settings.value().prefersDark(); }));
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(settings.value().textScale, 1.75);
}

TEST(DesktopSettings, PortalValuesOfTheWrongKindChangeNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        QString group;
        QString key;
        QVariant value;
        // What applyPortalSetting returns: whether the key is one it reads, even if the value was
        // then turned down.
        bool known;
        DesktopAppearance expected;
    };
    const QString scheme = QStringLiteral("color-scheme");
    const QString animations = QStringLiteral("enable-animations");
    const QString scale = QStringLiteral("text-scaling-factor");
    // The three fields differ from their defaults, so a bad value that reset one of them would be
    // noticed.
    const DesktopAppearance start{ColorScheme::preferDark, false, 1.5};
    // An unknown scheme counts as no preference, while a scheme of the wrong type leaves the old
    // one. Signed and unsigned numbers are both accepted, and a value boxed twice is unpacked. A
    // whole number will do as a scale, but 1 does not stand for true. A scale must be finite and
    // above zero.
    const Case cases[] = {
        {"dark", kAppearance, scheme, QVariant::fromValue(1u), true, start},
        {"light",
         kAppearance,
         scheme,
         QVariant::fromValue(2u),
         true,
         {ColorScheme::preferLight, false, 1.5}},
        {"none",
         kAppearance,
         scheme,
         QVariant::fromValue(0u),
         true,
         {ColorScheme::noPreference, false, 1.5}},
        {"unknown scheme",
         kAppearance,
         scheme,
         QVariant::fromValue(7u),
         true,
         {ColorScheme::noPreference, false, 1.5}},
        {"scheme as int",
         kAppearance,
         scheme,
         QVariant::fromValue(2),
         true,
         {ColorScheme::preferLight, false, 1.5}},
        {"scheme as text", kAppearance, scheme, QStringLiteral("2"), true, start},
        {"boxed twice",
         kAppearance,
         scheme,
         QVariant::fromValue(QDBusVariant(QVariant::fromValue(2u))),
         true,
         {ColorScheme::preferLight, false, 1.5}},
        {"animations on", kGnome, animations, true, true, {ColorScheme::preferDark, true, 1.5}},
        {"animations as int", kGnome, animations, 1, true, start},
        {"scale", kGnome, scale, 0.9, true, {ColorScheme::preferDark, false, 0.9}},
        {"scale as int", kGnome, scale, 2, true, {ColorScheme::preferDark, false, 2.0}},
        {"zero scale", kGnome, scale, 0.0, true, start},
        {"negative scale", kGnome, scale, -1.0, true, start},
        {"NaN scale", kGnome, scale, nan, true, start},
        {"infinite scale", kGnome, scale, inf, true, start},
        {"scale as text", kGnome, scale, QStringLiteral("1.2"), true, start},
        {"other group", QStringLiteral("org.kde.kdeglobals"), scheme, 2u, false, start},
        {"other key", kGnome, QStringLiteral("cursor-size"), 48, false, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case, so that no case builds on the result of the one before.
        DesktopAppearance appearance = start;
        EXPECT_EQ(applyPortalSetting(appearance, c.group, c.key, c.value), c.known);
        EXPECT_EQ(appearance, c.expected);
    }
}

}  // namespace
}  // namespace lumora

#include "desktop_settings_test.moc"
