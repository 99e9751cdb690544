// The player's meters per displayed frame, offscreen: one painted frame of each style
// on the stage a 1280 × 800 window gives (at most 640 × 640), at device pixel ratios 1
// and 2, each under 2 ms (BM_PaintFrame: the whole of every painter, cleared first, as
// after a change of size or colours; BM_PaintVuStep: the part of the two dials a step
// changes, as each frame while music plays); one animator step at 60 Hz and at the
// longest step (0.25 s), under 50 µs; and the first step on a new one-hour timeline
// (108,000 frames), which finds the timeline's VU reference, under 4 ms.

#include "audio/meters/meter_timeline.h"
#include "features/meters/meter_animator.h"
#include "features/meters/peak_meter_painter.h"
#include "features/meters/spectrum_painter.h"
#include "features/meters/vu_meter_painter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

using namespace lumora;
using meters::MeterAnimator;
using std::chrono::microseconds;

constexpr double kStageSide = 640;
constexpr int kHourFrames = 108'000;

// An hour of music-like meter frames: levels that wander, with a few overs.
std::shared_ptr<const audio::MeterTimeline> hourTimeline() {
    audio::MeterTimeline t;
    t.framesPerSecond = 30;
    t.bandCount = 48;
    t.frameCount = kHourFrames;
    t.bandLevels.resize(qsizetype(kHourFrames) * t.bandCount);
    t.frameRecords.resize(qsizetype(kHourFrames) * 6);
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 24;  // 0..255
    };
    for (int j = 0; j < kHourFrames; ++j) {
        const double swell = 0.5 + 0.5 * std::sin(j / 90.0);
        for (int k = 0; k < t.bandCount; ++k) {
            const double level = 100 + 60 * swell - k + double(next() % 24);
            t.bandLevels[qsizetype(j) * t.bandCount + k] = char(std::clamp(level, 0.0, 255.0));
        }
        char* record = t.frameRecords.data() + qsizetype(j) * 6;
        record[0] = char(140 + int(36 * swell) + int(next() % 8));
        record[1] = char(138 + int(36 * swell) + int(next() % 8));
        record[2] = char(110 + int(30 * swell));
        record[3] = char(108 + int(30 * swell));
        record[4] = char(next() < 2 ? 1 : 0);
        record[5] = 0;
    }
    return std::make_shared<const audio::MeterTimeline>(std::move(t));
}

const std::shared_ptr<const audio::MeterTimeline>& sharedHour() {
    static const auto timeline = hourTimeline();
    return timeline;
}

void applyColors(meters::MeterPainter& painter) {
    painter.setColors({QColor(0x8A, 0xB4, 0xF8), QColor(0xF2, 0x8B, 0x82), QColor(0xF1, 0xF1, 0xF1),
                       QColor(0xA0, 0xA0, 0xA8)});
}

enum Style { Spectrum, Vu, Peak };

