#pragma once

#include "core/settings/value_types.h"
#include "lumora/desktop_settings.h"
#include "ui/context/frame_clock.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/brand_palette.h"
#include "ui/theme/text_styles.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace lumora::settings {
class SelectedPalette;
class SettingNotifier;
class SettingsState;
}  // namespace lumora::settings

namespace lumora::ui {

// What the theme is built from: the appearance settings and the desktop's preferences.
struct ThemeInputs {
    QString paletteId;
    double transparency = 0.0;
    settings::AppFont font = settings::AppFont::brand;
    settings::ThemeMode mode = settings::ThemeMode::dark;
    DesktopAppearance desktop;
};

// The theme the inputs ask for.
struct ThemeLook {
    const BrandPaletteSet* palette = nullptr;
    Brightness brightness = Brightness::dark;
    AppColors colors;
    std::optional<QString> family;  // none: the system font
};

// Dark and light as set; the system mode follows the desktop (prefer-dark: dark,
// anything else: light).
Brightness brightnessFor(settings::ThemeMode mode, const DesktopAppearance& desktop) noexcept;

ThemeLook resolveLook(const ThemeInputs& inputs);

// Every token views read: colours, text styles, metrics, durations and the desktop's
// text scale and motion preference. One per service container; QML reaches it as the
// singleton `Theme` of the engine the container is attached to (AppContext).
//
// A change of palette, transparency or theme mode moves every colour linearly from
// where it stands to the new theme over 200 ms, frame by frame, or at once while the
// desktop asks for reduced motion. `dark`, the palette's id, the font and the text
// scale name the theme changed to at once.
//
// Qt Quick Controls' Material style takes its colours from it (in the root window):
//   Material.theme: Theme.dark ? Material.Dark : Material.Light
//   Material.primary: Theme.primary;   Material.accent: Theme.primary
//   Material.background: Theme.background;   Material.foreground: Theme.textPrimary
//   font: Theme.text.bodyMedium.font
class Theme final : public QObject {
    Q_OBJECT

