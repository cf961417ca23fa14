/*
 * Turns the selected stitches into a fill pattern, where each kept stitch is stored as a step from
 * the kept one before it, and the line along which the pattern repeats is worked out from the same
 * points. Writing builds the pattern first, so an unusable selection never reaches the file.
 */
#include "stitchedit/ProgrammedPatternWrite.h"
#include "fosmere/PStcSelection.h"
#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

// Points up to half a unit apart on each axis count as one, so a motif that nearly returns to its
// start is closed.
bool samePoint(const PDirectionPattern::Vector& a, const PDirectionPattern::Vector& b) {
    return std::fabs(a.x - b.x) <= 0.5 && std::fabs(a.y - b.y) <= 0.5;
}

}  // namespace

bool stitchedit::programmedPatternFromStitches(const PString& path, const PStcSelection* selection,
                                               PProgrammedPattern& out) {
    if (!selection || selection->getNumStcItems() == 0) return false;
    const auto sorted = selection->getIndexedSortedStitches();
    if (sorted.empty()) return false;
    using V = PDirectionPattern::Vector;
    const V first{double(sorted.front().node->x), double(sorted.front().node->y)};
    double minX = first.x, maxX = first.x;
    V previous = first;
    std::vector<PDirectionPattern::Step> steps;
    for (size_t i = 1; i < sorted.size(); ++i) {
        const PStitch& s = *sorted[i].node;
        // Only sewn and jump stitches make the motif; a trim or a colour
        // change between them leaves its distance to the next one taken.
        if (s.flags != PSF_Normal && s.flags != PSF_Jump) continue;
        const V p{double(s.x), double(s.y)};
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        steps.push_back({V{p.x - previous.x, p.y - previous.y}, s.flags == PSF_Jump ? 1 : 0});
        previous = p;
    }
    // The reference runs level from the first stitch to the x of the last: (0,0), (10,5), (20,0)
    // gives (20,0).
    V r0 = first, r1{previous.x, first.y};
    // A closed motif repeats across its whole width.
    if (samePoint(previous, first)) r0.x = minX, r1.x = maxX;
    // A closed motif may start right of its left edge. Starting at x 5 with the edge at 0, it gets
    // a leading step (5,0) that copies the first step's jump flag.
    if (!samePoint(r0, first))
        steps.insert(steps.begin(), {V{first.x - r0.x, first.y - r0.y}, steps.empty() ? 0 : steps.front().second});
    PDirectionPattern direction;
    direction.setReferenceAndDirections(V{r1.x - r0.x, r1.y - r0.y}, steps);
    out.setPatternDescription({{PString("1"), direction}});
    out.rename(PString(std::filesystem::path(path.str()).stem().string()));
    return true;
}

int writeProgrammedPatternFromStitches(const PString& path, const PStcSelection* selection) {
    PProgrammedPattern pattern;
    if (!stitchedit::programmedPatternFromStitches(path, selection, pattern)) return -1;
    return pattern.write(path) == 0 ? 0 : -1;
}
