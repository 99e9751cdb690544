/*
 * C entry points that measure the loudness of a file and recompute loudness from a histogram.
 * la_loudness checks its arguments and the cancel flag, opens a decoder, runs the measurement on
 * it and copies the figures into the caller's record. That record is written only after the
 * measurement succeeds, so on any other return code it keeps its earlier contents.
 */
#include "decode/decoder.h"
#include "loudness/decoder_loudness.h"
#include "loudness/loudness_gating.h"
#include "lumora_analysis.h"

#include <cstring>

// la_loudness copies the histogram by the size of the public array, so both bin counts have to
// agree.
static_assert(LA_LOUDNESS_BINS == lumora::la::kLoudnessBins);

extern "C" {

int32_t la_loudness_result_size(void) {
    return static_cast<int32_t>(sizeof(LaLoudnessResult));
}

// The caller must set result->size beforehand; a larger record is accepted, a smaller one refused.
int32_t la_loudness(const char* path, LaLoudnessResult* result, const int32_t* cancel) {
    if (path == nullptr || result == nullptr ||
        result->size < static_cast<int32_t>(sizeof(LaLoudnessResult)))
        return LA_BAD_ARGUMENT;
    // Saves opening the file when the call is already cancelled. Relaxed order is enough, as no
    // other data depends on the flag.
    if (cancel != nullptr && __atomic_load_n(cancel, __ATOMIC_RELAXED) != 0)
        return LA_CANCELLED;
    try {
        lumora::la::OpenedDecoder opened = lumora::la::openDecoder(path, true);
        if (opened.status != lumora::la::OpenStatus::Opened)
            return lumora::la::resultCodeFor(opened.status);
        if (!opened.decoder)
            return LA_DECODE_ERROR;
        lumora::la::LoudnessMeasurement measured;
        const int32_t code =
            lumora::la::measureDecoderLoudness(*opened.decoder, cancel, measured);
        if (code != LA_OK)
            return code;
        const lumora::la::StreamFormat& format = opened.decoder->format();
        result->integratedLufs = measured.integratedLufs;
        result->truePeak = measured.truePeak;
        result->samplePeak = measured.samplePeak;
        // Uses the frames actually measured, not the total announced by the format: 88200 frames
        // at 44100 Hz give 2 seconds.
        result->durationSeconds =
            static_cast<double>(measured.frames) / static_cast<double>(format.sampleRate);
        result->sampleRate = format.sampleRate;
        result->channels = format.channels;
        std::memcpy(result->hist, measured.hist.data(), sizeof(result->hist));
        return LA_OK;
    } catch (...) {
        return LA_DECODE_ERROR;
    }
}

double la_loudness_from_hist(const uint32_t* hist, int32_t binCount) {
    return lumora::la::loudnessFromHistogram(hist, binCount);
}

}  // extern "C"
