#ifndef LUMORA_ANALYSIS_H
#define LUMORA_ANALYSIS_H

/*
 * Plain C interface of the Lumora analysis library.
 *
 * The caller allocates and frees every record and buffer; every call is synchronous
 * and may run at the same time as others on other threads. Paths are UTF-8. Records
 * begin with an int32 size field. Integers are little-endian.
 */

#include <stddef.h>
#include <stdint.h>

#if defined(LA_BUILDING_LIBRARY)
#define LA_API __attribute__((visibility("default")))
#else
#define LA_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes of la_analyze, la_loudness, la_meter_probe and la_meter_timeline. */
enum {
    LA_OK = 0,
    LA_CANCELLED = 1,          /* the cancel flag was set */
    LA_UNSUPPORTED_FORMAT = 2, /* no decoder accepts the file */
    LA_CANNOT_OPEN = 3,        /* the file cannot be opened */
    LA_DECODE_ERROR = 4,       /* opened but not decodable or measurable; internal failure */
    LA_TOO_SHORT = 5,          /* too short to analyse (la_analyze only) */
    LA_BAD_ARGUMENT = 6        /* null pointer, wrong record size, option out of range */
};

/* Verdicts, confidences and estimated sources of LaResult. */
enum { LA_GENUINE = 0, LA_LOSSY_UPCONVERT = 1, LA_UPSAMPLED_HIRES = 2, LA_PADDED_BITS = 3,
       LA_INCONCLUSIVE = 4 };
enum { LA_CONFIDENCE_LOW = 0, LA_CONFIDENCE_MEDIUM = 1, LA_CONFIDENCE_HIGH = 2 };
enum { LA_SOURCE_NONE = 0, LA_SOURCE_MP3_128_OR_LESS = 1, LA_SOURCE_MP3_192 = 2,
       LA_SOURCE_MP3_256_320_OR_AAC = 3, LA_SOURCE_UNKNOWN_LOSSY = 4 };

/* LaResult.flags bits. */
enum {
    LA_FLAG_PADDED_BITS = 1u << 0,
    LA_FLAG_CLIFF = 1u << 1,
    LA_FLAG_FLOOR_UNREACHED = 1u << 2,
    LA_FLAG_SEGMENTED = 1u << 3,
    LA_FLAG_FLOAT_SOURCE = 1u << 4,
    LA_FLAG_HIRES_LOSSY_CLIFF = 1u << 5
};

#define LA_OPTION_COUNT 40
#define LA_LTAS_BINS 256
#define LA_LOUDNESS_BINS 375

/* Analysis options; field r of the option table lies at offset 4 + 4 * r. */
typedef struct LaOptions {
    int32_t size; /* must be 164 */
    int32_t fft_size;
    float max_full_seconds;
    int32_t segment_count;
    float segment_seconds;
    float min_seconds;
    int32_t min_active_frames;
    float silence_db;
    float floor_margin_db;
    float floor_search_min_hz;
    float floor_unreached_margin_db;
    float smooth_hz;
    float cliff_drop_db;
    float cliff_width_hz;
    float cliff_above_margin_db;
    float cliff_window_hz;
    float lossy_min_cutoff_hz;
    float genuine_min_cutoff_ratio;
    float genuine_min_cutoff_hz;
    float min_hf_energy_db;
    float hires_min_sample_rate;
    float ultra_lo_hz;
    float ultra_hi_hz;
    float ultra_margin_db;
    float ultra_high_conf_db;
    float ultra_content_margin_db;
    float ultra_content_max_hz;
    float src44_max_hz;
    float src48_max_hz;
    float src_128_max_hz;
    float src_192_max_hz;
    float src_320_max_hz;
    float hole_start_hz;
    float hole_threshold_db;
    float hole_activity_db;
    float stability_good_hz;
    float steep_bonus_db;
    float hole_conf_ratio;
    float padded_min_zero_bits;
    float spec_floor_db;
    float spec_ceil_db;
} LaOptions;

