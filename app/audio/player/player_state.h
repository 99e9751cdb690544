#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace lumora::player {

using Micros = std::chrono::microseconds;

enum class RepeatMode { Off, All, One };
enum class PlayContextType { Album, Playlist, Artist, Liked, Search, Queue };

// Bare value names ("off", "album"), as stored in the session file.
QString nameOf(RepeatMode mode);
QString nameOf(PlayContextType type);
std::optional<RepeatMode> repeatModeFromName(const QString& name);
std::optional<PlayContextType> playContextTypeFromName(const QString& name);

// Diagnostic forms ("RepeatMode.off", "PlayContextType.album").
QString toString(RepeatMode mode);
QString toString(PlayContextType type);

// One entry of the play queue. The same track may stand in the queue several times;
// the uid ("q" and a number unique within the run) tells the entries apart.
struct QueueItem {
    QString uid;
    QString trackId;

    friend bool operator==(const QueueItem&, const QueueItem&) = default;
};
QString toString(const QueueItem& item);

}  // namespace lumora::player

// Two implicitly shared strings move as bytes: a queue's lists shift and grow by memmove.
Q_DECLARE_TYPEINFO(lumora::player::QueueItem, Q_RELOCATABLE_TYPE);

namespace lumora::player {

// Where the queue was started from (an album, a playlist, a search ...).
struct PlayContext {
    PlayContextType type = PlayContextType::Queue;
    std::optional<QString> id;
    std::optional<QString> label;

    friend bool operator==(const PlayContext&, const PlayContext&) = default;
};
QString toString(const PlayContext& context);

// Everything the rest of the program sees of playback. Only the player controller
// publishes new values; copies change fields by assigning them.
struct PlayerState {
    QList<QueueItem> queue;
    int currentIndex = -1;
    // The user's intent to play, never taken from the engine.
    bool isPlaying = false;
    Micros position{0};
    Micros duration{0};
    bool shuffle = false;
    RepeatMode repeat = RepeatMode::Off;
    double volume = 1.0;
    bool muted = false;
    std::optional<PlayContext> playContext;
    std::optional<QString> errorTrackId;

    // An index outside the queue means nothing is current, exactly like -1.
    const QueueItem* currentItem() const noexcept {
        return currentIndex >= 0 && currentIndex < queue.size() ? &queue[currentIndex] : nullptr;
    }
    std::optional<QString> currentTrackId() const {
        const QueueItem* item = currentItem();
        return item ? std::optional<QString>(item->trackId) : std::nullopt;
    }
    bool hasTrack() const noexcept { return currentItem() != nullptr; }

    friend bool operator==(const PlayerState&, const PlayerState&) = default;
};
QString toString(const PlayerState& state);

size_t qHash(const QueueItem& item, size_t seed = 0) noexcept;
size_t qHash(const PlayContext& context, size_t seed = 0) noexcept;
size_t qHash(const PlayerState& state, size_t seed = 0) noexcept;

// "h:mm:ss.uuuuuu", the diagnostic form of a track time.
QString durationText(Micros value);

}  // namespace lumora::player
