/*
 * Turns a picture into an accent colour and keeps QML items in step with it. A request makes an
 * entry, decodes the picture small on a pool thread and scores its colours; the outcome settles
 * the entry and a signal makes the items showing that path ask again. Until then, or when sampling
 * gave nothing, views get the placeholder colour derived from the seed. An entry stays once made,
 * even without a colour, so a picture that failed is not sampled again by the same palette.
 */
#include "ui/artwork/artwork_palette.h"

#include "core/background.h"
#include "core/platform/file_names.h"
#include "core/service_container.h"
#include "ui/artwork/generated_artwork.h"
#include "ui/artwork/image_decode.h"
#include "ui/artwork/thumbnail_names.h"
#include "ui/context/app_context.h"
#include "ui/theme/theme.h"

#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace lumora::ui {

namespace {

constexpr int kSampleWidth = 48;
constexpr int kBuckets = 4096;

}  // namespace

std::optional<QColor> dominantColorOfRgba(QByteArrayView rgba) {
    std::vector<std::uint32_t> count(kBuckets), red(kBuckets), green(kBuckets), blue(kBuckets);
    const auto* bytes = reinterpret_cast<const unsigned char*>(rgba.data());
    const qsizetype pixels = rgba.size() / 4;
    bool any = false;
    for (qsizetype i = 0; i < pixels; ++i) {
        const unsigned r = bytes[4 * i];
        const unsigned g = bytes[4 * i + 1];
        const unsigned b = bytes[4 * i + 2];
        const unsigned a = bytes[4 * i + 3];
        // Skipped pixels leave no trace in the sums, so a transparent border cannot pull the
        // result towards its hidden colour.
        if (a < 128)
            continue;
        // The top four bits of each channel form a 12-bit index: (200, 100, 50) gives 12 << 8 =
        // 3072, plus 96, plus 3, so bucket 3171.
        const unsigned bucket = ((r >> 4) << 8) | (g & 0xF0) | (b >> 4);
        ++count[bucket];
        red[bucket] += r;
        green[bucket] += g;
        blue[bucket] += b;
        any = true;
    }
    if (!any)
        return std::nullopt;
    int best = -1;
    double bestScore = -1.0;
    QColor bestColor;
    for (int bucket = 0; bucket < kBuckets; ++bucket) {
        const std::uint32_t n = count[bucket];
        if (n == 0)
            continue;
        const QColor mean(int(red[bucket] / n), int(green[bucket] / n), int(blue[bucket] / n));
        const double s = mean.hsvSaturationF();
        const double v = mean.valueF();
        // The 0.25 keeps greys in the running, yet a smaller vivid area can beat them: 100
        // mid-grey pixels score 25, while 30 pixels of saturation 0.8 score 31.5. The same 100
        // pixels in pure white drop to 7.5.
        double weight = s + 0.25;
        if (v < 0.15 || (v > 0.95 && s < 0.1))
            weight *= 0.3;
        const double score = n * weight;
        if (score > bestScore) {  // ties keep the smaller bucket
            best = bucket;
            bestScore = score;
            bestColor = mean;
        }
    }
    return best < 0 ? std::nullopt : std::optional<QColor>(bestColor);
}

QColor softenForTheme(const QColor& color) {
    const QColor c = color.toHsl();
    // Greys have no hue; QColor says -1.
    const float hue = c.hslHueF() < 0 ? 0.0f : c.hslHueF();
    // Lightness 0.9 comes down to 0.65 and 0.1 goes up to 0.25; values between pass unchanged, as
    // does the alpha.
    const float lightness = std::clamp(c.lightnessF(), 0.25f, 0.65f);
    return QColor::fromHslF(hue, c.hslSaturationF(), lightness, c.alphaF()).toRgb();
}

std::optional<QColor> sampleArtworkColor(const QString& path) {
    if (!thumbnails::isLocalPicture(path) || !platform::regularFileModifiedMs(path))
        return std::nullopt;
    // The size asked for keeps the picture's proportions: 600 x 400 gives 48 x 32. A very flat
    // one, such as 1000 x 5, would round to height 0, hence the minimum of 1.
    DecodedPicture decoded = decodePicture(path, [](QSize declared) {
        const int height = std::max(
            1, int(std::lround(double(declared.height()) * kSampleWidth / declared.width())));
        return QSize(kSampleWidth, height);
    });
    if (!decoded.ok())
        return std::nullopt;
    const QImage rgba = decoded.image.convertToFormat(QImage::Format_RGBA8888);
    decoded.image = QImage();
    QByteArray bytes;
    bytes.reserve(rgba.width() * rgba.height() * 4);
    // Copied row by row because a QImage's rows may be padded, whereas dominantColorOfRgba reads
    // one unbroken run of pixels.
    for (int y = 0; y < rgba.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(rgba.constScanLine(y)), rgba.width() * 4);
    return dominantColorOfRgba(bytes);
}

