/*
 * Converts levels, deflections and item sizes into the rectangles, lines, colours and texts of the
 * three meters. Peak and spectrum levels first become a fraction of the −60 to 0 dB range and are
 * then scaled to the bar's length. The VU needle goes from deflection to angle to a point in a
 * fixed 300 × 140 design, which vuDialPlacement() scales and centres in the item. The functions
 * keep no state, and those that may have nothing to draw return an empty result.
 */
#include "features/meters/meter_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumora::meters {

namespace {

// The same value as MeterAnimator::kFloorDb, where held peaks start. The two must stay equal, or
// an untouched channel would show a marker and a number.
constexpr double kMeterFloorDb = -90;
constexpr double kPeakPrimaryEnd = 0.9;
constexpr double kPeakAmberEnd = 0.983;
constexpr QChar kMinusSign(0x2212);

double clamp01(double x) noexcept {
    return std::clamp(x, 0.0, 1.0);
}

double radians(double degrees) noexcept {
    return degrees * std::numbers::pi / 180;
}

// (dB + 60) / 60, clamped: the fraction of the meters' −60 .. 0 dB range.
double levelFraction(double db) noexcept {
    // −30 dB gives 0.5; −60 dB and anything lower give 0.
    return clamp01((db + 60) / 60);
}

}  // namespace

QColor withOpacity(const QColor& colour, double opacity) {
    QColor c = colour;
    // Multiplies the alpha the colour already has: 0.5 at opacity 0.5 becomes 0.25.
    c.setAlphaF(static_cast<float>(colour.alphaF() * opacity));
    return c;
}

double meterLineHeight(double textScale, double fontSize) noexcept {
    // At scale 1, sizes 10, 11.5 and 12 give 13, 15 and 15 px.
    return std::ceil(textScale * fontSize * 1.25);
}

// -- Peak meter ---------------------------------------------------------------------

double peakFrac(double db) noexcept {
    return levelFraction(db);
}

double peakRowHeight(double textScale) noexcept {
    // The minimum of 12 is the full bar height, twice kPeakBarHalfHeight, so a small text scale
    // cannot make a row lower than its bar.
    return std::max(12.0, meterLineHeight(textScale, 12));
}

double peakMeterHeight(double textScale) noexcept {
    // Two rows with a gap, a gap, the scale line, a gap of 9 + 2, then the caption line. At scale
    // 1 that is 30 + 18 + 13 + 11 + 15 = 87. peakScaleCentreY() and peakCaptionCentreY() repeat
    // these terms and must change with them.
    return 2 * peakRowHeight(textScale) + 9 + 9 + meterLineHeight(textScale, 10) + 9 + 2 +
           meterLineHeight(textScale, 11.5);
}

double peakBarWidth(double width) noexcept {
    return width - kPeakLabelWidth - kPeakReadoutWidth;
}

double peakRowCentre(int channel, double textScale) noexcept {
    const double row = peakRowHeight(textScale);
    // At scale 1 a row is 15 high, so the centres lie at 7.5 and 31.5.
    return channel * (row + kPeakRowGap) + row / 2;
}

QRectF peakBarRect(int channel, double width, double textScale) noexcept {
    const double c = peakRowCentre(channel, textScale);
    return {kPeakLabelWidth, c - kPeakBarHalfHeight, peakBarWidth(width), 2 * kPeakBarHalfHeight};
}

std::vector<PeakZone> peakZones(double peakDb, double barWidth) {
    std::vector<PeakZone> zones;
    const double fill = peakFrac(peakDb) * barWidth;
    // Also ends here for a bar width of zero or less, so the zones below always have a positive
    // length.
    if (!(fill > 0))
        return zones;
    const double primaryEnd = kPeakPrimaryEnd * barWidth;
    const double amberEnd = kPeakAmberEnd * barWidth;
    zones.push_back({0, std::min(fill, primaryEnd), PeakZoneColour::primary});
    // Zones join without gaps, and the strict comparisons keep empty ones out. A bar of 200 at −3
    // dB fills 190: primary from 0 to 180, amber from 180 to 190, and no error zone, as that
    // starts at 196.6.
    if (fill > primaryEnd)
        zones.push_back({primaryEnd, std::min(fill, amberEnd), PeakZoneColour::amber});
    if (fill > amberEnd)
        zones.push_back({amberEnd, fill, PeakZoneColour::error});
    return zones;
}

