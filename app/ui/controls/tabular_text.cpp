#include "ui/controls/tabular_text.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace lumora::ui {

namespace {

bool isDigit(QChar c) noexcept {
    return c >= u'0' && c <= u'9';
}

}  // namespace

double tabularDigitWidth(const QFontMetricsF& metrics) {
    double widest = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
    return widest;
}

TabularLayout layoutTabular(const QString& text, const QFontMetricsF& metrics) {
    TabularLayout layout;
    const double cell = tabularDigitWidth(metrics);
    double x = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (isDigit(text[i])) {
            const QString digit(text[i]);
            layout.pieces.push_back({digit, x + (cell - metrics.horizontalAdvance(digit)) / 2});
            x += cell;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !isDigit(text[end]))
            ++end;
        const QString run = text.mid(i, end - i);
        layout.pieces.push_back({run, x});
        x += metrics.horizontalAdvance(run);
        i = end;
    }
    layout.width = x;
    return layout;
}

void drawTabular(QPainter& painter, const QPointF& baseline, const QString& text,
                 const QFont& font) {
    painter.setFont(font);
    const TabularLayout layout = layoutTabular(text, QFontMetricsF(font));
    for (const TabularPiece& piece : layout.pieces)
        painter.drawText(QPointF(baseline.x() + piece.x, baseline.y()), piece.text);
}

TabularText::TabularText(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    relayout();
}

void TabularText::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    emit textChanged();
    relayout();
}

void TabularText::setFont(const QFont& font) {
    if (font == font_)
        return;
    font_ = font;
    emit fontChanged();
    relayout();
}

void TabularText::setColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    emit colorChanged();
    update();
}

void TabularText::setHorizontalAlignment(Qt::Alignment alignment) {
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    emit horizontalAlignmentChanged();
    update();
}

void TabularText::relayout() {
    const QFontMetricsF metrics(font_);
    const double width = layoutTabular(text_, metrics).width;
    setImplicitSize(width, metrics.height());
    if (width != contentWidth_) {
        contentWidth_ = width;
        emit layoutChanged();
    }
    update();
}

void TabularText::paint(QPainter* painter) {
    const QFontMetricsF metrics(font_);
    double x = 0;
    if (alignment_ & Qt::AlignRight)
        x = width() - contentWidth_;
    else if (alignment_ & Qt::AlignHCenter)
        x = (width() - contentWidth_) / 2;
    const double y = (height() - metrics.height()) / 2 + metrics.ascent();
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setPen(color_);
    drawTabular(*painter, QPointF(x, y), text_, font_);
}

}  // namespace lumora::ui