ArtworkPalette::ArtworkPalette(Sampler sampler, QObject* parent)
    : QObject(parent), sampler_(std::move(sampler)), pool_(new QThreadPool(this)) {
    // At most two samples run at once and the others queue. The time limit in colorOf counts from
    // the request, so waiting in the queue uses it up too.
    pool_->setMaxThreadCount(2);
}

ArtworkPalette::~ArtworkPalette() {
    // Waits here, while the members still exist, rather than in the pool's own destructor, which
    // runs after they are gone.
    pool_->waitForDone();
}

std::optional<QColor> ArtworkPalette::colorOf(const QString& path) {
    if (!thumbnails::isLocalPicture(path))
        return std::nullopt;
    const auto it = entries_.constFind(path);
    if (it != entries_.constEnd())
        return it->color;
    // The entry goes in before the work starts, so a repeated request finds it and returns no
    // colour instead of starting a second sample.
    entries_.insert(path, Entry{});
    runInBackground([sampler = sampler_, path] { return sampler(path); }, this,
                    [this, path](Result<std::optional<QColor>> result) {
                        settle(path, result ? *result : std::optional<QColor>());
                    },
                    pool_);
    // The timer does not stop the worker; it settles the entry without a colour, and a result
    // arriving later is dropped by settle().
    QTimer::singleShot(kSampleLimit, this, [this, path] { settle(path, std::nullopt); });
    return std::nullopt;
}

bool ArtworkPalette::settled(const QString& path) const {
    const auto it = entries_.constFind(path);
    return it != entries_.constEnd() && it->done;
}

void ArtworkPalette::settle(const QString& path, std::optional<QColor> color) {
    const auto it = entries_.find(path);
    if (it == entries_.end() || it->done)
        return;  // the first of the sample and the time limit decides
    // The entry is complete before the signal goes out, because ArtworkColor answers it by calling
    // colorOf() for the same path.
    it->done = true;
    it->color = color;
    emit sampled(path);
}

// Asking also starts the sampling, so a caller has to listen to ArtworkPalette::sampled and ask
// again to get beyond the placeholder.
QColor watchArtworkColor(ArtworkPalette& palette, const Theme& theme, const QString& seed,
                         const QString& path) {
    if (const std::optional<QColor> sampled = palette.colorOf(path))
        return softenForTheme(*sampled);
    return artworkDominantColor(seed, theme.colors());
}

ArtworkColor::ArtworkColor(QObject* parent) : QObject(parent) {}

void ArtworkColor::setSeed(const QString& seed) {
    if (seed == seed_)
        return;
    seed_ = seed;
    emit seedChanged();
    refresh();
}

void ArtworkColor::setPath(const QString& path) {
    if (path == path_)
        return;
    path_ = path;
    emit pathChanged();
    refresh();
}

// QML calls this after the initial seed and path are set. Until then refresh() returns early for
// want of the services, so no sample is started for a half-configured item.
void ArtworkColor::componentComplete() {
    AppContext* context = AppContext::of(this);
    if (!context)
        return;
    ServiceContainer& services = context->services();
    if (!services.isDeclared<ArtworkPalette>() || !services.isDeclared<Theme>())
        return;
    palette_ = &services.get<ArtworkPalette>();
    theme_ = &services.get<Theme>();
    connect(palette_, &ArtworkPalette::sampled, this, [this](const QString& path) {
        if (path == path_)
            refresh();
    });
    // A theme change matters while the placeholder shows, since that colour is made from the
    // theme's colours.
    connect(theme_, &Theme::colorsChanged, this, &ArtworkColor::refresh);
    refresh();
}

void ArtworkColor::refresh() {
    if (!palette_ || !theme_)
        return;
    const QColor next = watchArtworkColor(*palette_, *theme_, seed_, path_);
    if (next == color_)
        return;
    color_ = next;
    emit colorChanged();
}

}  // namespace lumora::ui
