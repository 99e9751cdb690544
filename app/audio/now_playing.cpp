/*
 * Reduces the stream of player states to a current and a next track id. The constructor and the
 * state listener feed the same comparison, which stores the pair and signals a change.
 */
#include "audio/now_playing.h"

#include "audio/player/queueing_player_controller.h"

namespace lumora::audio {

namespace {

LyricsRepeat lyricsRepeatOf(player::RepeatMode mode) noexcept {
    switch (mode) {
    case player::RepeatMode::All:
        return LyricsRepeat::all;
    case player::RepeatMode::One:
        return LyricsRepeat::one;
    case player::RepeatMode::Off:
        break;
    }
    return LyricsRepeat::off;
}

}  // namespace

PlayerNowPlaying::PlayerNowPlaying(player::QueueingPlayerController& player, QObject* parent)
    : NowPlaying(parent) {
    follow(player.stateHolder().value());
    connection_ = player.stateHolder().listen(
        this, [this](const player::PlayerState& state) { follow(state); });
}

PlayerNowPlaying::~PlayerNowPlaying() {
    QObject::disconnect(connection_);
}

void PlayerNowPlaying::follow(const player::PlayerState& state) {
    QStringList ids;
    ids.reserve(state.queue.size());
    for (const player::QueueItem& item : state.queue)
        ids.push_back(item.trackId);
    std::optional<QString> current = state.currentTrackId();
    std::optional<QString> next =
        lumora::nextTrackId(ids, state.currentIndex, lyricsRepeatOf(state.repeat));
    // Both ids are compared because a queue edit or a new repeat mode can alter what comes next
    // while the current track stays.
    if (current == current_ && next == next_)
        return;
    // Stored before the signal, so a listener that reads the getters gets the new pair.
    current_ = std::move(current);
    next_ = std::move(next);
    emit changed();
}

}  // namespace lumora::audio
