/*
 * Counts a selection's segments by class and turns the counts into one answer, which is 0 unless
 * all of them, or all but one, share a class.
 */
#include "outlinewin/SelectionKind.h"
#include "fosmere/PSelection.h"

namespace {
// The classes a path segment counts in, the first that matches.
enum Kind { Artwork, Tatami, Run, Steil, Complex, LaserCut, LaserFill, RhinestoneRun, RhinestoneFill, Other, Count };

// The order of the tests decides for a segment that answers yes to more than one.
Kind kindOf(const PathSeg& s) {
    if (s.isArtworkSeg()) return Artwork;
    if (s.isTatamiSeg()) return Tatami;
    if (s.isRunSeg()) return Run;
    if (s.isSteilSeg()) return Steil;
    if (s.isComplexSeg()) return Complex;
    if (s.isLaserCutSeg()) return LaserCut;
    if (s.isLaserFillSeg()) return LaserFill;
    if (s.isRhinestoneRunSeg()) return RhinestoneRun;
    if (s.isRhinestoneFillSeg()) return RhinestoneFill;
    return Other;
}
}  // namespace

int classifySelection(const PSelection* selection) {
    int n = selection ? selection->getNumSegments() : 0;
    if (n < 2) return 0;
    int count[Count] = {};
    int examined = 0;
    for (int i = 0; i < n; ++i) {
        const GenericSegment* s = selection->getSegment(i);
        if (!s || !s->isPathSeg()) break;
        ++count[kindOf(static_cast<const PathSeg&>(*s))];
        ++examined;
    }
    int notArtwork = examined - count[Artwork];
    // The tests compare with n, the whole selection, so a loop that stopped early at a segment
    // without a path ends in 0. Three Run segments give 3 + (2 - 1) = 4.
    if (count[Artwork] == n) return 1;
    if (notArtwork == 1 && count[Artwork] == n - 1) return 2;
    // Answers 3 to 10: every segment of one stitching class, in table order.
    for (int k = Tatami; k <= RhinestoneFill; ++k)
        if (count[k] == n) return 3 + (k - Tatami);
    return 0;
}
