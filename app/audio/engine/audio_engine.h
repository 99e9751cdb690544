#pragma once

#include "audio/engine/engine_types.h"
#include "audio/engine/signal_info.h"
#include "core/result.h"

#include <QList>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

namespace lumora::engine {

struct EqSettings;

// What every audio engine offers the player. Calls, signals and completions all
// happen on the UI thread.
class AudioEngine : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~AudioEngine() override = default;

    virtual EngineSnapshot currentSnapshot() const = 0;
    virtual std::optional<SignalInfo> currentSignalInfo() const = 0;

    // Opens one track in place of whatever played; an error of the file itself
    // arrives later as a snapshot error.
    virtual Result<void> load(const QUrl& uri, bool play, Micros start, double replayGainDb) = 0;
    // Preloads the following track for a gapless change; none removes the preload.
    virtual void setNext(const std::optional<QUrl>& uri, double replayGainDb) = 0;
    virtual Result<void> play() = 0;
    virtual Result<void> pause() = 0;
    virtual Result<void> stop() = 0;
    virtual Result<void> seek(Micros position) = 0;
    // 0..1; values outside are clamped.
    virtual void setVolume(double volume) = 0;
    // done runs when the fade ends, or when another fade or disposal stops it.
    virtual void fadeTo(std::chrono::milliseconds duration, double targetDb,
                        std::function<void()> done = {}) = 0;
    virtual void setReplayGain(double currentDb, double nextDb) = 0;
    virtual void configureReplayGain(const MpvReplayGainConfig& config) = 0;
    // done runs after the switch, its verification and the volume-route decision.
    virtual void setExclusive(bool enabled, std::function<void()> done = {}) = 0;
    virtual void setOutputDevice(const OutputDevice& device) = 0;
    virtual QList<OutputDevice> outputDevices() const = 0;
    virtual void setEq(const EqSettings& settings) = 0;
    virtual void dispose() = 0;

signals:
    void snapshotChanged(const lumora::engine::EngineSnapshot& snapshot);
    void signalInfoChanged(const std::optional<lumora::engine::SignalInfo>& info);
    // The engine moved on to the preloaded track by itself.
    void advanced();
    // A device refused exclusive output; the text says so.
    void exclusiveFailure(const QString& message);
    // Playback stopped on its own and the player is to pause.
    void interrupted();
};

}  // namespace lumora::engine
