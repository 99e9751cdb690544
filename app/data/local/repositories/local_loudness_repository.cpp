/*
 * Finds tracks that still need a loudness measurement, stores the results and derives track and
 * album gains from them. The asynchronous methods queue database jobs that call the static worker
 * functions, which can also be used directly with a connection. pending() remembers the file stamp
 * of each track it lists, and the save methods compare that stamp with the library's current one
 * before writing. Storing a measurement updates the loudness row, then the track gain, then the
 * album gain, in one transaction, because each step reads what the earlier ones wrote.
 */
#include "data/local/repositories/local_loudness_repository.h"

#include "data/local/db/table_ops.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace lumora {

using db::Connection;

namespace {

// Both fragments rely on the aliases t for tracks and l for track_loudness, so a query using them
// must keep these names. A single gain, track or album, is enough to make this condition false.
constexpr const char* kNoGain = "t.rg_track_gain IS NULL AND t.rg_album_gain IS NULL";
// The left join keeps tracks that have no loudness row; their l columns then read as NULL.
constexpr const char* kJoin = "FROM tracks t LEFT JOIN track_loudness l ON l.track_id = t.id";

// Joins statement pieces. Appending to one string also keeps GCC 12 from a false
// -Warray-bounds report on chains of operator+ over temporaries.
std::string joined(std::initializer_list<std::string_view> pieces) {
    std::string out;
    for (std::string_view piece : pieces)
        out.append(piece);
    return out;
}

// The SQL condition for a track that waits for measurement: it has no gain, its codec is
// supported, and no settled result exists for the file as it is now. It is built on the first call
// and shared afterwards, so the list and the counts use the same rule.
const std::string& pendingRule() {
    static const std::string rule = [] {
        std::string codecs;
        // The loop casts every integer from 0 up to AudioCodec::other, so the enum has to stay
        // contiguous with other as its last value; a codec placed after it would be left out.
        for (int i = 0; i <= static_cast<int>(AudioCodec::other); ++i) {
            const auto codec = static_cast<AudioCodec>(i);
            if (!loudnessSupported(codec))
                continue;
            codecs += (codecs.empty() ? "'" : ", '") + codecName(codec).toStdString() + "'";
        }
        // Status 0 or 1 settles a track while size and modification time still match. Without a
        // loudness row the comparison is NULL, COALESCE turns it into 0 and NOT makes the track
        // pending; without COALESCE the NULL would drop unmeasured tracks from the list.
        return joined({"(", kNoGain, ") AND t.codec IN (", codecs,
                       ") AND NOT COALESCE(l.status IN (0, 1) AND l.file_size = t.file_size AND "
                       "l.file_mtime = t.file_mtime, 0)"});
    }();
    return rule;
}

struct TrackFile {
    FileStamp stamp;
    QString albumId;
    std::optional<QString> rgSource;
};

// Reads the stamp, album and gain source the library has now; the result is absent when no track
// has this id.
std::optional<TrackFile> trackFile(Connection& c, const QString& trackId) {
    std::optional<TrackFile> found;
    c.query("SELECT file_size, file_mtime, album_id, rg_source FROM tracks WHERE id = ?", {trackId},
            [&](const SQLite::Statement& s) {
                TrackFile t{{s.getColumn(0).getInt64(), s.getColumn(1).getInt64()},
                            db::columnText(s, 2),
                            std::nullopt};
                if (!s.getColumn(3).isNull())
                    t.rgSource = db::columnText(s, 3);
                found = t;
            });
    return found;
}

// Writes the loudness row under the stamp just read from tracks, which is what later lets
// pendingRule and recomputeAlbum tell whether the result still belongs to the file.
void put(Connection& c, const QString& trackId, const TrackFile& track, LoudnessStatus status,
         std::optional<double> integratedLufs, const QByteArray& hist, double truePeak,
         std::int64_t nowMs) {
    auto row = db::TrackLoudnessCompanion::insert(
        trackId, hist, std::int64_t(track.stamp.size), std::int64_t(track.stamp.mtime),
        std::int64_t(LocalLoudnessRepository::kAlgoVersion), std::int64_t(static_cast<int>(status)),
        nowMs);
    row.integratedLufs = integratedLufs;
    row.truePeak = truePeak;
    db::upsertRow<db::TrackLoudnessTable>(c, row);
}

// Derives one gain and peak for the album from its tracks with a current, successful measurement
// and the source "measured". Tracks whose gain came from elsewhere neither contribute nor get
// changed.
void recomputeAlbum(Connection& c, const QString& albumId,
                    const LocalLoudnessRepository::FromHist& fromHist) {
    QStringList ids;
    std::vector<std::vector<std::uint32_t>> hists;
    double peak = 0;
    c.query(
        "SELECT t.id AS id, l.true_peak AS peak, l.hist AS hist FROM tracks t "
        "LEFT JOIN track_loudness l ON l.track_id = t.id WHERE t.album_id = ? "
        "AND t.rg_source = ? AND l.status = 0 AND l.file_size = t.file_size "
        "AND l.file_mtime = t.file_mtime AND l.integrated_lufs IS NOT NULL",
        {albumId, QStringLiteral("measured")}, [&](const SQLite::Statement& s) {
            ids.push_back(db::columnText(s, 0));
            // The first row sets the peak and later rows can only raise it: 0.8, 0.95 and 0.9 give
            // 0.95.
            peak = ids.size() == 1 ? s.getColumn(1).getDouble()
                                   : std::max(peak, s.getColumn(1).getDouble());
            const LoudnessHistogram h = decodeLoudnessHist(db::columnBlob(s, 2));
            hists.emplace_back(h.begin(), h.end());
        });
    if (ids.isEmpty())
        return;
    const LoudnessHistogram sum = sumLoudnessHists(hists);
    // The album loudness comes from the summed histograms, not from an average of the track
    // values. An empty fromHist function counts as a loudness that could not be computed.
    const std::optional<double> album =
        fromHist ? fromHist(std::vector<std::uint32_t>(sum.begin(), sum.end())) : std::nullopt;
    db::TracksCompanion change;
    // The gain is the distance to the reference: an album at -10 LUFS gets -18 - (-10) = -8 dB.
    // Gain and peak are present or absent together.
    change.rgAlbumGain =
        album ? std::optional<double>(LocalLoudnessRepository::kReferenceLufs - *album)
              : std::nullopt;
    change.rgAlbumPeak = album ? std::optional<double>(peak) : std::nullopt;
    for (const QString& id : ids)
        db::updateRows<db::TracksTable>(c, change, "id = ?", {id});
}

}  // namespace

