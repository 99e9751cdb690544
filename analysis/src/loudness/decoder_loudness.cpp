/*
 * Pulls interleaved samples from a decoder in chunks and feeds them to a LoudnessMeter until a
 * read returns nothing. One buffer serves the whole loop, and cancellation is polled before each
 * read.
 */
#include "loudness/decoder_loudness.h"

#include "lumora_analysis.h"

#include <algorithm>
#include <vector>

namespace lumora::la {

namespace {
constexpr uint64_t kReadFrames = 8192;
// Keeps the read buffer small however many channels a header claims.
constexpr uint64_t kMaxReadSamples = uint64_t{1} << 20;

bool cancelled(const int32_t* cancel) noexcept {
    return cancel != nullptr && __atomic_load_n(cancel, __ATOMIC_RELAXED) != 0;
}
}  // namespace

int32_t measureDecoderLoudness(Decoder& decoder, const int32_t* cancel,
                               LoudnessMeasurement& out) {
    const StreamFormat& format = decoder.format();
    if (format.sampleRate <= 0 || format.channels <= 0)
        return LA_DECODE_ERROR;
    const auto channels = static_cast<uint64_t>(format.channels);
    // Up to 128 channels the full 8192 frames fit, since 2^20 / 128 is 8192. Beyond that the chunk
    // shrinks, and the lower clamp keeps one frame when the division gives 0.
    const uint64_t readFrames = std::clamp<uint64_t>(kMaxReadSamples / channels, 1, kReadFrames);
    std::vector<int32_t> buffer(static_cast<size_t>(readFrames * channels));
    LoudnessMeter meter(format.sampleRate, format.channels);
    for (;;) {
        if (cancelled(cancel))
            return LA_CANCELLED;
        const uint64_t read = std::min(decoder.read(buffer.data(), readFrames), readFrames);
        if (read == 0)
            break;
        meter.addFrames(buffer.data(), static_cast<size_t>(read));
    }
    out = meter.finish();
    return LA_OK;
}

}  // namespace lumora::la