QColor peakZoneColour(PeakZoneColour zone, const MeterColors& colors) {
    switch (zone) {
        case PeakZoneColour::amber:
            return kMeterAmber;
        case PeakZoneColour::error:
            return colors.error;
        case PeakZoneColour::primary:
            break;
    }
    return colors.primary;
}

std::optional<QRectF> peakHoldMarker(double holdDb, const QRectF& bar) {
    // The test is against −90, not the −60 where the bar begins: a hold of −75 dB still has a
    // marker, resting at the bar's left edge.
    if (!(holdDb > kMeterFloorDb))
        return std::nullopt;
    return QRectF(bar.left() + peakFrac(holdDb) * bar.width() - 1, bar.top(), 3, bar.height());
}

namespace {

// A held peak of −0.04 reads "0.0", not "−0.0".
QString formatPeakDb(double db, const QLocale& locale) {
    // Tenths as a whole number, rounded halves away from zero.
    const long long tenths = std::llround(db * 10);
    // The sign is taken from the rounded tenths and added separately. For −0.5 the whole part is 0
    // and would lose it, while −0.04 rounds to 0 tenths and gets none. −12.34 becomes −123 tenths
    // and reads "−12.3".
    const long long magnitude = std::llabs(tenths);
    QString text =
        locale.toString(magnitude / 10) + locale.decimalPoint() + locale.toString(magnitude % 10);
    return tenths < 0 ? kMinusSign + text : text;
}

}  // namespace

QString peakReadoutText(double holdDb, const QLocale& locale) {
    if (!(holdDb > kMeterFloorDb))
        return QString(kMinusSign) + QChar(0x221E);
    return formatPeakDb(holdDb, locale);
}

double peakScaleCentreY(double textScale) noexcept {
    return 2 * peakRowHeight(textScale) + 18 + meterLineHeight(textScale, 10) / 2;
}

double peakCaptionCentreY(double textScale) noexcept {
    // At scale 1 this is 79.5, half a caption line above the meter's lower edge at 87.
    return 2 * peakRowHeight(textScale) + 18 + meterLineHeight(textScale, 10) + 9 + 2 +
           meterLineHeight(textScale, 11.5) / 2;
}

QPointF peakLampCentre(double width, double clipTextWidth, double textScale) noexcept {
    return {width - clipTextWidth - 6 - kPeakLampRadius, peakCaptionCentreY(textScale)};
}

// -- VU meter -----------------------------------------------------------------------

double angleOfVu(double vu) noexcept {
    // The scale is linear in amplitude, not in dB: +3 VU is deflection 1 at 48 degrees, 0 VU is
    // about 0.708 at 20 degrees, and minus infinity is 0 at −48. vuNeedleAngle() uses the same 96
    // and 48, so needle and ticks agree only while both are changed together.
    return 96 * std::pow(10.0, (vu - 3) / 20) - 48;
}

double vuNeedleAngle(double deflection) noexcept {
    return 96 * std::clamp(deflection, 0.0, kVuMaxDeflection) - 48;
}

QPointF vuAt(double radius, double thetaDegrees) noexcept {
    const double theta = radians(thetaDegrees);
    // The cosine is subtracted because y grows downwards. Angle 0 at radius 118 gives (150, 64);
    // the pivot itself lies below the 140 high design.
    return {kVuPivot.x() + radius * std::sin(theta), kVuPivot.y() - radius * std::cos(theta)};
}

std::optional<VuDialPlacement> vuDialPlacement(double width, double height) noexcept {
    if (!(width > 0) || !(height > 0))
        return std::nullopt;
    // The smaller ratio keeps the proportions and fits both sides; the rest is split evenly. A 600
    // × 140 item gets scale 1 and origin (150, 0).
    const double s = std::min(width / kVuDesignWidth, height / kVuDesignHeight);
    return VuDialPlacement{
        s, QPointF((width - kVuDesignWidth * s) / 2, (height - kVuDesignHeight * s) / 2)};
}

namespace {

// A rectangle of the dial's design mapped into the item, grown by a pixel.
QRectF vuItemRect(const VuDialPlacement& dial, const QRectF& design) {
    const QRectF mapped(dial.origin + design.topLeft() * dial.scale, design.size() * dial.scale);
    return mapped.adjusted(-1, -1, 1, 1);
}

}  // namespace

