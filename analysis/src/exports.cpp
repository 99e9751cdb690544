#include "lumora_analysis.h"

namespace {
constexpr int32_t kAlgorithmVersion = 2;
}

extern "C" int32_t la_version(void) {
    return kAlgorithmVersion;
}
