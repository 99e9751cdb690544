#pragma once

#include <cstdint>
#include <optional>

namespace lumora::la {

// Options of one meter timeline, as the caller gave them.
struct MeterSettings {
    float framesPerSecond = 30.0F;
    int32_t bands = 48;
    float minHz = 20.0F;
    float maxHz = 20000.0F;
    float floorDb = -90.0F;
    float windowMs = 93.0F;
    float clipLevel = 0.99997F;

    // Every value in its range. Values that are not finite fail too: an infinite floor
    // or clip level would turn level arithmetic into nonsense.
    bool valid() const noexcept;
};

// Timelines longer than this many bytes per buffer are refused: a streaming WAV or a
// crafted header can declare a length that would have the caller allocate gigabytes.
inline constexpr int64_t kMaxMeterBufferBytes = int64_t{128} << 20;

// Frames of the timeline of a stream of totalFrames at sampleRate: the last frame may be
// partial. Empty when the count exceeds the buffer budget for this band count.
std::optional<int32_t> meterFrameCount(uint64_t totalFrames, int32_t sampleRate,
                                       const MeterSettings& settings) noexcept;

// Transform length for the window: the power of two from 256 whose length covers the
// window to within a factor of the square root of two, at most 131072.
int32_t meterFftSize(float windowMs, int32_t sampleRate) noexcept;

// First sample frame of timeline frame j.
uint64_t meterFrameStart(uint64_t frame, int32_t sampleRate, float framesPerSecond) noexcept;

// The byte of a level in half-decibel steps above floorDb; 0 at or below the floor.
uint8_t meterLevelByte(double db, float floorDb) noexcept;

// Level in dB of a linear amplitude (20 log10) or power (10 log10), floored at 1e-30.
double amplitudeDb(double linear) noexcept;
double powerDb(double linear) noexcept;

}  // namespace lumora::la
