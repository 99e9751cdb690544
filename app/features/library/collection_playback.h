#pragma once

// The play and shuffle buttons of a collection (PlaybackActions, CompactPlayButton,
// WidePlayButton) and its menu's play items share one view model per page,
// `CollectionPlayback`. A page's view model that knows the collection owns it and keeps its
// ids and context current (AlbumPageModel, ArtistPageModel, FolderPageModel,
// CollectionRows); the page hands that one object to every button:
//
//   CompactPlayButton { playback: album.playback }
//   PlaybackActions { playback: album.playback }
//
// A collection is current when the player has a current item and its play context has the
// collection's type and id (an empty contextId stands for no id; two absent ids are
// equal). Pressing toggles play when current, else plays the ids from the first. Shuffle
// plays a shuffled copy and leaves the player's own shuffle mode alone.

#include "audio/player/player_state.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <random>

namespace lumora {
class ServiceContainer;
}

namespace lumora::player {
class QueueingPlayerController;
}

namespace lumora::library {

bool isCollectionCurrent(const player::PlayerState& state, const player::PlayContext& context);

// A uniformly shuffled copy.
QStringList shuffledCopy(const QStringList& ids, std::mt19937& random);

// The random source of shuffle play (a container entry): seeded from the system's random
// device; tests seed it to get a known order.
class ShuffleSource final {
public:
    ShuffleSource() : engine_(std::random_device{}()) {}
    explicit ShuffleSource(std::uint32_t seed) : engine_(seed) {}

    void seed(std::uint32_t seed) { engine_.seed(seed); }
    std::mt19937& engine() noexcept { return engine_; }

private:
    std::mt19937 engine_;
};

class CollectionPlayback : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QStringList trackIds READ trackIds WRITE setTrackIds NOTIFY trackIdsChanged FINAL)
    // "album", "artist", "playlist", "liked", "queue" …
    Q_PROPERTY(
        QString contextType READ contextType WRITE setContextType NOTIFY contextChanged FINAL)
    Q_PROPERTY(QString contextId READ contextId WRITE setContextId NOTIFY contextChanged FINAL)
    Q_PROPERTY(
        QString contextLabel READ contextLabel WRITE setContextLabel NOTIFY contextChanged FINAL)
    Q_PROPERTY(bool current READ current NOTIFY currentChanged FINAL)
    // Current and the player is playing: the button shows pause.
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged FINAL)
    Q_PROPERTY(bool enabled READ enabled NOTIFY trackIdsChanged FINAL)

public:
    explicit CollectionPlayback(QObject* parent = nullptr);
    ~CollectionPlayback() override;

    void bind(player::QueueingPlayerController& player, ShuffleSource& shuffle);
    // The container's player and shuffle source, when it declares both.
    void bind(ServiceContainer& services);

    QStringList trackIds() const { return trackIds_; }
    void setTrackIds(const QStringList& ids);
    QString contextType() const { return contextType_; }
    void setContextType(const QString& type);
    QString contextId() const { return contextId_; }
    void setContextId(const QString& id);
    QString contextLabel() const { return contextLabel_; }
    void setContextLabel(const QString& label);
    // All three at once, for the view model that owns this one.
    void setContext(const QString& type, const QString& id, const QString& label);

    bool current() const noexcept { return current_; }
    bool playing() const noexcept { return playing_; }
    bool enabled() const noexcept { return !trackIds_.isEmpty(); }

    // The play context given to the player; none for an unknown type.
    std::optional<player::PlayContext> playContext() const;

    Q_INVOKABLE void press();
    // Plays the ids from the first, current or not (a menu's "Play").
    Q_INVOKABLE void play();
    Q_INVOKABLE void shufflePlay();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void trackIdsChanged();
    void contextChanged();
    void currentChanged();
    void playingChanged();

private:
    void update();

    QPointer<player::QueueingPlayerController> player_;
    ShuffleSource* shuffle_ = nullptr;
    QStringList trackIds_;
    QString contextType_;
    QString contextId_;
    QString contextLabel_;
    bool current_ = false;
    bool playing_ = false;
    QMetaObject::Connection watch_;
};

}  // namespace lumora::library
