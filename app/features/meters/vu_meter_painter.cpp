/*
 * Draws one channel's VU dial in two layers: a face kept as an image, and the lamp and needle
 * drawn over it at each paint. Drawing is done in the dial's design units, which the placement's
 * origin and scale map to the item. paint() records in shown_ what it drew, and stepped() compares
 * the animator's new state with that to repaint as little as possible. FaceKey holds what the face
 * depends on, so it is rendered again only when the key differs or the inputs change.
 */
#include "features/meters/vu_meter_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lumora::meters {

namespace {

const QString kVuSans = QStringLiteral("sans-serif");
const QString kVuSerif = QStringLiteral("serif");
// In design units, like the other positions on the dial.
constexpr QPointF kVuLampCentre{284, 16};
constexpr double kVuLampRadius = 5;

// size is in design units; paintLabel() applies the dial's scale.
MeterTextStyle dialStyle(double size, int weight, const QColor& colour, const QString& family) {
    MeterTextStyle s;
    s.size = size;
    s.weight = weight;
    s.colour = colour;
    s.family = family;
    return s;
}

// The arc about the pivot from angle `from` to angle `to` (degrees clockwise from up).
QPainterPath vuArc(double radius, double from, double to) {
    const QRectF circle(kVuPivot.x() - radius, kVuPivot.y() - radius, 2 * radius, 2 * radius);
    // Qt counts angles counter-clockwise from three o'clock.
    QPainterPath path;
    // For an arc from -30 to 0 this starts at 120 and sweeps by -30, ending at 90, which is
    // straight up.
    path.arcMoveTo(circle, 90 - from);
    path.arcTo(circle, 90 - from, -(to - from));
    return path;
}

}  // namespace

VuMeterPainter::VuMeterPainter(QQuickItem* parent) : MeterPainter(parent) {}

void VuMeterPainter::setChannel(int channel) {
    if (channel == channel_)
        return;
    channel_ = channel;
    emit channelChanged();
    changeInputs();
}

// The face shows the colours and the channel letter, so it goes along with its texts. Without
// shown_, the next step asks for a full repaint.
void VuMeterPainter::inputsChanged() {
    texts_.clear();
    faceKey_.reset();
    face_ = QImage();
    shown_.reset();
}

VuMeterPainter::Shown VuMeterPainter::current() const {
    const MeterAnimator* a = animator();
    // Without an animator the dial rests: needle at deflection 0, lamp dark, default calibration.
    if (!a)
        return {0, false, vuCalibrationText(MeterAnimator::kDefaultVuRefDb)};
    return {a->vuDeflection(channel_), a->overLamp(channel_) > 0, vuCalibrationText(a->vuRefDb())};
}

// Three answers: nullopt when nothing visible changed, a null rectangle for the whole item, or
// else the part to repaint. The comparison is with the last paint and not the last step, so steps
// that were never painted are not lost.
std::optional<QRect> VuMeterPainter::repaintAfterStep() const {
    const Shown next = current();
    // The calibration text is part of the face, so a change of it needs the whole item.
    if (!shown_ || next.calibration != shown_->calibration)
        return QRect();
    QRectF dirty;
    // Angles are compared because different deflections may give the same needle. The old bounds
    // are joined with the new ones so that the old needle is wiped out.
    if (vuNeedleAngle(next.deflection) != vuNeedleAngle(shown_->deflection)) {
        dirty = vuNeedleBounds(width(), height(), shown_->deflection) |
                vuNeedleBounds(width(), height(), next.deflection);
    }
    if (next.lit != shown_->lit)
        dirty |= vuLampBounds(width(), height());
    if (dirty.isEmpty())
        return std::nullopt;
    // Rounds outwards to whole pixels: an extent from 10.2 to 19.6 becomes 10 to 20.
    return dirty.toAlignedRect();
}

void VuMeterPainter::stepped() {
    // update() takes a null rectangle as the whole item.
    if (const auto region = repaintAfterStep())
        update(*region);
}

void VuMeterPainter::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    MeterPainter::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        // The old needle was drawn at the old size, so bounds worked out from the new size could
        // miss it. A mere move needs none of this.
        shown_.reset();
        update();
    }
}

void VuMeterPainter::paint(QPainter* painter) {
    const auto placement = vuDialPlacement(width(), height());
    if (!placement)
        return;
    const double s = placement->scale;
    // Cached texts were laid out for the old scale.
    if (s != lastScale_) {
        texts_.clear();
        lastScale_ = s;
    }
    // Set before the key is built, which takes its calibration from here; the lamp and needle
    // below use the same state.
    shown_ = current();
    const double deviceScale = std::max(painter->deviceTransform().m11(), 0.01);
    FaceKey key{size(),
                QSize(static_cast<int>(std::ceil(width() * deviceScale)),
                      static_cast<int>(std::ceil(height() * deviceScale))),
                deviceScale,
                colors(),
                channel_,
                shown_->calibration};
    if (faceKey_ != key) {
        face_ = renderFace(key, s, placement->origin);
        ++faceRenders_;
        faceKey_ = std::move(key);
    }
    // The item's picture is cleared before each paint (within the part repainted), so the
    // face is copied, not blended.
    copyDevicePicture(*painter, face_);

    // A step repaints a sliver: what lies outside it is not drawn at all.
    const QRectF part = painter->hasClipping() ? painter->clipBoundingRect() : QRectF();
    const auto inPart = [&part](const QRectF& bounds) {
        return part.isNull() || part.intersects(bounds);
    };
    const bool lamp = inPart(vuLampBounds(width(), height()));
    const bool needle = inPart(vuNeedleBounds(width(), height(), shown_->deflection));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->translate(placement->origin);
    painter->scale(s, s);
    if (lamp)
        paintLamp(*painter, s, shown_->lit);
    if (needle)
        paintNeedle(*painter, shown_->deflection);
}

