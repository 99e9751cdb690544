/*
 * Reads one audio file through a decoder, whole or as evenly spaced segments, mixes it to mono and
 * pushes the samples into a FrameCollector. Once reading has ended, measureSpectrum turns the
 * collected frames into numbers and decideVerdict judges them; both write into the same LaResult,
 * so their order matters. The reading plan comes first because it sizes the collector and gives
 * the progress total. The optional spectrogram is drawn last, from the same frames. An early
 * return leaves the fields filled so far in the result.
 */
#include "lossless/lossless_analysis.h"

#include "decode/decoder.h"
#include "lossless/frame_collector.h"
#include "lossless/spectrum_measures.h"
#include "lossless/verdict.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace lumora::la {

namespace {

// Largest block asked of the decoder at once. The sample and mono buffers are sized by it, and the
// cancel flag and progress are looked at once per block, so it also bounds how much is decoded
// after a cancel request.
constexpr uint64_t kReadFrames = 4096;

struct Segment {
    uint64_t start = 0;
    uint64_t length = 0;
};

// Without segmentation there is exactly one segment and it starts at frame 0; the reading loop
// relies on this to skip seeking.
struct ReadingPlan {
    std::vector<Segment> segments;
    bool segmented = false;
    uint64_t totalFrames = 0;  // sum of the segment lengths
};

// Evenly spaced segments for long files, the whole file otherwise.
ReadingPlan planReading(const StreamFormat& format, const LaOptions& o, std::size_t fftSize) {
    ReadingPlan plan;
    const double fs = format.sampleRate;
    if (format.totalFrames > 0) {
        const double seconds = static_cast<double>(format.totalFrames) / fs;
        // With the defaults, a 900 s file at 44100 Hz gives 12 segments of 882000 frames whose
        // starts lie 80 s apart, so 240 s are read. A segment_count of zero or less turns
        // segmentation off.
        if (seconds > o.max_full_seconds && o.segment_count > 0) {
            const auto count = static_cast<uint64_t>(o.segment_count);
            // Keeps a segment at least two transforms long, even when segment_seconds is 0.
            const auto length = std::max(static_cast<uint64_t>(o.segment_seconds * fs),
                                         static_cast<uint64_t>(2 * fftSize));
            // Segments that would add up to the whole file or more save nothing, so the file is
            // then read in one piece. As count is at least 1, passing this test also means length
            // is below totalFrames and span cannot wrap.
            if (count * length < format.totalFrames) {
                const uint64_t span = format.totalFrames - length;
                for (uint64_t i = 0; i < count; ++i) {
                    // A lone segment stays at the start of the file, which also keeps the division
                    // by count - 1 away from zero.
                    uint64_t start = 0;
                    if (count > 1) {
                        // span * i / (count - 1) without overflowing 64 bits.
                        const uint64_t d = count - 1;
                        // Quotient and remainder are multiplied separately: span 10, d 4, i 3
                        // gives 2 * 3 + 2 * 3 / 4 = 7, the same as 30 / 4. For the last i the
                        // result is exactly span, so that segment ends on the file's last frame.
                        start = span / d * i + span % d * i / d;
                    }
                    plan.segments.push_back({start, length});
                }
                plan.segmented = true;
            }
        }
        if (!plan.segmented)
            plan.segments.push_back({0, format.totalFrames});
    } else {
        // With no length known this is just an upper limit; reading stops earlier when the decoder
        // returns no frames.
        plan.segments.push_back({0, static_cast<uint64_t>(fs * double(o.max_full_seconds))});
    }
    for (const Segment& segment : plan.segments)
        plan.totalFrames += segment.length;
    return plan;
}

// A null flag means the caller cannot cancel. Relaxed order is enough because the flag's value is
// all that is used; no other data is handed over with it.
bool cancelRequested(const int32_t* cancel) noexcept {
    if (!cancel)
        return false;
    // Another thread writes the flag while we run.
    return __atomic_load_n(cancel, __ATOMIC_RELAXED) != 0;
}

// Passes progress on in steps of two percent, so the callback is not run for every block.
class ProgressReporter {
public:
    ProgressReporter(const AnalysisCallbacks& callbacks, uint64_t total)
        : callbacks_(callbacks), total_(total) {}

    void update(uint64_t framesRead) {
        if (!callbacks_.progress || total_ == 0)
            return;
        // Integer percentage; in floating point only where frames * 100 would overflow.
        const auto percent =
            framesRead <= std::numeric_limits<uint64_t>::max() / 100
                ? static_cast<int64_t>(framesRead * 100 / total_)
                : static_cast<int64_t>(double(framesRead) * 100.0 / double(total_));
        // Percent 0 and 1 share step 0, 2 and 3 share step 1. With a total of 1000000 frames and
        // blocks of 4096, the first block reports (lastStep_ starts at -1), and the next report
        // comes with the fifth block, at 20480 frames.
        const int64_t step = percent / 2;
        if (step == lastStep_)
            return;
        lastStep_ = step;
        const double fraction = std::min(double(framesRead) / double(total_), 1.0);
        callbacks_.progress(static_cast<float>(fraction), callbacks_.user);
    }

