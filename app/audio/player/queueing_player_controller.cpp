/*
 * Runs the play queue: it decides which entry is current and what follows it, and passes the
 * outcome on through hooks such as onTrackStarted() and onSeek(). Most commands copy the state,
 * edit the copy and hand it to publish(); a change of track goes through startAt(), which
 * publishes, reports to the tracker and calls its hook. originalOrder_ holds the uids as they
 * stood before shuffling and must change along with the queue. playUnrecorded_ and resumePending_
 * tell play() whether the tracker should begin a new play or resume an earlier one.
 */
#include "audio/player/queueing_player_controller.h"

#include "audio/player/listening_sink.h"
#include "audio/player/playback_session.h"
#include "core/log_categories.h"
#include "core/playback_event_log.h"

#include <QSet>

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace lumora::player {

namespace {

// Three seconds in microseconds; beyond it previous() goes back to the start of the track rather
// than to the entry before.
constexpr Micros restartThreshold{3'000'000};
constexpr quint64 maxRestoredItemNumber = quint64(1) << 62;

// The callers that led to a track change, innermost first, for the event log. Frames
// whose names are not exported are dropped, so the list may be short or empty.
QString callerFrames(int skip, int keep) {
    // At most 32 frames are taken, the innermost at index 0, so skip counts from this function
    // outwards.
    void* frames[32];
    const int count = backtrace(frames, 32);
    // backtrace_symbols() returns one malloc'ed block that holds the array and its texts, so one
    // free() releases both. When it returns null the loop below does not run.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count),
                                                         &std::free);
    QStringList names;
    for (int i = skip; symbols && i < count && names.size() < keep; ++i) {
        const QByteArray symbol(symbols.get()[i]);
        // glibc writes a frame as module(name+offset) [address]. In app(_Z3foov+0x1a) the bracket
        // is at 3 and the plus at 11, so mid(4, 7) cuts out _Z3foov; a frame without a name has
        // the plus right after the bracket and is skipped.
        const qsizetype open = symbol.indexOf('(');
        const qsizetype plus = symbol.indexOf('+', open);
        if (open < 0 || plus <= open + 1)
            continue;
        const QByteArray mangled = symbol.mid(open + 1, plus - open - 1);
        int status = 0;
        std::unique_ptr<char, decltype(&std::free)> demangled(
            abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status), &std::free);
        // Names that are not mangled C++ ones fail to demangle and are used as they stand.
        const QString name =
            QString::fromUtf8(status == 0 ? demangled.get() : mangled.constData()).trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names.join(QStringLiteral(" <- "));
}

int indexOfUid(const QList<QueueItem>& queue, const QString& uid) {
    for (qsizetype i = 0; i < queue.size(); ++i) {
        if (queue[i].uid == uid)
            return int(i);
    }
    return -1;
}

// The queue less the item at index, built from the ranges around it: removing from a
// copy that shares the published queue would copy every item, then shift the tail.
QList<QueueItem> without(const QList<QueueItem>& queue, qsizetype index) {
    // index must lie within the queue: the ranges on either side of it are taken without a check.
    QList<QueueItem> rest;
    rest.reserve(queue.size() - 1);
    rest.append(queue.cbegin(), queue.cbegin() + index);
    rest.append(queue.cbegin() + index + 1, queue.cend());
    return rest;
}

QStringList uidsOf(const QList<QueueItem>& items) {
    QStringList uids;
    uids.reserve(items.size());
    for (const QueueItem& item : items)
        uids << item.uid;
    return uids;
}

}  // namespace

// tracker may be null and is checked before each use; without an eventLog the shared instance is
// used.
QueueingPlayerController::QueueingPlayerController(ListeningSink* tracker,
                                                   PlaybackEventLog* eventLog, QObject* parent)
    : QObject(parent),
      tracker_(tracker),
      eventLog_(eventLog ? eventLog : &PlaybackEventLog::instance()),
      random_(std::random_device{}()) {}

QueueingPlayerController::~QueueingPlayerController() = default;

