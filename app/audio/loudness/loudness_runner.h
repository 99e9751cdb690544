/*
 * Defines how a track's loudness is asked for and which answers can come back. The alternative
 * held by LoudnessOutcome steers the queue: success, failure and an unsupported format are stored
 * for the track, while cancelled and unavailable end the run with nothing stored. Callers work
 * against LoudnessRunner, and NativeLoudnessRunner fills it in with the analysis library.
 */
#pragma once

#include "audio/analysis/analysis_library.h"
#include "audio/analysis/cancel_token.h"
#include "domain/loudness.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace lumora::audio {

using lumora::LoudnessMeasure;

struct LoudnessSuccess {
    LoudnessMeasure measure;
};
struct LoudnessFailed {};
struct LoudnessUnsupported {};
struct LoudnessCancelled {};
// The library could not be loaded or the background job gave no result, which says nothing about
// the track itself.
struct LoudnessUnavailable {};

using LoudnessOutcome = std::variant<LoudnessSuccess, LoudnessFailed, LoudnessUnsupported,
                                     LoudnessCancelled, LoudnessUnavailable>;

using LoudnessDone = std::function<void(LoudnessOutcome)>;

class LoudnessRunner {
public:
    virtual ~LoudnessRunner() = default;

    // Never fails; the outcome arrives on the UI thread while receiver lives.
    virtual void measure(const QString& path, CancelToken& token, QObject* receiver,
                         LoudnessDone done) = 0;
    // Integrated loudness of summed block counts, on the calling thread.
    virtual std::optional<double> fromHist(std::span<const std::uint32_t> hist) = 0;
};

// Keeps just the directory and no open library, so a library that is missing at one call can still
// be found at a later one.
class NativeLoudnessRunner final : public LoudnessRunner {
public:
    explicit NativeLoudnessRunner(QString libraryDirectory = AnalysisLibrary::defaultDirectory())
        : libraryDirectory_(std::move(libraryDirectory)) {}

    void measure(const QString& path, CancelToken& token, QObject* receiver,
                 LoudnessDone done) override;
    std::optional<double> fromHist(std::span<const std::uint32_t> hist) override;

private:
    QString libraryDirectory_;
};

}  // namespace lumora::audio
