/*
 * Forwards the sleep timer's fades to the audio engine and reports whether its current signal is a
 * DSD bitstream.
 */
#pragma once

#include "audio/engine/audio_engine.h"
#include "audio/sleep/sleep_timer_controller.h"

namespace lumora::audio {

// The sleep timer's view of the audio engine.
class EngineFader final : public SleepFader {
public:
    explicit EngineFader(engine::AudioEngine& engine) : engine_(engine) {}

    void fadeTo(std::chrono::milliseconds duration, double targetDb) override {
        engine_.fadeTo(duration, targetDb);
    }
    // No signal info or no DSD mode counts as false; on true the timer skips its fade.
    bool isDsdBitstream() const override {
        const auto info = engine_.currentSignalInfo();
        return info && info->dsdMode &&
               (*info->dsdMode == QLatin1String("native") ||
                *info->dsdMode == QLatin1String("dop"));
    }

private:
    engine::AudioEngine& engine_;
};

}  // namespace lumora::audio
