/*
 * Runs the loudness queue with the native runner on generated files and a real database, then
 * reads the gains back from the tracks table. The queue takes its candidates from the store,
 * measures each file and saves the result through the same store. The test measures every file a
 * second time, outside the queue, and compares that with the stored columns.
 */
#include "audio/loudness/local_loudness_store.h"
#include "audio/loudness/loudness_queue.h"

#include "audio_fixture.h"
#include "repository_fixture.h"

#include <cmath>

namespace lumora::test {
namespace {

using db::Connection;

class LoudnessQueueDbTest : public RepositoryTest {
protected:
    // The order of these members matters: repository_ is built with a function made from runner_,
    // and store_ is built on repository_, so each must be initialised before the next.
    audio::NativeLoudnessRunner runner_{qEnvironmentVariable("LUMORA_DATA_DIR")};
    LocalLoudnessRepository repository_{queries_, audio::LocalLoudnessStore::fromHistOf(runner_)};
    audio::LocalLoudnessStore store_{repository_};
    TempDir files_;

    // The file is named after the track id, and the test relies on that later when it rebuilds the
    // path to measure the file again.
    QString writeFile(const QString& id, double amplitude) {
        AudioSpec spec;
        spec.container = AudioContainer::Flac;
        spec.seconds = 4;
        spec.amplitude = amplitude;
        const QString path = files_.filePath(id + QStringLiteral(".flac"));
        EXPECT_TRUE(writeAudio(path, spec));
        return path;
    }

    // Reads one numeric column of one track. A null column, an unknown id and a failed query all
    // give nullopt. The column name is joined into the SQL because a placeholder can stand only
    // for a value.
    std::optional<double> real(const QString& column, const QString& id) {
        auto result = runOk(*database_, [column, id](Connection& c) {
            std::optional<double> v;
            c.query(("SELECT " + column + " FROM tracks WHERE id = ?").toStdString(), {id},
                    [&](const SQLite::Statement& s) {
                        if (!s.getColumn(0).isNull())
                            v = s.getColumn(0).getDouble();
                    });
            return v;
        });
        return result.ok() ? result.value() : std::nullopt;
    }
};

TEST_F(LoudnessQueueDbTest, AFolderOfFiveFilesEndToEnd) {
    const double amplitudes[] = {0.1, 0.2, 0.3, 0.5, 0.8};
    QStringList ids;
    for (int i = 0; i < 5; ++i) {
        const QString id = QStringLiteral("tr_%1").arg(i);
        const QString path = writeFile(id, amplitudes[i]);
        write([id, path](Connection& c) { addTrack(c, {.id = id, .location = path}); });
        ids << id;
    }
    const QString tagged = writeFile(QStringLiteral("tr_tag"), 0.5);
    write([tagged](Connection& c) {
        addTrack(c, {.id = QStringLiteral("tr_tag"), .location = tagged});
        // With a gain whose source is 'tag' the track is not a candidate, so the run must neither
        // count nor overwrite it.
        c.execute("UPDATE tracks SET rg_track_gain = -3.5, rg_source = 'tag' WHERE id = 'tr_tag'");
        // No file exists at this path, so the track is pending but its measurement fails. It is
        // the one failure expected below.
        addTrack(
            c, {.id = QStringLiteral("tr_gone"), .location = QStringLiteral("/nowhere/gone.flac")});
    });

    int measuredCount = 0;
    audio::LoudnessQueue queue(
        store_, runner_, [] { return QDateTime::currentDateTimeUtc(); }, [&] { ++measuredCount; });
    // The callback writes to this local through a reference, so the test waits for the value
    // before it goes on.
    std::optional<Result<void>> result;
    queue.start([&](Result<void> r) { result = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }, 120000));
    ASSERT_TRUE(result->ok()) << result->error().message.toStdString();

    // Five generated files and tr_gone make six; five are measured and one fails.
    EXPECT_EQ(queue.state().total, 6);  // the tagged track is not pending
    EXPECT_EQ(queue.state().done, 5);
    EXPECT_EQ(queue.state().failed, 1);
    EXPECT_EQ(measuredCount, 5);

    // Each stored gain is -18 - LUFS of the file, measured here again on its own.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(ids[i].toStdString());
        std::optional<audio::LoudnessOutcome> outcome;
        audio::CancelToken token;
        QObject receiver;
        runner_.measure(files_.filePath(ids[i] + QStringLiteral(".flac")), token, &receiver,
                        [&](audio::LoudnessOutcome o) { outcome = std::move(o); });
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }, 60000));
        // Any outcome other than a success makes std::get throw, which fails the test here.
        const auto& m = std::get<audio::LoudnessSuccess>(*outcome).measure;
        const auto gain = real(QStringLiteral("rg_track_gain"), ids[i]);
        ASSERT_TRUE(gain);
        // For example, amplitude 0.1 reads about -20 LUFS, which gives a gain of about +2 dB;
        // amplitude 0.8 reads about -1.9 LUFS and gives about -16.1 dB.
        EXPECT_NEAR(*gain, -18 - *m.integratedLufs, 0.01);
        EXPECT_NEAR(*real(QStringLiteral("rg_track_peak"), ids[i]), m.truePeak, 1e-6);
    }
    // The album gain comes from the summed histograms of the five measured tracks (the
    // tagged track has no measurement).
    const auto album = real(QStringLiteral("rg_album_gain"), ids[0]);
    ASSERT_TRUE(album);
    // Track 0 is the quietest and has the highest gain, track 4 is the loudest and has the lowest.
    // A gain for the album as a whole must lie strictly between the two.
    EXPECT_LT(*album, *real(QStringLiteral("rg_track_gain"), ids[0]));
    EXPECT_GT(*album, *real(QStringLiteral("rg_track_gain"), ids[4]));
    // The tagged track keeps its tag gain.
    EXPECT_EQ(real(QStringLiteral("rg_track_gain"), QStringLiteral("tr_tag")), -3.5);
}

}  // namespace
}  // namespace lumora::test
