/*
 * Works out where circular copies go and packs them into one command. copyPositions turns the
 * anchor step by step about the centre; makeCopiesCommand takes those positions with the same
 * anchor and step, and derives from each index a move and a turn for fresh copies of the selected
 * segments. Outlines are worked in exact design coordinates, stitches in whole units held as
 * shorts.
 */
#include "seltools/CircularCopyCommand.h"
#include "editcmds/AddSegListCmd.h"
#include "editcmds/EditWindow.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/PWindowObject.h"
#include "outlinewin/DozWin.h"
#include <cmath>

namespace circularcopy {

namespace {
constexpr double kCircularCopyCommandRadiansPerDegree = 0.017453292522222223;
constexpr double kCircularCopyCommandFullTurnDegrees = 360.0;

// The clamp comes before the cast, because a double beyond the range of a short has no defined
// conversion: 2.5 gives 3, 40000 gives 32767.
short roundedStitchUnits(double v) {
    const double r = std::round(v);
    return static_cast<short>(r < -32768 ? -32768 : r > 32767 ? 32767 : r);
}
short truncatedStitchUnits(double v) {
    const double t = std::trunc(v);
    return static_cast<short>(t < -32768 ? -32768 : t > 32767 ? 32767 : t);
}
}  // namespace

P2DTrans rotationAbout(double degrees, const DPoint& centre) {
    return editcmds::aboutPoint(P2DTrans::rotation(degrees * kCircularCopyCommandRadiansPerDegree), centre);
}

std::vector<DPoint> copyPositions(const DPoint& anchor, const DPoint& centre, int count, double stepDegrees) {
    std::vector<DPoint> positions;
    // A negative count has to leave here, since count - 1 would become a huge size_t in reserve.
    if (count <= 1) return positions;
    positions.reserve(static_cast<size_t>(count - 1));
    const P2DTrans step = rotationAbout(stepDegrees, centre);
    DPoint p = anchor;
    for (int k = 1; k < count; ++k) {
        p = step.apply(p);
        positions.push_back(p);
    }
    return positions;
}

bool coversEarlierCopy(double angle, double stepDegrees) {
    if (!(angle >= kCircularCopyCommandFullTurnDegrees) || stepDegrees == 0) return false;
    // fmod takes off the whole turns at once, however many there are.
    const double steps = std::fmod(angle, kCircularCopyCommandFullTurnDegrees) / stepDegrees;
    // With a step of 90, copy 5 stands at 450; 90 remain, one whole step, so it covers copy 1.
    // With a step of 100, copy 4 at 400 leaves 40, or 0.4 of a step, and counts as free.
    return steps == std::floor(steps);
}

AddSegListCmd* makeCopiesCommand(DozWin* window, PSelection* selection, const std::vector<DPoint>& positions,
                                 const DPoint& anchor, double stepDegrees) {
    if (positions.empty() || !window || !selection) return nullptr;
    PWaitCursor wait(window);
    // Read once: indexing the selection walks its list.
    std::vector<GenericSegment*> selected;
    for (GenericSegment* s : selection->getSegments()) selected.push_back(s);
    const double f = window->getStitchFactor();
    PList<GenericSegment*> copies;
    for (size_t i = 0; i < positions.size(); ++i) {
        const DPoint& p = positions[i];
        const DVector v = p - anchor;
        // Computed for each copy, not accumulated.
        const double a = static_cast<double>(i + 1) * stepDegrees;
        // The move carries the anchor onto p, and a turn about p leaves that point in place, so
        // the anchor's image stays at the copy's position whatever the angle.
        const P2DTrans outline = rotationAbout(a, p).compose(P2DTrans::translation(v.x, v.y));
        const short dx = roundedStitchUnits(v.x / f), dy = roundedStitchUnits(v.y / f);
        const PCoord<short> centre(truncatedStitchUnits(p.x / f), truncatedStitchUnits(p.y / f));
        for (GenericSegment* segment : selected) {
            if (!segment) continue;
            std::unique_ptr<GenericSegment> copy = segment->copy();
            if (!copy) continue;
            // The outline follows the exact offset; the stitches move by
            // whole units and turn about a whole-unit centre.
            std::vector<PStitch> stitches = copy->getStitches().copy();
            // A copy that refuses the change (a locked one) is left out.
            if (copy->applyXForm(outline) == 2) continue;
            for (PStitch& s : stitches) {
                s.translate(dx, dy);
                s.rotate(a, centre);
            }
            copy->setStitches(stitches);
            // The copy leaves its unique_ptr here, so a return added between this line and the
            // command's construction would leak it.
            copies.add(copy.release());
        }
    }
    PDesign* design = window->currentDesign();
    const int index = design ? design->numSegs() : 0;
    return new AddSegListCmd(window, index, copies);
}

}  // namespace circularcopy