LocalLoudnessRepository::LocalLoudnessRepository(LocalQueries queries, FromHist fromHist)
    : queries_(std::move(queries)), fromHist_(std::move(fromHist)) {}

QList<LoudnessCandidate> LocalLoudnessRepository::pendingTracks(Connection& c) {
    QList<LoudnessCandidate> out;
    c.query(
        joined({"SELECT t.id AS id, t.title AS title, t.location AS location ", kJoin, " WHERE ",
                pendingRule(), " ORDER BY t.rowid"}),
        {}, [&](const SQLite::Statement& s) {
            LoudnessCandidate candidate{db::columnText(s, 0), db::columnText(s, 1), std::nullopt};
            if (!s.getColumn(2).isNull())
                candidate.location = db::columnText(s, 2);
            out.push_back(std::move(candidate));
        });
    return out;
}

// Counts the library in one pass. SUM over an empty table is NULL, so COALESCE makes it 0.
LoudnessBreakdown LocalLoudnessRepository::breakdownOf(Connection& c) {
    LoudnessBreakdown b;
    c.query(joined({"SELECT COUNT(*) AS total, COALESCE(SUM(CASE WHEN ", kNoGain,
                    " THEN 0 ELSE 1 END), 0) AS have, COALESCE(SUM(CASE WHEN ", pendingRule(),
                    " THEN 1 ELSE 0 END), 0) AS pend ", kJoin}),
            {}, [&](const SQLite::Statement& s) {
                b.total = s.getColumn(0).getInt();
                b.have = s.getColumn(1).getInt();
                b.pending = s.getColumn(2).getInt();
            });
    // pendingRule requires that a track has no gain, so "have" and "pending" cannot overlap and
    // the remainder is not negative: 10 tracks with 6 having a gain and 3 pending leave 1.
    b.rest = b.total - b.have - b.pending;
    return b;
}

