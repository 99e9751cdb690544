// Exports of the lossless analysis and its options. Every export catches everything:
// no exception may leave the library.
#include "lossless/lossless_analysis.h"
#include "lossless/option_table.h"
#include "lumora_analysis.h"

#include <cstring>
#include <exception>

namespace {
constexpr int32_t kAlgorithmVersion = 2;
}

using namespace lumora::la;

extern "C" int32_t la_version(void) {
    return kAlgorithmVersion;
}

extern "C" int32_t la_options_size(void) {
    return static_cast<int32_t>(sizeof(LaOptions));
}

extern "C" int32_t la_result_size(void) {
    return static_cast<int32_t>(sizeof(LaResult));
}

// Does nothing when given a null pointer.
extern "C" void la_default_options(LaOptions* options) {
    if (options)
        fillDefaults(*options);
}

extern "C" const char* la_option_name(int32_t index) {
    // A negative index wraps to a large unsigned value (-1 becomes 4294967295), so the one
    // comparison below rejects both ends. Callers can count up from 0 until they get null.
    const auto row = static_cast<uint32_t>(index);
    if (row >= kOptionCount)
        return nullptr;
    return optionTable()[row].name;
}

// Returns 0 when the value was stored, and -1 for a null argument, an unknown name or a value that
// storeOption refuses.
extern "C" int32_t la_set_option(LaOptions* options, const char* name, double value) {
    if (!options || !name)
        return -1;
    const int row = findOption(name);
    if (row < 0)
        return -1;
    return storeOption(*options, optionTable()[static_cast<std::size_t>(row)], value) ? 0 : -1;
}

extern "C" int32_t la_analyze(const char* path, const LaOptions* options, LaResult* result,
                              const int32_t* cancel, LaProgressCallback progress, void* user,
                              uint8_t* spectrogram, int32_t width, int32_t height) {
    if (!path || !result)
        return LA_BAD_ARGUMENT;
    LaOptions copy;
    if (options) {
        // The size must match exactly, and it is tested before the copy so that a record of
        // another layout is never read in full.
        if (options->size != static_cast<int32_t>(sizeof(LaOptions)))
            return LA_BAD_ARGUMENT;
        // Checks and analysis both work on this private copy, so a later change to the caller's
        // record cannot slip past the checks.
        std::memcpy(&copy, options, sizeof copy);
    } else {
        fillDefaults(copy);
    }
    // Every option is checked before anything converts it, so that no value the caller
    // wrote by hand (NaN, infinity, absurd sizes) reaches an integer conversion.
    if (!optionsInRange(copy))
        return LA_BAD_ARGUMENT;
    const int32_t fft = copy.fft_size;
    // A power of two shares no bit with its predecessor: 4096 & 4095 is 0, while 3000 & 2999 is
    // not.
    if (fft < 2048 || fft > 65536 || (fft & (fft - 1)) != 0)
        return LA_BAD_ARGUMENT;
    // Without a spectrogram buffer the width and height are not checked here.
    if (spectrogram && (width <= 0 || height <= 0))
        return LA_BAD_ARGUMENT;
    try {
        return analyzeLossless(path, copy, *result, AnalysisCallbacks{cancel, progress, user},
                               SpectrogramTarget{spectrogram, width, height});
    } catch (...) {
        // Any exception, running out of memory included, is reported under this one code.
        return LA_DECODE_ERROR;
    }
}
