#pragma once

#include "core/value_holder.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace lumora {
class MethodMessenger;
class ServiceContainer;
}  // namespace lumora

namespace lumora::ui {

// What the desktop host does to the main window's looks: its own translucent backdrop
// behind the whole window (glass) and the title bar's colours. Both answer later, on
// the UI thread, with whether the host did it.
class WindowEffects {
public:
    using Done = std::function<void(bool)>;

    virtual ~WindowEffects() = default;

    // Asks for glass at this background transparency (0..0.7), blurred or not, for a
    // dark or light theme; true only when the host put it on and transparency > 0.
    virtual void setGlass(double transparency, bool blur, bool dark, Done done) = 0;
    // Colours the title bar; a colour that is none returns that part to the system's.
    virtual void setCaption(std::optional<QColor> background, std::optional<QColor> text,
                            Done done) = 0;
};

// A colour as the window-effects channel carries it: 0xAARRGGBB, each component
// scaled by 255 and rounded; an int below 2^31, a qint64 from there; null for none.
QVariant argbValue(const std::optional<QColor>& colour);

// WindowEffects over the host's "app/window_effects" channel. Without a host, or when
// the host does not answer, every call gives false.
class ChannelWindowEffects final : public WindowEffects {
public:
    static inline const QString channel = QStringLiteral("app/window_effects");

    explicit ChannelWindowEffects(MethodMessenger* messenger) noexcept : messenger_(messenger) {}

    void setGlass(double transparency, bool blur, bool dark, Done done) override;
    void setCaption(std::optional<QColor> background, std::optional<QColor> text,
                    Done done) override;

private:
    // The host's answer: true only for a boolean true.
    bool call(const QString& method, const QVariantMap& arguments) const;

    MethodMessenger* messenger_;
};

// Whether the host reported its glass for the latest request; false until it does.
class NativeGlassActive final {
public:
    bool value() const noexcept { return value_.value(); }
    void set(bool active) { value_.set(active); }
    ValueHolder<bool>& holder() noexcept { return value_; }

private:
    ValueHolder<bool> value_{false};
};

// Declares windowEffectsProvider (WindowEffects: ChannelWindowEffects over messenger)
// and nativeGlassActiveProvider (NativeGlassActive).
void declareWindowEffectsServices(ServiceContainer& container, MethodMessenger* messenger);

}  // namespace lumora::ui
