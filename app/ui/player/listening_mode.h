#pragma once

// Listening mode (the wide shell turned into a full-window player) and the window's
// full screen, which only listening mode reaches and which leaving it always ends.

#include "core/value_holder.h"

#include <QObject>

#include <functional>

class QJSEngine;
class QQmlEngine;

namespace lumora {
class MethodMessenger;
}

namespace lumora::settings {
class LayoutPrefsController;
}

namespace lumora::ui {

// windowFullscreenProvider: whether the window is in full screen. False at every start
// (the window opens windowed), never stored; it changes only when the host confirms.
class WindowFullscreen final {
public:
    // fullscreenSetterProvider: asks the host to enter or leave full screen; true when
    // it did.
    using Setter = std::function<bool(bool on)>;

    explicit WindowFullscreen(Setter setter) : setter_(std::move(setter)) {}

    bool value() const noexcept { return holder_.value(); }
    ValueHolder<bool>& holder() noexcept { return holder_; }

    // Nothing when already there; otherwise the state follows only a true answer.
    void set(bool on);
    void toggle() { set(!value()); }

private:
    Setter setter_;
    ValueHolder<bool> holder_{false};
};

// The setter over the host's "app/window_effects" channel ("setFullscreen" with {"on"}):
// true only for a boolean true answer; no host, no answer or a failure give false.
WindowFullscreen::Setter channelFullscreenSetter(MethodMessenger* messenger);

// setListeningMode: stores the mode at once without waiting; leaving it also leaves
// full screen.
void setListeningMode(settings::LayoutPrefsController& prefs, WindowFullscreen& fullscreen,
                      bool on);

// Listening mode for views (QML: the singleton `ListeningMode`).
class ListeningModeControl final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool active READ active NOTIFY activeChanged FINAL)
    Q_PROPERTY(bool fullscreen READ fullscreen NOTIFY fullscreenChanged FINAL)

public:
    ListeningModeControl(settings::LayoutPrefsController& prefs, WindowFullscreen& fullscreen,
                         QObject* parent = nullptr);

    static ListeningModeControl* create(QQmlEngine* engine, QJSEngine*);

    bool active() const;
    bool fullscreen() const noexcept { return fullscreen_.value(); }

    Q_INVOKABLE void set(bool on);
    Q_INVOKABLE void toggle() { set(!active()); }
    Q_INVOKABLE void setFullscreen(bool on) { fullscreen_.set(on); }
    Q_INVOKABLE void toggleFullscreen() { fullscreen_.toggle(); }

signals:
    void activeChanged();
    void fullscreenChanged();

private:
    settings::LayoutPrefsController& prefs_;
    WindowFullscreen& fullscreen_;
    bool last_;
};

}  // namespace lumora::ui
