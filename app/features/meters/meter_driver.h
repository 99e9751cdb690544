#pragma once

#include "features/meters/meter_animator.h"
#include "features/meters/player_stage_model.h"
#include "ui/player/position_stopwatch.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

#include <chrono>
#include <memory>
#include <optional>

namespace lumora {
class AppLifecycle;
}
namespace lumora::ui {
class FrameClock;
class PlayerStateBridge;
}  // namespace lumora::ui

namespace lumora::meters {

// Moves the meters of the player's stage (QML: MeterDriverModel under MeterDriver): owns
// the animator and advances it once a displayed frame with the estimated playback
// position. The view runs a frame animation while shouldRun holds and calls tick() on
// every frame; the time of each step comes from the shared frame clock.
//
// Frames are wanted while the ticker is enabled (the view can be seen), the application
// is resumed, and either playback runs with a timeline or the meters have not come to
// rest; after a pause the meters fall and the frames end by themselves. Between the
// player's position reports the position is the last one plus the time since it came.
class MeterDriverModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(lumora::meters::MeterAnimator* animator READ animator CONSTANT FINAL)
    // The stage whose timeline the meters show.
    Q_PROPERTY(lumora::meters::PlayerStageModel* stage READ stage WRITE setStage NOTIFY
                   stageChanged FINAL)
    Q_PROPERTY(bool tickerEnabled READ tickerEnabled WRITE setTickerEnabled NOTIFY
                   tickerEnabledChanged FINAL)
    Q_PROPERTY(bool shouldRun READ shouldRun NOTIFY shouldRunChanged FINAL)

public:
    explicit MeterDriverModel(QObject* parent = nullptr);
    ~MeterDriverModel() override;

    // Starts following the player and the lifecycle (none: always resumed). Done from
    // the engine's container when QML creates the model.
    void bind(ui::PlayerStateBridge& player, AppLifecycle* lifecycle, ui::FrameClock& frames);

    MeterAnimator* animator() noexcept { return &animator_; }
    const MeterAnimator& meters() const noexcept { return animator_; }

    PlayerStageModel* stage() const noexcept { return stage_; }
    void setStage(PlayerStageModel* stage);

    // A timeline differing by identity restarts the position clock.
    void setTimeline(std::shared_ptr<const audio::MeterTimeline> timeline);
    const std::shared_ptr<const audio::MeterTimeline>& timeline() const noexcept {
        return timeline_;
    }

    bool tickerEnabled() const noexcept { return tickerEnabled_; }
    void setTickerEnabled(bool enabled);

    // Whether the frames run: started and stopped by the rules above.
    bool shouldRun() const noexcept { return running_; }

    // The estimated playback position now.
    std::chrono::microseconds position() const;

    // One frame: advances the animator by the time since the previous frame (nothing
    // on the first frame after a start).
    Q_INVOKABLE void tick();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void stageChanged();
    void tickerEnabledChanged();
    void shouldRunChanged();

private:
    bool wantsFrames() const noexcept;
    void sync();
    void setRunning(bool running);
    void restartClock(std::chrono::microseconds position);
    void onPlaying();
    void onStageTimeline();
    std::chrono::microseconds now() const;

    MeterAnimator animator_;
    QPointer<ui::PlayerStateBridge> player_;
    QPointer<AppLifecycle> lifecycle_;
    ui::FrameClock* frames_ = nullptr;
    QPointer<PlayerStageModel> stage_;
    QMetaObject::Connection stageConnection_;
    std::shared_ptr<const audio::MeterTimeline> timeline_;

    // The stopwatch since the last position report: its start, or none while stopped.
    ui::PositionStopwatch stopwatch_;
    std::optional<std::chrono::microseconds> lastTick_;
    bool playing_ = false;
    bool resumed_ = true;
    bool tickerEnabled_ = true;
    bool running_ = false;
};

}  // namespace lumora::meters
