#pragma once

// Where the equaliser's values land on screen: the band control's vertical track and
// the response graph's axes, with the 0.5 dB grid the page moves gains on.

#include <QList>

#include <vector>

namespace lumora::eq {

// The band control's touch area: +12 dB at the top of the track, -12 dB at its bottom.
inline constexpr double kBandAreaHeight = 126;
inline constexpr double kTrackTop = 7;
inline constexpr double kTrackLength = 112;
inline constexpr double kZeroY = 63;
inline constexpr double kGainStep = 0.5;

// The gain a vertical position in the touch area stands for; outside the track, its end.
double gainAt(double y) noexcept;
// To the nearest 0.5 dB (halves away from zero), then limited to -12..12 dB.
double snapGain(double gain) noexcept;
// Where the knob of a gain sits in the touch area.
double knobY(double gain) noexcept;

// The response graph: 121 samples from 20 Hz to 20 kHz, evenly spaced in log frequency.
inline constexpr int kCurveSamples = 121;
double sampleFrequency(int index) noexcept;
QList<double> responseCurve(const std::vector<double>& bands);

// The plot leaves 6/112 of the height free above and below its ±12 dB range.
double graphY(double db, double height) noexcept;
double graphX(double frequencyHz, double width) noexcept;

}  // namespace lumora::eq
