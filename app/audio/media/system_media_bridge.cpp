/*
 * Offers the player to the desktop over the MPRIS D-Bus interface, in both directions.
 * MprisPlayerAdaptor answers property reads from the player's present state and turns incoming
 * calls into player commands. SystemMediaBridge registers the adaptors, listens to the player and
 * announces changes: onState sends a new track to publishItem and lets shouldPush decide whether
 * the rest is worth a signal. No change signal goes out before start has stored the bus.
 */
#include "system_media_bridge.h"

#include "audio/player/queueing_player_controller.h"
#include "core/app_logger.h"
#include "core/log_categories.h"
#include "core/playback_event_log.h"

#include <QDBusMessage>
#include <QDateTime>

#include <cmath>

namespace lumora::audio {

namespace {

constexpr char kPlayerInterface[] = "org.mpris.MediaPlayer2.Player";

// Without a track the answer is Stopped, whatever isPlaying says.
QString statusOf(const player::PlayerState& s) {
    if (!s.hasTrack())
        return QStringLiteral("Stopped");
    return s.isPlaying ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

QString loopOf(player::RepeatMode mode) {
    switch (mode) {
        case player::RepeatMode::One:
            return QStringLiteral("Track");
        case player::RepeatMode::All:
            return QStringLiteral("Playlist");
        case player::RepeatMode::Off:
            break;
    }
    return QStringLiteral("None");
}

// The track id is present even without an item, as the NoTrack path. The other entries appear when
// their value is known.
QVariantMap metadataOf(const std::optional<MediaItem>& item) {
    QVariantMap m;
    m.insert(QStringLiteral("mpris:trackid"),
             QVariant::fromValue(SystemMediaBridge::trackPath(
                 item ? std::optional<QString>(item->trackId) : std::nullopt)));
    if (!item)
        return m;
    m.insert(QStringLiteral("xesam:title"), item->title);
    if (item->album)
        m.insert(QStringLiteral("xesam:album"), *item->album);
    // The interface expects a list of artists here; the joined names form its one entry.
    if (item->artist)
        m.insert(QStringLiteral("xesam:artist"), QStringList{*item->artist});
    // The interface counts in microseconds, so a stored 3000 ms goes out as 3000000.
    if (item->duration)
        m.insert(QStringLiteral("mpris:length"),
                 qlonglong(std::chrono::microseconds(*item->duration).count()));
    if (item->artwork)
        m.insert(QStringLiteral("mpris:artUrl"), item->artwork->toString());
    return m;
}

}  // namespace

QString MprisPlayerAdaptor::playbackStatus() const {
    return statusOf(bridge_.player().state());
}
QString MprisPlayerAdaptor::loopStatus() const {
    return loopOf(bridge_.player().state().repeat);
}
void MprisPlayerAdaptor::setLoopStatus(const QString& value) {
    if (value != QLatin1String("None") && value != QLatin1String("Track") &&
        value != QLatin1String("Playlist"))
        return;
    // The controller only cycles; three steps visit every mode once.
    for (int i = 0; i < 3 && loopStatus() != value; ++i)
        bridge_.player().cycleRepeat();
}
bool MprisPlayerAdaptor::shuffle() const {
    return bridge_.player().state().shuffle;
}
// The player can only toggle, so without the comparison setting the present value again would flip
// it.
void MprisPlayerAdaptor::setShuffle(bool value) {
    if (value != shuffle())
        bridge_.player().toggleShuffle();
}
// The last published item, which can lag behind the player while the lookup of a new track is
// running.
QVariantMap MprisPlayerAdaptor::metadata() const {
    return metadataOf(bridge_.item());
}
double MprisPlayerAdaptor::volume() const {
    return bridge_.player().state().volume;
}
void MprisPlayerAdaptor::setVolume(double value) {
    // NaN and the infinities are ignored; finite values are clamped, so 1.4 becomes 1.0 and -0.2
    // becomes 0.0.
    if (std::isfinite(value))
        bridge_.player().setVolume(std::clamp(value, 0.0, 1.0));
}
qlonglong MprisPlayerAdaptor::position() const {
    return bridge_.player().state().position.count();
}

void MprisPlayerAdaptor::Next() {
    bridge_.trace(QStringLiteral("next"));
    bridge_.player().next();
}
void MprisPlayerAdaptor::Previous() {
    bridge_.trace(QStringLiteral("previous"));
    bridge_.player().previous();
}
void MprisPlayerAdaptor::Pause() {
    bridge_.trace(QStringLiteral("pause"));
    bridge_.player().pause();
}
void MprisPlayerAdaptor::PlayPause() {
    // Names the action about to happen, so isPlaying has to be read before the toggle changes it.
    bridge_.trace(bridge_.player().state().isPlaying ? QStringLiteral("pause")
                                                     : QStringLiteral("play"));
    bridge_.player().togglePlay();
}
void MprisPlayerAdaptor::Stop() {
    // Stop pauses; the queue stays.
    bridge_.trace(QStringLiteral("stop"));
    bridge_.player().pause();
}
void MprisPlayerAdaptor::Play() {
    bridge_.trace(QStringLiteral("play"));
    bridge_.player().play();
}
// Moves relative to the present position and stops at the start: from 10 s, an offset of -15 s
// gives 0.
void MprisPlayerAdaptor::Seek(qlonglong offset) {
    const qlonglong target = std::max<qlonglong>(0, position() + offset);
    // Past the end the interface asks for the next track; a seek there would end this
    // one and, on the last track, stop the queue.
    const std::optional<player::Micros> length = bridge_.currentLength();
    // A target exactly at the end is still a seek, and with an unknown length the check is
    // skipped. Going through Next also traces the command.
    if (length && target > length->count()) {
        Next();
        return;
    }
    // Traced in milliseconds: a target of 90500000 is written as "seek 90500".
    bridge_.trace(QStringLiteral("seek ") + QString::number(target / 1000));
    bridge_.player().seek(player::Micros(target));
}
// The path comparison keeps a late request for an earlier track from moving the current one. A
// position past the end is dropped here, whereas Seek goes to the next track.
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& trackId, qlonglong position) {
    // Ignored unless it names the current track and lies within it, as the interface asks.
    if (trackId != SystemMediaBridge::trackPath(bridge_.player().state().currentTrackId()) ||
        position < 0)
        return;
    const std::optional<player::Micros> length = bridge_.currentLength();
    if (length && position > length->count())
        return;
    bridge_.trace(QStringLiteral("seek ") + QString::number(position / 1000));
    bridge_.player().seek(player::Micros(position));
}

SystemMediaBridge::SystemMediaBridge(player::QueueingPlayerController& player,
                                     MediaItemSource items, PlaybackEventLog* eventLog,
                                     std::function<qint64()> nowMs, QObject* parent)
    : QObject(parent),
      player_(player),
      items_(std::move(items)),
      eventLog_(eventLog),
      nowMs_(nowMs ? std::move(nowMs) : [] { return QDateTime::currentMSecsSinceEpoch(); }),
      exported_(new QObject(this)) {
    // The adaptors belong to exported_, which belongs to the bridge, so Qt deletes them. They hang
    // on this separate object because ExportAdaptors exports the adaptors of the object that is
    // registered.
    new MprisRootAdaptor(exported_);
    playerAdaptor_ = new MprisPlayerAdaptor(exported_, *this);
}

SystemMediaBridge::~SystemMediaBridge() {
    // Set by a successful start alone, so a bridge that never came up has nothing to unregister.
    if (bus_) {
        bus_->unregisterObject(QString::fromLatin1(kObjectPath));
        bus_->unregisterService(serviceName_);
    }
}

// The object is registered before the service name, so a client that sees the name appear already
// finds the object. If the name cannot be had, the object is taken back, after the error text has
// been read.
bool SystemMediaBridge::start(QDBusConnection bus, const QString& serviceName) {
    if (!bus.isConnected() ||
        !bus.registerObject(QString::fromLatin1(kObjectPath), exported_,
                            QDBusConnection::ExportAdaptors) ||
        !bus.registerService(serviceName)) {
        appLogger().warning(QStringLiteral("System media integration unavailable"),
                            bus.lastError().message());
        bus.unregisterObject(QString::fromLatin1(kObjectPath));
        return false;
    }
    // Stored before the first onState, since propertiesChanged sends nothing without a bus.
    bus_ = bus;
    serviceName_ = serviceName;
    player_.stateHolder().listen(this, [this](const player::PlayerState& s) { onState(s); });
    onState(player_.state());
    return true;
}

void SystemMediaBridge::trace(const QString& message) {
    if (eventLog_)
        eventLog_->add(QStringLiteral("media"), message);
    qCDebug(lcMedia).noquote() << "LumoraMedia: " + message;
}

// An empty result means the length is not known, and Seek and SetPosition then skip their end
// check.
std::optional<player::Micros> SystemMediaBridge::currentLength() const {
    const player::PlayerState& state = player_.state();
    if (state.duration > player::Micros(0))
        return state.duration;
    // Before the engine has told the duration, the stored one of the published item.
    if (item_ && item_->duration && item_->duration->count() > 0 &&
        state.currentTrackId() == item_->trackId)
        return std::chrono::duration_cast<player::Micros>(*item_->duration);
    return std::nullopt;
}

// Metadata and SetPosition both build the path here, so a client can hand back the one it was
// given. The id "a1" becomes "/org/lumora/track/t6131"; the leading t keeps the last element from
// being empty.
QDBusObjectPath SystemMediaBridge::trackPath(const std::optional<QString>& trackId) {
    if (!trackId)
        return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    // Object paths allow only [A-Za-z0-9_]; hex keeps any identifier valid.
    return QDBusObjectPath(QStringLiteral("/org/lumora/track/t") +
                           QString::fromLatin1(trackId->toUtf8().toHex()));
}

// Playback moving at normal speed needs no signal, so the position is compared with where it
// should be by now. Pushed at 10 s while playing, it is expected at 13 s after 3000 ms: 13.5 s
// stays quiet, 16 s is pushed. When paused the expected position does not move. A difference of
// exactly 2 s is not enough.
bool SystemMediaBridge::shouldPush(const std::optional<player::PlayerState>& previous,
                                   qint64 pushedAtMs, const player::PlayerState& next,
                                   qint64 nowMs) {
    if (!previous)
        return true;
    const player::PlayerState& p = *previous;
    if (p.isPlaying != next.isPlaying || p.currentIndex != next.currentIndex ||
        p.queue != next.queue || p.repeat != next.repeat || p.shuffle != next.shuffle)
        return true;
    const qint64 expected = p.position.count() + (p.isPlaying ? (nowMs - pushedAtMs) * 1000 : 0);
    return std::abs(next.position.count() - expected) > 2'000'000;
}

void SystemMediaBridge::onState(const player::PlayerState& state) {
    const auto trackId = state.currentTrackId();
    // Handled apart from the push below, so the item is looked up once per track change and not on
    // each position update.
    if (trackId != lastItemTrack_) {
        lastItemTrack_ = trackId;
        publishItem(trackId);
    }
    const qint64 now = nowMs_();
    if (!shouldPush(pushed_, pushedAtMs_, state, now))
        return;
    // Worked out before pushed_ is overwritten, because it compares the new state with the one
    // last pushed.
    const bool jumped = pushed_ && pushed_->currentIndex == state.currentIndex &&
                        pushed_->position != state.position;
    const bool first = !pushed_;
    pushed_ = state;
    pushedAtMs_ = now;
    // The first state just sets the baseline for later comparisons; clients can read the
    // properties themselves.
    if (first)
        return;
    propertiesChanged({{QStringLiteral("PlaybackStatus"), statusOf(state)},
                       {QStringLiteral("LoopStatus"), loopOf(state.repeat)},
                       {QStringLiteral("Shuffle"), state.shuffle},
                       {QStringLiteral("Volume"), state.volume}});
    if (jumped)
        emit playerAdaptor_->Seeked(state.position.count());
}

void SystemMediaBridge::publishItem(const std::optional<QString>& trackId) {
    // Raised for no track as well, so that a late reply cannot bring an old item back. If track A
    // was asked for as 4 and B as 5, the reply for A finds 5 and is dropped.
    const quint64 generation = ++itemGeneration_;
    if (!trackId) {
        item_.reset();
        propertiesChanged({{QStringLiteral("Metadata"), metadataOf(item_)}});
        return;
    }
    items_(*trackId, this, [this, generation](Result<std::optional<MediaItem>> item) {
        // After a failed lookup, or one that finds no item, the item published before stays in
        // place.
        if (!item.ok()) {
            appLogger().warning(QStringLiteral("Could not publish media item"),
                                item.error().message);
            return;
        }
        if (!*item || generation != itemGeneration_)
            return;
        item_ = **item;
        propertiesChanged({{QStringLiteral("Metadata"), metadataOf(item_)}});
    });
}

void SystemMediaBridge::propertiesChanged(const QVariantMap& changed) {
    if (!bus_)
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    // The new values travel in the signal itself, so the list of invalidated names stays empty.
    signal << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
    bus_->send(signal);
}

}  // namespace lumora::audio
