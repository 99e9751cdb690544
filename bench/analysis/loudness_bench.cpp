// Our loudness measurement against libebur128 over the same decoded samples: integrated
// loudness and true peak, the two things la_loudness computes per sample.
#include "loudness/loudness_meter.h"

#include <benchmark/benchmark.h>
#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr double kSeconds = 60.0;
// In frames, not values: a full block holds 8192 * 2 = 16384 integers.
constexpr size_t kBlock = 8192;

// A minute of music-like stereo: decaying chords over noise with a moving level.
const std::vector<int32_t>& samples() {
    // Built on the first call and then shared, so both meters get identical input. The benchmarks
    // call samples() before their loops, which keeps this work untimed.
    static const std::vector<int32_t> data = [] {
        std::mt19937 random(42);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const auto frames = static_cast<size_t>(kSeconds * kRate);
        std::vector<int32_t> out(frames * kChannels);
        double freq[4] = {};
        double amp[4] = {};
        for (size_t i = 0; i < frames; ++i) {
            // A new chord every 22050 frames, half a second. Frame 0 qualifies too, so freq and
            // amp are set before their first use.
            if (i % (kRate / 2) == 0) {
                // A whole number of semitones, 0 to 35, above 55 Hz: the root reaches about 415 Hz
                // and its fourth partial about 1661 Hz.
                const double root = 55.0 * std::pow(2.0, std::floor(unit(random) * 36.0) / 12.0);
                for (int p = 0; p < 4; ++p) {
                    freq[p] = root * (p + 1);
                    amp[p] = 0.3 * unit(random) / (p + 1);
                }
            }
            const double t = static_cast<double>(i) / kRate;
            // Restarts at 1 with each chord and falls to about exp(-1.5) = 0.22 by its end.
            const double decay = std::exp(-3.0 * static_cast<double>(i % (kRate / 2)) / kRate);
            // Moves between 0.1 and 1.0 with a period of 20 seconds, three times over the minute.
            const double swell = 0.55 + 0.45 * std::sin(2.0 * std::numbers::pi * t / 20.0);
            for (int c = 0; c < kChannels; ++c) {
                double v = 0.05 * (unit(random) * 2.0 - 1.0);
                for (int p = 0; p < 4; ++p)
                    v += amp[p] * decay * std::sin(2.0 * std::numbers::pi * freq[p] * t + c);
                // Noise and partials add up to at most 0.05 + 0.625, so the clamp matters only if
                // the levels are raised. It keeps the cast to int32_t in range.
                v = std::clamp(v * swell, -1.0, 1.0);
                out[i * kChannels + static_cast<size_t>(c)] =
                    static_cast<int32_t>(v * 2147483647.0);
            }
        }
        return out;
    }();
    return data;
}

void BM_LumoraLoudness(benchmark::State& state) {
    const std::vector<int32_t>& data = samples();
    const size_t frames = data.size() / kChannels;
    for (auto _ : state) {
        lumora::la::LoudnessMeter meter(kRate, kChannels);
        // 2646000 frames make 323 blocks, the last of 8176 frames, hence the min.
        for (size_t f = 0; f < frames; f += kBlock)
            meter.addFrames(data.data() + f * kChannels, std::min(kBlock, frames - f));
        benchmark::DoNotOptimize(meter.finish());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames));
}
BENCHMARK(BM_LumoraLoudness)->Unit(benchmark::kMillisecond);

void BM_Libebur128Loudness(benchmark::State& state) {
    const std::vector<int32_t>& data = samples();
    const size_t frames = data.size() / kChannels;
    for (auto _ : state) {
        ebur128_state* s = ebur128_init(kChannels, kRate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
        for (size_t f = 0; f < frames; f += kBlock)
            ebur128_add_frames_int(s, data.data() + f * kChannels, std::min(kBlock, frames - f));
        double lufs = 0.0;
        double peak = 0.0;
        ebur128_loudness_global(s, &lufs);
        // Reads channel 0 only, but the peaks of both channels were already tracked while the
        // frames were added, so that cost is in the time.
        ebur128_true_peak(s, 0, &peak);
        benchmark::DoNotOptimize(lufs);
        benchmark::DoNotOptimize(peak);
        ebur128_destroy(&s);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames));
}
BENCHMARK(BM_Libebur128Loudness)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
