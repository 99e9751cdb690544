/*
 * Turns level bytes into colours, and a whole spectrogram into an image. Seven colour stops are
 * interpolated into a table of 256 entries, the table maps bytes to RGBA, and the rows are copied
 * into a QImage, if wanted on a worker thread. The legend takes its gradient from the same stops,
 * so bar and picture agree. The table is the only shared state and is constant once built.
 */
#include "features/quality/spectrum_palette.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace lumora::quality {

namespace {

struct RampStop {
    double position;
    QRgb color;
};

// Positions must rise strictly from 0 to 1, because rampAt() divides by the distance between
// neighbours.
constexpr std::array<RampStop, 7> kRamp{{
    {0.0, 0xff000000},
    {0.17, 0xff120048},
    {0.33, 0xff640094},
    {0.5, 0xffd6084e},
    {0.67, 0xffff4000},
    {0.83, 0xffffc418},
    {1.0, 0xffffffec},
}};

struct RampRgb {
    double r, g, b;
};

// The ramp's components as reals from 0 to 1, so that the table rounds only once.
RampRgb rampAt(double t) {
    t = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
    // Finds the upper stop of the segment holding t; k starts at 1 and halts at the last stop, so
    // k - 1 and k are both valid. For t = 0.25 the stops are 0.17 and 0.33, f is 0.5, and red is
    // halfway from 18 to 100, 59.
    std::size_t k = 1;
    while (k + 1 < kRamp.size() && kRamp[k].position < t)
        ++k;
    const RampStop& a = kRamp[k - 1];
    const RampStop& b = kRamp[k];
    const double f = (t - a.position) / (b.position - a.position);
    const auto channel = [f](int from, int to) { return (from + (to - from) * f) / 255.0; };
    return {channel(qRed(a.color), qRed(b.color)), channel(qGreen(a.color), qGreen(b.color)),
            channel(qBlue(a.color), qBlue(b.color))};
}

using RgbTable = std::array<std::array<uchar, 3>, 256>;

// Built on first use. C++ guards the initialisation of a local static, so worker threads arriving
// together get one finished table.
const RgbTable& rampTable() {
    static const RgbTable table = [] {
        RgbTable t{};
        const auto byte = [](double v) { return static_cast<uchar>(std::lround(v * 255.0)); };
        for (int v = 0; v < 256; ++v) {
            const RampRgb c = rampAt(v / 255.0);
            t[v] = {byte(c.r), byte(c.g), byte(c.b)};
        }
        return t;
    }();
    return table;
}

}  // namespace

QColor spectrogramColor(double t) {
    const RampRgb c = rampAt(t);
    return QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g),
                            static_cast<float>(c.b));
}

QByteArray spectrogramToRgba(QByteArrayView levels) {
    const RgbTable& table = rampTable();
    // Left uninitialised because the loop writes exactly four bytes for each level.
    QByteArray out(levels.size() * 4, Qt::Uninitialized);
    auto* dst = reinterpret_cast<uchar*>(out.data());
    for (const char level : levels) {
        // char may be signed: without the cast a level of 200 would index the table at -56.
        const auto& rgb = table[static_cast<uchar>(level)];
        *dst++ = rgb[0];
        *dst++ = rgb[1];
        *dst++ = rgb[2];
        *dst++ = 255;
    }
    return out;
}

QGradientStops spectrogramLegendGradient() {
    QGradientStops stops;
    for (const RampStop& stop : kRamp)
        stops.append({stop.position, QColor::fromRgb(stop.color)});
    return stops;
}

QImage spectrogramImage(const LosslessSpectrogram& spectrogram) {
    // Widened from the fields before multiplying, so that w * h is computed as qsizetype.
    const qsizetype w = spectrogram.width;
    const qsizetype h = spectrogram.height;
    if (w <= 0 || h <= 0 || spectrogram.bytes.size() < w * h)
        return {};
    // Bytes beyond w * h are ignored.
    const QByteArray rgba = spectrogramToRgba(QByteArrayView(spectrogram.bytes).first(w * h));
    QImage image(spectrogram.width, spectrogram.height, QImage::Format_RGBA8888);
    // QImage is null when its memory cannot be allocated, and scanLine() must not be written to
    // then.
    if (image.isNull())
        return {};
    // Copied row by row, so that the image's own line addresses decide where each row lands.
    for (int row = 0; row < spectrogram.height; ++row)
        std::memcpy(image.scanLine(row), rgba.constData() + row * w * 4,
                    static_cast<std::size_t>(w * 4));
    return image;
}

// The job holds a share of the spectrogram, so the caller may let go of its own before the work
// ends. A null pointer gives a null image.
QFuture<QImage> buildSpectrogramImage(std::shared_ptr<const LosslessSpectrogram> spectrogram) {
    return QtConcurrent::run([spectrogram = std::move(spectrogram)] {
        return spectrogram ? spectrogramImage(*spectrogram) : QImage();
    });
}

}  // namespace lumora::quality
