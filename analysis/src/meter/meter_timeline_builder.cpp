/*
 * Turns decoded samples into one level record and one band spectrum per timeline frame. Each
 * sample goes into a mono ring and, while records are still due, into running peaks and square
 * sums that are closed into a record at the frame's end. Spectra come later, because a window is
 * centred on its frame and needs half a window of samples after the centre, or the end of the
 * data. Records and spectra therefore advance on separate counters, and the work is finished only
 * when both reach the frame count.
 */
#include "meter/meter_timeline_builder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace lumora::la {

namespace {
// Divides by 2^31, so the lowest 32-bit sample becomes -1.0 and the highest lands just under 1.0.
constexpr double kTimelineSampleScale = 1.0 / 2147483648.0;
constexpr uint64_t kTimelineReadFrames = 4096;
constexpr uint64_t kSpectraBetweenCancelChecks = 16;
// With a clip level of 1.0, a peak from 0.999985 up counts as clipped; a positive full-scale
// sample never quite reaches 1.0.
constexpr double kClipTolerance = 1.5e-5;
}  // namespace

MeterTimelineBuilder::MeterTimelineBuilder(const MeterSettings& settings, double topHz,
                                           const Stream& stream, int32_t frames,
                                           uint8_t* bandLevels, uint8_t* frameRecords)
    : settings_(settings),
      stream_(stream),
      frames_(static_cast<uint64_t>(std::max(frames, 0))),
      bandLevels_(bandLevels),
      frameRecords_(frameRecords),
      spectrum_(settings, topHz, meterFftSize(settings.windowMs, stream.sampleRate),
                stream.sampleRate),
      // The ring holds a whole window behind the oldest spectrum frame still waiting,
      // plus one read.
      ring_(std::bit_ceil(static_cast<size_t>(spectrum_.fftSize()) + kTimelineReadFrames), 0.0F),
      ringMask_(ring_.size() - 1),
      input_(static_cast<size_t>(spectrum_.fftSize())) {
    // The end is exclusive: it is the first sample of frame 1. writeRecord moves it on by one
    // frame each time.
    recordEnd_ = frameStart(1);
    if (stream_.totalFrames == 0)
        completeData();
}

uint64_t MeterTimelineBuilder::frameStart(uint64_t frame) const noexcept {
    return meterFrameStart(frame, stream_.sampleRate, settings_.framesPerSecond);
}

bool MeterTimelineBuilder::finished() const noexcept {
    return recordsWritten_ >= frames_ && spectraWritten_ >= frames_;
}

uint64_t MeterTimelineBuilder::wantedFrames() const noexcept {
    if (dataComplete_ || finished())
        return 0;
    // The cap matches the room the ring has beyond one window. A larger feed could overwrite
    // samples that the oldest waiting spectrum still needs.
    return std::min(stream_.totalFrames - decoded_, kTimelineReadFrames);
}

bool MeterTimelineBuilder::add(const int32_t* interleaved, size_t frames, const int32_t* cancel) {
    if (dataComplete_)
        return true;
    // Samples past the declared length are dropped. This keeps decoded_ at or below totalFrames,
    // so the unsigned subtraction here and in wantedFrames cannot wrap.
    frames = static_cast<size_t>(std::min<uint64_t>(frames, stream_.totalFrames - decoded_));
    const auto stride = static_cast<size_t>(stream_.channels);
    // For mono the right side reads the same sample as the left, so both halves of the record
    // match. Channels after the second are not measured.
    const size_t rightOffset = stride > 1 ? 1 : 0;
    for (size_t f = 0; f < frames; ++f) {
        const uint64_t position = decoded_ + f;
        const double left = interleaved[f * stride] * kTimelineSampleScale;
        const double right = interleaved[f * stride + rightOffset] * kTimelineSampleScale;
        ring_[position & ringMask_] = static_cast<float>((left + right) * 0.5);
        // A sample at or past the frame's end first closes that record, then is tested again, so
        // it is counted in the next frame and not lost.
        while (recordsWritten_ < frames_) {
            if (position < recordEnd_) {
                peak_[0] = std::max(peak_[0], std::abs(left));
                peak_[1] = std::max(peak_[1], std::abs(right));
                sumSquares_[0] += left * left;
                sumSquares_[1] += right * right;
                break;
            }
            const uint64_t start = frameStart(recordsWritten_);
            writeRecord(static_cast<int64_t>(recordEnd_ - start));
        }
    }
    decoded_ += frames;
    if (decoded_ >= stream_.totalFrames)
        completeData();
    return writeReadySpectra(cancel);
}

