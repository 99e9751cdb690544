/*
 * Shows the design tokens under a light and a dark theme at once. TokensDemoModel owns one
 * PreviewTheme for each and passes both the selected palette and the text scale in refresh, which
 * runs at construction, on bind and whenever either of the two changes. Each PreviewTheme derives
 * its colours and text styles from what it is given and signals when its colours differ.
 */
#include "features/dev/tokens_demo_model.h"

#include "core/service_container.h"
#include "core/settings/layout_prefs_controller.h"
#include "ui/context/app_context.h"
#include "ui/theme/app_typography.h"
#include "ui/theme/brand_palette.h"
#include "ui/theme/text_styles.h"
#include "ui/theme/theme.h"

#include <QGuiApplication>

#include <utility>

namespace lumora::dev {

namespace {

QVariantList namedSizes(std::initializer_list<std::pair<const char*, int>> steps) {
    QVariantList list;
    for (const auto& [name, size] : steps)
        list.append(QVariantMap{{QStringLiteral("name"), QString::fromLatin1(name)},
                                {QStringLiteral("size"), size}});
    return list;
}

}  // namespace

PreviewTheme::PreviewTheme(ui::Brightness brightness, QObject* parent)
    : QObject(parent), brightness_(brightness), text_(new ui::TextStyles(this)) {}

void PreviewTheme::show(const ui::BrandPaletteSet& palette, double textScale) {
    const ui::AppColors colors = ui::AppColors::fromPalette(
        dark() ? palette.dark : palette.light, brightness_, 0.0);
    // Updated ahead of the early return, because the text scale can change while the colours stay
    // the same.
    text_->update(ui::AppTypography::textTheme(colors, QString::fromLatin1(ui::kBrandFontFamily)),
                  textScale, QGuiApplication::font());
    // shown_ lets the first call through even if the derived colours equal the initial value of
    // colors_.
    if (shown_ && colors == colors_)
        return;
    colors_ = colors;
    shown_ = true;
    emit colorsChanged();
}

QString PreviewTheme::title() const {
    return dark() ? QStringLiteral("Dark theme") : QStringLiteral("Light theme");
}

// Entry i names entry i of swatchColors, so the two lists must keep the same order and length.
QStringList PreviewTheme::swatchNames() {
    return {QStringLiteral("primary"),       QStringLiteral("onPrimary"),
            QStringLiteral("background"),    QStringLiteral("surface"),
            QStringLiteral("surfaceHigh"),   QStringLiteral("surfaceHighest"),
            QStringLiteral("textPrimary"),   QStringLiteral("textSecondary"),
            QStringLiteral("divider"),       QStringLiteral("error"),
            QStringLiteral("hoverOverlay"),  QStringLiteral("pressedOverlay")};
}

QVariantList PreviewTheme::swatchColors() const {
    const ui::AppColors& c = colors_;
    QVariantList list;
    for (const QColor& color : {c.primary, c.onPrimary, c.background, c.surface, c.surfaceHigh,
                                c.surfaceHighest, c.textPrimary, c.textSecondary, c.divider, c.error,
                                c.hoverOverlay, c.pressedOverlay})
        list.append(QVariant::fromValue(color));
    return list;
}

TokensDemoModel::TokensDemoModel(QObject* parent)
    : QObject(parent),
      light_(new PreviewTheme(ui::Brightness::light, this)),
      dark_(new PreviewTheme(ui::Brightness::dark, this)) {
    // Gives both previews colours before any bind, from the default palette at scale 1.0.
    refresh();
}

void TokensDemoModel::bind(ServiceContainer& services) {
    bind(services.get<settings::SelectedPalette>(), &services.get<ui::Theme>());
}

void TokensDemoModel::bind(settings::SelectedPalette& palette, ui::Theme* theme) {
    palette_ = &palette;
    theme_ = theme;
    connect(&palette, &settings::SelectedPalette::changed, this, [this] {
        // The previews are updated before the signal, so its receivers already find the new
        // colours.
        refresh();
        emit paletteChanged();
    });
    // The theme may be null; the scale then stays at 1.0.
    if (theme)
        connect(theme, &ui::Theme::textScaleChanged, this, &TokensDemoModel::refresh);
    refresh();
    emit paletteChanged();
}

QString TokensDemoModel::paletteId() const {
    // Asks the resolved set for its id instead of returning the stored one, so the id matches the
    // palette being previewed, also before bind, when the lookup gets an empty id.
    return ui::paletteSetOrDefault(palette_ ? palette_->id() : QString()).id();
}

QVariantList TokensDemoModel::spacingSteps() {
    return namedSizes({{"xxs", 2}, {"xs", 4}, {"sm", 8}, {"md", 12},
                       {"lg", 16}, {"xl", 24}, {"xxl", 32}, {"xxxl", 48}});
}

QVariantList TokensDemoModel::radiusSteps() {
    return namedSizes({{"sm", 4}, {"md", 8}, {"lg", 12}, {"xl", 16}, {"pill", 999}});
}

void TokensDemoModel::componentComplete() {
    // A palette bound by hand is kept, and the connections are not made a second time.
    if (palette_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

void TokensDemoModel::refresh() {
    const ui::BrandPaletteSet& palette = ui::paletteSetOrDefault(paletteId());
    const double scale = theme_ ? theme_->textScale() : 1.0;
    // Both previews get the same palette set and scale; each picks its own half of the set by its
    // brightness.
    light_->show(palette, scale);
    dark_->show(palette, scale);
}

}  // namespace lumora::dev
