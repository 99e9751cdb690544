#include "core/settings/setting_notifier.h"

namespace lumora::settings {

SettingNotifier::SettingNotifier(const SettingDef& def, PreferenceStore& store,
                                 const TimerFactory& timers, QObject* parent)
    : QObject(parent), def_(def), store_(store), debounce_(timers()), value_(def.read(store)) {}

SettingNotifier::~SettingNotifier() {
    commit();
}

void SettingNotifier::publish(SettingValue value) {
    if (value == value_)
        return;
    value_ = std::move(value);
    emit valueChanged();
}

Result<void> SettingNotifier::writeThrough(const SettingValue& value) {
    Result<void> r = def_.write(store_, value);
    if (!r) {
        // The store keeps its previous value; show that rather than a value that
        // would be gone at the next start.
        publish(def_.read(store_));
    }
    return r;
}

Result<void> SettingNotifier::set(const SettingValue& value) {
    const SettingValue v = def_.normalize(value);
    debounce_->stop();
    dirty_ = false;
    publish(v);
    return writeThrough(v);
}

void SettingNotifier::setDebounced(const SettingValue& value) {
    SettingValue v = def_.normalize(value);
    publish(v);
    pending_ = std::move(v);
    dirty_ = true;
    debounce_->start(kDebounce, [this] { flush(); });
}

void SettingNotifier::commit() {
    debounce_->stop();
    flush();
}

void SettingNotifier::adoptStored(const SettingValue& value) {
    debounce_->stop();
    dirty_ = false;
    publish(def_.normalize(value));
}

void SettingNotifier::flush() {
    if (!dirty_)
        return;
    dirty_ = false;
    // A failure was logged by the store and the value resynchronised; nobody waits.
    (void)writeThrough(pending_);
}

}  // namespace lumora::settings
