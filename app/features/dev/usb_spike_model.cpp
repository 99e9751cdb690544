/*
 * Turns button presses on the USB test page into method calls and their replies into text. Most
 * actions go through call(), which holds busy for the length of the call and prints failures
 * itself, so the action only handles a reply. list() stores the device name that
 * requestPermission() and openDevice() send later, so it comes before them. A successful open
 * starts the statistics timer, and closeDevice(), detached() and the destructor stop it. Text
 * lands in one output string, which append() extends and setOutput() replaces.
 */
#include "features/dev/usb_spike_model.h"

#include "audio/player/clock.h"
#include "core/service_container.h"
#include "core/settings/setting_notifier.h"
#include "core/settings/setting_rows.h"
#include "core/settings/setting_value.h"
#include "core/settings/settings_state.h"
#include "data/providers/data_entries.h"
#include "features/dev/flac_track_picker.h"
#include "features/dev/spike_texts.h"
#include "lumora/method_channel.h"
#include "ui/context/app_context.h"
#include "ui/context/host_links.h"

namespace lumora::dev {

UsbSpikeModel::UsbSpikeModel(QObject* parent)
    : QObject(parent), picker_(new FlacTrackPicker(this)) {}

// The timer's callback captures this, so it is stopped before the members it uses go away.
UsbSpikeModel::~UsbSpikeModel() {
    stopPolling();
}

void UsbSpikeModel::bind(ServiceContainer& services) {
    bind(services.get<ui::HostLinks>().messenger, services.get<player::Clock>(),
         &services.get<settings::SettingsState>().notifier(settings::SettingRow::usbExclusive));
    bindLibrary(services.get<TracksEntry>());
}

void UsbSpikeModel::bindLibrary(TracksEntry& tracks) {
    tracks_ = &tracks;
}

// Creating poll_ also marks the model as bound, which componentComplete() checks. The messenger is
// kept as a plain pointer and must outlive the model, while the setting is held in a QPointer and
// may go first. The closing signal makes QML read the switch again, since its value may differ
// from the unbound false.
void UsbSpikeModel::bind(MethodMessenger* messenger, player::Clock& clock,
                         settings::SettingNotifier* usbExclusive) {
    messenger_ = messenger;
    poll_ = clock.createTimer();
    usbExclusive_ = usbExclusive;
    if (usbExclusive)
        connect(usbExclusive, &settings::SettingNotifier::valueChanged, this,
                &UsbSpikeModel::usbExclusiveChanged);
    emit usbExclusiveChanged();
}

// Setting the same rate again emits nothing. The value is not checked against rates(), and it
// takes effect with the next playSine().
void UsbSpikeModel::setSineRate(int rate) {
    if (rate == sineRate_)
        return;
    sineRate_ = rate;
    emit stateChanged();
}

void UsbSpikeModel::setSineBits(int bits) {
    if (bits == sineBits_)
        return;
    sineBits_ = bits;
    emit stateChanged();
}

// Reads the stored setting on each call instead of keeping a copy; no setting, or a value that is
// not a bool, counts as off.
bool UsbSpikeModel::usbExclusive() const {
    return usbExclusive_ && settings::asBool(usbExclusive_->value()).value_or(false);
}

bool UsbSpikeModel::polling() const noexcept {
    return poll_ && poll_->isActive();
}

QList<int> UsbSpikeModel::rates() {
    return {44100, 48000, 88200, 96000, 176400, 192000, 352800, 384000};
}

QList<int> UsbSpikeModel::bitDepths() {
    return {16, 24, 32};
}

// Returns nullopt only after a line about the failure was appended, so callers can just return. A
// reply that carries a null value still counts as a reply. An error with code E1 and message "no
// device" from open prints "open FAILED: E1 no device".
std::optional<QVariant> UsbSpikeModel::call(const QString& method, const QVariant& arguments) {
    setBusy(true);
    const MethodCallResult result = invoke(kUsbSpikeChannel, method, arguments);
    setBusy(false);
    switch (result.kind()) {
    case MethodCallResult::Kind::reply:
        return result.value();
    case MethodCallResult::Kind::error:
        append(method + QStringLiteral(" FAILED: ") + result.error().code + QLatin1Char(' ') +
               result.error().message);
        break;
    case MethodCallResult::Kind::noHandler:
        append(method + QStringLiteral(": USB spike is Android-only"));
        break;
    }
    return std::nullopt;
}

MethodCallResult UsbSpikeModel::invoke(const QString& channel, const QString& method,
                                       const QVariant& arguments) {
    // With no messenger the caller gets a missing result to handle like any other, so actions work
    // on an unbound model too.
    if (!messenger_)
        return MethodCallResult::missing(channel, method);
    return messenger_->callMethod(channel, method, arguments);
}

// The name key is present even before list() has found a device; its value is then a null variant.
QVariantMap UsbSpikeModel::nameArguments() const {
    return {{QStringLiteral("name"), deviceName_ ? QVariant(*deviceName_) : QVariant()}};
}

void UsbSpikeModel::list() {
    const auto reply = call(QStringLiteral("listDevices"));
    if (!reply)
        return;
    const QVariantList devices = reply->toList();
    if (devices.isEmpty()) {
        setOutput(QStringLiteral("No USB devices attached."));
        return;
    }
    // The first device with audio becomes the target of later calls: with a keyboard, DAC A and
    // DAC B attached, DAC A is taken. If none has audio, the name found earlier stays.
    for (const QVariant& device : devices) {
        const QVariantMap map = device.toMap();
        if (map.value(QStringLiteral("hasAudio")).toBool()) {
            deviceName_ = map.value(QStringLiteral("name")).toString();
            break;
        }
    }
    setOutput(indentedJson(devices));
}

void UsbSpikeModel::requestPermission() {
    if (const auto reply = call(QStringLiteral("requestPermission"), nameArguments()))
        append(QStringLiteral("permission: ") + spikeText(*reply));
}

void UsbSpikeModel::openDevice() {
    const auto reply = call(QStringLiteral("open"), nameArguments());
    if (!reply)
        return;
    // Printed before ok is looked at, so a reply that refuses the device is shown as well.
    append(QStringLiteral("open: ") + spikeText(*reply));
    // Only a reply map with a true "ok" marks the device open and starts the timer; a reply that
    // is not a map converts to an empty one and counts as not opened.
    if (reply->toMap().value(QStringLiteral("ok")).toBool()) {
        setOpened(true);
        startPolling();
    }
}

void UsbSpikeModel::dump() {
    if (const auto reply = call(QStringLiteral("dumpDescriptors")))
        setOutput(spikeText(reply->toMap().value(QStringLiteral("text"))));
}

void UsbSpikeModel::getRates() {
    const auto reply = call(QStringLiteral("getRates"));
    if (!reply)
        return;
    const QVariantMap m = reply->toMap();
    QString text = QStringLiteral("44.1 kHz supported: ") + spikeText(m.value(QStringLiteral("supports44100"))) +
                   QLatin1Char('\n');
    // Each clock adds three lines: its id with current rate and validity, its ranges, and the
    // standard rates it supports. A reply without clocks skips straight to the volume, and the raw
    // JSON below still shows the whole map.
    for (const QVariant& clock : m.value(QStringLiteral("clocks")).toList()) {
        const QVariantMap c = clock.toMap();
        text += QStringLiteral("clock ") + spikeText(c.value(QStringLiteral("id"))) + QStringLiteral(": cur=") +
                spikeText(c.value(QStringLiteral("cur"))) + QStringLiteral(" Hz valid=") +
                spikeText(c.value(QStringLiteral("valid"))) + QLatin1Char('\n');
        text += QStringLiteral("  ranges: ") + spikeText(c.value(QStringLiteral("ranges"))) + QLatin1Char('\n');
        text += QStringLiteral("  standard rates: ") + spikeText(c.value(QStringLiteral("supported"))) +
                QLatin1Char('\n');
    }
    text += QStringLiteral("volume (read only): ") + spikeText(m.value(QStringLiteral("volume"))) +
            QStringLiteral("\n\nraw:\n") + indentedJson(m) + QLatin1Char('\n');
    setOutput(text);
}

// Polling stops first so that no statistics call follows the close. The page returns to its closed
// state whatever the native side answered; a failure has its own line above "closed".
void UsbSpikeModel::closeDevice() {
    stopPolling();
    call(QStringLiteral("close"));
    append(QStringLiteral("closed"));
    setOpened(false);
    stats_ = QStringLiteral("stats: (not open)");
    emit statsChanged();
}

// Asks for ten seconds at -30 dB in the chosen format. With the defaults the reply is printed
// after "playSine 44100 Hz/16-bit: ".
void UsbSpikeModel::playSine() {
    const QVariantMap arguments{{QStringLiteral("rate"), sineRate_},
                                {QStringLiteral("bits"), sineBits_},
                                {QStringLiteral("seconds"), 10.0},
                                {QStringLiteral("amplitudeDb"), -30.0}};
    if (const auto reply = call(QStringLiteral("playSine"), arguments))
        append(QStringLiteral("playSine %1 Hz/%2-bit: ").arg(sineRate_).arg(sineBits_) + spikeText(*reply));
}

void UsbSpikeModel::playFile(const QString& path) {
    // Spaces around a pasted path are dropped, and a path of nothing but spaces gives the hint
    // without a native call.
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty()) {
        append(QStringLiteral("Enter a FLAC path or pick one from the library first."));
        return;
    }
    const QVariantMap arguments{{QStringLiteral("path"), trimmed}, {QStringLiteral("seconds"), 0.0}};
    if (const auto reply = call(QStringLiteral("playFile"), arguments))
        append(QStringLiteral("playFile: ") + spikeText(*reply));
}