bool MeterTimelineBuilder::endOfData(const int32_t* cancel) {
    if (!dataComplete_)
        completeData();
    return writeReadySpectra(cancel);
}

void MeterTimelineBuilder::completeData() {
    dataComplete_ = true;
    // The frame in progress ends with the data; frames wholly past it stay silent.
    while (recordsWritten_ < frames_) {
        const uint64_t start = frameStart(recordsWritten_);
        // If data ends at 1600, a frame from 1000 to 2000 is averaged over 600 samples. The next
        // one starts at 2000, after the end, and gets a count of 0.
        const uint64_t end = std::min(decoded_, recordEnd_);
        writeRecord(end > start ? static_cast<int64_t>(end - start) : 0);
    }
}

// Bytes 0 and 1 hold the left and right peaks, 2 and 3 the mean power, and byte 4 the clip flags,
// bit 0 for left and bit 1 for right. Byte 5 stays 0. A count of 0 leaves the whole record zero
// and avoids the division.
void MeterTimelineBuilder::writeRecord(int64_t sampleCount) noexcept {
    uint8_t* record = frameRecords_ + recordsWritten_ * kRecordBytes;
    std::memset(record, 0, kRecordBytes);
    if (sampleCount > 0) {
        const auto count = static_cast<double>(sampleCount);
        const double clipAt = static_cast<double>(settings_.clipLevel) - kClipTolerance;
        for (size_t c = 0; c < 2; ++c) {
            record[c] = meterLevelByte(amplitudeDb(peak_[c]), settings_.floorDb);
            record[2 + c] = meterLevelByte(powerDb(sumSquares_[c] / count), settings_.floorDb);
            if (peak_[c] >= clipAt)
                record[4] |= static_cast<uint8_t>(1U << c);
        }
    }
    peak_[0] = peak_[1] = 0.0;
    sumSquares_[0] = sumSquares_[1] = 0.0;
    ++recordsWritten_;
    recordEnd_ = frameStart(recordsWritten_ + 1);
}

bool MeterTimelineBuilder::writeReadySpectra(const int32_t* cancel) {
    const auto halfWindow = static_cast<uint64_t>(spectrum_.fftSize() / 2);
    while (spectraWritten_ < frames_) {
        const uint64_t centre = (frameStart(spectraWritten_) + frameStart(spectraWritten_ + 1)) / 2;
        // Spectra are written in order, so the first one whose window is not complete stops the
        // loop; the next add or endOfData takes it up again.
        if (!dataComplete_ && decoded_ < centre + halfWindow)
            break;
        writeSpectrum(centre);
        ++spectraWritten_;
        // Returning false leaves the frames written so far in the caller's buffers.
        if (spectraWritten_ % kSpectraBetweenCancelChecks == 0 && cancelRequested(cancel))
            return false;
    }
    return true;
}

void MeterTimelineBuilder::writeSpectrum(uint64_t centre) {
    const auto size = static_cast<int64_t>(input_.size());
    // Signed, because early windows begin before the stream: a centre of 800 with 4096 samples
    // starts at -1248. Those positions, and the ones past the data, are filled with silence.
    const int64_t first = static_cast<int64_t>(centre) - size / 2;
    const auto available = static_cast<int64_t>(std::min(decoded_, stream_.totalFrames));
    for (int64_t i = 0; i < size; ++i) {
        const int64_t position = first + i;
        input_[static_cast<size_t>(i)] =
            position >= 0 && position < available
                ? ring_[static_cast<size_t>(position) & ringMask_]
                : 0.0F;
    }
    // The input is refilled for every frame because levels applies its window in place.
    // spectraWritten_ is still this frame's index here; the caller raises it afterwards.
    spectrum_.levels(input_.data(), bandLevels_ + spectraWritten_ * spectrum_.bands().size());
}

}  // namespace lumora::la
