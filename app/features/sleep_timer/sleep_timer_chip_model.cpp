/*
 * Turns the sleep timer's state into what a small chip shows, and opens the timer's sheet on
 * request. bind stores the container, subscribes to the timer and to language changes, then takes
 * over the current state through follow, which later timer updates also pass through. The single
 * signal changed covers all the properties, so one emission makes bindings read them again.
 */
#include "features/sleep_timer/sleep_timer_chip_model.h"

#include "core/service_container.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"
#include "ui/sheets/track_actions.h"

namespace lumora::sleep_timer {

SleepTimerChipModel::SleepTimerChipModel(QObject* parent) : QObject(parent) {}

void SleepTimerChipModel::bind(ServiceContainer& services) {
    services_ = &services;
    auto& controller = services.get<audio::SleepTimerController>();
    controller.stateHolder().listen(this, [this](const audio::SleepTimerState& s) { follow(s); });
    connect(&services.get<l10n::LanguageController>(), &l10n::LanguageController::languageChanged,
            this, &SleepTimerChipModel::changed);
    // Picks up a timer that already runs at bind; a state equal to the defaults emits nothing.
    follow(controller.state());
}

bool SleepTimerChipModel::showsCountdown() const noexcept {
    return mode_ != audio::SleepTimerMode::endOfTrack && mode_ != audio::SleepTimerMode::fading &&
           endsAt_.has_value();
}

// Fading gets its own text only with a known end; the other cases without a countdown read as end
// of track.
QString SleepTimerChipModel::label() const {
    if (!services_ || !shown() || showsCountdown())
        return {};
    const l10n::AppLocalizations l10n = services_->get<l10n::LanguageController>().localizations();
    if (mode_ == audio::SleepTimerMode::fading && endsAt_)
        return l10n.text("player.sleep.fading");
    return l10n.text("player.sleep.endOfTrack");
}

QColor SleepTimerChipModel::fillColor(const QColor& primary) const {
    QColor fill = primary;
    // Replaces primary's own alpha instead of scaling it.
    fill.setAlphaF(0.24f);
    return fill;
}

QColor SleepTimerChipModel::contentColor(const QColor& primary, bool dark) const {
    if (!dark)
        return primary;
    constexpr double kTowardWhite = 0.45;
    // Moves a channel 45% of the way to white: 0.2 becomes 0.2 + 0.8 * 0.45 = 0.56.
    auto mix = [](double c) { return c + (1.0 - c) * kTowardWhite; };
    return QColor::fromRgbF(static_cast<float>(mix(primary.redF())),
                            static_cast<float>(mix(primary.greenF())),
                            static_cast<float>(mix(primary.blueF())), primary.alphaF());
}

void SleepTimerChipModel::open() {
    if (!services_ || !services_->isDeclared<ui::SleepTimerSheetOpener>())
        return;
    if (const auto& open = services_->get<ui::SleepTimerSheetOpener>().open)
        open(this);
}

void SleepTimerChipModel::componentComplete() {
    // An earlier explicit bind wins, so the subscriptions are not made twice.
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

void SleepTimerChipModel::follow(const audio::SleepTimerState& state) {
    if (state.mode == mode_ && state.endsAt == endsAt_)
        return;
    mode_ = state.mode;
    endsAt_ = state.endsAt;
    emit changed();
}

}  // namespace lumora::sleep_timer
