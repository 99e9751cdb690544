#pragma once

#include "decode/decoder.h"
#include "meter/meter_settings.h"

#include <cstdint>

namespace lumora::la {

// What the probe and the timeline report about a file.
struct MeterInfoValues {
    int32_t frameCount = 0;
    int32_t sampleRate = 0;
    int32_t channels = 0;
    float durationSeconds = 0.0F;
    float framesPerSecond = 0.0F;
    int32_t bands = 0;
    int32_t fftSize = 0;
};

// Both return a result code of the C interface; `info` is written only on success.

// Frame count and parameters from the declared length; decodes nothing. A stream without
// a declared length, or one declaring more frames than the buffer budget allows, gives a
// decode error.
int32_t probeMeterTimeline(const Decoder& decoder, const MeterSettings& settings,
                           MeterInfoValues& info);

// Decodes the stream once and fills at most capacityFrames frames of both buffers.
int32_t buildMeterTimeline(Decoder& decoder, const MeterSettings& settings,
                           uint8_t* bandLevels, uint8_t* frameRecords, int32_t capacityFrames,
                           const int32_t* cancel, MeterInfoValues& info);

}  // namespace lumora::la
