#pragma once

#include "audio/player/player_state.h"
#include "data/lyrics/lyrics_providers.h"

#include <QMetaObject>

namespace lumora::player {
class QueueingPlayerController;
}

namespace lumora::audio {

// What the lyrics follow, read off the player: the current track and the one that
// plays after it. Tells its listeners only when either of the two changes, not on
// every position report.
class PlayerNowPlaying final : public NowPlaying {
    Q_OBJECT

public:
    explicit PlayerNowPlaying(player::QueueingPlayerController& player, QObject* parent = nullptr);
    ~PlayerNowPlaying() override;

    std::optional<QString> currentTrackId() const override { return current_; }
    std::optional<QString> nextTrackId() const override { return next_; }

private:
    void follow(const player::PlayerState& state);

    QMetaObject::Connection connection_;
    std::optional<QString> current_;
    std::optional<QString> next_;
};

}  // namespace lumora::audio