void QueueingPlayerController::publish(PlayerState next) {
    state_.set(std::move(next));
    // next has been moved from, so the flag is read back from the state. The tracker hears only of
    // changes, not of each published state.
    if (state().isPlaying != reportedPlaying_) {
        reportedPlaying_ = state().isPlaying;
        if (tracker_)
            tracker_->setPlaying(reportedPlaying_);
    }
}

// Numbers entries, not tracks, so two copies of a track stay apart: with the counter at 7, [t, t]
// becomes q8 and q9.
QList<QueueItem> QueueingPlayerController::makeItems(const QStringList& trackIds) {
    QList<QueueItem> items;
    items.reserve(trackIds.size());
    for (const QString& trackId : trackIds)
        items.append({QStringLiteral("q") + QString::number(++itemCounter_), trackId});
    return items;
}

QList<QueueItem> QueueingPlayerController::shuffled(QList<QueueItem> items) {
    // Fisher-Yates: position k - 1 takes a random item from the first k, its own included, and is
    // then settled. Three items give 3 * 2 = 6 equally likely orders.
    for (qsizetype k = items.size(); k >= 2; --k) {
        std::uniform_int_distribution<qsizetype> pick(0, k - 1);
        items.swapItemsAt(k - 1, pick(random_));
    }
    return items;
}

void QueueingPlayerController::logTrackChange(int from, int to, bool play) {
    // Skipping 3 frames passes over callerFrames(), this method and startAt() when none of them is
    // inlined; up to 5 callers are kept.
    const QString message = QString::number(from) + QStringLiteral(" -> ") + QString::number(to) +
                            QStringLiteral(" playing=") +
                            (play ? QStringLiteral("true") : QStringLiteral("false")) +
                            QStringLiteral(" via ") + callerFrames(3, 5);
    eventLog_->add(QStringLiteral("track"), message);
    qCDebug(lcPlayer).noquote() << QStringLiteral("LumoraTrack: ") + message;
}

void QueueingPlayerController::recordPlay(const QString& trackId) {
    // A new play replaces the pending resume of a restored track.
    resumePending_ = false;
    if (tracker_)
        tracker_->begin(trackId);
}

// Makes the entry at index current, from position 0. next may carry a new queue, and index refers
// to that one; an index outside it publishes nothing, so the other changes in next are dropped
// too.
void QueueingPlayerController::startAt(int index, bool play, PlayerState next) {
    if (index < 0 || index >= next.queue.size())
        return;
    // Copied because next is moved into publish() before the last use.
    const QueueItem item = next.queue[index];
    logTrackChange(next.currentIndex, index, play);
    next.currentIndex = index;
    next.isPlaying = play;
    next.position = Micros(0);
    next.duration = Micros(0);
    publish(std::move(next));
    if (play) {
        playUnrecorded_ = false;
        recordPlay(item.trackId);
    } else {
        // Loaded but not played: the later play() reports it to the tracker as a new play.
        playUnrecorded_ = true;
    }
    onTrackStarted(item);
}

void QueueingPlayerController::playTracks(const QStringList& trackIds,
                                          std::optional<PlayContext> context, int startIndex) {
    if (trackIds.isEmpty())
        return;
    // An index outside the list goes to its nearest end: 9 among 5 tracks becomes 4.
    const int chosen = std::clamp(startIndex, 0, int(trackIds.size()) - 1);
    const QList<QueueItem> items = makeItems(trackIds);
    // Taken before shuffling, so turning shuffle off brings back the order given.
    originalOrder_ = uidsOf(items);

    PlayerState base = state();
    int start = chosen;
    if (!base.shuffle) {
        base.queue = items;
    } else {
        // The chosen track goes first and the others follow at random: [a, b, c] with startIndex 2
        // gives c, then a and b in either order, started at 0.
        QList<QueueItem> others = items;
        others.removeAt(chosen);
        base.queue = QList<QueueItem>{items[chosen]} + shuffled(std::move(others));
        start = 0;
    }
    base.playContext = std::move(context);
    base.errorTrackId.reset();
    startAt(start, true, std::move(base));
}

