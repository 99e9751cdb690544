/*
 * Keeps a newest-first list of liked ids, with its load state, in step with the entries it
 * watches. Binding, by the caller or at component completion, hooks one recompute to every source
 * and runs it once. Each recompute reads the sources afresh and signals only when the result
 * differs.
 */
#include "features/liked/liked_page_model.h"

#include "core/service_container.h"
#include "data/local/repositories/repository_providers.h"
#include "data/providers/data_entries.h"
#include "ui/context/app_context.h"

#include <algorithm>

namespace lumora::liked {

LikedPageModel::LikedPageModel(QObject* parent) : QObject(parent) {}

void LikedPageModel::componentComplete() {
    // A bind made before completion wins; a second one would listen to every source twice.
    if (liked_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this)) {
        ServiceContainer& services = context->services();
        bind(services.get<LikedTrackIdsEntry>(), &services.get<TracksEntry>());
    }
}

void LikedPageModel::bind(LikedTrackIdsEntry& liked, TracksEntry* tracks) {
    liked_ = &liked;
    tracks_ = tracks;
    if (tracks)
        tracks->errorHolder().listen(this, [this](const auto&) { update(); });
    // The order is set before the set changes, so both arrive here current.
    liked.holder().listen(this, [this](const QSet<QString>&) { update(); });
    liked.orderHolder().listen(this, [this](const QStringList&) { update(); });
    liked.errorHolder().listen(this, [this](const auto&) { update(); });
    update();
}

QStringList LikedPageModel::newestFirst(const QStringList& likeOrder) {
    QStringList out = likeOrder;
    std::reverse(out.begin(), out.end());
    return out;
}

void LikedPageModel::update() {
    const bool loaded = liked_ && liked_->loaded();
    const bool unreadable = (liked_ && liked_->unreadable()) || (tracks_ && tracks_->unreadable());
    // Before loading the list is empty, as it is with no likes; only loaded tells the two apart.
    QStringList ids = loaded ? newestFirst(liked_->ordered()) : QStringList();
    if (loaded == loaded_ && unreadable == unreadable_ && ids == trackIds_)
        return;
    // The three properties share one signal, so all are stored before it is sent.
    loaded_ = loaded;
    unreadable_ = unreadable;
    trackIds_ = std::move(ids);
    emit changed();
}

}  // namespace lumora::liked
