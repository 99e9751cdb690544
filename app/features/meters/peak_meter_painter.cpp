/*
 * Paints a two-channel peak meter from the animator's current values: one row per channel, then
 * the dB scale, then the caption and clip lamp. Positions come from the shared geometry functions,
 * fed with the item's width and the text scale. Laid-out texts and the lamp's halo are kept
 * between frames. A setter that changes an input drops both through changeInputs, so an ordinary
 * frame mostly looks texts up and fills shapes.
 */
#include "features/meters/peak_meter_painter.h"

#include "features/meters/meter_glow.h"
#include "l10n/app_localizations.h"
#include "ui/formats/replay_gain_format.h"

#include <QPainter>
#include <QPainterPath>

namespace lumora::meters {

namespace {

constexpr double kPeakTrackRadius = 3;
constexpr double kPeakGlowSigma = 4;

// A language code that is not supported gets English number formatting.
QLocale localeForLanguage(const QString& language) {
    return ui::numberLocale(l10n::supportedLanguageOf(language).value_or(l10n::Language::english));
}

}  // namespace

// locale_ can be built from language_ here because the header declares language_ first; with the
// two swapped it would read a string not yet constructed.
PeakMeterPainter::PeakMeterPainter(QQuickItem* parent)
    : MeterPainter(parent), locale_(localeForLanguage(language_)) {}

void PeakMeterPainter::setTextScale(qreal scale) {
    if (scale == textScale_)
        return;
    textScale_ = scale;
    emit textScaleChanged();
    changeInputs();
}

void PeakMeterPainter::setCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    emit captionChanged();
    changeInputs();
}

void PeakMeterPainter::setLanguage(const QString& language) {
    if (language == language_)
        return;
    language_ = language;
    locale_ = localeForLanguage(language);
    emit languageChanged();
    changeInputs();
}

void PeakMeterPainter::setFontFamily(const QString& family) {
    if (family == fontFamily_)
        return;
    fontFamily_ = family;
    emit fontFamilyChanged();
    changeInputs();
}

// Called by changeInputs before the repaint. The halo has to go as well: it is drawn in the error
// colour, and paintLamp checks only its scale, so a new colour would otherwise go unnoticed.
void PeakMeterPainter::inputsChanged() {
    texts_.clear();
    glow_ = QImage();
}

// Tabular for all texts of this meter, so that digits keep fixed cells and a changing readout does
// not jitter.
MeterTextStyle PeakMeterPainter::style(double size, int weight, const QColor& colour) const {
    MeterTextStyle s;
    s.size = size;
    s.weight = weight;
    s.colour = colour;
    s.family = fontFamily_;
    s.tabular = true;
    return s;
}

void PeakMeterPainter::paint(QPainter* painter) {
    const double w = width();
    const double barWidth = peakBarWidth(w);
    // Written as a negation so that NaN returns here too, along with zero and negative widths.
    if (!(barWidth > 0))
        return;
    const MeterColors& c = colors();
    const double ts = textScale_;
    const MeterAnimator* a = animator();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);

    const MeterTextStyle base = style(12, 400, c.textSecondary);
    const MeterTextStyle readout = style(12, 700, c.textPrimary);
    for (int channel = 0; channel < 2; ++channel) {
        const double centre = peakRowCentre(channel, ts);
        const QString label = channel == 0 ? QStringLiteral("L") : QStringLiteral("R");
        MeterTextCache::paintCentred(*painter, texts_.get(label, base, ts), 0, centre);
        // Without an animator both channels rest at the floor, so the meter still paints as an
        // empty one.
        const double peak = a ? a->peakDb(channel) : MeterAnimator::kFloorDb;
        const double hold = a ? a->holdDb(channel) : MeterAnimator::kFloorDb;
        paintBar(*painter, peakBarRect(channel, w, ts), peak, hold);
        // The readout shows the held peak, not the moving one; anchor 1 puts its right edge at the
        // item's width.
        MeterTextCache::paintCentred(
            *painter, texts_.get(peakReadoutText(hold, locale_), readout, ts), w, centre, 1);
    }

    const MeterTextStyle scale = style(10, 400, c.textSecondary);
    const double scaleY = peakScaleCentreY(ts);
    // Each label is centred on its fraction of the bar, measured from kPeakLabelWidth: fraction
    // 0.5 of a 200 wide bar sits 100 beyond it.
    for (const MeterLabel& label : kPeakScaleLabels) {
        MeterTextCache::paintCentred(*painter, texts_.get(QString::fromUtf8(label.text), scale, ts),
                                     kPeakLabelWidth + label.fraction * barWidth, scaleY, 0.5);
    }

    const double captionY = peakCaptionCentreY(ts);
    MeterTextCache::paintCentred(
        *painter, texts_.get(caption_, style(11.5, 400, c.textSecondary), ts), 0, captionY);
    const bool lit = a && a->clipTimer() > 0;
    // This reference into the cache stays good to the end of paint because nothing below asks for
    // another text.
    const MeterText& clip = clipText(lit);
    MeterTextCache::paintCentred(*painter, clip, w, captionY, 1);
    paintLamp(*painter, peakLampCentre(w, clip.width, ts), lit);
}