void UsbSpikeModel::stop() {
    if (const auto reply = call(QStringLiteral("stop")))
        append(QStringLiteral("stop: ") + spikeText(*reply));
}

// Switching on asks for permission over the engine's channel first. This bypasses call(), so busy
// does not change. A failed request is printed but does not keep the setting from being stored;
// switching off asks for nothing.
void UsbSpikeModel::setUsbExclusive(bool on) {
    if (on) {
        const MethodCallResult result = invoke(
            kUsbEngineChannel, QStringLiteral("requestPermission"),
            QVariantMap{{QStringLiteral("deviceId"), deviceName_ ? QVariant(*deviceName_) : QVariant()}});
        if (!result.ok())
            append(QStringLiteral("USB engine permission: ") + result.error().message);
    }
    // The page is not told here: the setting's valueChanged, connected in bind(), is what emits
    // usbExclusiveChanged().
    if (usbExclusive_)
        (void)usbExclusive_->set(settings::SettingValue(on));
}

void UsbSpikeModel::pickFromLibrary() {
    // The picker gets the list as it stands at this moment; tracks that load later need another
    // call.
    picker_->setTracks(tracks_ && tracks_->loaded() ? tracks_->value() : QList<Track>());
    emit pickerRequested();
}

void UsbSpikeModel::pick(int row) {
    const Track* track = picker_->trackAt(row);
    if (!track)
        return;
    // Copied before the signal: a slot of pathPicked could refill the picker and leave the pointer
    // dangling.
    const Track chosen = *track;
    emit pathPicked(chosen.location());
    // An unknown bit depth shows as "?", as in "picked: Song (44100 Hz ?-bit)".
    const QString bits = chosen.format.bitDepth ? QString::number(*chosen.format.bitDepth)
                                                : QStringLiteral("?");
    append(QStringLiteral("picked: %1 (%2 Hz %3-bit)")
               .arg(chosen.title)
               .arg(chosen.format.sampleRate)
               .arg(bits));
}