/* Result of la_analyze; the library clears and fills all of it. */
typedef struct LaResult {
    int32_t size;
    int32_t sampleRate;
    int32_t channels;
    int32_t bitsPerSample;
    int32_t effectiveBits;
    float durationSeconds;
    float analysedSeconds;
    float cutoffHz;
    float steepnessDb;
    float cutoffStabilityHz;
    float holeRatio;
    float hfEnergyDb;
    float noiseFloorDb;
    float ultrasonicDb;
    int32_t verdict;
    int32_t confidence;
    int32_t estimatedSource;
    uint32_t flags;
    int32_t algoVersion;
    int32_t activeFrames;
    int32_t totalFrames;
    int32_t estimatedSourceRate;
    float ltas[LA_LTAS_BINS];
} LaResult;

/* Result of la_loudness; size (at least 1552) is set by the caller and never written. */
typedef struct LaLoudnessResult {
    int32_t size;
    uint8_t reserved0[4];
    double integratedLufs;
    double truePeak;
    double samplePeak;
    double durationSeconds;
    int32_t sampleRate;
    int32_t channels;
    uint32_t hist[LA_LOUDNESS_BINS];
    uint8_t reserved1[4];
} LaLoudnessResult;

/* Meter timeline options. */
typedef struct LaMeterOptions {
    int32_t size; /* at least 32 */
    float framesPerSecond;
    int32_t bands;
    float minHz;
    float maxHz;
    float floorDb;
    float windowMs;
    float clipLevel;
} LaMeterOptions;

/* Meter information; size (at least 32) is set by the caller. */
typedef struct LaMeterInfo {
    int32_t size;
    int32_t frameCount;
    int32_t sampleRate;
    int32_t channels;
    float durationSeconds;
    float framesPerSecond;
    int32_t bands;
    int32_t fftSize;
} LaMeterInfo;

#ifdef __cplusplus
#define LA_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define LA_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

LA_STATIC_ASSERT(sizeof(float) == 4 && sizeof(double) == 8, "IEEE float sizes");

LA_STATIC_ASSERT(sizeof(LaOptions) == 164, "LaOptions is 164 bytes");
LA_STATIC_ASSERT(offsetof(LaOptions, size) == 0, "LaOptions.size");
LA_STATIC_ASSERT(offsetof(LaOptions, fft_size) == 4, "fft_size");
LA_STATIC_ASSERT(offsetof(LaOptions, max_full_seconds) == 8, "max_full_seconds");
LA_STATIC_ASSERT(offsetof(LaOptions, segment_count) == 12, "segment_count");
LA_STATIC_ASSERT(offsetof(LaOptions, segment_seconds) == 16, "segment_seconds");
LA_STATIC_ASSERT(offsetof(LaOptions, min_seconds) == 20, "min_seconds");
LA_STATIC_ASSERT(offsetof(LaOptions, min_active_frames) == 24, "min_active_frames");
LA_STATIC_ASSERT(offsetof(LaOptions, silence_db) == 28, "silence_db");
LA_STATIC_ASSERT(offsetof(LaOptions, floor_margin_db) == 32, "floor_margin_db");
LA_STATIC_ASSERT(offsetof(LaOptions, floor_search_min_hz) == 36, "floor_search_min_hz");
LA_STATIC_ASSERT(offsetof(LaOptions, floor_unreached_margin_db) == 40,
                 "floor_unreached_margin_db");
LA_STATIC_ASSERT(offsetof(LaOptions, smooth_hz) == 44, "smooth_hz");
LA_STATIC_ASSERT(offsetof(LaOptions, cliff_drop_db) == 48, "cliff_drop_db");
LA_STATIC_ASSERT(offsetof(LaOptions, cliff_width_hz) == 52, "cliff_width_hz");
LA_STATIC_ASSERT(offsetof(LaOptions, cliff_above_margin_db) == 56, "cliff_above_margin_db");
LA_STATIC_ASSERT(offsetof(LaOptions, cliff_window_hz) == 60, "cliff_window_hz");
LA_STATIC_ASSERT(offsetof(LaOptions, lossy_min_cutoff_hz) == 64, "lossy_min_cutoff_hz");
LA_STATIC_ASSERT(offsetof(LaOptions, genuine_min_cutoff_ratio) == 68,
                 "genuine_min_cutoff_ratio");