void QueueingPlayerController::play() {
    const QueueItem* item = state().currentItem();
    if (!item || state().isPlaying)
        return;
    const QString trackId = item->trackId;
    // The order of the tests matters: a track loaded paused after a restore leaves both flags set,
    // and it must count as a new play, not as the restored one resumed.
    if (playUnrecorded_) {
        playUnrecorded_ = false;
        resumePending_ = false;
        recordPlay(trackId);
    } else if (resumePending_) {
        resumePending_ = false;
        if (tracker_)
            tracker_->resume(trackId);
    }
    // The tracker is told of the play before publish() reports the playing flag to it.
    PlayerState next = state();
    next.isPlaying = true;
    publish(std::move(next));
    onPlayingChanged(true);
}

void QueueingPlayerController::pause() {
    if (!state().isPlaying)
        return;
    PlayerState next = state();
    next.isPlaying = false;
    publish(std::move(next));
    onPlayingChanged(false);
}

void QueueingPlayerController::togglePlay() {
    if (state().isPlaying)
        pause();
    else
        play();
}

void QueueingPlayerController::next() {
    if (!state().hasTrack())
        return;
    // Under RepeatMode::One a skip still moves on, and wraps at the end; only a track that ends by
    // itself is repeated.
    advance(state().repeat != RepeatMode::Off);
}

// From index 3 of 4 entries, wrap leads to 0; without it playback stops with the last entry still
// current.
void QueueingPlayerController::advance(bool wrap) {
    const int index = state().currentIndex;
    const int last = int(state().queue.size()) - 1;
    if (index < last)
        startAt(index + 1, true);
    else if (wrap && !state().queue.isEmpty())
        startAt(0, true);
    else
        stopAtEnd();
}

void QueueingPlayerController::restartCurrent() {
    seek(Micros(0));
}

void QueueingPlayerController::previous() {
    if (!state().hasTrack())
        return;
    const int index = state().currentIndex;
    // Exactly 3 s still goes back an entry. At the first entry only RepeatMode::All with more than
    // one entry wraps to the last; otherwise the track restarts.
    if (state().position > restartThreshold)
        restartCurrent();
    else if (index >= 1)
        startAt(index - 1, true);
    else if (state().repeat == RepeatMode::All && state().queue.size() > 1)
        startAt(int(state().queue.size()) - 1, true);
    else
        restartCurrent();
}

void QueueingPlayerController::seek(Micros position) {
    if (!state().hasTrack())
        return;
    PlayerState next = state();
    position = std::max(position, Micros(0));
    // A duration of 0, as startAt() and restoreSession() set it, gives no upper limit: a seek to
    // 250 s then stays at 250 s, but becomes 200 s in a track of 200 s.
    if (next.duration > Micros(0))
        position = std::min(position, next.duration);
    next.position = position;
    publish(std::move(next));
    onSeek(position);
}

void QueueingPlayerController::setVolume(double value) {
    // std::clamp() would let NaN through, and a state holding NaN is unequal even to itself.
    if (std::isnan(value))
        return;
    PlayerState next = state();
    next.volume = std::clamp(value, 0.0, 1.0);
    // A volume above 0 also unmutes, while setting 0 leaves the mute flag as it was.
    if (next.volume > 0.0)
        next.muted = false;
    publish(std::move(next));
    onVolumeChanged(state());
}

void QueueingPlayerController::toggleMute() {
    PlayerState next = state();
    if (!next.muted) {
        next.muted = true;
    } else {
        next.muted = false;
        // Unmuting at volume 0 would stay silent, so the volume goes to half.
        if (next.volume == 0.0)
            next.volume = 0.5;
    }
    publish(std::move(next));
    onVolumeChanged(state());
}

void QueueingPlayerController::cycleRepeat() {
    PlayerState next = state();
    switch (next.repeat) {
        case RepeatMode::Off:
            next.repeat = RepeatMode::All;
            break;
        case RepeatMode::All:
            next.repeat = RepeatMode::One;
            break;
        case RepeatMode::One:
            next.repeat = RepeatMode::Off;
            break;
    }
    publish(std::move(next));
}

