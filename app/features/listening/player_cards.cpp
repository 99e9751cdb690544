/*
 * Keeps an ordered list of cards and works out which of them a surface shows. The registry sorts
 * once when made; buildPlayerCards then filters by surface and puts spacers between what is left.
 * The QML model builds its list anew on each read, so a change of surface or registry only has to
 * emit cardsChanged.
 */
#include "features/listening/player_cards.h"

#include "core/app_logger.h"
#include "core/service_container.h"
#include "ui/context/app_context.h"

#include <QVariantMap>

#include <algorithm>
#include <exception>

namespace lumora::listening {

PlayerCardRegistry::PlayerCardRegistry(QList<PlayerCard> cards) : cards_(std::move(cards)) {
    // std::sort could swap cards of equal order; the stable sort cannot.
    std::stable_sort(cards_.begin(), cards_.end(),
                     [](const PlayerCard& a, const PlayerCard& b) { return a.order < b.order; });
}

QList<PlayerCard> defaultPlayerCards() {
    return {PlayerCard{10, QStringLiteral("SignalPathCard"), {}}};
}

PlayerCardRegistry defaultPlayerCardRegistry() {
    return PlayerCardRegistry(defaultPlayerCards());
}

QList<PlayerCardSlot> buildPlayerCards(const PlayerCardRegistry& registry,
                                       PlayerCardSurface surface) {
    QList<PlayerCardSlot> placed;
    for (const PlayerCard& card : registry.cards()) {
        // Calling an empty std::function throws, so its presence is tested first.
        if (card.showsOn && !card.showsOn(surface))
            continue;
        // Added after the filter and only ahead of a card that follows another, so a hidden card
        // leaves no gap: two shown cards give card, spacer, card.
        if (!placed.isEmpty())
            placed.append(PlayerCardSlot{QString(), true});
        placed.append(PlayerCardSlot{card.view, false});
    }
    return placed;
}

PlayerCardsModel::PlayerCardsModel(QObject* parent) : QObject(parent) {}

void PlayerCardsModel::bind(const PlayerCardRegistry& registry) {
    // Kept by address, so the registry must outlive the model's use of it.
    registry_ = &registry;
    emit cardsChanged();
}

void PlayerCardsModel::setSurface(Surface surface) {
    if (surface == surface_)
        return;
    surface_ = surface;
    emit cardsChanged();
}

QVariantList PlayerCardsModel::cards() const {
    QVariantList list;
    if (!registry_)
        return list;
    // The cast goes by number, so both enums must list the surfaces in the same order:
    // NowPlayingPanel and nowPlayingPanel are both 2.
    for (const PlayerCardSlot& slot :
         buildPlayerCards(*registry_, static_cast<PlayerCardSurface>(surface_))) {
        list.append(QVariantMap{
            {QStringLiteral("view"), slot.spacer ? QString()
                                                 : QStringLiteral("qrc:/Lumora/%1.qml").arg(slot.view)},
            {QStringLiteral("spacer"), slot.spacer},
        });
    }
    return list;
}

void PlayerCardsModel::componentComplete() {
    if (registry_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    try {
        bind(context->services().get<PlayerCardRegistry>());
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Player cards unavailable"), QString::fromUtf8(e.what()));
    }
}

}  // namespace lumora::listening
