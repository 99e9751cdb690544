/*
 * C entry points for a file's meter timeline: default options, a probe that reports the timeline's
 * properties, and the build that fills the caller's buffers. Both file calls validate the options,
 * turn them into MeterSettings, open a decoder and pass the two on to the meter code. The info
 * record is filled only when that code returns LA_OK. Exceptions raised while opening or
 * processing become LA_DECODE_ERROR, so they do not cross the C boundary.
 */
#include "decode/decoder.h"
#include "lumora_analysis.h"
#include "meter/meter_settings.h"
#include "meter/meter_timeline.h"
#include "meter/meter_timeline_builder.h"

namespace {

using lumora::la::MeterInfoValues;
using lumora::la::MeterSettings;

// Size in bytes expected of both LaMeterOptions and LaMeterInfo. It is a literal, not a sizeof, so
// it has to be kept in step by hand when either record changes.
constexpr int32_t kMeterRecordSize = 32;

MeterSettings settingsFrom(const LaMeterOptions* options) {
    MeterSettings settings;
    // Null options mean the defaults that MeterSettings sets for itself.
    if (options == nullptr)
        return settings;
    settings.framesPerSecond = options->framesPerSecond;
    settings.bands = options->bands;
    settings.minHz = options->minHz;
    settings.maxHz = options->maxHz;
    settings.floorDb = options->floorDb;
    settings.windowMs = options->windowMs;
    settings.clipLevel = options->clipLevel;
    return settings;
}

// The size test has to come first: the short circuit keeps settingsFrom from reading fields that a
// shorter record does not have. Null passes, since it selects the defaults.
bool optionsAcceptable(const LaMeterOptions* options) {
    return options == nullptr ||
           (options->size >= kMeterRecordSize && settingsFrom(options).valid());
}

// Leaves info->size alone; the caller sets it and the entry points check it.
void writeInfo(const MeterInfoValues& values, LaMeterInfo* info) {
    info->frameCount = values.frameCount;
    info->sampleRate = values.sampleRate;
    info->channels = values.channels;
    info->durationSeconds = values.durationSeconds;
    info->framesPerSecond = values.framesPerSecond;
    info->bands = values.bands;
    info->fftSize = values.fftSize;
}

}  // namespace

extern "C" {

int32_t la_meter_options_size(void) {
    return kMeterRecordSize;
}

// The two records are the same size; one function answers for both.
int32_t la_meter_info_size(void) __attribute__((alias("la_meter_options_size")));

void la_meter_default_options(LaMeterOptions* options) {
    if (options == nullptr)
        return;
    const MeterSettings defaults;
    // Filling in the size here lets the record pass optionsAcceptable without further work by the
    // caller.
    options->size = kMeterRecordSize;
    options->framesPerSecond = defaults.framesPerSecond;
    options->bands = defaults.bands;
    options->minHz = defaults.minHz;
    options->maxHz = defaults.maxHz;
    options->floorDb = defaults.floorDb;
    options->windowMs = defaults.windowMs;
    options->clipLevel = defaults.clipLevel;
}

// Takes no buffers and no cancel flag. The options are checked in full before the file is opened,
// so bad settings give LA_BAD_ARGUMENT even when the path cannot be opened.
int32_t la_meter_probe(const char* path, const LaMeterOptions* options, LaMeterInfo* info) {
    if (path == nullptr || info == nullptr || info->size < kMeterRecordSize ||
        !optionsAcceptable(options))
        return LA_BAD_ARGUMENT;
    try {
        const MeterSettings settings = settingsFrom(options);
        lumora::la::OpenedDecoder opened = lumora::la::openDecoder(path, true);
        if (opened.status != lumora::la::OpenStatus::Opened)
            return lumora::la::resultCodeFor(opened.status);
        if (!opened.decoder)
            return LA_DECODE_ERROR;
        MeterInfoValues values;
        const int32_t code = lumora::la::probeMeterTimeline(*opened.decoder, settings, values);
        if (code == LA_OK)
            writeInfo(values, info);
        return code;
    } catch (...) {
        return LA_DECODE_ERROR;
    }
}

int32_t la_meter_timeline(const char* path, const LaMeterOptions* options, uint8_t* bandLevels,
                          uint8_t* frameRecords, int32_t capacityFrames, LaMeterInfo* info,
                          const int32_t* cancel) {
    if (path == nullptr || info == nullptr || info->size < kMeterRecordSize)
        return LA_BAD_ARGUMENT;
    // With a capacity of 0 both buffers may be null; from 1 frame upwards both are required.
    if (capacityFrames < 0 ||
        (capacityFrames >= 1 && (bandLevels == nullptr || frameRecords == nullptr)))
        return LA_BAD_ARGUMENT;
    if (!optionsAcceptable(options))
        return LA_BAD_ARGUMENT;
    // Comes after the argument checks, so a bad argument is reported as such even when the call is
    // already cancelled, and before the file is touched.
    if (lumora::la::cancelRequested(cancel))
        return LA_CANCELLED;
    try {
        const MeterSettings settings = settingsFrom(options);
        lumora::la::OpenedDecoder opened = lumora::la::openDecoder(path, true);
        if (opened.status != lumora::la::OpenStatus::Opened)
            return lumora::la::resultCodeFor(opened.status);
        if (!opened.decoder)
            return LA_DECODE_ERROR;
        MeterInfoValues values;
        const int32_t code = lumora::la::buildMeterTimeline(
            *opened.decoder, settings, bandLevels, frameRecords, capacityFrames, cancel, values);
        // On any other code the caller's info keeps its earlier contents.
        if (code == LA_OK)
            writeInfo(values, info);
        return code;
    } catch (...) {
        return LA_DECODE_ERROR;
    }
}

}  // extern "C"
