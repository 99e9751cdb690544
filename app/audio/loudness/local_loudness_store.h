/*
 * Adapts the local loudness repository to the interface the queue works with. Calls are forwarded
 * with their receiver, and the reply callback is moved along, so the repository decides when and
 * how it is answered.
 */
#pragma once

#include "audio/loudness/loudness_repository.h"
#include "data/local/repositories/local_loudness_repository.h"

namespace lumora::audio {

// The loudness queue's view of the library database.
class LocalLoudnessStore final : public LoudnessRepository {
public:
    // The repository is borrowed and must outlive this store.
    explicit LocalLoudnessStore(LocalLoudnessRepository& repository) : repository_(repository) {}

    void pending(QObject* receiver, Reply<QList<LoudnessCandidate>> done) override {
        repository_.pending(receiver, std::move(done));
    }
    void saveMeasured(const QString& trackId, const LoudnessMeasure& measure, QObject* receiver,
                      Reply<void> done) override {
        repository_.saveMeasured(trackId, measure, receiver, std::move(done));
    }
    void saveStatus(const QString& trackId, LoudnessStatus status, QObject* receiver,
                    Reply<void> done) override {
        repository_.saveStatus(trackId, status, receiver, std::move(done));
    }

    // The runner's histogram loudness in the form the repository takes.
    static LocalLoudnessRepository::FromHist fromHistOf(LoudnessRunner& runner) {
        // Captures the runner by reference: the returned function must not be called after the
        // runner is gone.
        return [&runner](const std::vector<std::uint32_t>& hist) { return runner.fromHist(hist); };
    }

private:
    LocalLoudnessRepository& repository_;
};

}  // namespace lumora::audio
