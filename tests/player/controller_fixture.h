/*
 * Turns callbacks into plain string lists, so a test can compare what happened, and in which
 * order, with a literal list. TestController overrides the protected hooks and appends one entry
 * per call, while engineReports() plays the engine's part by publishing a changed state.
 * RecordingSink does the same for the listening side. tracks() builds input for a queue, and
 * trackOrder() reads the queue of a state back in the same form.
 */
#pragma once

#include "audio/player/listening_sink.h"
#include "audio/player/queueing_player_controller.h"

#include <QStringList>

namespace lumora::player::test {

// Records what the controller tells the listening tracker.
class RecordingSink final : public ListeningSink {
public:
    void begin(const QString& id) override { calls << "begin " + id; }
    void resume(const QString& id) override { calls << "resume " + id; }
    void setPlaying(bool p) override { calls << (p ? "playing" : "paused"); }
    QStringList calls;
};

// The controller with its hooks recorded, and the engine's reports of position and
// duration simulated.
class TestController final : public QueueingPlayerController {
public:
    using QueueingPlayerController::QueueingPlayerController;

    // Starts from a copy of the current state, so queue, index and flags pass through unchanged. A
    // duration of zero means "not reported" and keeps the one already there.
    void engineReports(Micros position, Micros duration = Micros(0)) {
        PlayerState next = state();
        next.position = position;
        if (duration > Micros(0))
            next.duration = duration;
        publish(next);
    }

    QStringList hooks;

protected:
    void onTrackStarted(const QueueItem& item) override { hooks << "started " + item.trackId; }
    void onTrackRestored(const QueueItem& item, Micros position) override {
        hooks << QStringLiteral("restored %1 at %2").arg(item.trackId).arg(position.count());
    }
    void onPlayingChanged(bool playing) override {
        hooks << (playing ? "engine play" : "engine pause");
    }
    void onSeek(Micros position) override {
        hooks << QStringLiteral("seek %1").arg(position.count());
    }
    void onVolumeChanged(const PlayerState& s) override {
        // Mute is recorded as volume 0, although the state keeps its own volume value beside the
        // flag.
        hooks << QStringLiteral("volume %1").arg(s.muted ? 0.0 : s.volume);
    }
    void onStopAfterCurrentChanged() override { hooks << "stop-after-current"; }
};

inline QStringList tracks(int n) {
    QStringList ids;
    for (int i = 1; i <= n; ++i)
        ids << QStringLiteral("t%1").arg(i);
    return ids;
}

inline QStringList trackOrder(const PlayerState& s) {
    QStringList ids;
    for (const auto& item : s.queue)
        ids << item.trackId;
    return ids;
}

}  // namespace lumora::player::test
