/*
 * Decides whether the right panel shows and what a toggle changes, from its mode, a docked and a
 * floating open flag, and whether the current location hides it. The free functions work on a
 * RightPanelInputs value alone. RightPanelControl gathers that value, writes the resulting change
 * to the preferences or to TabletPanelOpen, and announces new inputs. RightPanelState follows one
 * control for a given mode and screen size and reduces the answer to a single showing flag.
 */
#include "ui/player/right_panel.h"

#include "core/app_logger.h"
#include "core/settings/layout_prefs_controller.h"
#include "ui/context/app_context.h"
#include "ui/context/current_location.h"

#include <QQmlEngine>

namespace lumora::ui {

namespace {

using settings::RightPanelMode;

// Matches whole path segments: "/settings" and "/settings/audio" are under "/settings",
// "/settingsx" is not. The size check must come before at(), which needs a valid index.
bool isAtOrUnder(QStringView path, QLatin1String root) {
    return path == root ||
           (path.startsWith(root) && path.size() > root.size() && path.at(root.size()) == u'/');
}

// Numbers other than 0 and 1, negative ones included, count as desktop.
ScreenSize sizeOf(int windowClass) noexcept {
    switch (windowClass) {
        case 0:
            return ScreenSize::mobile;
        case 1:
            return ScreenSize::tablet;
        default:
            return ScreenSize::desktop;
    }
}

// A failed write is only logged, so the remaining steps of a toggle still run.
void logPanelFailure(const Result<void>& result) {
    if (!result)
        appLogger().warning(QStringLiteral("Could not store the panel layout"),
                            result.error().message);
}

}  // namespace

bool isRightPanelAutoHiddenAt(const QString& location) {
    if (location.isEmpty())
        return false;
    const QStringView path = locationPath(location);
    if (isAtOrUnder(path, QLatin1String("/settings")) ||
        isAtOrUnder(path, QLatin1String("/lum/stats")))
        return true;
    // One leading "search", "library" or "lum" is skipped before the page name is checked.
    // "/quality/5" and "/search/quality/5" both hide the panel; "/library" alone has nothing after
    // the prefix and does not.
    const QList<QStringView> parts = path.split(u'/', Qt::SkipEmptyParts);
    qsizetype first = 0;
    if (!parts.isEmpty() && (parts[0] == u"search" || parts[0] == u"library" || parts[0] == u"lum"))
        first = 1;
    if (first >= parts.size())
        return false;
    return parts[first] == u"spectrum" || parts[first] == u"quality";
}

// An auto-hidden page is treated as a tablet, where the panel floats. The docked flag is then
// ignored but not changed, so a docked panel returns when the user leaves the page.
ScreenSize effectivePanelClass(ScreenSize screen, bool autoHidden) noexcept {
    return autoHidden ? ScreenSize::tablet : screen;
}

bool isRightPanelShowing(const RightPanelInputs& in, ScreenSize screen,
                         RightPanelMode mode) noexcept {
    if (mode != in.mode)
        return false;
    // On a desktop with dockedOpen true and tabletOpen false, an auto-hidden page reads tabletOpen
    // and the panel is not showing. Mobile uses the docked flag unless the page hides the panel.
    return effectivePanelClass(screen, in.autoHidden) == ScreenSize::tablet ? in.tabletOpen
                                                                            : in.dockedOpen;
}

RightPanelChange toggleRightPanel(const RightPanelInputs& in, ScreenSize screen,
                                  RightPanelMode mode) noexcept {
    const bool floating = effectivePanelClass(screen, in.autoHidden) == ScreenSize::tablet;
    // Asking for another mode while the panel is open counts as not showing, so the panel switches
    // instead of closing. A second toggle with that mode then closes it and leaves the mode alone.
    const bool showing = (floating ? in.tabletOpen : in.dockedOpen) && in.mode == mode;
    RightPanelChange change;
    if (!showing && mode != in.mode)
        change.mode = mode;
    // Only the flag in use is set; the other stays empty in the change, so the caller leaves its
    // value as it is.
    if (floating)
        change.tabletOpen = !showing;
    else
        change.dockedOpen = !showing;
    return change;
}

// Computed from the current location at once, so the value is right before the first navigation.
RightPanelAutoHidden::RightPanelAutoHidden(CurrentLocation& location)
    : holder_(isRightPanelAutoHiddenAt(location.value())) {
    location.holder().listen(
        &context_, [this](const QString& value) { holder_.set(isRightPanelAutoHiddenAt(value)); });
}

RightPanelControl::RightPanelControl(settings::LayoutPrefsController& prefs,
                                     TabletPanelOpen& tabletOpen, RightPanelAutoHidden& autoHidden,
                                     QObject* parent)
    : QObject(parent), prefs_(prefs), tabletOpen_(tabletOpen), autoHidden_(autoHidden) {
    // Announced only when something the panel reads changes.
    auto last = std::make_shared<RightPanelInputs>(inputs());
    // connect() copies this lambda three times. The shared pointer gives the copies one common
    // snapshot; with one each, a change seen by one copy would leave the others comparing with old
    // inputs.
    auto announce = [this, last] {
        const RightPanelInputs now = inputs();
        if (now.mode == last->mode && now.dockedOpen == last->dockedOpen &&
            now.tabletOpen == last->tabletOpen && now.autoHidden == last->autoHidden)
            return;
        *last = now;
        // The snapshot is already updated, so a slot that causes a further change is compared with
        // the new inputs.
        emit changed();
    };
    connect(&prefs.holder(), &ValueHolderBase::changed, this, announce);
    connect(&tabletOpen.holder(), &ValueHolderBase::changed, this, announce);
    connect(&autoHidden.holder(), &ValueHolderBase::changed, this, announce);
}

RightPanelControl* RightPanelControl::create(QQmlEngine* engine, QJSEngine*) {
    return AppContext::singleton<RightPanelControl>(engine, "RightPanelControl");
}

RightPanelInputs RightPanelControl::inputs() const {
    const settings::LayoutPrefs& p = prefs_.value();
    // Filled by position, so the order must match the members of RightPanelInputs; swapped flags
    // would still compile.
    return {p.rightPanelMode, p.rightPanelOpen, tabletOpen_.value(), autoHidden_.value()};
}

QString RightPanelControl::mode() const {
    return settings::enumName(prefs_.value().rightPanelMode);
}

bool RightPanelControl::dockedOpen() const {
    return prefs_.value().rightPanelOpen;
}

bool RightPanelControl::isShowing(ScreenSize screen, RightPanelMode mode) const {
    return isRightPanelShowing(inputs(), screen, mode);
}

void RightPanelControl::toggle(ScreenSize screen, RightPanelMode mode) {
    // Decided from one snapshot, because the writes below change the inputs one after another and
    // may announce in between.
    const RightPanelChange change = toggleRightPanel(inputs(), screen, mode);
    // The mode goes first, so a closed panel doesn't open for a moment with its former content.
    if (change.mode)
        logPanelFailure(prefs_.setRightPanelMode(*change.mode));
    if (change.dockedOpen)
        logPanelFailure(prefs_.setRightPanelOpen(*change.dockedOpen));
    if (change.tabletOpen)
        tabletOpen_.set(*change.tabletOpen);
}

bool RightPanelControl::isShowing(int screenSize, const QString& mode) const {
    // An unknown mode name reads as not showing, and the matching toggle() ignores it.
    const auto m = modeNamed(mode);
    return m && isShowing(sizeOf(screenSize), *m);
}

void RightPanelControl::toggle(int screenSize, const QString& mode) {
    if (const auto m = modeNamed(mode))
        toggle(sizeOf(screenSize), *m);
}

void RightPanelControl::setMode(const QString& mode) {
    // Doesn't go through modeNamed(), so an empty name is not taken as the current mode here.
    if (const auto m = settings::enumFromName<RightPanelMode>(mode))
        logPanelFailure(prefs_.setRightPanelMode(*m));
}

void RightPanelControl::setTabletOpen(bool open) {
    tabletOpen_.set(open);
}

std::optional<RightPanelMode> RightPanelControl::modeNamed(const QString& name) const {
    // An empty name means whichever mode is stored at the time of the call, so the mode always
    // matches and only the open flags decide.
    if (name.isEmpty())
        return prefs_.value().rightPanelMode;
    return settings::enumFromName<RightPanelMode>(name);
}

RightPanelState::RightPanelState(QObject* parent) : QObject(parent) {}

void RightPanelState::bind(RightPanelControl& control) {
    // Without this, the former control would go on triggering refresh() after a rebind.
    if (control_)
        disconnect(control_, nullptr, this, nullptr);
    control_ = &control;
    connect(&control, &RightPanelControl::changed, this, &RightPanelState::refresh);
    // The control announces later changes only, so the present answer has to be fetched here.
    refresh();
}

void RightPanelState::setMode(const QString& mode) {
    if (mode == mode_)
        return;
    mode_ = mode;
    emit inputsChanged();
    refresh();
}

void RightPanelState::setScreenSize(int screenSize) {
    if (screenSize == screenSize_)
        return;
    screenSize_ = screenSize;
    emit inputsChanged();
    refresh();
}

void RightPanelState::toggle() {
    if (control_)
        control_->toggle(screenSize_, mode_);
}

void RightPanelState::componentComplete() {
    // A control bound before completion is kept.
    if (control_)
        return;
    if (AppContext* context = AppContext::of(this)) {
        try {
            // If this throws, control_ stays unset: showing remains false and toggle() does
            // nothing.
            bind(context->services().get<RightPanelControl>());
        } catch (const std::exception& e) {
            appLogger().error(QStringLiteral("Right panel unavailable"),
                              QString::fromUtf8(e.what()));
        }
    }
}

void RightPanelState::refresh() {
    // Evaluated afresh at each call, so changes in mode_, screenSize_ or the control need no
    // separate handling; showingChanged goes out only when the answer flips.
    const bool showing = control_ && control_->isShowing(screenSize_, mode_);
    if (showing == showing_)
        return;
    showing_ = showing;
    emit showingChanged();
}

}  // namespace lumora::ui
