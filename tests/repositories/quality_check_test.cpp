/*
 * Tests the storage of lossless-quality checks for tracks, the two-byte number codec for their
 * spectra and the store that keeps failed analyses. Most cases run on a fixture that seeds five
 * tracks and wraps the asynchronous repository calls so that the test waits for each answer. A
 * typical case asks for the pending tracks, saves a result or records a failure, then reads back
 * through the repository or with plain SQL. The cases share a clock and an analyzer version they
 * can set, and edit track rows directly to imitate a rescanned file.
 */
#include "repository_fixture.h"

#include "data/local/repositories/local_quality_check_repository.h"
#include "data/local/repositories/ltas_codec.h"

#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <cmath>
#include <limits>

namespace lumora::test {
namespace {

using db::Connection;

TEST(LtasCodecTest, EncodesHalfPrecisionLowByteFirst) {
    struct Case {
        double value;
        std::uint8_t low;
        std::uint8_t high;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The rows sit on the edges of the format. 65504 is the largest finite half; 65520 lies
    // halfway to 65536 and already becomes infinity. A tie goes away from zero, not to the even
    // neighbour: 1.00048828125 is 1 + 2^-11, halfway between 0x3C00 and 0x3C01, and gives 0x3C01.
    // Likewise 2^-25, half of the smallest subnormal, gives 0x0001, while 1e-8 lies below that and
    // gives zero.
    const Case cases[] = {
        {1.0, 0x00, 0x3C},           {-2.5, 0x00, 0xC1},
        {65504, 0xFF, 0x7B},         {65520, 0x00, 0x7C},
        {70000, 0x00, 0x7C},         {-inf, 0x00, 0xFC},
        {std::nan(""), 0x00, 0x7E},  {-0.0, 0x00, 0x80},
        {1.00048828125, 0x01, 0x3C}, {std::ldexp(1.0, -25), 0x01, 0x00},
        {1e-8, 0x00, 0x00},          {1e300, 0x00, 0x7C},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = encodeLtas({c.value});
        // A fatal check, because the two lines below index into the bytes.
        ASSERT_EQ(bytes.size(), 2) << c.value;
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), c.low) << c.value;
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[1]), c.high) << c.value;
    }
}

TEST(LtasCodecTest, DecodesExactlyAndIgnoresAnOddByte) {
    // Low byte first makes these bytes 0x0001, the smallest subnormal, 2^-24. The explicit length
    // keeps the zero bytes, which would otherwise end the literal.
    EXPECT_EQ(decodeLtas(QByteArray("\x01\x00", 2)), QList<double>{std::ldexp(1.0, -24)});
    EXPECT_EQ(decodeLtas(QByteArray("\x00\x7C", 2)),
              QList<double>{std::numeric_limits<double>::infinity()});
    // The third byte is half a value, so it is dropped and the first value still counts.
    EXPECT_EQ(decodeLtas(QByteArray("\x00\x3C\x07", 3)), QList<double>{1.0});
    EXPECT_TRUE(decodeLtas({}).isEmpty());
    // NaN is unequal to itself, so comparing lists as above could not pass here.
    EXPECT_TRUE(std::isnan(decodeLtas(QByteArray("\x00\x7E", 2))[0]));
    // Every half-precision value survives a round trip.
    for (std::uint32_t bits = 0; bits < 0x10000; ++bits) {
        const double value = fromHalfBits(static_cast<std::uint16_t>(bits));
        // NaN patterns are left out: many bit patterns are NaN, and the encoder need not bring
        // back the same one. Both zeros and both infinities do take part.
        if (!std::isnan(value)) {
            ASSERT_EQ(toHalfBits(value), bits) << bits;
        }
    }
}

// Seeds one track for each of five codecs; flac, wav and aiff are the ones the repository offers
// for analysis, mp3 and alac are not. The version the repository sees is version_, so a test
// changes or resets that field to imitate another analyzer or none.
class QualityCheckTest : public RepositoryTest {
protected:
    // The lambda reads version_ at each call, so a later change takes effect at once. It captures
    // this, which is fine because version_ is declared before repository_ and outlives it.
    QualityCheckTest() : repository_(queries_, [this] { return version_; }) {
        write([](Connection& c) {
            addTrack(c, {.id = QStringLiteral("tr_flac")});
            addTrack(c, {.id = QStringLiteral("tr_mp3"), .codec = QStringLiteral("mp3")});
            addTrack(c, {.id = QStringLiteral("tr_wav"), .codec = QStringLiteral("wav")});
            addTrack(c, {.id = QStringLiteral("tr_alac"), .codec = QStringLiteral("alac")});
            addTrack(c, {.id = QStringLiteral("tr_aiff"), .codec = QStringLiteral("aiff")});
        });
    }

