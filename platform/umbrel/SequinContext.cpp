#include "umbrel/SequinContext.h"
#include <array>
#include <cstddef>

namespace {
// One row per sequin style, in choice order.
struct StyleTraits {
    bool dynamicLegs, consecutiveDrop, averageStitch, returnRun;
};
constexpr std::array<StyleTraits, 6> kStyles{{
    {true, true, true, true},      // single legs that follow the spacing
    {true, false, true, false},    // double legs
    {false, true, false, true},    // fixed legs
    {false, false, false, false},  // tied: every sequin sewn on its own
    {true, true, false, false},    // legs on both sides
    {false, false, true, true},    // backtracked
}};
const StyleTraits* traitsOf(int style) {
    if (style < 0 || style >= static_cast<int>(kStyles.size())) return nullptr;
    return &kStyles[static_cast<size_t>(style)];
}
int answer(int style, bool StyleTraits::*trait) {
    const StyleTraits* t = traitsOf(style);
    return t && t->*trait ? 1 : 0;
}
}  // namespace

int SequinContext::isDynamicLegs(int style) { return answer(style, &StyleTraits::dynamicLegs); }
int SequinContext::isConsecutiveDropAllowed(int style) { return answer(style, &StyleTraits::consecutiveDrop); }
int SequinContext::isAverageStitchAllowed(int style) { return answer(style, &StyleTraits::averageStitch); }
int SequinContext::isReturnRunAllowed(int style) { return answer(style, &StyleTraits::returnRun); }
int SequinContext::styleCount() { return static_cast<int>(kStyles.size()); }
