/*
 * Fills the route and DAC entries once from the mobile audio clients and keeps the signal badges
 * current. The watch recomputes the whole badge list from its sources whenever one of them signals
 * a change. The feed owns a watch, hands it the current track's rate and codec, and copies each
 * new list into the target holder. Both use the container by reference, so it must outlive them.
 */
#include "features/devices/devices_entries.h"

#include "audio/engine/engine_providers.h"
#include "audio/engine/eq_settings.h"
#include "core/service_container.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "l10n/language_controller.h"
#include "ui/player/current_track_info.h"

namespace lumora::devices {

AudioOutputsEntry::AudioOutputsEntry() : holder_(audio::mobile_clients::audioOutputs()) {}

AudioRouteEntry::AudioRouteEntry() : holder_(audio::mobile_clients::audioRoute()) {}

UsbDacListEntry::UsbDacListEntry() : holder_(audio::mobile_clients::listUsbDevices()) {}

SignalBadgesWatch::SignalBadgesWatch(ServiceContainer& services, QObject* parent)
    : QObject(parent), services_(services) {
    const auto refreshNow = [this] { refresh(); };
    connect(&services.get<engine::SignalInfoSource>().holder(), &ValueHolderBase::changed, this,
            refreshNow);
    connect(&services.get<AudioRouteEntry>().holder(), &ValueHolderBase::changed, this, refreshNow);
    connect(&services.get<settings::SettingsState>().notifier(settings::SettingRow::usbExclusive),
            &settings::SettingNotifier::valueChanged, this, refreshNow);
    connect(&services.get<engine::EqSettingsController>().holder(), &ValueHolderBase::changed, this,
            refreshNow);
    connect(&services.get<l10n::LanguageController>(), &l10n::LanguageController::languageChanged,
            this, refreshNow);
    // Computes the first list at once, with an unknown rate and no DSD until setSource() is
    // called.
    refresh();
}

void SignalBadgesWatch::setSource(int fileRate, bool dsdSource) {
    fileRate_ = fileRate;
    dsdSource_ = dsdSource;
    refresh();
}

void SignalBadgesWatch::refresh() {
    SignalBadgeInputs in;
    in.dsdSource = dsdSource_;
    in.eqActive = services_.get<engine::EqSettingsController>().settings().isActive();
    in.route = services_.get<AudioRouteEntry>().value();
    in.signal = services_.get<engine::SignalInfoSource>().holder().value();
    // The reported rate wins over the file's: a 44100 Hz file reported at 48000 gives 48000.
    // Without a report, or with one lacking a rate, it is 44100.
    in.sourceRate = in.signal && in.signal->sampleRate ? *in.signal->sampleRate : fileRate_;
    in.usbExclusiveSetting = settings::asBool(services_.get<settings::SettingsState>()
                                                  .notifier(settings::SettingRow::usbExclusive)
                                                  .value())
                                 .value_or(false);
    badges_.set(signalBadges(services_.get<l10n::LanguageController>().localizations(), in));
}

SignalBadgesFeed::SignalBadgesFeed(ServiceContainer& services,
                                   ValueHolder<QList<SignalBadgeData>>& target, QObject* parent)
    : QObject(parent), watch_(services) {
    auto& track = services.get<ui::CurrentTrackInfoEntry>().holder();
    // No current track resets the source to rate 0 and not DSD, so the last track's format does
    // not linger in the badges.
    const auto follow = [this](const ui::CurrentTrackInfoEntry::Value& info) {
        if (info)
            watch_.setSource(info->track.format.sampleRate,
                             info->track.format.codec == AudioCodec::dsd);
        else
            watch_.setSource(0, false);
    };
    track.listen(this, follow);
    // Run once by hand to take in the track that is already current, since the listener is there
    // for later changes.
    follow(track.value());
    watch_.holder().listen(this,
                           [&target](const QList<SignalBadgeData>& badges) { target.set(badges); });
    // The watch computed its list before the listener above was attached, so the present value is
    // copied explicitly. The target is captured by reference and must outlive this feed.
    target.set(watch_.value());
}

}  // namespace lumora::devices
