// Scanning a library of 10,000 tagged files (half FLAC, half MP3 when MP3 can be
// written) with a warm page cache: the first scan into an empty database, an unchanged
// rescan, and a bare loop that only reads every file's tags with TagLib; and the plan of
// a first scan of 100,000 files, which orders them by name.
#include "audio_fixture.h"
#include "data/local/db/app_database.h"
#include "data/local/scan/library_scanner.h"
#include "data/local/scan/reconciliation.h"

#include <benchmark/benchmark.h>
#include <taglib/fileref.h>
#include <taglib/tfilestream.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>
#include <memory>
#include <vector>

namespace {

constexpr int kFiles = 10000;

struct Library {
    QTemporaryDir dir;
    QStringList files;
    QString music() const { return dir.filePath(QStringLiteral("music")); }
};

Library& library() {
    static Library* lib = [] {
        auto* l = new Library();
        const QString music = l->music();
        const bool mp3 = lumora::test::canWrite(lumora::test::AudioContainer::Mp3);
        QString templates[2];
        for (int k = 0; k < 2; ++k) {
            lumora::test::AudioSpec spec;
            spec.container = (k == 1 && mp3) ? lumora::test::AudioContainer::Mp3
                                             : lumora::test::AudioContainer::Flac;
            spec.seconds = 1.0;
            templates[k] = l->dir.filePath(k == 1 && mp3 ? QStringLiteral("t.mp3")
                                                         : QStringLiteral("t%1.flac").arg(k));
            lumora::test::writeAudio(templates[k], spec);
        }
        for (int i = 0; i < kFiles; ++i) {
            const int k = i % 2;
            const QString folder =
                music + QStringLiteral("/artist%1/album%2").arg(i / 200).arg(i / 20);
            QDir().mkpath(folder);
            const QString path = folder + QStringLiteral("/%1%2")
                                              .arg(i, 5, 10, QLatin1Char('0'))
                                              .arg(templates[k].endsWith(QStringLiteral(".mp3"))
                                                       ? QStringLiteral(".mp3")
                                                       : QStringLiteral(".flac"));
            QFile::copy(templates[k], path);
            lumora::test::AudioTags tags;
            tags.title = QStringLiteral("Track %1").arg(i);
            tags.artist = QStringLiteral("Artist %1").arg(i / 200);
            tags.album = QStringLiteral("Album %1").arg(i / 20);
            tags.trackNumber = i % 20 + 1;
            tags.year = 1990 + i % 30;
            tags.extra = {{QStringLiteral("REPLAYGAIN_TRACK_GAIN"), QStringLiteral("-6.5 dB")}};
            lumora::test::writeTags(path, tags);
            l->files.append(path);
        }
        // The fixture's pages go to disk now, not in the middle of a timed scan.
        ::sync();
        return l;
    }();
    return *lib;
}

std::unique_ptr<lumora::LibraryScanner> makeScanner(lumora::AppDatabase& db, const QString& art) {
    lumora::LibraryScanner::Options options;
    options.artworkDir = [art] { return art; };
    return std::make_unique<lumora::LibraryScanner>(db, std::move(options));
}

void BM_BareTagLibLoop(benchmark::State& state) {
    const auto& files = library().files;
    for (auto _ : state) {
        int titles = 0;
        for (const QString& path : files) {
            const QByteArray name = QFile::encodeName(path);
            TagLib::FileStream stream(name.constData(), true);
            TagLib::FileRef ref(&stream, true, TagLib::AudioProperties::Average);
            if (!ref.isNull() && ref.tag() && !ref.tag()->title().isEmpty())
                ++titles;
            benchmark::DoNotOptimize(ref.audioProperties() ? ref.audioProperties()->sampleRate()
                                                           : 0);
        }
        benchmark::DoNotOptimize(titles);
    }
    state.counters["files"] = static_cast<double>(files.size());
}

void BM_FirstScan(benchmark::State& state) {
    const auto& lib = library();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dbDir;
        auto db = lumora::AppDatabase::inDirectory(dbDir.path());
        auto scanner = makeScanner(*db, dbDir.filePath(QStringLiteral("artwork")));
        state.ResumeTiming();
        const auto id = scanner->addFolderAndWait(lib.music());
        if (!id.ok())
            state.SkipWithError(id.error().message.toUtf8().constData());
        state.PauseTiming();
        scanner.reset();
        db.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// A database holding the whole library, scanned once before the timing.
struct ScannedLibrary {
    QTemporaryDir dbDir;
    std::unique_ptr<lumora::AppDatabase> db = lumora::AppDatabase::inDirectory(dbDir.path());
    std::unique_ptr<lumora::LibraryScanner> scanner =
        makeScanner(*db, dbDir.filePath(QStringLiteral("artwork")));

    explicit ScannedLibrary(benchmark::State& state) {
        if (!scanner->addFolderAndWait(library().music()).ok())
            state.SkipWithError("first scan failed");
    }
};

void BM_UnchangedRescan(benchmark::State& state) {
    ScannedLibrary scanned(state);
    for (auto _ : state) {
        const auto summary = scanned.scanner->rescanAllAndWait();
        if (!summary.ok() || summary.value().skipped != kFiles)
            state.SkipWithError("rescan did not skip every file");
        QCoreApplication::processEvents();
    }
}

// What the watcher hands over after a large copy: many changed paths, here unchanged
// files, so the time is that of matching them against the library's rows.
void BM_RefreshManyPaths(benchmark::State& state) {
    ScannedLibrary scanned(state);
    const QStringList paths = library().files.mid(0, static_cast<qsizetype>(state.range(0)));
    for (auto _ : state) {
        const auto summary = scanned.scanner->refreshPathsAndWait(paths);
        if (!summary.ok() || summary.value().added + summary.value().updated != 0)
            state.SkipWithError("the refresh changed something");
        QCoreApplication::processEvents();
    }
}

// The plan of a first scan of 100,000 files listed in no particular order: they are put
// in name order (numbers by value) before their tags are read.
void BM_PlanFirstScanOf100k(benchmark::State& state) {
    std::vector<lumora::scan::FoundFile> files;
    files.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        // Consecutive files in different albums, as a file system's hash order leaves them.
        const int album = (i * 7919) % 5000;
        files.push_back({QStringLiteral("/home/user/Music/Artist %1/Album %2/%3 Track title.flac")
                             .arg(album % 700)
                             .arg(album)
                             .arg(i / 5000 + 1),
                         {1000, 1}});
    }
    lumora::scan::FoundFiles found;
    found.add({std::move(files), true, {}});
    const lumora::scan::ScanScope scope{.targets = {QStringLiteral("/home/user/Music")},
                                        .excluded = {}};
    for (auto _ : state) {
        auto plan = lumora::scan::planScan({}, found, scope);
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(BM_PlanFirstScanOf100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// Repeated, as single runs on a shared machine vary by a fifth; compare the medians.
BENCHMARK(BM_BareTagLibLoop)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstScan)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_UnchangedRescan)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RefreshManyPaths)->Unit(benchmark::kMillisecond)->Arg(10)->Arg(1000)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    library();  // generated once, outside every timing; reading it once warms the cache
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
