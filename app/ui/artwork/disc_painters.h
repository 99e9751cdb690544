#pragma once

#include "ui/artwork/generated_artwork.h"

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace lumora::ui {

// The faces of the two disc styles, centred in a square of side s (R = s / 2).
namespace disc {

// The CD's cover shows on the ring between this share of the radius and the rim.
inline constexpr double kCdHoleRatio = 0.38;
// The record's label is a circle of this share of the side, in a dark ring 6 px wider.
inline constexpr double kLabelRatio = 0.33;
// The shadow under a disc: a circle of 0.96 R, 0.05 s low, blurred with sigma 18.
inline constexpr double kShadowRadiusRatio = 0.96;
inline constexpr double kShadowDrop = 0.05;
inline constexpr double kShadowSigma = 18.0;
double shadowStrength(bool cd) noexcept;

// The black record with its grooves and a faint sheen.
void paintVinyl(QPainter& painter, const QRectF& square);
// The spindle hole over the record's label.
void paintVinylHole(QPainter& painter, const QRectF& square);
// The CD's finish drawn over its cover: iridescent sheen, clear hub rings, the edge of
// the centre hole and the rim.
void paintCdFinish(QPainter& painter, const QRectF& square);

// What the cover of a face is: the picture, or the placeholder of the seed.
struct Cover {
    QImage picture;  // null: the placeholder
    GeneratedArtworkColors placeholder;
    QString glyphFamily;
};

// The whole face: for a CD the cover on its ring under the finish; for a record the
// record, the label (the cover as a circle) and the hole.
void paintDiscFace(QPainter& painter, const QRectF& square, const Cover& cover, bool cd);

}  // namespace disc

}  // namespace lumora::ui
