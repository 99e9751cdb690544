#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QJSEngine;
class QQmlEngine;

namespace lumora::player {
class QueueingPlayerController;
}

namespace lumora::ui {

// What views may ask of the player (QML: the singleton `Player`). Each call goes straight
// to the player controller, which publishes the new state before it returns; views read
// that state from PlayerState, never from here. Times are milliseconds.
class PlayerCommands final : public QObject {
    Q_OBJECT

public:
    explicit PlayerCommands(player::QueueingPlayerController& controller,
                            QObject* parent = nullptr);

    static PlayerCommands* create(QQmlEngine* engine, QJSEngine*);

    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void seek(double positionMs);
    Q_INVOKABLE void setVolume(double value);
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void toggleShuffle();
    Q_INVOKABLE void cycleRepeat();
    Q_INVOKABLE void jumpTo(const QString& uid);
    // Plays trackIds from startIndex. contextType names where they come from ("album",
    // "playlist", "artist", "liked", "search", "queue"); empty or unknown: no context.
    Q_INVOKABLE void playTracks(const QStringList& trackIds, const QString& contextType,
                                const QString& contextId, const QString& contextLabel,
                                int startIndex);
    Q_INVOKABLE void playNext(const QStringList& trackIds);
    Q_INVOKABLE void addToQueue(const QStringList& trackIds);
    Q_INVOKABLE void removeFromQueue(const QString& uid);
    // Several items in one published state (clearing what follows the current item).
    Q_INVOKABLE void removeItemsFromQueue(const QStringList& uids);
    Q_INVOKABLE void moveQueueItem(int from, int to);

private:
    player::QueueingPlayerController& controller_;
};

}  // namespace lumora::ui
