// la_analyze on short inputs. The first byte picks options that make short files go the
// whole way (small transform, no minimum length, segments, spectrogram); the rest is
// the file.
#include "fuzz_input_file.h"
#include "lumora_analysis.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const uint8_t choice = data[0];
    const char* path = lumora::test::writeFuzzInput(data + 1, size - 1);
    LaOptions options;
    la_default_options(&options);
    la_set_option(&options, "fft_size", (choice & 1) ? 4096 : 2048);
    la_set_option(&options, "min_seconds", 0);
    la_set_option(&options, "min_active_frames", 1);
    if (choice & 2) {
        // Files longer than 50 ms are read in up to four segments.
        la_set_option(&options, "max_full_seconds", 0.05);
        la_set_option(&options, "segment_count", 1 + ((choice >> 4) & 3));
        la_set_option(&options, "segment_seconds", 0);
    }
    if (choice & 4)
        la_set_option(&options, "hires_min_sample_rate", 1000);
    uint8_t pixels[7 * 5];
    const bool spectrogram = (choice & 8) != 0;
    LaResult result;
    std::memset(&result, 0xCD, sizeof result);
    const int32_t code = la_analyze(path, &options, &result, nullptr, nullptr, nullptr,
                                    spectrogram ? pixels : nullptr, 7, 5);
    if (code < 0 || code > 6 || code == LA_BAD_ARGUMENT)
        std::abort();
    if (result.size != 1112 || result.algoVersion != 2)
        std::abort();
    if (code == LA_OK &&
        (result.verdict < 0 || result.verdict > 4 || result.confidence < 0 ||
         result.confidence > 2 || result.estimatedSource < 0 || result.estimatedSource > 4))
        std::abort();
    return 0;
}