QLineF vuNeedleSegment(double deflection) {
    const double theta = vuNeedleAngle(deflection);
    QPointF inner = vuAt(kVuNeedleInner, theta);
    const QPointF outer = vuAt(kVuNeedleOuter, theta);
    const double lowest = kVuDesignHeight - 1 - kVuNeedleWidth / 2;
    // At −48 degrees the inner end lies at y = 143.2, below the limit of 138, and moves about a
    // tenth of the way towards the outer end; upright it lies at 124 and stays. The stops keep the
    // angle within 50 degrees, so the outer end is always higher and the divisor positive.
    if (inner.y() > lowest)
        inner += (outer - inner) * ((inner.y() - lowest) / (inner.y() - outer.y()));
    return {inner, outer};
}

QRectF vuNeedleBounds(double width, double height, double deflection) {
    const auto dial = vuDialPlacement(width, height);
    if (!dial)
        return {};
    const QLineF needle = vuNeedleSegment(deflection);
    const double half = kVuNeedleWidth / 2;  // the pen and its round caps
    // The needle's second point is above the first and may be left of it, which gives negative
    // sizes; normalized() must come before the growth by half a pen.
    return vuItemRect(
        *dial, QRectF(needle.p1(), needle.p2()).normalized().adjusted(-half, -half, half, half));
}

QRectF vuLampBounds(double width, double height) {
    const auto dial = vuDialPlacement(width, height);
    if (!dial)
        return {};
    // The lamp at (284, 16), radius 5 and its ring; "PEAK" ends 5 units left of it.
    return vuItemRect(*dial, QRectF(QPointF(230, 6), QPointF(291, 24)));
}

QColor vuTickColour(double value, const MeterColors& colors) {
    return value > 0 ? colors.error : colors.textPrimary;
}

double vuTickWidth(bool major) noexcept {
    return major ? 2 : 1.4;
}

QString vuDbfsText(double db) {
    const long long whole = std::llround(db);
    // The sign follows the rounded value, so −0.4 reads "0".
    return whole < 0 ? kMinusSign + QString::number(-whole) : QString::number(whole);
}

QString vuCalibrationText(double vuRefDb) {
    // A sine of −21 dB RMS peaks about 3 dB higher, at the −18 dBFS the text names.
    return QStringLiteral("0 VU = ") + vuDbfsText(vuRefDb + 3) + QStringLiteral(" dBFS");
}

// -- Spectrum -------------------------------------------------------------------------

double spectrumAxisHeight(double textScale) noexcept {
    return meterLineHeight(textScale, 10);
}

double spectrumBarArea(double height, double textScale) noexcept {
    return height - kSpectrumAxisGap - spectrumAxisHeight(textScale);
}

double spectrumBarWidth(double width, int bands) noexcept {
    // Guards the division. Ten bands in 218 px have nine gaps of 2 and are 20 wide each.
    if (bands <= 0)
        return 0;
    return (width - (bands - 1) * kSpectrumGap) / bands;
}

double spectrumBarX(int index, double barWidth) noexcept {
    return index * (barWidth + kSpectrumGap);
}

std::optional<QRectF> spectrumBarRect(int index, double barWidth, double barArea, double db) {
    const double length = levelFraction(db) * barArea;
    if (!(length > 0.5))
        return std::nullopt;
    // Bars stand on the lower edge of the area: −30 dB in an area of 80 spans y from 40 to 80.
    return QRectF(spectrumBarX(index, barWidth), barArea - length, barWidth, length);
}

std::optional<QRectF> spectrumCapRect(int index, double barWidth, double barArea, double db) {
    const double v = levelFraction(db);
    if (!(v > 0))
        return std::nullopt;
    // The cap is 2 high and starts 3 above its level, leaving 1 px free below it. It depends on
    // the level alone, so it is returned even where a bar would be too short to draw.
    return QRectF(spectrumBarX(index, barWidth), barArea - v * barArea - 3, barWidth, 2);
}

double spectrumAxisCentreY(double barArea, double textScale) noexcept {
    // For a height of 100 at scale 1 the bar area is 83 and the centre 93.5, so the labels fill
    // the last 13 px.
    return barArea + kSpectrumAxisGap + spectrumAxisHeight(textScale) / 2;
}

}  // namespace lumora::meters
