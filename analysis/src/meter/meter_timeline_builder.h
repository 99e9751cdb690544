#pragma once

#include "meter/meter_settings.h"
#include "meter/meter_spectrum.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumora::la {

// Fills the caller's timeline buffers from a stream of interleaved samples fed in decode
// order: a 6-byte level record and one level byte per band for each frame. Memory stays
// constant whatever the stream's length: only a ring of recent mono samples is kept, and
// spectrum frames are written as soon as their window is in.
class MeterTimelineBuilder {
public:
    static constexpr size_t kRecordBytes = 6;

    struct Stream {
        int32_t sampleRate = 0;    // > 0
        int32_t channels = 0;      // > 0
        uint64_t totalFrames = 0;  // declared length
    };

    // settings valid, topHz above settings.minHz; the buffers hold `frames` frames each.
    MeterTimelineBuilder(const MeterSettings& settings, double topHz, const Stream& stream,
                         int32_t frames, uint8_t* bandLevels, uint8_t* frameRecords);

    int32_t fftSize() const noexcept { return spectrum_.fftSize(); }

    // Everything asked for is written.
    bool finished() const noexcept;

    // How many frames to decode next; 0 once the data is complete.
    uint64_t wantedFrames() const noexcept;

    // Feeds decoded frames (full-scale 32-bit samples). False when cancel was seen set.
    bool add(const int32_t* interleaved, size_t frames, const int32_t* cancel);

    // The decoder ran dry before the declared length: what is left is silence.
    bool endOfData(const int32_t* cancel);

private:
    uint64_t frameStart(uint64_t frame) const noexcept;
    void writeRecord(int64_t sampleCount) noexcept;
    bool writeReadySpectra(const int32_t* cancel);
    void writeSpectrum(uint64_t frame);
    void completeData();

    MeterSettings settings_;
    Stream stream_;
    uint64_t frames_;
    uint8_t* bandLevels_;
    uint8_t* frameRecords_;
    MeterSpectrum spectrum_;

    std::vector<float> ring_;
    size_t ringMask_;
    std::vector<float> input_;

    uint64_t decoded_ = 0;
    bool dataComplete_ = false;

    uint64_t recordsWritten_ = 0;
    uint64_t recordEnd_ = 0;  // first sample past the frame being built
    double peak_[2] = {0.0, 0.0};
    double sumSquares_[2] = {0.0, 0.0};

    uint64_t spectraWritten_ = 0;
};

// Whether a caller-owned cancel flag asks to stop; it may be set from another thread.
inline bool cancelRequested(const int32_t* cancel) noexcept {
    return cancel != nullptr && __atomic_load_n(cancel, __ATOMIC_RELAXED) != 0;
}

}  // namespace lumora::la
