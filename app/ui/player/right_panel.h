#pragma once

// The wide shell's right-hand panel: where it may dock, whether it shows a mode, and the
// one operation that opens, closes or switches it. The shell draws the panel from these
// values; the player bar's buttons toggle it.
//
// The panel has two open flags: the stored `rightPanelOpen` for the panel docked beside
// the page on a desktop window, and TabletPanelOpen (memory only) for the panel floating
// over the page on a tablet window or on a location where the docked panel stays hidden.
// Both share the stored mode.

#include "core/settings/value_types.h"
#include "core/value_holder.h"
#include "ui/theme/screen_metrics.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

#include <optional>

class QJSEngine;
class QQmlEngine;

namespace lumora::settings {
class LayoutPrefsController;
}

namespace lumora::ui {

class CurrentLocation;

// True on the locations where the docked panel stays hidden: at or under "/settings" or
// "/lum/stats", and the spectrum and quality pages under any tab. The query is not part
// of the path; an empty location is not hidden.
bool isRightPanelAutoHiddenAt(const QString& location);

// The class the panel rules treat the window as: tablet on an auto-hidden location
// (the panel floats there), else the window's own.
ScreenSize effectivePanelClass(ScreenSize screen, bool autoHidden) noexcept;

// What the panel rules read.
struct RightPanelInputs {
    settings::RightPanelMode mode = settings::RightPanelMode::nowPlaying;
    bool dockedOpen = true;   // LayoutPrefs.rightPanelOpen
    bool tabletOpen = false;  // TabletPanelOpen
    bool autoHidden = false;  // the current location hides the docked panel
};

// Whether the panel shows `mode` (pass the current mode to ask whether it is open).
bool isRightPanelShowing(const RightPanelInputs& in, ScreenSize screen,
                         settings::RightPanelMode mode) noexcept;

// What a press on the button of `mode` changes; absent fields stay.
struct RightPanelChange {
    std::optional<settings::RightPanelMode> mode;
    std::optional<bool> dockedOpen;
    std::optional<bool> tabletOpen;

    friend bool operator==(const RightPanelChange&, const RightPanelChange&) = default;
};
RightPanelChange toggleRightPanel(const RightPanelInputs& in, ScreenSize screen,
                                  settings::RightPanelMode mode) noexcept;

// tabletPanelOpenProvider: the floating panel is open. False at every start, never stored.
class TabletPanelOpen final {
public:
    bool value() const noexcept { return holder_.value(); }
    void set(bool open) { holder_.set(open); }
    ValueHolder<bool>& holder() noexcept { return holder_; }

private:
    ValueHolder<bool> holder_{false};
};

// rightPanelAutoHiddenProvider: isRightPanelAutoHiddenAt of the current location,
// recomputed only when the location changes.
class RightPanelAutoHidden final {
public:
    explicit RightPanelAutoHidden(CurrentLocation& location);
    RightPanelAutoHidden(const RightPanelAutoHidden&) = delete;
    RightPanelAutoHidden& operator=(const RightPanelAutoHidden&) = delete;

    bool value() const noexcept { return holder_.value(); }
    ValueHolder<bool>& holder() noexcept { return holder_; }

private:
    QObject context_;
    ValueHolder<bool> holder_;
};

// The panel's state and operations for views (QML: the singleton `RightPanelControl`). Modes
// travel by name: "nowPlaying", "queue", "devices"; an unknown name is ignored. Screen
// sizes are Theme's window classes (Theme.Mobile, Theme.Tablet, Theme.Desktop).
class RightPanelControl final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString mode READ mode NOTIFY changed FINAL)
    Q_PROPERTY(bool dockedOpen READ dockedOpen NOTIFY changed FINAL)
    Q_PROPERTY(bool tabletOpen READ tabletOpen NOTIFY changed FINAL)
    Q_PROPERTY(bool autoHidden READ autoHidden NOTIFY changed FINAL)

public:
    RightPanelControl(settings::LayoutPrefsController& prefs, TabletPanelOpen& tabletOpen,
                      RightPanelAutoHidden& autoHidden, QObject* parent = nullptr);

    static RightPanelControl* create(QQmlEngine* engine, QJSEngine*);

    RightPanelInputs inputs() const;
    QString mode() const;
    bool dockedOpen() const;
    bool tabletOpen() const noexcept { return tabletOpen_.value(); }
    bool autoHidden() const noexcept { return autoHidden_.value(); }

    bool isShowing(ScreenSize screen, settings::RightPanelMode mode) const;
    void toggle(ScreenSize screen, settings::RightPanelMode mode);

    // An empty mode asks about the current one.
    Q_INVOKABLE bool isShowing(int screenSize, const QString& mode = {}) const;
    Q_INVOKABLE void toggle(int screenSize, const QString& mode = {});
    // Stores the mode without waiting (the panel's own tabs).
    Q_INVOKABLE void setMode(const QString& mode);
    Q_INVOKABLE void setTabletOpen(bool open);

signals:
    void changed();

private:
    std::optional<settings::RightPanelMode> modeNamed(const QString& name) const;

    settings::LayoutPrefsController& prefs_;
    TabletPanelOpen& tabletOpen_;
    RightPanelAutoHidden& autoHidden_;
};

// One panel button's state (QML: RightPanelState { mode: "queue"; screenSize: … }):
// whether the panel shows its mode (empty mode: whether it is open at all), and the
// press. Created by QML, it takes the engine's RightPanelControl.
class RightPanelState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY inputsChanged FINAL)
    Q_PROPERTY(int screenSize READ screenSize WRITE setScreenSize NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bool showing READ showing NOTIFY showingChanged FINAL)

public:
    explicit RightPanelState(QObject* parent = nullptr);

    void bind(RightPanelControl& control);

    QString mode() const { return mode_; }
    void setMode(const QString& mode);
    int screenSize() const noexcept { return screenSize_; }
    void setScreenSize(int screenSize);
    bool showing() const noexcept { return showing_; }

    Q_INVOKABLE void toggle();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void inputsChanged();
    void showingChanged();

private:
    void refresh();

    QPointer<RightPanelControl> control_;
    QString mode_;
    int screenSize_ = 2;
    bool showing_ = false;
};

}  // namespace lumora::ui
