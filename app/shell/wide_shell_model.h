#pragma once

// The wide layout's decisions (windows at least 600 logical pixels wide): the sidebar,
// its width and handle, the content card's margins, the right panel docked beside the
// page or floating over it, listening mode and the player bar, and the two column drags.

#include "core/settings/value_types.h"
#include "ui/theme/screen_metrics.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

#include <optional>

namespace lumora::settings {
class LayoutPrefsController;
}

namespace lumora::ui {
class CurrentLocation;
class RightPanelAutoHidden;
class TabletPanelOpen;
class WindowFullscreen;
}  // namespace lumora::ui

namespace lumora::shell {

class AppRouter;

inline constexpr double kCollapsedSidebarWidth = 72.0;
// A sidebar dragged narrower than this collapses.
inline constexpr double kSidebarCollapseBelow = 232.0;
inline constexpr double kShellGap = 8.0;
inline constexpr double kOverlayPanelShare = 0.85;

struct WideShellInputs {
    ui::ScreenSize screen = ui::ScreenSize::desktop;  // tablet or desktop
    settings::LayoutPrefs prefs;
    bool autoHidden = false;  // the location hides the docked panel
    bool tabletPanelOpen = false;
    std::optional<double> sidebarDrag;  // the dragged, unclamped widths during a drag
    std::optional<double> panelDrag;
    double availableWidth = 0;  // the row's width
    bool rightToLeft = false;   // the columns run from the right edge
};

struct WideShellLayout {
    bool listeningMode = false;
    bool sidebarCollapsed = false;
    double sidebarWidth = 300;       // the expanded width given to the sidebar
    double sidebarShownWidth = 300;  // 72 when collapsed
    bool collapseToggle = false;     // the sidebar offers collapse / expand
    bool sidebarHandle = false;
    double panelWidth = 320;  // W
    bool dockedPanel = false;
    bool overlayPanel = false;
    double overlayPanelWidth = 320;
    bool playerBar = true;
    // Space between the sidebar's column and the content, and after the content.
    double contentStart = 0;
    double contentEnd = kShellGap;
    // Where the columns stand in the row, mirrored right to left.
    double sidebarX = kShellGap;
    double sidebarHandleX = 0;
    double contentX = 0;
    double contentWidth = 0;
    double panelHandleX = 0;
    double panelX = 0;
    // The floating panel's card in place, and outside the end edge before it slides in.
    double overlayPanelX = 0;
    double overlayPanelHiddenX = 0;

    friend bool operator==(const WideShellLayout&, const WideShellLayout&) = default;
};

WideShellLayout layoutWideShell(const WideShellInputs& in) noexcept;

// Selects a tab: the current tab again, or the settings tab, returns to the tab's first
// location; another tab shows the pages it had.
void selectTab(AppRouter& router, int index);

// Whether a location is "/settings" or below it (no mini player there).
bool isSettingsLocation(const QString& location);

// The wide layout for a view (QML: WideShellModel inside WideShell). Created by QML, it
// takes the layout preferences, the panel's flags, the current location, full screen and
// the router from its engine's container.
class WideShellModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // Theme's window class (Theme.Tablet or Theme.Desktop).
    Q_PROPERTY(int screenSize READ screenSize WRITE setScreenSize NOTIFY inputsChanged FINAL)
    Q_PROPERTY(
        qreal availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY inputsChanged FINAL)
    // Right-to-left text: the columns and the drags are mirrored (followed from the
    // application once the model is complete).
    Q_PROPERTY(bool rightToLeft READ rightToLeft WRITE setRightToLeft NOTIFY inputsChanged FINAL)

