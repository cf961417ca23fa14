// Arbitrary bytes as a thread chart file. Reading must never crash or read
// out of bounds; a chart is taken whole or refused with no threads, and a
// chart taken is written back as text that reads as the same threads.
#include "althrom/ThreadChartFile.h"
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ThreadProperty> threads;
    std::string why;
    if (!threadchart::parseChart(text, 1, threads, why)) {
        if (!threads.empty() || why.empty()) __builtin_trap();
        return 0;
    }
    std::vector<ThreadProperty> again;
    if (!threadchart::parseChart(threadchart::chartText(threads), 1, again, why) || again != threads) __builtin_trap();
    return 0;
}
