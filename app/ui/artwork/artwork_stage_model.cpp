/*
 * Combines settings, playback, visibility and theme into the inputs of a SpinningDisc and reports
 * what changed to QML. Changes in those sources lead to refresh(), which gathers the inputs
 * afresh, while the view's frame() calls move the disc along. Both paths note the disc's state
 * first and compare it afterwards, so signals go out for real changes.
 */
#include "ui/artwork/artwork_stage_model.h"

#include "core/app_lifecycle.h"
#include "core/service_container.h"
#include "core/settings/setting_value.h"
#include "core/settings/settings_state.h"
#include "core/settings/value_types.h"
#include "ui/context/app_context.h"
#include "ui/artwork/disc_painters.h"
#include "ui/player/player_state_bridge.h"
#include "ui/context/frame_clock.h"
#include "ui/theme/theme.h"

namespace lumora::ui {

namespace {

// A name that matches no ArtworkStyle falls back to vinyl, the style refresh() also uses when
// there are no settings.
ArtworkStageModel::Style styleOf(const settings::SettingValue& value) {
    const std::optional<QString> name = settings::asString(value);
    switch (settings::enumFromName<settings::ArtworkStyle>(name.value_or(QString()))
                .value_or(settings::ArtworkStyle::vinyl)) {
        case settings::ArtworkStyle::square:
            return ArtworkStageModel::Square;
        case settings::ArtworkStyle::cd:
            return ArtworkStageModel::Cd;
        case settings::ArtworkStyle::vinyl:
            break;
    }
    return ArtworkStageModel::Vinyl;
}

}  // namespace

ArtworkStageModel::ArtworkStageModel(QObject* parent) : QObject(parent) {}

ArtworkStageModel::~ArtworkStageModel() = default;

qreal ArtworkStageModel::shadowStrength() const noexcept {
    return disc::shadowStrength(style_ == Cd);
}

// Each service is optional. Without settings the disc is a vinyl that may spin, without a
// lifecycle it counts as visible, and without a theme motion is allowed; but without a player it
// does not spin, and without a frame clock frame() does nothing.
void ArtworkStageModel::componentComplete() {
    AppContext* context = AppContext::of(this);
    if (!context)
        return;
    ServiceContainer& services = context->services();
    if (services.isDeclared<settings::SettingsState>()) {
        auto& state = services.get<settings::SettingsState>();
        styleSetting_ = &state.notifier(settings::SettingRow::artworkStyle);
        spinSetting_ = &state.notifier(settings::SettingRow::spinArtwork);
        connect(styleSetting_, &settings::SettingNotifier::valueChanged, this,
                &ArtworkStageModel::refresh);
        connect(spinSetting_, &settings::SettingNotifier::valueChanged, this,
                &ArtworkStageModel::refresh);
    }
    if (services.isDeclared<PlayerStateBridge>()) {
        playing_ = &services.get<PlayerStateBridge>();
        connect(playing_, &PlayerStateBridge::isPlayingChanged, this, &ArtworkStageModel::refresh);
    }
    if (services.isDeclared<AppLifecycle>()) {
        lifecycle_ = &services.get<AppLifecycle>();
        connect(lifecycle_, &AppLifecycle::visibleChanged, this, &ArtworkStageModel::refresh);
    }
    if (services.isDeclared<Theme>()) {
        theme_ = &services.get<Theme>();
        connect(theme_, &Theme::reducedMotionChanged, this, &ArtworkStageModel::refresh);
    }
    if (services.isDeclared<FrameClock>())
        frames_ = &services.get<FrameClock>();
    refresh();
}

void ArtworkStageModel::refresh() {
    // The style is settled first because the spinning input below depends on it: a square cover
    // does not turn, even during playback.
    const Style style = styleSetting_ ? styleOf(styleSetting_->value()) : Vinyl;
    if (style != style_) {
        style_ = style;
        emit styleChanged();
    }
    SpinningDisc::Inputs inputs;
    const bool spinOn =
        spinSetting_ ? settings::asBool(spinSetting_->value()).value_or(true) : true;
    inputs.spinning = style_ != Square && spinOn && playing_ && playing_->isPlaying();
    inputs.reducedMotion = theme_ && theme_->reducedMotion();
    inputs.visible = !lifecycle_ || lifecycle_->visible();
    apply(inputs);
}

void ArtworkStageModel::apply(const SpinningDisc::Inputs& inputs) {
    // Read before setInputs(), which may change ticking and the turn as well as the inputs;
    // afterwards the old values would be lost.
    const bool wasSpinning = disc_.inputs().spinning;
    const bool wasTicking = disc_.ticking();
    const double wasTurn = disc_.turn();
    disc_.setInputs(inputs);
    if (wasSpinning != disc_.inputs().spinning)
        emit spinningChanged();
    publish(wasTicking, wasTurn);
}

void ArtworkStageModel::frame() {
    if (!frames_)
        return;
    const bool wasTicking = disc_.ticking();
    const double wasTurn = disc_.turn();
    // A step can bring a coasting disc to rest, so ticking is compared here too and not just when
    // the inputs change.
    disc_.frame(frames_->now());
    publish(wasTicking, wasTurn);
}

void ArtworkStageModel::publish(bool wasTicking, double wasTurn) {
    // The angle is announced before ticking, so a view that stops its animation on tickingChanged
    // has already been told of the final position.
    if (disc_.turn() != wasTurn)
        emit angleChanged();
    if (disc_.ticking() != wasTicking)
        emit tickingChanged();
}

}  // namespace lumora::ui
