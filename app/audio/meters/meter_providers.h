#pragma once

// The meter entries of the service container: the loader, the cache, and the current
// track's timeline, which is computed only while a view holds a watch on it.

#include "audio/meters/meter_timeline_cache.h"
#include "audio/player/player_state.h"
#include "core/value_holder.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lumora {
class CatalogRepository;
class ServiceContainer;
}  // namespace lumora
namespace lumora::player {
class QueueingPlayerController;
}

namespace lumora::audio {

// The local file of a track, or none (no such track, not a local file, or a failed
// lookup, which is logged). Answers on the UI thread while receiver lives.
using MeterPathLookup = std::function<void(const QString& trackId, QObject* receiver,
                                           std::function<void(std::optional<QString>)> done)>;
MeterPathLookup catalogMeterPathLookup(CatalogRepository& catalog);

// The track that plays after the current one: itself with repeat one, else the next
// item, wrapping to the first with repeat all.
std::optional<QString> meterNextTrackId(const player::PlayerState& state);

// The value views read: loading while the current file's timeline is on its way, then
// the timeline, or none when there is no track or no timeline for it. The timeline is
// made once per published value and compared by identity: views compare it every drawn
// frame, and comparing hours of frame bytes there would cost more than the frame.
struct CurrentMeterTimelineValue {
    bool loading = false;
    std::shared_ptr<const MeterTimeline> timeline;

    friend bool operator==(const CurrentMeterTimelineValue&,
                           const CurrentMeterTimelineValue&) = default;
};

// The current track's meter timeline. Nothing is computed until a view takes a watch;
// while at least one watch lives, each change of the current track releases the
// previous file's lease, acquires the new file and, once its timeline is in, moves the
// preload on to the track that plays next. When the last watch goes, the lease is
// released and the preload dropped one event-loop turn later (unless a new watch keeps
// it). UI thread only.
class CurrentMeterTimeline final : public QObject {
public:
    // Held by a view while a meter style is chosen. Movable; outliving the entry is
    // harmless.
    class Watch {
    public:
        Watch() = default;
        explicit Watch(CurrentMeterTimeline* entry);
        Watch(Watch&& other) noexcept : entry_(std::exchange(other.entry_, nullptr)) {}
        Watch& operator=(Watch&& other) noexcept;
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        ~Watch() { reset(); }

        void reset() noexcept;
        bool isActive() const noexcept { return !entry_.isNull(); }

    private:
        QPointer<CurrentMeterTimeline> entry_;
    };

    // The cache to use for a new evaluation; null when it cannot be had (then there
    // is no timeline).
    using CacheSource = std::function<MeterTimelineCache*()>;

    CurrentMeterTimeline(player::QueueingPlayerController& player, CacheSource cache,
                         MeterPathLookup paths, QObject* parent = nullptr);
    ~CurrentMeterTimeline() override;

    [[nodiscard]] Watch watch() { return Watch(this); }
    bool isWatched() const noexcept { return watchers_ > 0; }

    const CurrentMeterTimelineValue& value() const noexcept { return value_.value(); }
    ValueHolder<CurrentMeterTimelineValue>& holder() noexcept { return value_; }

private:
    struct Evaluation;

    void addWatcher();
    void removeWatcher() noexcept;
    void onPlayer(const player::PlayerState& state);
    // By value: the evaluation it releases may own the id it was given.
    void evaluate(std::optional<QString> trackId);
    void releaseEvaluation() noexcept;
    void onTimeline(const std::shared_ptr<Evaluation>& evaluation,
                    const MeterTimelineResult& result);
    void followNextTrack(const std::shared_ptr<Evaluation>& evaluation,
                         const std::optional<QString>& nextTrackId);

    player::QueueingPlayerController& player_;
    CacheSource cache_;
    MeterPathLookup paths_;
    ValueHolder<CurrentMeterTimelineValue> value_;
    int watchers_ = 0;
    QMetaObject::Connection playerConnection_;
    std::shared_ptr<Evaluation> evaluation_;
};

// Declares meterTimelineLoaderProvider (MeterTimelineLoader: the native loader over the
// analysis library in libraryDirectory), meterTimelineCacheProvider (MeterTimelineCache,
// disposed on release) and currentMeterTimelineProvider (CurrentMeterTimeline, over the
// container's player and catalogue).
void declareMeterServices(ServiceContainer& container,
                          QString libraryDirectory = AnalysisLibrary::defaultDirectory());

}  // namespace lumora::audio
