/*
 * Builds the rows of the devices sheet and carries out a tap on one of them. refresh() merges the
 * USB DACs and system routes into outputs_, finds the current entry and derives the display rows
 * from both, so row i in rows_ is always outputs_[i]. select() relies on that match to turn a row
 * number back into an output. Choosing a DAC turns the USB exclusive setting on; choosing another
 * output turns it off if it is in use, waits, and then leaves the switch to the system's output
 * switcher. busy_ spans that wait and blocks further taps.
 */
#include "features/devices/devices_sheet_body.h"

#include "audio/engine/engine_providers.h"
#include "audio/player/clock.h"
#include "core/service_container.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "domain/audio_format.h"
#include "features/devices/devices_entries.h"
#include "features/devices/signal_path_card_model.h"
#include "l10n/language_controller.h"
#include "ui/output/usb_dac.h"
#include "ui/player/current_track_info.h"

#include <QVariantMap>

#include <chrono>

namespace lumora::devices {

namespace {

// How long select() waits between turning the USB exclusive setting off and going on to
// finishSelect().
constexpr std::chrono::milliseconds kUsbReleasePause{400};

QString nameOf(const l10n::AppLocalizations& l10n, const OutputDevice& entry) {
    // Checked before the name, so the speaker shows the translated text even when its route
    // carries a name. Other kinds fall back to a translated name only when theirs is blank.
    if (entry.kind == OutputKind::speaker)
        return l10n.text("devices.name.speaker");
    if (!entry.name.trimmed().isEmpty())
        return entry.name;
    switch (entry.kind) {
        case OutputKind::usbDac:
            return l10n.text("devices.name.usb");
        case OutputKind::wired:
            return l10n.text("devices.name.wired");
        case OutputKind::bluetooth:
            return l10n.text("devices.name.bluetooth");
        case OutputKind::hdmi:
            return l10n.text("devices.name.hdmi");
        case OutputKind::speaker:
            break;
    }
    return l10n.text("devices.name.speaker");
}

// For the DAC in exclusive use the line is built from the signal, and the output rate wins over
// the source rate: with sampleRate 44100 and outputSampleRate 96000 it shows 96000 in kHz, and a
// bit depth of 24 adds "24-bit". Missing values are left out. Other entries get a fixed text for
// their kind.
QString subtitleOf(const l10n::AppLocalizations& l10n, const OutputDevice& entry, bool activeUsb,
                   const std::optional<engine::SignalInfo>& signal) {
    if (activeUsb) {
        QStringList parts{l10n.text("devices.subtitle.usbExclusive")};
        const std::optional<int> rate =
            signal ? (signal->outputSampleRate ? signal->outputSampleRate : signal->sampleRate)
                   : std::nullopt;
        if (rate)
            parts << formatKhz(*rate) + QStringLiteral(" kHz");
        if (signal && signal->bitDepth)
            parts << QStringLiteral("%1-bit").arg(*signal->bitDepth);
        return parts.join(QStringLiteral(" · "));
    }
    switch (entry.kind) {
        case OutputKind::speaker:
            return l10n.text("devices.subtitle.speaker");
        case OutputKind::hdmi:
            return l10n.text("devices.subtitle.hdmi");
        case OutputKind::bluetooth:
            return l10n.text("devices.subtitle.bluetooth");
        case OutputKind::usbDac:
            // A DAC known from the DAC list alone has no route, and gets a different text from one
            // the system also offers as a route.
            return l10n.text(entry.route ? "devices.subtitle.usbRoute" : "devices.subtitle.usb");
        case OutputKind::wired:
            break;
    }
    return l10n.text("devices.subtitle.wired");
}

QString iconOf(OutputKind kind) {
    switch (kind) {
        case OutputKind::usbDac:
            return QStringLiteral("usb");
        case OutputKind::wired:
            return QStringLiteral("headphones");
        case OutputKind::bluetooth:
            return QStringLiteral("bluetooth_audio");
        case OutputKind::hdmi:
            return QStringLiteral("tv");
        case OutputKind::speaker:
            break;
    }
    return QStringLiteral("smartphone");
}

}  // namespace

DevicesSheetBody::DevicesSheetBody(ServiceContainer& services, QObject* parent)
    : ui::DialogModel(parent),
      services_(services),
      pause_(services.get<player::Clock>().createTimer()) {
    const auto refreshNow = [this] { refresh(); };
    connect(&services.get<AudioOutputsEntry>().holder(), &ValueHolderBase::changed, this,
            refreshNow);
    connect(&services.get<UsbDacListEntry>().holder(), &ValueHolderBase::changed, this, refreshNow);
    connect(&services.get<ui::UsbDacEntry>().holder(), &ValueHolderBase::changed, this, refreshNow);
    connect(&services.get<AudioRouteEntry>().holder(), &ValueHolderBase::changed, this, refreshNow);
    connect(&services.get<engine::SignalInfoSource>().holder(), &ValueHolderBase::changed, this,
            refreshNow);
    connect(&services.get<settings::SettingsState>().notifier(settings::SettingRow::usbExclusive),
            &settings::SettingNotifier::valueChanged, this, refreshNow);
    connect(&services.get<l10n::LanguageController>(), &l10n::LanguageController::languageChanged,
            this, refreshNow);
    refresh();
}

DevicesSheetBody::~DevicesSheetBody() = default;

// Works on outputs_, so refresh() has to assign the list before it calls this. Without a DAC in
// the list the answer is false, whatever the signal or the setting says.
bool DevicesSheetBody::usbActive() const {
    const bool hasDac = std::any_of(outputs_.begin(), outputs_.end(), [](const OutputDevice& o) {
        return o.kind == OutputKind::usbDac;
    });
    if (!hasDac)
        return false;
    const auto& signal = services_.get<engine::SignalInfoSource>().holder().value();
    // A present signal decides alone, and one without the flag means no. The setting is asked only
    // while there is no signal.
    if (signal)
        return signal->usbExclusive.value_or(false);
    return settings::asBool(services_.get<settings::SettingsState>()
                                .notifier(settings::SettingRow::usbExclusive)
                                .value())
        .value_or(false);
}

void DevicesSheetBody::refresh() {
    const ui::UsbDacInfo dac = services_.get<ui::UsbDacEntry>().value();
    outputs_ = mergeOutputs(dac.connected, dac.name, services_.get<UsbDacListEntry>().value(),
                            services_.get<AudioOutputsEntry>().value());
    const bool usb = usbActive();
    const std::optional<int> current =
        currentOutputIndex(outputs_, dac.name, services_.get<AudioRouteEntry>().value(), usb);
    const auto& signal = services_.get<engine::SignalInfoSource>().holder().value();
    const l10n::AppLocalizations l10n = services_.get<l10n::LanguageController>().localizations();

    QList<SignalBadgeData> badges;
    // Badges describe the signal on its way to the current output, so without either of them the
    // list stays empty.
    if (current && signal) {
        SignalBadgeInputs in;
        in.route = services_.get<AudioRouteEntry>().value();
        in.signal = signal;
        const auto& track = services_.get<ui::CurrentTrackInfoEntry>().value();
        // The signal's own rate comes first, then the current track's, then 0 when neither is
        // known.
        in.sourceRate =
            signal->sampleRate ? *signal->sampleRate : (track ? track->track.format.sampleRate : 0);
        in.usbExclusiveSetting = settings::asBool(services_.get<settings::SettingsState>()
                                                      .notifier(settings::SettingRow::usbExclusive)
                                                      .value())
                                     .value_or(false);
        badges = signalBadges(l10n, in);
    }

    QVariantList rows;
    for (int i = 0; i < outputs_.size(); ++i) {
        const OutputDevice& entry = outputs_[i];
        // An empty optional equals no index, so without a current output no row is selected.
        const bool selected = current == i;
        rows << QVariantMap{
            {QStringLiteral("title"), nameOf(l10n, entry)},
            {QStringLiteral("subtitle"), subtitleOf(l10n, entry, usb && selected, signal)},
            {QStringLiteral("icon"), iconOf(entry.kind)},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("badges"), selected ? badgeVariants(badges) : QVariantList()}};
    }
    // The sources can report changes that leave the rows as they were; comparing first spares the
    // view a needless rebuild.
    if (rows != rows_) {
        rows_ = rows;
        emit rowsChanged();
    }
}

