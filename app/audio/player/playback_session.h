#pragma once

#include "audio/player/player_state.h"

#include <QByteArray>
#include <QJsonValue>
#include <QSet>
#include <QStringList>

#include <optional>

namespace lumora::player {

// What the player needs to come back as it was after a restart, and its file form
// ("playback_session.json"). Reading is strict about structure and lenient about
// values: a damaged or foreign file restores nothing rather than something wrong.
struct PlaybackSession {
    static constexpr int version = 1;
    static constexpr qint64 maxPositionMs = qint64(1) << 40;

    QList<QueueItem> queue;
    // The queue's uids in the order before shuffling.
    QStringList original;
    int index = -1;
    Micros position{0};
    bool shuffle = false;
    RepeatMode repeat = RepeatMode::Off;
    double volume = 1.0;
    bool muted = false;
    std::optional<PlayContext> context;
    // The player volume saved when exclusive output took it over; written only when
    // present, so older files read as before.
    std::optional<double> volumeBeforeExclusive;

    bool hasQueue() const noexcept { return !queue.isEmpty() && index >= 0; }

    static PlaybackSession fromState(const PlayerState& state, const QStringList& originalOrder);

    // Compact UTF-8 JSON with the keys in their fixed order.
    QByteArray toJson() const;

    // Never fails: any broken rule gives no session.
    static std::optional<PlaybackSession> tryFromJson(const QJsonValue& json);

    // Without the items whose track is gone; none when nothing is left.
    std::optional<PlaybackSession> pruned(const QSet<QString>& existingTrackIds) const;

    friend bool operator==(const PlaybackSession&, const PlaybackSession&) = default;
};

}  // namespace lumora::player