void QueueingPlayerController::toggleShuffle() {
    PlayerState next = state();
    const QueueItem* current = next.currentItem();
    if (!next.shuffle) {
        originalOrder_ = uidsOf(next.queue);
        // The current item moves to the front and its position is kept, as startAt() is not
        // involved. With nothing current the queue keeps its order and only the flag changes.
        if (current) {
            QList<QueueItem> others = next.queue;
            const QueueItem chosen = others.takeAt(next.currentIndex);
            next.queue = QList<QueueItem>{chosen} + shuffled(std::move(others));
            next.currentIndex = 0;
        }
        next.shuffle = true;
    } else {
        // Copied because current points into next.queue, which is replaced below.
        const std::optional<QString> currentUid =
            current ? std::optional<QString>(current->uid) : std::nullopt;
        QList<QueueItem> ordered;
        QSet<QString> placed;
        // With the order q1, q2, q3 and the queue q3, q1, q4 this gives q1, q3, and the next loop
        // adds q4; a current q3 moves from index 0 to 1. Uids no longer queued are passed over,
        // and a repeated one is placed once.
        for (const QString& uid : originalOrder_) {
            const int at = indexOfUid(next.queue, uid);
            if (at >= 0 && !placed.contains(uid)) {
                ordered << next.queue[at];
                placed.insert(uid);
            }
        }
        // Entries missing from the original order are kept rather than dropped.
        for (const QueueItem& item : next.queue) {
            if (!placed.contains(item.uid))
                ordered << item;
        }
        next.queue = ordered;
        next.currentIndex = currentUid ? indexOfUid(ordered, *currentUid) : -1;
        next.shuffle = false;
    }
    publish(std::move(next));
}

void QueueingPlayerController::jumpTo(const QString& uid) {
    // The current entry is a valid target too and starts again from 0.
    const int at = indexOfUid(state().queue, uid);
    if (at < 0)
        return;
    PlayerState base = state();
    base.errorTrackId = std::nullopt;
    startAt(at, true, base);
}

void QueueingPlayerController::moveQueueItem(int from, int to) {
    const int size = int(state().queue.size());
    if (from < 0 || from >= size || to < 0 || to >= size || from == to)
        return;
    PlayerState next = state();
    const QueueItem* current = next.currentItem();
    // The current item is found again by uid, as its index may shift when another one moves:
    // taking 0 to 2 in [a, b, c, d] gives [b, c, a, d], and a current b goes from 1 to 0.
    const std::optional<QString> currentUid =
        current ? std::optional<QString>(current->uid) : std::nullopt;
    next.queue.move(from, to);
    // While shuffled, the move touches only the shuffled queue and is gone once shuffle is turned
    // off.
    if (!next.shuffle)
        originalOrder_ = uidsOf(next.queue);
    next.currentIndex = currentUid ? indexOfUid(next.queue, *currentUid) : -1;
    publish(std::move(next));
}

// Both removals end here when no entry is left. Shuffle, repeat, volume and mute are kept;
// playUnrecorded_ is cleared because there is no entry to report.
void QueueingPlayerController::publishEmptied(PlayerState next) {
    playUnrecorded_ = false;
    next.currentIndex = -1;
    next.isPlaying = false;
    next.position = Micros(0);
    next.duration = Micros(0);
    next.playContext.reset();
    next.errorTrackId.reset();
    publish(std::move(next));
    onPlayingChanged(false);
}

void QueueingPlayerController::removeFromQueue(const QString& uid) {
    const int at = indexOfUid(state().queue, uid);
    if (at < 0)
        return;
    // Unshuffled, the original order is the queue's: the uid stands at the same index.
    if (at < originalOrder_.size() && originalOrder_[at] == uid)
        originalOrder_.removeAt(at);
    else
        originalOrder_.removeAll(uid);
    const int current = state().hasTrack() ? state().currentIndex : -1;
    // This path goes round publish(): isPlaying stays as it is, so there is nothing to tell the
    // tracker.
    if (at != current && state().queue.size() > 1) {
        // Only the queue and the current index change: edited where the state stands, so
        // that a queue no one else holds is not copied item by item.
        state_.modify([at, current](PlayerState& s) {
            if (s.queue.isDetached())
                s.queue.removeAt(at);
            else
                s.queue = without(s.queue, at);
            // With the current item at 3, removing entry 1 moves it to 2.
            if (current >= 0 && at < current)
                s.currentIndex = current - 1;
        });
        return;
    }
    PlayerState next = state();
    next.queue = without(state().queue, at);

    if (next.queue.isEmpty()) {
        publishEmptied(std::move(next));
        return;
    }
    // The current item went. Worked out before next is handed over: argument order is
    // unspecified.
    const bool playing = next.isPlaying;
    // The item after the removed one now stands at its index: in [a, b, c], removing a current b
    // leaves c at 1. Removing a current c gives at = 2 and last = 1, so RepeatMode::All goes to a,
    // and the other modes load b paused.
    const int last = int(next.queue.size()) - 1;
    if (at <= last)
        startAt(at, playing, std::move(next));
    else if (next.repeat == RepeatMode::All)
        startAt(0, playing, std::move(next));
    else
        startAt(last, false, std::move(next));
}