// Unlike closeDevice(), this sends no close call; it only stops the timer and clears the opened
// state. The device name is kept for the next open.
void UsbSpikeModel::detached(const QVariant& arguments) {
    append(QStringLiteral("USB device detached: ") + spikeText(arguments));
    stopPolling();
    setOpened(false);
}

void UsbSpikeModel::componentComplete() {
    // A model already bound from code keeps that binding; binding again would connect the setting
    // twice.
    if (poll_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

void UsbSpikeModel::append(const QString& line) {
    output_ += line + QLatin1Char('\n');
    emit outputChanged();
}

void UsbSpikeModel::setOutput(const QString& text) {
    output_ = text;
    emit outputChanged();
}

void UsbSpikeModel::setBusy(bool busy) {
    if (busy_ == busy)
        return;
    busy_ = busy;
    emit stateChanged();
}

void UsbSpikeModel::setOpened(bool opened) {
    if (opened_ == opened)
        return;
    opened_ = opened;
    emit stateChanged();
}

void UsbSpikeModel::startPolling() {
    if (!poll_)
        return;
    poll_->start(kPollPeriod, true, [this] { poll(); });
}

void UsbSpikeModel::stopPolling() {
    if (poll_)
        poll_->stop();
}

// Uses invoke() rather than call(), which would flip busy and could add a failure line to the
// output every 500 ms. A failed or null answer leaves the last statistics on the page.
void UsbSpikeModel::poll() {
    const MethodCallResult result = invoke(kUsbSpikeChannel, QStringLiteral("stats"), {});
    if (!result.ok() || result.value().isNull() || !result.value().isValid())
        return;
    stats_ = formatUsbStats(result.value().toMap());
    emit statsChanged();
}

}  // namespace lumora::dev