    static LosslessAnalysis analysis(LosslessVerdict verdict, LosslessConfidence confidence,
                                     int algo = 3) {
        LosslessAnalysis a;
        a.verdict = verdict;
        a.confidence = confidence;
        a.algoVersion = algo;
        a.cutoffHz = 16000;
        // Both values are exact in half precision, so they must come back from the database
        // unchanged.
        a.ltas = {1.0, -2.5};
        return a;
    }

    // Returns after the repository has answered, so a read that follows sees the result. An error
    // fails the test, but a result that is dropped is no error.
    void save(const QString& id, const LosslessAnalysis& a) {
        awaitOk<void>([&](QObject* r, auto done) { repository_.save(id, a, r, done); });
    }
    // This is more than a read: the repository remembers the file state of the tracks it hands
    // out, and a later save is held against that state. Calling it again takes the state anew.
    QStringList pending(bool force = false, QualityScope scope = LibraryScope{}) {
        return awaitOk<QStringList>(
            [&](QObject* r, auto done) { repository_.pendingTrackIds(force, scope, r, done); });
    }
    std::optional<StoredQualityCheck> forTrack(const QString& id) {
        return awaitOk<std::optional<StoredQualityCheck>>(
            [&](QObject* r, auto done) { repository_.forTrack(id, r, done); });
    }

    std::optional<int> version_ = 3;
    LocalQualityCheckRepository repository_;
};

TEST_F(QualityCheckTest, PendingListsAnalysableTracksWithoutACurrentCheck) {
    // The mp3 and alac tracks are seeded too but must not show up. The comparison covers the order
    // as well.
    const QStringList all{QStringLiteral("tr_flac"), QStringLiteral("tr_wav"),
                          QStringLiteral("tr_aiff")};
    EXPECT_EQ(pending(), all);
    save(QStringLiteral("tr_flac"), analysis(LosslessVerdict::genuine, LosslessConfidence::high));
    // Saved under version 2 while version_ is 3, so this check is out of date from the start.
    save(QStringLiteral("tr_wav"), analysis(LosslessVerdict::genuine, LosslessConfidence::high, 2));
    save(QStringLiteral("tr_aiff"), analysis(LosslessVerdict::genuine, LosslessConfidence::high));
    write([](Connection& c) {
        // The check was stored with the seeded time 2000, so it no longer matches the track.
        c.execute("UPDATE tracks SET file_mtime = 9999 WHERE id = 'tr_aiff'");
    });
    // Another algorithm version and a modified file make a check stale.
    EXPECT_EQ(pending(), (QStringList{QStringLiteral("tr_wav"), QStringLiteral("tr_aiff")}));
    // The outdated check is hidden from readers, yet its row stays in the table, as the count of
    // three below shows.
    EXPECT_EQ(forTrack(QStringLiteral("tr_aiff")), std::nullopt);
    EXPECT_EQ(scalar<int>("SELECT COUNT(*) FROM track_quality_checks"), 3);
    // Without the analysis library only the file decides.
    version_.reset();
    // With no version to compare, the version 2 check of tr_wav counts as current, and only the
    // changed file of tr_aiff remains.
    EXPECT_EQ(pending(), (QStringList{QStringLiteral("tr_aiff")}));
    // A forced run ignores existing checks but still leaves out the codecs that cannot be
    // analysed.
    EXPECT_EQ(pending(true), all);
    EXPECT_EQ(pending(false, AlbumScope{QStringLiteral("al_other")}), QStringList{});
}

