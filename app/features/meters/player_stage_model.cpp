/*
 * Turns the player-meter setting and the current track's timeline into what the stage shows. After
 * bind(), a setting change runs through onSetting() to updateWatch(), which takes or drops the
 * timeline watch and ends in onTimelineValue(), where showsMeter_ and timeline_ are settled. The
 * timeline's own changes enter at that last step. A tap only writes the setting, so mode_ changes
 * in onSetting() alone.
 */
#include "features/meters/player_stage_model.h"

#include "audio/player/clock.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "core/settings/setting_value.h"
#include "core/settings/settings_state.h"
#include "ui/context/app_context.h"

#include <exception>

namespace lumora::meters {

using settings::PlayerMeterMode;

PlayerMeterMode nextMeterMode(PlayerMeterMode mode) noexcept {
    switch (mode) {
        case PlayerMeterMode::off:
            return PlayerMeterMode::spectrum;
        case PlayerMeterMode::spectrum:
            return PlayerMeterMode::vu;
        case PlayerMeterMode::vu:
            return PlayerMeterMode::peak;
        case PlayerMeterMode::peak:
            break;
    }
    // Peak closes the cycle here; a value outside the enum would also step to off.
    return PlayerMeterMode::off;
}

std::optional<MeterStyle> meterStyleOf(PlayerMeterMode mode) noexcept {
    switch (mode) {
        case PlayerMeterMode::spectrum:
            return MeterStyle::spectrum;
        case PlayerMeterMode::vu:
            return MeterStyle::vu;
        case PlayerMeterMode::peak:
            return MeterStyle::peak;
        case PlayerMeterMode::off:
            break;
    }
    return std::nullopt;
}

namespace {

// A name that matches no mode falls back to off, which leaves the artwork on the stage.
PlayerMeterMode stageModeOf(const settings::SettingValue& value) {
    const std::optional<QString> name = settings::asString(value);
    return settings::enumFromName<PlayerMeterMode>(name.value_or(QString()))
        .value_or(PlayerMeterMode::off);
}

}  // namespace

PlayerStageModel::PlayerStageModel(QObject* parent) : QObject(parent) {}

PlayerStageModel::~PlayerStageModel() {
    // Members are destroyed before QObject drops its connections, so a change signalled while
    // watch_ is released would otherwise reach a half-destroyed model.
    disconnect(valueConnection_);
}

int PlayerStageModel::styleIndex() const noexcept {
    return static_cast<int>(style().value_or(lastStyle_));
}

void PlayerStageModel::bind(settings::SettingNotifier& meterSetting,
                            audio::CurrentMeterTimeline* timelines, player::Clock& clock) {
    setting_ = &meterSetting;
    timelines_ = timelines;
    dotsTimer_ = clock.createTimer();
    connect(&meterSetting, &settings::SettingNotifier::valueChanged, this,
            &PlayerStageModel::onSetting);
    // Reads the present value, as no signal comes for it. lastSeen_ is still empty on a first
    // bind, so a stored VU setting starts the meter without showing the dots.
    onSetting();
}

void PlayerStageModel::componentComplete() {
    // A model already bound by hand keeps its sources.
    if (setting_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    ServiceContainer& services = context->services();
    try {
        audio::CurrentMeterTimeline* timelines =
            services.isDeclared<audio::CurrentMeterTimeline>()
                ? &services.get<audio::CurrentMeterTimeline>()
                : nullptr;
        // The lookups run before bind() is entered, so one that throws leaves the model unbound:
        // the mode stays off and cycle() does nothing.
        bind(services.get<settings::SettingsState>().notifier(settings::SettingRow::playerMeter),
             timelines, services.get<player::Clock>());
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Player stage services unavailable"),
                          QString::fromUtf8(e.what()));
    }
}

void PlayerStageModel::cycle() {
    if (!setting_)
        return;
    // The notifier publishes the new mode at once; the store's answer is not awaited.
    (void)setting_->set(settings::SettingValue(settings::enumName(nextMeterMode(mode_))));
}

void PlayerStageModel::onSetting() {
    const PlayerMeterMode mode = setting_ ? stageModeOf(setting_->value()) : PlayerMeterMode::off;
    const bool changed = lastSeen_ && *lastSeen_ != mode;
    lastSeen_ = mode;
    if (mode != mode_) {
        // Saved before mode_ is overwritten: going from peak to off stores peak, and styleIndex()
        // goes on returning it.
        if (const auto previous = meterStyleOf(mode_))
            lastStyle_ = *previous;
        mode_ = mode;
        emit modeChanged();
    }
    updateWatch();
    if (changed)
        showDots();
}

void PlayerStageModel::updateWatch() {
    const bool wanted = mode_ != PlayerMeterMode::off && timelines_;
    if (wanted && !watch_.isActive()) {
        watch_ = timelines_->watch();
        valueConnection_ = connect(&timelines_->holder(), &ValueHolderBase::changed, this,
                                   &PlayerStageModel::onTimelineValue);
    } else if (!wanted && watch_.isActive()) {
        // Disconnected before the watch is released, so that a change signalled by the release
        // does not call back into this method's work. Between two meter modes, such as spectrum to
        // VU, neither branch runs and the same watch carries on.
        disconnect(valueConnection_);
        watch_.reset();
    }
    // Run in each case: a new watch may already have a value, and a dropped one must clear the
    // meter and the timeline.
    onTimelineValue();
}

void PlayerStageModel::onTimelineValue() {
    std::shared_ptr<const audio::MeterTimeline> timeline;
    bool meter = false;
    if (watch_.isActive() && timelines_) {
        const audio::CurrentMeterTimelineValue& value = timelines_->value();
        meter = value.loading || value.timeline != nullptr;
        // A reload shows the meter without a timeline, like the first load.
        if (!value.loading)
            timeline = value.timeline;
    }
    // Compared by pointer and before the move. Both fields are set before their signals go out.
    const bool newTimeline = timeline != timeline_;
    timeline_ = std::move(timeline);
    if (meter != showsMeter_) {
        showsMeter_ = meter;
        emit showsMeterChanged();
    }
    if (newTimeline)
        emit timelineChanged();
}

void PlayerStageModel::showDots() {
    if (!dotsTimer_)
        return;
    dotsTimer_->start(kDotsDuration, false, [this] { hideDots(); });
    // A second change within the 1.5 s hands the timer a new start but signals nothing, as the
    // dots are already on.
    if (!dotsShown_) {
        dotsShown_ = true;
        emit dotsShownChanged();
    }
}

void PlayerStageModel::hideDots() {
    if (!dotsShown_)
        return;
    dotsShown_ = false;
    emit dotsShownChanged();
}

}  // namespace lumora::meters
