// Feeds arbitrary bytes to the DSF and DSDIFF header parsers (and the ID3v2 tags they
// point at); the first byte picks the container.
#include "data/local/scan/dsd_headers.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    const auto source = lumora::scan::ByteSource::ofBuffer(bytes);
    const auto raw = (data[0] & 1) ? lumora::scan::readDsf(source) : lumora::scan::readDff(source);
    return raw.codec == lumora::AudioCodec::dsd ? 0 : 1;
}
