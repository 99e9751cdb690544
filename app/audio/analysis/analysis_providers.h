#pragma once

// The service entries of the lossless analysis and the quality-check queue: the analysis
// options, the analyzer over them, the clock and the track locator the queues use, and the
// queue itself. They also put the analyzer behind the quality-check repository's algorithm
// version.

#include "audio/analysis/lossless_analyzer.h"
#include "audio/analysis/quality_check_queue.h"
#include "core/value_holder.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

namespace lumora {
class ServiceContainer;
}

namespace lumora::audio {

using LosslessOptions = QMap<QString, double>;

// The options handed to the analysis library, by name. Empty: the library's defaults apply.
class LosslessOptionsEntry final {
public:
    ValueHolder<LosslessOptions>& holder() noexcept { return value_; }
    const LosslessOptions& value() const noexcept { return value_.value(); }

private:
    ValueHolder<LosslessOptions> value_;
};

// The analyzer over the current options. A change of the options replaces it with a new
// one, whose version is read afresh; since holders of this entry keep a reference to it,
// the entry forwards to whichever analyzer is current instead of handing the analyzer out.
class LosslessAnalyzerEntry final : public LosslessAnalysisRunner {
public:
    LosslessAnalyzerEntry(LosslessOptionsEntry& options, QString libraryDirectory);
    LosslessAnalyzerEntry(const LosslessAnalyzerEntry&) = delete;
    LosslessAnalyzerEntry& operator=(const LosslessAnalyzerEntry&) = delete;

    void analyze(const QString& path, CancelToken& token, QObject* receiver, LosslessDone done,
                 AnalyzeOptions options = {}) override;
    std::optional<int> algoVersion() override;

    const LosslessAnalyzer& current() const noexcept { return *analyzer_; }
    // Raised by one whenever a new analyzer replaces the previous one.
    ValueHolder<int>& generation() noexcept { return generation_; }

private:
    QObject context_;
    QString libraryDirectory_;
    std::unique_ptr<LosslessAnalyzer> analyzer_;
    ValueHolder<int> generation_{0};
};

// The wall-clock time the queues measure their items with.
struct QualityClock {
    QueueClock now = [] { return QDateTime::currentDateTimeUtc(); };
};

// The stored file location of a track, through the catalogue; none for an unknown track.
struct QualityTrackLocator {
    TrackLocator locate;
};

struct AnalysisServiceOptions {
    // Where the analysis library lies; beside app.so unless a test says otherwise.
    QString libraryDirectory = AnalysisLibrary::defaultDirectory();
};

// Declares the analysis options, the analyzer, the clock, the track locator and the
// quality-check queue, and replaces the quality-check repository's version source with one
// that asks the current analyzer. Needs the entries of declareLibraryDataEntries and
// declareRepositoryEntries, and must come after the latter and before any entry is used
// (the quality repository keeps the version source it was built with).
void declareQualityServices(ServiceContainer& container, AnalysisServiceOptions options = {});

}  // namespace lumora::audio
