#pragma once

#include "audio/player/listening_sink.h"
#include "audio/player/player_state.h"
#include "core/playback_event_log.h"
#include "core/value_holder.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

namespace lumora {
class ListeningRepository;
}

namespace lumora::player {

class Clock;
class Timer;
class TrackLookup;

// Turns playback into listening records: one plays row per play of a track, with the
// time actually heard. Heard time is measured on the monotonic clock while the player
// says it plays, capped at the track's duration, and written every 30 seconds of
// playing, at every pause, when the next track starts, when the application leaves
// the foreground and at disposal. UI thread only.
class ListeningTracker final : public QObject, public ListeningSink {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds flushInterval{30};
    static constexpr std::chrono::hours resumeWindow{12};

    ListeningTracker(ListeningRepository& repository, TrackLookup& tracks, Clock& clock,
                     QObject* parent = nullptr);
    ~ListeningTracker() override;

    void begin(const QString& trackId) override;
    void resume(const QString& trackId) override;
    void setPlaying(bool playing) override;
    void didChangeAppLifecycleState(AppLifecycleState state);
    // Final count and write; afterwards the tracker ignores everything.
    void dispose();

    // Raised by one each time a new play has been written, so that what lists plays reads
    // it once it is there. Starts at 0 and only grows.
    ValueHolder<int>& playsWritten() noexcept { return playsWritten_; }

private:
    struct Session;

    // By value: the id may be the ending session's own.
    void start(QString trackId, bool resume);
    void open(const std::shared_ptr<Session>& session, bool resume);
    void finishOpen(const std::shared_ptr<Session>& session);
    void accrue();
    void flush(const std::shared_ptr<Session>& session);
    void flushCurrent();
    void syncTimer();

    ListeningRepository& repository_;
    TrackLookup& tracks_;
    Clock& clock_;
    std::unique_ptr<Timer> timer_;
    std::shared_ptr<Session> session_;
    std::optional<Micros> mark_;
    bool playing_ = false;
    bool disposed_ = false;
    ValueHolder<int> playsWritten_{0};
};

}  // namespace lumora::player
