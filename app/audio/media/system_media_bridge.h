/*
 * Declares the D-Bus side of the player for MPRIS 2. Two adaptors carry the interface properties
 * and slots that Qt exports, and the bridge owns the shared state: the player reference, the
 * published item, the bus connection and the last pushed state. The player adaptor holds a
 * reference to the bridge, through which it can reach the player and the item. Player states enter
 * the bridge through onState, and shouldPush decides whether one is worth sending.
 */
#pragma once

#include "audio/media/media_item.h"
#include "audio/player/player_state.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace lumora {
class PlaybackEventLog;
}
namespace lumora::player {
class QueueingPlayerController;
}

namespace lumora::audio {

// Declared early because the player adaptor stores a reference to the bridge while the bridge
// stores a pointer to the adaptor.
class SystemMediaBridge;

// org.mpris.MediaPlayer2: who we are; the desktop never asks us to raise or quit.
class MprisRootAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)

public:
    explicit MprisRootAdaptor(QObject* parent) : QDBusAbstractAdaptor(parent) {}

    bool canQuit() const { return false; }
    bool canRaise() const { return false; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Lumora"); }
    // Empty, in keeping with OpenUri, which accepts a call and does nothing with it.
    QStringList supportedUriSchemes() const { return {}; }
    QStringList supportedMimeTypes() const { return {}; }

public slots:
    void Raise() {}
    void Quit() {}
};

// org.mpris.MediaPlayer2.Player: the current item, the playback state and the commands.
class MprisPlayerAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QString LoopStatus READ loopStatus WRITE setLoopStatus)
    Q_PROPERTY(bool Shuffle READ shuffle WRITE setShuffle)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanGoNext READ canControl)
    Q_PROPERTY(bool CanGoPrevious READ canControl)
    Q_PROPERTY(bool CanPlay READ canControl)
    Q_PROPERTY(bool CanPause READ canControl)
    Q_PROPERTY(bool CanSeek READ canControl)
    Q_PROPERTY(bool CanControl READ canControl)

public:
    // The bridge is kept as a plain reference and must outlive the adaptor. The adaptor has to be
    // a child of the object registered on the bus, since Qt finds adaptors among that object's
    // children.
    MprisPlayerAdaptor(QObject* parent, SystemMediaBridge& bridge)
        : QDBusAbstractAdaptor(parent), bridge_(bridge) {}

    QString playbackStatus() const;
    QString loopStatus() const;
    void setLoopStatus(const QString& value);
    bool shuffle() const;
    void setShuffle(bool value);
    QVariantMap metadata() const;
    double volume() const;
    void setVolume(double value);
    qlonglong position() const;
    // Serves Rate, MinimumRate and MaximumRate alike, so clients see a range of 1.0 to 1.0. Writes
    // end in the empty setRate.
    double rate() const { return 1.0; }
    void setRate(double) {}
    // Backs the six Can properties as a constant. CanGoNext therefore stays true even on the last
    // item of a queue.
    bool canControl() const { return true; }

public slots:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    // The offset is relative to the present position, while SetPosition takes an absolute one
    // together with the track it was meant for. MPRIS counts both in microseconds.
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath& trackId, qlonglong position);
    void OpenUri(const QString&) {}

signals:
    void Seeked(qlonglong position);

private:
    SystemMediaBridge& bridge_;
};

// Publishes the player to the desktop's media controls over MPRIS 2 and routes the
// controls' commands to the player controller. UI thread only.
class SystemMediaBridge final : public QObject {
public:
    // MPRIS clients look for a player at this fixed path, so changing it would hide the player
    // from them.
    inline static constexpr char kObjectPath[] = "/org/mpris/MediaPlayer2";

    // The player is held by reference and must outlive the bridge. The event log may be null and
    // the clock may be an empty function.
    SystemMediaBridge(player::QueueingPlayerController& player, MediaItemSource items,
                      PlaybackEventLog* eventLog = nullptr, std::function<qint64()> nowMs = {},
                      QObject* parent = nullptr);
    ~SystemMediaBridge() override;

    // Registers on bus under serviceName; false when the bus refuses (playback goes on).
    bool start(QDBusConnection bus,
               const QString& serviceName = QStringLiteral("org.mpris.MediaPlayer2.lumora"));

    const std::optional<MediaItem>& item() const noexcept { return item_; }
    player::QueueingPlayerController& player() noexcept { return player_; }
    void trace(const QString& message);
    // The current track's length: the engine's, else the stored one; none while unknown.
    std::optional<player::Micros> currentLength() const;

    // A D-Bus object path allows only letters, digits, underscores and slashes, so a track id
    // cannot be assumed to fit as it stands.
    static QDBusObjectPath trackPath(const std::optional<QString>& trackId);
    // Whether a new state must be pushed: flags, index, queue, modes, or a position off
    // its expected course by more than 2 s.
    static bool shouldPush(const std::optional<player::PlayerState>& previous, qint64 pushedAtMs,
                           const player::PlayerState& next, qint64 nowMs);

private:
    void onState(const player::PlayerState& state);
    void publishItem(const std::optional<QString>& trackId);
    // The adaptor properties have no NOTIFY signal and Qt D-Bus does not announce property changes
    // by itself, so clients must be told explicitly.
    void propertiesChanged(const QVariantMap& changed);

    player::QueueingPlayerController& player_;
    MediaItemSource items_;
    PlaybackEventLog* eventLog_;
    std::function<qint64()> nowMs_;
    QObject* exported_;
    MprisPlayerAdaptor* playerAdaptor_;
    // Optional because QDBusConnection has no default constructor and the bus is handed over only
    // in start.
    std::optional<QDBusConnection> bus_;
    QString serviceName_;
    std::optional<QString> lastItemTrack_;
    quint64 itemGeneration_ = 0;
    std::optional<MediaItem> item_;
    // Has the form of shouldPush's previous argument, with pushedAtMs_ beside it. By the rule
    // there, playback pushed at 10 s is on course at 15 s five seconds later, but at 18 s it is 3
    // s off and needs a push.
    std::optional<player::PlayerState> pushed_;
    qint64 pushedAtMs_ = 0;
};

}  // namespace lumora::audio
