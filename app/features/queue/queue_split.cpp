/*
 * Splits the player's queue after its current index, turns moves among the upcoming rows into
 * queue indices, clears those rows and decides when a swipe dismisses.
 */
#include "features/queue/queue_split.h"

#include "audio/player/queueing_player_controller.h"

#include <algorithm>

namespace lumora::queue {

QueueSplit splitQueue(const player::PlayerState& state) {
    QueueSplit split;
    const int length = static_cast<int>(state.queue.size());
    if (const player::QueueItem* item = state.currentItem()) {
        split.current = *item;
        split.currentIndex = state.currentIndex;
    }
    // An index of -1 makes the whole queue upcoming; the last of 5 items gives 5, so nothing is.
    split.upcomingStart = std::clamp(state.currentIndex + 1, 0, length);
    split.length = length;
    return split;
}

std::optional<std::pair<int, int>> queueMove(const QueueSplit& split, int from, int to) {
    if (from == to)
        return std::nullopt;
    return std::pair{from + split.upcomingStart, to + split.upcomingStart};
}

QStringList upcomingUids(const player::PlayerState& state) {
    const int length = static_cast<int>(state.queue.size());
    const int start = std::clamp(state.currentIndex + 1, 0, length);
    QStringList uids;
    uids.reserve(length - start);
    for (int i = start; i < length; ++i)
        uids << state.queue[i].uid;
    return uids;
}

void clearUpcomingQueue(player::QueueingPlayerController& player) {
    // Collected before the removal, which changes the queue they come from.
    const QStringList uids = upcomingUids(player.state());
    if (!uids.isEmpty())
        player.removeFromQueue(uids);
}

bool queueSwipeDismisses(double distance, double width, double velocity) noexcept {
    if (distance <= 0 || width <= 0)
        return false;
    // At width 300 a slow drag must pass 150, while a fast enough fling dismisses sooner.
    return distance > width / 2 || velocity >= kQueueSwipeFlingVelocity;
}

}  // namespace lumora::queue
