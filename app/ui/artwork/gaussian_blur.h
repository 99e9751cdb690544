#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace lumora::ui {

// The normalised weights of a Gaussian of standard deviation sigma, from -radius to
// +radius where radius = ceil(3 sigma); a single 1 for sigma <= 0.
std::vector<float> gaussianKernel(double sigma);

// The index that reads position i of a row of n pixels with mirrored edges (the edge
// pixel repeats: ... 2 1 0 | 0 1 2 ... n-1 | n-1 n-2 ...).
int mirroredIndex(int i, int n) noexcept;

// A copy of image blurred by a separable Gaussian of standard deviation sigma pixels
// in both directions, with mirrored edges, as premultiplied ARGB.
QImage gaussianBlur(const QImage& image, double sigma);

// Blurred backdrops are made from a picture at most this many pixels on its longer side.
inline constexpr int kBlurSourceSide = 96;

// The small size a picture is blurred at: scaled so that its longer side is 96, each
// side rounded and held to 1..96.
QSize blurTargetSize(QSize picture) noexcept;

// The blurred copy of a picture file (decoded at blurTargetSize); none when the file
// cannot be read, is refused or does not decode.
std::optional<QImage> blurArtworkFile(const QString& path, double sigma);

}  // namespace lumora::ui
