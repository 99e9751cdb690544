#pragma once

#include "audio/analysis/analysis_providers.h"
#include "audio/loudness/loudness_providers.h"
#include "core/service_container.h"
#include "data/local/repositories/repository_providers.h"
#include "data/providers/data_entries.h"

#include "audio_fixture.h"
#include "database_fixture.h"
#include "library_builder.h"
#include "wait.h"

#include <QObject>

#include <optional>

namespace lumora::test {

// The analysis and loudness entries over a real library file in a temporary folder and the
// analysis library of this build, declared the way start-up declares them.
class AnalysisServicesTest : public ::testing::Test {
protected:
    AnalysisServicesTest() {
        declareLibraryDataEntries(container_);
        declareRepositoryEntries(container_);
        container_.declare<AppDatabase>(
            [dir = dir_.path()](ServiceContainer&) { return AppDatabase::inDirectory(dir); });
        declareAnalysis(qEnvironmentVariable("LUMORA_DATA_DIR"));
    }

    // Declares the analysis and loudness entries over the library in libraryDirectory; again
    // before any entry is used to point them elsewhere.
    void declareAnalysis(const QString& libraryDirectory) {
        audio::declareQualityServices(container_, {libraryDirectory});
        audio::declareLoudnessServices(container_, libraryDirectory);
    }

    AppDatabase& database() { return container_.get<AppDatabase>(); }

    template <class F>
    void write(F job) {
        ASSERT_TRUE(runOk(database(), [job](db::Connection& c) {
                        job(c);
                        return 0;
                    }).ok());
    }

    // A generated file in the temporary folder; its path.
    QString writeFile(const QString& name, AudioSpec spec) {
        const QString path = files_.filePath(name);
        EXPECT_TRUE(writeAudio(path, spec));
        return path;
    }

    // call(receiver, reply): the delivered value, or none when it failed or never came.
    template <class T, class Call>
    std::optional<T> await(Call call, int timeoutMs = 10000) {
        std::optional<Result<T>> got;
        QObject receiver;
        call(&receiver, [&](Result<T> result) { got.emplace(std::move(result)); });
        EXPECT_TRUE(waitUntil([&] { return got.has_value(); }, timeoutMs));
        if (!got || !got->ok())
            return std::nullopt;
        return std::move(*got).value();
    }

    // Waits for the end of the run that done is handed to; whether it succeeded.
    static bool awaitRun(const std::function<void(audio::RunDone)>& start) {
        std::optional<Result<void>> result;
        start([&](Result<void> r) { result = std::move(r); });
        if (!waitUntil([&] { return result.has_value(); }, 120000))
            return false;
        EXPECT_TRUE(result->ok()) << (result->ok() ? "" : result->error().message.toStdString());
        return result->ok();
    }

    TempDir dir_;
    TempDir files_;
    ServiceContainer container_;
};

}  // namespace lumora::test
