#pragma once

#include "audio/engine/engine_types.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

struct mpv_handle;
struct mpv_event;

namespace lumora::engine {

struct MpvPlaylist {
    int count = 0;
    // -1 when no entry is current.
    int current = -1;

    bool isEmpty() const noexcept { return count == 0; }
    friend bool operator==(const MpvPlaylist&, const MpvPlaylist&) = default;
};

struct MpvAudioParams {
    QString format;
    std::optional<int> sampleRate;
    std::optional<int> channels;

    friend bool operator==(const MpvAudioParams&, const MpvAudioParams&) = default;
};

struct MpvDevice {
    QString name;
    QString description;

    friend bool operator==(const MpvDevice&, const MpvDevice&) = default;
};

// One libmpv player. libmpv reports through a wakeup callback on its own threads; the
// callback only queues a drain on this object's thread, where the events are read and
// turned into the change signals below. Everything else is called on that thread too.
class MpvPlayer final : public QObject {
    Q_OBJECT

public:
    struct Options {
        // libmpv's audio output driver; empty leaves libmpv's choice ("null" in tests).
        QString audioOutput;
    };

    explicit MpvPlayer(Options options, QObject* parent = nullptr);
    explicit MpvPlayer(QObject* parent = nullptr) : MpvPlayer(Options{}, parent) {}
    ~MpvPlayer() override;

    // Null when libmpv could not be created, and after dispose().
    mpv_handle* handle() const noexcept { return handle_; }
    // The reason libmpv could not start, when it could not.
    QString startError() const { return startError_; }

    // Replaces the playlist with this one item, playing or paused, from start.
    bool open(const QString& resource, bool play, Micros start = Micros(0));
    bool append(const QString& resource);
    bool remove(int index);
    bool play();
    bool pause();
    bool stop();
    bool seek(Micros position);
    // libmpv's scale: 100 is unity gain.
    bool setVolume(double volume);
    bool setAudioDevice(const QString& name);

    // The playlist as last reported, and as libmpv holds it at this moment.
    MpvPlaylist playlist() const { return playlist_; }
    MpvPlaylist livePlaylist() const;
    MpvAudioParams audioParams() const { return audioParams_; }
    std::optional<double> audioBitrate() const { return audioBitrate_; }
    QString audioDevice() const { return audioDevice_; }
    QList<MpvDevice> audioDevices() const { return audioDevices_; }
    // Whether the file playing at this moment gave any audio: libmpv knows its audio
    // parameters only once a first frame was decoded.
    bool decodedAudio() const;

    bool setProperty(const QString& name, const QString& value);
    // Empty when the property is unavailable.
    QString property(const QString& name) const;
    bool command(const QStringList& arguments);

    // Asks libmpv for its log from this level on ("error", "warn", "info", "v").
    void requestLogMessages(const QString& level);

    void dispose() noexcept;

signals:
    void playingChanged(bool playing);
    void bufferingChanged(bool buffering);
    void positionChanged(lumora::engine::Micros position);
    void durationChanged(lumora::engine::Micros duration);
    void completedChanged(bool completed);
    // A file could not be played; appended: it is the last file append() added, which
    // libmpv went on to by itself.
    void errorMessage(const QString& message, bool appended);
    void audioParamsChanged();
    void audioDeviceChanged();
    void audioBitrateChanged();
    void audioDevicesChanged();
    void playlistChanged(const lumora::engine::MpvPlaylist& playlist);
    // A file finished opening (after open() or a gapless move to the next entry).
    void fileLoaded();
    void logMessage(const QString& prefix, const QString& text);

private:
    void requestDrain() noexcept;
    void drain();
    void handle(const mpv_event& event);
    void observe();
    std::optional<qint64> int64Property(const char* name) const;
    std::optional<qint64> rememberEntry(int index);

    static void wakeup(void* context);

    mpv_handle* handle_ = nullptr;
    QString startError_;
    std::atomic<bool> drainQueued_{false};
    MpvPlaylist playlist_;
    MpvAudioParams audioParams_;
    std::optional<double> audioBitrate_;
    QString audioDevice_;
    QList<MpvDevice> audioDevices_;
    // Entries this player opened or appended that are still wanted; errors of
    // entries replaced since are stale and not reported.
    QSet<qint64> liveEntries_;
    std::optional<qint64> appendedEntry_;
    bool paused_ = true;
    bool cachePaused_ = false;
};

}  // namespace lumora::engine
