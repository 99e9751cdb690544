#pragma once

// Where the meters draw what, and in which colours: pure functions of the painters'
// sizes, the text scale and the animator's values, so that tables can test them.

#include <QColor>
#include <QLineF>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace lumora::meters {

// The theme colours the meters use.
struct MeterColors {
    QColor primary;
    QColor error;
    QColor textPrimary;
    QColor textSecondary;

    friend bool operator==(const MeterColors&, const MeterColors&) = default;
};

// The fixed middle zone of the peak bars.
inline const QColor kMeterAmber{0xE8, 0xC4, 0x6E};

QColor withOpacity(const QColor& colour, double opacity);

// The height of one text line in the meters: ceil(scale × size × 1.25).
double meterLineHeight(double textScale, double fontSize) noexcept;

// -- Peak meter ---------------------------------------------------------------------

inline constexpr double kPeakLabelWidth = 22;    // "L" / "R" before the bar
inline constexpr double kPeakReadoutWidth = 52;  // the readout after it
inline constexpr double kPeakBarHalfHeight = 6;
inline constexpr double kPeakRowGap = 9;
inline constexpr double kPeakLampRadius = 5;

enum class PeakZoneColour { primary, amber, error };

struct PeakZone {
    double start = 0;  // offsets from the bar's left edge
    double end = 0;
    PeakZoneColour colour = PeakZoneColour::primary;

    friend bool operator==(const PeakZone&, const PeakZone&) = default;
};

// A level's place on the bar: linear in dB from −60 (0) to 0 dBFS (1), clamped.
double peakFrac(double db) noexcept;
double peakRowHeight(double textScale) noexcept;
// The height the peak meter needs at a text scale.
double peakMeterHeight(double textScale) noexcept;
// The bar's length in a meter of width W; nothing is painted when it is not positive.
double peakBarWidth(double width) noexcept;
double peakRowCentre(int channel, double textScale) noexcept;
QRectF peakBarRect(int channel, double width, double textScale) noexcept;
// The filled zones of a bar of barWidth showing a peak: primary to 90 %, amber to
// 98.3 % (−6 and −1.02 dBFS), error beyond.
std::vector<PeakZone> peakZones(double peakDb, double barWidth);
QColor peakZoneColour(PeakZoneColour zone, const MeterColors& colors);
// The 3 px hold marker over the bar, or none at the floor.
std::optional<QRectF> peakHoldMarker(double holdDb, const QRectF& bar);
// The readout's text: the held peak with one decimal in the locale, U+2212 for minus;
// "−∞" at the floor.
QString peakReadoutText(double holdDb, const QLocale& locale);

struct MeterLabel {
    const char* text;
    double fraction;
};
inline constexpr std::array<MeterLabel, 5> kPeakScaleLabels{{
    {"\u221260", 0.0},
    {"\u221240", 1.0 / 3},
    {"\u221220", 2.0 / 3},
    {"\u221210", 5.0 / 6},
    {"0", 1.0},
}};
double peakScaleCentreY(double textScale) noexcept;
double peakCaptionCentreY(double textScale) noexcept;
// The clip lamp's centre, 11 px left of the "CLIP" text at the end of the caption line.
QPointF peakLampCentre(double width, double clipTextWidth, double textScale) noexcept;

// -- VU meter -----------------------------------------------------------------------

inline constexpr double kVuDesignWidth = 300;
inline constexpr double kVuDesignHeight = 140;
inline constexpr double kVuCornerRadius = 10;
inline constexpr QPointF kVuPivot{150, 182};
inline constexpr double kVuArcRadius = 118;
inline constexpr double kVuTickOuterRadius = 128;
inline constexpr double kVuLabelRadius = 139;
inline constexpr double kVuNeedleInner = 58;
inline constexpr double kVuNeedleOuter = 134;
inline constexpr double kVuMaxDeflection = 1.02;
inline constexpr double kVuNeedleWidth = 2;

// The needle's angle for a VU reading, degrees clockwise from straight up.
double angleOfVu(double vu) noexcept;
// The needle's angle for a deflection, clamped to the stops 0 .. 1.02.
double vuNeedleAngle(double deflection) noexcept;
// The point at radius r and angle theta (degrees) about the pivot, in design units.
QPointF vuAt(double radius, double thetaDegrees) noexcept;

// The dial in a W × H item: drawn at scale, its 300 × 140 design box moved to origin.
struct VuDialPlacement {
    double scale = 0;
    QPointF origin;
};
// None when the item has no area.
std::optional<VuDialPlacement> vuDialPlacement(double width, double height) noexcept;

// The needle's line in the design, from radius 58 to 134 at its angle, its inner end
// moved up along it where it would pass below the face: with its round caps, the 2 unit
// wide needle then stays within the face's inner rectangle (1, 1, 299, 139).
QLineF vuNeedleSegment(double deflection);

// What a dial in a W × H item covers, in the item's coordinates, with a pixel to spare
// for antialiasing: the needle at a deflection, and the peak lamp with its label. Empty
// when the item has no area.
QRectF vuNeedleBounds(double width, double height, double deflection);
QRectF vuLampBounds(double width, double height);

struct VuTick {
    double value;
    const char* label;
    bool major;
};
inline constexpr std::array<VuTick, 11> kVuTicks{{
    {-20, "20", true},
    {-10, "10", true},
    {-7, "7", false},
    {-5, "5", false},
    {-3, "3", false},
    {-2, "2", false},
    {-1, "1", false},
    {0, "0", true},
    {1, "+1", false},
    {2, "+2", false},
    {3, "+3", true},
}};
QColor vuTickColour(double value, const MeterColors& colors);
double vuTickWidth(bool major) noexcept;
// A level rounded to whole dB (halves away from zero), U+2212 for minus.
QString vuDbfsText(double db);
// "0 VU = −18 dBFS" for the default reference of −21 dB.
QString vuCalibrationText(double vuRefDb);

// -- Spectrum -------------------------------------------------------------------------

inline constexpr double kSpectrumGap = 2;
inline constexpr double kSpectrumAxisGap = 4;

double spectrumAxisHeight(double textScale) noexcept;
// The height of the bars' area; nothing is painted when it is not positive.
double spectrumBarArea(double height, double textScale) noexcept;
// The width of each of n bars; none is drawn when it is not positive.
double spectrumBarWidth(double width, int bands) noexcept;
double spectrumBarX(int index, double barWidth) noexcept;
// The bar of a band, or none at −60 dB and below (0.5 px or less).
std::optional<QRectF> spectrumBarRect(int index, double barWidth, double barArea, double db);
// The 2 px cap above a band, or none at −60 dB and below.
std::optional<QRectF> spectrumCapRect(int index, double barWidth, double barArea, double db);
inline constexpr std::array<MeterLabel, 5> kSpectrumAxisLabels{{
    {"20", 0.03},
    {"100", 0.233},
    {"1k", 0.566},
    {"5k", 0.799},
    {"20k", 0.96},
}};
double spectrumAxisCentreY(double barArea, double textScale) noexcept;

}  // namespace lumora::meters