    // Colour tokens; they move together while the theme changes.
    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor surface READ surface NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor surfaceHigh READ surfaceHigh NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor surfaceHighest READ surfaceHighest NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor textPrimary READ textPrimary NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor textSecondary READ textSecondary NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor accent READ accent NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor divider READ divider NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor error READ error NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor hoverOverlay READ hoverOverlay NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor pressedOverlay READ pressedOverlay NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor backgroundOpaque READ backgroundOpaque NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor surfaceHighOpaque READ surfaceHighOpaque NOTIFY colorsChanged FINAL)
    Q_PROPERTY(qreal transparency READ transparency NOTIFY colorsChanged FINAL)
    // Colours of the shared controls, derived from the tokens.
    Q_PROPERTY(QColor sliderInactive READ sliderInactive NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor scrollBarThumb READ scrollBarThumb NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor navigationIndicator READ navigationIndicator NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor dragHandle READ dragHandle NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor barrier READ barrier CONSTANT FINAL)

    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged FINAL)
    Q_PROPERTY(QString paletteId READ paletteId NOTIFY paletteChanged FINAL)

    // Text: the fifteen styles at the desktop's text scale, and at the list scale.
    Q_PROPERTY(lumora::ui::TextStyles* text READ text CONSTANT FINAL)
    Q_PROPERTY(lumora::ui::TextStyles* listText READ listText CONSTANT FINAL)
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY fontChanged FINAL)
    Q_PROPERTY(QString brandFontFamily READ brandFontFamily CONSTANT FINAL)
    // Icons are drawn as text in these families, by name through the fonts' ligatures.
    Q_PROPERTY(QString iconFamily READ iconFamily CONSTANT FINAL)
    Q_PROPERTY(QString iconOutlinedFamily READ iconOutlinedFamily CONSTANT FINAL)

    Q_PROPERTY(qreal textScale READ textScale NOTIFY textScaleChanged FINAL)
    Q_PROPERTY(qreal listTextScaler READ listTextScaler NOTIFY textScaleChanged FINAL)
    Q_PROPERTY(qreal listRowExtent READ listRowExtent NOTIFY textScaleChanged FINAL)
    Q_PROPERTY(qreal searchFieldHeight READ searchFieldHeight NOTIFY textScaleChanged FINAL)
    Q_PROPERTY(qreal libraryRowExtent READ libraryRowExtent NOTIFY textScaleChanged FINAL)

    Q_PROPERTY(bool reducedMotion READ reducedMotion NOTIFY reducedMotionChanged FINAL)
    // Durations in milliseconds; those of animations are 0 under reduced motion.
    Q_PROPERTY(int themeDuration READ themeDuration CONSTANT FINAL)
    Q_PROPERTY(int crossFadeDuration READ crossFadeDuration NOTIFY reducedMotionChanged FINAL)
    // The quicker fade of a view swapping its content in place (the player's stage).
    Q_PROPERTY(int fadeDuration READ fadeDuration NOTIFY reducedMotionChanged FINAL)
    Q_PROPERTY(int tooltipDelay READ tooltipDelay CONSTANT FINAL)

    // Corner radii (a pill's radius is clamped by Rectangle to half its height).
    Q_PROPERTY(qreal radiusSmall READ radiusSmall CONSTANT FINAL)
    Q_PROPERTY(qreal radiusMedium READ radiusMedium CONSTANT FINAL)
    Q_PROPERTY(qreal radiusSheet READ radiusSheet CONSTANT FINAL)
    Q_PROPERTY(qreal radiusPill READ radiusPill CONSTANT FINAL)
    // Spacing steps.
    Q_PROPERTY(qreal spacingXs READ spacingXs CONSTANT FINAL)
    Q_PROPERTY(qreal spacingS READ spacingS CONSTANT FINAL)
    Q_PROPERTY(qreal spacingM READ spacingM CONSTANT FINAL)
    Q_PROPERTY(qreal spacingL READ spacingL CONSTANT FINAL)
    Q_PROPERTY(qreal spacingXl READ spacingXl CONSTANT FINAL)
    Q_PROPERTY(qreal spacingXxl READ spacingXxl CONSTANT FINAL)
    // Sizes of the shared controls and the shell.
    Q_PROPERTY(qreal iconSize READ iconSize CONSTANT FINAL)
    Q_PROPERTY(qreal leadingSize READ leadingSize CONSTANT FINAL)
    Q_PROPERTY(qreal buttonHeight READ buttonHeight CONSTANT FINAL)
    Q_PROPERTY(qreal buttonPadding READ buttonPadding CONSTANT FINAL)
    Q_PROPERTY(qreal inputMinHeight READ inputMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal inputPadding READ inputPadding CONSTANT FINAL)
    Q_PROPERTY(qreal focusBorderWidth READ focusBorderWidth CONSTANT FINAL)
    Q_PROPERTY(qreal dividerThickness READ dividerThickness CONSTANT FINAL)
    Q_PROPERTY(qreal scrollBarThickness READ scrollBarThickness CONSTANT FINAL)
    Q_PROPERTY(qreal sliderTrackHeight READ sliderTrackHeight CONSTANT FINAL)
    Q_PROPERTY(qreal sliderThumbRadius READ sliderThumbRadius CONSTANT FINAL)
    Q_PROPERTY(qreal sliderOverlayRadius READ sliderOverlayRadius CONSTANT FINAL)
    Q_PROPERTY(qreal switchOutlineWidth READ switchOutlineWidth CONSTANT FINAL)
    Q_PROPERTY(qreal actionRowHeight READ actionRowHeight CONSTANT FINAL)
    Q_PROPERTY(qreal sheetElevation READ sheetElevation CONSTANT FINAL)
    Q_PROPERTY(qreal dragHandleWidth READ dragHandleWidth CONSTANT FINAL)
    Q_PROPERTY(qreal dragHandleHeight READ dragHandleHeight CONSTANT FINAL)
    Q_PROPERTY(qreal topBarHeight READ topBarHeight CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarCollapsedWidth READ sidebarCollapsedWidth CONSTANT FINAL)
    Q_PROPERTY(qreal navigationBarHeight READ navigationBarHeight CONSTANT FINAL)
    Q_PROPERTY(qreal navigationIconSize READ navigationIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal navigationLabelSize READ navigationLabelSize CONSTANT FINAL)