void DevicesSheetBody::select(int row) {
    if (busy_ || row < 0 || row >= outputs_.size())
        return;
    busy_ = true;
    // A copy, not a reference: changing the setting can run refresh(), which replaces outputs_,
    // and the timer's callback needs the entry after this call has returned.
    const OutputDevice entry = outputs_[row];
    auto& settings = services_.get<settings::SettingsState>();
    const bool dacConnected = services_.get<ui::UsbDacEntry>().value().connected;
    // Read before the setting is changed, since usbActive() may answer from that very setting.
    const bool usb = usbActive();
    // A DAC needs no system switcher: the exclusive setting is turned on unless it is already in
    // use, and the sheet closes.
    if (entry.kind == OutputKind::usbDac) {
        if (!usb)
            ui::setUsbExclusive(settings, true, dacConnected);
        close();
        busy_ = false;
        return;
    }
    if (!usb)
        return finishSelect(entry);
    ui::setUsbExclusive(settings, false, dacConnected);
    // busy_ stays true through the pause, so a second tap can't start another switch. For example,
    // a tap on the speaker while the DAC is in exclusive use turns the setting off now and reaches
    // finishSelect() after 400 ms.
    pause_->start(kUsbReleasePause, false, [this, entry] {
        // If the sheet was closed during the pause, the switcher must not pop up without it. The
        // exclusive setting stays off.
        if (isClosed()) {
            busy_ = false;
            return;
        }
        finishSelect(entry);
    });
}

void DevicesSheetBody::finishSelect(const OutputDevice& entry) {
    // The route is read here and not in select(), because it may have moved to the chosen output
    // during the pause. In that case the sheet just closes; otherwise, or with no known route, the
    // system's switcher opens for the user to choose.
    const auto& route = services_.get<AudioRouteEntry>().value();
    if (!(route && routeIsDevice(*route, entry)))
        (void)services_.get<OutputSwitcher>().show();
    close();
    busy_ = false;
}

void DevicesSheetBody::close() {
    // finishSelect() and the DAC branch of select() both end here, and a sheet that is already
    // closed isn't asked to close again.
    if (!isClosed())
        emit closeRequested();
}

bool showDevicesSheet(ServiceContainer& services) {
    return services.get<ui::LibraryDialogs>().present(QStringLiteral("devices"),
                                                      new DevicesSheetBody(services));
}

}  // namespace lumora::devices
