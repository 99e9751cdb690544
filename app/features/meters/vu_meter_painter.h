#pragma once

#include "features/meters/meter_painter.h"
#include "features/meters/meter_text_cache.h"

#include <QImage>
#include <QSize>

#include <optional>

namespace lumora::meters {

// One analogue VU dial with its needle, for one channel: a 300 × 140 design scaled to
// fit and centred. Its texts ignore the user's text scale; they are laid out at the
// dial's scale so that they stay sharp at any size. What does not move (border, scale,
// ticks, labels) is drawn once into a picture at the device's resolution and copied each
// frame; the lamp and the needle are drawn over it.
class VuMeterPainter : public lumora::meters::MeterPainter {
    Q_OBJECT
    Q_PROPERTY(int channel READ channel WRITE setChannel NOTIFY channelChanged FINAL)

public:
    explicit VuMeterPainter(QQuickItem* parent = nullptr);

    static double angleOfVu(double vu) noexcept { return meters::angleOfVu(vu); }

    int channel() const noexcept { return channel_; }
    void setChannel(int channel);

    // What the animator's latest step changed of the last paint: none, all of it (an
    // empty rectangle), or the part in the item's coordinates.
    std::optional<QRect> repaintAfterStep() const;

    const MeterTextCache& textCache() const noexcept { return texts_; }
    // How often the still face has been drawn.
    int faceRenders() const noexcept { return faceRenders_; }

    void paint(QPainter* painter) override;

signals:
    void channelChanged();

protected:
    void inputsChanged() override;
    // Only the needle's old and new places and a lamp that turned on or off are repainted.
    void stepped() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // What the still part of the dial depends on.
    struct FaceKey {
        QSizeF size;
        QSize pixels;
        double deviceScale = 0;
        MeterColors colors;
        int channel = 0;
        QString calibration;

        friend bool operator==(const FaceKey&, const FaceKey&) = default;
    };

    // What the last paint showed of the animator's values.
    struct Shown {
        double deflection = 0;
        bool lit = false;
        QString calibration;
    };
    Shown current() const;

    QImage renderFace(const FaceKey& key, double scale, const QPointF& origin);
    void paintFace(QPainter& painter, double scale, const QString& calibration);
    void paintLamp(QPainter& painter, double scale, bool lit);
    void paintNeedle(QPainter& painter, double deflection) const;
    // Paints a face text laid out at the dial's scale, the canvas scaled back around it.
    void paintLabel(QPainter& painter, const QString& text, const MeterTextStyle& style,
                    double scale, const QPointF& at, double anchor, bool centred);

    int channel_ = 0;
    MeterTextCache texts_;
    double lastScale_ = 0;
    std::optional<FaceKey> faceKey_;
    QImage face_;
    int faceRenders_ = 0;
    std::optional<Shown> shown_;
};

}  // namespace lumora::meters
