#pragma once

#include "audio/engine/audio_engine.h"
#include "audio/engine/mpv_player.h"
#include "audio/engine/windows_audio_device.h"

#include <QTimer>

#include <memory>
#include <optional>

namespace lumora::engine {

// The audio engine over libmpv. It keeps at most two entries in libmpv's playlist,
// the playing track and the preloaded next one, so that libmpv can change tracks
// without a gap; it owns the volume, fades, the ReplayGain properties, the output
// device and exclusive output, and publishes snapshots and the signal path.
class MpvEngine final : public AudioEngine {
    Q_OBJECT

public:
    static inline const QString refusedMessage =
        QStringLiteral("The audio device refused exclusive mode.");
    static constexpr std::chrono::milliseconds fadeTick{50};
    static constexpr std::chrono::milliseconds verifyInterval{150};
    static constexpr int verifyTries = 20;

    explicit MpvEngine(MpvPlayer::Options options = {},
                       WindowsAudioDevice device = WindowsAudioDevice(), QObject* parent = nullptr);
    ~MpvEngine() override;

    EngineSnapshot currentSnapshot() const override { return snapshot_; }
    std::optional<SignalInfo> currentSignalInfo() const override { return signal_; }

    Result<void> load(const QUrl& uri, bool play, Micros start, double replayGainDb) override;
    void setNext(const std::optional<QUrl>& uri, double replayGainDb) override;
    Result<void> play() override;
    Result<void> pause() override;
    Result<void> stop() override;
    Result<void> seek(Micros position) override;
    void setVolume(double volume) override;
    void fadeTo(std::chrono::milliseconds duration, double targetDb,
                std::function<void()> done = {}) override;
    void setReplayGain(double currentDb, double nextDb) override;
    void configureReplayGain(const MpvReplayGainConfig& config) override;
    void setExclusive(bool enabled, std::function<void()> done = {}) override;
    void setOutputDevice(const OutputDevice& device) override;
    QList<OutputDevice> outputDevices() const override;
    void setEq(const EqSettings& settings) override;
    void dispose() override;

    // For diagnostics and tests.
    MpvPlayer& player() noexcept { return *player_; }
    double volume() const noexcept { return volume_; }
    double fadeLevelDb() const noexcept { return fadeDb_; }
    bool exclusive() const noexcept { return exclusive_; }
    bool hardwareRoute() const noexcept { return hardwareRoute_; }
    double currentGainDb() const noexcept { return currentGain_; }
    double nextGainDb() const noexcept { return nextGain_; }
    std::optional<QString> nextEntry() const { return nextEntry_; }

    // The gain factor of a fade level: silence at -40 dB and below.
    static double fadeGain(double db) noexcept;
    // The media item libmpv is given: a local path for file URIs, else the URI.
    static QString resource(const QUrl& uri);

private:
    void configure();
    void connectPlayer();
    void update(const EngineSnapshot& next);
    void onPlaylist(const MpvPlaylist& playlist);
    // libmpv plays the prepared next file, now at index of its playlist.
    void advance(int index);
    // The playing file cannot be played.
    void fail(const QString& message);
    void prune();
    double playerGain() const noexcept;
    void setPlayerVolume(double gain);
    void applyPlayerVolume() { setPlayerVolume(playerGain()); }
    void syncVolumeRoute();
    void stopFade();
    void verifyExclusive(std::function<void()> done = {});
    void refuseExclusive();
    bool outputIsDirectHardware() const;
    QString deviceId() const;
    void refreshSignal();
    void endLoading();

    std::unique_ptr<MpvPlayer> player_;
    WindowsAudioDevice device_;
    QList<QMetaObject::Connection> connections_;
    EngineSnapshot snapshot_;
    std::optional<SignalInfo> signal_;
    bool loading_ = false;
    // A seek asked for while the file was still opening.
    std::optional<Micros> pendingSeek_;
    bool disposed_ = false;
    bool exclusive_ = false;
    bool hardwareRoute_ = false;
    double volume_ = 1.0;
    double fadeDb_ = 0.0;
    QTimer* fadeTimer_ = nullptr;
    std::function<void()> fadeDone_;
    int lastPlaylistIndex_ = 0;
    std::optional<QString> nextEntry_;
    double currentGain_ = 0.0;
    double nextGain_ = 0.0;
};

}  // namespace lumora::engine
