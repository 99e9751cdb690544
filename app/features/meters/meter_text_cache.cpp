/*
 * Lays out single lines as prepared static text and keeps them, so that a text drawn on every
 * frame is laid out once. get builds a key from text, style and scale, and on a miss calls layout,
 * which takes its font from fontFor and splits tabular text into placed pieces. The paint
 * functions then draw those pieces from a left edge worked out from the stored width. Sizes are
 * scaled at layout, not at painting.
 */
#include "features/meters/meter_text_cache.h"

#include "ui/controls/tabular_text.h"

#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumora::meters {

// Hashes the same eight fields that the key's equality compares, as QHash needs equal keys to hash
// alike.
size_t qHash(const MeterTextCache::Key& key, size_t seed) noexcept {
    return qHashMulti(seed, key.text, key.size, key.weight, key.colour, key.letterSpacing,
                      key.family, key.scale, key.tabular);
}

// Rounds the scaled size to whole pixels: 11.5 gives 12 at scale 1 and 15 at scale 1.3 (14.95).
// Letter spacing is scaled but keeps its fraction.
QFont MeterTextCache::fontFor(const MeterTextStyle& style, double scale) {
    QFont font;
    if (style.family == QLatin1String("sans-serif")) {
        font.setFamily(style.family);
        font.setStyleHint(QFont::SansSerif);
    } else if (style.family == QLatin1String("serif")) {
        font.setFamily(style.family);
        font.setStyleHint(QFont::Serif);
    } else if (!style.family.isEmpty()) {
        font.setFamily(style.family);
    }
    // QFont takes whole pixel sizes; the half-pixel sizes of the designs round up.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(style.size * scale))));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(style.weight, 100, 900)));
    if (style.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing * scale);
    return font;
}

MeterText MeterTextCache::layout(const QString& text, const MeterTextStyle& style, double scale) {
    MeterText laid;
    laid.font = fontFor(style, scale);
    laid.colour = style.colour;
    const QFontMetricsF metrics(laid.font);
    laid.ascent = metrics.ascent();
    // Leading is left out, so half of this height is the middle of the line itself.
    laid.height = metrics.ascent() + metrics.descent();
    const auto addPiece = [&laid](const QString& piece, double x) {
        QStaticText staticText(piece);
        staticText.setTextFormat(Qt::PlainText);
        staticText.setPerformanceHint(QStaticText::AggressiveCaching);
        // Does the layout now instead of at the first draw. It must get the same font that the
        // paint functions set, or drawing would lay the text out again.
        staticText.prepare(QTransform(), laid.font);
        laid.pieces.push_back({std::move(staticText), x});
    };
    if (style.tabular) {
        const ui::TabularLayout tabular = ui::layoutTabular(text, metrics);
        for (const ui::TabularPiece& piece : tabular.pieces)
            addPiece(piece.text, piece.x);
        laid.width = tabular.width;
    } else if (!text.isEmpty()) {
        // Empty text that is not tabular skips this: it has no pieces and width 0, but still its
        // ascent and height.
        addPiece(text, 0);
        laid.width = metrics.horizontalAdvance(text);
    }
    return laid;
}

// The reference points into the hash, so use it before the next call that may insert or clear.
const MeterText& MeterTextCache::get(const QString& text, const MeterTextStyle& style,
                                     double scale) {
    Key key{text,         style.size, style.weight, style.colour.rgba(), style.letterSpacing,
            style.family, scale,      style.tabular};
    const auto found = entries_.constFind(key);
    if (found != entries_.constEnd())
        return *found;
    // A full cache is emptied whole, with no eviction by age; texts still in use are laid out
    // again when next asked for.
    if (entries_.size() >= kMaxEntries)
        entries_.clear();
    ++layouts_;
    return *entries_.insert(std::move(key), layout(text, style, scale));
}

// Anchor 0 starts the text at x, 0.5 centres it and 1 ends it there: width 40 at x 100 with anchor
// 0.5 runs from 80 to 120.
void MeterTextCache::paintCentred(QPainter& painter, const MeterText& text, double x, double y,
                                  double anchor) {
    // drawStaticText places a text by the top of its line.
    const double left = x - text.width * anchor;
    const double top = y - text.height / 2;
    painter.setFont(text.font);
    painter.setPen(text.colour);
    for (const MeterText::Piece& piece : text.pieces)
        painter.drawStaticText(QPointF(left + piece.x, top), piece.text);
}

void MeterTextCache::paintAtBaseline(QPainter& painter, const MeterText& text, double anchor) {
    const double left = -text.width * anchor;
    const double top = -text.ascent;
    painter.setFont(text.font);
    painter.setPen(text.colour);
    for (const MeterText::Piece& piece : text.pieces)
        painter.drawStaticText(QPointF(left + piece.x, top), piece.text);
}

}  // namespace lumora::meters
