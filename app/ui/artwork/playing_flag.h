#pragma once

#include "audio/player/player_state.h"
#include "core/value_holder.h"

#include <QObject>

namespace lumora::ui::detail {

// The player's playing flag alone, told only when it changes (not on every position
// report). A stand-in read straight off the controller's state; the stage moves to the
// shared per-field player-state bridge once that exists, and this goes.
class PlayingFlag final : public QObject {
    Q_OBJECT

public:
    explicit PlayingFlag(ValueHolder<player::PlayerState>& state, QObject* parent = nullptr)
        : QObject(parent), playing_(state.value().isPlaying) {
        state.listen(this, [this](const player::PlayerState& next) {
            if (next.isPlaying == playing_)
                return;
            playing_ = next.isPlaying;
            emit changed();
        });
    }

    bool value() const noexcept { return playing_; }

signals:
    void changed();

private:
    bool playing_;
};

}  // namespace lumora::ui::detail
