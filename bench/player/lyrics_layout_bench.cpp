// The lyrics list's one measuring pass: 300 synced lines, each with a translation, laid
// out at the text width a 1280-pixel list gives, with the application's fonts, under
// 16 ms (one frame), at the default scale and the largest.

#include "features/lyrics/lyrics_layout.h"
#include "ui/theme/app_fonts.h"
#include "ui/theme/app_typography.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace lumora;

constexpr int kLines = 300;
constexpr double kTextWidth = 1280 - 48;

Lyrics longLyrics() {
    Lyrics lyrics;
    lyrics.synced = true;
    lyrics.hasTranslation = true;
    for (int i = 0; i < kLines; ++i) {
        LyricLine line;
        line.time = std::chrono::milliseconds(i * 3500);
        line.text = QStringLiteral("Line %1: the night is long and the city hums a song of rain").arg(i);
        line.translation =
            QStringLiteral("Dòng %1: đêm dài và thành phố ngân nga khúc ca của mưa").arg(i);
        lyrics.lines.append(line);
    }
    return lyrics;
}

void BM_LayoutWithTranslations(benchmark::State& state) {
    const Lyrics lyrics = longLyrics();
    const double scale = static_cast<double>(state.range(0)) / 10.0;
    const lyrics::LyricsStyles styles =
        lyrics::lyricsStyles(scale, QString::fromLatin1(ui::kBrandFontFamily));
    for (auto _ : state) {
        lyrics::LyricsLayout layout =
            lyrics::LyricsLayout::compute(Qt::LeftToRight, styles, lyrics, true, kTextWidth);
        benchmark::DoNotOptimize(layout.total());
    }
}
BENCHMARK(BM_LayoutWithTranslations)->ArgName("scale_x10")->Arg(10)->Arg(32)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ui::loadAppFonts();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
