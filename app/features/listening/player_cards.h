#pragma once

// The cards every player surface shows under its main content, registered once in code
// and asked for per surface. A card's view is a QML component of the module, made for
// the current track by the surface that shows it.

#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>

#include <functional>

namespace lumora::listening {

enum class PlayerCardSurface { fullPlayer, listeningMode, nowPlayingPanel };

struct PlayerCard {
    // The sort key.
    int order = 0;
    // The card's view: a component of the module by its name, given the current track's
    // format when it asks for one.
    QString view;
    // Whether the card shows on a surface; none shows it everywhere.
    std::function<bool(PlayerCardSurface)> showsOn;
};

// The cards in ascending order (of equal orders, as given), fixed once made.
class PlayerCardRegistry final {
public:
    explicit PlayerCardRegistry(QList<PlayerCard> cards);

    const QList<PlayerCard>& cards() const noexcept { return cards_; }

private:
    QList<PlayerCard> cards_;
};

// The one card: the signal path of the current track's format, on every surface.
QList<PlayerCard> defaultPlayerCards();
PlayerCardRegistry defaultPlayerCardRegistry();

// One place in a surface's list of cards: a card's view, or the 12 px between two cards.
struct PlayerCardSlot {
    QString view;
    bool spacer = false;

    friend bool operator==(const PlayerCardSlot&, const PlayerCardSlot&) = default;
};
inline constexpr double kPlayerCardSpacing = 12;

// The cards a surface shows, in registry order, with a spacer between two of them.
QList<PlayerCardSlot> buildPlayerCards(const PlayerCardRegistry& registry,
                                       PlayerCardSurface surface);

// A surface's cards for views (QML: PlayerCardsModel): each a map of "view" (the
// component's address, empty for a spacer) and "spacer".
class PlayerCardsModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Surface surface READ surface WRITE setSurface NOTIFY cardsChanged FINAL)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged FINAL)
    Q_PROPERTY(double spacing READ spacing CONSTANT FINAL)

public:
    enum Surface { FullPlayer, ListeningMode, NowPlayingPanel };
    Q_ENUM(Surface)

    explicit PlayerCardsModel(QObject* parent = nullptr);

    void bind(const PlayerCardRegistry& registry);

    Surface surface() const noexcept { return surface_; }
    void setSurface(Surface surface);
    QVariantList cards() const;
    static constexpr double spacing() noexcept { return kPlayerCardSpacing; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void cardsChanged();

private:
    const PlayerCardRegistry* registry_ = nullptr;
    Surface surface_ = NowPlayingPanel;
};

}  // namespace lumora::listening