    Q_PROPERTY(bool listeningMode READ listeningMode NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool sidebarCollapsed READ sidebarCollapsed NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal sidebarWidth READ sidebarWidth NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal sidebarShownWidth READ sidebarShownWidth NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool collapseToggle READ collapseToggle NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool sidebarHandle READ sidebarHandle NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal panelWidth READ panelWidth NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool dockedPanel READ dockedPanel NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool overlayPanel READ overlayPanel NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal overlayPanelWidth READ overlayPanelWidth NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool playerBar READ playerBar NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal contentStart READ contentStart NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal contentEnd READ contentEnd NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal sidebarX READ sidebarX NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal sidebarHandleX READ sidebarHandleX NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal contentX READ contentX NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal panelHandleX READ panelHandleX NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal panelX READ panelX NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal overlayPanelX READ overlayPanelX NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal overlayPanelHiddenX READ overlayPanelHiddenX NOTIFY layoutChanged FINAL)
    // "nowPlaying", "queue" or "devices".
    Q_PROPERTY(QString panelMode READ panelMode NOTIFY layoutChanged FINAL)

public:
    struct Services {
        settings::LayoutPrefsController& prefs;
        ui::TabletPanelOpen& tabletPanelOpen;
        ui::RightPanelAutoHidden& autoHidden;
        ui::CurrentLocation& location;
        ui::WindowFullscreen& fullscreen;
        AppRouter& router;
    };

    explicit WideShellModel(QObject* parent = nullptr);
    ~WideShellModel() override;

    void bind(const Services& services);

    int screenSize() const noexcept;
    void setScreenSize(int screenSize);
    qreal availableWidth() const noexcept { return inputs_.availableWidth; }
    void setAvailableWidth(qreal width);
    bool rightToLeft() const noexcept { return inputs_.rightToLeft; }
    void setRightToLeft(bool rightToLeft);

    const WideShellLayout& layout() const noexcept { return layout_; }
    const WideShellInputs& inputs() const noexcept { return inputs_; }
    bool listeningMode() const noexcept { return layout_.listeningMode; }
    bool sidebarCollapsed() const noexcept { return layout_.sidebarCollapsed; }
    qreal sidebarWidth() const noexcept { return layout_.sidebarWidth; }
    qreal sidebarShownWidth() const noexcept { return layout_.sidebarShownWidth; }
    bool collapseToggle() const noexcept { return layout_.collapseToggle; }
    bool sidebarHandle() const noexcept { return layout_.sidebarHandle; }
    qreal panelWidth() const noexcept { return layout_.panelWidth; }
    bool dockedPanel() const noexcept { return layout_.dockedPanel; }
    bool overlayPanel() const noexcept { return layout_.overlayPanel; }
    qreal overlayPanelWidth() const noexcept { return layout_.overlayPanelWidth; }
    bool playerBar() const noexcept { return layout_.playerBar; }
    qreal contentStart() const noexcept { return layout_.contentStart; }
    qreal contentEnd() const noexcept { return layout_.contentEnd; }
    qreal sidebarX() const noexcept { return layout_.sidebarX; }
    qreal sidebarHandleX() const noexcept { return layout_.sidebarHandleX; }
    qreal contentX() const noexcept { return layout_.contentX; }
    qreal contentWidth() const noexcept { return layout_.contentWidth; }
    qreal panelHandleX() const noexcept { return layout_.panelHandleX; }
    qreal panelX() const noexcept { return layout_.panelX; }
    qreal overlayPanelX() const noexcept { return layout_.overlayPanelX; }
    qreal overlayPanelHiddenX() const noexcept { return layout_.overlayPanelHiddenX; }
    QString panelMode() const;

    // One update of a drag on the sidebar's handle (horizontal movement in logical
    // pixels), and its end, which stores the result.
    Q_INVOKABLE void sidebarDrag(qreal dx);
    Q_INVOKABLE void sidebarDragEnd();
    Q_INVOKABLE void panelDrag(qreal dx);
    Q_INVOKABLE void panelDragEnd();
    // The sidebar's collapse toggle: flips the stored flag.
    Q_INVOKABLE void toggleSidebar();
    // The panel's close button and the scrim.
    Q_INVOKABLE void closePanel();
    // A sidebar destination: leaves listening mode first.
    Q_INVOKABLE void select(int index);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void inputsChanged();
    void layoutChanged();

private:
    double dir(double dx) const noexcept { return inputs_.rightToLeft ? -dx : dx; }
    void readServices();
    void relayout();
    void leaveListeningMode();
    void locationChanged(const QString& location);

    std::optional<Services> services_;
    QObject listening_;
    WideShellInputs inputs_;
    WideShellLayout layout_;
    QString lastLocation_;
    QString lastMode_;
};

}  // namespace lumora::shell
