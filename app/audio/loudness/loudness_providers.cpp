/*
 * Declares the services that measure loudness and store the results. The queue takes its work from
 * the repository interface, which wraps the local database repository, measures with the native
 * runner, and raises the notifier through its callback. The factories fetch what they depend on
 * from the container when they run.
 */
#include "audio/loudness/loudness_providers.h"

#include "audio/analysis/analysis_providers.h"
#include "audio/engine/loudness_measured.h"
#include "audio/loudness/local_loudness_store.h"
#include "core/service_container.h"
#include "data/local/db/app_database.h"
#include "data/local/repositories/local_loudness_repository.h"

namespace lumora::audio {

void declareLoudnessServices(ServiceContainer& container, QString libraryDirectory) {
    // The notifier and the clock are declared just when nobody has done so, so a declaration made
    // earlier stays in force.
    if (!container.isDeclared<engine::LoudnessMeasuredNotifier>()) {
        container.declare<engine::LoudnessMeasuredNotifier>(
            [](ServiceContainer&) { return std::make_unique<engine::LoudnessMeasuredNotifier>(); });
    }
    if (!container.isDeclared<QualityClock>())
        container.declare<QualityClock>(
            [](ServiceContainer&) { return std::make_unique<QualityClock>(); });
    container.declare<LoudnessRunnerEntry>([dir = std::move(libraryDirectory)](ServiceContainer&) {
        return std::make_unique<LoudnessRunnerEntry>(std::make_shared<NativeLoudnessRunner>(dir));
    });
    container.declare<LocalLoudnessRepository>([](ServiceContainer& c) {
        auto& database = c.get<AppDatabase>();
        // Holds the runner itself: album loudness is computed inside a database job.
        std::shared_ptr<LoudnessRunner> runner = c.get<LoudnessRunnerEntry>().shared();
        // The lambda copies the shared pointer, so the runner lives at least as long as the
        // function the repository was given.
        return std::make_unique<LocalLoudnessRepository>(
            LocalQueries(database),
            [runner](const std::vector<std::uint32_t>& hist) { return runner->fromHist(hist); });
    });
    container.declare<LoudnessRepository>(
        [](ServiceContainer& c) -> std::unique_ptr<LoudnessRepository> {
            return std::make_unique<LocalLoudnessStore>(c.get<LocalLoudnessRepository>());
        });
    container.declare<LoudnessQueue>([](ServiceContainer& c) {
        auto& repository = c.get<LoudnessRepository>();
        // Unlike the repository, the queue gets the runner by reference, so the entry must stay
        // alive while the queue uses it.
        auto& runner = c.get<LoudnessRunnerEntry>().runner();
        // A plain pointer is captured in the callback; the notifier must outlive the queue.
        auto* measured = &c.get<engine::LoudnessMeasuredNotifier>();
        return std::make_unique<LoudnessQueue>(repository, runner, c.get<QualityClock>().now,
                                               [measured] { measured->raise(); });
    });
}

}  // namespace lumora::audio