    // Reading can end short of the planned total, when a segment is skipped or the stream stops
    // early, so completion is reported separately. It bypasses the step filter, so 1.0 may be sent
    // twice.
    void finish() {
        if (callbacks_.progress)
            callbacks_.progress(1.0f, callbacks_.user);
    }

private:
    // Held by reference: the callbacks must outlive the reporter.
    const AnalysisCallbacks& callbacks_;
    uint64_t total_;
    int64_t lastStep_ = -1;
};

// Sums each frame's samples in single precision, scales the sum, and returns the OR of
// every sample. Mono and stereo get their own loops so that they vectorise.
uint32_t mixToMono(const int32_t* samples, uint64_t frames, std::size_t channels, float scale,
                   float* mono) {
    // A bit position that is zero in every sample stays zero here, which is how measureSpectrum
    // later finds unused low bits.
    uint32_t bits = 0;
    if (channels == 1) {
        for (uint64_t i = 0; i < frames; ++i) {
            bits |= static_cast<uint32_t>(samples[i]);
            mono[i] = static_cast<float>(samples[i]) * scale;
        }
    } else if (channels == 2) {
        for (uint64_t i = 0; i < frames; ++i) {
            const int32_t left = samples[2 * i];
            const int32_t right = samples[2 * i + 1];
            bits |= static_cast<uint32_t>(left) | static_cast<uint32_t>(right);
            mono[i] = (static_cast<float>(left) + static_cast<float>(right)) * scale;
        }
    } else {
        for (uint64_t i = 0; i < frames; ++i) {
            const int32_t* frame = samples + i * channels;
            float sum = 0.0f;
            for (std::size_t c = 0; c < channels; ++c) {
                bits |= static_cast<uint32_t>(frame[c]);
                sum += static_cast<float>(frame[c]);
            }
            mono[i] = sum * scale;
        }
    }
    return bits;
}

// Saturates instead of wrapping, since frame counts are 64-bit while the result fields are 32-bit.
int32_t clampToInt32(uint64_t value) {
    return static_cast<int32_t>(
        std::min<uint64_t>(value, static_cast<uint64_t>(std::numeric_limits<int32_t>::max())));
}

// Expects positive dimensions and width * height writable bytes, which the caller checks. Row 0 of
// the picture holds the highest bands.
void renderSpectrogram(const FrameCollector& frames, const LaOptions& o,
                       const SpectrogramTarget& target) {
    const auto width = static_cast<uint64_t>(target.width);
    const auto height = static_cast<uint64_t>(target.height);
    std::memset(target.pixels, 0, width * height);
    const uint64_t frameCount = frames.frameCount();
    if (frameCount == 0)
        return;
    uint8_t grey[256];
    // At least 1 dB, so equal or reversed limits cannot cause a division by zero or a flipped
    // scale.
    const float range = std::max(o.spec_ceil_db - o.spec_floor_db, 1.0f);
    // A stored byte v stands for v - 200 dB. With limits of -120 and 0, byte 140 is -60 dB and
    // becomes grey 128, while byte 80 becomes 0 and byte 200 is capped at 255.
    for (int v = 0; v < 256; ++v) {
        const float g =
            ((static_cast<float>(v) - 200.0f) - o.spec_floor_db) / range * 255.0f + 0.5f;
        grey[v] = g < 0.0f ? 0 : (g > 255.0f ? 255 : static_cast<uint8_t>(g));
    }
    const uint64_t bands = frames.bands();
    // Integer mean of every frame over every row's bands, computed once per row.
    std::vector<uint8_t> rowMeans(frameCount);
    for (uint64_t y = 0; y < height; ++y) {
        // With 4096 bands and 256 rows, row 0 averages bands 4080 to 4095 and row 255 bands 0 to
        // 15. When there are more rows than bands, the lo + 1 limit makes neighbouring rows repeat
        // a band instead of dividing by zero.
        const uint64_t lo = bands * (height - y - 1) / height;
        const uint64_t hi = std::max(bands * (height - y) / height, lo + 1);
        for (uint64_t f = 0; f < frameCount; ++f) {
            const uint8_t* row = frames.row(f);
            uint64_t sum = 0;
            for (uint64_t b = lo; b < hi; ++b)
                sum += row[b];
            rowMeans[f] = static_cast<uint8_t>(sum / (hi - lo));
        }
        for (uint64_t x = 0; x < width; ++x) {
            // Ten frames over four columns split into 0-1, 2-4, 5-6 and 7-9. With fewer frames
            // than columns, each column still takes one frame, so frames repeat.
            const uint64_t first = x * frameCount / width;
            const uint64_t last = std::max((x + 1) * frameCount / width, first + 1);
            uint64_t sum = 0;
            for (uint64_t f = first; f < last; ++f)
                sum += rowMeans[f];
            const uint64_t count = last - first;
            // Adding half the count rounds to nearest; the mean of bytes stays within 255, inside
            // the table.
            target.pixels[y * width + x] = grey[(sum + count / 2) / count];
        }
    }
}

}  // namespace

