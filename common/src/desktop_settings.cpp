/*
 * Turns the settings portal's D-Bus messages into a DesktopAppearance and signals when it differs.
 * followPortal starts a subscription and one asynchronous read; later changes enter through
 * onSettingChanged, the first answer through finishRead, reached from either the watcher or
 * waitForPortal. Both paths copy value_, let applyPortalSetting edit the copy and hand it to set.
 * pendingRead_ marks an answer not yet applied, so waitForPortal has something to wait for only
 * after followPortal has sent its read.
 */
#include "lumora/desktop_settings.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QMap>
#include <QVariantMap>

#include <cmath>

namespace lumora {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");
const QString kGnomeInterface = QStringLiteral("org.gnome.desktop.interface");
const QString kEnableAnimations = QStringLiteral("enable-animations");
const QString kTextScalingFactor = QStringLiteral("text-scaling-factor");

using SettingsByGroup = QMap<QString, QVariantMap>;

// Some portals box a value in a second variant.
QVariant unboxed(QVariant value) {
    // Unwraps however many layers there are, so the type checks in applyPortalSetting see the
    // value itself.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

// Booleans and strings are left out although QVariant could convert them: a true would otherwise
// count as 1 and select the dark scheme.
bool isInteger(const QVariant& v) {
    switch (v.metaType().id()) {
        case QMetaType::UChar:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
    }
}

bool isNumber(const QVariant& v) {
    const int id = v.metaType().id();
    return isInteger(v) || id == QMetaType::Double || id == QMetaType::Float;
}

}  // namespace

bool applyPortalSetting(DesktopAppearance& appearance, const QString& group, const QString& key,
                        const QVariant& boxed) {
    const QVariant value = unboxed(boxed);
    if (group == kAppearance && key == kColorScheme) {
        if (isInteger(value)) {
            const qlonglong n = value.toLongLong();
            // Integers other than 1 and 2 reset the scheme: 2 gives preferLight, 7 gives
            // noPreference. A non-integer leaves the field as it was.
            appearance.colorScheme = n == 1   ? ColorScheme::preferDark
                                     : n == 2 ? ColorScheme::preferLight
                                              : ColorScheme::noPreference;
        }
        return true;
    }
    if (group == kGnomeInterface && key == kEnableAnimations) {
        if (value.metaType() == QMetaType::fromType<bool>())
            appearance.animationsEnabled = value.toBool();
        return true;
    }
    if (group == kGnomeInterface && key == kTextScalingFactor) {
        // A factor that would hide or blow up every text is not a preference.
        const double factor = isNumber(value) ? value.toDouble() : std::nan("");
        // NaN stands for a value of the wrong type, so this one test turns away non-numbers,
        // infinities, zero and negatives: 1.25 is stored, while 0 or the text "1.25" keeps the
        // previous factor.
        if (std::isfinite(factor) && factor > 0.0)
            appearance.textScale = factor;
        return true;
    }
    return false;
}

DesktopSettings::DesktopSettings(QObject* parent) : QObject(parent) {}

// Defined here because the unique_ptr needs the complete QDBusPendingCall, which the header only
// declares.
DesktopSettings::~DesktopSettings() = default;

void DesktopSettings::set(const DesktopAppearance& appearance) {
    if (appearance == value_)
        return;
    // Stored before the signal, so a slot that calls value() reads the new appearance.
    value_ = appearance;
    emit changed();
}

void DesktopSettings::followPortal(QDBusConnection bus, std::chrono::milliseconds timeout) {
    if (!bus.isConnected())
        return;
    qDBusRegisterMetaType<SettingsByGroup>();
    // The slot's types are looked up by name: until QDBusVariant is registered, the
    // connection is refused and no change would ever arrive.
    qRegisterMetaType<QDBusVariant>();
    // Subscribing before reading leaves no gap in which a change could go unseen.
    if (!bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                     SLOT(onSettingChanged(QString, QString, QDBusVariant))))
        qWarning("Desktop settings: cannot follow the settings portal's changes");

    QDBusMessage readAll =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("ReadAll"));
    readAll << QStringList{kAppearance, kGnomeInterface};
    pendingRead_ = std::make_unique<QDBusPendingCall>(
        bus.asyncCall(readAll, static_cast<int>(timeout.count())));
    auto* watcher = new QDBusPendingCallWatcher(*pendingRead_, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        finishRead();
    });
}

bool DesktopSettings::waitForPortal() {
    if (pendingRead_) {
        // A copy: the watcher may apply the answer (and drop the pending call) while
        // this waits.
        QDBusPendingCall call = *pendingRead_;
        call.waitForFinished();
        // Applies the answer now rather than when the event loop delivers finished; whichever
        // finishRead comes second finds no pending call and returns.
        finishRead();
    }
    return portalAnswered_;
}

void DesktopSettings::finishRead() {
    if (!pendingRead_)
        return;  // already applied
    const QDBusMessage reply = pendingRead_->reply();
    pendingRead_.reset();
    // A timeout or a missing portal arrives as an error message, which leaves value_ and
    // portalAnswered_ alone.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return;
    const auto groups = qdbus_cast<SettingsByGroup>(reply.arguments().constFirst());
    portalAnswered_ = true;
    // Starting from the current value keeps fields the answer omits, and one set for the whole
    // batch means at most one changed().
    DesktopAppearance next = value_;
    for (auto group = groups.cbegin(); group != groups.cend(); ++group)
        for (auto entry = group->cbegin(); entry != group->cend(); ++entry)
            applyPortalSetting(next, group.key(), entry.key(), entry.value());
    set(next);
}

void DesktopSettings::onSettingChanged(const QString& group, const QString& key,
                                       const QDBusVariant& value) {
    DesktopAppearance next = value_;
    if (applyPortalSetting(next, group, key, value.variant()))
        set(next);
}

}  // namespace lumora
