/*
 * Rescales and moves the source's own segments in place, takes them out of the source, then passes
 * the same pointers to two commands wrapped in one. The segments change here, before the command
 * is executed, so once past the null check the source is spent whatever becomes of the result.
 */
#include "seltools/MergeDesignCmd.h"
#include "corvane/PMetaCmd.h"
#include "editcmds/AddSegListCmd.h"
#include "editcmds/PMergePaletteCmd.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "outlinewin/DozWin.h"
#include <cmath>
#include <list>
#include <memory>
#include <utility>

namespace {
constexpr int kMergeCommandNumber = 13;

// Moves the stitches by whole stitch units, each coordinate truncated
// toward zero.
void mergeMoveStitches(GenericSegment& s, const DVector& offset) {
    const auto dx = static_cast<int16_t>(std::trunc(offset.x)), dy = static_cast<int16_t>(std::trunc(offset.y));
    std::vector<PStitch> moved = s.getStitches().copy();
    for (PStitch& st : moved) {
        st.x = static_cast<int16_t>(st.x + dx);
        st.y = static_cast<int16_t>(st.y + dy);
    }
    s.setStitches(std::move(moved));
}
}  // namespace

PMetaCmd* makeMergeDesignCmd(DozWin* window, PDesign* source, const DVector& offset, int underCommandSegment,
                             double sourceFactor) {
    if (!window || !source) return nullptr;
    std::list<GenericSegment*> segments;
    for (int i = 0; i < source->numSegs(); ++i) segments.push_back(source->segment(i));
    std::unique_ptr<GenericSegment> command;
    if (underCommandSegment && !segments.empty()) {
        GenericSegment* first = segments.front();
        DPoint start, end;
        first->getZExtents(start, end);
        command = std::make_unique<PCmdSeg>(kMergeCommandNumber, start, -1);
        command->setXForm(first->getXForm());
        segments.push_front(command.get());
    }
    // Both factors are millimetres per design unit. With a unit factor of 2 the window has 1 / 20
    // = 0.05, so a source at 0.1 gives scale 2 and a length of 30 becomes 60.
    const double windowFactor = 1.0 / (10.0 * window->getUnitFactor());
    const double scale = windowFactor > 0 ? sourceFactor / windowFactor : 1.0;
    for (GenericSegment* s : segments) {
        s->applyXForm(P2DTrans::scaling(scale, scale));
        // Outlines move by the exact offset, stitches by whole units.
        const std::vector<PStitch> before = s->getStitches().copy();
        // The stitches saved after scaling are put back, so whatever moveSeg does to them is
        // undone; an offset of 2.7 then moves them by 2, and -2.7 by -2.
        s->moveSeg(offset);
        s->setStitches(before);
        mergeMoveStitches(*s, offset);
        s->setGenericSegDesign(nullptr);
    }
    // The source lets go of its segments without deleting them.
    while (source->numSegs() > 0) source->removeSegment(source->numSegs() - 1).release();
    // Bare pointers carry the segments from here until AddSegListCmd receives the list.
    command.release();
    PList<GenericSegment*> list;
    for (GenericSegment* s : segments) list.add(s);
    auto* meta = new PMetaCmd(window);
    meta->addCommand(PHandle<PCommand>(new PMergePaletteCmd(window, segments, source->getPalette())));
    PDesign* target = window->currentDesign();
    meta->addCommand(PHandle<PCommand>(new AddSegListCmd(window, target ? target->numSegs() : -1, list)));
    return meta;
}
