#pragma once
// The process's memory as the system and the allocator see it.

#include <malloc.h>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>

namespace veldra::bench {

struct MemoryUse {
    long rssKiB;           // resident set, from /proc/self/status
    std::size_t heapBytes; // bytes handed out by malloc and not yet freed
};

inline MemoryUse MeasureMemory() {
    // The heap first, before reading the status file allocates anything.
    const struct mallinfo2 info = mallinfo2();
    MemoryUse use{-1, info.uordblks + info.hblkhd};
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            use.rssKiB = std::stol(line.substr(6));
        }
    }
    return use;
}

// Prints the figures; true when neither grew beyond its allowance.
inline bool Report(const char* what, long count, MemoryUse before, MemoryUse after,
                   long rssAllowanceKiB, long heapAllowanceBytes) {
    const long rssGrowth = after.rssKiB - before.rssKiB;
    const long heapGrowth =
        static_cast<long>(after.heapBytes) - static_cast<long>(before.heapBytes);
    std::printf("%s: %ld calculations\n", what, count);
    std::printf("  VmRSS  %8ld KiB -> %8ld KiB, growth %ld KiB (allowed %ld)\n", before.rssKiB,
                after.rssKiB, rssGrowth, rssAllowanceKiB);
    std::printf("  heap   %8zu B   -> %8zu B,   growth %ld B (allowed %ld)\n", before.heapBytes,
                after.heapBytes, heapGrowth, heapAllowanceBytes);
    const bool ok = rssGrowth <= rssAllowanceKiB && heapGrowth <= heapAllowanceBytes;
    std::printf("  %s\n", ok ? "no growth beyond the allowance" : "MEMORY GREW");
    return ok;
}

} // namespace veldra::bench
