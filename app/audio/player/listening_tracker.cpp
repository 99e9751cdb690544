/*
 * Measures how long each track is heard and writes the total to the repository. Each start makes a
 * new Session, whose play id and track duration arrive through separate callbacks while listened
 * time already adds up in memory. Time is counted from a mark to the present, so it has to be
 * accrued before the mark or the session is replaced. Callbacks hold their session by shared
 * pointer, so a late answer still lands on the play it belongs to and not on the one that
 * followed.
 */
#include "audio/player/listening_tracker.h"

#include "audio/player/clock.h"
#include "audio/player/track_lookup.h"
#include "domain/repositories.h"

#include <algorithm>

namespace lumora::player {

using std::chrono::milliseconds;

struct ListeningTracker::Session {
    QString trackId;
    std::optional<qint64> playId;
    Micros listened{0};
    std::optional<Micros> trackDuration;
    // The last value handed to the repository or read back from it; flush writes only what exceeds
    // it.
    qint64 savedMs = 0;
    // Opening waits for both the play row and the duration.
    bool playKnown = false;
    bool durationKnown = false;

    // The heard time in whole milliseconds, capped at a known duration: 200 s heard of a 180 s
    // track gives 180000.
    qint64 valueMs() const {
        const Micros heard = trackDuration ? std::min(listened, *trackDuration) : listened;
        return std::chrono::duration_cast<milliseconds>(heard).count();
    }
};

ListeningTracker::ListeningTracker(ListeningRepository& repository, TrackLookup& tracks,
                                   Clock& clock, QObject* parent)
    : QObject(parent),
      repository_(repository),
      tracks_(tracks),
      clock_(clock),
      timer_(clock.createTimer()) {}

ListeningTracker::~ListeningTracker() {
    dispose();
}

void ListeningTracker::begin(const QString& trackId) {
    start(trackId, false);
}

void ListeningTracker::resume(const QString& trackId) {
    start(trackId, true);
}

// Adds the time since the mark and moves the mark up, so no stretch is counted twice. The mark is
// empty while paused, which makes the call harmless then.
void ListeningTracker::accrue() {
    if (!mark_ || !session_)
        return;
    const Micros now = clock_.elapsed();
    // A clock that steps back adds nothing; counting goes on from the new reading.
    if (now > *mark_)
        session_->listened += now - *mark_;
    mark_ = now;
}

// Does nothing until the play has an id; the time stays in the session for a later flush.
void ListeningTracker::flush(const std::shared_ptr<Session>& session) {
    if (!session || !session->playId)
        return;
    const qint64 value = session->valueMs();
    if (value <= session->savedMs)
        return;
    // Raised before the answer comes, so a flush in between does not send the same value again. A
    // failed write rolls back only its own value: if 30000 fails after 60000 was sent, savedMs
    // stays at 60000.
    const qint64 previous = std::exchange(session->savedMs, value);
    repository_.setListened(*session->playId, milliseconds(value), this,
                            [session, previous, value](Result<void> written) {
                                // Rolled back so that the next flush writes again.
                                if (!written && session->savedMs == value)
                                    session->savedMs = previous;
                            });
}

void ListeningTracker::flushCurrent() {
    if (!session_)
        return;
    accrue();
    flush(session_);
}

void ListeningTracker::syncTimer() {
    if (playing_ && session_) {
        // A running timer is left alone, so a track change during playback does not push the next
        // periodic write back.
        if (!timer_->isActive())
            timer_->start(flushInterval, true, [this] { flushCurrent(); });
    } else {
        timer_->stop();
    }
}

void ListeningTracker::start(QString trackId, bool resume) {
    if (disposed_)
        return;
    // The ending session gets its last stretch and its write before session_ and mark_ are
    // replaced.
    if (session_) {
        accrue();
        flush(session_);
    }
    session_ = std::make_shared<Session>();
    session_->trackId = std::move(trackId);
    mark_ = playing_ ? std::optional<Micros>(clock_.elapsed()) : std::nullopt;
    syncTimer();
    open(session_, resume);
}

void ListeningTracker::open(const std::shared_ptr<Session>& session, bool resume) {
    tracks_.trackDuration(session->trackId, this,
                          [this, session](Result<std::optional<milliseconds>> duration) {
                              // A failed lookup, a missing duration and a zero one all leave the
                              // time uncapped; the duration still counts as known, so opening is
                              // not held up.
                              if (duration && *duration && **duration > milliseconds(0))
                                  session->trackDuration = Micros(**duration);
                              session->durationKnown = true;
                              finishOpen(session);
                          });

    auto record = [this, session] {
        repository_.recordPlay(session->trackId, this,
                               [this, session](Result<std::optional<qint64>> playId) {
                                   if (playId)
                                       session->playId = *playId;
                                   session->playKnown = true;
                                   finishOpen(session);
                                   // Counted after finishOpen, and only when a row id came back.
                                   if (playId && *playId)
                                       playsWritten_.set(playsWritten_.value() + 1);
                               });
    };
    if (!resume) {
        record();
        return;
    }
    repository_.resumablePlay(session->trackId, resumeWindow, this,
                              [this, session, record](Result<std::optional<ResumablePlay>> play) {
                                  if (!play) {
                                      // The play stays unwritten, as when no row could be made.
                                      session->playKnown = true;
                                      finishOpen(session);
                                      return;
                                  }
                                  if (!*play) {
                                      record();
                                      return;
                                  }
                                  // Added rather than assigned, because time may have accrued
                                  // while the query ran: 40 s stored plus 2 s heard since gives 42
                                  // s. With savedMs at 40000, the next flush writes the growth. No
                                  // new row was made, so playsWritten_ stays.
                                  session->listened += (*play)->listened;
                                  session->savedMs = (*play)->listened.count();
                                  session->playId = (*play)->playId;
                                  session->playKnown = true;
                                  finishOpen(session);
                              });
}

// Both opening callbacks end here, and the one that comes second gets past the check, provided
// there is a play id.
void ListeningTracker::finishOpen(const std::shared_ptr<Session>& session) {
    if (!session->playKnown || !session->durationKnown || !session->playId)
        return;
    if (session == session_)
        accrue();
    flush(session);
}

void ListeningTracker::setPlaying(bool playing) {
    if (disposed_ || playing == playing_)
        return;
    // Must come before the mark is reset below, or the stretch played up to a pause would be lost.
    accrue();
    playing_ = playing;
    mark_ = playing && session_ ? std::optional<Micros>(clock_.elapsed()) : std::nullopt;
    syncTimer();
    if (!playing && session_)
        flush(session_);
}

// Writes without stopping the count, so playback that goes on in the background is still measured.
void ListeningTracker::didChangeAppLifecycleState(AppLifecycleState state) {
    if (state == AppLifecycleState::Paused || state == AppLifecycleState::Hidden ||
        state == AppLifecycleState::Detached)
        flushCurrent();
}

void ListeningTracker::dispose() {
    if (disposed_)
        return;
    // Accrual needs session_ and mark_, so it runs before both are cleared; the session is then
    // held locally for the last write.
    accrue();
    disposed_ = true;
    timer_->stop();
    const std::shared_ptr<Session> last = std::exchange(session_, nullptr);
    mark_.reset();
    flush(last);
}

}  // namespace lumora::player
