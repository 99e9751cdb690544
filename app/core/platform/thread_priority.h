#pragma once

namespace lumora::platform {

// Makes the calling thread give way to the others of the program when they compete for
// the processors: for threads whose work nobody waits on frame by frame (loading the
// library, watched queries), so that the window's thread draws first. The same step below
// the main thread however often it is called, and from whichever thread. Cannot be undone
// for the thread (an unprivileged process may not raise a priority again), and a thread
// started from it begins at its priority.
void lowerCurrentThreadPriority() noexcept;

}  // namespace lumora::platform
