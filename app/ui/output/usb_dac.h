#pragma once

#include "core/value_holder.h"

#include <QObject>
#include <QString>

namespace lumora::settings {
class SettingsState;
}

namespace lumora::ui {

// The USB DAC the USB engine drives: whether one is connected, and its name.
struct UsbDacInfo {
    bool connected = false;
    QString name;

    friend bool operator==(const UsbDacInfo&, const UsbDacInfo&) = default;
};

// The connected USB DAC. Only the mobile build has a USB engine; without one this is
// "not connected" with an empty name, once and for good.
class UsbDacEntry final {
public:
    ValueHolder<UsbDacInfo>& holder() noexcept { return holder_; }
    const UsbDacInfo& value() const noexcept { return holder_.value(); }

private:
    ValueHolder<UsbDacInfo> holder_;
};

// Whether a USB DAC is connected, following the DAC entry.
class UsbDacConnected final : public QObject {
public:
    explicit UsbDacConnected(ValueHolder<UsbDacInfo>& dac, QObject* parent = nullptr);

    ValueHolder<bool>& holder() noexcept { return holder_; }
    bool value() const noexcept { return holder_.value(); }

private:
    ValueHolder<bool> holder_;
};

// Switches USB exclusive output. Switching on with a DAC connected first asks the USB
// engine for permission (at most 30 seconds, every answer ignored), where there is one;
// then the setting takes the value.
void setUsbExclusive(settings::SettingsState& settings, bool value, bool dacConnected);

}  // namespace lumora::ui
