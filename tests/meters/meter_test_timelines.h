#pragma once

// Hand-made meter timelines of a few frames, written in dB.

#include "audio/meters/meter_timeline.h"

#include <QByteArray>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace lumora::meters::test {

inline constexpr double kSilence = -std::numeric_limits<double>::infinity();

struct FrameDb {
    double peakLeft = kSilence;
    double peakRight = kSilence;
    double rmsLeft = kSilence;
    double rmsRight = kSilence;
    int overBits = 0;           // bit 0 left, bit 1 right
    std::vector<double> bands;  // missing bands are silent
};

// The level byte of dB on the −90 dB floor: 0 for silence, half-dB steps above it.
inline char levelByte(double db) {
    if (!std::isfinite(db) || db <= -90)
        return 0;
    const long byte = std::lround((db + 90) * 2);
    return static_cast<char>(static_cast<unsigned char>(byte > 255 ? 255 : byte));
}

inline std::shared_ptr<const audio::MeterTimeline> timelineOf(const std::vector<FrameDb>& frames,
                                                              int bandCount = 4) {
    audio::MeterTimeline t;
    t.framesPerSecond = 30;
    t.bandCount = bandCount;
    t.frameCount = static_cast<int>(frames.size());
    t.floorDb = -90;
    for (const FrameDb& f : frames) {
        for (int k = 0; k < bandCount; ++k)
            t.bandLevels.append(levelByte(k < static_cast<int>(f.bands.size())
                                              ? f.bands[static_cast<std::size_t>(k)]
                                              : kSilence));
        t.frameRecords.append(levelByte(f.peakLeft));
        t.frameRecords.append(levelByte(f.peakRight));
        t.frameRecords.append(levelByte(f.rmsLeft));
        t.frameRecords.append(levelByte(f.rmsRight));
        t.frameRecords.append(static_cast<char>(f.overBits));
        t.frameRecords.append('\0');
    }
    return std::make_shared<const audio::MeterTimeline>(std::move(t));
}

// A position in the middle of frame j at 30 frames per second.
inline std::chrono::microseconds atFrame(int j) {
    return std::chrono::microseconds((static_cast<long long>(j) * 1'000'000 + 500'000) / 30);
}

inline std::chrono::microseconds seconds(double s) {
    return std::chrono::microseconds(std::llround(s * 1'000'000));
}

}  // namespace lumora::meters::test