TEST_F(QualityCheckTest, SavesOneRowPerTrackWithItsSpectrum) {
    // Saving for an unknown track answers without an error and writes nothing.
    save(QStringLiteral("tr_missing"), analysis(LosslessVerdict::genuine, LosslessConfidence::low));
    EXPECT_EQ(scalar<int>("SELECT COUNT(*) FROM track_quality_checks"), 0);

    save(QStringLiteral("tr_flac"), analysis(LosslessVerdict::genuine, LosslessConfidence::low));
    // Moves the clock so that analyzedAt can tell the second save from the first.
    now_ += 1000;
    save(QStringLiteral("tr_flac"),
         analysis(LosslessVerdict::lossyUpconvert, LosslessConfidence::high));
    EXPECT_EQ(scalar<int>("SELECT COUNT(*) FROM track_quality_checks"), 1);
    const auto check = forTrack(QStringLiteral("tr_flac"));
    ASSERT_TRUE(check.has_value());
    EXPECT_EQ(check->verdict, LosslessVerdict::lossyUpconvert);
    // The analysis carries no file data: size and time are taken from the track, whose seeded
    // values are 1000 and 2000.
    EXPECT_EQ(check->fileSize, 1000);
    EXPECT_EQ(check->fileMtime, 2000);
    EXPECT_EQ(check->analyzedAt.msecs(), now_);
    EXPECT_EQ(check->ltas, (QList<double>{1.0, -2.5}));
}

TEST_F(QualityCheckTest, ResultForAFileThatChangedSinceQueuingIsDropped) {
    // Needed beyond its check: this call hands out the track with its size of 1000, which the save
    // below is measured against.
    ASSERT_TRUE(pending().contains(QStringLiteral("tr_flac")));
    // The file is rescanned while the analysis runs.
    write([](Connection& c) {
        c.execute("UPDATE tracks SET file_size = 1234 WHERE id = 'tr_flac'");
    });
    save(QStringLiteral("tr_flac"), analysis(LosslessVerdict::genuine, LosslessConfidence::high));
    // The result belongs to the old content. Storing it with the new size would make it look
    // current.
    EXPECT_EQ(scalar<int>("SELECT COUNT(*) FROM track_quality_checks"), 0);
    // The track is still pending, and this call hands it out again, now with size 1234. That is
    // why the next save is accepted.
    EXPECT_TRUE(pending().contains(QStringLiteral("tr_flac")));

    // Queued again, the file unchanged this time.
    save(QStringLiteral("tr_flac"), analysis(LosslessVerdict::genuine, LosslessConfidence::high));
    EXPECT_EQ(scalar<std::int64_t>("SELECT file_size FROM track_quality_checks"), 1234);
    EXPECT_FALSE(pending().contains(QStringLiteral("tr_flac")));
}