int32_t analyzeLossless(const char* path, const LaOptions& o, LaResult& result,
                        const AnalysisCallbacks& callbacks, const SpectrogramTarget& spectrogram) {
    std::memset(&result, 0, sizeof result);
    result.size = static_cast<int32_t>(sizeof result);
    // Zero would mean that all energy lies in the high bands, so the level used for silence is set
    // until measureSpectrum replaces it. The inconclusive verdict likewise stands on every early
    // return.
    result.hfEnergyDb = -200.0f;
    result.verdict = LA_INCONCLUSIVE;
    result.algoVersion = 2;

    OpenedDecoder opened = openDecoder(path, false);
    if (opened.status != OpenStatus::Opened)
        return resultCodeFor(opened.status);
    Decoder& decoder = *opened.decoder;
    const StreamFormat& format = decoder.format();
    result.sampleRate = format.sampleRate;
    result.channels = format.channels;
    result.bitsPerSample = format.bitsPerSample;
    if (format.isFloat)
        result.flags |= LA_FLAG_FLOAT_SOURCE;

    const auto fftSize = static_cast<std::size_t>(o.fft_size);
    const double fs = format.sampleRate;
    const bool lengthKnown = format.totalFrames > 0;
    if (lengthKnown)
        result.durationSeconds = static_cast<float>(static_cast<double>(format.totalFrames) / fs);
    const ReadingPlan plan = planReading(format, o, fftSize);
    if (plan.segmented)
        result.flags |= LA_FLAG_SEGMENTED;

    const auto channels = static_cast<std::size_t>(format.channels);
    std::vector<int32_t> samples(kReadFrames * channels);
    std::vector<float> mono(kReadFrames);
    // The silence option is in dB, the collector takes a power ratio: -70 dB becomes 1e-7.
    FrameCollector frames(fftSize, std::pow(10.0, o.silence_db / 10.0));
    // Room for one frame per half transform, plus one per segment, to avoid regrowing while
    // reading.
    frames.reserveFrames(plan.totalFrames / (fftSize / 2) + plan.segments.size());
    ProgressReporter progress(callbacks, plan.totalFrames);
    // Includes the channel count, so one multiplication turns a frame's sum into the channel
    // average relative to kFullScale.
    const float monoScale = static_cast<float>(1.0 / (static_cast<double>(channels) * kFullScale));
    uint32_t sampleBits = 0;
    uint64_t framesRead = 0;
    bool cancelled = false;

    for (const Segment& segment : plan.segments) {
        if (cancelled)
            break;
        const bool mustSeek = plan.segments.size() > 1 || segment.start != 0;
        // A later segment that cannot be reached is skipped and the rest still count; failing to
        // return to frame 0 ends the analysis.
        if (mustSeek && !decoder.seek(segment.start)) {
            if (segment.start == 0)
                return LA_DECODE_ERROR;
            continue;
        }
        // Segments are generally not contiguous in the file, so the collector is told before each
        // one begins.
        frames.restart();
        uint64_t remaining = segment.length;
        while (remaining > 0) {
            if (cancelRequested(callbacks.cancel)) {
                cancelled = true;
                break;
            }
            const uint64_t got = decoder.read(samples.data(), std::min(remaining, kReadFrames));
            // Ends this segment; any later segments are still tried.
            if (got == 0)
                break;
            sampleBits |= mixToMono(samples.data(), got, channels, monoScale, mono.data());
            frames.push(mono.data(), static_cast<std::size_t>(got));
            // The minimum keeps the unsigned counter from wrapping, which would make the loop run
            // on.
            remaining -= std::min(got, remaining);
            framesRead += got;
            progress.update(framesRead);
        }
    }

    // Based on frames really read, so skipped or shortened segments do not count. These fields are
    // set before the next two returns, so cancelled and too short runs report them as well.
    result.analysedSeconds = static_cast<float>(static_cast<double>(framesRead) / fs);
    if (!lengthKnown)
        result.durationSeconds = result.analysedSeconds;
    result.totalFrames = clampToInt32(frames.frameCount());
    result.activeFrames = clampToInt32(frames.activeCount());
    if (cancelled)
        return LA_CANCELLED;
    // Two separate limits: enough audio by time, and at least four frames by count.
    if (static_cast<double>(framesRead) < double(o.min_seconds) * fs || frames.frameCount() < 4)
        return LA_TOO_SHORT;
    progress.finish();

    const SourceTraits traits{format.sampleRate, format.bitsPerSample, format.isFloat, sampleBits};
    const SpectrumFindings findings = measureSpectrum(frames, o, traits, result);
    decideVerdict(findings, o, format.sampleRate, result);
    if (spectrogram.pixels && spectrogram.width > 0 && spectrogram.height > 0)
        renderSpectrogram(frames, o, spectrogram);
    return LA_OK;
}

}  // namespace lumora::la
