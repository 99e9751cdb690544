/*
 * Mirrors the artwork-colour setting into a property for QML and opens the name editor for a track
 * looked up by its id. The services come through bind, called directly or from componentComplete;
 * until then the colour stays on and editNames answers false.
 */
#include "features/full_player/full_player_model.h"

#include "core/service_container.h"
#include "core/settings/settings_state.h"
#include "data/providers/data_entries.h"
#include "ui/context/app_context.h"
#include "ui/sheets/track_actions.h"

namespace lumora::full_player {

FullPlayerModel::FullPlayerModel(QObject* parent) : QObject(parent) {}

void FullPlayerModel::bind(ServiceContainer& services) {
    services_ = &services;
    if (services.isDeclared<settings::SettingsState>()) {
        setting_ = &services.get<settings::SettingsState>().notifier(
            settings::SettingRow::colorFromArtwork);
        connect(setting_, &settings::SettingNotifier::valueChanged, this,
                &FullPlayerModel::refresh);
    }
    refresh();
}

void FullPlayerModel::componentComplete() {
    // A container bound earlier by hand wins over the engine's.
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

bool FullPlayerModel::editNames(const QString& trackId) {
    if (!services_ || !services_->isDeclared<TracksByIdEntry>())
        return false;
    const auto& tracks = services_->get<TracksByIdEntry>().value();
    const auto track = tracks.constFind(trackId);
    if (track == tracks.cend())
        return false;
    return ui::showTrackNameEditor(*services_, *track, this);
}

void FullPlayerModel::refresh() {
    // Counts as on when the setting is not declared or its notifier is gone, which the QPointer
    // then reads as null.
    const bool on = setting_ ? setting_->variantValue().toBool() : true;
    if (on == colorFromArtwork_)
        return;
    colorFromArtwork_ = on;
    emit colorFromArtworkChanged();
}

}  // namespace lumora::full_player
