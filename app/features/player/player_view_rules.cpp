/*
 * Works out what the player bar, transport rows and mini player show, from sizes and width
 * thresholds to swipe direction, colours and the progress fraction. The free functions keep no
 * state, so a result depends on the arguments alone. The singleton's methods mostly forward to
 * them and turn enums and states into plain numbers or text ids for QML. The progress colours
 * build on each other: the contrast colour picked first is faded for the track and is the fallback
 * for the fill.
 */
#include "features/player/player_view_rules.h"

#include "ui/artwork/generated_artwork.h"
#include "ui/theme/app_colors.h"

#include <algorithm>
#include <cmath>

namespace lumora::player_views {

namespace {

constexpr double kQualityArea = 400;
constexpr double kDevicesArea = 240;
constexpr double kInlineVolumeWindow = 1100;
constexpr double kSwipeVelocity = 300;

}  // namespace

// An icon size of 36 gives side squares of 48, a gap of 14 (from 14.4) and a play disc of 58 (from
// 58.06).
TransportSizes transportSizes(double s) noexcept {
    return {s, s + 12, std::round(0.4 * s), std::round(s / 0.62)};
}

RightControlsLayout rightControlsLayout(double areaWidth, double windowWidth,
                                        bool hasFormat) noexcept {
    // The limits are inclusive. The three fields don't depend on each other, so the QML methods
    // pass 0 or false for the inputs their own field ignores.
    return {hasFormat && areaWidth >= kQualityArea, areaWidth >= kDevicesArea,
            windowWidth >= kInlineVolumeWindow};
}

SwipeCommand swipeCommand(double v, bool rightToLeft) noexcept {
    if (v == 0 || std::abs(v) < kSwipeVelocity)
        return SwipeCommand::none;
    // The sign of v is a screen direction, so the reading direction decides its meaning: 400 gives
    // previous left to right, but next right to left.
    const bool towardEnd = rightToLeft ? v < 0 : v > 0;
    // Swiping toward the reading direction's end brings the previous track back.
    return towardEnd ? SwipeCommand::previous : SwipeCommand::next;
}

double contrastRatio(const QColor& a, const QColor& b) noexcept {
    const double la = ui::relativeLuminance(a);
    const double lb = ui::relativeLuminance(b);
    // The 0.05 keeps the divisor above zero for black: white on black is 1.05 / 0.05 = 21. Taking
    // max and min makes the order of the colours irrelevant.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor progressContrastColor(const QColor& textPrimary, const QColor& background,
                             const QColor& card) noexcept {
    const double lc = ui::relativeLuminance(card);
    const double text = std::abs(ui::relativeLuminance(textPrimary) - lc);
    const double back = std::abs(ui::relativeLuminance(background) - lc);
    return back > text ? background : textPrimary;
}

QColor progressTrackColor(const QColor& contrast) {
    return ui::withAlpha(contrast, 0.3);
}

QColor progressFillColor(const QColor& primary, const QColor& contrast,
                         const QColor& card) noexcept {
    return contrastRatio(primary, card) >= 2 ? primary : contrast;
}

QColor miniCardColor(bool fromArtwork, const QColor& backgroundOpaque, const QColor& artwork,
                     bool dark, const QColor& raisedOpaque) noexcept {
    if (!fromArtwork)
        return raisedOpaque;
    return ui::mix(backgroundOpaque, artwork, dark ? 0.55 : 0.35);
}

double playbackFraction(double positionMs, double durationMs) noexcept {
    const double duration = std::trunc(durationMs);
    // Written as a negation so that a NaN duration also ends here, as does one under a
    // millisecond, which truncates to 0.
    if (!(duration > 0))
        return 0;
    // A position of 1500.7 in 6000.9 gives 1500 / 6000 = 0.25; one past the end stays at 1.
    return std::clamp(std::trunc(positionMs) / duration, 0.0, 1.0);
}

int PlayerViewRules::swipe(double velocity, bool rightToLeft) const noexcept {
    switch (swipeCommand(velocity, rightToLeft)) {
        case SwipeCommand::previous:
            return -1;
        case SwipeCommand::next:
            return 1;
        case SwipeCommand::none:
            break;
    }
    return 0;
}

QColor PlayerViewRules::qualityLabelColor(const QColor& primary,
                                          const QColor& textPrimary) const noexcept {
    return ui::mix(primary, textPrimary, 0.45);
}

QString PlayerViewRules::shuffleTooltipId(bool on) const {
    // QT_TRID_NOOP only marks the id for the translation tools; the id itself is returned, not a
    // translated text.
    return QString::fromLatin1(on ? QT_TRID_NOOP("player.shuffle.on")
                                  : QT_TRID_NOOP("player.shuffle.off"));
}

QString PlayerViewRules::repeatTooltipId(int repeat) const {
    switch (repeat) {
        case 1:
            return QString::fromLatin1(QT_TRID_NOOP("player.repeat.all"));
        case 2:
            return QString::fromLatin1(QT_TRID_NOOP("player.repeat.one"));
        // Any value other than 1 or 2 reads as off.
        default:
            return QString::fromLatin1(QT_TRID_NOOP("player.repeat.off"));
    }
}

}  // namespace lumora::player_views
