#pragma once

#include "audio/engine/eq_presets.h"
#include "core/value_holder.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace lumora::settings {
class SettingsState;
}

namespace lumora::engine {

class AudioEngine;

// The equaliser: ten band gains with a preamp, and the preset they came from. Kept and
// stored, though the desktop engine plays without it.
struct EqSettings {
    bool enabled = false;
    QString preset = QStringLiteral("flat");
    std::vector<double> bands = std::vector<double>(10, 0.0);
    double preampDb = 0.0;
    bool autoPreamp = true;
    // The bands, preamp or auto flag changed after the preset was chosen.
    bool modified = false;

    double effectivePreampDb() const noexcept;
    bool isFlat() const noexcept;
    bool isActive() const noexcept { return enabled && !isFlat(); }

    EqSettings withBands(std::vector<double> next) const;
    EqSettings withPreampDb(double db) const;
    EqSettings withAutoPreamp(bool value) const;
    // Takes the preset's id, bands, preamp and auto flag; no longer modified.
    EqSettings withPreset(const EqPreset& preset) const;
    // The preamp limited to -12..0 dB.
    EqSettings withPreamp(double db) const;
    // Unchanged for an index outside the bands, else the gain limited to -12..12 dB.
    EqSettings withBand(int index, double gain) const;

    friend bool operator==(const EqSettings&, const EqSettings&) = default;
};

enum class EqPresetError { builtIn, nameEmpty, nameTooLong, nameTaken, notFound, full };

// The id of the preset an operation affected, or why it did nothing.
struct EqPresetResult {
    QString id;
    std::optional<EqPresetError> error;

    bool ok() const noexcept { return !error; }
    static EqPresetResult failed(EqPresetError e) { return {QString(), e}; }
    friend bool operator==(const EqPresetResult&, const EqPresetResult&) = default;
};

// The equaliser state as the stored settings give it, and the operations the pages use
// to change it. Every change goes to the store; the state is rebuilt from it.
class EqSettingsController final : public QObject {
    Q_OBJECT

public:
    static constexpr int maxNameLength = 40;
    using Clock = std::function<qint64()>;  // milliseconds since the Unix epoch

    explicit EqSettingsController(settings::SettingsState& state, Clock now = {},
                                  QObject* parent = nullptr);

    const EqSettings& settings() const noexcept { return state_.value(); }
    ValueHolder<EqSettings>& holder() noexcept { return state_; }
    // A snapshot, not a reference into the holder: every preset write replaces the list, and
    // a caller may go on reading what it took (a range-for that deletes as it goes).
    QList<EqPreset> userPresets() const { return users_.value(); }
    ValueHolder<QList<EqPreset>>& userPresetsHolder() noexcept { return users_; }

    void setEnabled(bool enabled);
    void setPreset(const QString& id);
    void setBand(int index, double gain);
    void setPreamp(double db);
    void setAutoPreamp(bool value);
    // Back to the chosen preset when modified, else to Flat.
    void resetToPreset();
    EqPresetResult saveAsUserPreset(const QString& name);
    // The id is taken by value: it may have been read from the list these calls replace.
    EqPresetResult renameUserPreset(QString id, const QString& name);
    EqPresetResult overwriteUserPreset(QString id);
    EqPresetResult deleteUserPreset(QString id);
    std::optional<EqPreset> presetById(const QString& id) const;

private:
    EqSettings build() const;
    void rebuild();
    void store(const EqSettings& next);
    void writeUsers(const QList<EqPreset>& presets);
    std::variant<QString, EqPresetError> validName(const QString& name,
                                                   const QString& except) const;
    std::variant<EqPreset, EqPresetError> findUser(const QString& id) const;

    settings::SettingsState& settingsState_;
    Clock now_;
    // Set while several settings are written, so that listeners see only the whole
    // result and never a preset with the previous preset's bands.
    bool writing_ = false;
    ValueHolder<QList<EqPreset>> users_;
    ValueHolder<EqSettings> state_;
};

// Hands the engine the current equaliser settings and every later change.
void bindEqualizer(EqSettingsController& controller, AudioEngine& engine);

}  // namespace lumora::engine
