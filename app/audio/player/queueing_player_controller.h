#pragma once

#include "audio/player/player_state.h"
#include "core/value_holder.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>
#include <random>

namespace lumora {
class PlaybackEventLog;
}

namespace lumora::player {

class ListeningSink;
struct PlaybackSession;

// Holds the play queue and its rules (building, shuffle with a remembered original
// order, repeat, next and previous, editing, volume, stop after current, restore) and
// publishes every change as a whole new PlayerState. Making the audio engine follow is
// left to a subclass through the protected hooks, which do nothing here. UI thread only.
class QueueingPlayerController : public QObject {
    Q_OBJECT

public:
    explicit QueueingPlayerController(ListeningSink* tracker = nullptr,
                                      PlaybackEventLog* eventLog = nullptr,
                                      QObject* parent = nullptr);
    ~QueueingPlayerController() override;

    const PlayerState& state() const noexcept { return state_.value(); }
    // Watch this to hear of every new state; an equal value notifies nobody.
    ValueHolder<PlayerState>& stateHolder() noexcept { return state_; }

    void playTracks(const QStringList& trackIds, std::optional<PlayContext> context,
                    int startIndex = 0);
    void play();
    void pause();
    void togglePlay();
    void next();
    void previous();
    void seek(Micros position);
    // Virtual so that an engine-driven player can hold the volume while exclusive
    // output owns it.
    virtual void setVolume(double value);
    void toggleMute();
    void toggleShuffle();
    void cycleRepeat();
    void jumpTo(const QString& uid);
    void moveQueueItem(int from, int to);
    void removeFromQueue(const QString& uid);
    // Removes every listed item as removing them one by one would, in one published
    // state and one pass over the queue; unknown uids are skipped.
    void removeFromQueue(const QStringList& uids);
    void playNext(const QStringList& trackIds);
    void addToQueue(const QStringList& trackIds);

    bool stopAfterCurrent() const noexcept { return stopAfterCurrent_; }
    void setStopAfterCurrent(bool value);
    // Called after playback stopped at a track end because of stop-after-current.
    void setOnStoppedAfterCurrent(std::function<void()> callback) {
        onStoppedAfterCurrent_ = std::move(callback);
    }

    QStringList originalOrder() const { return originalOrder_; }

    // Installs a saved session, paused; the first play resumes its saved play record.
    // By value: read again after the new state is published.
    void restoreSession(PlaybackSession session);

    // The engine reported the end of the current track.
    void handleTrackEnded();
    // The current track failed; go on without ever wrapping.
    void skipAfterError();

    // The volume to return to when exclusive output ends, kept across restarts.
    virtual std::optional<double> volumeBeforeExclusive() const { return std::nullopt; }

    // Fixes the shuffle order for reproducible runs.
    void seedRandom(std::uint32_t seed) { random_.seed(seed); }

protected:
    virtual void onTrackStarted(const QueueItem& /*item*/) {}
    virtual void onTrackRestored(const QueueItem& /*item*/, Micros /*position*/) {}
    virtual void onPlayingChanged(bool /*playing*/) {}
    virtual void onSeek(Micros /*position*/) {}
    virtual void onVolumeChanged(const PlayerState& /*state*/) {}
    virtual void onStopAfterCurrentChanged() {}
    // A restored session carried the volume saved before exclusive output.
    virtual void onVolumeBeforeExclusiveRestored(std::optional<double> /*volume*/) {}

    // The one way a new state is published; tells the tracker when the flag changed.
    void publish(PlayerState next);
    // A removal emptied the queue: nothing is current or playing, and no context is left.
    void publishEmptied(PlayerState next);
    // The one way a different track becomes current.
    void startAt(int index, bool play) { startAt(index, play, state()); }
    void startAt(int index, bool play, PlayerState base);
    void stopAtEnd();
    void recordPlay(const QString& trackId);

private:
    QList<QueueItem> makeItems(const QStringList& trackIds);
    QList<QueueItem> shuffled(QList<QueueItem> items);
    void advance(bool wrap);
    void stopAtTrackEnd();
    void restartCurrent();
    void logTrackChange(int from, int to, bool play);

    ValueHolder<PlayerState> state_;
    ListeningSink* tracker_;
    PlaybackEventLog* eventLog_;
    quint64 itemCounter_ = 0;
    QStringList originalOrder_;
    std::mt19937 random_;
    bool playUnrecorded_ = false;
    bool resumePending_ = false;
    bool reportedPlaying_ = false;
    bool stopAfterCurrent_ = false;
    std::function<void()> onStoppedAfterCurrent_;
};

}  // namespace lumora::player