// A track whose analysis failed was tried: it is not pending again, nor counted as
// unchecked, until its file changes or a forced run tries it again; a result replaces the
// failure, and the failures outlive the repository (a restart) in a file of their own.
TEST_F(QualityCheckTest, FailedTracksAreTriedNotNewUntilTheirFileChanges) {
    // These helpers take the repository as a parameter so that a second instance can be asked the
    // same questions as the fixture's own.
    const auto recordFailure = [&](LocalQualityCheckRepository& repository, const QString& id) {
        awaitOk<void>([&](QObject* r, auto done) { repository.recordFailure(id, r, done); });
    };
    const auto stats = [&](LocalQualityCheckRepository& repository) {
        const ScopeStatsList list = awaitOk<ScopeStatsList>(
            [&](QObject* r, auto done) { repository.scopeStats({LibraryScope{}}, r, done); });
        // One scope is asked for, so the answer is the first pair's second half. An empty list
        // gives zeros, which fail the expectations instead of crashing the test.
        return list.isEmpty() ? QualityScopeStats{} : list.front().second;
    };
    const auto summary = [&](LocalQualityCheckRepository& repository) {
        return awaitOk<QualitySummary>(
            [&](QObject* r, auto done) { repository.summary(LibraryScope{}, r, done); });
    };

    ASSERT_EQ(pending().size(), 3);  // handed out: flac, wav, aiff
    save(QStringLiteral("tr_flac"), analysis(LosslessVerdict::genuine, LosslessConfidence::high));
    recordFailure(repository_, QStringLiteral("tr_wav"));
    recordFailure(repository_, QStringLiteral("tr_aiff"));
    recordFailure(repository_, QStringLiteral("tr_gone"));  // no such track: nothing
    // One track has a result and two have failures, so nothing is left to try.
    EXPECT_EQ(pending(), QStringList{});
    EXPECT_EQ(pending(true).size(), 3);
    QualityScopeStats s = stats(repository_);
    // The total counts only analysable tracks: one checked and two failed make three, and mp3 and
    // alac are not in it.
    EXPECT_EQ(s.total, 3);
    EXPECT_EQ(s.checked, 1);
    EXPECT_EQ(s.failed, 2);
    QualitySummary sum = summary(repository_);
    EXPECT_EQ(sum.failed, 2);
    // Failures are counted on their own and not as unchecked; otherwise this would be 2.
    EXPECT_EQ(sum.unchecked, 0);

    // Another run of the program: the failures are still known.
    {
        // A second repository on the same database, which has recorded no failure itself. What it
        // knows of them must come from storage.
        LocalQualityCheckRepository restarted(queries_, [this] { return version_; });
        EXPECT_EQ(stats(restarted).failed, 2);
        QStringList again;
        again = awaitOk<QStringList>([&](QObject* r, auto done) {
            restarted.pendingTrackIds(false, LibraryScope{}, r, done);
        });
        EXPECT_EQ(again, QStringList{});
    }
    // The failures file lies in the same folder as the database.
    EXPECT_TRUE(QFileInfo::exists(dir_.filePath(QStringLiteral("quality_failures.json"))));

    // A changed file is new again; a result for the other replaces its failure.
    write([](Connection& c) {
        c.execute("UPDATE tracks SET file_mtime = 9999 WHERE id = 'tr_aiff'");
    });
    // The failure was recorded for time 2000 and the track now says 9999, so it no longer applies.
    // The failure of tr_wav still does.
    EXPECT_EQ(pending(), QStringList{QStringLiteral("tr_aiff")});
    (void)pending(true);
    // The forced run above handed out every analysable track, the failed tr_wav among them, so
    // this is its retry succeeding.
    save(QStringLiteral("tr_wav"), analysis(LosslessVerdict::genuine, LosslessConfidence::high));
    s = stats(repository_);
    EXPECT_EQ(s.checked, 2);
    // Both failures are gone for different reasons: tr_wav has a result, and that of tr_aiff is
    // for an older file. Hence two checked here and one unchecked below.
    EXPECT_EQ(s.failed, 0);
    sum = summary(repository_);
    EXPECT_EQ(sum.failed, 0);
    EXPECT_EQ(sum.unchecked, 1);

    // Clearing the scope's results forgets its failures too.
    recordFailure(repository_, QStringLiteral("tr_aiff"));
    // This failure is for the changed file, so it counts again.
    EXPECT_EQ(stats(repository_).failed, 1);
    awaitOk<int>(
        [&](QObject* r, auto done) { repository_.deleteResults(LibraryScope{}, r, done); });
    EXPECT_EQ(stats(repository_).failed, 0);
    // The checks of flac and wav and the failure of aiff are all forgotten, so all three are new.
    EXPECT_EQ(pending().size(), 3);
}

TEST(QualityFailureStoreTest, ReadsWhatItWritesAndStartsAfreshFromAnythingElse) {
    FailuresByTrackId failures;
    // The fields are size, time and version. The size does not fit in 32 bits and the time is
    // negative, so both must pass through the text without being narrowed or clamped.
    failures.insert(QStringLiteral("tr_a"), {123456789012, -5, 3});
    failures.insert(QStringLiteral("tr_b"), {1, 2, std::nullopt});
    EXPECT_EQ(QualityFailureStore::decode(QualityFailureStore::encode(failures)), failures);
    // Empty text, an array in place of an object, an unknown version and broken text all give no
    // value, which differs from a valid but empty set.
    for (const char* bytes : {"", "[]", "{\"version\":2,\"failures\":{}}", "not json"})
        EXPECT_EQ(QualityFailureStore::decode(bytes), std::nullopt) << bytes;
    // Entries that are not failures are left out, the rest kept.
    const auto mixed = QualityFailureStore::decode(
        R"({"version":1,"failures":{"tr_a":{"size":1,"mtime":2},"tr_b":{"size":"x"},"tr_c":3}})");
    ASSERT_TRUE(mixed.has_value());
    EXPECT_EQ(mixed->size(), 1);
    // An entry without an analyzer version is valid and reads as one with no version.
    EXPECT_EQ(mixed->value(QStringLiteral("tr_a")), (FailedQualityCheck{1, 2, std::nullopt}));
}

