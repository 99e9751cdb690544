/*
 * Keeps two small view models in step with the player and the library. One holds a copy of the
 * queue item after the current one; the other looks up a track id in the track, artist and album
 * maps and holds the resulting artwork. Each binds itself when QML completes it, unless already
 * bound, then recomputes on its sources' signals and notifies only when the held result differs.
 */
#include "features/listening/now_playing_models.h"

#include "core/app_logger.h"
#include "core/service_container.h"
#include "core/value_holder.h"
#include "data/providers/data_entries.h"
#include "ui/context/app_context.h"
#include "ui/player/current_track_info.h"
#include "ui/player/player_state_bridge.h"

#include <exception>

namespace lumora::listening {

std::optional<player::QueueItem> nextQueueItem(const player::PlayerState& state) {
    if (!state.hasTrack())
        return std::nullopt;
    // Widened before adding, so the sum is compared in the queue's own index type. In a queue of
    // 3, index 1 gives item 2, while index 2 gives 3, which is past the end.
    const qsizetype next = static_cast<qsizetype>(state.currentIndex) + 1;
    if (next >= state.queue.size())
        return std::nullopt;
    return state.queue.at(next);
}

NextInQueueModel::NextInQueueModel(QObject* parent) : QObject(parent) {}

void NextInQueueModel::bind(ui::PlayerStateBridge& player) {
    player_ = &player;
    // Both signals are needed: an edit of the queue can replace the next item while the index
    // stays, and a skip moves the index while the queue stays.
    connect(player_, &ui::PlayerStateBridge::queueChanged, this, &NextInQueueModel::refresh);
    connect(player_, &ui::PlayerStateBridge::currentIndexChanged, this,
            &NextInQueueModel::refresh);
    refresh();
}

void NextInQueueModel::componentComplete() {
    if (player_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    try {
        bind(context->services().get<ui::PlayerStateBridge>());
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Queue services unavailable"), QString::fromUtf8(e.what()));
    }
}

void NextInQueueModel::refresh() {
    std::optional<player::QueueItem> next = nextQueueItem(player_->state());
    // Two empty optionals compare equal, so a change that still leaves no next item notifies
    // nobody.
    if (next == next_)
        return;
    next_ = std::move(next);
    emit nextChanged();
}

QueueTrackTileModel::QueueTrackTileModel(QObject* parent) : QObject(parent) {}

void QueueTrackTileModel::bind(ValueHolder<RecordMap<Track>>& tracks,
                               ValueHolder<QHash<QString, Artist>>& artists,
                               ValueHolder<QHash<QString, Album>>& albums) {
    tracks_ = &tracks;
    artists_ = &artists;
    albums_ = &albums;
    // The holders are three different template types, so the loop connects them through their
    // common base, which carries the signal.
    for (ValueHolderBase* map : std::initializer_list<ValueHolderBase*>{tracks_, artists_, albums_})
        connect(map, &ValueHolderBase::changed, this, &QueueTrackTileModel::refresh);
    refresh();
}

void QueueTrackTileModel::setTrackId(const QString& trackId) {
    if (trackId == trackId_)
        return;
    trackId_ = trackId;
    emit trackIdChanged();
    // Emits tileChanged by itself if the artwork differs, so moving between two tracks with equal
    // artwork changes the id alone.
    refresh();
}

void QueueTrackTileModel::componentComplete() {
    // bind sets the three map pointers together, so testing one stands for all.
    if (tracks_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    ServiceContainer& services = context->services();
    try {
        bind(services.get<TracksByIdEntry>().holder(), services.get<ArtistsByIdEntry>().holder(),
             services.get<AlbumsByIdEntry>().holder());
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Library services unavailable"),
                          QString::fromUtf8(e.what()));
    }
}

void QueueTrackTileModel::refresh() {
    // QML assigns trackId before componentComplete binds the maps. The id is kept until then, and
    // bind refreshes with it.
    if (!tracks_)
        return;
    // The same joins as the current track's, for any item of the queue.
    const std::optional<ui::CurrentTrackInfo> info = ui::currentTrackInfoFor(
        trackId_, tracks_->value(), artists_->value(), albums_->value());
    std::optional<ArtworkRef> artwork;
    if (info)
        artwork = info->artwork();
    if (artwork == artwork_)
        return;
    artwork_ = std::move(artwork);
    emit tileChanged();
}

}  // namespace lumora::listening
