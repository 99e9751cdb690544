/*
 * Keeps the meter timeline of the current track published while at least one watch is held. The
 * first watch connects to the player state and starts an evaluation, which looks up the track's
 * file, takes a lease from the cache and publishes the result. After that the evaluation follows
 * the next track and preloads its file. Callbacks hold the evaluation weakly, so dropping it is
 * what voids late answers. The last part registers the loader, the cache and the timeline with the
 * service container.
 */
#include "audio/meters/meter_providers.h"

#include "audio/engine/engine_player_controller.h"
#include "audio/engine/location_uri.h"
#include "audio/player/queueing_player_controller.h"
#include "core/app_logger.h"
#include "core/platform/file_names.h"
#include "core/service_container.h"
#include "domain/repositories.h"

#include <exception>

namespace lumora::audio {

// The lookup captures the catalogue by reference, so the catalogue must outlive it. Each path
// through the answer calls done once, with none for any failure.
MeterPathLookup catalogMeterPathLookup(CatalogRepository& catalog) {
    return [&catalog](const QString& trackId, QObject* receiver,
                      std::function<void(std::optional<QString>)> done) {
        catalog.track(trackId, receiver,
                      [done = std::move(done)](Result<std::optional<Track>> track) {
                          if (!track.ok()) {
                              appLogger().warning(QStringLiteral("Meter track lookup failed"),
                                                  track.error().message);
                              done(std::nullopt);
                              return;
                          }
                          // The query worked but found no such track, which is not an error and so
                          // is not logged.
                          if (!*track) {
                              done(std::nullopt);
                              return;
                          }
                          const auto uri = engine::locationToUri((*track)->location());
                          if (!uri || !uri->isLocalFile()) {
                              done(std::nullopt);
                              return;
                          }
                          done(platform::localFilePath(*uri));
                      });
    };
}

// In a queue of three, index 1 yields the item at index 2. From index 2, repeat all yields the
// item at index 0 and no repeat yields none.
std::optional<QString> meterNextTrackId(const player::PlayerState& state) {
    const player::QueueItem* current = state.currentItem();
    if (!current)
        return std::nullopt;
    if (state.repeat == player::RepeatMode::One)
        return current->trackId;
    if (state.currentIndex < state.queue.size() - 1)
        return state.queue[state.currentIndex + 1].trackId;
    if (state.repeat == player::RepeatMode::All)
        return state.queue.front().trackId;
    return std::nullopt;
}

// --- CurrentMeterTimeline::Watch ---

CurrentMeterTimeline::Watch::Watch(CurrentMeterTimeline* entry) : entry_(entry) {
    if (entry_)
        entry_->addWatcher();
}

// Drops its own watch first, then takes over the other's entry. The watcher count does not change
// for the entry taken over, because the other is left null and its destructor has nothing to
// release.
CurrentMeterTimeline::Watch& CurrentMeterTimeline::Watch::operator=(Watch&& other) noexcept {
    if (this != &other) {
        reset();
        entry_ = std::exchange(other.entry_, nullptr);
    }
    return *this;
}

void CurrentMeterTimeline::Watch::reset() noexcept {
    if (auto* entry = entry_.data()) {
        // Cleared before the call because removeWatcher may publish a value, and a listener that
        // resets this same watch again must not lower the count twice.
        entry_ = nullptr;
        entry->removeWatcher();
    }
}

// --- CurrentMeterTimeline ---

// One evaluation for one current track; replaced whenever the current track changes.
// Answers that arrive for a replaced evaluation find it gone and are dropped.
struct CurrentMeterTimeline::Evaluation {
    std::optional<QString> trackId;
    // A guarded pointer, since the evaluation does not own the cache and has to notice when it is
    // gone.
    QPointer<MeterTimelineCache> cache;
    std::optional<MeterLease> lease;
    // Stays false until the current file's result is in; until then onPlayer ignores changes of
    // the next track.
    bool followingNext = false;
    std::optional<QString> nextTrackId;
    quint64 nextSequence = 0;
};

CurrentMeterTimeline::CurrentMeterTimeline(player::QueueingPlayerController& player,
                                           CacheSource cache, MeterPathLookup paths,
                                           QObject* parent)
    : QObject(parent), player_(player), cache_(std::move(cache)), paths_(std::move(paths)) {}

CurrentMeterTimeline::~CurrentMeterTimeline() {
    // Disconnected first, so no player state can start a new evaluation during teardown.
    disconnect(playerConnection_);
    releaseEvaluation();
}

// Only the step from zero to one watcher connects. The track that is already current is evaluated
// at once rather than at the next state change.
void CurrentMeterTimeline::addWatcher() {
    if (watchers_++ > 0)
        return;
    playerConnection_ = player_.stateHolder().listen(
        this, [this](const player::PlayerState& state) { onPlayer(state); });
    evaluate(player_.state().currentTrackId());
}

// With two watches, releasing one only lowers the count to one. Releasing the second disconnects,
// drops the evaluation and resets the value to none.
void CurrentMeterTimeline::removeWatcher() noexcept {
    if (--watchers_ > 0)
        return;
    watchers_ = 0;
    disconnect(playerConnection_);
    releaseEvaluation();
    value_.set({});
}

// A state with the same track does not restart the evaluation. It can still change what plays
// next, for example through a queue edit or a new repeat mode, and then only the preload moves.
void CurrentMeterTimeline::onPlayer(const player::PlayerState& state) {
    if (!evaluation_ || state.currentTrackId() != evaluation_->trackId) {
        evaluate(state.currentTrackId());
        return;
    }
    if (evaluation_->followingNext) {
        const auto next = meterNextTrackId(state);
        if (next != evaluation_->nextTrackId)
            followNextTrack(evaluation_, next);
    }
}

void CurrentMeterTimeline::evaluate(std::optional<QString> trackId) {
    releaseEvaluation();
    auto evaluation = std::make_shared<Evaluation>();
    evaluation->trackId = trackId;
    // Stored even when there is no track or no cache, so that onPlayer finds a matching id and
    // does not evaluate again on each state. A missing cache is therefore asked for again only
    // when the track changes or watching starts anew.
    evaluation_ = evaluation;
    if (!trackId) {
        value_.set({});
        return;
    }
    evaluation->cache = cache_();
    if (!evaluation->cache) {
        value_.set({});
        return;
    }
    value_.set({true, nullptr});
    // Voids the clearing asked for by the evaluation just released, so a preloaded
    // next file survives until this evaluation moves the preload on.
    evaluation->cache->keepPreload();

    std::weak_ptr<Evaluation> weak = evaluation;
    paths_(*trackId, this, [this, weak](std::optional<QString> path) {
        auto evaluation = weak.lock();
        if (!evaluation)
            return;
        if (!path || !evaluation->cache) {
            value_.set({});
            return;
        }
        // The lease is stored before the listener is added because a cached result makes
        // onComplete call the listener immediately.
        evaluation->lease = evaluation->cache->acquire(*path);
        // The completion can outlive this object, so the listener checks both the object and its
        // evaluation.
        QPointer<CurrentMeterTimeline> self(this);
        evaluation->lease->result()->onComplete([self, weak](const MeterTimelineResult& result) {
            auto evaluation = weak.lock();
            if (self && evaluation)
                self->onTimeline(evaluation, result);
        });
    });
}

void CurrentMeterTimeline::releaseEvaluation() noexcept {
    // The member is emptied before anything is released, while the local pointer keeps the
    // evaluation alive until the function returns.
    const auto evaluation = std::exchange(evaluation_, nullptr);
    if (!evaluation)
        return;
    if (evaluation->lease)
        evaluation->lease->release();
    if (evaluation->cache)
        evaluation->cache->clearPreloadSoon();
}

void CurrentMeterTimeline::onTimeline(const std::shared_ptr<Evaluation>& evaluation,
                                      const MeterTimelineResult& result) {
    // The next file is asked for only once the current one is in, so it never
    // competes with it for a load slot.
    evaluation->followingNext = true;
    // Done whatever the result was, so the next file is preloaded even if the current one failed
    // or is unsupported.
    followNextTrack(evaluation, meterNextTrackId(player_.state()));
    // Following the next track can run callbacks that replace the evaluation; a result for the old
    // one must not be published then.
    if (evaluation != evaluation_)
        return;
    if (const auto* loaded = std::get_if<MeterTimelineLoaded>(&result)) {
        value_.set({false, std::make_shared<const MeterTimeline>(loaded->timeline)});
        return;
    }
    // Only a failure is logged. Unsupported, cancelled and unavailable results just publish none.
    if (const auto* failed = std::get_if<MeterTimelineFailed>(&result))
        appLogger().warning(QStringLiteral("Meter timeline failed: "), failed->message);
    value_.set({});
}

void CurrentMeterTimeline::followNextTrack(const std::shared_ptr<Evaluation>& evaluation,
                                           const std::optional<QString>& nextTrackId) {
    evaluation->nextTrackId = nextTrackId;
    // Numbers the lookups so that a slow one cannot overwrite a newer choice. If track B gets
    // number 1 and C gets number 2, B's late answer sees 2 and is dropped. With no next track the
    // new number also voids a pending lookup, and the preload is cleared directly.
    const quint64 sequence = ++evaluation->nextSequence;
    std::weak_ptr<Evaluation> weak = evaluation;
    auto apply = [weak, sequence](const std::optional<QString>& path) {
        auto evaluation = weak.lock();
        if (!evaluation || sequence != evaluation->nextSequence || !evaluation->cache)
            return;
        evaluation->cache->setPreload(path);
    };
    if (!nextTrackId) {
        apply(std::nullopt);
        return;
    }
    paths_(*nextTrackId, this, std::move(apply));
}

// --- service entries ---

void declareMeterServices(ServiceContainer& container, QString libraryDirectory) {
    container.declare<MeterTimelineLoader>(
        [directory = std::move(libraryDirectory)](ServiceContainer&) {
            return std::make_unique<NativeMeterTimelineLoader>(directory);
        });
    // The cache's destructor disposes it: waiting jobs complete as cancelled and
    // running loads are stopped through their tokens.
    container.declare<MeterTimelineCache>([](ServiceContainer& c) {
        return std::make_unique<MeterTimelineCache>(c.get<MeterTimelineLoader>());
    });
    container.declare<CurrentMeterTimeline>([](ServiceContainer& c) {
        // The cache is fetched when an evaluation needs it, not when the service is built. An
        // exception becomes a null cache, so the view shows no timeline instead of failing. The
        // container is captured by reference and must outlive the lambda.
        auto cache = [&c]() -> MeterTimelineCache* {
            try {
                return &c.get<MeterTimelineCache>();
            } catch (const std::exception& e) {
                appLogger().warning(QStringLiteral("Meter timeline load failed"),
                                    QString::fromUtf8(e.what()));
                return nullptr;
            }
        };
        return std::make_unique<CurrentMeterTimeline>(
            c.get<engine::EnginePlayerController>(), std::move(cache),
            catalogMeterPathLookup(c.get<CatalogRepository>()));
    });
}

}  // namespace lumora::audio
