#pragma once

// The sizes, thresholds and colours of the player bar, the transport rows and the mini
// player, as pure functions, and the QML singleton that serves them to the views.

#include "features/player/quality_rules.h"

#include <QColor>
#include <QObject>
#include <QString>

class QJSEngine;
class QQmlEngine;

namespace lumora::player_views {

// The transport row's sizes for an icon size s (halves round away from zero).
struct TransportSizes {
    double icon = 0;          // s
    double sideTap = 0;       // s + 12, the side buttons' square
    double gap = 0;           // round(0.4 s)
    double playDiameter = 0;  // round(s / 0.62)

    friend bool operator==(const TransportSizes&, const TransportSizes&) = default;
};
TransportSizes transportSizes(double iconSize) noexcept;

// The full player's play disc: round(36 / 0.62).
constexpr double kPlayerControlsPlaySize = 58;

// What the player bar's right-hand controls hold at their area's width and the window's.
struct RightControlsLayout {
    bool quality = false;       // a known format and an area of at least 400
    bool devices = false;       // an area of at least 240
    bool inlineVolume = false;  // a window of at least 1100; else the pop-up button

    friend bool operator==(const RightControlsLayout&, const RightControlsLayout&) = default;
};
RightControlsLayout rightControlsLayout(double areaWidth, double windowWidth,
                                        bool hasFormat) noexcept;

// A horizontal swipe on the mini player at velocity px/s (0 when unknown).
enum class SwipeCommand { none, previous, next };
SwipeCommand swipeCommand(double velocity, bool rightToLeft) noexcept;

// WCAG's contrast ratio of two colours (1 .. 21).
double contrastRatio(const QColor& a, const QColor& b) noexcept;
// Of the primary text and the background colour, the one further from the card in
// relative luminance (ties: the text colour).
QColor progressContrastColor(const QColor& textPrimary, const QColor& background,
                             const QColor& card) noexcept;
// The line's track: the contrast colour at 30 %.
QColor progressTrackColor(const QColor& contrast);
// The primary colour where it stands out from the card (ratio at least 2), else contrast.
QColor progressFillColor(const QColor& primary, const QColor& contrast,
                         const QColor& card) noexcept;

// The mini player's card: the opaque background blended toward the artwork's colour
// (0.55 dark, 0.35 light), or the raised surface when artwork colours are off.
QColor miniCardColor(bool fromArtwork, const QColor& backgroundOpaque, const QColor& artwork,
                     bool dark, const QColor& raisedOpaque) noexcept;

// position / duration within 0..1 (whole milliseconds); 0 without a duration.
double playbackFraction(double positionMs, double durationMs) noexcept;

// The player views' rules for QML (the singleton `PlayerViewRules`).
class PlayerViewRules final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    static PlayerViewRules* create(QQmlEngine*, QJSEngine*) { return new PlayerViewRules; }

    Q_INVOKABLE double transportTap(double iconSize) const noexcept {
        return transportSizes(iconSize).sideTap;
    }
    Q_INVOKABLE double transportGap(double iconSize) const noexcept {
        return transportSizes(iconSize).gap;
    }
    Q_INVOKABLE double transportPlayDiameter(double iconSize) const noexcept {
        return transportSizes(iconSize).playDiameter;
    }
    Q_INVOKABLE double playerControlsPlaySize() const noexcept { return kPlayerControlsPlaySize; }
    Q_INVOKABLE bool showsQuality(double areaWidth, bool hasFormat) const noexcept {
        return rightControlsLayout(areaWidth, 0, hasFormat).quality;
    }
    Q_INVOKABLE bool showsDevices(double areaWidth) const noexcept {
        return rightControlsLayout(areaWidth, 0, false).devices;
    }
    Q_INVOKABLE bool inlineVolume(double windowWidth) const noexcept {
        return rightControlsLayout(0, windowWidth, false).inlineVolume;
    }
    // Whether something needing `needed` px shows whole in `available` px.
    Q_INVOKABLE bool fits(double needed, double available) const noexcept {
        return needed <= available;
    }
    // -1 previous, 1 next, 0 nothing.
    Q_INVOKABLE int swipe(double velocity, bool rightToLeft) const noexcept;
    Q_INVOKABLE QColor progressContrast(const QColor& textPrimary, const QColor& background,
                                        const QColor& card) const noexcept {
        return progressContrastColor(textPrimary, background, card);
    }
    Q_INVOKABLE QColor progressTrack(const QColor& contrast) const {
        return progressTrackColor(contrast);
    }
    Q_INVOKABLE QColor progressFill(const QColor& primary, const QColor& contrast,
                                    const QColor& card) const noexcept {
        return progressFillColor(primary, contrast, card);
    }
    Q_INVOKABLE QColor miniCard(bool fromArtwork, const QColor& backgroundOpaque,
                                const QColor& artwork, bool dark,
                                const QColor& raisedOpaque) const noexcept {
        return miniCardColor(fromArtwork, backgroundOpaque, artwork, dark, raisedOpaque);
    }
    Q_INVOKABLE double fraction(double positionMs, double durationMs) const noexcept {
        return playbackFraction(positionMs, durationMs);
    }
    // The tone's colour; tone is a SignalBadgeTone.
    Q_INVOKABLE QColor toneColor(int tone, const QColor& primary, const QColor& textSecondary,
                                 const QColor& error) const noexcept {
        return signalBadgeToneColor(static_cast<SignalBadgeTone>(tone), primary, textSecondary,
                                    error);
    }
    // The short label's colour: 45 % of the way from the primary to the primary text colour.
    Q_INVOKABLE QColor qualityLabelColor(const QColor& primary,
                                         const QColor& textPrimary) const noexcept;
    // Texts by state, as localisation ids.
    Q_INVOKABLE QString shuffleTooltipId(bool on) const;
    // repeat: PlayerState's Repeat (0 off, 1 all, 2 one).
    Q_INVOKABLE QString repeatTooltipId(int repeat) const;
};

}  // namespace lumora::player_views
