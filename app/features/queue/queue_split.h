#pragma once

#include "audio/player/player_state.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <utility>

namespace lumora::player {
class QueueingPlayerController;
}

namespace lumora::queue {

// The queue as its views show it: the current item (none when the index lies outside the
// queue) and the items from min(index + 1, length) on, the whole queue without a current
// index. Items before the current one are not shown.
struct QueueSplit {
    std::optional<player::QueueItem> current;
    int currentIndex = -1;
    // The index of the first upcoming item and the queue's length. The queue itself is
    // not kept: holding the player's list would make its next edit copy it whole.
    int upcomingStart = 0;
    int length = 0;

    int upcomingCount() const noexcept { return length - upcomingStart; }
};
QueueSplit splitQueue(const player::PlayerState& state);

// The queue indexes of a move between two upcoming positions (the moved item's final
// position, as the player's moveQueueItem takes it), or none when they are equal.
std::optional<std::pair<int, int>> queueMove(const QueueSplit& split, int from, int to);

// The uids of every item after the current one, in queue order.
QStringList upcomingUids(const player::PlayerState& state);

// Removes every item after the current one, in one published state; the current item and
// those before it stay.
void clearUpcomingQueue(player::QueueingPlayerController& player);

// A fling towards the start at this speed (px/s) takes a row away however short it was.
inline constexpr double kQueueSwipeFlingVelocity = 700;

// Whether an upcoming row let go after a swipe of distance px towards the start, moving at
// velocity px/s that way, leaves the queue: past half its width, or flung.
bool queueSwipeDismisses(double distance, double width, double velocity) noexcept;

}  // namespace lumora::queue
