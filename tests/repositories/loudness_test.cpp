/*
 * Checks which tracks wait for a loudness measurement, what a saved result writes to the tracks
 * and to track_loudness, and how album gains follow from the histograms of the album's tracks. The
 * repository takes the function that turns a histogram into a loudness from outside, so the tests
 * hand it a simple one whose results can be worked out by hand. Each helper waits for its
 * repository call, and the rows are then read back with plain SQL.
 */
#include "repository_fixture.h"

#include "data/local/repositories/local_loudness_repository.h"

#include <numeric>

namespace lumora::test {
namespace {

using db::Connection;

// A stand-in for the native gating: the loudness of the mean bin.
std::optional<double> meanBinLoudness(const std::vector<std::uint32_t>& counts) {
    double total = 0;
    double weighted = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        total += counts[i];
        weighted += double(counts[i]) * double(i);
    }
    // An empty histogram has no mean bin, and the division below would be by zero.
    if (total == 0)
        return std::nullopt;
    // Each bin is 0.2 wide and bin 0 stands for -70, so bin 235 gives -70 + 47 = -23.
    return -70.0 + 0.2 * (weighted / total);
}

// Puts all counts into a single bin, which makes the mean easy to follow. The bin must be below
// kLoudnessBins, since the index is not checked.
std::vector<std::uint32_t> histAt(std::size_t bin, std::uint32_t count) {
    std::vector<std::uint32_t> h(kLoudnessBins, 0);
    h[bin] = count;
    return h;
}

class LoudnessTest : public RepositoryTest {
protected:
    // The function reads available_ at every call, so a test can take the loudness calculation
    // away halfway through.
    LoudnessTest()
        : repository_(queries_, [this](const std::vector<std::uint32_t>& h) {
              return available_ ? meanBinLoudness(h) : std::nullopt;
          }) {
        // One track for each way to be treated: tr_a, tr_b and tr_other can be measured, tr_tag
        // already has a gain from its tags, and tr_ape has a codec that is not measured. All but
        // tr_other share an album.
        write([](Connection& c) {
            addTrack(c, {.id = QStringLiteral("tr_a")});
            addTrack(c, {.id = QStringLiteral("tr_b"), .codec = QStringLiteral("mp3")});
            addTrack(c, {.id = QStringLiteral("tr_tag")});
            addTrack(c, {.id = QStringLiteral("tr_ape"), .codec = QStringLiteral("ape")});
            addTrack(c, {.id = QStringLiteral("tr_other"), .albumId = QStringLiteral("al_2")});
            c.execute(
                "UPDATE tracks SET rg_track_gain = -3.5, rg_source = 'tag' "
                "WHERE id = 'tr_tag'");
        });
    }

    QStringList pendingIds() {
        QStringList ids;
        for (const auto& c : awaitOk<QList<LoudnessCandidate>>(
                 [&](QObject*r, auto done) { repository_.pending(r, done); }))
            ids << c.id;
        return ids;
    }
    void measured(const QString& id, std::optional<double> lufs, double peak,
                  std::vector<std::uint32_t> hist) {
        awaitOk<void>([&](QObject* r, auto done) {
            repository_.saveMeasured(id, LoudnessMeasure{lufs, peak, hist}, r, done);
        });
    }
    void status(const QString& id, LoudnessStatus s) {
        awaitOk<void>([&](QObject* r, auto done) { repository_.saveStatus(id, s, r, done); });
    }
    LoudnessBreakdown breakdown() {
        return awaitOk<LoudnessBreakdown>(
            [&](QObject* r, auto done) { repository_.breakdown(r, done); });
    }
    // Gives nothing for a null, for an unknown track and for a failed read alike. The column name
    // is joined into the query because SQL parameters can only stand for values, so only the id is
    // bound.
    std::optional<double> real(const QString& column, const QString& id) {
        auto result = runOk(*database_, [column, id](Connection& c) {
            std::optional<double> v;
            c.query(("SELECT " + column + " FROM tracks WHERE id = ?").toStdString(), {id},
                    [&](const SQLite::Statement& s) {
                        // A null read as a double would come back as 0, which is also a possible
                        // gain.
                        if (!s.getColumn(0).isNull())
                            v = s.getColumn(0).getDouble();
                    });
            return v;
        });
        return result.ok() ? result.value() : std::nullopt;
    }

