/*
 * Counts the processors set in the process's affinity mask, and falls back to the machine's own
 * count when the system gives no usable mask.
 */
#include "cli/CoreCount.h"

#include <algorithm>
#include <thread>

#ifdef _WIN32
#include <bit>
#include <cstdint>
#include <windows.h>
#else
#include <sched.h>
#endif

namespace veldra {

unsigned AvailableCores() {
#ifdef _WIN32
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    // A zero mask is taken as no answer, so the count returned here is at least 1; a mask of
    // binary 1011 gives 3.
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0 && process != 0) {
        return static_cast<unsigned>(std::popcount(static_cast<std::uintptr_t>(process)));
    }
#else
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (::sched_getaffinity(0, sizeof cores, &cores) == 0) {
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&cores)));
    }
#endif
    // More processors than the mask holds, or no way to ask.
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace veldra
