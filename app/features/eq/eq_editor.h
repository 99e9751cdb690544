#pragma once

#include "audio/engine/eq_settings.h"
#include "core/value_holder.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace lumora::player {
class Clock;
class Timer;
}  // namespace lumora::player

namespace lumora::eq {

// The equaliser page's local copy of the settings, and how its edits reach the store:
// the first change at once, then at most one batch per cooldown, and what is pending at
// release without waiting. While nothing of its own is pending or being written, it
// takes over the stored settings, so a change made elsewhere shows at once.
class EqEditor final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kCooldown{100};

    EqEditor(engine::EqSettingsController& controller, player::Clock& clock,
             QObject* parent = nullptr);
    ~EqEditor() override;

    // The settings the page shows.
    const engine::EqSettings& live() const noexcept { return live_.value(); }
    ValueHolder<engine::EqSettings>& liveHolder() noexcept { return live_; }
    bool idle() const noexcept;

    // A band's new gain (already snapped); nothing when the shown gain is the same.
    void changeBand(int index, double gain);
    // The preamp slider's value; moving it switches Auto off.
    void changePreamp(double db);
    // Ends an action: what is pending is written now, with no cooldown after it.
    void release();
    void setAutoPreamp(bool on);
    void setEnabled(bool on);
    // Back to the preset (or Flat when not modified), after writing what is pending.
    void reset();

private:
    void flush(bool cooldown);
    void write(std::vector<std::pair<int, double>> bands, std::optional<double> preamp);
    void cooldownEnded();
    void adoptStored();
    void storedChanged();

    engine::EqSettingsController& controller_;
    ValueHolder<engine::EqSettings> live_;
    // Band index and gain, in the order the bands were first changed.
    std::vector<std::pair<int, double>> pendingBands_;
    std::optional<double> pendingPreamp_;
    std::unique_ptr<player::Timer> cooldown_;
    int writesInFlight_ = 0;
};

}  // namespace lumora::eq
