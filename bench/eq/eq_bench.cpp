// The equaliser page's write batch on the real settings file: one band's gain through
// the page's editor with its release, which stores the preset, bands, preamp, auto preamp
// and modified flag together in one atomic rewrite of the file. Target: 16 ms at the 95th
// percentile (one frame). Each repetition times one batch; the report gives the median and
// the 95th percentile over the repetitions.

#include "audio/engine/eq_settings.h"
#include "audio/player/clock.h"
#include "core/settings/json_preference_store.h"
#include "core/settings/settings_registry.h"
#include "core/settings/settings_state.h"
#include "features/eq/eq_editor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace lumora;

void BM_EqBandBatch(benchmark::State& state) {
    QTemporaryDir dir;
    auto opened = settings::JsonPreferenceStore::open(
        QDir(dir.path()).filePath(QStringLiteral("settings.json")),
        settings::settingsAllowList(settings::defaultSettingsRegistry()));
    if (!opened.ok()) {
        state.SkipWithError("cannot open the settings file");
        return;
    }
    auto store = std::move(opened.value());
    settings::SettingsState settingsState(*store);
    engine::EqSettingsController controller(settingsState);
    player::SystemClock clock;
    eq::EqEditor editor(controller, clock);
    double gain = 0.5;
    for (auto _ : state) {
        gain = gain >= 12 ? -12 : gain + 0.5;
        QElapsedTimer timer;
        timer.start();
        editor.changeBand(3, gain);
        editor.release();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}

double percentile(const std::vector<double>& values, double p) {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const auto index = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

BENCHMARK(BM_EqBandBatch)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(200)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p95", [](const std::vector<double>& v) { return percentile(v, 0.95); })
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
