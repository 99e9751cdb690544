#pragma once

// What the now-playing panel follows beyond the current track: the item after the
// current one (NextInQueueModel) and a queue item's tile (QueueTrackTileModel).

#include "audio/player/player_state.h"
#include "domain/record_map.h"
#include "domain/records.h"
#include "domain/track.h"

#include <QHash>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>

#include <optional>

namespace lumora {
template <class T>
class ValueHolder;
}

namespace lumora::ui {
class PlayerStateBridge;
}

namespace lumora::listening {

// The item after the current one; none at the end of the queue (also with repeat on)
// or without a current item.
std::optional<player::QueueItem> nextQueueItem(const player::PlayerState& state);

// QML: NextInQueueModel. Follows the queue and the current index only.
class NextInQueueModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY nextChanged FINAL)
    Q_PROPERTY(QString uid READ uid NOTIFY nextChanged FINAL)
    Q_PROPERTY(QString trackId READ trackId NOTIFY nextChanged FINAL)

public:
    explicit NextInQueueModel(QObject* parent = nullptr);

    void bind(ui::PlayerStateBridge& player);

    bool hasNext() const noexcept { return next_.has_value(); }
    QString uid() const { return next_ ? next_->uid : QString(); }
    QString trackId() const { return next_ ? next_->trackId : QString(); }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void nextChanged();

private:
    void refresh();

    ui::PlayerStateBridge* player_ = nullptr;
    std::optional<player::QueueItem> next_;
};

// A queue item's tile for views (QML: QueueTrackTileModel): whether its track is in the
// library, and the artwork it shows (the album's, else the first known artist's, else
// the placeholder seeded "unknown").
class QueueTrackTileModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString trackId READ trackId WRITE setTrackId NOTIFY trackIdChanged FINAL)
    Q_PROPERTY(bool exists READ exists NOTIFY tileChanged FINAL)
    Q_PROPERTY(QString artworkSeed READ artworkSeed NOTIFY tileChanged FINAL)
    Q_PROPERTY(QString artworkPath READ artworkPath NOTIFY tileChanged FINAL)

public:
    explicit QueueTrackTileModel(QObject* parent = nullptr);

    void bind(ValueHolder<RecordMap<Track>>& tracks, ValueHolder<QHash<QString, Artist>>& artists,
              ValueHolder<QHash<QString, Album>>& albums);

    QString trackId() const { return trackId_; }
    void setTrackId(const QString& trackId);
    bool exists() const noexcept { return artwork_.has_value(); }
    QString artworkSeed() const { return artwork_ ? artwork_->seed : QString(); }
    QString artworkPath() const { return artwork_ ? artwork_->uri.value_or(QString()) : QString(); }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void trackIdChanged();
    void tileChanged();

private:
    void refresh();

    QString trackId_;
    ValueHolder<RecordMap<Track>>* tracks_ = nullptr;
    ValueHolder<QHash<QString, Artist>>* artists_ = nullptr;
    ValueHolder<QHash<QString, Album>>* albums_ = nullptr;
    // None: the track is not in the library.
    std::optional<ArtworkRef> artwork_;
};

}  // namespace lumora::listening
