#pragma once

#include "core/result.h"
#include "core/settings/one_shot_timer.h"
#include "core/settings/preference_store.h"
#include "core/settings/setting_def.h"

#include <QObject>
#include <QVariant>

#include <chrono>

namespace lumora::settings {

// Holds the current value of one setting: read from the store when created, changed
// only through set() and setDebounced(), and written back at once or, for values that
// change while the user drags, 300 ms after the last change.
//
// A write the store refuses is not passed off as done: set() returns the error and
// the held value goes back to what the store still has.
class SettingNotifier final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ variantValue NOTIFY valueChanged)

public:
    static constexpr std::chrono::milliseconds kDebounce{300};

    SettingNotifier(const SettingDef& def, PreferenceStore& store, const TimerFactory& timers,
                    QObject* parent = nullptr);
    // Writes a pending dragged value before going.
    ~SettingNotifier() override;

    const SettingDef& def() const noexcept { return def_; }
    const SettingValue& value() const noexcept { return value_; }
    QVariant variantValue() const { return toVariant(value_); }

    // Publishes the normalised value and writes it now; drops a pending dragged value.
    Result<void> set(const SettingValue& value);
    // Publishes the normalised value now and writes it once changes pause.
    void setDebounced(const SettingValue& value);
    // Writes a pending dragged value now.
    void commit();
    // Publishes a value the store already holds, written together with other settings;
    // drops a pending dragged value.
    void adoptStored(const SettingValue& value);

    bool hasPendingWrite() const noexcept { return dirty_; }

signals:
    void valueChanged();

private:
    void publish(SettingValue value);
    Result<void> writeThrough(const SettingValue& value);
    void flush();

    const SettingDef& def_;
    PreferenceStore& store_;
    std::unique_ptr<OneShotTimer> debounce_;
    SettingValue value_;
    SettingValue pending_;
    bool dirty_ = false;
};

}  // namespace lumora::settings
