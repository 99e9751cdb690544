/*
 * Gives each test its own libmpv engine, a temporary folder for the audio it generates and a
 * record of the snapshots the engine emits. A test writes a file with wav, loads the returned URL
 * and polls the engine's state with waitFor.
 */
#pragma once

#include "audio/engine/mpv_engine.h"
#include "audio_fixture.h"
#include "temp_dir.h"
#include "wait.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lumora::engine::test {

// Short generated files and a real libmpv engine on the null output.
class MpvEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<MpvEngine>(MpvPlayer::Options{QStringLiteral("null")});
        // A fatal failure in SetUp keeps the test body from running, so tests can use the player
        // without checking that it started.
        ASSERT_NE(engine->player().handle(), nullptr) << qPrintable(engine->player().startError());
        QObject::connect(engine.get(), &AudioEngine::snapshotChanged, engine.get(),
                         [this](const EngineSnapshot& s) { snapshots.push_back(s); });
    }

    QUrl wav(const QString& name, double seconds, int rate = 44100, int channels = 2) {
        lumora::test::AudioSpec spec;
        spec.seconds = seconds;
        spec.sampleRate = rate;
        spec.channels = channels;
        const QString path = dir.filePath(name);
        QString error;
        EXPECT_TRUE(lumora::test::writeAudio(path, spec, &error)) << qPrintable(error);
        return QUrl::fromLocalFile(path);
    }

    bool waitFor(const std::function<bool(const EngineSnapshot&)>& condition, int ms = 5000) {
        return lumora::test::waitUntil([&] { return condition(engine->currentSnapshot()); }, ms);
    }

    // Declared before the engine and so destroyed after it: the folder is still there while the
    // engine shuts down.
    lumora::test::TempDir dir;
    std::unique_ptr<MpvEngine> engine;
    std::vector<EngineSnapshot> snapshots;
};

}  // namespace lumora::engine::test