LA_STATIC_ASSERT(offsetof(LaOptions, genuine_min_cutoff_hz) == 72, "genuine_min_cutoff_hz");
LA_STATIC_ASSERT(offsetof(LaOptions, min_hf_energy_db) == 76, "min_hf_energy_db");
LA_STATIC_ASSERT(offsetof(LaOptions, hires_min_sample_rate) == 80, "hires_min_sample_rate");
LA_STATIC_ASSERT(offsetof(LaOptions, ultra_lo_hz) == 84, "ultra_lo_hz");
LA_STATIC_ASSERT(offsetof(LaOptions, ultra_hi_hz) == 88, "ultra_hi_hz");
LA_STATIC_ASSERT(offsetof(LaOptions, ultra_margin_db) == 92, "ultra_margin_db");
LA_STATIC_ASSERT(offsetof(LaOptions, ultra_high_conf_db) == 96, "ultra_high_conf_db");
LA_STATIC_ASSERT(offsetof(LaOptions, ultra_content_margin_db) == 100, "ultra_content_margin_db");
LA_STATIC_ASSERT(offsetof(LaOptions, ultra_content_max_hz) == 104, "ultra_content_max_hz");
LA_STATIC_ASSERT(offsetof(LaOptions, src44_max_hz) == 108, "src44_max_hz");
LA_STATIC_ASSERT(offsetof(LaOptions, src48_max_hz) == 112, "src48_max_hz");
LA_STATIC_ASSERT(offsetof(LaOptions, src_128_max_hz) == 116, "src_128_max_hz");
LA_STATIC_ASSERT(offsetof(LaOptions, src_192_max_hz) == 120, "src_192_max_hz");
LA_STATIC_ASSERT(offsetof(LaOptions, src_320_max_hz) == 124, "src_320_max_hz");
LA_STATIC_ASSERT(offsetof(LaOptions, hole_start_hz) == 128, "hole_start_hz");
LA_STATIC_ASSERT(offsetof(LaOptions, hole_threshold_db) == 132, "hole_threshold_db");
LA_STATIC_ASSERT(offsetof(LaOptions, hole_activity_db) == 136, "hole_activity_db");
LA_STATIC_ASSERT(offsetof(LaOptions, stability_good_hz) == 140, "stability_good_hz");
LA_STATIC_ASSERT(offsetof(LaOptions, steep_bonus_db) == 144, "steep_bonus_db");
LA_STATIC_ASSERT(offsetof(LaOptions, hole_conf_ratio) == 148, "hole_conf_ratio");
LA_STATIC_ASSERT(offsetof(LaOptions, padded_min_zero_bits) == 152, "padded_min_zero_bits");
LA_STATIC_ASSERT(offsetof(LaOptions, spec_floor_db) == 156, "spec_floor_db");
LA_STATIC_ASSERT(offsetof(LaOptions, spec_ceil_db) == 160, "spec_ceil_db");

