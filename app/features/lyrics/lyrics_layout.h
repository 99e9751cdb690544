#pragma once

#include "domain/lyrics.h"
#include "ui/theme/text_styles.h"

#include <QFont>
#include <QList>
#include <QString>

namespace lumora::lyrics {

// Base sizes (logical pixels, before the lyrics scale) and the shared line height.
inline constexpr double kLyricLineSize = 21;
inline constexpr double kLyricTranslationSize = 14;
inline constexpr double kLyricDotsSize = 15;
inline constexpr double kLyricLineHeight = 1.3;
inline constexpr double kLyricDotsLetterSpacing = 8;

// A row's spacing below its content, and between a line and its translation.
inline constexpr double kLyricRowSpacing = 18;
inline constexpr double kLyricTranslationGap = 4;
// The height of an empty line that is no instrumental break.
inline constexpr double kLyricEmptyRowHeight = 12;

// The marker drawn for an instrumental break: three bullets between blanks.
QString instrumentalMarker();

// The factor every lyric is measured and drawn at: the desktop's text scale, at most 2,
// times the user's lyrics scale.
double lyricsTextScaler(double systemScale, double userScale) noexcept;

// The three lyric styles at one scale, in family (empty: the application's default
// font). Each line of a style is exactly `lineHeight` high (size × scale × 1.3), which
// is how rows draw it (Text.FixedHeight), so measured and drawn heights agree.
struct LyricsStyles {
    ui::TextStyle line;
    ui::TextStyle translation;
    ui::TextStyle dots;
};
LyricsStyles lyricsStyles(double scale, const QString& family);

// Whether line index of lyrics is drawn as an instrumental break: an empty synced line
// with a timed next line at least 8 seconds after its own time.
bool isInstrumentalGap(const Lyrics& lyrics, int index) noexcept;

// The height text takes in style wrapped at width: its wrapped lines × the style's line
// height; 0 for empty text.
double measuredTextHeight(const QString& text, const ui::TextStyle& style, double width,
                          Qt::LayoutDirection direction = Qt::LeftToRight);

// Every row's height and top, measured once for a set of lyrics at one width and scale,
// so that the list places rows and finds lines without laying any row out. Tops are
// counted from the first row's top, one more than there are rows; the last is the total.
class LyricsLayout {
public:
    LyricsLayout() : tops_{0.0} {}

    // Measures every line: text in the line style wrapped at maxWidth, plus the
    // translation (and the gap above it) when translations show, plus the row spacing;
    // an instrumental break is the marker's height plus the spacing, any other empty
    // line a small fixed gap.
    static LyricsLayout compute(Qt::LayoutDirection direction, const LyricsStyles& styles,
                                const Lyrics& lyrics, bool showTranslations, double maxWidth);

    int rowCount() const noexcept { return static_cast<int>(heights_.size()); }
    const QList<double>& heights() const noexcept { return heights_; }
    const QList<double>& tops() const noexcept { return tops_; }
    double height(int row) const { return heights_.at(row); }
    double top(int row) const { return tops_.at(row); }
    double total() const noexcept { return tops_.back(); }

    // The last row whose top is at most y; 0 above the first row, -1 without rows.
    int rowAt(double y) const noexcept;

private:
    QList<double> heights_;
    QList<double> tops_;
};

// What a layout was measured for. Lyrics count as the same only when they are the same
// load (identity), the rest by value.
struct LyricsLayoutKey {
    const void* lyrics = nullptr;
    double width = 0;
    bool translations = false;
    double scaledSize = 0;  // the line size at the lyrics scale
    QString family;

    friend bool operator==(const LyricsLayoutKey&, const LyricsLayoutKey&) = default;
};

}  // namespace lumora::lyrics
