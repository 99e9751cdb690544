/*
 * Plays the queue of the base player through an audio engine that it fetches on first need. A
 * start runs as a chain: begin looks the track up, loadResolved sets gain and volume and opens it,
 * and syncNext preloads the following track; engine reports come back through onSnapshot and
 * onAdvanced. Lookups may answer late, so loadGeneration_ and nextGeneration_ number the attempts,
 * and an answer with an old number is dropped. ReplayGain is worked out again when settings, queue
 * or measured loudness change. Exclusive output holds the published volume at unity and gives the
 * earlier one back afterwards.
 */
#include "audio/engine/engine_player_controller.h"

#include "audio/engine/location_uri.h"
#include "core/app_logger.h"
#include "core/log_categories.h"
#include "core/playback_event_log.h"
#include "domain/repositories.h"

namespace lumora::engine {

using player::PlayerState;
using player::QueueItem;
using player::RepeatMode;

EnginePlayerController::EnginePlayerController(EnginePlayerServices services,
                                               player::ListeningSink* tracker,
                                               PlaybackEventLog* eventLog, QObject* parent)
    : QueueingPlayerController(tracker, eventLog, parent),
      services_(std::move(services)),
      eventLog_(eventLog ? eventLog : &PlaybackEventLog::instance()),
      previousState_(state()) {
    stateHolder().listen(this, [this](const PlayerState& next) { onOwnState(next); });
    if (services_.replayGainSettings)
        services_.replayGainSettings->listen(this, [this](const auto&) { pushReplayGain(); });
    if (services_.replayGainPath)
        services_.replayGainPath->listen(this, [this](const auto&) { pushReplayGain(); });
    if (services_.loudnessMeasured)
        services_.loudnessMeasured->listen(this, [this](int) { onLoudnessMeasured(); });
    if (services_.output) {
        // Taken as the starting point, so that onOutputChanged reacts to a later flip of the flag
        // and not to the mode already in force.
        previousExclusive_ = services_.output->value().exclusive;
        services_.output->listen(this,
                                 [this](const AudioOutputSettings& s) { onOutputChanged(s); });
    }
}

EnginePlayerController::~EnginePlayerController() {
    // Makes the replies of running load lookups stale. The engine is not deleted here; only the
    // connections made in engine() are cut.
    ++loadGeneration_;
    for (const QMetaObject::Connection& c : std::as_const(engineConnections_))
        disconnect(c);
}

// Binds the engine once and connects its signals at that moment. While the source returns null
// nothing is kept, so the next call asks again.
AudioEngine* EnginePlayerController::engine() {
    if (boundEngine_ || !services_.engine)
        return boundEngine_;
    boundEngine_ = services_.engine();
    if (!boundEngine_)
        return nullptr;
    engineConnections_ << connect(boundEngine_, &AudioEngine::snapshotChanged, this,
                                  [this](const EngineSnapshot& s) { onSnapshot(s); });
    engineConnections_ << connect(boundEngine_, &AudioEngine::advanced, this,
                                  [this] { onAdvanced(); });
    engineConnections_ << connect(boundEngine_, &AudioEngine::interrupted, this,
                                  [this] { pause(); });
    return boundEngine_;
}

// For calls whose failure is only logged. A failed load goes through fail instead, which changes
// the player state.
void EnginePlayerController::safe(Result<void> result) {
    if (!result.ok())
        appLogger().warning(QStringLiteral("Audio engine call failed"), result.error().message);
}

// Mute wins over exclusive output. At volume 0.4 the engine gets 0 when muted, 1.0 when exclusive
// and 0.4 otherwise.
double EnginePlayerController::effectiveVolume(const PlayerState& s) const {
    if (s.muted)
        return 0.0;
    return exclusiveOn() ? 1.0 : s.volume;
}

bool EnginePlayerController::exclusiveOn() const {
    return services_.output && services_.output->value().exclusive;
}

// Ignored in exclusive output, where the volume must stay at unity; the volume kept for the way
// back is not touched either.
void EnginePlayerController::setVolume(double value) {
    if (exclusiveOn())
        return;
    QueueingPlayerController::setVolume(value);
}

// ---- Track changes ----------------------------------------------------------------

void EnginePlayerController::onTrackStarted(const QueueItem& item) {
    startItem(item, Micros(0));
}

void EnginePlayerController::onTrackRestored(const QueueItem& item, Micros position) {
    startItem(item, position);
}

void EnginePlayerController::startItem(const QueueItem& item, Micros start) {
    pendingStart_ = start;
    // True only during handleTrackEnded inside onAdvanced, and only when the queue moved to the
    // very item that was preloaded; any other item is loaded normally. Both load numbers rise
    // together, so the track counts as loaded while older lookups become stale.
    if (advancing_ && preparedNextUid_ == item.uid) {
        // libmpv already plays this item: take it over without loading anything.
        loadedGeneration_ = ++loadGeneration_;
        loading_ = false;
        errorReported_ = false;
        completedSeen_ = false;
        lastPosition_ = Micros(0);
        // Must come before syncNext: with repeat one the next item has this same uid, and syncNext
        // would take it for already prepared and leave the engine without a preload.
        preparedNextUid_.reset();
        // The prepared track became the current one in onAdvanced.
        syncNext();
        pushReplayGain();
        return;
    }
    preparedNextUid_.reset();
    // A lookup for the old following track may still be out; with this number raised, syncNext
    // drops its answer.
    ++nextGeneration_;
    ++loadGeneration_;
    loading_ = false;
    errorReported_ = false;
    lastPosition_ = Micros(0);
    begin(item, loadGeneration_);
}

void EnginePlayerController::begin(const QueueItem& item, Generation g) {
    // Stays set until the load succeeds or fails. Meanwhile onPlayingChanged starts no second load
    // and syncNext prepares nothing.
    loading_ = true;
    const QString message = item.trackId + QStringLiteral(" gen=") + QString::number(g);
    eventLog_->add(QStringLiteral("load"), message);
    qCDebug(lcPlayer).noquote() << QStringLiteral("LumoraTrack: load ") + message;
    if (!services_.catalog)
        return fail(item.trackId, g, QStringLiteral("unknown track"));

    services_.catalog->track(item.trackId, this, [this, item, g](Result<std::optional<Track>> r) {
        std::optional<Track> track;
        if (r.ok())
            track = r.value();
        else
            appLogger().warning(QStringLiteral("Track lookup failed"), r.error().message);
        // Another track may have been started during the lookup; its own chain is running, so this
        // one stops without reporting a failure.
        if (g != loadGeneration_)
            return;
        if (!track)
            return fail(item.trackId, g, QStringLiteral("unknown track"));
        // The catalog's duration only fills a gap until the engine reports its own, which
        // onSnapshot then prefers.
        if (track->duration.count() > 0 && state().duration == Micros(0)) {
            PlayerState next = state();
            next.duration = std::chrono::duration_cast<Micros>(track->duration);
            publish(std::move(next));
        }
        if (track->location().trimmed().isEmpty())
            return fail(item.trackId, g, QStringLiteral("track has no location"));
        const std::optional<QUrl> uri = locationToUri(track->location());
        if (!uri)
            return fail(item.trackId, g,
                        QStringLiteral("unplayable location: ") + track->location());
        if (!engine())
            return fail(item.trackId, g, QStringLiteral("no audio engine"));
        completedSeen_ = false;
        // Both tracks are settled before any gain is worked out, because albumContext reads them;
        // a following track left from before would distort its answer.
        currentTrack_ = track;
        nextTrack_.reset();

        const ReplayGainMode mode = services_.replayGainSettings
                                        ? services_.replayGainSettings->value().mode
                                        : ReplayGainMode::off;
        const std::optional<QueueItem> following = nextItem();
        if (mode != ReplayGainMode::automatic || !following)
            return loadResolved(item, g, *uri);
        // Automatic mode needs the following track's album to decide album or track gain.
        services_.catalog->track(following->trackId, this,
                                 [this, item, g, uri](Result<std::optional<Track>> next) {
                                     // Checked again, since this second lookup gave another chance
                                     // for a newer start.
                                     if (g != loadGeneration_)
                                         return;
                                     // A failed lookup of the following track does not stop the
                                     // load; the gain is then decided without its album.
                                     if (next.ok())
                                         nextTrack_ = next.value();
                                     loadResolved(item, g, *uri);
                                 });
    });
}

void EnginePlayerController::loadResolved(const QueueItem& item, Generation g, const QUrl& uri) {
    if (g != loadGeneration_)
        return;
    // Not null here: begin has made sure of an engine before it leads to this call, and the
    // binding is kept.
    AudioEngine* e = engine();
    applyMpvConfig();
    const ReplayGainResolution rg = rgOf(currentTrack_);
    currentGainDb_ = rg.db;
    nextGainDb_ = 0.0;
    nextApplied_.reset();
    if (services_.replayGainApplied)
        services_.replayGainApplied->set(appliedOf(rg));
    // Set before load, so that the new track does not begin at an outdated volume.
    e->setVolume(effectiveVolume(state()));
    // Read as late as possible so that a seek during the lookup counts: a track restored at 30 s
    // and then moved to 60 s opens at 60 s. It is reset so that a later retry begins at zero.
    const Micros start = std::exchange(pendingStart_, Micros(0));
    const Result<void> loaded = e->load(uri, state().isPlaying, start, rg.db);
    // The calls above can reach listeners that start another track; the newer load then owns the
    // flags set below.
    if (g != loadGeneration_)
        return;
    if (!loaded.ok()) {
        appLogger().warning(QStringLiteral("Engine load failed"), loaded.error().message);
        return fail(item.trackId, g, loaded.error().message);
    }
    loadedGeneration_ = g;
    loading_ = false;
    // An error raised while load ran is picked up here directly. The flag set next keeps
    // onSnapshot from failing the same track a second time.
    if (const std::optional<QString> error = e->currentSnapshot().error) {
        errorReported_ = true;
        return fail(item.trackId, g, *error);
    }
    // A play or pause given while the track was being looked up wins.
    safe(state().isPlaying ? e->play() : e->pause());
    // Comes after loading_ is cleared, since syncNext returns early during a load.
    syncNext();
}

// Ends an attempt from any stage of the chain. The track is marked with the error in the state; if
// the player is playing it skips on, and if it is paused it stays on the track, where play tries
// again.
void EnginePlayerController::fail(const QString& trackId, Generation g, const QString& reason) {
    if (g != loadGeneration_)
        return;
    appLogger().warning(QStringLiteral("Cannot play ") + trackId + QStringLiteral(": ") + reason);
    loading_ = false;
    loadedGeneration_.reset();
    PlayerState next = state();
    next.errorTrackId = trackId;
    publish(std::move(next));
    // Read afresh, because a listener to the state just published may have paused or changed the
    // track.
    if (state().isPlaying)
        skipAfterError();
}

// ---- Engine reports ---------------------------------------------------------------

void EnginePlayerController::onSnapshot(const EngineSnapshot& snapshot) {
    if (!isLoaded() || !state().hasTrack())
        return;
    if (snapshot.error) {
        // The engine may repeat a snapshot with the same error; the flag lets only the first one
        // fail the track. Snapshots with an error never update position or duration.
        if (!errorReported_) {
            errorReported_ = true;
            fail(state().currentItem()->trackId, loadGeneration_, *snapshot.error);
        }
        return;
    }
    PlayerState next = state();
    bool changed = false;
    if (snapshot.duration > Micros(0) && snapshot.duration != next.duration) {
        next.duration = snapshot.duration;
        changed = true;
    }
    // At the end libmpv goes on reporting the last frame's position; by then the
    // published position has gone back to zero (or on to the next track), and
    // publishing the end again would show a finished track as played through.
    const Micros moved = snapshot.position - lastPosition_;
    // Tests both directions, so a jump backwards is published too. lastPosition_ moves only on
    // publishing, so small advances add up until they reach the step.
    if (!snapshot.completed && (moved >= positionStep || -moved >= positionStep)) {
        lastPosition_ = snapshot.position;
        next.position = snapshot.position;
        changed = true;
    }
    if (changed)
        publish(std::move(next));
    // Reacts to the change into completed, not to the flag itself: the reports false, true, true
    // end the track once.
    const bool ended = snapshot.completed && !completedSeen_;
    completedSeen_ = snapshot.completed;
    if (ended)
        handleTrackEnded();
}

void EnginePlayerController::onAdvanced() {
    // Without a prepared track there is nothing to take over, so the signal is ignored.
    if (!isLoaded() || !state().hasTrack() || !preparedNextUid_)
        return;
    // From here on libmpv plays the prepared track at the gain prepared with it. It is the
    // current track before the new state is published, so that whoever hears of the new
    // track reads its own gain and not the previous one's.
    currentTrack_ = std::exchange(nextTrack_, std::nullopt);
    currentGainDb_ = std::exchange(nextGainDb_, 0.0);
    if (services_.replayGainApplied)
        services_.replayGainApplied->set(std::exchange(nextApplied_, std::nullopt));
    // Set only around handleTrackEnded. Meanwhile startItem takes the playing track over instead
    // of loading it, and onOwnState leaves the next track and the gains alone.
    advancing_ = true;
    handleTrackEnded();
    advancing_ = false;
}

// ---- Transport --------------------------------------------------------------------

void EnginePlayerController::onPlayingChanged(bool playing) {
    if (isLoaded()) {
        AudioEngine* e = engine();
        if (playing) {
            // At the end of the track libmpv holds its last frame; playing again
            // starts over, as the published position (zero) says.
            if (completedSeen_ || e->currentSnapshot().completed) {
                lastPosition_ = Micros(0);
                safe(e->seek(Micros(0)));
            }
            safe(e->play());
        } else {
            safe(e->pause());
            // With no track left, pausing is not enough, so the engine is stopped as well.
            if (!state().hasTrack())
                safe(e->stop());
        }
        return;
    }
    if (!state().hasTrack()) {
        // Nothing is loaded, but a lookup may still be out; the new number keeps it from opening a
        // track after the queue was emptied.
        ++loadGeneration_;
        if (AudioEngine* e = engine())
            safe(e->stop());
        return;
    }
    if (!playing || loading_)
        return;  // a load under way settles play or pause when it finishes
    // Playing a failed track tries it again.
    errorReported_ = false;
    // Copied, because the publish below replaces the state it comes from while begin still needs
    // the item.
    const QueueItem item = *state().currentItem();
    if (state().errorTrackId == item.trackId) {
        PlayerState next = state();
        next.errorTrackId = std::optional<QString>();
        publish(next);
    }
    begin(item, loadGeneration_);
}

void EnginePlayerController::onSeek(Micros position) {
    // onSnapshot measures movement from here, so the engine's report of the new position is not
    // taken for another jump.
    lastPosition_ = position;
    if (isLoaded())
        safe(engine()->seek(position));
    else
        pendingStart_ = position;  // the load to come opens the track there
}

void EnginePlayerController::onVolumeChanged(const PlayerState& s) {
    // A volume change alone does not create an engine; loadResolved passes the current volume on
    // when the first track opens.
    if (!boundEngine_ && !s.hasTrack())
        return;
    if (AudioEngine* e = engine())
        e->setVolume(effectiveVolume(s));
}

void EnginePlayerController::onStopAfterCurrentChanged() {
    syncNext();
}

void EnginePlayerController::onVolumeBeforeExclusiveRestored(std::optional<double> volume) {
    // Only onOutputChanged uses this value, on leaving exclusive output, so outside that mode
    // there is nothing to keep.
    if (exclusiveOn())
        volumeBeforeExclusive_ = volume;
}

// ---- Gapless preparation ----------------------------------------------------------

std::optional<QueueItem> EnginePlayerController::nextItem() const {
    const PlayerState& s = state();
    // Stopping after the current track means no next item, which makes syncNext take the preload
    // away, so the engine cannot run on by itself.
    if (!s.hasTrack() || stopAfterCurrent())
        return std::nullopt;
    // Repeat one comes before the queue order: the current item is preloaded as its own successor.
    if (s.repeat == RepeatMode::One)
        return *s.currentItem();
    // In a queue of three at index 2, 3 < 3 fails; repeat all then wraps to the first item, and
    // without it there is no next.
    if (s.currentIndex + 1 < s.queue.size())
        return s.queue[s.currentIndex + 1];
    if (s.repeat == RepeatMode::All)
        return s.queue.first();
    return std::nullopt;
}

void EnginePlayerController::syncNext() {
    // Raised before the early returns, so every call outdates earlier lookups. If A is prepared, B
    // is being looked up and the queue goes back to A, nothing new is prepared, yet B's late
    // answer is dropped.
    const Generation n = ++nextGeneration_;
    if (!isLoaded() || loading_)
        return;
    const std::optional<QueueItem> item = nextItem();
    const std::optional<QString> uid = item ? std::optional<QString>(item->uid) : std::nullopt;
    if (uid == preparedNextUid_)
        return;
    // No next item still goes through finishPrepare, which tells the engine to remove what it had
    // preloaded.
    if (!item || !services_.catalog)
        return finishPrepare(n, std::nullopt, std::nullopt, std::nullopt);
    services_.catalog->track(item->trackId, this, [this, n, uid](Result<std::optional<Track>> r) {
        std::optional<Track> track;
        std::optional<QUrl> uri;
        if (!r.ok()) {
            appLogger().warning(QStringLiteral("Next track lookup failed"), r.error().message);
        } else if (r.value()) {
            track = r.value();
            uri = locationToUri(track->location());
        }
        if (n != nextGeneration_)
            return;
        finishPrepare(n, uid, track, uri);
    });
}

void EnginePlayerController::finishPrepare(Generation n, const std::optional<QString>& uid,
                                           const std::optional<Track>& track,
                                           const std::optional<QUrl>& uri) {
    // A track without a usable location counts as no next track. The uid stays empty too, so a
    // later syncNext tries again instead of taking it for prepared.
    preparedNextUid_ = uri ? uid : std::nullopt;
    // Must be set before the gain is worked out, because albumContext looks the album up in it.
    nextTrack_ = uri ? track : std::nullopt;
    applyMpvConfig();
    const ReplayGainResolution rg = uri ? rgOf(nextTrack_) : ReplayGainResolution{};
    nextGainDb_ = rg.db;
    nextApplied_ = appliedOf(rg);
    if (AudioEngine* e = engine())
        e->setNext(uri, rg.db);
    // Knowing the following track can change the album decision for the current one, so its gain
    // is checked again, unless a newer preparation has begun during setNext.
    if (n == nextGeneration_)
        pushReplayGain();
}

// ---- ReplayGain -------------------------------------------------------------------

bool EnginePlayerController::albumContext() const {
    // Only the albums of the two tracks held here can be told; for other queue items the answer is
    // none.
    return isAlbumContext(state(), [this](const QString& trackId) -> std::optional<QString> {
        if (currentTrack_ && currentTrack_->id == trackId)
            return currentTrack_->albumId;
        if (nextTrack_ && nextTrack_->id == trackId)
            return nextTrack_->albumId;
        return std::nullopt;
    });
}

// The result depends on albumContext, and so on currentTrack_, nextTrack_ and the queue, not just
// on the track passed in. Without settings the defaults apply.
ReplayGainResolution EnginePlayerController::rgOf(const std::optional<Track>& track) const {
    const ReplayGainSettings settings =
        services_.replayGainSettings ? services_.replayGainSettings->value() : ReplayGainSettings{};
    const ReplayGainPath path =
        services_.replayGainPath ? services_.replayGainPath->value() : ReplayGainPath::standard;
    return resolveReplayGain(track, settings, albumContext(), path);
}

void EnginePlayerController::applyMpvConfig() {
    // Uses the bound pointer and not engine(), so that a settings change does not create an
    // engine.
    if (!boundEngine_)
        return;
    const ReplayGainSettings settings =
        services_.replayGainSettings ? services_.replayGainSettings->value() : ReplayGainSettings{};
    const MpvReplayGainConfig config = mpvReplayGainConfig(
        settings, albumContext(), isLoaded() ? currentTrack_ : std::optional<Track>());
    // Called from several paths, often with nothing new, so the engine hears only of a
    // configuration that differs from the last one sent.
    if (config == lastMpvConfig_)
        return;
    lastMpvConfig_ = config;
    boundEngine_->configureReplayGain(config);
}

void EnginePlayerController::pushReplayGain() {
    if (!boundEngine_)
        return;
    applyMpvConfig();
    if (!isLoaded() || loading_ || !state().hasTrack())
        return;
    const ReplayGainResolution current = rgOf(currentTrack_);
    const ReplayGainResolution next = preparedNextUid_ ? rgOf(nextTrack_) : ReplayGainResolution{};
    // Published before the comparison of gains, since the details of what is applied may change
    // while the figure in dB stays equal.
    if (services_.replayGainApplied)
        services_.replayGainApplied->set(appliedOf(current));
    nextApplied_ = appliedOf(next);
    // The two gains go to the engine together, so a change in either sends both.
    if (current.db == currentGainDb_ && next.db == nextGainDb_)
        return;
    currentGainDb_ = current.db;
    nextGainDb_ = next.db;
    boundEngine_->setReplayGain(current.db, next.db);
}

// ---- Reactions --------------------------------------------------------------------

void EnginePlayerController::onOwnState(const PlayerState& next) {
    // Taken over even when the method returns early below, so the next change is compared with the
    // latest state and not with one from before the advance.
    const PlayerState previous = std::exchange(previousState_, next);
    const bool queueChanged = previous.queue != next.queue;
    const bool indexChanged = previous.currentIndex != next.currentIndex;
    const bool repeatChanged = previous.repeat != next.repeat;
    // An engine advance settles the next track and the gains itself, once the new track has
    // taken over (startItem).
    if (advancing_)
        return;
    // Only these three can change which item nextItem picks. Shuffle and play context by
    // themselves matter only to the gain, which is checked below.
    if (queueChanged || indexChanged || repeatChanged)
        syncNext();
    if (queueChanged || indexChanged || repeatChanged || previous.shuffle != next.shuffle ||
        previous.playContext != next.playContext)
        pushReplayGain();
}

void EnginePlayerController::onOutputChanged(const AudioOutputSettings& settings) {
    const bool was = std::exchange(previousExclusive_, settings.exclusive);
    // The settings are also published for device changes and refusals; without a flip of the
    // exclusive flag the volume is left alone.
    if (was == settings.exclusive)
        return;
    if (settings.exclusive) {
        // Saved before it is overwritten: entering at 0.4 keeps 0.4 and publishes 1.0, and leaving
        // publishes 0.4 again.
        volumeBeforeExclusive_ = state().volume;
        if (state().volume != 1.0) {
            PlayerState next = state();
            next.volume = 1.0;
            publish(std::move(next));
        }
    } else {
        // With nothing saved, the published volume stays as it is.
        const std::optional<double> saved = std::exchange(volumeBeforeExclusive_, std::nullopt);
        if (saved && *saved != state().volume) {
            PlayerState next = state();
            next.volume = *saved;
            publish(std::move(next));
        }
    }
    // onOwnState does not pass the volume on, so the engine is told here, even when the published
    // number did not change.
    onVolumeChanged(state());
}

// The tracks held here are copies from before the measurement, so both are read from the catalog
// again and the gains worked out anew.
void EnginePlayerController::onLoudnessMeasured() {
    if (!services_.catalog || !currentTrack_)
        return;
    const Generation g = loadGeneration_;
    const QString currentId = currentTrack_->id;
    services_.catalog->track(currentId, this, [this, g, currentId](Result<std::optional<Track>> r) {
        // The answer counts only for the same load and the same track; otherwise it would
        // overwrite the data of a track started since.
        if (!r.ok() || !r.value() || g != loadGeneration_ || !currentTrack_ ||
            currentTrack_->id != currentId)
            return;
        currentTrack_ = r.value();
        pushReplayGain();
    });
    if (!preparedNextUid_ || !nextTrack_)
        return;
    const QString preparedUid = *preparedNextUid_;
    const QString nextId = nextTrack_->id;
    services_.catalog->track(
        nextId, this, [this, g, preparedUid, nextId](Result<std::optional<Track>> r) {
            // An engine advance also raises the load number, so an answer for a track that has
            // meanwhile become the current one is dropped. The uid is compared as well as the id,
            // since another queue entry can hold the same track.
            if (!r.ok() || !r.value() || g != loadGeneration_ || preparedNextUid_ != preparedUid ||
                !nextTrack_ || nextTrack_->id != nextId)
                return;
            nextTrack_ = r.value();
            pushReplayGain();
        });
}

}  // namespace lumora::engine
