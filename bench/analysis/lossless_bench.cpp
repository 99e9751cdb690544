// la_analyze against decoding the same file with the same decoder and nothing else, and
// the real transform against FFTW's r2c plan plus the same power computation.
#include "decode/decoder.h"
#include "fft/real_fft.h"
#include "lumora_analysis.h"
#include "music_noise.h"

#include <benchmark/benchmark.h>
#include <sndfile.h>

#ifdef LA_BENCH_HAVE_FFTW
#include <fftw3.h>
#endif

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// A minute of stereo material with a falling spectrum, like music: noise through a
// one-pole low-pass plus a few tones, written once per format.
const std::string& benchFile(int format) {
    static std::string paths[2];
    // The mask drops the subtype bits, so PCM_16 in the format does not disturb the comparison.
    // Slot 1 is FLAC, slot 0 any other type.
    const int slot = (format & SF_FORMAT_TYPEMASK) == SF_FORMAT_FLAC ? 1 : 0;
    if (!paths[slot].empty())
        return paths[slot];
    // The process id keeps two benchmark runs at the same time from overwriting each other's
    // files.
    paths[slot] =
        "/tmp/lumora_lossless_bench_" + std::to_string(getpid()) + (slot ? ".flac" : ".wav");
    if (!lumora::bench::writeMusicLikeNoise(paths[slot], 60, 3, format))
        std::abort();
    // Registered after paths came into being, so at exit it runs before the strings are destroyed.
    // With both formats written it is registered twice, and the second pass finds nothing left to
    // remove.
    std::atexit([] {
        for (const std::string& p : paths)
            if (!p.empty())
                std::remove(p.c_str());
    });
    return paths[slot];
}

int formatOf(int64_t index) {
    return index == 0 ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16) : (SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
}

void BM_DecodeOnly(benchmark::State& state) {
    const std::string& path = benchFile(formatOf(state.range(0)));
    // Room for 4096 stereo frames. The read below counts in frames, so both numbers must change
    // together.
    std::vector<int32_t> samples(4096 * 2);
    for (auto _ : state) {
        // A fresh decoder for each iteration, since the last one has been read to its end. Opening
        // is therefore timed, as it is for la_analyze, which starts from a path too.
        auto opened = lumora::la::openDecoder(path.c_str(), false);
        uint64_t frames = 0;
        while (const uint64_t got = opened.decoder->read(samples.data(), 4096))
            frames += got;
        benchmark::DoNotOptimize(frames);
    }
    state.SetLabel(state.range(0) == 0 ? "wav 60 s" : "flac 60 s");
}
BENCHMARK(BM_DecodeOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Analyze(benchmark::State& state) {
    const std::string& path = benchFile(formatOf(state.range(0)));
    LaResult result;
    for (auto _ : state) {
        if (la_analyze(path.c_str(), nullptr, &result, nullptr, nullptr, nullptr, nullptr, 0, 0) !=
            LA_OK)
            state.SkipWithError("analysis failed");
        benchmark::DoNotOptimize(result.verdict);
    }
    state.SetLabel(state.range(0) == 0 ? "wav 60 s" : "flac 60 s");
}
BENCHMARK(BM_Analyze)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The fixed seed gives BM_RealFft and BM_Fftw the same input at each size.
std::vector<float> randomBlock(std::size_t n) {
    std::mt19937 random(9);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    std::vector<float> x(n);
    for (float& v : x)
        v = uniform(random);
    return x;
}

void BM_RealFft(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    lumora::la::RealFft fft(n);
    const std::vector<float> x = randomBlock(n);
    std::vector<float> power(n / 2);
    for (auto _ : state) {
        fft.run(x.data(), power.data());
        benchmark::DoNotOptimize(power.data());
    }
}
// Doubling from 2048 to 131072 gives seven sizes, the same ones BM_Fftw runs.
BENCHMARK(BM_RealFft)->RangeMultiplier(2)->Range(2048, 131072);

#ifdef LA_BENCH_HAVE_FFTW
void BM_Fftw(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    float* in = fftwf_alloc_real(n);
    // A real transform of n values has n / 2 + 1 bins. The power loop stops before the last one,
    // the Nyquist bin, so that it fills n / 2 values as the buffer in BM_RealFft does.
    fftwf_complex* out = fftwf_alloc_complex(n / 2 + 1);
    // Planning with FFTW_MEASURE overwrites both arrays, so the input may only be copied in
    // afterwards. It is also slow, and stays outside the timed loop.
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(static_cast<int>(n), in, out, FFTW_MEASURE);
    const std::vector<float> x = randomBlock(n);
    std::vector<float> power(n / 2);
    for (auto _ : state) {
        // This copy is part of the time reported for FFTW.
        std::copy(x.begin(), x.end(), in);
        fftwf_execute(plan);
        for (std::size_t k = 0; k < n / 2; ++k)
            power[k] = out[k][0] * out[k][0] + out[k][1] * out[k][1];
        benchmark::DoNotOptimize(power.data());
    }
    fftwf_destroy_plan(plan);
    fftwf_free(out);
    fftwf_free(in);
}
BENCHMARK(BM_Fftw)->RangeMultiplier(2)->Range(2048, 131072);
#endif

}  // namespace

BENCHMARK_MAIN();
