/*
 * Keeps one lasting analyzer entry in front of analyzers that are swapped when the options change,
 * and registers the factories that connect it to the quality-check queue. Each factory with
 * dependencies fetches them from the container, so the options exist before the analyzer, and the
 * analyzer before the version source and the queue. The version source and the track locator carry
 * lambdas that capture raw pointers to container entries, so those entries must outlive them.
 */
#include "audio/analysis/analysis_providers.h"

#include "core/service_container.h"
#include "data/local/repositories/repository_providers.h"
#include "domain/repositories.h"

namespace lumora::audio {

// The first analyzer is built from the options as they stand now; the listener covers later
// changes. It reads libraryDirectory_, which must stay declared before analyzer_, as the parameter
// is already moved from.
LosslessAnalyzerEntry::LosslessAnalyzerEntry(LosslessOptionsEntry& options,
                                             QString libraryDirectory)
    : libraryDirectory_(std::move(libraryDirectory)),
      analyzer_(std::make_unique<LosslessAnalyzer>(options.value(), libraryDirectory_)) {
    options.holder().listen(&context_, [this](const LosslessOptions& next) {
        // An analysis in progress keeps its own copy of the options and never refers back
        // to the analyzer, so the old one can go at once.
        analyzer_ = std::make_unique<LosslessAnalyzer>(next, libraryDirectory_);
        // Raised after the swap, so whoever reacts to the new number already reaches the new
        // analyzer through this entry.
        generation_.set(generation_.value() + 1);
    });
}

void LosslessAnalyzerEntry::analyze(const QString& path, CancelToken& token, QObject* receiver,
                                    LosslessDone done, AnalyzeOptions options) {
    analyzer_->analyze(path, token, receiver, std::move(done), std::move(options));
}

std::optional<int> LosslessAnalyzerEntry::algoVersion() {
    return analyzer_->algoVersion();
}

void declareQualityServices(ServiceContainer& container, AnalysisServiceOptions options) {
    container.declare<LosslessOptionsEntry>(
        [](ServiceContainer&) { return std::make_unique<LosslessOptionsEntry>(); });
    container.declare<LosslessAnalyzerEntry>([dir = options.libraryDirectory](ServiceContainer& c) {
        return std::make_unique<LosslessAnalyzerEntry>(c.get<LosslessOptionsEntry>(), dir);
    });
    container.declare<LosslessAlgoVersionSource>([](ServiceContainer& c) {
        // The analyzer entry is made first, so it outlives this source and the repository
        // that asks it.
        auto* analyzer = &c.get<LosslessAnalyzerEntry>();
        auto source = std::make_unique<LosslessAlgoVersionSource>();
        // Asks through the entry at call time, so after an options change the answer comes from
        // the replacement analyzer.
        source->current = [analyzer] { return analyzer->algoVersion(); };
        return source;
    });
    container.declare<QualityClock>(
        [](ServiceContainer&) { return std::make_unique<QualityClock>(); });
    container.declare<QualityTrackLocator>([](ServiceContainer& c) {
        auto* catalog = &c.get<CatalogRepository>();
        auto locator = std::make_unique<QualityTrackLocator>();
        locator->locate = [catalog](const QString& trackId, QObject* receiver,
                                    Reply<std::optional<QString>> done) {
            catalog->track(
                trackId, receiver, [done = std::move(done)](Result<std::optional<Track>> track) {
                    if (!track.ok()) {
                        done(track.error());
                        return;
                    }
                    // An unknown track is a successful reply holding nullopt; an error reply means
                    // that the lookup itself failed.
                    done(*track ? std::optional<QString>((*track)->location()) : std::nullopt);
                });
        };
        return locator;
    });
    container.declare<QualityCheckQueue>([](ServiceContainer& c) {
        auto& repository = c.get<QualityCheckRepository>();
        auto& analyzer = c.get<LosslessAnalyzerEntry>();
        return std::make_unique<QualityCheckQueue>(
            repository, analyzer, c.get<QualityTrackLocator>().locate, c.get<QualityClock>().now);
    });
}

}  // namespace lumora::audio
