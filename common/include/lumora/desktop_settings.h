#pragma once

#include <QDBusConnection>
#include <QObject>

#include <chrono>
#include <memory>

class QDBusPendingCall;
class QDBusVariant;

namespace lumora {

// The desktop's colour-scheme preference, as the freedesktop appearance setting
// numbers it.
enum class ColorScheme { noPreference = 0, preferDark = 1, preferLight = 2 };

// What the desktop asks of applications' looks and motion.
struct DesktopAppearance {
    ColorScheme colorScheme = ColorScheme::noPreference;
    bool animationsEnabled = true;
    double textScale = 1.0;

    bool prefersDark() const noexcept { return colorScheme == ColorScheme::preferDark; }

    friend bool operator==(const DesktopAppearance&, const DesktopAppearance&) = default;
};

// The desktop appearance the application follows. Until a source reports otherwise
// it holds the defaults (light, animated, text at 1.0); followPortal() keeps it in
// step with the freedesktop settings portal. UI thread only.
class DesktopSettings final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultPortalTimeout{500};

    explicit DesktopSettings(QObject* parent = nullptr);
    ~DesktopSettings() override;

    const DesktopAppearance& value() const noexcept { return value_; }

    // Publishes a new appearance; changed() only when it differs.
    void set(const DesktopAppearance& appearance);

    // Subscribes to the portal's setting changes on bus and asks it for the current
    // values without waiting for the answer. A missing portal or a value it does not
    // hold leaves that part at its default.
    void followPortal(QDBusConnection bus,
                      std::chrono::milliseconds timeout = kDefaultPortalTimeout);

    // Waits (at most the timeout given to followPortal) for the portal's first answer
    // and applies it; true when the portal answered. Lets start-up show its first frame
    // in the desktop's colours instead of changing them a moment later.
    bool waitForPortal();

    bool portalAnswered() const noexcept { return portalAnswered_; }

signals:
    void changed();

private slots:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void finishRead();

    DesktopAppearance value_;
    std::unique_ptr<QDBusPendingCall> pendingRead_;
    bool portalAnswered_ = false;
};

// Applies one portal setting (its namespace, key and value) to appearance; keys it
// does not know and values of the wrong type or out of range change nothing. Returns
// whether the setting was one it reads.
bool applyPortalSetting(DesktopAppearance& appearance, const QString& group, const QString& key,
                        const QVariant& value);

}  // namespace lumora
