#pragma once

#include "audio/engine/audio_engine.h"
#include "audio/engine/audio_output_settings.h"
#include "audio/engine/replay_gain.h"
#include "audio/player/queueing_player_controller.h"
#include "domain/track.h"

#include <QUrl>

#include <functional>
#include <optional>

namespace lumora {
class CatalogRepository;
}

namespace lumora::engine {

// What the engine-driven player reads besides its queue.
struct EnginePlayerServices {
    // The engine, created on the first call.
    std::function<AudioEngine*()> engine;
    CatalogRepository* catalog = nullptr;
    ValueHolder<ReplayGainSettings>* replayGainSettings = nullptr;
    ValueHolder<ReplayGainPath>* replayGainPath = nullptr;
    ReplayGainAppliedSource* replayGainApplied = nullptr;
    // Raised whenever measured gains were stored.
    ValueHolder<int>* loudnessMeasured = nullptr;
    ValueHolder<AudioOutputSettings>* output = nullptr;
};

// Makes the audio engine follow the queue: loads the current track, preloads the
// following one for a gapless change, turns the engine's reports into player state,
// reports and skips failed tracks, and keeps volume and ReplayGain current.
//
// Every asynchronous step carries a generation; a result whose generation is no
// longer current is dropped, so an older load never overwrites a newer one.
class EnginePlayerController final : public player::QueueingPlayerController {
    Q_OBJECT

public:
    // Positions closer than this to the last published one are not published.
    static constexpr Micros positionStep{250'000};

    EnginePlayerController(EnginePlayerServices services, player::ListeningSink* tracker = nullptr,
                           PlaybackEventLog* eventLog = nullptr, QObject* parent = nullptr);
    ~EnginePlayerController() override;

    // Ignored while exclusive output holds the volume at unity.
    void setVolume(double value) override;
    std::optional<double> volumeBeforeExclusive() const override { return volumeBeforeExclusive_; }

    // Diagnostics and tests.
    bool isLoaded() const noexcept { return loadedGeneration_ == loadGeneration_; }
    bool isLoading() const noexcept { return loading_; }
    std::optional<QString> preparedNextUid() const { return preparedNextUid_; }

protected:
    void onTrackStarted(const player::QueueItem& item) override;
    void onTrackRestored(const player::QueueItem& item, Micros position) override;
    void onPlayingChanged(bool playing) override;
    void onSeek(Micros position) override;
    void onVolumeChanged(const player::PlayerState& state) override;
    void onStopAfterCurrentChanged() override;
    void onVolumeBeforeExclusiveRestored(std::optional<double> volume) override;

private:
    using Generation = quint64;

    AudioEngine* engine();
    void safe(Result<void> result);
    void startItem(const player::QueueItem& item, Micros start);
    void begin(const player::QueueItem& item, Generation g);
    void loadResolved(const player::QueueItem& item, Generation g, const QUrl& uri);
    void fail(const QString& trackId, Generation g, const QString& reason);
    void onSnapshot(const EngineSnapshot& snapshot);
    void onAdvanced();
    void syncNext();
    void finishPrepare(Generation n, const std::optional<QString>& uid,
                       const std::optional<Track>& track, const std::optional<QUrl>& uri);
    std::optional<player::QueueItem> nextItem() const;
    void pushReplayGain();
    void applyMpvConfig();
    bool albumContext() const;
    ReplayGainResolution rgOf(const std::optional<Track>& track) const;
    double effectiveVolume(const player::PlayerState& state) const;
    bool exclusiveOn() const;
    void onOwnState(const player::PlayerState& next);
    void onOutputChanged(const AudioOutputSettings& next);
    void onLoudnessMeasured();

    EnginePlayerServices services_;
    PlaybackEventLog* eventLog_;
    AudioEngine* boundEngine_ = nullptr;
    QList<QMetaObject::Connection> engineConnections_;
    Generation loadGeneration_ = 0;
    std::optional<Generation> loadedGeneration_;
    bool loading_ = false;
    Generation nextGeneration_ = 0;
    std::optional<QString> preparedNextUid_;
    bool advancing_ = false;
    Micros pendingStart_{0};
    Micros lastPosition_{0};
    bool completedSeen_ = false;
    bool errorReported_ = false;
    std::optional<Track> currentTrack_;
    std::optional<Track> nextTrack_;
    double currentGainDb_ = 0.0;
    double nextGainDb_ = 0.0;
    // What is shown as applied once the prepared track plays.
    std::optional<ReplayGainApplied> nextApplied_;
    std::optional<MpvReplayGainConfig> lastMpvConfig_;
    std::optional<double> volumeBeforeExclusive_;
    player::PlayerState previousState_;
    bool previousExclusive_ = false;
};

}  // namespace lumora::engine
