/*
 * Plays audio through one libmpv player and presents it as an AudioEngine. Player signals are
 * folded into a single EngineSnapshot, which update() publishes when something changed, while
 * refreshSignal() separately reports the path from source format to output device. load() starts a
 * track and setNext() queues the one after it; when libmpv moves on, advance() shifts the "next"
 * state to "current". Volume has two routes, the player's own gain or the device's hardware
 * control in exclusive mode, and fades act on the player's gain in both. Once disposed_ is set,
 * most operations do nothing.
 */
#include "audio/engine/mpv_engine.h"

#include "audio/engine/bit_perfect.h"
#include "audio/engine/mpv_properties_io.h"
#include "core/log_categories.h"
#include "core/platform/file_names.h"
#include "core/settings/setting_codec.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lumora::engine {

namespace {

std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<QString> nonEmpty(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

}  // namespace

MpvEngine::MpvEngine(MpvPlayer::Options options, WindowsAudioDevice device, QObject* parent)
    : AudioEngine(parent), player_(std::make_unique<MpvPlayer>(options)), device_(device) {
    configure();
    connectPlayer();
}

MpvEngine::~MpvEngine() {
    dispose();
}

// Turns on gapless playback and opening the next playlist entry early, which setNext() relies on
// for a smooth change of track. The other properties stop libmpv from picking up subtitle or extra
// audio files that lie beside the track.
void MpvEngine::configure() {
    const std::pair<const char*, const char*> properties[] = {
        {"gapless-audio", "yes"},
        {"prefetch-playlist", "yes"},
        {"sub-auto", "no"},
        {"audio-file-auto", "no"},
        {"sid", "no"},
    };
    for (const auto& [name, value] : properties)
        writeMpvProperty(*player_, QLatin1String(name), QLatin1String(value));
    // libmpv's own warnings go to the engine's debug output, when that is on.
    if (lcEngine().isDebugEnabled())
        player_->requestLogMessages(QStringLiteral("warn"));
}

void MpvEngine::connectPlayer() {
    MpvPlayer* p = player_.get();
    // Every connection is kept in connections_ so that dispose() can cut them all before it closes
    // the player.
    connections_ << connect(p, &MpvPlayer::playingChanged, this, [this](bool playing) {
        EngineSnapshot next = snapshot_;
        next.playing = playing;
        update(next);
    });
    connections_ << connect(p, &MpvPlayer::bufferingChanged, this, [this](bool buffering) {
        EngineSnapshot next = snapshot_;
        // The player may report that it is not buffering before the new file has opened; loading_
        // keeps the flag up until endLoading() clears it.
        next.buffering = buffering || loading_;
        update(next);
    });
    connections_ << connect(p, &MpvPlayer::positionChanged, this, [this](Micros position) {
        EngineSnapshot next = snapshot_;
        next.position = position;
        update(next);
    });
    connections_ << connect(p, &MpvPlayer::durationChanged, this, [this](Micros duration) {
        EngineSnapshot next = snapshot_;
        next.duration = duration;
        update(next);
        // A known duration means the file has been read, so its codec and format may now be
        // available.
        if (duration > Micros(0))
            refreshSignal();
    });
    connections_ << connect(p, &MpvPlayer::completedChanged, this, [this](bool completed) {
        // The end of the previous file must not read as the end of the one opening.
        if (completed && loading_)
            return;
        if (completed && !player_->decodedAudio()) {
            // libmpv opens some files its decoder then refuses (FLAC of 32-bit samples
            // here) and reads them as ending before their first sample: nothing can be
            // heard, so the file failed. It may be the next entry, which libmpv went on to
            // before telling.
            onPlaylist(player_->livePlaylist());
            return fail(QStringLiteral("Cannot play the file: no audio could be decoded"));
        }
        EngineSnapshot next = snapshot_;
        next.completed = completed;
        update(next);
    });
    connections_ << connect(p, &MpvPlayer::logMessage, this,
                            [](const QString& prefix, const QString& text) {
                                qCDebug(lcEngine).noquote() << prefix + QStringLiteral(": ") + text;
                            });
    connections_ << connect(p, &MpvPlayer::errorMessage, this,
                            [this](const QString& message, bool appended) {
                                // The prepared next file failed as libmpv went on to it: the
                                // track before it ended, and the failure is the next one's.
                                if (appended && nextEntry_)
                                    advance(lastPlaylistIndex_ + 1);
                                fail(message);
                            });
    connections_ << connect(p, &MpvPlayer::fileLoaded, this, [this] {
        // Loading ends before the waiting seek is sent, and the exchange empties pendingSeek_ so
        // that the seek is sent once.
        endLoading();
        if (const std::optional<Micros> to = std::exchange(pendingSeek_, std::nullopt))
            player_->seek(*to);
    });
    connections_ << connect(p, &MpvPlayer::audioParamsChanged, this, [this] { refreshSignal(); });
    connections_ << connect(p, &MpvPlayer::audioDeviceChanged, this, [this] { refreshSignal(); });
    connections_ << connect(p, &MpvPlayer::audioBitrateChanged, this, [this] { refreshSignal(); });
    connections_ << connect(p, &MpvPlayer::playlistChanged, this,
                            [this](const MpvPlaylist& playlist) { onPlaylist(playlist); });
}

void MpvEngine::endLoading() {
    if (!loading_)
        return;
    loading_ = false;
    EngineSnapshot next = snapshot_;
    next.buffering = false;
    update(next);
}

// The one place that replaces snapshot_ and announces it. Callers copy the snapshot, change their
// fields and pass the copy; an equal one is dropped, so repeated player events cause no signal.
void MpvEngine::update(const EngineSnapshot& next) {
    if (disposed_ || next == snapshot_)
        return;
    snapshot_ = next;
    // A copy: a listener that publishes state and reads the snapshot afterwards must not see
    // it rewritten under it by a call that reaches update() again.
    const EngineSnapshot published = snapshot_;
    emit snapshotChanged(published);
}

QString MpvEngine::resource(const QUrl& uri) {
    return uri.isLocalFile() ? platform::localFilePath(uri) : uri.toString();
}

// Clears everything that belonged to the previous track, including the queued next entry, so
// setNext() has to be called again after it. The cleared snapshot is published before the file
// opens, so listeners never see the new track with the old position or error.
Result<void> MpvEngine::load(const QUrl& uri, bool play, Micros start, double replayGainDb) {
    if (disposed_)
        return Error{QStringLiteral("The audio engine is closed")};
    currentGain_ = replayGainDb;
    nextGain_ = 0.0;
    loading_ = true;
    pendingSeek_.reset();
    signal_.reset();
    emit signalInfoChanged(std::nullopt);
    nextEntry_.reset();
    lastPlaylistIndex_ = 0;
    EngineSnapshot opening;
    opening.buffering = true;
    update(opening);

    // libmpv takes the start position with the file, which spares waiting for the
    // duration before seeking and never plays the first moments of the track.
    if (!player_->open(resource(uri), play, std::max(start, Micros(0)))) {
        loading_ = false;
        const QString reason =
            player_->handle() ? QStringLiteral("libmpv refused the file") : player_->startError();
        return Error{QStringLiteral("Cannot open ") + resource(uri) + QStringLiteral(": ") +
                     reason};
    }
    // Each file may open the output anew, so whether exclusive access was really granted is
    // checked again.
    if (exclusive_)
        verifyExclusive();
    return {};
}

void MpvEngine::setNext(const std::optional<QUrl>& uri, double replayGainDb) {
    if (disposed_)
        return;
    // Taken before the comparison below, so a new gain for the same next track is still recorded
    // without touching the playlist.
    nextGain_ = uri ? replayGainDb : 0.0;
    const std::optional<QString> text =
        uri ? std::optional<QString>(uri->toString()) : std::nullopt;
    if (text == nextEntry_)
        return;
    nextEntry_ = text;
    const MpvPlaylist live = player_->livePlaylist();
    // Removes the entries after the current one from the end backwards, so the indexes still to
    // visit do not shift: with three entries and the first playing, 2 goes and then 1. With no
    // current entry the whole list is cleared.
    for (int i = live.count - 1; i > std::max(live.current, -1); --i) {
        if (!player_->remove(i)) {
            // Forgetting the entry after a refusal lets a later call with the same address try
            // again instead of returning early as unchanged.
            nextEntry_.reset();
            return;
        }
    }
    if (uri && !player_->append(resource(*uri)))
        nextEntry_.reset();
}

// Loading ends before the error is set, so the snapshot with the error no longer says buffering.
// An empty message is ignored.
void MpvEngine::fail(const QString& message) {
    if (message.isEmpty())
        return;
    qCDebug(lcEngine).noquote() << message;
    pendingSeek_.reset();
    endLoading();
    // A file that cannot play has no signal path; what was shown is the previous file's.
    if (signal_) {
        signal_.reset();
        emit signalInfoChanged(std::nullopt);
    }
    EngineSnapshot next = snapshot_;
    next.error = message;
    update(next);
}

void MpvEngine::onPlaylist(const MpvPlaylist& playlist) {
    if (disposed_)
        return;
    // A higher index counts as moving to the next track only when no load is under way. An index
    // that falls, as when prune() removes played entries, is just recorded as the new point of
    // comparison.
    const bool advancedNow =
        !loading_ && playlist.current > lastPlaylistIndex_ && !playlist.isEmpty();
    if (!advancedNow) {
        lastPlaylistIndex_ = playlist.current;
        return;
    }
    advance(playlist.current);
}

void MpvEngine::advance(int index) {
    if (disposed_)
        return;
    // The index is recorded first, so a playlist event that arrives later with the same index does
    // not advance a second time. The next track's gain becomes the current one before
    // refreshSignal() reports it.
    lastPlaylistIndex_ = index;
    nextEntry_.reset();
    currentGain_ = nextGain_;
    nextGain_ = 0.0;
    EngineSnapshot next = snapshot_;
    next.position = Micros(0);
    next.completed = false;
    update(next);
    emit advanced();
    refreshSignal();
    prune();
}

// Drops played entries from the front until the current one is at index 0. Each removal shifts the
// rest down, so the position is read afresh every time: from index 2 it takes two removals. A
// refused removal ends the loop, which would otherwise never finish.
void MpvEngine::prune() {
    while (!disposed_ && player_->livePlaylist().current >= 1) {
        if (!player_->remove(0))
            return;
    }
}

Result<void> MpvEngine::play() {
    if (player_->play())
        return {};
    return Error{QStringLiteral("libmpv refused to play")};
}

Result<void> MpvEngine::pause() {
    if (player_->pause())
        return {};
    return Error{QStringLiteral("libmpv refused to pause")};
}

Result<void> MpvEngine::stop() {
    nextEntry_.reset();
    pendingSeek_.reset();
    if (player_->stop())
        return {};
    return Error{QStringLiteral("libmpv refused to stop")};
}

Result<void> MpvEngine::seek(Micros position) {
    // libmpv refuses to seek before the file has opened; the seek waits for it.
    if (loading_ && !disposed_) {
        pendingSeek_ = position;
        return {};
    }
    if (player_->seek(position))
        return {};
    return Error{QStringLiteral("libmpv refused to seek")};
}

// Converts decibels to a linear factor, so -20 dB gives 0.1. From -40 dB down it is full silence,
// which is why fadeTo() does not ramp below that level.
double MpvEngine::fadeGain(double db) noexcept {
    return db <= -40.0 ? 0.0 : std::pow(10.0, db / 20.0);
}

double MpvEngine::playerGain() const noexcept {
    return exclusive_ && hardwareRoute_ ? 1.0 : volume_;
}

// Combines the volume with the fade and scales to libmpv's percentage: a gain of 0.5 during a -20
// dB fade gives 0.5 * 0.1 * 100 = 5.
void MpvEngine::setPlayerVolume(double gain) {
    if (disposed_)
        return;
    player_->setVolume(gain * fadeGain(fadeDb_) * 100.0);
}

QString MpvEngine::deviceId() const {
    const QString device = player_->audioDevice();
    return device.isEmpty() ? QStringLiteral("auto") : device;
}

void MpvEngine::setVolume(double volume) {
    // NaN needs its own test, because std::clamp would pass it through; it becomes silence.
    volume_ = std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
    double gain = volume_;
    if (exclusive_ && hardwareRoute_) {
        // On the hardware route the device does the attenuation and the player stays at unity,
        // leaving the samples unscaled apart from a fade.
        device_.setVolume(deviceId(), volume_);
        gain = 1.0;
    }
    setPlayerVolume(gain);
    refreshSignal();
}

// Decides who applies the volume after the mode or the device has changed. The hardware route
// needs both exclusive mode and an endpoint with a hardware control; in every other case the
// player applies volume_ itself.
void MpvEngine::syncVolumeRoute() {
    if (disposed_)
        return;
    if (!exclusive_) {
        if (hardwareRoute_) {
            hardwareRoute_ = false;
            applyPlayerVolume();
        }
        hardwareRoute_ = false;
        return;
    }
    const std::optional<WindowsEndpointVolume> endpoint = device_.volume(deviceId());
    const bool hardware = endpoint && endpoint->hardware;
    if (hardware && !hardwareRoute_) {
        // Entering the route never makes the endpoint louder than it was.
        device_.setVolume(deviceId(), std::min(volume_, endpoint->scalar));
        setPlayerVolume(1.0);
    } else if (!hardware && hardwareRoute_) {
        setPlayerVolume(volume_);
    }
    hardwareRoute_ = hardware;
    refreshSignal();
}

// Also calls the callback of a fade that is cut short, so its owner is not left waiting. The
// callback is taken out of fadeDone_ before it runs, so it cannot run twice, even if it starts
// another fade.
void MpvEngine::stopFade() {
    if (fadeTimer_) {
        fadeTimer_->stop();
        fadeTimer_->deleteLater();
        fadeTimer_ = nullptr;
    }
    if (auto done = std::exchange(fadeDone_, {}))
        done();
}

// Moves fadeDb_ to the target in equal decibel steps, one per timer tick. A fade already running
// is ended first and the new one starts from the level it had reached. Without a duration or a
// change of level the target applies at once and "done" runs before this returns.
void MpvEngine::fadeTo(std::chrono::milliseconds duration, double targetDb,
                       std::function<void()> done) {
    stopFade();
    const double target = std::isnan(targetDb) ? 0.0 : std::clamp(targetDb, -90.0, 0.0);
    if (disposed_ || duration <= std::chrono::milliseconds(0) || target == fadeDb_) {
        fadeDb_ = target;
        applyPlayerVolume();
        if (done)
            done();
        return;
    }
    // The ramp is limited to the audible range, or much of a fade to -90 dB would be spent in
    // silence. From 0 to -90 in four steps the levels are -10, -20 and -30, and the last tick then
    // sets the true target.
    const double from = std::max(fadeDb_, -40.0);
    const double to = std::max(target, -40.0);
    const int steps = std::max(1, int(duration.count() / fadeTick.count()));
    fadeDone_ = std::move(done);
    fadeTimer_ = new QTimer(this);
    fadeTimer_->setInterval(fadeTick);
    auto tick = std::make_shared<int>(0);
    connect(fadeTimer_, &QTimer::timeout, this, [this, tick, from, to, steps, target] {
        const int i = ++*tick;
        if (i < steps) {
            fadeDb_ = from + (to - from) * i / steps;
            applyPlayerVolume();
            return;
        }
        // The last step assigns the exact target, which may lie below the ramp's floor, and
        // stopFade() then removes the timer and calls the callback.
        fadeDb_ = target;
        applyPlayerVolume();
        stopFade();
    });
    fadeTimer_->start();
}

void MpvEngine::setReplayGain(double currentDb, double nextDb) {
    if (disposed_)
        return;
    currentGain_ = currentDb;
    nextGain_ = nextDb;
    refreshSignal();
}

// Only sets libmpv's ReplayGain properties. The gains given to load(), setNext() and
// setReplayGain() are what refreshSignal() reports.
void MpvEngine::configureReplayGain(const MpvReplayGainConfig& config) {
    if (disposed_)
        return;
    QString mode = QStringLiteral("no");
    if (config.mode == MpvReplayGainMode::track)
        mode = QStringLiteral("track");
    else if (config.mode == MpvReplayGainMode::album)
        mode = QStringLiteral("album");
    // libmpv applies its fallback gain even with ReplayGain off; off must mean no gain.
    const double fallback = config.mode == MpvReplayGainMode::none ? 0.0 : config.fallbackDb;
    // libmpv's "replaygain-clip=yes" allows clipping; preventing it is "no".
    const QString clip = config.clip ? QStringLiteral("no") : QStringLiteral("yes");
    writeMpvProperty(*player_, QStringLiteral("replaygain"), mode);
    writeMpvProperty(*player_, QStringLiteral("replaygain-preamp"),
                     settings::shortestDecimal(config.preampDb));
    writeMpvProperty(*player_, QStringLiteral("replaygain-clip"), clip);
    writeMpvProperty(*player_, QStringLiteral("replaygain-fallback"),
                     settings::shortestDecimal(fallback));
}

// Switching on is only a request at first: the output is reloaded and verifyExclusive() then
// watches whether it took effect. "done" therefore runs later in that case, also after a refusal,
// and callers must read the outcome from the engine's state or the exclusiveFailure signal.
void MpvEngine::setExclusive(bool enabled, std::function<void()> done) {
    if (enabled == exclusive_ || disposed_) {
        if (done)
            done();
        return;
    }
    exclusive_ = enabled;
    writeMpvProperty(*player_, QStringLiteral("audio-exclusive"),
                     enabled ? QStringLiteral("yes") : QStringLiteral("no"));
    // The audio output reads the exclusive option when it opens, so it is reopened for the change
    // to take effect.
    runMpvCommand(*player_, {QStringLiteral("ao-reload")});
    if (enabled) {
        verifyExclusive([this, done = std::move(done)] {
            syncVolumeRoute();
            if (done)
                done();
        });
        return;
    }
    refreshSignal();
    syncVolumeRoute();
    if (done)
        done();
}

bool MpvEngine::outputIsDirectHardware() const {
    // Only ALSA's raw hardware devices open the sound card alone; every other output
    // (a sound server, "plughw", the null output) mixes or converts whatever it is told.
    return readMpvProperty(*player_, QStringLiteral("current-ao")) == QLatin1String("alsa") &&
           deviceId().startsWith(QLatin1String("alsa/hw:"));
}

// Polls until the output has opened, then keeps or refuses exclusive mode. An output sample rate
// shows that it is open. An empty playlist ends the check without a verdict, since nothing will
// open the output; load() checks again later. If the output has not opened after verifyTries
// ticks, that counts as a refusal.
void MpvEngine::verifyExclusive(std::function<void()> done) {
    auto* timer = new QTimer(this);
    timer->setInterval(verifyInterval);
    auto tries = std::make_shared<int>(0);
    auto finish = [timer, done = std::move(done)] {
        timer->stop();
        timer->deleteLater();
        if (done)
            done();
    };
    connect(timer, &QTimer::timeout, this, [this, tries, finish] {
        if (disposed_ || !exclusive_)
            return finish();
        if (wholeNumber(readMpvProperty(*player_, QStringLiteral("audio-out-params/samplerate")))) {
            if (outputIsDirectHardware())
                refreshSignal();
            else
                refuseExclusive();
            return finish();
        }
        if (player_->livePlaylist().isEmpty())
            return finish();
        if (++*tries < verifyTries)
            return;
        refuseExclusive();
        finish();
    });
    timer->start();
}

void MpvEngine::refuseExclusive() {
    if (disposed_ || !exclusive_)
        return;
    // Cleared before syncVolumeRoute(), which then takes the shared branch and hands the volume
    // back to the player if the hardware route was in use.
    exclusive_ = false;
    writeMpvProperty(*player_, QStringLiteral("audio-exclusive"), QStringLiteral("no"));
    runMpvCommand(*player_, {QStringLiteral("ao-reload")});
    emit exclusiveFailure(refusedMessage);
    syncVolumeRoute();
    refreshSignal();
}

void MpvEngine::setOutputDevice(const OutputDevice& device) {
    if (disposed_)
        return;
    player_->setAudioDevice(device.id);
    if (exclusive_)
        verifyExclusive();
    // The hardware route belonged to the previous device. The player's own gain takes over until
    // syncVolumeRoute() has asked the new device what it can do.
    hardwareRoute_ = false;
    applyPlayerVolume();
    syncVolumeRoute();
}

QList<OutputDevice> MpvEngine::outputDevices() const {
    QList<OutputDevice> devices;
    for (const MpvDevice& device : player_->audioDevices())
        devices.append(
            {device.name, device.description.isEmpty() ? device.name : device.description});
    return devices;
}

void MpvEngine::setEq(const EqSettings&) {
    // Kept by the settings; this engine plays without an equaliser.
}

// Gathers the signal path from libmpv's properties and the device list. With neither a codec nor a
// sample rate there is nothing to describe yet, and the last report stands. Many events lead here,
// so an unchanged result is not announced again.
void MpvEngine::refreshSignal() {
    if (disposed_)
        return;
    const QString codec = readMpvProperty(*player_, QStringLiteral("audio-codec-name"));
    const MpvAudioParams params = player_->audioParams();
    if (codec.isEmpty() && !params.sampleRate)
        return;
    const QString format = readMpvProperty(*player_, QStringLiteral("audio-params/format"));
    const QString outRate =
        readMpvProperty(*player_, QStringLiteral("audio-out-params/samplerate"));
    const QString outFormat = readMpvProperty(*player_, QStringLiteral("audio-out-params/format"));
    const QString outChannels =
        readMpvProperty(*player_, QStringLiteral("audio-out-params/channel-count"));

    const QString device = deviceId();
    QString description;
    for (const MpvDevice& d : player_->audioDevices()) {
        if (d.name == device) {
            description = d.description;
            break;
        }
    }

    SignalInfo info;
    info.codec = nonEmpty(codec);
    info.sampleRate = params.sampleRate;
    info.sampleFormat = nonEmpty(format.isEmpty() ? params.format : format);
    info.bitDepth = bitDepthOf(info.sampleFormat);
    info.channels = params.channels;
    if (const auto bitrate = player_->audioBitrate(); bitrate && *bitrate > 0)
        info.bitrateKbps = *bitrate / 1000.0;
    info.outputDeviceName = description.isEmpty() ? device : description;
    info.outputDeviceId = device;
    info.outputSampleRate = wholeNumber(outRate);
    info.outputFormat = nonEmpty(outFormat);
    info.outputChannels = wholeNumber(outChannels);
    // Exclusive output is claimed only for a raw hardware device that runs at the
    // source's own rate and channel count; anything else is shared or converted.
    info.exclusive = exclusive_ && outputIsDirectHardware() && info.sampleRate &&
                     info.sampleRate == info.outputSampleRate && info.channels &&
                     info.channels == info.outputChannels;
    // The system mixer matters only for shared output, so its rate is left out in exclusive mode.
    if (!exclusive_) {
        if (const auto mix = device_.mixFormat(device))
            info.mixerSampleRate = mix->sampleRate;
    }
    if (exclusive_ && hardwareRoute_)
        info.hardwareVolume = true;
    // Any ReplayGain scales the samples, which rules out bit-perfect output without comparing
    // formats.
    if (currentGain_ != 0.0) {
        info.replayGainDb = currentGain_;
        info.replayGainVia = ReplayGainVia::samples;
        info.bitPerfect = false;
    } else {
        BitPerfectInputs in;
        in.exclusive = info.exclusive;
        // On the hardware route this is 1.0 whatever the volume setting, so a lowered device
        // volume does not count against bit-perfect output.
        in.volume = playerGain();
        in.sourceRate = info.sampleRate;
        in.outputRate = info.outputSampleRate;
        in.sourceFormat = info.sampleFormat;
        in.outputFormat = info.outputFormat;
        in.sourceChannels = info.channels;
        in.outputChannels = info.outputChannels;
        info.bitPerfect = evaluateBitPerfect(in);
    }
    if (info == signal_)
        return;
    signal_ = info;
    emit signalInfoChanged(signal_);
}

void MpvEngine::dispose() {
    if (disposed_)
        return;
    // Set first, so that a fade callback run by stopFade() finds the engine already closed. The
    // player's signals are disconnected before it shuts down, so its last events do not reach this
    // object. The destructor calls this too, and a second call does nothing.
    disposed_ = true;
    stopFade();
    for (const QMetaObject::Connection& c : std::as_const(connections_))
        disconnect(c);
    connections_.clear();
    player_->dispose();
}

}  // namespace lumora::engine
