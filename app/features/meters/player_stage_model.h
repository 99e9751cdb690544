#pragma once

#include "audio/meters/meter_providers.h"
#include "core/settings/value_types.h"
#include "features/meters/meter_animator.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

#include <chrono>
#include <memory>
#include <optional>

namespace lumora::player {
class Clock;
class Timer;
}  // namespace lumora::player
namespace lumora::settings {
class SettingNotifier;
}

namespace lumora::meters {

// The mode a tap on the stage steps to: off, spectrum, VU, peak and back to off.
settings::PlayerMeterMode nextMeterMode(settings::PlayerMeterMode mode) noexcept;
// The meter a mode shows; none for off (the artwork).
std::optional<MeterStyle> meterStyleOf(settings::PlayerMeterMode mode) noexcept;

// What the player's square stage shows (QML: PlayerStageModel under PlayerStage): the
// artwork, or the meter the player-meter setting chooses while the current track's
// timeline loads or is in. The timeline entry is watched only while a meter is chosen,
// so with the meters off nothing is computed. The dots under the stage show for 1.5 s
// after each change of the setting, wherever it was made.
class PlayerStageModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // The setting's mode as an index: 0 off, 1 spectrum, 2 VU, 3 peak.
    Q_PROPERTY(int modeIndex READ modeIndex NOTIFY modeChanged FINAL)
    // The meter shown while showsMeter holds, as a MeterStyle; with the meters off, the last
    // one shown.
    Q_PROPERTY(int style READ styleIndex NOTIFY modeChanged FINAL)
    Q_PROPERTY(bool showsMeter READ showsMeter NOTIFY showsMeterChanged FINAL)
    Q_PROPERTY(bool dotsShown READ dotsShown NOTIFY dotsShownChanged FINAL)
    Q_PROPERTY(int dotCount READ dotCount CONSTANT FINAL)

public:
    static constexpr std::chrono::milliseconds kDotsDuration{1500};

    explicit PlayerStageModel(QObject* parent = nullptr);
    ~PlayerStageModel() override;

    // Follows the setting and the timeline entry (none: never a meter), with the dots'
    // timer from clock. Done from the engine's container when QML creates the model.
    void bind(settings::SettingNotifier& meterSetting, audio::CurrentMeterTimeline* timelines,
              player::Clock& clock);

    settings::PlayerMeterMode mode() const noexcept { return mode_; }
    int modeIndex() const noexcept { return static_cast<int>(mode_); }
    std::optional<MeterStyle> style() const noexcept { return meterStyleOf(mode_); }
    int styleIndex() const noexcept;
    bool showsMeter() const noexcept { return showsMeter_; }
    // The timeline the meter shows; null while it loads.
    const std::shared_ptr<const audio::MeterTimeline>& timeline() const noexcept {
        return timeline_;
    }
    bool watchesTimeline() const noexcept { return watch_.isActive(); }
    bool dotsShown() const noexcept { return dotsShown_; }
    int dotCount() const noexcept { return 4; }

    // A tap: the setting steps to the next mode; the write is not waited for.
    Q_INVOKABLE void cycle();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void modeChanged();
    void showsMeterChanged();
    // A new timeline by identity, or none.
    void timelineChanged();
    void dotsShownChanged();

private:
    void onSetting();
    void updateWatch();
    void onTimelineValue();
    void showDots();
    void hideDots();

    QPointer<settings::SettingNotifier> setting_;
    QPointer<audio::CurrentMeterTimeline> timelines_;
    audio::CurrentMeterTimeline::Watch watch_;
    QMetaObject::Connection valueConnection_;
    std::unique_ptr<player::Timer> dotsTimer_;
    settings::PlayerMeterMode mode_ = settings::PlayerMeterMode::off;
    // The setting's value as last seen: valueChanged() does not say what it was.
    std::optional<settings::PlayerMeterMode> lastSeen_;
    // With the meters off, the style last shown, so the meter fading out stays as it was.
    MeterStyle lastStyle_ = MeterStyle::spectrum;
    bool showsMeter_ = false;
    std::shared_ptr<const audio::MeterTimeline> timeline_;
    bool dotsShown_ = false;
};

}  // namespace lumora::meters
