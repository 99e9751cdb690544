#pragma once

// Keeps the display from blanking while something the user reads without touching (the
// lyrics screen) asks for it: org.freedesktop.ScreenSaver's Inhibit, and UnInhibit once
// the last hold is let go. A desktop without the service is told about once, as a
// warning, and the holds then do nothing.

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lumora::lyrics {

class ScreenAwake final : public QObject {
    Q_OBJECT

public:
    using Bus = std::function<QDBusConnection()>;

    // An empty bus function: the session bus.
    explicit ScreenAwake(Bus bus = {}, QObject* parent = nullptr);
    ~ScreenAwake() override;

    // One hold: the screen stays on while any hold lives. Holds must not outlive the
    // object (its owner is the container, which outlives every view).
    class Hold {
    public:
        Hold() = default;
        explicit Hold(ScreenAwake* owner);
        Hold(Hold&& other) noexcept;
        Hold& operator=(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold();

        bool active() const noexcept { return owner_ != nullptr; }
        void reset() noexcept;

    private:
        ScreenAwake* owner_ = nullptr;
    };

    [[nodiscard]] Hold hold();
    int holds() const noexcept { return holds_; }
    // The cookie of the inhibition the service granted; none while not inhibited.
    std::optional<uint> cookie() const noexcept { return cookie_; }

signals:
    // The service answered an Inhibit or an UnInhibit (or failed to).
    void settled();

private:
    void acquire();
    void release() noexcept;
    void inhibit();
    void uninhibit();
    QDBusConnection bus() const;

    Bus bus_;
    int holds_ = 0;
    bool pending_ = false;
    std::optional<uint> cookie_;
    bool warned_ = false;
};

}  // namespace lumora::lyrics
