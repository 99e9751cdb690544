/*
 * Runs the analysis and loudness services as the container wires them, over a real database file
 * and the native library. Tracks are written to the database first, then an entry is fetched and
 * its asynchronous answer awaited through the fixture. The tests follow how entries are shared,
 * how changed options replace the analyzer, and how the analyzer's version decides which stored
 * checks are stale. The last two run the queues, once to the end and once with the container
 * released in the middle.
 */
#include "analysis_services_fixture.h"

#include "audio/engine/loudness_measured.h"
#include "audio/loudness/loudness_repository.h"
#include "data/local/repositories/local_loudness_repository.h"

#include <QFile>
#include <QThreadPool>

namespace lumora::test {
namespace {

using audio::LosslessAnalyzerEntry;
using audio::LosslessOptionsEntry;

class AnalysisProvidersTest : public AnalysisServicesTest {
protected:
    // Reads the version by opening the library apart from the container, which gives an
    // independent value to compare the analyzer's with.
    static std::optional<int> builtVersion() {
        auto library = audio::AnalysisLibrary::open(qEnvironmentVariable("LUMORA_DATA_DIR"));
        EXPECT_TRUE(library.ok());
        return library.ok() ? std::optional<int>(library->version()) : std::nullopt;
    }

    // Track ids the repository wants checked. A failed or timed-out call gives the marker
    // <failed>, so it can never pass for an empty list.
    QStringList pending(bool force = false) {
        return await<QStringList>([&](QObject* r, auto done) {
                   container_.get<QualityCheckRepository>().pendingTrackIds(force, LibraryScope{},
                                                                            r, std::move(done));
               })
            .value_or(QStringList{QStringLiteral("<failed>")});
    }

