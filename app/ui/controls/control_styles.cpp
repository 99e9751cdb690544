#include "ui/controls/control_styles.h"

#include "ui/context/app_context.h"
#include "ui/theme/theme.h"

#include <QQmlEngine>

#include <algorithm>

namespace lumora::ui {

TextStyle deriveTextStyle(const TextStyle& base, double scale, double size, int weight,
                          double lineHeight, double letterSpacing) {
    TextStyle style = base;
    style.size = size > 0 ? size * scale : base.size;
    style.weight = weight;
    style.lineHeight = lineHeight > 0 ? style.size * lineHeight
                                      : (base.size > 0 ? style.size * base.lineHeight / base.size
                                                       : base.lineHeight);
    style.font.setPixelSize(std::max(1, qRound(style.size)));
    style.font.setWeight(static_cast<QFont::Weight>(weight));
    if (letterSpacing != 0)
        style.font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing * scale);
    return style;
}

ControlStyles::ControlStyles(Theme& theme, QObject* parent) : QObject(parent), theme_(theme) {
    connect(theme.text(), &TextStyles::changed, this, &ControlStyles::textChanged);
    connect(theme.listText(), &TextStyles::changed, this, &ControlStyles::textChanged);
    connect(&theme, &Theme::colorsChanged, this, &ControlStyles::colorsChanged);
    connect(&theme, &Theme::darkChanged, this, &ControlStyles::colorsChanged);
    connect(&theme, &Theme::reducedMotionChanged, this, &ControlStyles::motionChanged);
}

ControlStyles* ControlStyles::create(QQmlEngine* engine, QJSEngine*) {
    return AppContext::singleton<ControlStyles>(engine, "ControlStyles");
}

TextStyle ControlStyles::fromText(TextStyleId base, double size, int weight, double lineHeight,
                                  double letterSpacing) const {
    const TextStyles& styles = *theme_.text();
    return deriveTextStyle(styles.style(base), styles.scale(), size, weight, lineHeight,
                           letterSpacing);
}

TextStyle ControlStyles::fromListText(TextStyleId base, double size, int weight,
                                      double lineHeight, double letterSpacing) const {
    const TextStyles& styles = *theme_.listText();
    return deriveTextStyle(styles.style(base), styles.scale(), size, weight, lineHeight,
                           letterSpacing);
}

TextStyle ControlStyles::mediaCardTitle() const {
    return fromText(TextStyleId::titleMedium, 12.5, theme_.text()->titleMedium().weight);
}

TextStyle ControlStyles::mediaCardSubtitle() const {
    return fromText(TextStyleId::labelSmall, 0, 400);
}

TextStyle ControlStyles::quickAccessTitle() const {
    return fromText(TextStyleId::titleMedium, 12.5, 700);
}

TextStyle ControlStyles::settingsValue() const {
    return fromText(TextStyleId::bodySmall, 13, theme_.text()->bodySmall().weight);
}

TextStyle ControlStyles::chipLabel() const {
    return fromText(TextStyleId::labelLarge, 13, 500);
}

TextStyle ControlStyles::chipLabelSelected() const {
    return fromText(TextStyleId::labelLarge, 13, 700);
}

TextStyle ControlStyles::sectionHeader() const {
    TextStyle style = sectionNote();
    style.font.setCapitalization(QFont::AllUppercase);
    return style;
}

TextStyle ControlStyles::sectionNote() const {
    return fromText(TextStyleId::labelSmall, 12, 800, 0, 0.5);
}

TextStyle ControlStyles::actionLabel() const {
    return fromText(TextStyleId::bodyMedium, 0, 500);
}

TextStyle ControlStyles::formatBadge() const {
    return fromListText(TextStyleId::labelSmall, 0, 700);
}

TextStyle ControlStyles::qualityBadge() const {
    return fromListText(TextStyleId::labelSmall, 10, 600, 1.2);
}

TextStyle ControlStyles::time() const {
    return theme_.listText()->labelSmall();
}

TextStyle ControlStyles::bubble() const {
    return theme_.text()->labelMedium();
}

TextStyle ControlStyles::qualityLabel() const {
    return fromListText(TextStyleId::labelMedium, 11.5, 600);
}

TextStyle ControlStyles::barBadge() const {
    return fromListText(TextStyleId::labelSmall, 10, 800, 0, 0.4);
}

TextStyle ControlStyles::qualityTag() const {
    return fromListText(TextStyleId::labelSmall, 10, 800, 0, 0.6);
}

TextStyle ControlStyles::headerSubtitle() const {
    return fromText(TextStyleId::titleMedium, 14, 400);
}

TextStyle ControlStyles::optionDescription() const {
    return fromText(TextStyleId::labelSmall, 13, 400);
}

TextStyle ControlStyles::bannerText() const {
    return fromText(TextStyleId::bodySmall, 13, 400);
}

AppLogoColors ControlStyles::logoColors() const {
    const AppColors& colors = theme_.colors();
    return appLogoColors(theme_.dark(), colors.primary, colors.backgroundOpaque);
}

int ControlStyles::hoverDuration() const noexcept {
    return theme_.reducedMotion() ? 0 : 200;
}

int ControlStyles::iconFadeDuration() const noexcept {
    return theme_.reducedMotion() ? 0 : 100;
}

int ControlStyles::colorDuration() const noexcept {
    return theme_.reducedMotion() ? 0 : 200;
}

}  // namespace lumora::ui
