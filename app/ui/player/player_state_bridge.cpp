/*
 * Keeps a copy of the player's state and splits each new one into separate change signals. The
 * source holder calls take(), which replaces the copy, compares old and new field by field, and
 * then emits. The getters for track, index and times share their helpers with that comparison, so
 * these signals follow what a view would read and not finer detail underneath.
 */
#include "ui/player/player_state_bridge.h"

#include "ui/context/app_context.h"

#include <QQmlEngine>

#include <chrono>
#include <utility>
#include <vector>

namespace lumora::ui {

namespace {

using State = player::PlayerState;

// Cutting makes 1999 microseconds read as 1 ms, and -1500 as -1.
qint64 wholeMilliseconds(player::Micros value) noexcept {
    return std::chrono::duration_cast<std::chrono::milliseconds>(value).count();
}

QString trackIdOf(const State& s) {
    const player::QueueItem* item = s.currentItem();
    return item ? item->trackId : QString();
}

QString uidOf(const State& s) {
    const player::QueueItem* item = s.currentItem();
    return item ? item->uid : QString();
}

// Without a current track the index is -1 whatever currentIndex holds, so changes to that stored
// number are not announced until there is a track.
int indexOf(const State& s) noexcept {
    return s.hasTrack() ? s.currentIndex : -1;
}

PlayerStateBridge::Repeat repeatOf(const State& s) noexcept {
    // With no default label, compilers can warn when a RepeatMode value gets no case here; the
    // return after the switch covers values outside the enum.
    switch (s.repeat) {
        case player::RepeatMode::Off:
            return PlayerStateBridge::RepeatOff;
        case player::RepeatMode::All:
            return PlayerStateBridge::RepeatAll;
        case player::RepeatMode::One:
            return PlayerStateBridge::RepeatOne;
    }
    return PlayerStateBridge::RepeatOff;
}

}  // namespace

// Copying the state here makes the getters right before the first change arrives.
PlayerStateBridge::PlayerStateBridge(ValueHolder<player::PlayerState>& source, QObject* parent)
    : QObject(parent), state_(source.value()) {
    source.listen(this, [this](const player::PlayerState& next) { take(next); });
}

PlayerStateBridge* PlayerStateBridge::create(QQmlEngine* engine, QJSEngine*) {
    return AppContext::singleton<PlayerStateBridge>(engine, "PlayerState");
}

QString PlayerStateBridge::currentTrackId() const {
    return trackIdOf(state_);
}

QString PlayerStateBridge::currentUid() const {
    return uidOf(state_);
}

int PlayerStateBridge::currentIndex() const noexcept {
    return indexOf(state_);
}

qint64 PlayerStateBridge::position() const noexcept {
    return wholeMilliseconds(state_.position);
}

qint64 PlayerStateBridge::duration() const noexcept {
    return wholeMilliseconds(state_.duration);
}

PlayerStateBridge::Repeat PlayerStateBridge::repeat() const noexcept {
    return repeatOf(state_);
}

QString PlayerStateBridge::playContextType() const {
    return state_.playContext ? player::nameOf(state_.playContext->type) : QString();
}

// Empty both without a context and for a context without an id; hasPlayContext() tells the two
// apart.
QString PlayerStateBridge::playContextId() const {
    return state_.playContext ? state_.playContext->id.value_or(QString()) : QString();
}

QString PlayerStateBridge::playContextLabel() const {
    return state_.playContext ? state_.playContext->label.value_or(QString()) : QString();
}

void PlayerStateBridge::take(const player::PlayerState& next) {
    // The whole state is taken before anyone hears of it, so a listener of one field
    // reads the others as they now are.
    const State before = std::exchange(state_, next);
    const State& after = state_;
    using Signal = void (PlayerStateBridge::*)();
    // The signals are collected first because a slot may cause another take(), which would change
    // state_, and with it after, in the middle of the comparisons.
    std::vector<Signal> changed;
    auto note = [&changed](bool differs, Signal signal) {
        if (differs)
            changed.push_back(signal);
    };
    note(trackIdOf(before) != trackIdOf(after), &PlayerStateBridge::currentTrackIdChanged);
    // Moving between two queue items that hold the same track but different uids announces the uid
    // and not the track id.
    note(uidOf(before) != uidOf(after), &PlayerStateBridge::currentUidChanged);
    note(before.hasTrack() != after.hasTrack(), &PlayerStateBridge::hasCurrentChanged);
    note(indexOf(before) != indexOf(after), &PlayerStateBridge::currentIndexChanged);
    note(before.queue.size() != after.queue.size(), &PlayerStateBridge::queueLengthChanged);
    // Compared apart from the length, so a reordered queue is announced here although its size
    // stays the same.
    note(before.queue != after.queue, &PlayerStateBridge::queueChanged);
    note(before.isPlaying != after.isPlaying, &PlayerStateBridge::isPlayingChanged);
    // Compared as views read it: going from 1000200 to 1000900 microseconds stays at 1000 ms and
    // is silent, while going on to 1001000 is announced.
    note(wholeMilliseconds(before.position) != wholeMilliseconds(after.position),
         &PlayerStateBridge::positionChanged);
    note(wholeMilliseconds(before.duration) != wholeMilliseconds(after.duration),
         &PlayerStateBridge::durationChanged);
    note(before.shuffle != after.shuffle, &PlayerStateBridge::shuffleChanged);
    note(before.repeat != after.repeat, &PlayerStateBridge::repeatChanged);
    note(before.volume != after.volume, &PlayerStateBridge::volumeChanged);
    note(before.muted != after.muted, &PlayerStateBridge::mutedChanged);
    // One signal serves the four play context properties, so views re-read them together.
    note(before.playContext != after.playContext, &PlayerStateBridge::playContextChanged);
    note(before.errorTrackId != after.errorTrackId, &PlayerStateBridge::errorTrackIdChanged);
    // Emitted in the order noted above. If a slot causes a nested take(), the signals still left
    // here make views read the newest state.
    for (Signal signal : changed)
        emit(this->*signal)();
}

}  // namespace lumora::ui
