/*
 * Turns the stored preferences, the panel flags, the row's width and any running column drag into
 * the positions and widths of a wide window's columns. One function computes a whole layout from
 * an inputs struct without side effects; the model keeps the current inputs and layout, and its
 * setters, drags and service listeners change the inputs and then recompute. A drag lives only in
 * the inputs until it ends, when the result goes to the preferences. Before services are bound the
 * model still lays out from its default inputs, but stores nothing and opens nothing.
 */
#include "shell/wide_shell_model.h"

#include "core/app_logger.h"
#include "core/service_container.h"
#include "core/settings/layout_prefs_controller.h"
#include "shell/app_pages.h"
#include "shell/app_router.h"
#include "ui/context/app_context.h"
#include "ui/context/current_location.h"
#include "ui/player/listening_mode.h"
#include "ui/player/right_panel.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <exception>

namespace lumora::shell {

namespace {

using settings::kMaxPanelWidth;
using settings::kMinPanelWidth;

// The sidebar and the right panel share these bounds. NaN is caught first because it compares
// false with both limits and std::clamp would hand it through.
double clampedWidth(double dragged, double fallback) noexcept {
    return std::isnan(dragged) ? fallback : std::clamp(dragged, kMinPanelWidth, kMaxPanelWidth);
}

void logFailure(const Result<void>& result) {
    if (!result)
        appLogger().warning(QStringLiteral("Could not store the window layout"),
                            result.error().message);
}

// Values from 2 up mean desktop and everything below means tablet, so a 0 written to screenSize
// reads back as 1.
ui::ScreenSize wideClass(int windowClass) noexcept {
    return windowClass >= 2 ? ui::ScreenSize::desktop : ui::ScreenSize::tablet;
}

}  // namespace

WideShellLayout layoutWideShell(const WideShellInputs& in) noexcept {
    const settings::LayoutPrefs& p = in.prefs;
    const bool desktop = in.screen == ui::ScreenSize::desktop;
    WideShellLayout out;
    out.listeningMode = p.listeningMode;

    // Tablet width and listening mode force the narrow sidebar whatever is stored. During a drag
    // the raw width decides: from 300, a drag of -80 gives 220, below 232, so the sidebar
    // collapses, and moving back 20 expands it again.
    if (!desktop || p.listeningMode)
        out.sidebarCollapsed = true;
    else if (in.sidebarDrag)
        out.sidebarCollapsed = *in.sidebarDrag < kSidebarCollapseBelow;
    else
        out.sidebarCollapsed = p.sidebarCollapsed;
    out.sidebarWidth =
        in.sidebarDrag ? clampedWidth(*in.sidebarDrag, p.sidebarWidth) : p.sidebarWidth;
    // sidebarWidth keeps the expanded width even while collapsed; the columns after the sidebar
    // are placed by this one.
    out.sidebarShownWidth = out.sidebarCollapsed ? kCollapsedSidebarWidth : out.sidebarWidth;
    out.collapseToggle = desktop && !p.listeningMode;
    out.sidebarHandle = desktop && !p.listeningMode;

    // The fallback is clamped too, since a NaN drag would otherwise bring in a stored width
    // outside the bounds.
    out.panelWidth = clampedWidth(in.panelDrag.value_or(p.rightPanelWidth),
                                  std::clamp(p.rightPanelWidth, kMinPanelWidth, kMaxPanelWidth));
    // Docked and floating exclude each other: docked needs desktop without autoHidden, floating
    // needs the opposite. Each follows its own open flag, so closing one leaves the other's state
    // alone.
    out.dockedPanel = desktop && p.rightPanelOpen && !in.autoHidden && !p.listeningMode;
    out.overlayPanel = (!desktop || in.autoHidden) && in.tabletPanelOpen && !p.listeningMode;
    // In a row of 300 the floating card gets at most 255. The inner max keeps the width from going
    // negative before the row has a size.
    out.overlayPanelWidth =
        std::min(out.panelWidth, std::max(0.0, kOverlayPanelShare * in.availableWidth));
    out.playerBar = !p.listeningMode;

    // The sidebar's handle fills the gap after it; without one the content keeps a gap.
    out.contentStart = out.sidebarHandle ? 0 : kShellGap;
    out.contentEnd = out.dockedPanel ? 0 : kShellGap;

    // Left to right first, then mirrored about the row's middle.
    const double row = in.availableWidth;
    // With a row of 1200, a sidebar of 300 and a docked panel of 320, the sidebar ends at 308 and
    // its handle fills 308 to 316, where the content starts. The panel stands at 872 and its
    // handle at 864, which leaves the content 548.
    const double handle = kShellGap;
    const double sidebarEnd = kShellGap + out.sidebarShownWidth;
    out.panelX = row - kShellGap - out.panelWidth;
    out.panelHandleX = out.panelX - handle;
    out.contentX = sidebarEnd + (out.sidebarHandle ? handle : 0) + out.contentStart;
    const double contentEnd = out.dockedPanel ? out.panelHandleX : row - out.contentEnd;
    out.contentWidth = std::max(0.0, contentEnd - out.contentX);
    out.sidebarHandleX = sidebarEnd;
    out.overlayPanelX = row - kShellGap - out.overlayPanelWidth;
    out.overlayPanelHiddenX = row;
    if (in.rightToLeft) {
        // A column's left edge becomes the mirror of its right edge, so the width must be final
        // before this runs. In a row of 1200 a 320 wide card hidden at 1200 moves to -320, just
        // outside the left edge.
        auto mirror = [row](double& x, double width) { x = row - x - width; };
        mirror(out.sidebarX, out.sidebarShownWidth);
        mirror(out.sidebarHandleX, handle);
        mirror(out.contentX, out.contentWidth);
        mirror(out.panelHandleX, handle);
        mirror(out.panelX, out.panelWidth);
        mirror(out.overlayPanelX, out.overlayPanelWidth);
        mirror(out.overlayPanelHiddenX, out.overlayPanelWidth);
    }
    return out;
}

void selectTab(AppRouter& router, int index) {
    const bool settingsTab = index == static_cast<int>(AppTab::settings);
    // The second argument asks for the tab's first location. The current tab counts as chosen
    // again only while the shell is shown; otherwise selecting it brings back the pages it had.
    router.switchBranch(index,
                        settingsTab || (router.shellShown() && index == router.currentBranch()));
}

bool isSettingsLocation(const QString& location) {
    // The query and fragment are cut off first, so "/settings?x=1" matches. The slash in the
    // prefix test keeps a path such as "/settingsfoo" out.
    const QString path = location.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    return path == QLatin1String("/settings") || path.startsWith(QLatin1String("/settings/"));
}

WideShellModel::WideShellModel(QObject* parent) : QObject(parent) {
    layout_ = layoutWideShell(inputs_);
}

WideShellModel::~WideShellModel() = default;

void WideShellModel::bind(const Services& services) {
    QObject::disconnect(&listening_, nullptr, nullptr, nullptr);
    services_.emplace(services);
    auto update = [this] {
        readServices();
        relayout();
    };
    connect(&services.prefs.holder(), &ValueHolderBase::changed, &listening_, update);
    connect(&services.tabletPanelOpen.holder(), &ValueHolderBase::changed, &listening_, update);
    connect(&services.autoHidden.holder(), &ValueHolderBase::changed, &listening_, update);
    // Taken before listening starts, so that the first reported change is compared with the
    // location that was current at binding.
    lastLocation_ = services.location.value();
    services.location.holder().listen(
        &listening_, [this](const QString& location) { locationChanged(location); });
    update();
}

void WideShellModel::componentComplete() {
    setRightToLeft(QGuiApplication::isRightToLeft());
    // Connected before the check for bound services, so a model bound by hand follows the text
    // direction as well.
    connect(qGuiApp, &QGuiApplication::layoutDirectionChanged, this,
            [this] { setRightToLeft(QGuiApplication::isRightToLeft()); });
    if (services_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    try {
        ServiceContainer& c = context->services();
        bind({c.get<settings::LayoutPrefsController>(), c.get<ui::TabletPanelOpen>(),
              c.get<ui::RightPanelAutoHidden>(), c.get<ui::CurrentLocation>(),
              c.get<ui::WindowFullscreen>(), c.get<AppRouter>()});
    } catch (const std::exception& e) {
        // A service that cannot be had leaves the model unbound with its default preferences
        // instead of letting the exception escape into QML.
        appLogger().error(QStringLiteral("Wide shell unavailable"), QString::fromUtf8(e.what()));
    }
}

int WideShellModel::screenSize() const noexcept {
    return inputs_.screen == ui::ScreenSize::desktop ? 2 : 1;
}

void WideShellModel::setScreenSize(int screenSize) {
    const ui::ScreenSize next = wideClass(screenSize);
    if (next == inputs_.screen)
        return;
    inputs_.screen = next;
    emit inputsChanged();
    relayout();
}

void WideShellModel::setAvailableWidth(qreal width) {
    if (width == inputs_.availableWidth)
        return;
    inputs_.availableWidth = width;
    emit inputsChanged();
    relayout();
}

void WideShellModel::setRightToLeft(bool rightToLeft) {
    if (rightToLeft == inputs_.rightToLeft)
        return;
    inputs_.rightToLeft = rightToLeft;
    emit inputsChanged();
    relayout();
}

QString WideShellModel::panelMode() const {
    return settings::enumName(inputs_.prefs.rightPanelMode);
}

void WideShellModel::sidebarDrag(qreal dx) {
    const settings::LayoutPrefs& p = inputs_.prefs;
    // The first step starts from the width on screen according to the preferences. A collapsed
    // sidebar starts at 72 and so needs 160 pixels of movement to reach 232 and open. Later steps
    // add to the unclamped sum, which keeps the handle in step with the pointer after it has run
    // past a limit.
    const double start =
        inputs_.sidebarDrag.value_or(p.sidebarCollapsed ? kCollapsedSidebarWidth : p.sidebarWidth);
    inputs_.sidebarDrag = start + dir(dx);
    relayout();
}

void WideShellModel::sidebarDragEnd() {
    // The drag is cleared before anything is stored, so a relayout set off by the store no longer
    // sees it.
    const std::optional<double> dragged = std::exchange(inputs_.sidebarDrag, std::nullopt);
    if (dragged && services_) {
        // NaN counts as wide enough: the stored width then stays.
        if (!(*dragged < kSidebarCollapseBelow)) {
            logFailure(services_->prefs.setSidebarCollapsed(false));
            logFailure(services_->prefs.setSidebarWidth(*dragged));
        } else {
            // The width is not written here, so expanding the sidebar later restores the one it
            // had before the drag.
            logFailure(services_->prefs.setSidebarCollapsed(true));
        }
    }
    // Done even when storing failed or no services are bound: the drag is gone and the layout must
    // fall back to the stored values.
    readServices();
    relayout();
}

void WideShellModel::panelDrag(qreal dx) {
    // The panel sits at the end edge: moving its handle toward the start widens it.
    const double start = inputs_.panelDrag.value_or(inputs_.prefs.rightPanelWidth);
    inputs_.panelDrag = start - dir(dx);
    relayout();
}

void WideShellModel::panelDragEnd() {
    const std::optional<double> dragged = std::exchange(inputs_.panelDrag, std::nullopt);
    if (dragged && services_)
        logFailure(services_->prefs.setRightPanelWidth(*dragged));
    readServices();
    relayout();
}

void WideShellModel::toggleSidebar() {
    // Flips the preference, not the shown state, which a narrow window can force. The new layout
    // arrives through the preference listener.
    if (services_)
        logFailure(services_->prefs.setSidebarCollapsed(!inputs_.prefs.sidebarCollapsed));
}

void WideShellModel::closePanel() {
    if (!services_)
        return;
    // The same condition that picks the docked panel in layoutWideShell, so the flag cleared
    // belongs to the panel on screen.
    if (inputs_.screen == ui::ScreenSize::desktop && !inputs_.autoHidden)
        logFailure(services_->prefs.setRightPanelOpen(false));
    else
        services_->tabletPanelOpen.set(false);
}

void WideShellModel::select(int index) {
    if (!services_)
        return;
    if (inputs_.prefs.listeningMode)
        leaveListeningMode();
    selectTab(services_->router, index);
}

void WideShellModel::readServices() {
    if (!services_)
        return;
    inputs_.prefs = services_->prefs.value();
    inputs_.tabletPanelOpen = services_->tabletPanelOpen.value();
    inputs_.autoHidden = services_->autoHidden.value();
}

void WideShellModel::relayout() {
    const WideShellLayout next = layoutWideShell(inputs_);
    // The mode is read from the inputs; a change of it alone must reach the view too.
    const bool modeChanged = panelMode() != lastMode_;
    // Unchanged results stay silent, for example while a panel drag moves on beyond its maximum
    // width.
    if (next == layout_ && !modeChanged)
        return;
    layout_ = next;
    lastMode_ = panelMode();
    emit layoutChanged();
}

void WideShellModel::leaveListeningMode() {
    // Needs bound services; both callers check for them first.
    ui::setListeningMode(services_->prefs, services_->fullscreen, false);
}

void WideShellModel::locationChanged(const QString& location) {
    // The remembered location advances even when nothing else happens. An empty location on either
    // side does not count as navigation, so the first real location leaves listening mode on.
    const QString previous = std::exchange(lastLocation_, location);
    if (services_ && inputs_.prefs.listeningMode && !previous.isEmpty() && !location.isEmpty() &&
        previous != location)
        leaveListeningMode();
}

}  // namespace lumora::shell
