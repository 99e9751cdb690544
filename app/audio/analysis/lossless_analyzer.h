#pragma once

#include "audio/analysis/analysis_library.h"
#include "audio/analysis/cancel_token.h"
#include "domain/quality.h"

#include <lumora_analysis.h>

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace lumora::audio {

enum class LosslessAnalysisError { unsupportedFormat, ioError, decodeError, tooShort, badArgument };

struct LosslessAnalysisSuccess {
    LosslessAnalysis analysis;
};
struct LosslessAnalysisFailed {
    LosslessAnalysisError error;
};
struct LosslessAnalysisCancelled {};
struct LosslessAnalysisUnavailable {};

using LosslessAnalysisResult = std::variant<LosslessAnalysisSuccess, LosslessAnalysisFailed,
                                            LosslessAnalysisCancelled, LosslessAnalysisUnavailable>;

// The outcome of a native result code other than success.
LosslessAnalysisResult losslessOutcomeOfCode(int code);

// Fills an analysis from the native record; enumerations out of range are clamped.
LosslessAnalysis losslessAnalysisFromRecord(const LaResult& record);

using ProgressReceiver = std::function<void(double)>;
using LosslessDone = std::function<void(LosslessAnalysisResult)>;

struct AnalyzeOptions {
    ProgressReceiver onProgress;  // none: no progress is reported
    bool withSpectrogram = false;
};

class LosslessAnalysisRunner {
public:
    virtual ~LosslessAnalysisRunner() = default;

    // Never fails: every failure becomes an outcome, delivered on the UI thread while
    // receiver lives.
    virtual void analyze(const QString& path, CancelToken& token, QObject* receiver,
                         LosslessDone done, AnalyzeOptions options = {}) = 0;
    // The algorithm version, read once per runner.
    virtual std::optional<int> algoVersion() = 0;
};

class LosslessAnalyzer final : public LosslessAnalysisRunner {
public:
    inline static constexpr int kSpectrogramWidth = 1024;
    inline static constexpr int kSpectrogramHeight = 512;

    explicit LosslessAnalyzer(QMap<QString, double> options = {},
                              QString libraryDirectory = AnalysisLibrary::defaultDirectory());

    void analyze(const QString& path, CancelToken& token, QObject* receiver, LosslessDone done,
                 AnalyzeOptions options = {}) override;
    std::optional<int> algoVersion() override;

    const QMap<QString, double>& options() const noexcept { return options_; }

private:
    QMap<QString, double> options_;
    QString libraryDirectory_;
    bool versionRead_ = false;
    std::optional<int> version_;
};

}  // namespace lumora::audio