void QueueingPlayerController::removeFromQueue(const QStringList& uids) {
    if (uids.size() == 1) {
        removeFromQueue(uids.first());
        return;
    }
    // A set keeps this to one pass over the queue, however many uids go.
    const QSet<QString> gone(uids.cbegin(), uids.cend());
    const PlayerState& before = state();
    const int current = before.hasTrack() ? before.currentIndex : -1;
    QList<QueueItem> kept;
    kept.reserve(before.queue.size());
    int goneBeforeCurrent = 0;
    bool currentGone = false;
    for (qsizetype i = 0; i < before.queue.size(); ++i) {
        const QueueItem& item = before.queue[i];
        if (!gone.contains(item.uid)) {
            kept.append(item);
        } else if (i < current) {
            ++goneBeforeCurrent;
        } else if (i == current) {
            currentGone = true;
        }
    }
    // Nothing matched, which includes an empty uids list, so no state is published.
    if (kept.size() == before.queue.size())
        return;
    originalOrder_.removeIf([&gone](const QString& uid) { return gone.contains(uid); });
    PlayerState next = before;
    next.queue = std::move(kept);

    if (next.queue.isEmpty()) {
        publishEmptied(std::move(next));
        return;
    }
    if (current < 0) {
        publish(std::move(next));
        return;
    }
    // Where the current item stood among the items that stay: the item that takes its
    // place when it went.
    const int at = current - goneBeforeCurrent;
    // In [a, b, c, d, e] with d current at 3, removing a and b gives at = 3 - 2 = 1, where d
    // itself now stands. Removing a and d gives at = 3 - 1 = 2, where e has taken its place.
    if (!currentGone) {
        next.currentIndex = at;
        publish(std::move(next));
        return;
    }
    const bool playing = next.isPlaying;
    const int last = int(next.queue.size()) - 1;
    if (at <= last)
        startAt(at, playing, std::move(next));
    else if (next.repeat == RepeatMode::All)
        startAt(0, playing, std::move(next));
    else
        startAt(last, false, std::move(next));
}

void QueueingPlayerController::playNext(const QStringList& trackIds) {
    if (trackIds.isEmpty())
        return;
    const QList<QueueItem> items = makeItems(trackIds);
    const QueueItem* current = state().currentItem();
    // There is nothing to follow, so the new entries become the whole queue and the first is
    // loaded paused.
    if (!current) {
        originalOrder_ = uidsOf(items);
        PlayerState base = state();
        base.queue = items;
        startAt(0, false, std::move(base));
        return;
    }
    PlayerState next = state();
    const QString currentUid = current->uid;
    // Rising offsets keep the given order: x and y after a current b in [a, b, c] give [a, b, x,
    // y, c].
    for (qsizetype i = 0; i < items.size(); ++i)
        next.queue.insert(next.currentIndex + 1 + i, items[i]);
    // The original order gets them behind the current item as well, so they still follow it once
    // shuffle is off. If that uid is not in it, they go to the end.
    const qsizetype anchor = originalOrder_.indexOf(currentUid);
    const qsizetype insertAt = anchor >= 0 ? anchor + 1 : originalOrder_.size();
    for (qsizetype i = 0; i < items.size(); ++i)
        originalOrder_.insert(insertAt + i, items[i].uid);
    publish(std::move(next));
}

