// Making thumbnails for 200 covers against a bare QImageReader decode of the same files,
// and reading them back once stored, per format and size bucket:
//
//   JPEG 1500 x 1500: the decoder scales while it decodes, so the bare decode is a
//   scaled one to the thumbnail's size; making the thumbnail adds the header check
//   (target: at most 1.2 times the bare decode).
//   PNG 1000 x 1000: no scaled decoding exists, so the bare decode is a full-size one
//   (target: at most 1.25 times it; the scaling comes on top).
//   Warm reads of the stored thumbnails (target: at least 10 times faster than making).
//
// Every loop runs on one thread over a warm page cache and handles all 200 covers once
// per iteration (time per cover = time / 200). BM_Create/<format>/<bucket>/0 is the work
// until the view has its picture; .../1 adds the PNG encoding and the write of the file,
// which the cache does after the view has its picture. Formats: 0 JPEG, 1 PNG.
#include "ui/artwork/thumbnail_cache.h"
#include "ui/artwork/thumbnail_names.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

using namespace lumora::ui;

constexpr int kCovers = 200;

enum Format { Jpeg = 0, Png = 1 };

// A cover-like picture: gradients, shapes, some grain (compresses like a photo, more or
// less).
QImage coverPicture(int side, int seed) {
    QImage image(side, side, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, side, side);
    gradient.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 180, 220));
    gradient.setColorAt(1, QColor::fromHsv((seed * 53 + 120) % 360, 200, 60));
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random(seed);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv(random.bounded(360), 160, 200, 120));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(random.bounded(side), random.bounded(side)),
                            random.bounded(side / 4) + 10, random.bounded(side / 4) + 10);
    }
    painter.end();
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const int grain = int(random.bounded(9)) - 4;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + grain, 255), qBound(0, qGreen(p) + grain, 255),
                           qBound(0, qBlue(p) + grain, 255));
        }
    }
    return image;
}

struct Covers {
    QTemporaryDir dir;
    QStringList files[2];
};

Covers& covers() {
    static Covers* c = [] {
        auto* made = new Covers();
        for (int i = 0; i < kCovers; ++i) {
            const QString jpeg = made->dir.filePath(QStringLiteral("c%1.jpg").arg(i));
            const QString png = made->dir.filePath(QStringLiteral("c%1.png").arg(i));
            coverPicture(1500, i).save(jpeg, "JPG", 90);
            coverPicture(1000, i + 1000).save(png, "PNG");
            made->files[Jpeg] << jpeg;
            made->files[Png] << png;
        }
        return made;
    }();
    return *c;
}

QImage bareDecode(const QString& path, int bucket, Format format) {
    QImageReader reader(path);
    const QSize size = reader.size();
    if (format == Jpeg)
        reader.setScaledSize(thumbnails::thumbnailSize(size, bucket));
    return reader.read();
}

void BM_BareDecode(benchmark::State& state) {
    const auto format = Format(state.range(0));
    const int bucket = int(state.range(1));
    const QStringList& files = covers().files[format];
    for (auto _ : state) {
        for (const QString& file : files)
            benchmark::DoNotOptimize(bareDecode(file, bucket, format));
    }
    state.counters["covers"] = double(files.size());
}

std::shared_ptr<ThumbnailCache> cacheIn(const QString& dir) {
    return std::make_shared<ThumbnailCache>([dir] { return ThumbnailDirectory{dir, false}; });
}

void BM_Create(benchmark::State& state) {
    const auto format = Format(state.range(0));
    const int bucket = int(state.range(1));
    const bool store = state.range(2) != 0;
    const QStringList& files = covers().files[format];
    QTemporaryDir thumbs;
    auto cache = cacheIn(thumbs.path());
    for (auto _ : state) {
        for (const QString& file : files) {
            auto created = cache->create(file, bucket);
            if (!created)
                state.SkipWithError("a thumbnail could not be made");
            if (store)
                cache->store(cache->thumbnailPath(file, bucket), *created);
            benchmark::DoNotOptimize(created);
        }
    }
    state.counters["covers"] = double(files.size());
}

void BM_WarmRead(benchmark::State& state) {
    const auto format = Format(state.range(0));
    const int bucket = int(state.range(1));
    const QStringList& files = covers().files[format];
    QTemporaryDir thumbs;
    auto cache = cacheIn(thumbs.path());
    QStringList stored;
    for (const QString& file : files) {
        const QString path = cache->thumbnailPath(file, bucket);
        cache->store(path, *cache->create(file, bucket));
        stored << path;
    }
    for (auto _ : state) {
        for (const QString& path : stored) {
            auto image = cache->readStored(path);
            if (!image)
                state.SkipWithError("a stored thumbnail did not read");
            benchmark::DoNotOptimize(image);
        }
    }
    state.counters["covers"] = double(files.size());
}

void buckets(benchmark::internal::Benchmark* b, bool withStore) {
    for (int format : {Jpeg, Png})
        for (int bucket : {64, 256}) {
            if (withStore) {
                b->Args({format, bucket, 0});
                b->Args({format, bucket, 1});
            } else {
                b->Args({format, bucket});
            }
        }
    b->Unit(benchmark::kMillisecond)->MinTime(2.0);
}

BENCHMARK(BM_BareDecode)->Apply([](auto* b) { buckets(b, false); });
BENCHMARK(BM_Create)->Apply([](auto* b) { buckets(b, true); });
BENCHMARK(BM_WarmRead)->Apply([](auto* b) { buckets(b, false); });

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    covers();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
