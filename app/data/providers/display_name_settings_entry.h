#pragma once

#include "core/value_holder.h"
#include "domain/display_name.h"

namespace lumora {

class ServiceContainer;

namespace settings {
class SettingNotifier;
class SettingsState;
}  // namespace settings

// How names are shown, from the name-mode and automatic-reading settings; a new value
// whenever either setting changes. An unknown stored mode reads as the default.
class DisplayNameSettingsEntry final {
public:
    DisplayNameSettingsEntry(settings::SettingNotifier& mode,
                             settings::SettingNotifier& showAutoHanViet);
    explicit DisplayNameSettingsEntry(settings::SettingsState& settings);
    DisplayNameSettingsEntry(const DisplayNameSettingsEntry&) = delete;
    DisplayNameSettingsEntry& operator=(const DisplayNameSettingsEntry&) = delete;

    ValueHolder<DisplayNameSettings>& holder() noexcept { return holder_; }
    const DisplayNameSettings& value() const noexcept { return holder_.value(); }

private:
    DisplayNameSettings read() const;

    settings::SettingNotifier& mode_;
    settings::SettingNotifier& showAutoHanViet_;
    QObject context_;
    ValueHolder<DisplayNameSettings> holder_;
};

// Needs the settings entries of declareSettingsServices.
void declareDisplayNameSettingsEntry(ServiceContainer& container);

}  // namespace lumora
