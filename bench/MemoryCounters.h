// What a benchmark's work costs in memory, as the kernel counts it: the
// resident size, its peak since a reset, and the minor page faults.
#pragma once
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace benchmemory {

// The resident size of the process, in bytes.
inline long residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// The largest resident size since the last resetPeak (or the start), in
// bytes; 0 where the kernel does not say.
inline long peakResidentBytes() {
    long kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "VmHWM:", 6) == 0) {
                if (std::sscanf(line + 6, "%ld", &kb) != 1) kb = 0;
                break;
            }
        std::fclose(f);
    }
    return kb * 1024;
}

// Hands free memory back and starts the peak again from the present
// resident size; false where the kernel keeps the old peak.
inline bool resetPeak() {
    malloc_trim(0);
    FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f) return false;
    const bool ok = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && ok;
}

inline long minorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// The memory a piece of work takes: the peak resident size over the size
// before it, and what stays resident after it once free memory is handed
// back (both in bytes; the peak is -1 where it cannot be measured).
struct Taken {
    long peak = -1;
    long kept = 0;
};

template <class Work>
Taken memoryTakenBy(Work&& work) {
    const bool peakKnown = resetPeak();
    const long before = residentBytes();
    work();
    Taken t;
    if (peakKnown) t.peak = peakResidentBytes() - before;
    malloc_trim(0);
    t.kept = residentBytes() - before;
    return t;
}

}  // namespace benchmemory
