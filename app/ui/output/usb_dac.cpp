#include "ui/output/usb_dac.h"

#include "audio/platform_clients/mobile_audio_clients.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"

namespace lumora::ui {

UsbDacConnected::UsbDacConnected(ValueHolder<UsbDacInfo>& dac, QObject* parent)
    : QObject(parent), holder_(dac.value().connected) {
    dac.listen(this, [this](const UsbDacInfo& info) { holder_.set(info.connected); });
}

void setUsbExclusive(settings::SettingsState& settings, bool value, bool dacConnected) {
    // The permission request answers at once here (nothing on the desktop drives a USB
    // DAC); its answer does not change what is stored.
    if (value && dacConnected)
        (void)audio::mobile_clients::requestUsbPermission(QString());
    (void)settings.notifier(settings::SettingRow::usbExclusive).set(settings::SettingValue(value));
}

}  // namespace lumora::ui