LA_STATIC_ASSERT(sizeof(LaResult) == 1112, "LaResult is 1112 bytes");
LA_STATIC_ASSERT(offsetof(LaResult, size) == 0, "LaResult.size");
LA_STATIC_ASSERT(offsetof(LaResult, sampleRate) == 4, "sampleRate");
LA_STATIC_ASSERT(offsetof(LaResult, channels) == 8, "channels");
LA_STATIC_ASSERT(offsetof(LaResult, bitsPerSample) == 12, "bitsPerSample");
LA_STATIC_ASSERT(offsetof(LaResult, effectiveBits) == 16, "effectiveBits");
LA_STATIC_ASSERT(offsetof(LaResult, durationSeconds) == 20, "durationSeconds");
LA_STATIC_ASSERT(offsetof(LaResult, analysedSeconds) == 24, "analysedSeconds");
LA_STATIC_ASSERT(offsetof(LaResult, cutoffHz) == 28, "cutoffHz");
LA_STATIC_ASSERT(offsetof(LaResult, steepnessDb) == 32, "steepnessDb");
LA_STATIC_ASSERT(offsetof(LaResult, cutoffStabilityHz) == 36, "cutoffStabilityHz");
LA_STATIC_ASSERT(offsetof(LaResult, holeRatio) == 40, "holeRatio");
LA_STATIC_ASSERT(offsetof(LaResult, hfEnergyDb) == 44, "hfEnergyDb");
LA_STATIC_ASSERT(offsetof(LaResult, noiseFloorDb) == 48, "noiseFloorDb");
LA_STATIC_ASSERT(offsetof(LaResult, ultrasonicDb) == 52, "ultrasonicDb");
LA_STATIC_ASSERT(offsetof(LaResult, verdict) == 56, "verdict");
LA_STATIC_ASSERT(offsetof(LaResult, confidence) == 60, "confidence");
LA_STATIC_ASSERT(offsetof(LaResult, estimatedSource) == 64, "estimatedSource");
LA_STATIC_ASSERT(offsetof(LaResult, flags) == 68, "flags");
LA_STATIC_ASSERT(offsetof(LaResult, algoVersion) == 72, "algoVersion");
LA_STATIC_ASSERT(offsetof(LaResult, activeFrames) == 76, "activeFrames");
LA_STATIC_ASSERT(offsetof(LaResult, totalFrames) == 80, "totalFrames");
LA_STATIC_ASSERT(offsetof(LaResult, estimatedSourceRate) == 84, "estimatedSourceRate");
LA_STATIC_ASSERT(offsetof(LaResult, ltas) == 88, "ltas");

LA_STATIC_ASSERT(sizeof(LaLoudnessResult) == 1552, "LaLoudnessResult is 1552 bytes");
LA_STATIC_ASSERT(offsetof(LaLoudnessResult, size) == 0, "LaLoudnessResult.size");
LA_STATIC_ASSERT(offsetof(LaLoudnessResult, reserved0) == 4, "reserved0");
LA_STATIC_ASSERT(offsetof(LaLoudnessResult, integratedLufs) == 8, "integratedLufs");
LA_STATIC_ASSERT(offsetof(LaLoudnessResult, truePeak) == 16, "truePeak");
LA_STATIC_ASSERT(offsetof(LaLoudnessResult, samplePeak) == 24, "samplePeak");
LA_STATIC_ASSERT(offsetof(LaLoudnessResult, durationSeconds) == 32, "durationSeconds");
LA_STATIC_ASSERT(offsetof(LaLoudnessResult, sampleRate) == 40, "sampleRate");
LA_STATIC_ASSERT(offsetof(LaLoudnessResult, channels) == 44, "channels");
LA_STATIC_ASSERT(offsetof(LaLoudnessResult, hist) == 48, "hist");
LA_STATIC_ASSERT(offsetof(LaLoudnessResult, reserved1) == 1548, "reserved1");

LA_STATIC_ASSERT(sizeof(LaMeterOptions) == 32, "LaMeterOptions is 32 bytes");
LA_STATIC_ASSERT(offsetof(LaMeterOptions, size) == 0, "LaMeterOptions.size");
LA_STATIC_ASSERT(offsetof(LaMeterOptions, framesPerSecond) == 4, "framesPerSecond");
LA_STATIC_ASSERT(offsetof(LaMeterOptions, bands) == 8, "bands");
LA_STATIC_ASSERT(offsetof(LaMeterOptions, minHz) == 12, "minHz");
LA_STATIC_ASSERT(offsetof(LaMeterOptions, maxHz) == 16, "maxHz");
LA_STATIC_ASSERT(offsetof(LaMeterOptions, floorDb) == 20, "floorDb");
LA_STATIC_ASSERT(offsetof(LaMeterOptions, windowMs) == 24, "windowMs");
LA_STATIC_ASSERT(offsetof(LaMeterOptions, clipLevel) == 28, "clipLevel");

