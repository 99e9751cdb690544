// Header handling of the decoders: any bytes, opened with and without the fallback, read
// and seeked. The first byte picks the fallback; the rest is the file.
#include "decode/decoder.h"
#include "fuzz_input_file.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace lumora::la;
    if (size < 1)
        return 0;
    const bool fallback = (data[0] & 1) != 0;
    const char* path = lumora::test::writeFuzzInput(data + 1, size - 1);
    OpenedDecoder opened = openDecoder(path, fallback);
    if (opened.status != OpenStatus::Opened) {
        if (opened.decoder)
            std::abort();
        return 0;
    }
    Decoder& decoder = *opened.decoder;
    const StreamFormat& format = decoder.format();
    if (format.sampleRate <= 0 || format.channels <= 0)
        std::abort();
    constexpr uint64_t kBlock = 256;
    std::vector<int32_t> samples(kBlock * static_cast<std::size_t>(format.channels));
    uint64_t total = 0;
    // Enough to cover every small input, bounded so a long declared length stays cheap.
    for (int i = 0; i < 64; ++i) {
        const uint64_t got = decoder.read(samples.data(), kBlock);
        if (got > kBlock)
            std::abort();
        if (got == 0)
            break;
        total += got;
    }
    if (decoder.seek(total / 2))
        decoder.read(samples.data(), kBlock);
    decoder.seek(format.totalFrames + 1000);
    decoder.read(samples.data(), 1);
    return 0;
}
