// One track's lossless check on a generated 5-minute 44.1 kHz stereo FLAC: its 1024 x 512
// spectrogram taken once from the analysis library; the picture made from it plus its
// first paint at 1400 x 300 (target: at most 50 ms); and the spectrum page opened over
// the application's services until the picture is in.
#include "audio/analysis/analysis_providers.h"
#include "audio/analysis/cancel_token.h"
#include "bench_app.h"
#include "music_noise.h"
#include "core/service_container.h"
#include "data/local/scan/library_scanner.h"
#include "data/providers/data_entries.h"
#include "features/quality/spectrum_data.h"
#include "features/quality/spectrum_items.h"
#include "features/quality/spectrum_page_model.h"
#include "features/quality/spectrum_palette.h"
#include "ui/context/app_context.h"
#include "ui/theme/app_fonts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace lumora {
namespace {

// Five minutes of music-like stereo material.
bool writeFiveMinutes(const QString& path) {
    // The 300 is the length in seconds, which makes the five minutes; the format pairs the FLAC
    // container with 16-bit samples.
    return bench::writeMusicLikeNoise(path.toStdString(), 300, 5, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
}

// The generated library with the one FLAC scanned into it.
class QualityLibrary {
public:
    // The library is built on the first call and then shared, so one generated file and one scan
    // serve both benchmarks that need it. Each asks for it before its timed loop, which keeps the
    // set-up out of the figures.
    static QualityLibrary& instance() {
        static QualityLibrary library;
        return library;
    }
    ServiceContainer& services() { return services_; }
    const QString& path() const { return path_; }
    const QString& trackId() const { return trackId_; }

private:
    // The order of the steps matters: the file has to be on disk before its folder is scanned, and
    // its track can be looked up only after the scan. A failure to write, scan or find the file
    // ends the process, so no benchmark runs without a track.
    QualityLibrary() {
        bench::declareLargeLibraryApp(services_, dir_.path());
        QDir(dir_.path()).mkpath(QStringLiteral("music"));
        path_ = dir_.filePath(QStringLiteral("music/five.flac"));
        if (!writeFiveMinutes(path_))
            qFatal("cannot write %s", qPrintable(path_));
        // Empty means the scan has not answered yet, false that it failed and true that it
        // succeeded, so the wait can end on either outcome and the check after it tells them
        // apart.
        std::optional<bool> added;
        QObject receiver;
        services_.get<LibraryScanner>().addFolder(
            dir_.filePath(QStringLiteral("music")), &receiver,
            [&](Result<AddedFolder> r) { added = r.ok(); });
        if (!bench::spinUntil([&] { return added.has_value(); }) || !*added)
            qFatal("cannot scan the generated file");
        // The scan's answer alone does not show that the watched tracks hold the new row, so this
        // waits until one with the file's path turns up. The result of the wait is dropped because
        // an id still empty afterwards says the same.
        bench::spinUntil([&] {
            for (const Track& t : services_.get<TracksByIdEntry>().value()) {
                if (t.location() == path_)
                    trackId_ = t.id;
            }
            return !trackId_.isEmpty();
        });
        if (trackId_.isEmpty())
            qFatal("the generated file is not in the library");
    }

    // Declared before the container so that it is destroyed after it: the application's data and
    // the music file live in this directory.
    QTemporaryDir dir_;
    ServiceContainer services_;
    QString path_;
    QString trackId_;
};

// The spectrogram of the file, taken once.
std::shared_ptr<const LosslessSpectrogram>& spectrogram() {
    // Null until BM_LibrarySpectrogram has stored its result. Returning a reference lets that
    // benchmark assign it, and the shared pointer keeps the data alive once the result it came
    // from is gone.
    static std::shared_ptr<const LosslessSpectrogram> taken;
    return taken;
}

void BM_LibrarySpectrogram(benchmark::State& state) {
    QualityLibrary& library = QualityLibrary::instance();
    auto& analyzer = library.services().get<audio::LosslessAnalyzerEntry>();
    for (auto _ : state) {
        audio::CancelToken token;
        QObject receiver;
        std::optional<audio::LosslessAnalysisResult> result;
        audio::AnalyzeOptions options;
        options.withSpectrogram = true;
        analyzer.analyze(library.path(), token, &receiver,
                         [&](audio::LosslessAnalysisResult r) { result = std::move(r); },
                         std::move(options));
        bench::spinUntil([&] { return result.has_value(); });
        // A wait that ran out, an answer other than success and a success without a spectrogram
        // all end in the same skip. The return leaves before the counters below read through the
        // pointer.
        auto* success = result ? std::get_if<audio::LosslessAnalysisSuccess>(&*result) : nullptr;
        if (!success || !success->analysis.spectrogram) {
            state.SkipWithError("no spectrogram");
            return;
        }
        spectrogram() = success->analysis.spectrogram;
    }
    state.counters["columns"] = spectrogram()->width;
    state.counters["rows"] = spectrogram()->height;
}
// Wall-clock time is the measure, because the iteration is mostly a wait for the analyzer's
// answer.
BENCHMARK(BM_LibrarySpectrogram)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_PictureAndFirstPaint(benchmark::State& state) {
    if (!spectrogram()) {
        state.SkipWithError("the spectrogram benchmark runs first");
        return;
    }
    QImage target(1400, 300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Both objects are new in each iteration, so the paint is a first one every time. The
        // picture holds a pointer to the data, which is declared first and therefore outlives it.
        quality::SpectrumData data;
        quality::SpectrogramPicture picture;
        picture.setSource(&data);
        picture.setSize(QSizeF(1400, 300));
        // The image is built inside the timed loop, so the figure covers making it as well as
        // painting it.
        data.setPicture(quality::buildSpectrogramImage(spectrogram()).result());
        QPainter painter(&target);
        picture.paint(&painter);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_PictureAndFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

const QByteArray kPage = R"qml(
import QtQuick
import Lumora

Window {
    id: window
    required property string trackId
    width: 1400
    height: 1000
    visible: true
    SpectrumPageModel {
        id: spectrum
        objectName: "model"
        trackId: window.trackId
        windowWidth: window.width
    }
    SpectrumContent {
        width: window.width
        model: spectrum
    }
}
)qml";

void BM_OpenPageToPicture(benchmark::State& state) {
    QualityLibrary& library = QualityLibrary::instance();
    for (auto _ : state) {
        // A new engine for each opening means the page's QML is not taken from an engine that has
        // already loaded it. The clock starts after the engine is attached, so the two counters
        // leave that set-up out while the benchmark's own time includes it.
        QQmlEngine engine;
        ui::AppContext::attach(engine, library.services());
        QElapsedTimer clock;
        clock.start();
        QQmlComponent component(&engine);
        component.setData(kPage, QUrl(QStringLiteral("qrc:/Lumora/BenchSpectrum.qml")));
        // trackId is a required property of the window, so it has to be given at creation; setting
        // it afterwards would be too late.
        std::unique_ptr<QObject> root(component.createWithInitialProperties(
            {{QStringLiteral("trackId"), library.trackId()}}));
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        if (!window)
            qFatal("%s", qPrintable(component.errorString()));
        auto* model = window->findChild<quality::SpectrumPageModel*>(QStringLiteral("model"));
        // grabWindow renders the window before it returns, so the clock is read once a frame has
        // really been drawn, whether or not the picture is in it.
        const double firstFrame = [&] {
            window->grabWindow();
            return clock.nsecsElapsed() / 1e6;
        }();
        bench::spinUntil([&] { return model->data()->hasPicture(); });
        // The data having its picture does not mean it is on screen; the second grab draws it, so
        // picture_ms includes that frame.
        window->grabWindow();
        state.counters["first_frame_ms"] = firstFrame;
        state.counters["picture_ms"] = clock.nsecsElapsed() / 1e6;
    }
}
BENCHMARK(BM_OpenPageToPicture)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace lumora

int main(int argc, char** argv) {
    // A platform chosen by the caller is kept, while the software backend below is set regardless.
    // Both must be in the environment before the application object is made.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    // The style has to be chosen before any QML that uses Qt Quick Controls is loaded.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    lumora::ui::loadAppFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