    // A stored check of tr_1 made with algorithm version 1, for the file the library holds.
    void addCheckedTrack() {
        write([](db::Connection& c) {
            addTrack(c, {.id = QStringLiteral("tr_1")});
            // The size 1000 and time 2000 have to match what addTrack() stores by default.
            // Otherwise the check would be stale because of the file, and the version would no
            // longer be what decides.
            c.execute(
                "INSERT INTO track_quality_checks (track_id, file_size, file_mtime, "
                "algo_version, verdict, confidence, estimated_source, cutoff_hz, steepness_db, "
                "effective_bits, bits_per_sample, sample_rate, hole_ratio, ultrasonic_db, "
                "estimated_source_rate, flags, analyzed_at, ltas) VALUES ('tr_1', 1000, 2000, 1, "
                "0, 2, 0, 21000, 40, 16, 16, 44100, 0, -90, 0, 0, 5, x'')");
        });
    }
};

// Comparing addresses shows that a second get() returns the same object and builds no new one. The
// queues must also start in their default state, and an empty library has nothing pending.
TEST_F(AnalysisProvidersTest, EntriesResolveOnARealDatabaseAndAreShared) {
    EXPECT_TRUE(container_.get<LosslessOptionsEntry>().value().isEmpty());
    auto& analyzer = container_.get<LosslessAnalyzerEntry>();
    EXPECT_EQ(&analyzer, &container_.get<LosslessAnalyzerEntry>());
    EXPECT_TRUE(analyzer.current().options().isEmpty());
    EXPECT_EQ(analyzer.algoVersion(), builtVersion());

    auto& quality = container_.get<audio::QualityCheckQueue>();
    EXPECT_EQ(&quality, &container_.get<audio::QualityCheckQueue>());
    EXPECT_EQ(quality.state(), audio::QualityQueueState{});
    auto& loudness = container_.get<audio::LoudnessQueue>();
    EXPECT_EQ(&loudness, &container_.get<audio::LoudnessQueue>());
    EXPECT_EQ(loudness.state(), audio::LoudnessQueueState{});
    EXPECT_EQ(&container_.get<LocalLoudnessRepository>(),
              &container_.get<LocalLoudnessRepository>());
    EXPECT_EQ(&container_.get<audio::LoudnessRunnerEntry>().runner(),
              &container_.get<audio::LoudnessRunnerEntry>().runner());
    EXPECT_EQ(pending(), QStringList{});
}

TEST_F(AnalysisProvidersTest, TheLocatorGivesTheStoredLocationAndNoneForAnUnknownTrack) {
    write([](db::Connection& c) {
        addTrack(c,
                 {.id = QStringLiteral("tr_1"), .location = QStringLiteral("/music/a b/1.flac")});
    });
    auto& locator = container_.get<audio::QualityTrackLocator>();
    auto locate = [&](const QString& id) {
        return await<std::optional<QString>>(
            [&](QObject* r, auto done) { locator.locate(id, r, std::move(done)); });
    };
    EXPECT_EQ(locate(QStringLiteral("tr_1")),
              std::optional<std::optional<QString>>(QStringLiteral("/music/a b/1.flac")));
    // The outer optional says that an answer came, the inner one whether a location was found. An
    // unknown track is a successful answer without a location; a failed call would leave the outer
    // one empty and not match.
    EXPECT_EQ(locate(QStringLiteral("tr_none")),
              std::optional<std::optional<QString>>(std::optional<QString>()));
}

TEST_F(AnalysisProvidersTest, NewOptionsMakeANewAnalyzerWithAFreshVersion) {
    auto& options = container_.get<LosslessOptionsEntry>();
    auto& entry = container_.get<LosslessAnalyzerEntry>();
    // Kept only to compare addresses. It must not be dereferenced once the options change, as the
    // analyzer is then replaced.
    const audio::LosslessAnalyzer* first = &entry.current();

    options.holder().set({});  // unchanged: the analyzer stays
    EXPECT_EQ(&entry.current(), first);
    EXPECT_EQ(entry.generation().value(), 0);

    // A real change raises the generation from 0 to 1, while setting equal options above left it
    // at 0. Whoever watches the generation is therefore told only of actual replacements.
    options.holder().set({{QStringLiteral("max_full_seconds"), 30.0}});
    EXPECT_EQ(entry.generation().value(), 1);
    EXPECT_EQ(entry.current().options(),
              (audio::LosslessOptions{{QStringLiteral("max_full_seconds"), 30.0}}));
}

// The version is read once per analyzer: with the library missing it stays absent for that
// analyzer even once the library appears, and only a new analyzer reads it again. The
// quality repository asks whichever analyzer is current at each call.
TEST_F(AnalysisProvidersTest, TheQualityRepositoryAsksTheCurrentAnalyzer) {
    TempDir libraryDir;
    // Has to come before the first get(), so that the entries are built over the empty folder and
    // not over the one the fixture declared.
    declareAnalysis(libraryDir.path());
    addCheckedTrack();

    // No library: only the file decides, and the stored check matches it.
    EXPECT_EQ(container_.get<LosslessAnalyzerEntry>().algoVersion(), std::nullopt);
    EXPECT_EQ(pending(), QStringList{});

    const QString built =
        qEnvironmentVariable("LUMORA_DATA_DIR") + QLatin1Char('/') + audio::kAnalysisLibraryFile;
    ASSERT_TRUE(QFile::copy(built, libraryDir.filePath(audio::kAnalysisLibraryFile)));
    EXPECT_EQ(pending(), QStringList{});  // the same analyzer keeps its absent version

    auto& quality = container_.get<QualityCheckRepository>();
    // The changed option serves to replace the analyzer; nothing is analysed in this test.
    container_.get<LosslessOptionsEntry>().holder().set(
        {{QStringLiteral("max_full_seconds"), 60.0}});
    // The repository is still the same object, so the new answer below comes from asking the
    // current analyzer and not from a rebuilt repository.
    EXPECT_EQ(&quality, &container_.get<QualityCheckRepository>());
    // The new analyzer knows the version, so the check of version 1 is stale now.
    EXPECT_EQ(container_.get<LosslessAnalyzerEntry>().algoVersion(), builtVersion());
    // The stored check carries version 1 and the library now reports another one, so tr_1 is
    // pending although its file has not changed.
    EXPECT_EQ(pending(), QStringList{QStringLiteral("tr_1")});
}

TEST_F(AnalysisProvidersTest, TheLoudnessQueueStoresGainsAndRaisesTheMeasuredCounter) {
    // The second file has four times the amplitude, about 12 dB more, so tr_0 needs a clearly
    // higher gain than tr_1. The album gain then has room to lie between them.
    const double amplitudes[] = {0.1, 0.4};
    for (int i = 0; i < 2; ++i) {
        AudioSpec spec;
        spec.container = AudioContainer::Flac;
        spec.seconds = 4;
        spec.amplitude = amplitudes[i];
        const QString id = QStringLiteral("tr_%1").arg(i);
        const QString path = writeFile(id + QStringLiteral(".flac"), spec);
        write([id, path](db::Connection& c) { addTrack(c, {.id = id, .location = path}); });
    }
    write([](db::Connection& c) {
        // A track whose file does not exist. It must count as failed without ending the run for
        // the others.
        addTrack(c, {.id = QStringLiteral("tr_gone"), .location = QStringLiteral("/nowhere.flac")});
    });
    auto& measured = container_.get<engine::LoudnessMeasuredNotifier>();
    auto& queue = container_.get<audio::LoudnessQueue>();
    // The run as a whole still succeeds with one failed file; the failure shows only in the counts
    // below.
    ASSERT_TRUE(awaitRun([&](audio::RunDone done) { queue.start(std::move(done)); }));
    EXPECT_EQ(queue.state().done, 2);
    EXPECT_EQ(queue.state().failed, 1);
    EXPECT_EQ(measured.value(), 2);  // a failed file does not raise it

    // The album gain came through the runner's histogram loudness: it lies between the
    // two track gains.
    auto gains = runOk(database(), [](db::Connection& c) {
        QList<double> v;
        c.query(
            "SELECT rg_track_gain, rg_album_gain FROM tracks WHERE id IN ('tr_0', 'tr_1') "
            "ORDER BY id",
            {}, [&](const SQLite::Statement& s) {
                v << s.getColumn(0).getDouble() << s.getColumn(1).getDouble();
            });
        return v;
    });
    ASSERT_TRUE(gains.ok());
    // Two rows of two columns, flattened in id order: track and album gain of tr_0, then track and
    // album gain of tr_1.
    ASSERT_EQ(gains->size(), 4);
    const QList<double> g = *gains;
    EXPECT_EQ(g[1], g[3]);  // one album gain
    // The quieter tr_0 has the highest gain and the louder tr_1 the lowest, hence g[0] > g[1] >
    // g[2].
    EXPECT_LT(g[1], g[0]);
    EXPECT_GT(g[1], g[2]);

    const auto breakdown = await<LoudnessBreakdown>([&](QObject* r, auto done) {
        container_.get<LocalLoudnessRepository>().breakdown(r, std::move(done));
    });
    ASSERT_TRUE(breakdown);
    // The 2 and 1 agree with the queue's done and failed counts, and 3 is their sum.
    EXPECT_EQ(*breakdown, (LoudnessBreakdown{3, 2, 1, 0}));
}

// Releasing the entries while both queues are busy cancels their runs; jobs still queued on
// the database worker keep what they use alive.
TEST_F(AnalysisProvidersTest, ReleasingEverythingMidRunIsSafe) {
    AudioSpec spec;
    spec.container = AudioContainer::Flac;
    // Twenty seconds of noise for each track gives the analyses enough work to be still running
    // when the container is released.
    spec.seconds = 20;
    spec.signal = AudioSignal::Noise;
    for (const QString& id : {QStringLiteral("tr_1"), QStringLiteral("tr_2")}) {
        const QString path = writeFile(id + QStringLiteral(".flac"), spec);
        write([id, path](db::Connection& c) { addTrack(c, {.id = id, .location = path}); });
    }
    auto& quality = container_.get<audio::QualityCheckQueue>();
    auto& loudness = container_.get<audio::LoudnessQueue>();
    bool qualityEnded = false;
    bool loudnessEnded = false;
    quality.start(LibraryScope{}, false, [&](Result<void>) { qualityEnded = true; });
    loudness.start([&](Result<void>) { loudnessEnded = true; });
    // Both queues must have a current track before the release, or the test would pass without any
    // run to interrupt.
    ASSERT_TRUE(waitUntil([&] {
        return quality.state().currentTrackId.has_value() &&
               loudness.state().currentTrackId.has_value();
    }));
    // The references to the two queues must not be used after this line.
    container_.releaseAll();
    // The cancelled analyses end on the shared pool and send their answers here.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(60000));
    // The order matters: first the pool finishes and posts its answers, then those events are
    // handled. Only after both could a callback of a released queue have shown itself in the
    // flags.
    ASSERT_TRUE(waitForPostedEvents());
    EXPECT_FALSE(qualityEnded);
    EXPECT_FALSE(loudnessEnded);
}

}  // namespace
}  // namespace lumora::test
