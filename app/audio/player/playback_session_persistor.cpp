/*
 * Keeps the saved session and the live player in step. restore() loads the file, asks which tracks
 * still exist and hands the pruned session to the controller; start() listens for new states.
 * onStateChanged() compares the new state with previous_ and sets pending_ through schedule(), and
 * flush() turns that flag into one save or clear, taken from the controller's state at that
 * moment. A single timer serves both delays.
 */
#include "audio/player/playback_session_persistor.h"

#include "audio/player/clock.h"
#include "audio/player/playback_session_store.h"
#include "audio/player/queueing_player_controller.h"
#include "audio/player/track_lookup.h"
#include "core/app_logger.h"

namespace lumora::player {

namespace {

// Duration, errorTrackId and position are left out: position has its own, slower path, and a
// change of only the other two saves nothing.
bool structuralChange(const PlayerState& a, const PlayerState& b) {
    return a.queue != b.queue || a.currentIndex != b.currentIndex || a.isPlaying != b.isPlaying ||
           a.shuffle != b.shuffle || a.repeat != b.repeat || a.volume != b.volume ||
           a.muted != b.muted || a.playContext != b.playContext;
}

}  // namespace

PlaybackSessionPersistor::PlaybackSessionPersistor(QueueingPlayerController& controller,
                                                   PlaybackSessionStore& store, TrackLookup& tracks,
                                                   Clock& clock,
                                                   std::function<bool()> libraryDamaged,
                                                   QObject* parent)
    : QObject(parent),
      controller_(controller),
      store_(store),
      tracks_(tracks),
      libraryDamaged_(std::move(libraryDamaged)),
      timer_(clock.createTimer()) {}

// Saves nothing itself: a pending save is lost unless flush() runs first.
PlaybackSessionPersistor::~PlaybackSessionPersistor() = default;

void PlaybackSessionPersistor::restore(std::function<void(bool)> done) {
    auto finish = [done = std::move(done)](bool restored) {
        if (done)
            done(restored);
    };
    const std::optional<PlaybackSession> session = store_.load();
    if (!session) {
        finish(false);
        return;
    }
    // A track queued twice is asked about once: [t1, t2, t1] gives [t1, t2].
    QStringList ids;
    for (const QueueItem& item : session->queue) {
        if (!ids.contains(item.trackId))
            ids << item.trackId;
    }
    // The session is copied into the callback because the local one ends with restore(), while the
    // answer may come later.
    tracks_.existingTrackIds(
        ids, this, [this, session = *session, finish](Result<QSet<QString>> existing) {
            if (!existing) {
                appLogger().warning(QStringLiteral("Could not restore playback session"),
                                    existing.error().message);
                keepSaved_ = true;
                finish(false);
                return;
            }
            const std::optional<PlaybackSession> kept = session.pruned(*existing);
            // A queue the user started meanwhile is never replaced by an old one.
            if (!kept || controller_.state().hasTrack()) {
                finish(false);
                return;
            }
            controller_.restoreSession(*kept);
            finish(true);
        });
}

void PlaybackSessionPersistor::start() {
    if (started_)
        return;
    started_ = true;
    // Taken before listening, so the first notification is compared with the present state and not
    // with a default one.
    previous_ = controller_.state();
    controller_.stateHolder().listen(this,
                                     [this](const PlayerState& next) { onStateChanged(next); });
}

void PlaybackSessionPersistor::onStateChanged(const PlayerState& next) {
    const PlayerState previous = std::exchange(previous_, next);
    if (structuralChange(previous, next)) {
        schedule(structuralDelay, false);
        if (previous.isPlaying != next.isPlaying || previous.currentIndex != next.currentIndex)
            flush();
    } else if (previous.position != next.position) {
        schedule(positionDelay, true);
    }
}

void PlaybackSessionPersistor::schedule(std::chrono::milliseconds delay, bool onlyIfIdle) {
    pending_ = true;
    // Position ticks leave a running timer alone, since restarting it on each tick would keep
    // putting the save off. A structural change does restart it: one made 4 s into the 10 s wait
    // is saved 1 s later.
    if (onlyIfIdle && timer_->isActive())
        return;
    timer_->stop();
    timer_->start(delay, false, [this] { flush(); });
}

void PlaybackSessionPersistor::flush() {
    timer_->stop();
    if (!pending_)
        return;
    // Cleared before the library check, so a save skipped there is dropped until a later change
    // schedules another.
    pending_ = false;
    // A queue read from a damaged library may lack what the saved one holds.
    if (libraryDamaged_ && libraryDamaged_())
        return;
    const PlayerState& state = controller_.state();
    if (state.hasTrack()) {
        // From here on the player's own queue counts, and emptying it later may delete the file.
        keepSaved_ = false;
        PlaybackSession session = PlaybackSession::fromState(state, controller_.originalOrder());
        // Not part of PlayerState, so fromState() cannot supply it.
        session.volumeBeforeExclusive = controller_.volumeBeforeExclusive();
        store_.save(session);
    } else if (!keepSaved_) {
        store_.clear();
    }
}

void PlaybackSessionPersistor::didChangeAppLifecycleState(AppLifecycleState state) {
    if (state == AppLifecycleState::Resumed)
        return;
    // Lets flush() write even when no change is waiting.
    pending_ = true;
    flush();
}

}  // namespace lumora::player
