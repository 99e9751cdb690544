#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QRectF>

class QPainter;

namespace lumora::ui {

struct AppLogoColors {
    QColor disc;
    QColor label;
    QColor inner;
    QColor outline;  // invalid: none

    friend bool operator==(const AppLogoColors&, const AppLogoColors&) = default;
};

// The application logo's colours in a theme: a near-black disc (a touch warmer in the
// light theme), the label in primary with the opaque background as its crescent, and a
// primary outline at 60 % in the dark theme only.
AppLogoColors appLogoColors(bool dark, const QColor& primary, const QColor& backgroundOpaque);

// The logo, a record with its label, drawn in a 100 × 100 box stretched over area.
void paintAppLogo(QPainter& painter, const QRectF& area, const AppLogoColors& colors);

// The product page's icon, a disc with a glint, stroked in a 24 × 24 box scaled by the
// area's width.
void paintLumIcon(QPainter& painter, const QRectF& area, const QColor& color, double strokeWidth);

// AppLogo's painting (its colours come from ControlStyles).
class AppLogoPainter : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QColor discColor READ discColor WRITE setDiscColor NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor innerColor READ innerColor WRITE setInnerColor NOTIFY colorsChanged FINAL)
    Q_PROPERTY(
        QColor outlineColor READ outlineColor WRITE setOutlineColor NOTIFY colorsChanged FINAL)

public:
    explicit AppLogoPainter(QQuickItem* parent = nullptr);

    QColor discColor() const { return colors_.disc; }
    void setDiscColor(const QColor& color) { setColor(&AppLogoColors::disc, color); }
    QColor labelColor() const { return colors_.label; }
    void setLabelColor(const QColor& color) { setColor(&AppLogoColors::label, color); }
    QColor innerColor() const { return colors_.inner; }
    void setInnerColor(const QColor& color) { setColor(&AppLogoColors::inner, color); }
    QColor outlineColor() const { return colors_.outline; }
    void setOutlineColor(const QColor& color) { setColor(&AppLogoColors::outline, color); }

    void paint(QPainter* painter) override;

signals:
    void colorsChanged();

private:
    void setColor(QColor AppLogoColors::*member, const QColor& color);

    AppLogoColors colors_;
};

// The product page's icon at its item's size: the stroke thickens from 2.0 to 2.6 when
// selected; black unless a colour is given.
class LumIcon : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged FINAL)

public:
    static constexpr double kSize = 24;

    explicit LumIcon(QQuickItem* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color);
    bool selected() const noexcept { return selected_; }
    void setSelected(bool selected);
    double strokeWidth() const noexcept { return selected_ ? 2.6 : 2.0; }

    void paint(QPainter* painter) override;

signals:
    void colorChanged();
    void selectedChanged();

private:
    QColor color_{Qt::black};
    bool selected_ = false;
};

}  // namespace lumora::ui
