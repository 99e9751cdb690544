#pragma once

#include <QImage>
#include <QQuickItem>
#include <QSize>
#include <QString>

#include <list>
#include <utility>

namespace lumora::ui {

// A blur radius as designs give it, as the standard deviation of the Gaussian.
double sigmaForBlurRadius(double blurRadius) noexcept;

// A shadow in physical pixels: the shape that casts it (a rounded rectangle, or a
// circle), its blur and its darkness (the opacity of black).
struct ShadowShape {
    QSize size;
    double radius = 0.0;
    bool circle = false;
    double sigma = 0.0;
    double strength = 0.0;

    friend bool operator==(const ShadowShape&, const ShadowShape&) = default;
};

// The shadow's picture: covers the shape and a margin of ceil(3 sigma) on every side,
// made at a reduced scale (recorded in scale) where the blur is a few pixels wide; the
// scene graph stretches it back with smooth filtering, which the blur hides.
struct ShadowImage {
    QImage image;
    double scale = 1.0;
    int margin = 0;  // physical pixels around the shape
};
ShadowImage renderSoftShadow(const ShadowShape& shape);

// Shadows shared between items of the same shape (cards of a grid, rows), the most
// recently used kept. UI thread only.
class SoftShadowCache final {
public:
    static constexpr int kCapacity = 64;

    ShadowImage shadow(const ShadowShape& shape);
    int renders() const noexcept { return renders_; }

private:
    std::list<std::pair<ShadowShape, ShadowImage>> entries_;  // most recent first
    int renders_ = 0;
};

// The one soft shadow of the views (covers, buttons, headers): a black blurred copy of
// a rounded rectangle (or circle) of the item's size, moved by the offset, drawn from a
// cached picture. Its blur is given as a blur radius (sigma = 0.58 r + 0.5) or
// directly as sigma (logical pixels).
class SoftShadow : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged FINAL)
    Q_PROPERTY(bool circle READ circle WRITE setCircle NOTIFY shapeChanged FINAL)
    Q_PROPERTY(qreal blurRadius READ blurRadius WRITE setBlurRadius NOTIFY shapeChanged FINAL)
    Q_PROPERTY(qreal sigma READ sigma WRITE setSigma NOTIFY shapeChanged FINAL)
    Q_PROPERTY(qreal strength READ strength WRITE setStrength NOTIFY shapeChanged FINAL)
    Q_PROPERTY(qreal offsetX READ offsetX WRITE setOffsetX NOTIFY shapeChanged FINAL)
    Q_PROPERTY(qreal offsetY READ offsetY WRITE setOffsetY NOTIFY shapeChanged FINAL)

public:
    explicit SoftShadow(QQuickItem* parent = nullptr);

    qreal radius() const noexcept { return radius_; }
    void setRadius(qreal radius);
    bool circle() const noexcept { return circle_; }
    void setCircle(bool circle);
    qreal blurRadius() const noexcept { return blurRadius_; }
    void setBlurRadius(qreal radius);
    // The sigma in use: set directly, else from the blur radius.
    qreal sigma() const noexcept;
    void setSigma(qreal sigma);
    qreal strength() const noexcept { return strength_; }
    void setStrength(qreal strength);
    qreal offsetX() const noexcept { return offsetX_; }
    void setOffsetX(qreal offset);
    qreal offsetY() const noexcept { return offsetY_; }
    void setOffsetY(qreal offset);

signals:
    void shapeChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& next, const QRectF& old) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    void changed();
    template <class T>
    void assign(T& field, T value);

    qreal radius_ = 0;
    bool circle_ = false;
    qreal blurRadius_ = 0;
    qreal sigma_ = -1;  // below 0: from blurRadius_
    qreal strength_ = 0.4;
    qreal offsetX_ = 0;
    qreal offsetY_ = 0;

    SoftShadowCache* cache_ = nullptr;
    ShadowImage shadow_;
    double ratio_ = 1.0;
    bool textureDirty_ = false;
};

}  // namespace lumora::ui
