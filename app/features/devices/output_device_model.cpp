/*
 * Merges the USB engine's DACs and the system's audio routes into one list of outputs and finds
 * the entry that sound goes to. mergeOutputs() lists the DACs first, then lets each route join a
 * DAC, add an entry or drop out as a duplicate. currentOutputIndex() searches the merged list,
 * with routeIsDevice() as the test for a match when USB isn't in exclusive use. The functions keep
 * no state, so an index holds only for the list it was computed from.
 */
#include "features/devices/output_device_model.h"

#include <QSet>

#include <algorithm>

namespace lumora::devices {

namespace {

using audio::AudioRoute;
using audio::AudioRouteType;

// Names compare as the user reads them: case and outer blanks aside.
bool sameName(const QString& a, const QString& b) {
    return a.trimmed().toLower() == b.trimmed().toLower();
}

bool isUsbRoute(AudioRouteType type) noexcept {
    return type == AudioRouteType::usb || type == AudioRouteType::usbHeadset;
}

// The fallback key joins the two numbers in decimal, so vendor 1 and product 2 give "1:2". The
// name serves only when both numbers are zero, and DACs with the same key become one entry.
QString dacKey(const audio::UsbDac& dac) {
    if (!dac.key.isEmpty())
        return dac.key;
    if (dac.vendorId != 0 || dac.productId != 0)
        return QStringLiteral("%1:%2").arg(dac.vendorId).arg(dac.productId);
    return dac.name.toLower();
}

void addOther(QList<OutputDevice>& others, OutputKind kind, const AudioRoute& route) {
    // A device has one speaker entry whatever its routes are called; for other kinds a route is a
    // duplicate only if both kind and name match.
    const bool taken = std::any_of(others.begin(), others.end(), [&](const OutputDevice& o) {
        return o.kind == kind && (kind == OutputKind::speaker || sameName(o.name, route.name));
    });
    if (!taken)
        others.append({kind, route.name, route});
}

}  // namespace

std::optional<OutputKind> outputKindOf(AudioRouteType type) noexcept {
    switch (type) {
        case AudioRouteType::usb:
            return OutputKind::usbDac;
        // Listed as wired although isUsbRoute() counts it as USB, so mergeOutputs() first tries to
        // match it to a DAC, and routeIsDevice() has to treat it apart.
        case AudioRouteType::usbHeadset:
        case AudioRouteType::wired:
            return OutputKind::wired;
        case AudioRouteType::bluetoothA2dp:
        case AudioRouteType::bluetoothLe:
            return OutputKind::bluetooth;
        case AudioRouteType::hdmi:
            return OutputKind::hdmi;
        case AudioRouteType::speaker:
            return OutputKind::speaker;
        case AudioRouteType::other:
            break;
    }
    return std::nullopt;
}

QList<OutputDevice> mergeOutputs(bool dacConnected, const QString& dacName,
                                 const QList<audio::UsbDac>& dacs,
                                 const QList<AudioRoute>& routes) {
    QList<OutputDevice> usb;
    QSet<QString> keys;
    for (const audio::UsbDac& dac : dacs) {
        const QString key = dacKey(dac);
        if (keys.contains(key))
            continue;
        keys.insert(key);
        usb.append({OutputKind::usbDac, dac.name, std::nullopt});
    }

    QList<OutputDevice> others;
    for (const AudioRoute& route : routes) {
        const std::optional<OutputKind> kind = outputKindOf(route.type);
        if (!kind)
            continue;
        if (isUsbRoute(route.type)) {
            auto found = std::find_if(usb.begin(), usb.end(), [&](const OutputDevice& d) {
                return sameName(d.name, route.name);
            });
            const bool plainUsb = route.type == AudioRouteType::usb;
            // The system may name a DAC differently from the USB engine, so a plain USB route
            // joins the sole USB entry even when the names differ. With two entries and no
            // matching name it can't be told which is meant, and the route gets its own entry.
            if (found == usb.end() && plainUsb && usb.size() == 1)
                found = usb.begin();
            // The entry keeps its DAC name and takes the route's only if it has none. Storing the
            // route marks the DAC as one the system can also play through.
            if (found != usb.end()) {
                *found = {OutputKind::usbDac, found->name.isEmpty() ? route.name : found->name,
                          route};
                continue;
            }
            if (plainUsb) {
                usb.append({OutputKind::usbDac, route.name, route});
                continue;
            }
            // A USB headset no DAC names is listed with the wired headphones.
        }
        addOther(others, *kind, route);
    }

    // Tested after the routes, because a USB route may already have supplied the entry; adding one
    // earlier could list the DAC twice.
    if (usb.isEmpty() && dacConnected)
        usb.append({OutputKind::usbDac, dacName, std::nullopt});
    // Compares by the enumerators' order, so reordering OutputKind reorders the list. The stable
    // sort keeps routes of one kind in the order the system gave them.
    std::stable_sort(others.begin(), others.end(),
                     [](const OutputDevice& a, const OutputDevice& b) { return a.kind < b.kind; });
    return usb + others;
}

std::optional<int> currentOutputIndex(const QList<OutputDevice>& outputs, const QString& dacName,
                                      const std::optional<AudioRoute>& route, bool usbActive) {
    if (usbActive) {
        // The first DAC is remembered but not returned at once, as a later one may match the name.
        std::optional<int> first;
        for (int i = 0; i < outputs.size(); ++i) {
            if (outputs[i].kind != OutputKind::usbDac)
                continue;
            if (!dacName.isEmpty() && sameName(outputs[i].name, dacName))
                return i;
            if (!first)
                first = i;
        }
        return first;
    }
    if (!route)
        return std::nullopt;
    for (int i = 0; i < outputs.size(); ++i) {
        if (routeIsDevice(*route, outputs[i]))
            return i;
    }
    return std::nullopt;
}

bool routeIsDevice(const AudioRoute& route, const OutputDevice& device) {
    if (isUsbRoute(route.type)) {
        // A USB route matches whichever DAC entry is tested, regardless of name, so with several
        // DACs the first one in the list is taken as current.
        if (device.kind == OutputKind::usbDac)
            return true;
        // Reached for entries that aren't DACs, such as a USB headset listed as wired. The stored
        // route's type keeps it apart from a plain wired output of the same name.
        return device.route && device.route->type == route.type &&
               sameName(device.name, route.name);
    }
    const std::optional<OutputKind> kind = outputKindOf(route.type);
    if (!kind || *kind != device.kind)
        return false;
    if (*kind == OutputKind::speaker)
        return true;
    return sameName(device.name, route.name);
}

}  // namespace lumora::devices
