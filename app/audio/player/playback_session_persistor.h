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
//
// The saved file is kept as it is while the library cannot be read: when the restore
// could not look its tracks up, it is not deleted for want of a current item (a queue the
// user starts replaces it), and while the library file is damaged nothing is written.
class PlaybackSessionPersistor : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds structuralDelay{1000};
    static constexpr std::chrono::milliseconds positionDelay{10000};

    // libraryDamaged: whether the library file is known to be damaged (none: never).
    PlaybackSessionPersistor(QueueingPlayerController& controller, PlaybackSessionStore& store,
                             TrackLookup& tracks, Clock& clock,
                             std::function<bool()> libraryDamaged = {}, QObject* parent = nullptr);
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
    std::function<bool()> libraryDamaged_;
    std::unique_ptr<Timer> timer_;
    PlayerState previous_;
    bool pending_ = false;
    bool started_ = false;
    // The restore could not read the library: the saved session is not ours to delete.
    bool keepSaved_ = false;
};

}  // namespace lumora::player
