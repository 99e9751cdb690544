#pragma once

#include <QColor>
#include <QImage>

namespace lumora::meters {

// A lit lamp's halo: a filled circle of radius blurred by a Gaussian of sigma (logical
// pixels), made at deviceScale pixels per logical pixel. The circle's centre is the
// image's centre.
QImage renderMeterGlow(double radius, double sigma, const QColor& colour, double deviceScale);

}  // namespace lumora::meters
