/*
 * Turns the appearance settings and the desktop's preferences into the colours, text styles and
 * scaled sizes that QML reads. A change in any of these sources runs refresh(), which resolves
 * them to a target look and, unless motion is reduced, lets frame callbacks blend the colours
 * toward it. The colours shown (colors_) and the target (look_) are kept apart, so one change can
 * start in the middle of another. Text styles carry colours and are therefore rebuilt with each
 * colour step, while sizes are computed from the text scale when read.
 */
#include "ui/theme/theme.h"

#include "core/service_container.h"
#include "core/settings/layout_prefs_controller.h"
#include "core/settings/settings_state.h"
#include "ui/context/app_context.h"
#include "ui/theme/app_fonts.h"
#include "ui/theme/app_typography.h"
#include "ui/theme/screen_metrics.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>
#include <exception>

namespace lumora::ui {

namespace {

using settings::SettingRow;

// The search field, the library pane's rows, the mini player and the album table's rows
// grow with the list scale, never shrink; the sidebar's destinations and a track row's
// duration column follow it both ways.
constexpr double kSearchFieldBaseHeight = 40.0;
constexpr double kLibraryRowBaseExtent = 56.0;
constexpr double kMiniPlayerBaseExtent = 56.0;
constexpr double kSidebarItemBaseExtent = 40.0;
constexpr double kAlbumRowBaseExtent = 56.0;
constexpr double kSleepTimerChipBaseText = 12.5;
constexpr double kQueueSectionTitleBaseSize = 13.0;

// A scale of 1 or less, or NaN, gives the base itself: 40 stays 40 at 0.8 and becomes 50 at 1.25.
double grownBy(double base, double scale) noexcept {
    return scale > 1.0 ? base * scale : base;
}

}  // namespace

Brightness brightnessFor(settings::ThemeMode mode, const DesktopAppearance& desktop) noexcept {
    switch (mode) {
        case settings::ThemeMode::dark:
            return Brightness::dark;
        case settings::ThemeMode::light:
            return Brightness::light;
        case settings::ThemeMode::system:
            break;
    }
    // Reached for the system mode, and for a value that matches no case.
    return desktop.prefersDark() ? Brightness::dark : Brightness::light;
}

ThemeLook resolveLook(const ThemeInputs& inputs) {
    ThemeLook look;
    // Only the address is kept, so the palette set must outlive the look; refresh() also compares
    // these addresses to detect a change of palette.
    look.palette = &paletteSetOrDefault(inputs.paletteId);
    look.brightness = brightnessFor(inputs.mode, inputs.desktop);
    const BrandPalette& palette =
        look.brightness == Brightness::dark ? look.palette->dark : look.palette->light;
    look.colors = AppColors::fromPalette(palette, look.brightness, inputs.transparency);
    if (inputs.font == settings::AppFont::brand)
        look.family = QString::fromLatin1(kBrandFontFamily);
    return look;
}

Theme::Theme(settings::SettingsState& settings, settings::SelectedPalette& palette,
             DesktopSettings& desktop, FrameClock& frames, QObject* parent)
    : QObject(parent),
      palette_(palette),
      transparencySetting_(settings.notifier(SettingRow::bgTransparency)),
      fontSetting_(settings.notifier(SettingRow::appFont)),
      modeSetting_(settings.notifier(SettingRow::themeMode)),
      desktop_(desktop),
      frames_(frames),
      systemFont_(QGuiApplication::font()),
      text_(new TextStyles(this)),
      listText_(new TextStyles(this)) {
    // The first look is taken over whole, without a transition. Colours, family and scale must be
    // in place before updateTextStyles(), which reads all three.
    const ThemeInputs initial = inputs();
    look_ = resolveLook(initial);
    colors_ = look_.colors;
    textScale_ = initial.desktop.textScale;
    reducedMotion_ = !initial.desktop.animationsEnabled;
    updateTextStyles();

    for (settings::SettingNotifier* setting : {&transparencySetting_, &fontSetting_, &modeSetting_})
        connect(setting, &settings::SettingNotifier::valueChanged, this, &Theme::refresh);
    connect(&palette_, &settings::SelectedPalette::changed, this, &Theme::refresh);
    connect(&desktop_, &DesktopSettings::changed, this, &Theme::refresh);
    if (qGuiApp)
        qGuiApp->installEventFilter(this);  // follows the system font
}

Theme::~Theme() = default;

bool Theme::eventFilter(QObject* watched, QEvent* event) {
    // A filter on the application object sees the events of other objects too, hence the check of
    // watched.
    if (watched == qGuiApp && event->type() == QEvent::ApplicationFontChange) {
        systemFont_ = QGuiApplication::font();
        updateTextStyles();
        // Sent even while the brand font is in use, when fontFamily() stays the same.
        emit fontChanged();
    }
    return QObject::eventFilter(watched, event);
}

Theme* Theme::create(QQmlEngine* engine, QJSEngine*) {
    AppContext* context = AppContext::of(engine);
    if (!context) {
        qCritical("Theme: no service container is attached to this QML engine");
        return nullptr;
    }
    try {
        Theme& theme = context->services().get<Theme>();
        // The container owns the theme; without this the QML engine could take ownership and
        // delete it.
        QJSEngine::setObjectOwnership(&theme, QJSEngine::CppOwnership);
        return &theme;
    } catch (const std::exception& e) {
        qCritical("Theme: the theme could not be made: %s", e.what());
    }
    return nullptr;
}

Theme::WindowClass Theme::screenSizeFor(qreal width) const noexcept {
    // The ui:: prefix is needed: inside the class the plain name finds this member, not the free
    // function. A width of 600 gives Tablet, 1024 Desktop.
    switch (ui::screenSizeFor(width)) {
        case ScreenSize::desktop:
            return Desktop;
        case ScreenSize::tablet:
            return Tablet;
        case ScreenSize::mobile:
            break;
    }
    return Mobile;
}

QString Theme::fontFamily() const {
    return look_.family.value_or(systemFont_.family());
}

QString Theme::brandFontFamily() const {
    return QString::fromLatin1(kBrandFontFamily);
}

QString Theme::iconFamily() const {
    return QString::fromLatin1(kIconFontFamily);
}

QString Theme::iconOutlinedFamily() const {
    return QString::fromLatin1(kIconOutlinedFontFamily);
}

qreal Theme::listTextScaler() const noexcept {
    // Capped at 1.3: with a desktop scale of 2.0, text_ is laid out at 2.0 but listText_ and the
    // list sizes at 1.3.
    return ui::listTextScaler(textScale_);
}

qreal Theme::listRowExtent() const noexcept {
    return ui::listRowExtent(listTextScaler());
}

qreal Theme::searchFieldHeight() const noexcept {
    return grownBy(kSearchFieldBaseHeight, listTextScaler());
}

qreal Theme::libraryRowExtent() const noexcept {
    return grownBy(kLibraryRowBaseExtent, listTextScaler());
}

qreal Theme::miniPlayerExtent() const noexcept {
    return grownBy(kMiniPlayerBaseExtent, listTextScaler());
}

qreal Theme::sidebarItemExtent() const noexcept {
    // Shrinks as well as grows: 32 at a scale of 0.8, 52 at the cap of 1.3.
    return kSidebarItemBaseExtent * listTextScaler();
}

qreal Theme::albumRowExtent() const noexcept {
    return grownBy(kAlbumRowBaseExtent, listTextScaler());
}

qreal Theme::sleepTimerChipTextSize() const noexcept {
    // Halves round away from zero, so 12.5 at scale 1 gives 13; at 1.3, 16.25 gives 16.
    return std::round(kSleepTimerChipBaseText * listTextScaler());
}

qreal Theme::queueSectionTitleSize() const noexcept {
    return kQueueSectionTitleBaseSize * listTextScaler();
}

// A setting that is missing, of another type or holds an unknown name falls back to the defaults:
// transparency 0, the brand font, dark mode.
ThemeInputs Theme::inputs() const {
    ThemeInputs in;
    in.paletteId = palette_.id();
    in.transparency = settings::asDouble(transparencySetting_.value()).value_or(0.0);
    if (const auto name = settings::asString(fontSetting_.value()))
        in.font = settings::enumFromName<settings::AppFont>(*name).value_or(in.font);
    if (const auto name = settings::asString(modeSetting_.value()))
        in.mode = settings::enumFromName<settings::ThemeMode>(*name).value_or(in.mode);
    in.desktop = desktop_.value();
    return in;
}

void Theme::refresh() {
    const ThemeInputs in = inputs();
    const ThemeLook previous = look_;
    // The look, scale and motion flag are all stored before the first signal goes out, so a
    // handler of one signal already reads the new value of the others.
    look_ = resolveLook(in);
    const bool reduced = !in.desktop.animationsEnabled;
    const bool scaleChanged = in.desktop.textScale != textScale_;
    const bool motionChanged = reduced != reducedMotion_;
    textScale_ = in.desktop.textScale;
    reducedMotion_ = reduced;

    if (reducedMotion_) {
        // Ends a running transition, which would otherwise go on painting blended colours over the
        // final ones.
        frame_.reset();
        // Compares what is shown, not the previous target: when reduced motion is switched on
        // halfway through a change, the target is the same but the colours still have to jump to
        // it.
        if (colors_ != look_.colors)
            showColors(look_.colors);
    } else if (look_.colors != previous.colors) {
        // From wherever the colours stand, also halfway through an earlier change.
        from_ = colors_;
        // The new change gets its full duration. An active subscription is kept, because onFrame()
        // reads from_, start_ and look_ afresh on each call.
        start_ = frames_.now();
        if (!frame_.active())
            frame_ = frames_.subscribe([this](std::chrono::microseconds now) { onFrame(now); });
    }

    const bool fontChangedNow = look_.family != previous.family;
    // Colours need no check here, as showColors() rebuilds the styles itself.
    if (fontChangedNow || scaleChanged)
        updateTextStyles();
    if (look_.brightness != previous.brightness)
        emit darkChanged();
    if (look_.palette != previous.palette)
        emit paletteChanged();
    if (fontChangedNow)
        emit fontChanged();
    if (scaleChanged)
        emit textScaleChanged();
    if (motionChanged)
        emit reducedMotionChanged();
}

void Theme::onFrame(std::chrono::microseconds now) {
    // The share of the transition that has passed: 50 ms after start_ gives 0.25. The clamp keeps
    // a time before start_ at 0 and a late frame at 1.
    const double f =
        std::clamp(static_cast<double>((now - start_).count()) /
                       static_cast<double>(std::chrono::microseconds(kTransitionDuration).count()),
                   0.0, 1.0);
    if (f >= 1.0) {
        frame_.reset();
        // Uses the target itself rather than a blend, so colors_ ends exactly equal to
        // look_.colors.
        showColors(look_.colors);
    } else {
        showColors(from_.lerp(look_.colors, f));
    }
}

void Theme::showColors(const AppColors& colors) {
    colors_ = colors;
    // Comes before the signal, so handlers of colorsChanged() find text styles in the same
    // colours.
    updateTextStyles();
    emit colorsChanged();
}

void Theme::updateTextStyles() {
    const AppTextTheme theme = AppTypography::textTheme(colors_, look_.family);
    text_->update(theme, textScale_, systemFont_);
    listText_->update(theme, listTextScaler(), systemFont_);
}

}  // namespace lumora::ui
