#pragma once

// The service entries of loudness measurement: the runner, the library's loudness repository
// with the runner's histogram loudness, the queue's view of it and the loudness queue, which
// raises the loudness-measured counter after every stored measurement.

#include "audio/loudness/loudness_queue.h"
#include "audio/loudness/loudness_runner.h"

#include <QString>

#include <memory>

namespace lumora {
class ServiceContainer;
}

namespace lumora::audio {

// The one loudness runner. Shared, because the repository computes album loudness with it on
// the database worker, where a job may still run after the entries are released.
class LoudnessRunnerEntry final {
public:
    explicit LoudnessRunnerEntry(std::shared_ptr<LoudnessRunner> runner)
        : runner_(std::move(runner)) {}

    LoudnessRunner& runner() noexcept { return *runner_; }
    const std::shared_ptr<LoudnessRunner>& shared() const noexcept { return runner_; }

private:
    std::shared_ptr<LoudnessRunner> runner_;
};

// Declares the runner (over the analysis library in libraryDirectory), the library's
// LocalLoudnessRepository, the queue's LoudnessRepository over it and the LoudnessQueue.
// Needs the database entry of declareLibraryDataEntries; declares the loudness-measured
// counter and the queue clock when nothing has declared them yet.
void declareLoudnessServices(ServiceContainer& container,
                             QString libraryDirectory = AnalysisLibrary::defaultDirectory());

}  // namespace lumora::audio
