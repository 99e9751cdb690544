/*
 * Links a collection's play buttons to the player. The track ids say what to play and the context
 * says which collection it is; comparing that context with the player's state yields the current
 * and playing flags. These are recomputed on each player state change and whenever the context's
 * type or id changes. Until a player is bound, the flags stay false and the button actions do
 * nothing.
 */
#include "features/library/collection_playback.h"

#include "audio/engine/engine_player_controller.h"
#include "audio/player/queueing_player_controller.h"
#include "core/service_container.h"
#include "ui/context/app_context.h"

#include <QtQml/qqml.h>

#include <algorithm>
#include <utility>

namespace lumora::library {

bool isCollectionCurrent(const player::PlayerState& state, const player::PlayContext& context) {
    if (!state.hasTrack() || !state.playContext)
        return false;
    // The label is left out of the comparison, and so are the track ids: a collection stays
    // current even if its list changes during playback.
    return state.playContext->type == context.type && state.playContext->id == context.id;
}

QStringList shuffledCopy(const QStringList& ids, std::mt19937& random) {
    QStringList copy = ids;
    std::shuffle(copy.begin(), copy.end(), random);
    return copy;
}

CollectionPlayback::CollectionPlayback(QObject* parent) : QObject(parent) {}

CollectionPlayback::~CollectionPlayback() = default;

void CollectionPlayback::componentComplete() {
    // An owner may have bound a player before QML completes the object; that binding is kept.
    if (player_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

void CollectionPlayback::bind(ServiceContainer& services) {
    // With either service undeclared nothing is bound, so the object stays inert instead of half
    // connected.
    if (services.isDeclared<engine::EnginePlayerController>() &&
        services.isDeclared<ShuffleSource>())
        bind(services.get<engine::EnginePlayerController>(), services.get<ShuffleSource>());
}

void CollectionPlayback::bind(player::QueueingPlayerController& player, ShuffleSource& shuffle) {
    // Binding again must drop the earlier listener first, or the former player would go on
    // triggering updates. The shuffle source is held as a plain pointer and has to outlive its use
    // here.
    QObject::disconnect(watch_);
    player_ = &player;
    shuffle_ = &shuffle;
    watch_ = player.stateHolder().listen(this, [this](const player::PlayerState&) { update(); });
    update();
}

void CollectionPlayback::setTrackIds(const QStringList& ids) {
    if (ids == trackIds_)
        return;
    trackIds_ = ids;
    emit trackIdsChanged();
}

void CollectionPlayback::setContextType(const QString& type) {
    if (type == contextType_)
        return;
    contextType_ = type;
    emit contextChanged();
    update();
}

void CollectionPlayback::setContextId(const QString& id) {
    if (id == contextId_)
        return;
    contextId_ = id;
    emit contextChanged();
    update();
}

void CollectionPlayback::setContextLabel(const QString& label) {
    if (label == contextLabel_)
        return;
    contextLabel_ = label;
    // No update is needed, since the label plays no part in whether the collection is current.
    emit contextChanged();
}

void CollectionPlayback::setContext(const QString& type, const QString& id, const QString& label) {
    if (type == contextType_ && id == contextId_ && label == contextLabel_)
        return;
    // Compared before the fields are overwritten; afterwards the test would always be true and a
    // new collection would keep the old flags.
    const bool sameCollection = type == contextType_ && id == contextId_;
    contextType_ = type;
    contextId_ = id;
    contextLabel_ = label;
    emit contextChanged();
    if (!sameCollection)
        update();
}

std::optional<player::PlayContext> CollectionPlayback::playContext() const {
    // A type name the player does not know gives no context. The collection can then still be
    // played, but it is never marked current.
    const auto type = player::playContextTypeFromName(contextType_);
    if (!type)
        return std::nullopt;
    return player::PlayContext{
        *type, contextId_.isEmpty() ? std::nullopt : std::optional<QString>(contextId_),
        contextLabel_.isEmpty() ? std::nullopt : std::optional<QString>(contextLabel_)};
}

void CollectionPlayback::update() {
    bool current = false;
    bool playing = false;
    if (player_) {
        if (const auto context = playContext()) {
            current = isCollectionCurrent(player_->state(), *context);
            // Playing implies current: when another collection plays, both flags are false here.
            playing = current && player_->state().isPlaying;
        }
    }
    // Both are set before either is told: a reader of one reads the other current.
    const bool currentMoved = std::exchange(current_, current) != current;
    const bool playingMoved = std::exchange(playing_, playing) != playing;
    if (currentMoved)
        emit currentChanged();
    if (playingMoved)
        emit playingChanged();
}

void CollectionPlayback::press() {
    if (!player_ || trackIds_.isEmpty())
        return;
    // Relies on the flag from the last update. A paused current collection therefore resumes where
    // it was instead of starting over.
    if (current_)
        player_->togglePlay();
    else
        play();
}

void CollectionPlayback::play() {
    if (player_ && !trackIds_.isEmpty())
        player_->playTracks(trackIds_, playContext(), 0);
}

void CollectionPlayback::shufflePlay() {
    if (!player_ || !shuffle_ || trackIds_.isEmpty())
        return;
    // The engine is passed by reference, so each shuffle advances it and the next press draws a
    // new order. The stored ids keep their order.
    player_->playTracks(shuffledCopy(trackIds_, shuffle_->engine()), playContext(), 0);
}

}  // namespace lumora::library
