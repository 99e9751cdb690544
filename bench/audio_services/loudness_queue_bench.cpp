// The loudness queue over 50 generated three-minute FLAC files, and loudgain over the
// same files. Both measure one file at a time; the ratio is reported by the second.
#include "audio/loudness/loudness_queue.h"

#include "audio_fixture.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kFiles = 50;
constexpr double kSeconds = 180;

const QStringList& files() {
    // Declared before paths because the lambda writes into it. Being static, it keeps the files on
    // disk until the program exits.
    static QTemporaryDir dir;
    static const QStringList paths = [] {
        QStringList out;
        for (int i = 0; i < kFiles; ++i) {
            lumora::test::AudioSpec spec;
            spec.container = lumora::test::AudioContainer::Flac;
            spec.seconds = kSeconds;
            spec.frequencyHz = 110.0 * (1 + i % 12);
            // Evaluated from the left in doubles, so i / kFiles is never an integer division: file
            // 0 gets 0.1 and file 49 gets 0.884.
            spec.amplitude = 0.1 + 0.8 * i / kFiles;
            const QString path = dir.filePath(QStringLiteral("%1.flac").arg(i));
            if (!lumora::test::writeAudio(path, spec))
                qFatal("cannot write %s", qPrintable(path));
            out << path;
        }
        return out;
    }();
    return paths;
}

// Stands in for the database with a fixed candidate list and a counter. Replies go through a zero
// timer, so they arrive from the event loop after the call has returned, and are dropped if the
// receiver r is destroyed first.
class MemoryRepository final : public lumora::audio::LoudnessRepository {
public:
    QList<lumora::LoudnessCandidate> candidates;
    int stored = 0;
    void pending(QObject* r, lumora::Reply<QList<lumora::LoudnessCandidate>> done) override {
        QTimer::singleShot(0, r, [done, c = candidates] { done(c); });
    }
    void saveMeasured(const QString&, const lumora::audio::LoudnessMeasure&, QObject* r,
                      lumora::Reply<void> done) override {
        ++stored;
        QTimer::singleShot(0, r, [done] { done({}); });
    }
    // Not counted in stored, so a file that ends with a status instead of a measurement makes the
    // benchmark's final check fail.
    void saveStatus(const QString&, lumora::LoudnessStatus, QObject* r,
                    lumora::Reply<void> done) override {
        QTimer::singleShot(0, r, [done] { done({}); });
    }
};

// Carries the queue's time over to BM_Loudgain, which must therefore be registered after
// BM_LoudnessQueue.
double queueSeconds = 0;

void BM_LoudnessQueue(benchmark::State& state) {
    const QStringList& paths = files();
    lumora::audio::NativeLoudnessRunner runner(QStringLiteral(LUMORA_DATA_DIR));
    for (auto _ : state) {
        MemoryRepository repository;
        for (int i = 0; i < paths.size(); ++i)
            repository.candidates << lumora::LoudnessCandidate{QString::number(i), {}, paths[i]};
        lumora::audio::LoudnessQueue queue(repository, runner,
                                           [] { return QDateTime::currentDateTimeUtc(); }, {});
        QEventLoop loop;
        const auto start = std::chrono::steady_clock::now();
        // A quit before exec would be lost. The repository answers only from the event loop, so
        // its replies cannot arrive before exec is running.
        queue.start([&](lumora::Result<void>) { loop.quit(); });
        loop.exec();
        queueSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (repository.stored != kFiles)
            state.SkipWithError("not every file was measured");
    }
    state.counters["files"] = kFiles;
}
BENCHMARK(BM_LoudnessQueue)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_Loudgain(benchmark::State& state) {
    const QStringList& paths = files();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("loudgain"));
    if (program.isEmpty()) {
        state.SkipWithError("loudgain is not installed");
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        QProcess process;
        const auto start = std::chrono::steady_clock::now();
        // Track gains only, no tags written: the same work the queue does.
        process.start(
            program,
            QStringList{QStringLiteral("-q"), QStringLiteral("-s"), QStringLiteral("s")} + paths);
        // -1 removes the default limit of 30 seconds, which 9000 seconds of audio could exceed.
        process.waitForFinished(-1);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (process.exitCode() != 0)
            state.SkipWithError("loudgain failed");
    }
    state.counters["files"] = kFiles;
    // Still 0 when a filter left the queue benchmark out, and then no ratio is reported. Below 1
    // the queue was faster: 20 s against 40 s gives 0.5.
    if (queueSeconds > 0)
        state.counters["queue_over_loudgain"] = queueSeconds / seconds;
}
// Real time is needed because the work happens in a child process, whose CPU time would not show
// up in this one's.
BENCHMARK(BM_Loudgain)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

// Written out instead of BENCHMARK_MAIN because the timers and the event loop need an application
// object that lives through the whole run.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
