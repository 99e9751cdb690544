#pragma once

#include "audio/player/player_state.h"
#include "core/value_holder.h"

#include <QObject>
#include <QString>

class QJSEngine;
class QQmlEngine;

namespace lumora::ui {

// The player state for views, one property per field, each announced only when its own
// field changes: a view that shows the title is not woken by the position, which moves
// four times a second. The one listener of the player's state holder; views and view
// models watch this instead (QML: the singleton `PlayerState`).
//
// Times are whole milliseconds (cut toward zero). Texts of absent values are empty.
class PlayerStateBridge final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString currentTrackId READ currentTrackId NOTIFY currentTrackIdChanged FINAL)
    Q_PROPERTY(QString currentUid READ currentUid NOTIFY currentUidChanged FINAL)
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY hasCurrentChanged FINAL)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged FINAL)
    Q_PROPERTY(int queueLength READ queueLength NOTIFY queueLengthChanged FINAL)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged FINAL)
    Q_PROPERTY(double position READ positionMs NOTIFY positionChanged FINAL)
    Q_PROPERTY(double duration READ durationMs NOTIFY durationChanged FINAL)
    Q_PROPERTY(bool shuffle READ shuffle NOTIFY shuffleChanged FINAL)
    Q_PROPERTY(Repeat repeat READ repeat NOTIFY repeatChanged FINAL)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged FINAL)
    Q_PROPERTY(bool muted READ muted NOTIFY mutedChanged FINAL)
    Q_PROPERTY(bool hasPlayContext READ hasPlayContext NOTIFY playContextChanged FINAL)
    // "album", "playlist", "artist", "liked", "search" or "queue"; empty without one.
    Q_PROPERTY(QString playContextType READ playContextType NOTIFY playContextChanged FINAL)
    Q_PROPERTY(QString playContextId READ playContextId NOTIFY playContextChanged FINAL)
    Q_PROPERTY(QString playContextLabel READ playContextLabel NOTIFY playContextChanged FINAL)
    Q_PROPERTY(QString errorTrackId READ errorTrackId NOTIFY errorTrackIdChanged FINAL)

public:
    enum Repeat { RepeatOff, RepeatAll, RepeatOne };
    Q_ENUM(Repeat)

    explicit PlayerStateBridge(ValueHolder<player::PlayerState>& source, QObject* parent = nullptr);

    // The QML singleton: the container's bridge (see AppContext::singleton).
    static PlayerStateBridge* create(QQmlEngine* engine, QJSEngine*);

    // The whole state as last seen, for view models that need more than one field.
    const player::PlayerState& state() const noexcept { return state_; }

    QString currentTrackId() const;
    QString currentUid() const;
    bool hasCurrent() const noexcept { return state_.hasTrack(); }
    int currentIndex() const noexcept;
    int queueLength() const noexcept { return static_cast<int>(state_.queue.size()); }
    bool isPlaying() const noexcept { return state_.isPlaying; }
    qint64 position() const noexcept;
    qint64 duration() const noexcept;
    // As QML reads them: whole milliseconds as numbers.
    double positionMs() const noexcept { return static_cast<double>(position()); }
    double durationMs() const noexcept { return static_cast<double>(duration()); }
    bool shuffle() const noexcept { return state_.shuffle; }
    Repeat repeat() const noexcept;
    double volume() const noexcept { return state_.volume; }
    bool muted() const noexcept { return state_.muted; }
    bool hasPlayContext() const noexcept { return state_.playContext.has_value(); }
    QString playContextType() const;
    QString playContextId() const;
    QString playContextLabel() const;
    QString errorTrackId() const { return state_.errorTrackId.value_or(QString()); }

signals:
    void currentTrackIdChanged();
    void currentUidChanged();
    void hasCurrentChanged();
    void currentIndexChanged();
    void queueLengthChanged();
    // The queue's items changed (order, uids or tracks), whether or not its length did.
    void queueChanged();
    void isPlayingChanged();
    void positionChanged();
    void durationChanged();
    void shuffleChanged();
    void repeatChanged();
    void volumeChanged();
    void mutedChanged();
    void playContextChanged();
    void errorTrackIdChanged();

private:
    void take(const player::PlayerState& next);

    player::PlayerState state_;
};

}  // namespace lumora::ui