bool LocalLoudnessRepository::storeMeasured(Connection& c, const QString& trackId,
                                            const LoudnessMeasure& measure,
                                            std::optional<FileStamp> expected, std::int64_t nowMs,
                                            const FromHist& fromHist) {
    return c.transaction([&] {
        const std::optional<TrackFile> track = trackFile(c, trackId);
        // A track that is gone or whose stamp differs from the expected one is refused before
        // anything is written. Without an expected stamp the current one is accepted.
        if (!track || (expected && *expected != track->stamp))
            return false;
        put(c, trackId, *track, LoudnessStatus::ok, measure.integratedLufs,
            encodeLoudnessHist(measure.hist), measure.truePeak, nowMs);
        // The measurement itself is kept in either case, so the answer is still true, but without
        // a loudness value there is no gain to derive, and gains from tags stay as they are.
        if (!measure.integratedLufs || track->rgSource == QStringLiteral("tag"))
            return true;
        db::TracksCompanion gain;
        // A track at -23 LUFS gets -18 - (-23) = +5 dB.
        gain.rgTrackGain = std::optional<double>(kReferenceLufs - *measure.integratedLufs);
        gain.rgTrackPeak = std::optional<double>(measure.truePeak);
        gain.rgSource = std::optional<QString>(QStringLiteral("measured"));
        db::updateRows<db::TracksTable>(c, gain, "id = ?", {trackId});
        // This has to follow both writes above, since the album query selects by the loudness row
        // and by the source "measured" set just now.
        recomputeAlbum(c, track->albumId, fromHist);
        return true;
    });
}

bool LocalLoudnessRepository::storeStatus(Connection& c, const QString& trackId,
                                          LoudnessStatus status, std::optional<FileStamp> expected,
                                          std::int64_t nowMs) {
    return c.transaction([&] {
        const std::optional<TrackFile> track = trackFile(c, trackId);
        if (!track || (expected && *expected != track->stamp))
            return false;
        // The row replaces the measured values with no loudness, an empty histogram and a zero
        // peak. The gain columns in tracks are not touched.
        put(c, trackId, *track, status, std::nullopt, QByteArray(), 0.0, nowMs);
        return true;
    });
}

void LocalLoudnessRepository::pending(QObject* receiver, Reply<QList<LoudnessCandidate>> done) {
    // The job shares ownership of the stamps, so they outlive the repository if it is destroyed
    // while the job waits.
    queries_.run(
        [queued = queued_](Connection& c) {
            QList<LoudnessCandidate> candidates = pendingTracks(c);
            // The stamps are read in the same job, so they describe the listed files.
            for (const LoudnessCandidate& candidate : candidates) {
                if (auto track = trackFile(c, candidate.id))
                    queued->remember(candidate.id, track->stamp);
            }
            return candidates;
        },
        receiver, std::move(done));
}

void LocalLoudnessRepository::saveMeasured(const QString& trackId, const LoudnessMeasure& measure,
                                           QObject* receiver, Reply<void> done) {
    // The time is taken when the save is requested, while the stamp is fetched inside the job,
    // after any pending() job that ran earlier has recorded it.
    const std::int64_t now = queries_.nowMs();
    queries_.run(
        [trackId, measure, now, queued = queued_, fromHist = fromHist_](Connection& c) {
            (void)storeMeasured(c, trackId, measure, queued->take(trackId), now, fromHist);
        },
        receiver, std::move(done));
}

void LocalLoudnessRepository::saveStatus(const QString& trackId, LoudnessStatus status,
                                         QObject* receiver, Reply<void> done) {
    const std::int64_t now = queries_.nowMs();
    queries_.run(
        [trackId, status, now, queued = queued_](Connection& c) {
            (void)storeStatus(c, trackId, status, queued->take(trackId), now);
        },
        receiver, std::move(done));
}

void LocalLoudnessRepository::breakdown(QObject* receiver, Reply<LoudnessBreakdown> done) {
    queries_.run([](Connection& c) { return breakdownOf(c); }, receiver, std::move(done));
}

Subscription LocalLoudnessRepository::watchBreakdown(QObject* receiver,
                                                     StreamSink<LoudnessBreakdown> sink) {
    // Both tables are named because the counts join them: storing a status changes track_loudness
    // without touching tracks.
    return queries_.watch<LoudnessBreakdown>(
        {"tracks", "track_loudness"}, [](Connection& c) { return breakdownOf(c); }, receiver,
        std::move(sink));
}

}  // namespace lumora
