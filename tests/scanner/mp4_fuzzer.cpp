// Feeds arbitrary bytes to the MP4 box walk: freeform ReplayGain items and the ALAC
// sample-description check.
#include "data/local/scan/replay_gain_tags.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto source = lumora::scan::ByteSource::ofBuffer(bytes);
    (void)lumora::scan::readMp4ReplayGain(source);
    (void)lumora::scan::mp4HasAlac(source);
    (void)lumora::scan::parseMp4Freeform(bytes);
    return 0;
}
