// A machine-management client for the machine-format library's tests,
// loaded as "Drosmere.DLL": it keeps the three texts each "Sway" receives
// (bounded, in case a caller passes longer ones) and answers 7.
#include <string>
#include <vector>

namespace {
std::vector<std::string> received;
}  // namespace

extern "C" __attribute__((visibility("default"))) int Sway(const char* device, const char* copy, const char* file) {
    for (const char* t : {device, copy, file}) received.emplace_back(t ? std::string(t).substr(0, 1000) : "(null)");
    return 7;
}

// The i-th text received (three per call); null past the last.
extern "C" __attribute__((visibility("default"))) const char* RecordedSwayText(int i) {
    return i >= 0 && i < static_cast<int>(received.size()) ? received[static_cast<size_t>(i)].c_str() : nullptr;
}
