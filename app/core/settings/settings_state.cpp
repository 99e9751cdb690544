#include "core/settings/settings_state.h"

namespace lumora::settings {

SettingEnabled::SettingEnabled(const SettingDef& def, SettingsState& state, QObject* parent)
    : QObject(parent), def_(def), state_(state) {
    recompute();
}

void SettingEnabled::recompute() {
    if (!def_.enabledWhen) {
        value_ = true;
        return;
    }
    const SettingReader reader = [this](QStringView id) {
        const SettingDef* other = findSetting(id);
        if (!other)
            return SettingValue{};
        SettingNotifier& n = state_.notifier(*other);
        if (watched_.insert(other->id).second)
            connect(&n, &SettingNotifier::valueChanged, this, &SettingEnabled::recompute);
        return n.value();
    };
    const bool next = def_.enabledWhen(reader);
    if (next != value_) {
        value_ = next;
        emit changed();
    }
}

DeveloperTools::DeveloperTools(bool debugBuild, SettingNotifier& developerMode, QObject* parent)
    : QObject(parent), debugBuild_(debugBuild), developerMode_(developerMode) {
    if (!debugBuild_)
        connect(&developerMode_, &SettingNotifier::valueChanged, this, &DeveloperTools::recompute);
    recompute();
}

void DeveloperTools::recompute() {
    const bool next = debugBuild_ || asBool(developerMode_.value()).value_or(false);
    if (next != value_) {
        value_ = next;
        emit changed();
    }
}

SettingsState::SettingsState(PreferenceStore& store, Options options, QObject* parent)
    : QObject(parent), store_(store), options_(std::move(options)) {}

SettingsState::~SettingsState() {
    // Dependants first: they listen to the notifiers, which flush as they go.
    developerTools_.reset();
    enabled_.clear();
    notifiers_.clear();
}

SettingNotifier& SettingsState::notifier(const SettingDef& def) {
    auto& slot = notifiers_[def.id];
    if (!slot)
        slot = std::make_unique<SettingNotifier>(def, store_, options_.timers);
    return *slot;
}

SettingEnabled& SettingsState::enabled(const SettingDef& def) {
    auto& slot = enabled_[def.id];
    if (!slot)
        slot = std::make_unique<SettingEnabled>(def, *this);
    return *slot;
}

DeveloperTools& SettingsState::developerTools() {
    if (!developerTools_)
        developerTools_ = std::make_unique<DeveloperTools>(options_.debugBuild,
                                                           notifier(SettingRow::developerMode));
    return *developerTools_;
}

SettingValue SettingsState::valueOf(QStringView id) {
    const SettingDef* def = findSetting(id);
    return def ? notifier(*def).value() : SettingValue{};
}

}  // namespace lumora::settings
