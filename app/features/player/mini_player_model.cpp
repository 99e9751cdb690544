/*
 * Mirrors one boolean setting for QML and turns the end of a sideways swipe into a request for the
 * previous or next track. The setting comes from bind(), called directly or by componentComplete()
 * with the notifier found in the engine's services.
 */
#include "features/player/mini_player_model.h"

#include "core/app_logger.h"
#include "core/service_container.h"
#include "core/settings/settings_state.h"
#include "features/player/player_view_rules.h"
#include "ui/context/app_context.h"

#include <exception>

namespace lumora::player_views {

MiniPlayerModel::MiniPlayerModel(QObject* parent) : QObject(parent) {}

void MiniPlayerModel::bind(settings::SettingNotifier& colorFromArtwork) {
    setting_ = &colorFromArtwork;
    connect(&colorFromArtwork, &settings::SettingNotifier::valueChanged, this,
            &MiniPlayerModel::refresh);
    // The connection reports later changes only, so the present value is read here.
    refresh();
}

void MiniPlayerModel::swiped(double velocity, bool rightToLeft) const {
    switch (swipeCommand(velocity, rightToLeft)) {
        case SwipeCommand::previous:
            emit previousRequested();
            break;
        case SwipeCommand::next:
            emit nextRequested();
            break;
        case SwipeCommand::none:
            break;
    }
}

void MiniPlayerModel::componentComplete() {
    // A model bound before completion keeps its notifier and is not connected twice.
    if (setting_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    try {
        bind(context->services().get<settings::SettingsState>().notifier(
            settings::SettingRow::colorFromArtwork));
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Mini player settings unavailable"),
                          QString::fromUtf8(e.what()));
    }
}

void MiniPlayerModel::refresh() {
    // Without a notifier, or once it is destroyed and the QPointer is null, the value is true.
    const bool on = setting_ ? setting_->variantValue().toBool() : true;
    if (on == colorFromArtwork_)
        return;
    colorFromArtwork_ = on;
    emit colorFromArtworkChanged();
}

}  // namespace lumora::player_views
