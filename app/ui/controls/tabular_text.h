#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QString>

#include <vector>

class QFontMetricsF;
class QPainter;

namespace lumora::ui {

// Numbers in fixed-width cells: every digit 0-9 takes the width of the widest digit and
// sits centred in it, other characters keep their own advance. Times, levels and counts
// then keep their width while they change ("1:11" is as wide as "0:00"). Qt 6.4 cannot
// switch a font's tabular figures on, so the meters, the lyrics guide, countdowns and
// durations all draw their numbers through this.
struct TabularPiece {
    QString text;  // one digit, or a run without digits
    double x = 0;  // left edge of the piece's glyphs

    friend bool operator==(const TabularPiece&, const TabularPiece&) = default;
};

struct TabularLayout {
    std::vector<TabularPiece> pieces;
    double width = 0;
};

// The width every digit takes in font.
double tabularDigitWidth(const QFontMetricsF& metrics);

TabularLayout layoutTabular(const QString& text, const QFontMetricsF& metrics);

// Draws text with its baseline at `baseline`, its left edge at x.
void drawTabular(QPainter& painter, const QPointF& baseline, const QString& text,
                 const QFont& font);

// One line of text drawn with fixed-width digits (QML: TabularText). Its implicit size is
// the laid-out line; within a wider box it aligns left, right or centred, and it is
// centred vertically.
class TabularText : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged FINAL)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    Q_PROPERTY(Qt::Alignment horizontalAlignment READ horizontalAlignment WRITE
                   setHorizontalAlignment NOTIFY horizontalAlignmentChanged FINAL)
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY layoutChanged FINAL)

public:
    explicit TabularText(QQuickItem* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    QFont font() const { return font_; }
    void setFont(const QFont& font);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    Qt::Alignment horizontalAlignment() const noexcept { return alignment_; }
    void setHorizontalAlignment(Qt::Alignment alignment);
    double contentWidth() const noexcept { return contentWidth_; }

    void paint(QPainter* painter) override;

signals:
    void textChanged();
    void fontChanged();
    void colorChanged();
    void horizontalAlignmentChanged();
    void layoutChanged();

private:
    void relayout();

    QString text_;
    QFont font_;
    QColor color_{Qt::black};
    Qt::Alignment alignment_ = Qt::AlignLeft;
    double contentWidth_ = 0;
};

}  // namespace lumora::ui
