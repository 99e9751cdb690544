#pragma once

#include "audio/engine/audio_engine.h"
#include "audio/engine/mpv_player.h"
#include "audio/engine/replay_gain.h"
#include "core/service_container.h"

#include <memory>

namespace lumora {
class MethodMessenger;
class PlaybackEventLog;
}

namespace lumora::engine {

struct EngineServiceOptions {
    MpvPlayer::Options player;
    // The host's channels; none when no host answers.
    MethodMessenger* messenger = nullptr;
    // Where the player's "load" and "track" lines go; none keeps them out of any log.
    PlaybackEventLog* eventLog = nullptr;
};

// The one audio engine: created on first use, moved to the stored output settings,
// reporting a refused exclusive mode back to them and handed the equaliser settings.
// Releasing the entry disposes the engine.
class AudioEngineEntry final {
public:
    AudioEngineEntry(ServiceContainer& container, std::unique_ptr<AudioEngine> engine);
    ~AudioEngineEntry();
    AudioEngineEntry(const AudioEngineEntry&) = delete;
    AudioEngineEntry& operator=(const AudioEngineEntry&) = delete;

    AudioEngine& engine() noexcept { return *engine_; }

private:
    std::unique_ptr<AudioEngine> engine_;
    QMetaObject::Connection refusals_;
};

// The signal path the player screens read: the engine's, with the ReplayGain that the
// player decided merged in.
class SignalInfoSource final : public QObject {
    Q_OBJECT

public:
    SignalInfoSource(AudioEngine& engine, ReplayGainAppliedSource& applied,
                     QObject* parent = nullptr);
    ValueHolder<std::optional<SignalInfo>>& holder() noexcept { return value_; }

private:
    void refresh();

    AudioEngine& engine_;
    ReplayGainAppliedSource& applied_;
    ValueHolder<std::optional<SignalInfo>> value_;
};

// Declares the engine's entries: the loudness-measured counter, the ReplayGain settings,
// path and applied gain, the output settings, the equaliser, the engine, the merged
// signal path and the engine-driven player (which needs the catalogue's entry).
void declareEngineServices(ServiceContainer& container, EngineServiceOptions options = {});

}  // namespace lumora::engine
