/*
 * Checks a decoder's stream format, then either reports the timeline's parameters or decodes the
 * stream into the caller's buffers. Both entry points run the same check first, so the probe and
 * the build agree on the frame count and on which streams they refuse. The build is a pull loop:
 * the builder says how many frames it wants, the decoder reads them, and the samples or the news
 * that none came go back to the builder until it has finished.
 */
#include "meter/meter_timeline.h"

#include "lumora_analysis.h"
#include "meter/meter_timeline_builder.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace lumora::la {

namespace {

// Keeps the read buffer small however many channels a header claims.
constexpr uint64_t kMaxTimelineReadSamples = uint64_t{1} << 20;

struct Checked {
    int32_t code = LA_OK;
    int32_t frameCount = 0;
};

Checked checkStream(const StreamFormat& format, const MeterSettings& settings) {
    if (format.totalFrames == 0 || format.sampleRate <= 0 || format.channels <= 0)
        return {LA_DECODE_ERROR, 0};
    const std::optional<int32_t> frames =
        meterFrameCount(format.totalFrames, format.sampleRate, settings);
    if (!frames)
        return {LA_DECODE_ERROR, 0};
    return {LA_OK, *frames};
}

MeterInfoValues infoFor(const StreamFormat& format, const MeterSettings& settings,
                        int32_t frameCount) {
    MeterInfoValues info;
    info.frameCount = frameCount;
    info.sampleRate = format.sampleRate;
    info.channels = format.channels;
    info.durationSeconds = static_cast<float>(static_cast<double>(format.totalFrames) /
                                              format.sampleRate);
    info.framesPerSecond = settings.framesPerSecond;
    info.bands = settings.bands;
    info.fftSize = meterFftSize(settings.windowMs, format.sampleRate);
    return info;
}

}  // namespace

int32_t probeMeterTimeline(const Decoder& decoder, const MeterSettings& settings,
                           MeterInfoValues& info) {
    const StreamFormat& format = decoder.format();
    const Checked checked = checkStream(format, settings);
    if (checked.code != LA_OK)
        return checked.code;
    info = infoFor(format, settings, checked.frameCount);
    return LA_OK;
}

int32_t buildMeterTimeline(Decoder& decoder, const MeterSettings& settings,
                           uint8_t* bandLevels, uint8_t* frameRecords, int32_t capacityFrames,
                           const int32_t* cancel, MeterInfoValues& info) {
    const StreamFormat& format = decoder.format();
    const Checked checked = checkStream(format, settings);
    if (checked.code != LA_OK)
        return checked.code;
    const double topHz =
        std::min(format.sampleRate * 0.5, static_cast<double>(settings.maxHz));
    // The sample rate can pull the top below minHz even when the settings are in order: at 8000 Hz
    // it is at most 4000 Hz. The builder needs topHz above minHz, and the negated test also turns
    // away a NaN.
    if (!(settings.minHz < topHz))
        return LA_BAD_ARGUMENT;
    const int32_t frames = std::min(capacityFrames, checked.frameCount);

    MeterTimelineBuilder builder(settings, topHz,
                                 {format.sampleRate, format.channels, format.totalFrames},
                                 frames, bandLevels, frameRecords);
    const auto channels = static_cast<uint64_t>(format.channels);
    // Two channels give at most 524288 frames a read. More than 1048576 channels would divide to 0
    // and no read could advance, hence the lower bound of 1.
    const uint64_t readLimit = std::max<uint64_t>(1, kMaxTimelineReadSamples / channels);
    std::vector<int32_t> buffer;
    while (!builder.finished()) {
        if (cancelRequested(cancel))
            return LA_CANCELLED;
        const uint64_t wanted = std::min(builder.wantedFrames(), readLimit);
        bool going = true;
        // Zero means that the builder takes no more samples, so nothing is read and only waiting
        // spectra are written.
        if (wanted == 0) {
            going = builder.endOfData(cancel);
        } else {
            buffer.resize(static_cast<size_t>(wanted * channels));
            // The count is capped at what was asked for, since add walks the buffer by it and the
            // buffer holds just wanted frames.
            const uint64_t read = std::min(decoder.read(buffer.data(), wanted), wanted);
            going = read == 0 ? builder.endOfData(cancel)
                              : builder.add(buffer.data(), static_cast<size_t>(read), cancel);
        }
        if (!going)
            return LA_CANCELLED;
    }
    // Here frameCount is the number written, after the cut to capacityFrames, while the duration
    // still covers the whole stream.
    info = infoFor(format, settings, frames);
    return LA_OK;
}

}  // namespace lumora::la
