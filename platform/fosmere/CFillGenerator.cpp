/*
 * Fills a rectangle with horizontal rows of evenly spaced points, stored as one run per row for
 * the base class to draw. The area, style, type and density must be set before GenerateStitches,
 * which rebuilds the runs from them each time. Refused names live in process-wide state behind a
 * mutex.
 */
#include "fosmere/CFillGenerator.h"
#include "core/platform.h"
#include <algorithm>
#include <mutex>
#include <set>
#include <string>

namespace {
struct RefusedPatterns {
    std::set<std::string> names;
};
auto& fillGeneratorRefused() { return platform::processState<platform::Guarded<RefusedPatterns>>(); }
constexpr int kStitchLength = 12;  // tenths of a millimetre
}  // namespace

void CFillGenerator::refusePattern(const PString& name) {
    auto& r = fillGeneratorRefused();
    std::lock_guard<std::mutex> g(r.m);
    r.names.insert(name.str());
}

CFillGenerator::CFillGenerator(const ThreadPalette& palette) {
    if (palette.length() > 0) lineColour_ = palette[0].colour;
}

int CFillGenerator::GenerateStitches(HWND progress) {
    // Cleared before the checks, so a refused call leaves no earlier stitches behind.
    runs_.clear();
    if (style_.str().empty() || area_.right <= area_.left || area_.bottom <= area_.top) return 0;
    {
        auto& r = fillGeneratorRefused();
        std::lock_guard<std::mutex> g(r.m);
        if (r.names.count(style_.str())) return 0;
    }
    // The pattern's name and type fix how far each row's penetrations move
    // along from the row before.
    unsigned shift = static_cast<unsigned>(type_) * 7u;
    for (unsigned char c : style_.str()) shift = shift * 31u + c;
    // Between 1 and 11, so neighbouring rows never line up; a step of 5 gives offsets 0, 5, 10, 3.
    int step = 1 + static_cast<int>(shift % (kStitchLength - 1));
    // Density 95 gives 5; the floor of 2 keeps the division below valid.
    int spacing = density_ > 0 ? std::max(2, static_cast<int>(density_ / 19.0)) : 4;
    int rows = (area_.bottom - area_.top) / spacing + 1;
    for (int row = 0; row < rows; ++row) {
        LONG y = area_.top + row * spacing;
        std::vector<POINT> run;
        int offset = (row * step) % kStitchLength;
        bool forward = row % 2 == 0;
        for (LONG x = area_.left + offset; x <= area_.right; x += kStitchLength) run.push_back(POINT{x, y});
        // Alternate rows run backwards, so stitching turns at the row's end.
        if (!forward) std::reverse(run.begin(), run.end());
        if (!run.empty()) runs_.push_back(std::move(run));
        if (progress) SendMessage(progress, PBM_SETPOS, static_cast<WPARAM>((row + 1) * 100 / rows), 0);
    }
    return runs_.empty() ? 0 : 1;
}
