/*
 * Turns the artwork style and player meter settings into the stage's shape. Binding connects both
 * settings to one refresh, which reads the two again and signals only when the shape changes.
 */
#include "features/listening/listening_stage_model.h"

#include "core/app_logger.h"
#include "core/service_container.h"
#include "core/settings/setting_value.h"
#include "core/settings/settings_state.h"
#include "ui/context/app_context.h"

#include <exception>

namespace lumora::listening {

namespace {

// A missing notifier or a name that matches no enumerator gives the fallback, so the caller always
// has a value to use.
template <class E>
E listeningSettingEnum(const settings::SettingNotifier* notifier, E fallback) {
    if (!notifier)
        return fallback;
    const std::optional<QString> name = settings::asString(notifier->value());
    return settings::enumFromName<E>(name.value_or(QString())).value_or(fallback);
}

}  // namespace

ListeningStageModel::ListeningStageModel(QObject* parent) : QObject(parent) {}

void ListeningStageModel::bind(settings::SettingNotifier& artworkStyle,
                               settings::SettingNotifier& playerMeter) {
    artworkStyle_ = &artworkStyle;
    playerMeter_ = &playerMeter;
    for (settings::SettingNotifier* notifier : {artworkStyle_, playerMeter_})
        connect(notifier, &settings::SettingNotifier::valueChanged, this,
                &ListeningStageModel::refresh);
    refresh();
}

void ListeningStageModel::componentComplete() {
    // Already bound: binding again would connect the same settings twice.
    if (artworkStyle_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    // If the settings can't be had, the error is logged and the model stays unbound, keeping its
    // initial shape, a circle with a shadow.
    try {
        auto& state = context->services().get<settings::SettingsState>();
        bind(state.notifier(settings::SettingRow::artworkStyle),
             state.notifier(settings::SettingRow::playerMeter));
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Listening stage services unavailable"),
                          QString::fromUtf8(e.what()));
    }
}

void ListeningStageModel::refresh() {
    // These fallbacks match the ones shape_ starts from in the header; keep them alike, or binding
    // with nothing chosen would signal a change.
    const ListeningStageShape shape = listeningStageShape(
        listeningSettingEnum(artworkStyle_, settings::ArtworkStyle::vinyl),
        listeningSettingEnum(playerMeter_, settings::PlayerMeterMode::off));
    if (shape == shape_)
        return;
    shape_ = shape;
    emit shapeChanged();
}

}  // namespace lumora::listening