    // Declared before the repository, so that it is already set when the repository is built with
    // a function that reads it.
    bool available_ = true;
    LocalLoudnessRepository repository_;
};

TEST_F(LoudnessTest, PendingFollowsGainsCodecsAndSettledFiles) {
    EXPECT_EQ(pendingIds(), (QStringList{QStringLiteral("tr_a"), QStringLiteral("tr_b"),
                                         QStringLiteral("tr_other")}));
    // Five tracks, one with a gain, three waiting and one that cannot be measured.
    EXPECT_EQ(breakdown(), (LoudnessBreakdown{5, 1, 3, 1}));

    status(QStringLiteral("tr_a"), LoudnessStatus::failed);
    status(QStringLiteral("tr_b"), LoudnessStatus::unsupported);
    // A failed track stays in the queue to be tried again, while an unsupported one leaves it.
    // That moves tr_b in the breakdown from the waiting tracks to those that cannot be measured,
    // next to tr_ape.
    EXPECT_EQ(pendingIds(), (QStringList{QStringLiteral("tr_a"), QStringLiteral("tr_other")}));
    EXPECT_EQ(breakdown(), (LoudnessBreakdown{5, 1, 2, 2}));

    write([](Connection& c) { c.execute("UPDATE tracks SET file_mtime = 7 WHERE id = 'tr_b'"); });
    // A new modification time makes the earlier verdict out of date, so the track waits again.
    EXPECT_TRUE(pendingIds().contains(QStringLiteral("tr_b")));

    // A result without a value settles the track but gives it no gain.
    measured(QStringLiteral("tr_other"), std::nullopt, 0.3, histAt(10, 4));
    EXPECT_FALSE(pendingIds().contains(QStringLiteral("tr_other")));
    EXPECT_EQ(real(QStringLiteral("rg_track_gain"), QStringLiteral("tr_other")), std::nullopt);
    EXPECT_EQ(scalar<int>("SELECT integrated_lufs IS NULL FROM track_loudness "
                          "WHERE track_id = 'tr_other'"),
              1);
}

TEST_F(LoudnessTest, MinusTwentyThreeLufsGivesPlusFiveDecibels) {
    measured(QStringLiteral("tr_a"), -23.0, 0.5, histAt(235, 10));
    // The gain is the distance to -18: -18 - (-23) = 5.
    EXPECT_EQ(real(QStringLiteral("rg_track_gain"), QStringLiteral("tr_a")), 5.0);
    EXPECT_EQ(real(QStringLiteral("rg_track_peak"), QStringLiteral("tr_a")), 0.5);
    EXPECT_EQ(scalar<QString>("SELECT rg_source FROM tracks WHERE id = 'tr_a'"),
              QStringLiteral("measured"));
    EXPECT_EQ(scalar<int>("SELECT status FROM track_loudness WHERE track_id = 'tr_a'"), 0);
    // Album values of the one measured track: -18 - (-70 + 0.2 * 235) = 5.
    EXPECT_NEAR(real(QStringLiteral("rg_album_gain"), QStringLiteral("tr_a")).value_or(0), 5.0,
                1e-9);

    // Gains from tags stay.
    measured(QStringLiteral("tr_tag"), -10.0, 0.9, histAt(300, 1));
    EXPECT_EQ(real(QStringLiteral("rg_track_gain"), QStringLiteral("tr_tag")), -3.5);
    // The measurement itself is still stored, even though the gain from the tag wins.
    EXPECT_EQ(scalar<int>("SELECT COUNT(*) FROM track_loudness WHERE track_id = 'tr_tag'"), 1);

    // Measuring again replaces the row.
    now_ += 5000;
    measured(QStringLiteral("tr_a"), -20.0, 0.25, histAt(250, 10));
    EXPECT_EQ(scalar<int>("SELECT COUNT(*) FROM track_loudness WHERE track_id = 'tr_a'"), 1);
    EXPECT_EQ(scalar<std::int64_t>("SELECT measured_at FROM track_loudness "
                                   "WHERE track_id = 'tr_a'"),
              now_);
    // -18 - (-20) = 2, so the gain follows the second measurement. The clock was moved on before
    // it so that the new time in measured_at can be told from the old one.
    EXPECT_EQ(real(QStringLiteral("rg_track_gain"), QStringLiteral("tr_a")), 2.0);
}

TEST_F(LoudnessTest, AlbumGainComesFromTheSummedHistograms) {
    // The histograms weigh the tracks by their counts. The mean of the two track gains, 12 and -3,
    // would be 4.5 and not the 27 expected below.
    measured(QStringLiteral("tr_b"), -30.0, 0.8, histAt(100, 3));
    measured(QStringLiteral("tr_a"), -15.0, 0.4, histAt(200, 1));
    // Mean bin of 3 x 100 and 1 x 200 is 125: -18 - (-70 + 25) = 27.
    for (const char* id : {"tr_a", "tr_b"}) {
        EXPECT_NEAR(real(QStringLiteral("rg_album_gain"), QString::fromLatin1(id)).value_or(0),
                    27.0, 1e-9);
        // The album peak is the highest of its tracks, 0.8 and 0.4, and not the one saved last.
        EXPECT_EQ(real(QStringLiteral("rg_album_peak"), QString::fromLatin1(id)), 0.8);
    }
    // The track with gains from tags keeps its album values.
    EXPECT_EQ(real(QStringLiteral("rg_album_gain"), QStringLiteral("tr_tag")), std::nullopt);

    // From here on no album loudness can be calculated. Saving tr_a again must then clear the
    // album values of tr_b too, and not leave the old 27 and 0.8 standing.
    available_ = false;
    measured(QStringLiteral("tr_a"), -15.0, 0.4, histAt(200, 1));
    EXPECT_EQ(real(QStringLiteral("rg_album_gain"), QStringLiteral("tr_b")), std::nullopt);
    EXPECT_EQ(real(QStringLiteral("rg_album_peak"), QStringLiteral("tr_b")), std::nullopt);
}

TEST_F(LoudnessTest, MeasurementOfAFileThatChangedSinceQueuingIsDropped) {
    // This call is part of the setup and not only a check: it queues tr_a with the file as it is
    // before file_size changes.
    ASSERT_TRUE(pendingIds().contains(QStringLiteral("tr_a")));
    write([](Connection& c) { c.execute("UPDATE tracks SET file_size = 55 WHERE id = 'tr_a'"); });
    measured(QStringLiteral("tr_a"), -23.0, 0.5, histAt(235, 10));
    EXPECT_EQ(scalar<int>("SELECT COUNT(*) FROM track_loudness"), 0);
    EXPECT_EQ(real(QStringLiteral("rg_track_gain"), QStringLiteral("tr_a")), std::nullopt);
    // The dropped result leaves the track waiting, so the changed file gets its own measurement.
    EXPECT_TRUE(pendingIds().contains(QStringLiteral("tr_a")));

    measured(QStringLiteral("tr_missing"), -23.0, 0.5, histAt(235, 10));
    // A track that is not in the library gets no row, and saving its result is no error.
    EXPECT_EQ(scalar<int>("SELECT COUNT(*) FROM track_loudness"), 0);
}

TEST_F(LoudnessTest, BreakdownIsWatched) {
    // Starts from an empty library, so the first breakdown is all zeros.
    write([](Connection& c) { c.execute("DELETE FROM tracks"); });
    std::vector<LoudnessBreakdown> seen;
    QObject receiver;
    Subscription s = repository_.watchBreakdown(&receiver, [&](Result<LoudnessBreakdown> r) {
        ASSERT_TRUE(r.ok());
        seen.push_back(r.value());
    });
    // The first value has to arrive before the track is added, or the zeros might never be seen.
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
    EXPECT_EQ(seen.back(), LoudnessBreakdown{});
    write([](Connection& c) { addTrack(c, {.id = QStringLiteral("tr_new")}); });
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen.back(), (LoudnessBreakdown{1, 0, 1, 0}));
}

}  // namespace
}  // namespace lumora::test
