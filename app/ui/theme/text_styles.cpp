#include "ui/theme/text_styles.h"

#include <cmath>

namespace lumora::ui {

QFont fontFor(const AppTextStyle& style, double scale, const QFont& systemFont) {
    QFont font = systemFont;
    if (style.family)
        font.setFamilies({*style.family});
    const double pixels = style.size * scale;
    font.setPixelSize(std::isfinite(pixels) ? std::max(1, qRound(pixels)) : 1);
    font.setWeight(static_cast<QFont::Weight>(style.weight));
    // Said outright, so that a control taking this font (or the window's, which is one of
    // these) keeps the case of its text: the Material style writes buttons in capitals
    // unless the font says otherwise.
    font.setCapitalization(QFont::MixedCase);
    return font;
}

void TextStyles::update(const AppTextTheme& theme, double scale, const QFont& systemFont) {
    bool differs = scale != scale_;
    scale_ = scale;
    for (std::size_t i = 0; i < styles_.size(); ++i) {
        const AppTextStyle& source = theme.styles[i];
        TextStyle next;
        next.font = fontFor(source, scale, systemFont);
        next.color = source.color;
        next.size = source.size * scale;
        next.lineHeight = next.size * source.height;
        next.weight = source.weight;
        if (next == styles_[i])
            continue;
        if (next.font == styles_[i].font)
            next.font = styles_[i].font;  // keeps the font shared with what views hold
        styles_[i] = std::move(next);
        differs = true;
    }
    if (differs)
        emit changed();
}

}  // namespace lumora::ui
