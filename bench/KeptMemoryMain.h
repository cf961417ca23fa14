// The main of a benchmark whose runs allocate large buffers: freed memory
// stays with the process at every size, so that each run measures the work,
// not whether the C library handed a large block back to the system (and the
// page faults of getting it again), which it does only above a size of its
// own choosing.
#pragma once
#include <benchmark/benchmark.h>
#include <malloc.h>

inline int runBenchmarksKeepingFreedMemory(int argc, char** argv) {
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
