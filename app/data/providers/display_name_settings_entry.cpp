/*
 * Combines two stored settings into one DisplayNameSettings value and keeps it current. The
 * constructor reads both notifiers into holder_ and listens to their valueChanged signals, so a
 * change to either rereads the pair and sets the holder again. The container builds the entry from
 * its SettingsState.
 */
#include "data/providers/display_name_settings_entry.h"

#include "core/service_container.h"
#include "core/settings/setting_notifier.h"
#include "core/settings/settings_state.h"
#include "core/settings/value_types.h"

namespace lumora {

namespace {

// The index of the match is cast straight to the enum, so kDisplayNameModeNames must keep the
// order of DisplayNameMode: a match at index 1 gives altFirst.
DisplayNameMode modeFromName(const QString& name) {
    const auto& names = settings::kDisplayNameModeNames;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == QLatin1String(names[i]))
            return static_cast<DisplayNameMode>(i);
    return DisplayNameMode::originalFirst;
}

}  // namespace

DisplayNameSettingsEntry::DisplayNameSettingsEntry(settings::SettingNotifier& mode,
                                                   settings::SettingNotifier& showAutoHanViet)
    : mode_(mode), showAutoHanViet_(showAutoHanViet), holder_(read()) {
    const auto update = [this] { holder_.set(read()); };
    // With context_ as the receiver, Qt drops both connections when the entry is destroyed, so the
    // captured this is not used afterwards.
    QObject::connect(&mode_, &settings::SettingNotifier::valueChanged, &context_, update);
    QObject::connect(&showAutoHanViet_, &settings::SettingNotifier::valueChanged, &context_,
                     update);
}

DisplayNameSettingsEntry::DisplayNameSettingsEntry(settings::SettingsState& settings)
    : DisplayNameSettingsEntry(settings.notifier(settings::SettingRow::displayNameMode),
                               settings.notifier(settings::SettingRow::showAutoHanViet)) {}

DisplayNameSettings DisplayNameSettingsEntry::read() const {
    return {.mode = modeFromName(settings::asString(mode_.value()).value_or(QString())),
            .showAutoHanViet = settings::asBool(showAutoHanViet_.value()).value_or(false)};
}

void declareDisplayNameSettingsEntry(ServiceContainer& container) {
    container.declare<DisplayNameSettingsEntry>([](ServiceContainer& c) {
        return std::make_unique<DisplayNameSettingsEntry>(c.get<settings::SettingsState>());
    });
}

}  // namespace lumora
