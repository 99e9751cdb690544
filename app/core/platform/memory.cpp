/*
 * Trims the glibc heap with no slack left at its top.
 */
#include "core/platform/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lumora::platform {

void returnFreedMemory() noexcept {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace lumora::platform