// The lit and unlit words differ in colour and so are separate cache entries.
const MeterText& PeakMeterPainter::clipText(bool lit) {
    const MeterColors& c = colors();
    MeterTextStyle clip = style(11, 800, lit ? c.error : c.textSecondary);
    clip.letterSpacing = 0.66;
    return texts_.get(QStringLiteral("CLIP"), clip, textScale_);
}

// Measures the unlit word; colour does not change its width, so the answer holds for a lit lamp
// too. The lookup may add a cache entry, hence not const.
QPointF PeakMeterPainter::clipLampCentre() {
    return peakLampCentre(width(), clipText(false).width, textScale_);
}

// The zones are plain rectangles; clipping to the track gives them its rounded corners, and the
// restore keeps that clip away from later drawing.
void PeakMeterPainter::paintBar(QPainter& painter, const QRectF& bar, double peakDb,
                                double holdDb) const {
    const MeterColors& c = colors();
    QPainterPath track;
    track.addRoundedRect(bar, kPeakTrackRadius, kPeakTrackRadius);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillPath(track, withOpacity(c.textSecondary, 0.22));
    painter.setClipPath(track, Qt::IntersectClip);
    // Zone positions are offsets from the bar's left edge: a zone from 50 to 80 in a bar at 20
    // fills 70 to 100.
    for (const PeakZone& zone : peakZones(peakDb, bar.width())) {
        painter.fillRect(
            QRectF(bar.left() + zone.start, bar.top(), zone.end - zone.start, bar.height()),
            peakZoneColour(zone.colour, c));
    }
    // Drawn after the zones so that it stays visible over them; with no marker to show, the
    // optional is empty.
    if (const auto marker = peakHoldMarker(holdDb, bar))
        painter.fillRect(*marker, c.textPrimary);
    painter.restore();
}

void PeakMeterPainter::paintLamp(QPainter& painter, const QPointF& centre, bool lit) {
    const MeterColors& c = colors();
    painter.save();
    painter.setPen(Qt::NoPen);
    if (lit) {
        // The horizontal scale from item to device pixels, 2 for an unscaled item at ratio 2. The
        // halo is made again when this changes, for example on a move to another screen, so it
        // stays sharp.
        const double deviceScale = painter.deviceTransform().m11();
        if (glow_.isNull() || glow_.devicePixelRatio() != deviceScale)
            glow_ = renderMeterGlow(kPeakLampRadius, kPeakGlowSigma, c.error, deviceScale);
        const QSizeF logical = glow_.deviceIndependentSize();
        // The circle sits in the middle of the image, so a halo 32 logical pixels wide starts 16
        // left of the lamp's centre. The lamp is then drawn over it.
        painter.drawImage(centre - QPointF(logical.width() / 2, logical.height() / 2), glow_);
        painter.setBrush(c.error);
    } else {
        painter.setBrush(withOpacity(c.textSecondary, 0.4));
    }
    painter.drawEllipse(centre, kPeakLampRadius, kPeakLampRadius);
    painter.restore();
}

}  // namespace lumora::meters
