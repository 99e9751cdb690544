#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

#include <optional>

namespace lumora {
class ServiceContainer;
namespace settings {
class SettingNotifier;
}
namespace ui {
class NativeGlassActive;
class Theme;
class WindowEffects;
}  // namespace ui
}  // namespace lumora

namespace lumora::shell {

// One request for the host's glass, compared by value.
struct GlassRequest {
    bool blur = true;
    bool dark = false;
    double transparency = 0.0;

    friend bool operator==(const GlassRequest&, const GlassRequest&) = default;
};

// The title bar's colours; none returns a part to the system's colour.
struct CaptionColours {
    std::optional<QColor> background;
    std::optional<QColor> text;

    friend bool operator==(const CaptionColours&, const CaptionColours&) = default;
};

// The glass host at the root of the window. Whenever the background transparency, the
// blur setting, the theme or the host's glass state change, it asks the host for glass
// and keeps the title bar in the theme's colours while the host's glass is off, each
// only when what it would ask differs from what it last asked. An answer counts while
// its request is the latest and this model lives. Without the host's glass and with a
// transparency above 0 the window shows the in-app backdrop.
// Not final: QML derives from it to create it.
class GlassHostModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool backdropShown READ backdropShown NOTIFY backdropChanged FINAL)
    Q_PROPERTY(bool blur READ blur NOTIFY backdropChanged FINAL)

public:
    explicit GlassHostModel(QObject* parent = nullptr);
    ~GlassHostModel() override;

    // Follows the services of container and asks the host at once; once only. In QML
    // this happens when the component completes, with the container of its engine.
    void bind(ServiceContainer& container);

    // The in-app backdrop is drawn under the content.
    bool backdropShown() const noexcept { return backdropShown_; }
    // The backdrop blurs the artwork ("settings.bgBlur").
    bool blur() const noexcept { return blur_; }

    const std::optional<GlassRequest>& lastRequest() const noexcept { return lastRequest_; }
    const std::optional<CaptionColours>& lastCaption() const noexcept { return lastCaption_; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void backdropChanged();

private:
    void rebuild();
    void sync(const GlassRequest& request);
    void syncCaption(const CaptionColours& colours);

    settings::SettingNotifier* transparency_ = nullptr;
    settings::SettingNotifier* blurSetting_ = nullptr;
    ui::Theme* theme_ = nullptr;
    ui::WindowEffects* effects_ = nullptr;
    ui::NativeGlassActive* nativeGlass_ = nullptr;

    std::optional<GlassRequest> lastRequest_;
    std::optional<CaptionColours> lastCaption_;
    quint64 requestSerial_ = 0;
    bool backdropShown_ = false;
    bool blur_ = true;
};

}  // namespace lumora::shell