// One frame of a style's painters as the stage lays them out for a side of 640.
void BM_PaintFrame(benchmark::State& state) {
    const auto style = static_cast<Style>(state.range(0));
    const double ratio = double(state.range(1));
    MeterAnimator animator;
    const auto& timeline = sharedHour();
    microseconds position(0);
    const microseconds frameTime(16'667);
    // Moving values, the peak's hold and a lamp among them.
    for (int i = 0; i < 120; ++i) {
        animator.advance(timeline, position, frameTime, true);
        position += frameTime;
    }

    std::vector<std::unique_ptr<meters::MeterPainter>> painters;
    std::vector<QImage> images;
    const auto add = [&](std::unique_ptr<meters::MeterPainter> painter, QSizeF size) {
        painter->setAnimator(&animator);
        applyColors(*painter);
        painter->setSize(size);
        QImage image(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        painters.push_back(std::move(painter));
        images.push_back(std::move(image));
    };
    switch (style) {
        case Spectrum: {
            auto painter = std::make_unique<meters::SpectrumPainter>();
            const double h =
                0.2948717948717949 * kStageSide + 4 + meters::SpectrumPainter::axisHeight(1.0) +
                meters::SpectrumPainter::capHeadroom;
            add(std::move(painter), QSizeF(kStageSide, h));
            break;
        }
        case Vu:
            for (int channel = 0; channel < 2; ++channel) {
                auto painter = std::make_unique<meters::VuMeterPainter>();
                painter->setChannel(channel);
                add(std::move(painter), QSizeF(kStageSide, (kStageSide - 10) / 2));
            }
            break;
        case Peak: {
            auto painter = std::make_unique<meters::PeakMeterPainter>();
            painter->setCaption(QStringLiteral("Peak hold 2 s \u00b7 dBFS"));
            add(std::move(painter), QSizeF(kStageSide, meters::PeakMeterPainter::heightFor(1.0)));
            break;
        }
    }

    for (auto _ : state) {
        state.PauseTiming();
        animator.advance(timeline, position, frameTime, true);
        position += frameTime;
        state.ResumeTiming();
        for (std::size_t i = 0; i < painters.size(); ++i) {
            images[i].fill(Qt::transparent);
            QPainter painter(&images[i]);
            painters[i]->paint(&painter);
        }
        benchmark::DoNotOptimize(images.front().constBits());
    }
}

// A frame of the two VU dials as the scene graph paints them after a step: each dial
// repaints only what the step changed (the needle's old and new places, a lamp), cleared
// and clipped to it, over the picture of the previous frame.
void BM_PaintVuStep(benchmark::State& state) {
    const double ratio = double(state.range(0));
    MeterAnimator animator;
    const auto& timeline = sharedHour();
    microseconds position(0);
    const microseconds frameTime(16'667);
    const QSizeF size(kStageSide, (kStageSide - 10) / 2);
    std::vector<std::unique_ptr<meters::VuMeterPainter>> dials;
    std::vector<QImage> images;
    for (int channel = 0; channel < 2; ++channel) {
        auto dial = std::make_unique<meters::VuMeterPainter>();
        dial->setChannel(channel);
        dial->setAnimator(&animator);
        applyColors(*dial);
        dial->setSize(size);
        QImage image(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        dial->paint(&painter);
        dials.push_back(std::move(dial));
        images.push_back(std::move(image));
    }
    double repainted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        animator.advance(timeline, position, frameTime, true);
        position += frameTime;
        state.ResumeTiming();
        for (std::size_t i = 0; i < dials.size(); ++i) {
            const auto region = dials[i]->repaintAfterStep();
            if (!region)
                continue;
            const QRect part = region->isEmpty() ? QRect(QPoint(0, 0), size.toSize()) : *region;
            repainted += double(part.width()) * part.height();
            QPainter painter(&images[i]);
            painter.setClipRect(part);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(part, Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            dials[i]->paint(&painter);
        }
        benchmark::DoNotOptimize(images.front().constBits());
    }
    state.counters["repainted_share"] = benchmark::Counter(
        repainted / (2 * size.width() * size.height()), benchmark::Counter::kAvgIterations);
}

// One animator step with the position moving by the step time while playing.
void BM_Advance(benchmark::State& state) {
    const microseconds step(state.range(0));
    MeterAnimator animator;
    const auto& timeline = sharedHour();
    microseconds position(0);
    animator.advance(timeline, position, microseconds(0), true);
    const microseconds hour(3'600'000'000LL);
    for (auto _ : state) {
        position += step;
        if (position >= hour)
            position = microseconds(0);
        animator.advance(timeline, position, step, true);
        benchmark::DoNotOptimize(animator.vuDeflection(0));
    }
}

// The first step on a timeline the animator has not seen: two objects of the same hour
// take turns, so that every step finds a new timeline and its VU reference.
void BM_FirstStepOnNewTimeline(benchmark::State& state) {
    const auto first = sharedHour();
    const auto second = std::make_shared<const audio::MeterTimeline>(*first);
    MeterAnimator animator;
    bool useFirst = true;
    for (auto _ : state) {
        animator.advance(useFirst ? first : second, microseconds(1'800'000'000LL),
                         microseconds(16'667), true);
        useFirst = !useFirst;
        benchmark::DoNotOptimize(animator.vuRefDb());
    }
    state.counters["frames"] = kHourFrames;
}

BENCHMARK(BM_PaintFrame)
    ->ArgNames({"style", "dpr"})
    ->Args({Spectrum, 1})
    ->Args({Spectrum, 2})
    ->Args({Vu, 1})
    ->Args({Vu, 2})
    ->Args({Peak, 1})
    ->Args({Peak, 2})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintVuStep)->ArgName("dpr")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Advance)->ArgName("step_us")->Arg(16'667)->Arg(250'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstStepOnNewTimeline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
