// Feeds arbitrary bytes to the stored-histogram decoder: it must never fail, never touch
// memory outside its bins, and give back what it decoded when encoded again.
#include "domain/loudness.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const lumora::LoudnessHistogram decoded = lumora::decodeLoudnessHist(bytes);
    if (lumora::decodeLoudnessHist(lumora::encodeLoudnessHist(decoded)) != decoded)
        std::abort();
    return 0;
}
