#pragma once

#include "decode/decoder.h"

namespace lumora::la {

// The fallback for anything the direct decoders refuse: the first audio stream of
// whatever FFmpeg opens, resampled to packed float at its own rate and channel count.
// A change of rate or channel count midway ends the data; bitsPerSample is 16 and
// totalFrames comes from the container's duration (0 when it has none).
class FfmpegDecoder final : public Decoder {
public:
    ~FfmpegDecoder() override;

    static OpenStatus open(const char* path, std::unique_ptr<Decoder>& out);

    uint64_t read(int32_t* out, uint64_t frames) override;
    bool seek(uint64_t frame) override;

private:
    struct State;
    FfmpegDecoder(const StreamFormat& format, std::unique_ptr<State> state);

    // Decodes until the buffer holds data; false at the end or on an error.
    bool refill();

    std::unique_ptr<State> state_;
};

}  // namespace lumora::la
