/*
 * Advances the meter animator frame by frame and decides when frames are needed at all. Changes of
 * play state, visibility, timeline or ticker are cached here and end in sync(), which turns
 * wantsFrames() into the running flag; tick() does the work while that flag is set and clears it
 * once no frames are wanted. Until bind() has supplied the frame clock, sync() returns early, so
 * the flag stays false and tick() does nothing.
 */
#include "features/meters/meter_driver.h"

#include "audio/meters/meter_timeline.h"
#include "core/app_lifecycle.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "features/meters/player_stage_model.h"
#include "ui/context/app_context.h"
#include "ui/context/frame_clock.h"
#include "ui/player/player_state_bridge.h"

#include <exception>

namespace lumora::meters {

using std::chrono::microseconds;

MeterDriverModel::MeterDriverModel(QObject* parent) : QObject(parent), animator_(this) {}

MeterDriverModel::~MeterDriverModel() {
    disconnect(stageConnection_);
}

void MeterDriverModel::bind(ui::PlayerStateBridge& player, AppLifecycle* lifecycle,
                            ui::FrameClock& frames) {
    player_ = &player;
    lifecycle_ = lifecycle;
    frames_ = &frames;
    // A position report only restarts the stopwatch. It needs no sync(), since wantsFrames() does
    // not depend on the position.
    connect(&player, &ui::PlayerStateBridge::positionChanged, this,
            [this] { restartClock(player_->state().position); });
    connect(&player, &ui::PlayerStateBridge::isPlayingChanged, this, &MeterDriverModel::onPlaying);
    if (lifecycle) {
        connect(lifecycle, &AppLifecycle::visibleChanged, this, [this] {
            resumed_ = lifecycle_->visible();
            sync();
        });
    }
    // The signals report later changes only, so the present state is read once here. playing_ must
    // be set before restartClock(), which hands it to the stopwatch.
    playing_ = player.isPlaying();
    resumed_ = !lifecycle || lifecycle->visible();
    restartClock(player.state().position);
    sync();
}

void MeterDriverModel::componentComplete() {
    // A model that is already bound keeps its services; a second bind() would connect every signal
    // twice.
    if (frames_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    ServiceContainer& services = context->services();
    try {
        AppLifecycle* lifecycle =
            services.isDeclared<AppLifecycle>() ? &services.get<AppLifecycle>() : nullptr;
        // The arguments are evaluated before bind() starts, so a get() that throws leaves the
        // model unbound and idle.
        bind(services.get<ui::PlayerStateBridge>(), lifecycle, services.get<ui::FrameClock>());
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Meter driver services unavailable"),
                          QString::fromUtf8(e.what()));
    }
}

void MeterDriverModel::setStage(PlayerStageModel* stage) {
    if (stage == stage_)
        return;
    // Without this the previous stage would go on triggering onStageTimeline().
    disconnect(stageConnection_);
    stage_ = stage;
    if (stage) {
        stageConnection_ = connect(stage, &PlayerStageModel::timelineChanged, this,
                                   &MeterDriverModel::onStageTimeline);
    }
    emit stageChanged();
    onStageTimeline();
}

void MeterDriverModel::onStageTimeline() {
    setTimeline(stage_ ? stage_->timeline() : nullptr);
}

void MeterDriverModel::setTimeline(std::shared_ptr<const audio::MeterTimeline> timeline) {
    // By identity: comparing the frames of two timelines would cost a frame's budget.
    if (timeline == timeline_)
        return;
    timeline_ = std::move(timeline);
    if (player_)
        restartClock(player_->state().position);
    sync();
}

void MeterDriverModel::setTickerEnabled(bool enabled) {
    if (enabled == tickerEnabled_)
        return;
    tickerEnabled_ = enabled;
    emit tickerEnabledChanged();
    sync();
}

microseconds MeterDriverModel::now() const {
    return frames_ ? frames_->now() : microseconds(0);
}

microseconds MeterDriverModel::position() const {
    return stopwatch_.at(now(), playing_);
}

void MeterDriverModel::restartClock(microseconds position) {
    stopwatch_.restart(position, playing_, now());
}

void MeterDriverModel::onPlaying() {
    // The new flag has to be stored first, because both the stopwatch restart and sync() read it.
    playing_ = player_->isPlaying();
    restartClock(player_->state().position);
    sync();
}

bool MeterDriverModel::wantsFrames() const noexcept {
    // The animator's settled() keeps frames coming after a pause or the loss of the timeline until
    // the meters rest.
    return tickerEnabled_ && resumed_ && ((playing_ && timeline_) || !animator_.settled());
}

void MeterDriverModel::sync() {
    if (!frames_)
        return;
    const bool wanted = wantsFrames();
    // Forgetting the last tick makes the first step after a start 0 instead of the whole time
    // spent stopped. It comes before setRunning(), whose signal may lead straight to a tick.
    if (wanted && !running_)
        lastTick_.reset();
    setRunning(wanted);
}

void MeterDriverModel::setRunning(bool running) {
    if (running == running_)
        return;
    running_ = running;
    emit shouldRunChanged();
}

void MeterDriverModel::tick() {
    if (!running_)
        return;
    const microseconds time = now();
    // Ticks at 1,000,000 and 1,016,667 µs give a step of 16,667 µs.
    const microseconds step = lastTick_ ? time - *lastTick_ : microseconds(0);
    lastTick_ = time;
    animator_.advance(timeline_, position(), step, playing_);
    // The step just made may have brought the meters to rest, and no other signal would then end
    // the frames.
    if (!wantsFrames())
        setRunning(false);
}

}  // namespace lumora::meters
