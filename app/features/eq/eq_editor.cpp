/*
 * Shows equaliser edits at once in a live copy and passes them to the settings controller in
 * batches. The first edit is written immediately and starts a cooldown; edits made during it wait,
 * one value per band, until it ends or release() flushes them. Stored changes are copied back only
 * while idle, so a slider in motion is not pulled back to an older value.
 */
#include "features/eq/eq_editor.h"

#include "audio/engine/eq_math.h"
#include "audio/player/clock.h"

#include <algorithm>

namespace lumora::eq {

using engine::EqSettings;

EqEditor::EqEditor(engine::EqSettingsController& controller, player::Clock& clock, QObject* parent)
    : QObject(parent),
      controller_(controller),
      live_(controller.settings()),
      cooldown_(clock.createTimer()) {
    connect(&controller_.holder(), &ValueHolderBase::changed, this, &EqEditor::storedChanged);
}

EqEditor::~EqEditor() {
    cooldown_->stop();
}

bool EqEditor::idle() const noexcept {
    return !cooldown_->isActive() && pendingBands_.empty() && !pendingPreamp_ &&
           writesInFlight_ == 0;
}

void EqEditor::changeBand(int index, double gain) {
    const EqSettings& shown = live_.value();
    if (index < 0 || index >= static_cast<int>(shown.bands.size()))
        return;
    gain = engine::eq_math::clampGain(gain);
    if (shown.bands[static_cast<size_t>(index)] == gain)
        return;
    live_.set(shown.withBand(index, gain));
    // Only the latest gain of a band is kept: moves to 1, 2 and 3 dB within one cooldown leave a
    // single write of 3.
    auto pending = std::find_if(pendingBands_.begin(), pendingBands_.end(),
                                [index](const auto& entry) { return entry.first == index; });
    if (pending != pendingBands_.end())
        pending->second = gain;
    else
        pendingBands_.emplace_back(index, gain);
    if (!cooldown_->isActive())
        flush(true);
}

void EqEditor::changePreamp(double db) {
    db = engine::eq_math::clampPreamp(db);
    const EqSettings& shown = live_.value();
    // With the automatic preamp on, even an equal value goes through, because setting it by hand
    // also switches the automatic off.
    if (!shown.autoPreamp && shown.preampDb == db)
        return;
    live_.set(shown.withAutoPreamp(false).withPreamp(db));
    pendingPreamp_ = db;
    if (!cooldown_->isActive())
        flush(true);
}

void EqEditor::release() {
    flush(false);
}

void EqEditor::setAutoPreamp(bool on) {
    // A waiting manual preamp must be written first; left pending, its later write would switch
    // the automatic preamp off again.
    release();
    controller_.setAutoPreamp(on);
}

void EqEditor::setEnabled(bool on) {
    controller_.setEnabled(on);
}

void EqEditor::reset() {
    // Flushed first, so that no waiting band edit lands on top of the restored preset.
    release();
    controller_.resetToPreset();
}

void EqEditor::flush(bool cooldown) {
    cooldown_->stop();
    auto bands = std::exchange(pendingBands_, {});
    auto preamp = std::exchange(pendingPreamp_, std::nullopt);
    if (bands.empty() && !preamp)
        return;
    // The cooldown runs before the batch, so the batch's end does not count as idle.
    if (cooldown)
        cooldown_->start(kCooldown, false, [this] { cooldownEnded(); });
    write(std::move(bands), preamp);
}

void EqEditor::write(std::vector<std::pair<int, double>> bands, std::optional<double> preamp) {
    ++writesInFlight_;
    // Counts the batch down on every way out, exceptions included. While it is counted, the
    // controller's change signals do not copy a half-written batch into the live value.
    struct InFlight {
        EqEditor* editor;
        ~InFlight() {
            --editor->writesInFlight_;
            if (editor->idle())
                editor->adoptStored();
        }
    } inFlight{this};
    for (const auto& [index, gain] : bands)
        controller_.setBand(index, gain);
    if (preamp) {
        if (controller_.settings().autoPreamp)
            controller_.setAutoPreamp(false);
        controller_.setPreamp(*preamp);
    }
}

void EqEditor::cooldownEnded() {
    if (!pendingBands_.empty() || pendingPreamp_)
        flush(true);
    else if (idle())
        adoptStored();
}

void EqEditor::adoptStored() {
    live_.set(controller_.settings());
}

void EqEditor::storedChanged() {
    if (idle())
        adoptStored();
}

}  // namespace lumora::eq
