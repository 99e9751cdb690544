/* A stand-in analysis library whose lossless and meter records do not match the
 * application's, while its loudness exports answer with fixed figures. */
#include <lumora_analysis.h>

#include <string.h>

#define EXPORT __attribute__((visibility("default")))

EXPORT int32_t la_version(void) { return 99; }
EXPORT int32_t la_options_size(void) { return 164; }
EXPORT int32_t la_result_size(void) { return 1111; }
EXPORT void la_default_options(LaOptions* options) {
    if (options)
        options->size = 164;
}
EXPORT int32_t la_set_option(LaOptions* options, const char* name, double value) {
    (void)options;
    (void)name;
    (void)value;
    return 0;
}
EXPORT int32_t la_analyze(const char* path, const LaOptions* options, LaResult* result,
                          const int32_t* cancel, LaProgressCallback progress, void* user,
                          uint8_t* spectrogram, int32_t width, int32_t height) {
    (void)path, (void)options, (void)result, (void)cancel, (void)progress, (void)user;
    (void)spectrogram, (void)width, (void)height;
    return LA_DECODE_ERROR;
}
EXPORT int32_t la_loudness_result_size(void) { return 1552; }
EXPORT int32_t la_loudness(const char* path, LaLoudnessResult* result, const int32_t* cancel) {
    (void)path;
    if (cancel && *cancel)
        return LA_CANCELLED;
    result->integratedLufs = -20.0;
    result->truePeak = 0.5;
    memset(result->hist, 0, sizeof result->hist);
    result->hist[250] = 7; /* -20 LUFS */
    return LA_OK;
}
EXPORT double la_loudness_from_hist(const uint32_t* hist, int32_t binCount) {
    (void)hist;
    (void)binCount;
    return -20.0;
}
EXPORT int32_t la_meter_options_size(void) { return 36; }
EXPORT int32_t la_meter_info_size(void) { return 32; }
EXPORT void la_meter_default_options(LaMeterOptions* options) { (void)options; }
EXPORT int32_t la_meter_probe(const char* path, const LaMeterOptions* options, LaMeterInfo* info) {
    (void)path, (void)options, (void)info;
    return LA_DECODE_ERROR;
}
EXPORT int32_t la_meter_timeline(const char* path, const LaMeterOptions* options,
                                 uint8_t* bandLevels, uint8_t* frameRecords,
                                 int32_t capacityFrames, LaMeterInfo* info,
                                 const int32_t* cancel) {
    (void)path, (void)options, (void)bandLevels, (void)frameRecords, (void)capacityFrames;
    (void)info, (void)cancel;
    return LA_DECODE_ERROR;
}
