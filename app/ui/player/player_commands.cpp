/*
 * Hands calls from views to the player controller. Most go through unchanged; seek() converts its
 * unit, and playTracks() builds an optional play context from plain strings. No state is kept and
 * no result is returned, so a caller learns the outcome from the player's published state.
 */
#include "ui/player/player_commands.h"

#include "audio/player/queueing_player_controller.h"
#include "ui/context/app_context.h"

#include <QQmlEngine>

#include <chrono>
#include <cmath>
#include <optional>

namespace lumora::ui {

// Only a reference is kept, so the controller must outlive this object.
PlayerCommands::PlayerCommands(player::QueueingPlayerController& controller, QObject* parent)
    : QObject(parent), controller_(controller) {}

PlayerCommands* PlayerCommands::create(QQmlEngine* engine, QJSEngine*) {
    return AppContext::singleton<PlayerCommands>(engine, "Player");
}

void PlayerCommands::togglePlay() {
    controller_.togglePlay();
}

void PlayerCommands::play() {
    controller_.play();
}

void PlayerCommands::pause() {
    controller_.pause();
}

void PlayerCommands::next() {
    controller_.next();
}

void PlayerCommands::previous() {
    controller_.previous();
}

void PlayerCommands::seek(double positionMs) {
    // A script can easily produce NaN, and llround has no defined result for NaN or infinity, so
    // such a seek is ignored.
    if (!std::isfinite(positionMs))
        return;
    // Rounded to the nearest microsecond: 1234.5678 ms becomes 1234568. Range is not checked here,
    // so a negative position reaches the controller.
    controller_.seek(std::chrono::microseconds(std::llround(positionMs * 1000)));
}

void PlayerCommands::setVolume(double value) {
    controller_.setVolume(value);
}

void PlayerCommands::toggleMute() {
    controller_.toggleMute();
}

void PlayerCommands::toggleShuffle() {
    controller_.toggleShuffle();
}

void PlayerCommands::cycleRepeat() {
    controller_.cycleRepeat();
}

void PlayerCommands::jumpTo(const QString& uid) {
    controller_.jumpTo(uid);
}

void PlayerCommands::playTracks(const QStringList& trackIds, const QString& contextType,
                                const QString& contextId, const QString& contextLabel,
                                int startIndex) {
    std::optional<player::PlayContext> context;
    // When the type is not recognised, the id and label are dropped with it, but the tracks are
    // still played.
    if (const auto type = player::playContextTypeFromName(contextType)) {
        // Empty texts become absent values; PlayerStateBridge turns absent values back into empty
        // texts for views.
        context = player::PlayContext{
            *type, contextId.isEmpty() ? std::nullopt : std::optional<QString>(contextId),
            contextLabel.isEmpty() ? std::nullopt : std::optional<QString>(contextLabel)};
    }
    controller_.playTracks(trackIds, context, startIndex);
}

void PlayerCommands::playNext(const QStringList& trackIds) {
    controller_.playNext(trackIds);
}

void PlayerCommands::addToQueue(const QStringList& trackIds) {
    controller_.addToQueue(trackIds);
}

void PlayerCommands::removeFromQueue(const QString& uid) {
    controller_.removeFromQueue(uid);
}

void PlayerCommands::removeItemsFromQueue(const QStringList& uids) {
    controller_.removeFromQueue(uids);
}

void PlayerCommands::moveQueueItem(int from, int to) {
    controller_.moveQueueItem(from, to);
}

}  // namespace lumora::ui
