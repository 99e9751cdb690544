#pragma once

#include "audio/player/player_state.h"
#include "core/playback_event_log.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace lumora::player {

class Clock;
class PlaybackSessionStore;
class QueueingPlayerController;
class Timer;
class TrackLookup;

// Restores the saved session once at start-up and then keeps the file in step with the
// player: at once when the current item or the playing flag changes or the application
// leaves the foreground, a second after the last other change of the queue, shuffle,
// repeat, volume, mute or context, and ten seconds after the first of a run of
// position-only changes. With nothing current the file is deleted instead.
class PlaybackSessionPersistor : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds structuralDelay{1000};
    static constexpr std::chrono::milliseconds positionDelay{10000};

    PlaybackSessionPersistor(QueueingPlayerController& controller, PlaybackSessionStore& store,
                             TrackLookup& tracks, Clock& clock, QObject* parent = nullptr);
    ~PlaybackSessionPersistor() override;

    // Hands the saved session, without the tracks that are gone, to the player unless
    // something is current by then; done(true) when it did.
    void restore(std::function<void(bool)> done = {});
    void start();
    // Saves or deletes at once when a save is pending.
    void flush();
    void didChangeAppLifecycleState(AppLifecycleState state);

    bool savePending() const noexcept { return pending_; }

private:
    void onStateChanged(const PlayerState& next);
    void schedule(std::chrono::milliseconds delay, bool onlyIfIdle);

    QueueingPlayerController& controller_;
    PlaybackSessionStore& store_;
    TrackLookup& tracks_;
    std::unique_ptr<Timer> timer_;
    PlayerState previous_;
    bool pending_ = false;
    bool started_ = false;
};

}  // namespace lumora::player
