#pragma once

#include "data/local/local_queries.h"
#include "data/local/repositories/local_quality_check_repository.h"
#include "domain/loudness.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumora {

// Loudness measurements per track and the ReplayGain values derived from them: a track
// gain for each measured track and an album gain from the summed histograms of the
// album's measured tracks. Gains read from tags are never overwritten.
class LocalLoudnessRepository {
public:
    // Integrated loudness in LUFS of a histogram; absent when it cannot be computed.
    using FromHist = std::function<std::optional<double>(const std::vector<std::uint32_t>&)>;

    static constexpr double kReferenceLufs = -18.0;
    static constexpr int kAlgoVersion = 1;

    LocalLoudnessRepository(LocalQueries queries, FromHist fromHist);

    void pending(QObject* receiver, Reply<QList<LoudnessCandidate>> done);
    // Both store a result only while the file matches what the library recorded when
    // pending() handed the track out (or, when it was not handed out, at saving time).
    void saveMeasured(const QString& trackId, const LoudnessMeasure& measure, QObject* receiver,
                      Reply<void> done);
    void saveStatus(const QString& trackId, LoudnessStatus status, QObject* receiver,
                    Reply<void> done);
    void breakdown(QObject* receiver, Reply<LoudnessBreakdown> done);
    Subscription watchBreakdown(QObject* receiver, StreamSink<LoudnessBreakdown> sink);

    // Worker side.
    static QList<LoudnessCandidate> pendingTracks(db::Connection& c);
    static LoudnessBreakdown breakdownOf(db::Connection& c);
    // Whether it was stored.
    static bool storeMeasured(db::Connection& c, const QString& trackId,
                              const LoudnessMeasure& measure, std::optional<FileStamp> expected,
                              std::int64_t nowMs, const FromHist& fromHist);
    static bool storeStatus(db::Connection& c, const QString& trackId, LoudnessStatus status,
                            std::optional<FileStamp> expected, std::int64_t nowMs);

private:
    LocalQueries queries_;
    FromHist fromHist_;
    std::shared_ptr<QueuedStamps> queued_ = std::make_shared<QueuedStamps>();
};

}  // namespace lumora