QImage VuMeterPainter::renderFace(const FaceKey& key, double scale, const QPointF& origin) {
    QImage face(key.pixels, QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Together these map a design coordinate x to (x × scale + origin) × deviceScale: 100 at scale
    // 2, origin 10 and deviceScale 2 lands on pixel 420. paint() applies the same origin and
    // scale, so the lamp and needle fit the face.
    painter.scale(key.deviceScale, key.deviceScale);
    painter.translate(origin);
    painter.scale(scale, scale);
    QPainterPath dial;
    dial.addRoundedRect(QRectF(0, 0, kVuDesignWidth, kVuDesignHeight), kVuCornerRadius,
                        kVuCornerRadius);
    painter.setClipPath(dial);
    paintFace(painter, scale, key.calibration);
    return face;
}

void VuMeterPainter::paintLabel(QPainter& painter, const QString& text, const MeterTextStyle& style,
                                double scale, const QPointF& at, double anchor, bool centred) {
    const MeterText& laid = texts_.get(text, style, scale);
    painter.save();
    painter.translate(at);
    // The text is already laid out for scale, so the painter's own scaling is undone to avoid
    // applying it twice. scale must not be 0.
    painter.scale(1 / scale, 1 / scale);
    if (centred)
        MeterTextCache::paintCentred(painter, laid, 0, 0, anchor);
    else
        MeterTextCache::paintAtBaseline(painter, laid, anchor);
    painter.restore();
}

void VuMeterPainter::paintFace(QPainter& painter, double s, const QString& calibration) {
    const MeterColors& c = colors();

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withOpacity(c.textSecondary, 0.3), 1.5));
    // The 1.5 pen is centred on its path, so the 0.75 inset puts the outer edge of the stroke at 0
    // and at 300 by 140, inside the clip.
    painter.drawRoundedRect(QRectF(QPointF(0.75, 0.75), QPointF(299.25, 139.25)), kVuCornerRadius,
                            kVuCornerRadius);

    const double zero = angleOfVu(0);
    // Flat caps let the thin arc and the thick red-zone arc meet at 0 VU without running into each
    // other.
    painter.setPen(QPen(c.textPrimary, 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(vuArc(kVuArcRadius, angleOfVu(-20), zero));
    painter.setPen(QPen(c.error, 5, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(vuArc(kVuArcRadius, zero, angleOfVu(3)));

    for (const VuTick& tick : kVuTicks) {
        const double theta = angleOfVu(tick.value);
        const QColor colour = vuTickColour(tick.value, c);
        painter.setPen(QPen(colour, vuTickWidth(tick.major), Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(vuAt(kVuArcRadius, theta), vuAt(kVuTickOuterRadius, theta));
        paintLabel(painter, QString::fromLatin1(tick.label), dialStyle(11, 700, colour, kVuSans), s,
                   vuAt(kVuLabelRadius, theta), 0.5, true);
    }

    // Channel 1 is the right one; other values are labelled left.
    paintLabel(painter, channel_ == 1 ? QStringLiteral("R") : QStringLiteral("L"),
               dialStyle(13, 800, c.textPrimary, kVuSans), s, QPointF(16, 24), 0, false);
    MeterTextStyle vu = dialStyle(17, 800, c.textPrimary, kVuSerif);
    vu.letterSpacing = 2;
    paintLabel(painter, QStringLiteral("VU"), vu, s, QPointF(34, 129), 0.5, false);
    paintLabel(painter, calibration, dialStyle(9, 700, c.textSecondary, kVuSans), s,
               QPointF(284, 130), 1, false);
}

void VuMeterPainter::paintLamp(QPainter& painter, double s, bool lit) {
    const MeterColors& c = colors();
    // The caption shares the lamp's colour, so both switch together. That is why PEAK is drawn
    // here and not in the cached face.
    const QColor lampColour = lit ? c.error : c.textSecondary;
    painter.setPen(QPen(lampColour, 1));
    painter.setBrush(lit ? c.error : withOpacity(c.textSecondary, 0.35));
    painter.drawEllipse(kVuLampCentre, kVuLampRadius, kVuLampRadius);
    painter.setBrush(Qt::NoBrush);
    paintLabel(painter, QStringLiteral("PEAK"), dialStyle(8.5, 800, lampColour, kVuSans), s,
               QPointF(274, 19.5), 1, false);
}

void VuMeterPainter::paintNeedle(QPainter& painter, double deflection) const {
    // The round caps reach half the needle's width beyond both ends of the segment.
    painter.setPen(QPen(colors().primary, kVuNeedleWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(vuNeedleSegment(deflection));
}

}  // namespace lumora::meters
