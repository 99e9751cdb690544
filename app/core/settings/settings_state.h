#pragma once

#include "core/settings/one_shot_timer.h"
#include "core/settings/preference_store.h"
#include "core/settings/setting_notifier.h"
#include "core/settings/setting_rows.h"

#include <QObject>

#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace lumora::settings {

// True in a build made for debugging.
constexpr bool isDebugBuild() noexcept {
#ifndef NDEBUG
    return true;
#else
    return false;
#endif
}

class SettingsState;

struct SettingsStateOptions {
    TimerFactory timers = qtTimerFactory();
    bool debugBuild = isDebugBuild();
};

// Whether a row's control accepts input; follows the settings its condition reads.
class SettingEnabled final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool value READ value NOTIFY changed)

public:
    SettingEnabled(const SettingDef& def, SettingsState& state, QObject* parent = nullptr);

    bool value() const noexcept { return value_; }

signals:
    void changed();

private:
    void recompute();

    const SettingDef& def_;
    SettingsState& state_;
    std::set<QString> watched_;
    bool value_ = true;
};

// Developer tools are on in a debug build, or while developer mode is on.
class DeveloperTools final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool value READ value NOTIFY changed)

public:
    DeveloperTools(bool debugBuild, SettingNotifier& developerMode, QObject* parent = nullptr);

    bool value() const noexcept { return value_; }

signals:
    void changed();

private:
    void recompute();

    bool debugBuild_;
    SettingNotifier& developerMode_;
    bool value_ = false;
};

// The run-time side of the settings: one notifier and one enabled state per
// definition, created on first use, and the developer-tools switch. UI thread only.
class SettingsState final : public QObject {
    Q_OBJECT

public:
    using Options = SettingsStateOptions;

    explicit SettingsState(PreferenceStore& store, Options options = {}, QObject* parent = nullptr);
    ~SettingsState() override;

    PreferenceStore& store() noexcept { return store_; }

    SettingNotifier& notifier(const SettingDef& def);
    SettingNotifier& notifier(SettingRow row) { return notifier(setting(row)); }
    SettingEnabled& enabled(const SettingDef& def);
    DeveloperTools& developerTools();

    // Sets several settings in one store write, then each notifier publishes its new
    // value. A write the store refuses changes none of them, and each notifier shows
    // what the store still has.
    Result<void> setAll(std::initializer_list<std::pair<SettingRow, SettingValue>> changes);

    // The current value of any declared setting, by id (no value for an unknown id).
    SettingValue valueOf(QStringView id);
    SettingReader reader() {
        return [this](QStringView id) { return valueOf(id); };
    }

private:
    PreferenceStore& store_;
    Options options_;
    std::map<QString, std::unique_ptr<SettingNotifier>> notifiers_;
    std::map<QString, std::unique_ptr<SettingEnabled>> enabled_;
    std::unique_ptr<DeveloperTools> developerTools_;
};

}  // namespace lumora::settings
