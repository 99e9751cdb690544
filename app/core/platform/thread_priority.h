#pragma once

namespace lumora::platform {

// Makes the calling thread give way to the others of the program when they compete for
// the processors: for threads whose work nobody waits on frame by frame (loading the
// library, watched queries), so that the window's thread draws first. Cannot be undone
// for the thread (an unprivileged process may not raise a priority again).
void lowerCurrentThreadPriority() noexcept;

}  // namespace lumora::platform
