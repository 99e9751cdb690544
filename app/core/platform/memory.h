#pragma once

namespace lumora::platform {

// Hands the heap memory that is free but still kept by the allocator back to the system.
// glibc keeps what a thread freed in that thread's arena for its next allocations and
// returns only the free space at an arena's very top by itself: after a read that builds
// and drops tens of MiB of small blocks (the whole catalogue at start) the program would
// stay that much larger all day. Elsewhere this does nothing.
void returnFreedMemory() noexcept;

}  // namespace lumora::platform
