/*
 * Keeps the equaliser state in step with the stored settings. A change makes an altered copy of
 * the current EqSettings, store() writes it as one batch, and rebuild() reads the rows back into
 * the two value holders that listeners watch. The user's presets travel separately, as one encoded
 * row written by writeUsers(). Changes to the rows from elsewhere reach the same rebuild() through
 * the notifiers, so the store is the source of truth and the holders only mirror it.
 */
#include "audio/engine/eq_settings.h"

#include "audio/engine/audio_engine.h"
#include "audio/engine/eq_math.h"
#include "core/app_logger.h"
#include "core/settings/setting_codec.h"
#include "core/settings/settings_state.h"

#include <QDateTime>

#include <algorithm>

namespace lumora::engine {

using settings::SettingRow;

// With the automatic preamp on, the stored preampDb is ignored but kept, so it applies again when
// the automatic one is switched off.
double EqSettings::effectivePreampDb() const noexcept {
    return autoPreamp ? eq_math::autoPreampDb(bands) : preampDb;
}

// Zero bands alone are not enough: with the automatic preamp off and preampDb at -3, the sound is
// still changed, so the result is false.
bool EqSettings::isFlat() const noexcept {
    return effectivePreampDb() == 0.0 &&
           std::all_of(bands.begin(), bands.end(), [](double b) { return b == 0.0; });
}

EqSettings EqSettings::withBands(std::vector<double> next) const {
    EqSettings copy = *this;
    copy.bands = std::move(next);
    copy.modified = true;
    return copy;
}

EqSettings EqSettings::withPreampDb(double db) const {
    EqSettings copy = *this;
    copy.preampDb = db;
    copy.modified = true;
    return copy;
}

EqSettings EqSettings::withAutoPreamp(bool value) const {
    EqSettings copy = *this;
    copy.autoPreamp = value;
    copy.modified = true;
    return copy;
}

EqSettings EqSettings::withPreset(const EqPreset& p) const {
    EqSettings copy = *this;
    copy.preset = p.id;
    copy.bands = p.bands;
    copy.preampDb = p.preampDb;
    copy.autoPreamp = p.autoPreamp;
    copy.modified = false;
    return copy;
}

EqSettings EqSettings::withPreamp(double db) const {
    return withPreampDb(eq_math::clampPreamp(db));
}

// A bad index returns an unchanged copy with its modified flag as it was. A valid index sets the
// flag even when the gain equals the old one.
EqSettings EqSettings::withBand(int index, double gain) const {
    if (index < 0 || index >= int(bands.size()))
        return *this;
    std::vector<double> next = bands;
    next[size_t(index)] = eq_math::clampGain(gain);
    return withBands(std::move(next));
}

EqSettingsController::EqSettingsController(settings::SettingsState& state, Clock now,
                                           QObject* parent)
    : QObject(parent),
      settingsState_(state),
      now_(now ? std::move(now) : [] { return QDateTime::currentMSecsSinceEpoch(); }) {
    // The user presets must be in place before build(), which looks in users_ to decide whether
    // the stored preset id is known.
    users_.set(eq_presets::decodeUser(
        settings::asString(state.notifier(SettingRow::eqUserPresets).value()).value_or(QString())));
    state_.set(build());
    for (SettingRow row :
         {SettingRow::eqEnabled, SettingRow::eqPreset, SettingRow::eqBands, SettingRow::eqPreamp,
          SettingRow::eqAutoPreamp, SettingRow::eqModified, SettingRow::eqUserPresets}) {
        connect(&state.notifier(row), &settings::SettingNotifier::valueChanged, this,
                [this] { rebuild(); });
    }
}

// Decodes the user presets before building the state, for the same reason as in the constructor.
// While store() is writing, the calls that the individual rows set off return at once.
void EqSettingsController::rebuild() {
    if (writing_)
        return;
    users_.set(eq_presets::decodeUser(
        settings::asString(settingsState_.notifier(SettingRow::eqUserPresets).value())
            .value_or(QString())));
    state_.set(build());
}

// Each row that is absent or of the wrong type falls back to its own default, so one bad row does
// not discard the others.
EqSettings EqSettingsController::build() const {
    auto& s = settingsState_;
    EqSettings out;
    const auto bands = settings::EqBandsCodec::decode(
        settings::asString(s.notifier(SettingRow::eqBands).value()).value_or(QString()));
    out.bands = bands ? *bands : std::vector<double>(kEqBandCount, 0.0);
    const QString stored =
        settings::asString(s.notifier(SettingRow::eqPreset).value()).value_or(QString());
    const bool known = eq_presets::isBuiltIn(stored) ||
                       std::any_of(users_.value().begin(), users_.value().end(),
                                   [&](const EqPreset& p) { return p.id == stored; });
    // An id that is neither built in nor among the user's presets reads as "flat", while the
    // stored bands are still used as they are.
    out.preset = known ? stored : QStringLiteral("flat");
    out.enabled = settings::asBool(s.notifier(SettingRow::eqEnabled).value()).value_or(false);
    out.preampDb = settings::asDouble(s.notifier(SettingRow::eqPreamp).value()).value_or(0.0);
    out.autoPreamp = settings::asBool(s.notifier(SettingRow::eqAutoPreamp).value()).value_or(true);
    out.modified = settings::asBool(s.notifier(SettingRow::eqModified).value()).value_or(false);
    return out;
}

// Leaves out eqEnabled, which setEnabled() writes alone, so changing bands or presets never
// switches the equaliser on or off.
void EqSettingsController::store(const EqSettings& next) {
    auto& s = settingsState_;
    writing_ = true;
    // One store write: a band batch is a single rewrite of the settings file.
    const Result<void> r = s.setAll({
        {SettingRow::eqPreset, next.preset},
        {SettingRow::eqBands, settings::EqBandsCodec::encode(next.bands)},
        {SettingRow::eqPreamp, next.preampDb},
        {SettingRow::eqAutoPreamp, next.autoPreamp},
        {SettingRow::eqModified, next.modified},
    });
    writing_ = false;
    if (!r.ok())
        appLogger().warning(QStringLiteral("Could not save equaliser settings"), r.error().message);
    // Runs after a failed write too, so the holders show what the store really has and not what
    // was asked for. It must follow the clearing of writing_, or it would return without doing
    // anything.
    rebuild();
}

void EqSettingsController::writeUsers(const QList<EqPreset>& presets) {
    const Result<void> r =
        settingsState_.notifier(SettingRow::eqUserPresets).set(eq_presets::encodeUser(presets));
    if (!r.ok())
        appLogger().warning(QStringLiteral("Could not save equaliser presets"), r.error().message);
}

void EqSettingsController::setEnabled(bool enabled) {
    const Result<void> r = settingsState_.notifier(SettingRow::eqEnabled).set(enabled);
    if (!r.ok())
        appLogger().warning(QStringLiteral("Could not save equaliser settings"), r.error().message);
}

void EqSettingsController::setPreset(const QString& id) {
    if (const auto preset = presetById(id))
        store(settings().withPreset(*preset));
}

void EqSettingsController::setBand(int index, double gain) {
    store(settings().withBand(index, gain));
}

void EqSettingsController::setPreamp(double db) {
    store(settings().withPreamp(db));
}

void EqSettingsController::setAutoPreamp(bool value) {
    store(settings().withAutoPreamp(value));
}

// Works in two stages: a modified state goes back to its chosen preset, and a second call, now
// finding it unmodified, goes to Flat. A chosen preset that no longer exists also leads to Flat.
void EqSettingsController::resetToPreset() {
    const EqSettings& current = settings();
    EqPreset preset = eq_presets::flat();
    if (current.modified) {
        if (const auto chosen = presetById(current.preset))
            preset = *chosen;
    }
    store(current.withPreset(preset));
}

std::optional<EqPreset> EqSettingsController::presetById(const QString& id) const {
    if (const auto builtIn = eq_presets::byId(id))
        return builtIn;
    for (const EqPreset& p : users_.value()) {
        if (p.id == id)
            return p;
    }
    return std::nullopt;
}

// Gives the trimmed name or the reason it is refused. The preset whose id is "except" is left out
// of the comparison, so a rename may change just the case of its own name, such as "Night" to
// "night". The comparison covers the user's presets, not the built-in labels.
std::variant<QString, EqPresetError> EqSettingsController::validName(const QString& name,
                                                                     const QString& except) const {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return EqPresetError::nameEmpty;
    if (trimmed.size() > maxNameLength)
        return EqPresetError::nameTooLong;
    for (const EqPreset& p : users_.value()) {
        if (p.id != except && p.name && p.name->compare(trimmed, Qt::CaseInsensitive) == 0)
            return EqPresetError::nameTaken;
    }
    return trimmed;
}

std::variant<EqPreset, EqPresetError> EqSettingsController::findUser(const QString& id) const {
    if (eq_presets::isBuiltIn(id))
        return EqPresetError::builtIn;
    for (const EqPreset& p : users_.value()) {
        if (p.id == id)
            return p;
    }
    return EqPresetError::notFound;
}

// The current sound becomes a new preset and is then selected, which clears the modified flag. A
// full list is reported before the name is looked at.
EqPresetResult EqSettingsController::saveAsUserPreset(const QString& name) {
    if (users_.value().size() >= eq_presets::maxUserPresets)
        return EqPresetResult::failed(EqPresetError::full);
    const auto valid = validName(name, QString());
    if (const auto* error = std::get_if<EqPresetError>(&valid))
        return EqPresetResult::failed(*error);
    qint64 stamp = now_();
    auto taken = [this](const QString& id) {
        return std::any_of(users_.value().begin(), users_.value().end(),
                           [&](const EqPreset& p) { return p.id == id; });
    };
    // Two saves in the same millisecond, or a clock set back, could repeat an id, so the number
    // moves up until it is free: with user_1000 taken, the new preset gets user_1001.
    while (taken(QStringLiteral("user_") + QString::number(stamp)))
        ++stamp;
    const EqSettings& current = settings();
    const EqPreset preset{QStringLiteral("user_") + QString::number(stamp),
                          std::get<QString>(valid), current.bands, current.preampDb,
                          current.autoPreamp};
    QList<EqPreset> users = users_.value();
    users.append(preset);
    // Worked out before writeUsers(), because that write can rebuild the state that "current"
    // refers to. The list is written before the selection so that build() recognises the new id;
    // the other way round the state would briefly read as "flat".
    const EqSettings next = settings().withPreset(preset);
    writeUsers(users);
    store(next);
    return {preset.id, std::nullopt};
}

EqPresetResult EqSettingsController::renameUserPreset(QString id, const QString& name) {
    const auto found = findUser(id);
    if (const auto* error = std::get_if<EqPresetError>(&found))
        return EqPresetResult::failed(*error);
    const auto valid = validName(name, id);
    if (const auto* error = std::get_if<EqPresetError>(&valid))
        return EqPresetResult::failed(*error);
    QList<EqPreset> users = users_.value();
    for (EqPreset& p : users) {
        if (p.id == id)
            p.name = std::get<QString>(valid);
    }
    writeUsers(users);
    return {id, std::nullopt};
}

// Keeps the preset's id and name and replaces its sound with the current one, then selects it,
// even if another preset was chosen before.
EqPresetResult EqSettingsController::overwriteUserPreset(QString id) {
    const auto found = findUser(id);
    if (const auto* error = std::get_if<EqPresetError>(&found))
        return EqPresetResult::failed(*error);
    EqPreset copy = std::get<EqPreset>(found);
    const EqSettings current = settings();
    copy.bands = current.bands;
    copy.preampDb = current.preampDb;
    copy.autoPreamp = current.autoPreamp;
    QList<EqPreset> users = users_.value();
    for (EqPreset& p : users) {
        if (p.id == id)
            p = copy;
    }
    writeUsers(users);
    store(current.withPreset(copy));
    return {id, std::nullopt};
}

EqPresetResult EqSettingsController::deleteUserPreset(QString id) {
    const auto found = findUser(id);
    if (const auto* error = std::get_if<EqPresetError>(&found))
        return EqPresetResult::failed(*error);
    QList<EqPreset> users = users_.value();
    users.removeIf([&](const EqPreset& p) { return p.id == id; });
    // A copy taken before the write: once the preset has left the list, a rebuild reports "flat"
    // as the chosen id, and the comparison below would miss that the deleted preset was in use.
    const EqSettings current = settings();
    writeUsers(users);
    if (current.preset == id)
        store(current.withPreset(eq_presets::flat()));
    return {id, std::nullopt};
}

// The engine gets the complete settings each time, not a difference, so it need not remember
// earlier values. The listener refers to the engine directly.
void bindEqualizer(EqSettingsController& controller, AudioEngine& engine) {
    engine.setEq(controller.settings());
    controller.holder().listen(&engine, [&engine](const EqSettings& s) { engine.setEq(s); });
}

}  // namespace lumora::engine
