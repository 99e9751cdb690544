/*
 * Blurs images with a Gaussian and makes small blurred copies of picture files. A file is checked,
 * decoded at a reduced size and then blurred, and a failure at one of these steps gives no image.
 * The blur runs along rows first and then along columns, which gives the same result as a square
 * kernel at far less cost. Values stay in floating point between the passes, so they are rounded
 * to bytes once, at the end.
 */
#include "ui/artwork/gaussian_blur.h"

#include "ui/artwork/image_decode.h"
#include "ui/artwork/thumbnail_names.h"

#include <algorithm>
#include <cmath>

namespace lumora::ui {

std::vector<float> gaussianKernel(double sigma) {
    // Written as a negation so that NaN also ends here.
    if (!(sigma > 0.0))
        return {1.0f};
    // A sigma of 4 gives a radius of 12 and 25 weights.
    const int radius = static_cast<int>(std::ceil(3.0 * sigma));
    std::vector<float> weights(2 * radius + 1);
    double sum = 0.0;
    for (int i = -radius; i <= radius; ++i) {
        const double w = std::exp(-(double(i) * i) / (2.0 * sigma * sigma));
        weights[i + radius] = static_cast<float>(w);
        sum += w;
    }
    // The weights now add up to 1, so an area of one colour keeps its brightness.
    for (float& w : weights)
        w = static_cast<float>(w / sum);
    return weights;
}

int mirroredIndex(int i, int n) noexcept {
    if (n <= 1)
        return 0;
    const int period = 2 * n;
    // The remainder keeps the sign of i, so negative positions are lifted into the period. With n
    // = 4, -1 becomes 7 and reads pixel 0, while 5 reads pixel 2. Positions several widths outside
    // work too, so the radius may exceed the image.
    int m = i % period;
    if (m < 0)
        m += period;
    return m < n ? m : period - 1 - m;
}

QImage gaussianBlur(const QImage& image, double sigma) {
    if (image.isNull())
        return {};
    // Premultiplied colours are weighted by their alpha, so clear pixels add no colour of their
    // own to their neighbours.
    QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = source.width();
    const int h = source.height();
    const std::vector<float> kernel = gaussianKernel(sigma);
    const int radius = static_cast<int>(kernel.size() / 2);
    if (radius == 0)
        return source;

    // Four float channels per pixel; one pass along rows, one along columns.
    std::vector<float> in(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            float* px = &in[(std::size_t(y) * w + x) * 4];
            px[0] = float(qAlpha(line[x]));
            px[1] = float(qRed(line[x]));
            px[2] = float(qGreen(line[x]));
            px[3] = float(qBlue(line[x]));
        }
    }
    std::vector<float> across(in.size());
    // Looked up once per column instead of once per weight. For w = 4 and radius 1 the table is 0
    // 0 1 2 3 3, and columns[x + k] is the source for weight k at pixel x.
    std::vector<int> columns(std::size_t(w) + 2 * radius);
    for (int i = 0; i < int(columns.size()); ++i)
        columns[i] = mirroredIndex(i - radius, w);
    for (int y = 0; y < h; ++y) {
        const float* row = &in[std::size_t(y) * w * 4];
        float* out = &across[std::size_t(y) * w * 4];
        for (int x = 0; x < w; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k <= 2 * radius; ++k) {
                const float* px = &row[std::size_t(columns[x + k]) * 4];
                const float weight = kernel[k];
                a += px[0] * weight;
                r += px[1] * weight;
                g += px[2] * weight;
                b += px[3] * weight;
            }
            out[x * 4] = a;
            out[x * 4 + 1] = r;
            out[x * 4 + 2] = g;
            out[x * 4 + 3] = b;
        }
    }
    std::vector<int> rows(std::size_t(h) + 2 * radius);
    for (int i = 0; i < int(rows.size()); ++i)
        rows[i] = mirroredIndex(i - radius, h);
    QImage result(w, h, QImage::Format_ARGB32_Premultiplied);
    // The column pass adds whole weighted rows into one row of sums, which reads memory in order
    // instead of jumping from row to row for each pixel.
    std::vector<float> sums(std::size_t(w) * 4);
    for (int y = 0; y < h; ++y) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        for (int k = 0; k <= 2 * radius; ++k) {
            const float* row = &across[std::size_t(rows[y + k]) * w * 4];
            const float weight = kernel[k];
            for (std::size_t i = 0; i < sums.size(); ++i)
                sums[i] += row[i] * weight;
        }
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < w; ++x) {
            auto channel = [&](int c) {
                return std::clamp(int(std::lround(sums[std::size_t(x) * 4 + c])), 0, 255);
            };
            const int a = channel(0);
            // A premultiplied colour may not exceed its alpha, so each channel is capped after
            // rounding.
            line[x] =
                qRgba(std::min(channel(1), a), std::min(channel(2), a), std::min(channel(3), a), a);
        }
    }
    return result;
}

QSize blurTargetSize(QSize picture) noexcept {
    if (picture.width() < 1 || picture.height() < 1)
        return {};
    // A 1000x3 picture has scale 0.096: its height rounds to 0 and is raised to 1. A smaller
    // picture gets a larger target, 48x24 becoming 96x48.
    const double scale = double(kBlurSourceSide) / std::max(picture.width(), picture.height());
    auto side = [scale](int length) {
        // lround rounds halves away from zero.
        return std::clamp(int(std::lround(length * scale)), 1, kBlurSourceSide);
    };
    return {side(picture.width()), side(picture.height())};
}

std::optional<QImage> blurArtworkFile(const QString& path, double sigma) {
    if (!thumbnails::isLocalPicture(path))
        return std::nullopt;
    DecodedPicture decoded = decodePicture(path, blurTargetSize);
    if (!decoded.ok())
        return std::nullopt;
    // Sigma counts pixels of the reduced picture: 4 on a picture brought down from 960 to 96
    // equals about 40 pixels of the original.
    QImage blurred = gaussianBlur(decoded.image, sigma);
    if (blurred.isNull())
        return std::nullopt;
    return blurred;
}

}  // namespace lumora::ui