public:
    static constexpr std::chrono::milliseconds kTransitionDuration{200};

    // The window-size classes, as QML compares them: Theme.screenSizeFor(width) === Theme.Desktop.
    enum WindowClass { Mobile, Tablet, Desktop };
    Q_ENUM(WindowClass)

    Theme(settings::SettingsState& settings, settings::SelectedPalette& palette,
          DesktopSettings& desktop, FrameClock& frames, QObject* parent = nullptr);
    ~Theme() override;

    // The QML singleton: the theme of the container attached to engine, owned by the
    // container. Without an attached container, or one that lacks the theme, QML
    // gets none and says why.
    static Theme* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    Q_INVOKABLE lumora::ui::Theme::WindowClass screenSizeFor(qreal width) const noexcept;

    // The colours on screen (between two themes while one changes) and the theme they
    // move toward.
    const AppColors& colors() const noexcept { return colors_; }
    const ThemeLook& look() const noexcept { return look_; }
    bool transitioning() const noexcept { return frame_.active(); }

    QColor primary() const { return colors_.primary; }
    QColor onPrimary() const { return colors_.onPrimary; }
    QColor background() const { return colors_.background; }
    QColor surface() const { return colors_.surface; }
    QColor surfaceHigh() const { return colors_.surfaceHigh; }
    QColor surfaceHighest() const { return colors_.surfaceHighest; }
    QColor textPrimary() const { return colors_.textPrimary; }
    QColor textSecondary() const { return colors_.textSecondary; }
    QColor accent() const { return colors_.accent; }
    QColor divider() const { return colors_.divider; }
    QColor error() const { return colors_.error; }
    QColor hoverOverlay() const { return colors_.hoverOverlay; }
    QColor pressedOverlay() const { return colors_.pressedOverlay; }
    QColor backgroundOpaque() const { return colors_.backgroundOpaque; }
    QColor surfaceHighOpaque() const { return colors_.surfaceHighOpaque; }
    qreal transparency() const { return colors_.transparency; }
    QColor sliderInactive() const { return withAlpha(colors_.textPrimary, 0.22); }
    QColor scrollBarThumb() const { return withAlpha(colors_.textSecondary, 0.4); }
    QColor navigationIndicator() const { return withAlpha(colors_.primary, 0.22); }
    QColor dragHandle() const { return withAlpha(colors_.textSecondary, 0.6); }
    QColor barrier() const { return QColor::fromRgbF(0, 0, 0, 0.45f); }

    bool dark() const noexcept { return look_.brightness == Brightness::dark; }
    QString paletteId() const { return look_.palette->id(); }

    TextStyles* text() const noexcept { return text_; }
    TextStyles* listText() const noexcept { return listText_; }
    QString fontFamily() const;
    QString brandFontFamily() const;
    QString iconFamily() const;
    QString iconOutlinedFamily() const;

    qreal textScale() const noexcept { return textScale_; }
    qreal listTextScaler() const noexcept;
    qreal listRowExtent() const noexcept;
    qreal searchFieldHeight() const noexcept;
    qreal libraryRowExtent() const noexcept;

    bool reducedMotion() const noexcept { return reducedMotion_; }
    int themeDuration() const noexcept { return static_cast<int>(kTransitionDuration.count()); }
    int crossFadeDuration() const noexcept { return reducedMotion_ ? 0 : 250; }
    int fadeDuration() const noexcept { return reducedMotion_ ? 0 : 200; }
    int tooltipDelay() const noexcept { return 500; }

    qreal radiusSmall() const noexcept { return 4; }
    qreal radiusMedium() const noexcept { return 8; }
    qreal radiusSheet() const noexcept { return 18; }
    qreal radiusPill() const noexcept { return 1000; }
    qreal spacingXs() const noexcept { return 4; }
    qreal spacingS() const noexcept { return 8; }
    qreal spacingM() const noexcept { return 12; }
    qreal spacingL() const noexcept { return 16; }
    qreal spacingXl() const noexcept { return 24; }
    qreal spacingXxl() const noexcept { return 32; }
    qreal iconSize() const noexcept { return 24; }
    qreal leadingSize() const noexcept { return 48; }
    qreal buttonHeight() const noexcept { return 40; }
    qreal buttonPadding() const noexcept { return 24; }
    qreal inputMinHeight() const noexcept { return 48; }
    qreal inputPadding() const noexcept { return 12; }
    qreal focusBorderWidth() const noexcept { return 2; }
    qreal dividerThickness() const noexcept { return 1; }
    qreal scrollBarThickness() const noexcept { return 6; }
    qreal sliderTrackHeight() const noexcept { return 4; }
    qreal sliderThumbRadius() const noexcept { return 6; }
    qreal sliderOverlayRadius() const noexcept { return 14; }
    qreal switchOutlineWidth() const noexcept { return 2; }
    qreal actionRowHeight() const noexcept { return 52; }
    qreal sheetElevation() const noexcept { return 16; }
    qreal dragHandleWidth() const noexcept { return 36; }
    qreal dragHandleHeight() const noexcept { return 4; }
    qreal topBarHeight() const noexcept { return 64; }
    qreal sidebarCollapsedWidth() const noexcept { return 72; }
    qreal navigationBarHeight() const noexcept { return 56; }
    qreal navigationIconSize() const noexcept { return 23; }
    qreal navigationLabelSize() const noexcept { return 10.5; }

signals:
    void colorsChanged();
    void darkChanged();
    void paletteChanged();
    void fontChanged();
    void textScaleChanged();
    void reducedMotionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ThemeInputs inputs() const;
    void refresh();
    void onFrame(std::chrono::microseconds now);
    void showColors(const AppColors& colors);
    void updateTextStyles();

    settings::SelectedPalette& palette_;
    settings::SettingNotifier& transparencySetting_;
    settings::SettingNotifier& fontSetting_;
    settings::SettingNotifier& modeSetting_;
    DesktopSettings& desktop_;
    FrameClock& frames_;

    ThemeLook look_;
    AppColors colors_;
    AppColors from_;
    std::chrono::microseconds start_{0};
    FrameClock::Subscription frame_;
    double textScale_ = 1.0;
    bool reducedMotion_ = false;
    QFont systemFont_;
    TextStyles* text_;
    TextStyles* listText_;
};

}  // namespace lumora::ui