void QueueingPlayerController::addToQueue(const QStringList& trackIds) {
    if (trackIds.isEmpty())
        return;
    const QList<QueueItem> items = makeItems(trackIds);
    originalOrder_ += uidsOf(items);
    PlayerState next = state();
    if (!next.hasTrack()) {
        next.queue = items;
        startAt(0, false, std::move(next));
        return;
    }
    // The new entries go to the end even while shuffle is on; they are not mixed in.
    next.queue += items;
    publish(std::move(next));
}

void QueueingPlayerController::setStopAfterCurrent(bool value) {
    if (value == stopAfterCurrent_)
        return;
    stopAfterCurrent_ = value;
    onStopAfterCurrentChanged();
}

void QueueingPlayerController::handleTrackEnded() {
    if (!state().hasTrack())
        return;
    if (stopAfterCurrent_) {
        // Serves one track end only, and is cleared before the callback so that the callback can
        // set it anew.
        stopAfterCurrent_ = false;
        stopAtTrackEnd();
        if (onStoppedAfterCurrent_)
            onStoppedAfterCurrent_();
        return;
    }
    // Starting the same index again counts as a new play for the tracker. RepeatMode::One is ruled
    // out in the last branch, so there only All wraps.
    if (state().repeat == RepeatMode::One)
        startAt(state().currentIndex, true);
    else
        advance(state().repeat == RepeatMode::All);
}

void QueueingPlayerController::stopAtTrackEnd() {
    const int index = state().currentIndex;
    const int size = int(state().queue.size());
    // The entry that would have played next is loaded paused instead. At index 2 of 3 entries,
    // RepeatMode::One keeps 2, All gives 0, and Off finds no target and ends in stopAtEnd().
    std::optional<int> target;
    if (state().repeat == RepeatMode::One)
        target = index;
    else if (index + 1 < size)
        target = index + 1;
    else if (state().repeat == RepeatMode::All && size > 0)
        target = 0;
    if (target)
        startAt(*target, false);
    else
        stopAtEnd();
}

void QueueingPlayerController::stopAtEnd() {
    // The current entry stays, back at 0, and the next play() reports it as a new play.
    playUnrecorded_ = true;
    PlayerState next = state();
    next.isPlaying = false;
    next.position = Micros(0);
    publish(std::move(next));
    onPlayingChanged(false);
}

void QueueingPlayerController::skipAfterError() {
    if (!state().hasTrack())
        return;
    // No wrap here, whatever the repeat mode: going round a queue in which no track can be played
    // would not end.
    const int index = state().currentIndex;
    if (index < int(state().queue.size()) - 1)
        startAt(index + 1, true);
    else
        stopAtEnd();
}

void QueueingPlayerController::restoreSession(PlaybackSession session) {
    // Checked up front because the index is used on the queue at the end, without another test.
    if (!session.hasQueue() || session.index >= session.queue.size())
        return;
    for (const QueueItem& item : session.queue) {
        // q17 gives 17, so the next entry made is numbered 18 or higher and does not repeat a
        // restored uid.
        QString digits = item.uid;
        const qsizetype q = digits.indexOf(QLatin1Char('q'));
        if (q >= 0)
            digits.remove(q, 1);
        bool ok = false;
        const quint64 number = digits.toULongLong(&ok);
        // A number near the counter's limit would wrap it and repeat uids; such an
        // entry can never collide with the small numbers made from here on.
        if (ok && number < maxRestoredItemNumber)
            itemCounter_ = std::max(itemCounter_, number);
    }
    originalOrder_ = session.original;
    // With these two flags the first play() calls the tracker's resume() for the restored track
    // and not begin().
    playUnrecorded_ = false;
    resumePending_ = true;

    PlayerState next;
    next.queue = session.queue;
    next.currentIndex = session.index;
    next.isPlaying = false;
    next.position = session.position;
    next.duration = Micros(0);
    next.shuffle = session.shuffle;
    next.repeat = session.repeat;
    next.volume = session.volume;
    next.muted = session.muted;
    next.playContext = session.context;
    next.errorTrackId.reset();
    publish(std::move(next));
    // Both hooks come after publish(), so state() already shows them the restored session.
    onVolumeBeforeExclusiveRestored(session.volumeBeforeExclusive);
    onTrackRestored(session.queue[session.index], session.position);
}

}  // namespace lumora::player
