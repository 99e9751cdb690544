/*
 * Turns the segments of a laid-out name into one string of styled-text markup. segmentStyles picks
 * colour, weight and slant for each segment from its tier and the options; segmentsSpan escapes
 * each text, wraps it to match its style and joins the pieces in order. Nothing is kept between
 * calls, so equal inputs give equal strings, and callers can compare an old and a new text to see
 * whether anything changed.
 */
#include "ui/names/name_segments.h"

namespace lumora::ui {

namespace {

QString colorText(const QColor& color) {
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

}  // namespace

NameStyle tierStyle(const AppColors& colors, NameTier tier) {
    switch (tier) {
        case NameTier::original:
            return {colors.textPrimary, 600, false};
        case NameTier::user:
            return {colors.textSecondary, 400, false};
        // Leaves the switch for the return below it, so a value outside the enumerators is drawn
        // in this style as well.
        case NameTier::automatic:
            break;
    }
    return {colors.accent, 400, true};
}

bool isNameSeparator(const NameSegment& segment) {
    return segment.tier == NameTier::original &&
           (segment.text == nameDotSeparator().text || segment.text == nameListSeparator().text);
}

QList<NameStyle> segmentStyles(const AppColors& colors, const NameSegments& segments,
                               const SpanOptions& options) {
    QList<NameStyle> styles;
    styles.reserve(segments.size());
    for (const NameSegment& segment : segments) {
        // Tested before the options are looked at, so neither subtitle nor originalColor can reach
        // a separator.
        if (isNameSeparator(segment)) {
            styles << NameStyle{colors.textSecondary, 400, false};
            continue;
        }
        const bool original = segment.tier == NameTier::original;
        NameStyle style =
            tierStyle(colors, original && options.subtitle ? NameTier::user : segment.tier);
        // Applied after the tier's style, so it replaces the colour only: with subtitle also set,
        // the stored name is drawn in originalColor at weight 400, not 600.
        if (original && options.originalColor)
            style.color = *options.originalColor;
        styles << style;
    }
    return styles;
}

QString escapeStyledText(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 8);
    bool afterBlank = false;
    for (const QChar c : text) {
        if (c.isSpace()) {
            // A tab or line break counts as a blank too: "a", three blanks and "b" give one plain
            // space followed by two non-breaking ones.
            out += afterBlank ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
            afterBlank = true;
            continue;
        }
        afterBlank = false;
        switch (c.unicode()) {
            case '<':
                out += QStringLiteral("&lt;");
                break;
            case '>':
                out += QStringLiteral("&gt;");
                break;
            case '&':
                out += QStringLiteral("&amp;");
                break;
            case '"':
                out += QStringLiteral("&quot;");
                break;
            default:
                out += c;
        }
    }
    return out;
}

QString segmentsSpan(const AppColors& colors, const NameSegments& segments,
                     const SpanOptions& options) {
    const QList<NameStyle> styles = segmentStyles(colors, segments, options);
    QString out;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const NameStyle& style = styles[i];
        // Escaping comes before the wrapping below; done afterwards, it would turn the added
        // markup into visible text.
        QString piece = escapeStyledText(segments[i].text);
        if (style.italic)
            piece = QStringLiteral("<i>") + piece + QStringLiteral("</i>");
        if (style.weight >= 600)
            piece = QStringLiteral("<b>") + piece + QStringLiteral("</b>");
        out += QStringLiteral("<font color=\"") + colorText(style.color) + QStringLiteral("\">") +
               piece + QStringLiteral("</font>");
    }
    return out;
}

QString plainText(const NameSegments& segments) {
    QString out;
    for (const NameSegment& segment : segments)
        out += segment.text;
    return out;
}

}  // namespace lumora::ui
