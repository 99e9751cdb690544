/*
 * Turns the transparency and blur settings and the theme into requests for native window glass and
 * caption colours, and decides whether a drawn backdrop must stand in. Every watched source leads
 * to the same rebuild, which recomputes everything and passes on only what differs from the last
 * time. The window's answer to a glass request is stored in a shared value that is itself watched,
 * so it comes back as another rebuild.
 */
#include "shell/glass_host_model.h"

#include "core/app_logger.h"
#include "core/service_container.h"
#include "core/settings/setting_value.h"
#include "core/settings/settings_state.h"
#include "ui/context/app_context.h"
#include "ui/theme/theme.h"
#include "ui/window/window_effects.h"

#include <exception>

namespace lumora::shell {

using settings::SettingRow;

GlassHostModel::GlassHostModel(QObject* parent) : QObject(parent) {}

GlassHostModel::~GlassHostModel() = default;

void GlassHostModel::componentComplete() {
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context) {
        appLogger().error(QStringLiteral("No app context for the glass host"));
        return;
    }
    try {
        bind(context->services());
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Glass host unavailable"), QString::fromUtf8(e.what()));
    }
}

void GlassHostModel::bind(ServiceContainer& container) {
    if (effects_)
        return;  // bound once
    auto& state = container.get<settings::SettingsState>();
    transparency_ = &state.notifier(SettingRow::bgTransparency);
    blurSetting_ = &state.notifier(SettingRow::bgBlur);
    theme_ = &container.get<ui::Theme>();
    effects_ = &container.get<ui::WindowEffects>();
    nativeGlass_ = &container.get<ui::NativeGlassActive>();

    const auto rebuildOn = [this](const auto* sender, auto signal) {
        connect(sender, signal, this, &GlassHostModel::rebuild);
    };
    rebuildOn(transparency_, &settings::SettingNotifier::valueChanged);
    rebuildOn(blurSetting_, &settings::SettingNotifier::valueChanged);
    rebuildOn(theme_, &ui::Theme::darkChanged);
    // The colours also move while a theme changes; the caption takes the colours the
    // theme moves to, so only a new theme sends anything.
    rebuildOn(theme_, &ui::Theme::colorsChanged);
    // The answer handled in sync sets this value, and the rebuild it causes ends there because the
    // request itself has not changed.
    rebuildOn(&nativeGlass_->holder(), &ValueHolderBase::changed);
    rebuild();
}

void GlassHostModel::rebuild() {
    // A value that cannot be read as the expected type falls back to no transparency and to blur
    // on.
    const double transparency = settings::asDouble(transparency_->value()).value_or(0.0);
    const bool blur = settings::asBool(blurSetting_->value()).value_or(true);
    const bool native = nativeGlass_->value();

    sync({blur, theme_->dark(), transparency});
    const ui::AppColors& colors = theme_->look().colors;
    // With native glass active the caption gets a default-constructed set instead of the theme's
    // colours.
    syncCaption(native ? CaptionColours{} : CaptionColours{colors.background, colors.textPrimary});

    // The backdrop needs some transparency and no native glass: at 0.3 it shows while native is
    // false and goes away once native turns true.
    const bool shown = transparency > 0.0 && !native;
    if (shown != backdropShown_ || blur != blur_) {
        backdropShown_ = shown;
        blur_ = blur;
        emit backdropChanged();
    }
}

void GlassHostModel::sync(const GlassRequest& request) {
    if (lastRequest_ == request)
        return;
    // Stored before the call, so a rebuild set off by the answer finds an equal request and stops.
    // If requests 1 and 2 are both pending, the answer to 1 no longer matches the serial and is
    // ignored.
    lastRequest_ = request;
    const quint64 serial = ++requestSerial_;
    effects_->setGlass(request.transparency, request.blur, request.dark,
                       [self = QPointer<GlassHostModel>(this), serial](bool active) {
                           // A newer request, or a glass host that is gone, drops it.
                           if (self && self->requestSerial_ == serial)
                               self->nativeGlass_->set(active);
                       });
}

void GlassHostModel::syncCaption(const CaptionColours& colours) {
    if (lastCaption_ == colours)
        return;
    lastCaption_ = colours;
    effects_->setCaption(colours.background, colours.text, {});
}

}  // namespace lumora::shell