TEST_F(QualityCheckTest, SuspiciousListsSortByConfidenceThenNewest) {
    save(QStringLiteral("tr_flac"),
         analysis(LosslessVerdict::paddedBits, LosslessConfidence::medium));
    // Flac and wav share medium confidence, so only this step in time decides between them: wav is
    // newer and comes first.
    now_ += 10;
    save(QStringLiteral("tr_wav"),
         analysis(LosslessVerdict::lossyUpconvert, LosslessConfidence::medium));
    save(QStringLiteral("tr_aiff"),
         analysis(LosslessVerdict::upsampledHires, LosslessConfidence::high));
    // A check can be saved for a codec that is not offered as pending. Being genuine, it must stay
    // out of the lists below.
    save(QStringLiteral("tr_alac"), analysis(LosslessVerdict::genuine, LosslessConfidence::high));

    // Starts a watch, waits for its first delivery and returns the track ids in order. The
    // subscription is declared after the receiver, so it ends before the receiver is destroyed.
    auto watchIds = [&](std::optional<QSet<LosslessVerdict>> verdicts) {
        std::optional<QStringList> ids;
        QObject receiver;
        Subscription s = repository_.watchSuspicious(LibraryScope{}, verdicts, &receiver,
                                                     [&](Result<QList<StoredQualityCheck>> r) {
                                                         ASSERT_TRUE(r.ok());
                                                         QStringList out;
                                                         for (const auto& c : r.value())
                                                             out << c.trackId;
                                                         // Set even for an empty list, so that the wait can
                                                         // tell an empty answer from none.
                                                         ids = out;
                                                     });
        EXPECT_TRUE(waitUntil([&] { return ids.has_value(); }));
        return ids.value_or(QStringList{});
    };
    // High confidence puts aiff first, then wav before flac by time. No filter means every
    // suspicious verdict.
    EXPECT_EQ(watchIds(std::nullopt),
              (QStringList{QStringLiteral("tr_aiff"), QStringLiteral("tr_wav"),
                           QStringLiteral("tr_flac")}));
    // Asking for genuine does not widen the list, although tr_alac has such a check. Mixed with
    // another verdict, as below, it is simply left out.
    EXPECT_EQ(watchIds(QSet<LosslessVerdict>{LosslessVerdict::genuine}), QStringList{});
    EXPECT_EQ(
        watchIds(QSet<LosslessVerdict>{LosslessVerdict::paddedBits, LosslessVerdict::genuine}),
        QStringList{QStringLiteral("tr_flac")});

    const auto summary = awaitOk<QualitySummary>(
        [&](QObject* r, auto done) { repository_.summary(LibraryScope{}, r, done); });
    // The summary's total covers all five tracks, unlike the total of scopeStats, which counts the
    // three analysable ones.
    EXPECT_EQ(summary.total, 5);
    EXPECT_EQ(summary.suspicious(), 3);
}

