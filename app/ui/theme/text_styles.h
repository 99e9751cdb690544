#pragma once

#include "ui/theme/app_typography.h"

#include <QColor>
#include <QFont>
#include <QObject>

#include <array>

namespace lumora::ui {

// One text style as views apply it:
//   Text { font: style.font; color: style.color
//          lineHeightMode: Text.FixedHeight; lineHeight: style.lineHeight }
// The font's pixel size is `size` rounded to whole pixels, half up (14.5 px → 15): a
// font takes whole pixels only, and Qt Quick rounds point sizes to half points anyway,
// so fractional point sizes would buy a third of a pixel at the price of following
// the screen's DPI. `size` keeps the exact value for layout arithmetic.
class TextStyle {
    Q_GADGET
    Q_PROPERTY(QFont font MEMBER font)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal size MEMBER size)
    Q_PROPERTY(qreal lineHeight MEMBER lineHeight)
    Q_PROPERTY(int weight MEMBER weight)

public:
    QFont font;
    QColor color;
    qreal size = 0;        // logical pixels, text scale applied
    qreal lineHeight = 0;  // logical pixels: size × the style's line height
    int weight = 400;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// The font of style at scale: the style's family (or systemFont's), weight and pixel
// size.
QFont fontFor(const AppTextStyle& style, double scale, const QFont& systemFont);

// The fifteen styles at one text scale.
class TextStyles final : public QObject {
    Q_OBJECT
    Q_PROPERTY(lumora::ui::TextStyle displayLarge READ displayLarge NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle displayMedium READ displayMedium NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle displaySmall READ displaySmall NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle headlineLarge READ headlineLarge NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle headlineMedium READ headlineMedium NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle headlineSmall READ headlineSmall NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle titleLarge READ titleLarge NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle titleMedium READ titleMedium NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle titleSmall READ titleSmall NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle bodyLarge READ bodyLarge NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle bodyMedium READ bodyMedium NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle bodySmall READ bodySmall NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle labelLarge READ labelLarge NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle labelMedium READ labelMedium NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle labelSmall READ labelSmall NOTIFY changed FINAL)
    Q_PROPERTY(qreal scale READ scale NOTIFY changed FINAL)

public:
    explicit TextStyles(QObject* parent) : QObject(parent) {}

    const TextStyle& style(TextStyleId id) const noexcept {
        return styles_[static_cast<std::size_t>(id)];
    }
    qreal scale() const noexcept { return scale_; }

    // Rebuilds every style from theme at scale (fonts only when their inputs changed);
    // changed() only when something differs.
    void update(const AppTextTheme& theme, double scale, const QFont& systemFont);

#define LUMORA_TEXT_STYLE_GETTER(name)   \
    TextStyle name() const {             \
        return style(TextStyleId::name); \
    }
    LUMORA_TEXT_STYLE_GETTER(displayLarge)
    LUMORA_TEXT_STYLE_GETTER(displayMedium)
    LUMORA_TEXT_STYLE_GETTER(displaySmall)
    LUMORA_TEXT_STYLE_GETTER(headlineLarge)
    LUMORA_TEXT_STYLE_GETTER(headlineMedium)
    LUMORA_TEXT_STYLE_GETTER(headlineSmall)
    LUMORA_TEXT_STYLE_GETTER(titleLarge)
    LUMORA_TEXT_STYLE_GETTER(titleMedium)
    LUMORA_TEXT_STYLE_GETTER(titleSmall)
    LUMORA_TEXT_STYLE_GETTER(bodyLarge)
    LUMORA_TEXT_STYLE_GETTER(bodyMedium)
    LUMORA_TEXT_STYLE_GETTER(bodySmall)
    LUMORA_TEXT_STYLE_GETTER(labelLarge)
    LUMORA_TEXT_STYLE_GETTER(labelMedium)
    LUMORA_TEXT_STYLE_GETTER(labelSmall)
#undef LUMORA_TEXT_STYLE_GETTER

signals:
    void changed();

private:
    std::array<TextStyle, kTextStyleCount> styles_;
    qreal scale_ = 1.0;
};

}  // namespace lumora::ui
