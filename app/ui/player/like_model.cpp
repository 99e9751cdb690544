/*
 * Tracks whether one track id is in the shared liked set and passes presses on to a toggle
 * function. Both a new id and a change of the set lead to the same refresh, which compares with
 * the stored state before announcing. A press never alters that state itself; the button changes
 * once the set does.
 */
#include "ui/player/like_model.h"

#include "core/app_logger.h"
#include "data/local/repositories/repository_providers.h"
#include "domain/repositories.h"
#include "ui/context/app_context.h"
#include "ui/sheets/notices.h"

#include <exception>

namespace lumora::ui {

LikeModel::LikeModel(QObject* parent) : QObject(parent) {}

void LikeModel::bind(LikedIds& likedIds, Toggle toggle) {
    // Binding again must drop the old set's connection, or changes there would go on waking this
    // model.
    disconnect(connection_);
    likedIds_ = &likedIds;
    toggle_ = std::move(toggle);
    connection_ = connect(&likedIds, &ValueHolderBase::changed, this, &LikeModel::refresh);
    refresh();
}

void LikeModel::setTrackId(const QString& trackId) {
    if (trackId == trackId_)
        return;
    trackId_ = trackId;
    emit trackIdChanged();
    refresh();
}

QString LikeModel::iconName() const {
    return liked_ ? QStringLiteral("favorite") : QStringLiteral("favorite_border");
}

QString LikeModel::tooltipId() const {
    return QString::fromLatin1(liked_ ? QT_TRID_NOOP("controls.like.remove")
                                      : QT_TRID_NOOP("controls.like"));
}

void LikeModel::toggle() {
    if (!trackId_.isEmpty() && toggle_)
        toggle_(trackId_);
}

void LikeModel::componentComplete() {
    // A model bound before QML completes it keeps its own set and toggle.
    if (likedIds_)
        return;
    AppContext* context = AppContext::of(this);
    if (!context)
        return;
    // If a service cannot be had, binding is skipped: the track shows as not liked and presses do
    // nothing.
    try {
        ServiceContainer& services = context->services();
        auto& listening = services.get<ListeningRepository>();
        bind(services.get<LikedTrackIdsEntry>().holder(),
             [this, &listening, &services](const QString& id) {
                 listening.toggleLike(id, this, [&services](Result<void> result) {
                     if (!result.ok())
                         noticeFailedWrite(services, "notices.likeFailed",
                                           QStringLiteral("Could not change a like"),
                                           result.error().message);
                 });
             });
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Liked tracks unavailable"), QString::fromUtf8(e.what()));
    }
}

void LikeModel::refresh() {
    // A missing or destroyed set and an empty id all count as not liked.
    const bool liked = likedIds_ && !trackId_.isEmpty() && likedIds_->value().contains(trackId_);
    if (liked == liked_)
        return;
    liked_ = liked;
    emit likedChanged();
}

}  // namespace lumora::ui
