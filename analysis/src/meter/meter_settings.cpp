/*
 * Holds the arithmetic behind a meter timeline: checking options, counting and placing frames,
 * choosing a transform length and turning levels into bytes. The functions keep no state, and each
 * result depends only on the arguments and settings.
 */
#include "meter/meter_settings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumora::la {

namespace {
constexpr double kLevelFloor = 1e-30;
constexpr int64_t kRecordBytes = 6;
}  // namespace

bool MeterSettings::valid() const noexcept {
    const bool finite = std::isfinite(framesPerSecond) && std::isfinite(minHz) &&
                        std::isfinite(maxHz) && std::isfinite(floorDb) &&
                        std::isfinite(windowMs) && std::isfinite(clipLevel);
    return finite && framesPerSecond >= 1.0F && framesPerSecond <= 240.0F && bands >= 1 &&
           bands <= 64 && minHz > 0.0F && minHz < maxHz && floorDb < -1.0F &&
           windowMs >= 5.0F && windowMs <= 2000.0F && clipLevel > 0.0F;
}

std::optional<int32_t> meterFrameCount(uint64_t totalFrames, int32_t sampleRate,
                                       const MeterSettings& settings) noexcept {
    if (sampleRate <= 0)
        return std::nullopt;
    // The small subtraction stops rounding noise from adding a frame. At 44100 Hz and 30 frames
    // per second, 44100 samples give 30 frames and 44101 give 31.
    const double frames = std::ceil(static_cast<double>(totalFrames) *
                                        static_cast<double>(settings.framesPerSecond) /
                                        sampleRate -
                                    1e-9);
    // The budget applies to the larger of the two per-frame sizes; 48 bands allow 2796202 frames.
    const int64_t bytesPerFrame = std::max<int64_t>(settings.bands, kRecordBytes);
    const double limit = static_cast<double>(kMaxMeterBufferBytes / bytesPerFrame);
    // The negated test refuses NaN as well, and the limit keeps the cast below within int32_t.
    if (!(frames <= limit))
        return std::nullopt;
    return static_cast<int32_t>(std::max(frames, 0.0));
}

int32_t meterFftSize(float windowMs, int32_t sampleRate) noexcept {
    const double window = static_cast<double>(windowMs) * 0.001 * sampleRate;
    int32_t n = 256;
    // At 44100 Hz, 93 ms is about 4101 samples: 2048 * 1.414 falls short, 4096 * 1.414 does not,
    // so 4096 is chosen.
    while (n * std::numbers::sqrt2 < window) {
        n *= 2;
        if (n >= 131071)
            break;
    }
    return n;
}

uint64_t meterFrameStart(uint64_t frame, int32_t sampleRate, float framesPerSecond) noexcept {
    // The small addition keeps a product that rounds just under a whole number from starting one
    // sample early.
    return static_cast<uint64_t>(
        std::floor(static_cast<double>(frame) * sampleRate / framesPerSecond + 1e-6));
}

uint8_t meterLevelByte(double db, float floorDb) noexcept {
    // Rounds to the nearest half decibel: with a floor of -90, -60 dB gives 60 and -89.8 dB still
    // gives 0. The top byte 255 starts 127.25 dB above the floor, and NaN becomes 0.
    const double value = std::floor((db - floorDb) * 2.0 + 0.5);
    if (!(value >= 1.0))
        return 0;
    if (value >= 255.0)
        return 255;
    return static_cast<uint8_t>(value);
}

double amplitudeDb(double linear) noexcept {
    return 20.0 * std::log10(std::max(linear, kLevelFloor));
}

double powerDb(double linear) noexcept {
    return 10.0 * std::log10(std::max(linear, kLevelFloor));
}

}  // namespace lumora::la