LA_STATIC_ASSERT(sizeof(LaMeterInfo) == 32, "LaMeterInfo is 32 bytes");
LA_STATIC_ASSERT(offsetof(LaMeterInfo, size) == 0, "LaMeterInfo.size");
LA_STATIC_ASSERT(offsetof(LaMeterInfo, frameCount) == 4, "frameCount");
LA_STATIC_ASSERT(offsetof(LaMeterInfo, sampleRate) == 8, "LaMeterInfo.sampleRate");
LA_STATIC_ASSERT(offsetof(LaMeterInfo, channels) == 12, "LaMeterInfo.channels");
LA_STATIC_ASSERT(offsetof(LaMeterInfo, durationSeconds) == 16, "LaMeterInfo.durationSeconds");
LA_STATIC_ASSERT(offsetof(LaMeterInfo, framesPerSecond) == 20, "LaMeterInfo.framesPerSecond");
LA_STATIC_ASSERT(offsetof(LaMeterInfo, bands) == 24, "LaMeterInfo.bands");
LA_STATIC_ASSERT(offsetof(LaMeterInfo, fftSize) == 28, "LaMeterInfo.fftSize");

#undef LA_STATIC_ASSERT

/* Progress of la_analyze: a fraction from 0 to 1, on the calling thread. */
typedef void (*LaProgressCallback)(float fraction, void* user);

/* Version of the analysis algorithms (2); stored with every result. */
LA_API int32_t la_version(void);

/* Record sizes: 164, 1112 and 1552. */
LA_API int32_t la_options_size(void);
LA_API int32_t la_result_size(void);
LA_API int32_t la_loudness_result_size(void);

/* Writes size 164 and every default; does nothing for null. */
LA_API void la_default_options(LaOptions* options);

/* Name of option row index (0..39); null for any other index. */
LA_API const char* la_option_name(int32_t index);

/*
 * Stores value into the option with exactly that name: 0 when stored, -1 for a null
 * record or name, an unknown name, or a value that is not finite or lies outside the
 * option's range (the record is then unchanged).
 */
LA_API int32_t la_set_option(LaOptions* options, const char* name, double value);

/*
 * Lossless authenticity analysis of a FLAC or WAV-family file. options may be null
 * (defaults); cancel, progress and spectrogram may be null. The spectrogram buffer
 * holds width * height grey bytes, row 0 the highest frequencies.
 */
LA_API int32_t la_analyze(const char* path, const LaOptions* options, LaResult* result,
                          const int32_t* cancel, LaProgressCallback progress, void* user,
                          uint8_t* spectrogram, int32_t width, int32_t height);

/* EBU R128 integrated loudness, true peak and loudness histogram of a file. */
LA_API int32_t la_loudness(const char* path, LaLoudnessResult* result, const int32_t* cancel);

/* Gated loudness of summed histograms; negative infinity for null, 0 bins or no blocks. */
LA_API double la_loudness_from_hist(const uint32_t* hist, int32_t binCount);

/* Writes the eight meter defaults (size 32 included); does nothing for null. */
LA_API void la_meter_default_options(LaMeterOptions* options);

/* Both 32. */
LA_API int32_t la_meter_options_size(void);
LA_API int32_t la_meter_info_size(void);

/* Frame count and parameters of the meter timeline of a file. */
LA_API int32_t la_meter_probe(const char* path, const LaMeterOptions* options, LaMeterInfo* info);

/*
 * Meter timeline: bandLevels holds capacityFrames * bands bytes, frameRecords
 * capacityFrames * 6 bytes.
 */
LA_API int32_t la_meter_timeline(const char* path, const LaMeterOptions* options,
                                 uint8_t* bandLevels, uint8_t* frameRecords,
                                 int32_t capacityFrames, LaMeterInfo* info,
                                 const int32_t* cancel);

#ifdef __cplusplus
}
#endif

#endif /* LUMORA_ANALYSIS_H */
