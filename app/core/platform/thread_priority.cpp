#include "core/platform/thread_priority.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace lumora::platform {

void lowerCurrentThreadPriority() noexcept {
#if defined(_WIN32)
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
#elif defined(__linux__)
    // On Linux a nice value belongs to the thread: five steps above the main thread's
    // give it about a third of the processor time of a normal thread on a shared core.
    // Counted from the main thread, not from this one, which inherited the nice value of
    // whichever thread made it (perhaps one lowered already).
    errno = 0;
    const int main = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
    if (errno == 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), main + 5);
#endif
}

}  // namespace lumora::platform