// The version comes from the analyzer, which lives on the UI thread: every operation asks
// it there, never on the database worker.
TEST_F(RepositoryTest, QualityChecksAskTheVersionOnTheCallingThreadOnly) {
    write([](Connection& c) { addTrack(c, {.id = QStringLiteral("tr_1")}); });
    // Atomic because a wrong call would come from the database worker while this thread runs.
    std::atomic<int> asked{0};
    std::atomic<int> elsewhere{0};
    const QThread* caller = QThread::currentThread();
    // A repository of its own, so that each question for the version can be counted and its thread
    // compared with the caller's.
    LocalQualityCheckRepository repository(queries_, [&]() -> std::optional<int> {
        ++asked;
        if (QThread::currentThread() != caller)
            ++elsewhere;
        return 3;
    });
    const QList<QualityScope> scopes{LibraryScope{}};
    EXPECT_EQ(awaitOk<QStringList>([&](QObject* r, auto done) {
                  repository.pendingTrackIds(false, LibraryScope{}, r, done);
              }),
              QStringList{QStringLiteral("tr_1")});
    awaitOk<QualitySummary>(
        [&](QObject* r, auto done) { repository.summary(LibraryScope{}, r, done); });
    awaitOk<ScopeStatsList>([&](QObject* r, auto done) { repository.scopeStats(scopes, r, done); });
    awaitOk<std::optional<StoredQualityCheck>>(
        [&](QObject* r, auto done) { repository.forTrack(QStringLiteral("tr_1"), r, done); });

    // Watches ask when they start; a change re-runs them without asking on the worker.
    int emissions = 0;
    QObject receiver;
    Subscription suspicious =
        repository.watchSuspicious(LibraryScope{}, std::nullopt, &receiver,
                                   [&](Result<QList<StoredQualityCheck>>) { ++emissions; });
    Subscription track =
        repository.watchTrack(QStringLiteral("tr_1"), &receiver,
                              [&](Result<std::optional<StoredQualityCheck>>) { ++emissions; });
    // Each of the two watches delivers once on starting. Waiting for both first makes sure the
    // later count is due to the save.
    ASSERT_TRUE(waitUntil([&] { return emissions == 2; }));
    LosslessAnalysis a;
    // The same version the lambda gives, so the saved check is current.
    a.algoVersion = 3;
    a.verdict = LosslessVerdict::paddedBits;
    awaitOk<void>(
        [&](QObject* r, auto done) { repository.save(QStringLiteral("tr_1"), a, r, done); });
    // The save re-runs both watches, which adds two deliveries.
    ASSERT_TRUE(waitUntil([&] { return emissions == 4; }));

    // Four single reads and two watch starts make six. Neither the save nor the two re-runs add to
    // it.
    EXPECT_EQ(asked, 6);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(QualityCheckTest, DeletesInChunksOfFiveHundred) {
    write([](Connection& c) {
        // One transaction for all the rows, so that the many inserts are not committed one by one.
        c.transaction([&] {
            // 1201 needs two full chunks of 500 and a last one of 201, hence three statements; it
            // also catches a loop that stops before a partial chunk.
            for (int i = 0; i < 1201; ++i) {
                const QString id = QStringLiteral("tr_bulk_%1").arg(i);
                addTrack(c, {.id = id});
                c.execute(
                    "INSERT INTO track_quality_checks (track_id, file_size, file_mtime, "
                    "algo_version, verdict, confidence, estimated_source, cutoff_hz, "
                    "steepness_db, effective_bits, bits_per_sample, sample_rate, hole_ratio, "
                    "ultrasonic_db, estimated_source_rate, flags, analyzed_at, ltas) VALUES "
                    "(?, 1000, 2000, 3, 0, 0, 0, 0, 0, 16, 16, 44100, 0, 0, 0, 0, 1, x'')",
                    {id});
            }
            // A non-analysable track's check stays.
            c.execute(
                "INSERT INTO track_quality_checks SELECT 'tr_mp3', file_size, file_mtime, "
                "algo_version, verdict, confidence, estimated_source, cutoff_hz, "
                "steepness_db, effective_bits, bits_per_sample, sample_rate, hole_ratio, "
                "ultrasonic_db, estimated_source_rate, flags, analyzed_at, ltas "
                "FROM track_quality_checks LIMIT 1");
        });
    });
    int deleted = 0;
    int statements = 0;
    (void)runOk(*database_, [&](Connection& c) {
        // Must exist before the delete runs, as it counts the statements on this connection.
        StatementLog log(c);
        deleted = LocalQualityCheckRepository::deleteChecks(c, LibraryScope{});
        statements = log.count("DELETE FROM \"track_quality_checks\"");
        return 0;
    });
    // The mp3 check lies outside the deletion and is not counted.
    EXPECT_EQ(deleted, 1201);
    EXPECT_EQ(statements, 3);
    EXPECT_EQ(scalar<QString>("SELECT track_id FROM track_quality_checks"),
              QStringLiteral("tr_mp3"));
}

TEST_F(QualityCheckTest, ScopeStatsOfAnEmptyPlaylistAreZero) {
    write([](Connection& c) { addPlaylist(c, QStringLiteral("pl_empty"), {}); });
    const auto stats = awaitOk<ScopeStatsList>([&](QObject* r, auto done) {
        repository_.scopeStats({PlaylistScope{QStringLiteral("pl_empty")}, LibraryScope{}}, r,
                               done);
    });
    // Fatal, since the lines below index the list. The answers come in the order the scopes were
    // asked for.
    ASSERT_EQ(stats.size(), 2);
    // A scope without tracks still gets its own entry, with zeros, instead of being left out.
    EXPECT_EQ(stats[0].second, QualityScopeStats{});
    EXPECT_EQ(stats[1].second.total, 3);
}

}  // namespace
}  // namespace lumora::test
