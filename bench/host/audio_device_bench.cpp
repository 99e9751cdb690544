// "getMixFormat" and "getVolume" over a kept connection, and the first call that has
// to connect, against a PulseAudio server of the benchmark's own with two null sinks.
#include "audio_device_channel.h"

#include "pulse_server.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using lumora::host::AudioDeviceChannel;
using lumora::test::NullSink;
using lumora::test::PrivatePulseServer;

PrivatePulseServer& server() {
    // Built on the first call, so after main has made the QCoreApplication, and then shared by the
    // benchmarks of this process.
    static PrivatePulseServer instance(
        {{QStringLiteral("lumora_float"), QStringLiteral("float32le"), 48000, 2},
         {QStringLiteral("lumora_s24"), QStringLiteral("s24le"), 44100, 2}});
    return instance;
}

QVariantMap device(const char* id) {
    return {{QStringLiteral("deviceId"), QString::fromLatin1(id)}};
}

// Times one method over a connection that is already up: the channel lives outside the loop, and
// an untimed call goes first. The library may enter this function more than once to settle the
// iteration count; each entry builds a channel and connects again, still outside the timing.
void call(benchmark::State& state, const char* method, const char* id) {
    if (!server().running()) {
        state.SkipWithError(qPrintable(server().error()));
        return;
    }
    AudioDeviceChannel channel({server().address()});
    const QString name = QString::fromLatin1(method);
    const QVariantMap arguments = device(id);
    const std::optional<QVariant> first = channel.handle(name, arguments);  // connects
    // An empty optional or an invalid value ends the benchmark here, as the loop drops its results
    // and would otherwise time failures.
    if (!first || !first->isValid()) {
        state.SkipWithError("no answer from the server");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(channel.handle(name, arguments));
}

void BM_MixFormatOfTheDefaultSink(benchmark::State& state) {
    call(state, "getMixFormat", "auto");
}
// Waiting for the server's reply uses no processor time in this thread, so the figures go by wall
// time.
BENCHMARK(BM_MixFormatOfTheDefaultSink)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_MixFormatOfANamedSink(benchmark::State& state) {
    call(state, "getMixFormat", "pulse/lumora_s24");
}
BENCHMARK(BM_MixFormatOfANamedSink)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Volume(benchmark::State& state) {
    call(state, "getVolume", "pulse/lumora_float");
}
BENCHMARK(BM_Volume)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The first call of a run, which connects before it asks.
void BM_FirstCallConnecting(benchmark::State& state) {
    if (!server().running()) {
        state.SkipWithError(qPrintable(server().error()));
        return;
    }
    const QVariantMap arguments = device("auto");
    for (auto _ : state) {
        // Made and destroyed in each iteration, so no connection is carried over; the figure takes
        // in the channel's construction and teardown too.
        AudioDeviceChannel channel({server().address()});
        benchmark::DoNotOptimize(channel.handle(QStringLiteral("getMixFormat"), arguments));
    }
}
BENCHMARK(BM_FirstCallConnecting)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
