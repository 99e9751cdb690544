/*
 * Turns lyrics into row heights and tops before a row is drawn. lyricsStyles() fixes a font and an
 * exact line height for each kind of text, measuredTextHeight() counts wrapped lines in such a
 * style, and LyricsLayout::compute() sums the results into running tops that rowAt() searches.
 * Heights hold only for the styles, width and translation choice they were computed with, so a
 * change in one of these needs a new layout.
 */
#include "features/lyrics/lyrics_layout.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace lumora::lyrics {

namespace {

using namespace std::chrono_literals;

// An empty line is a break when the next line comes at least this long after it.
constexpr std::chrono::microseconds kInstrumentalGapMin = 8s;

// The font size is rounded but the line height is not: 14 at scale 1.15 is 16.1, giving a 16 px
// font on lines of 20.93. QFont does not accept a pixel size of 0 or less, hence the floor of 1.
ui::TextStyle lyricStyle(double baseSize, int weight, double scale, const QString& family) {
    ui::TextStyle style;
    const double size = baseSize * scale;
    style.size = size;
    style.lineHeight = size * kLyricLineHeight;
    style.weight = weight;
    if (!family.isEmpty())
        style.font.setFamilies({family});
    // Whole pixels, as every other style: the line height keeps the exact size.
    style.font.setPixelSize(std::isfinite(size) ? std::max(1, qRound(size)) : 1);
    style.font.setWeight(static_cast<QFont::Weight>(weight));
    return style;
}

}  // namespace

QString instrumentalMarker() {
    return QStringLiteral("\u2022 \u2022 \u2022");
}

double lyricsTextScaler(double systemScale, double userScale) noexcept {
    // Zero, negative, infinite and NaN scales count as 1. Only the system scale is capped: system
    // 3 with user 1.5 gives 2 × 1.5 = 3.
    const double system = std::isfinite(systemScale) && systemScale > 0 ? systemScale : 1.0;
    const double user = std::isfinite(userScale) && userScale > 0 ? userScale : 1.0;
    return std::min(system, 2.0) * user;
}

LyricsStyles lyricsStyles(double scale, const QString& family) {
    LyricsStyles styles;
    styles.line = lyricStyle(kLyricLineSize, 600, scale, family);
    styles.translation = lyricStyle(kLyricTranslationSize, 400, scale, family);
    styles.translation.font.setItalic(true);
    styles.dots = lyricStyle(kLyricDotsSize, 600, scale, family);
    // Absolute spacing does not grow with the lyrics scale, unlike the size of the dots.
    styles.dots.font.setLetterSpacing(QFont::AbsoluteSpacing, kLyricDotsLetterSpacing);
    return styles;
}

bool isInstrumentalGap(const Lyrics& lyrics, int index) noexcept {
    // The last line has no successor to measure a gap to, so it is not a break. Given a next line,
    // an empty line at 60 s is a break when that one starts at 68 s, but not at 67 s.
    if (!lyrics.synced || index < 0 || index + 1 >= lyrics.lines.size())
        return false;
    const LyricLine& line = lyrics.lines[index];
    const LyricLine& next = lyrics.lines[index + 1];
    if (!line.text.isEmpty() || !line.time || !next.time)
        return false;
    return *next.time - *line.time >= kInstrumentalGapMin;
}

double measuredTextHeight(const QString& text, const ui::TextStyle& style, double width,
                          Qt::LayoutDirection direction) {
    // QTextLayout makes one line even for an empty string, which would count as a full line
    // height.
    if (text.isEmpty())
        return 0;
    // Wrapped as the rows' Text wraps (Text.Wrap), with design metrics as Qt Quick's own
    // text rendering lays out.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(direction);
    option.setUseDesignMetrics(true);
    QTextLayout layout(text, style.font);
    layout.setTextOption(option);
    layout.setCacheEnabled(false);
    int lines = 0;
    layout.beginLayout();
    // Each createLine() continues where the line before it ended, so the width must be set before
    // the next call. An invalid line means the text is used up.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines * style.lineHeight;
}

LyricsLayout LyricsLayout::compute(Qt::LayoutDirection direction, const LyricsStyles& styles,
                                   const Lyrics& lyrics, bool showTranslations,
                                   double maxWidth) {
    LyricsLayout layout;
    const qsizetype count = lyrics.lines.size();
    layout.heights_.reserve(count);
    layout.tops_.reserve(count + 1);
    // Every break shows the same marker, so it is measured once and reused for all of them.
    const double markerHeight =
        measuredTextHeight(instrumentalMarker(), styles.dots, maxWidth, direction);
    for (qsizetype i = 0; i < count; ++i) {
        const LyricLine& line = lyrics.lines[i];
        double h = 0;
        if (!line.text.isEmpty()) {
            h = measuredTextHeight(line.text, styles.line, maxWidth, direction);
            if (showTranslations && line.translation && !line.translation->isEmpty()) {
                h += measuredTextHeight(*line.translation, styles.translation, maxWidth,
                                        direction) +
                     kLyricTranslationGap;
            }
            h += kLyricRowSpacing;
        } else if (isInstrumentalGap(lyrics, static_cast<int>(i))) {
            h = markerHeight + kLyricRowSpacing;
        } else {
            h = kLyricEmptyRowHeight;
        }
        layout.heights_.append(h);
        // tops_ starts with 0, so back() is valid on the first pass. Heights of 45.3 and 12 give
        // tops of 0, 45.3 and 57.3.
        layout.tops_.append(layout.tops_.back() + h);
    }
    return layout;
}

int LyricsLayout::rowAt(double y) const noexcept {
    if (heights_.isEmpty())
        return -1;
    // The first top above y, less one: tops_ has one entry more than there are rows.
    const auto after = std::upper_bound(tops_.cbegin(), tops_.cend() - 1, y);
    // With tops 0, 45.3 and a total of 57.3, y = 50 gives row 1, and so does y = 500, because the
    // total is left out of the search. A negative y would give -1 and is raised to 0.
    return std::max(0, static_cast<int>(after - tops_.cbegin()) - 1);
}

}  // namespace lumora::lyrics
