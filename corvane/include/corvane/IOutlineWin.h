// The outline layer of a design window as the library and the tools see it
// (the design's segment order and the window's outline selection), and the
// link to its control ribbon; the outline window implements both.
#pragma once
#include "corvane/corvane_export.h"
#include "jorlane/jorlane.h"
#include <algorithm>

class GenericSegment;
class PSelection;
class PSColorView;

// The link of the outline window's control ribbon: needle picks there reach
// the stored colour view, and a needle chosen elsewhere is shown there.
class CORVANE_API IDozRibbon {
public:
    virtual ~IDozRibbon() = default;
    // Stores the view that hears needle picks (null stops them); answers the
    // link itself.
    virtual IDozRibbon* setColorView(PSColorView* view) = 0;
    // The link's window makes the needle its current one; answers the index.
    virtual int selectNeedle(int needle) = 0;
};

class CORVANE_API IOutlineWin {
public:
    virtual ~IOutlineWin() = default;
    // Inserts the segment into the design, which owns it from then on (at
    // its own index, at the insert position while inserting inside the
    // design, else at index), keeping the window's positions on their
    // segments; answers the design's index, -1 for a segment that is null
    // or already in a design (nothing changes then).
    virtual int insertSegment(GenericSegment* segment, int index, int restoreOwnIndex) = 0;
    // Takes the segment out of the design; the caller owns it from then on.
    // Answers 0, or 2 when it is not in the design (nothing changes then).
    virtual int removeSegment(GenericSegment* segment) = 0;
    // The current selection; null without one, and null while the selection
    // is in envelope mode unless evenEnvelope is set.
    virtual PSelection* getSelection(int evenEnvelope) = 0;
    // Takes ownership of the selection (also when it is not kept), makes it
    // current and tells every observer of the design (256).
    virtual void setSelection(PSelection* selection, int resetNavigator) = 0;
    // Repaints the area of the selection's box and handles.
    virtual void redrawSelectionBox(int flag) = 0;
    // A copy of which bead and point kinds the drawing shows.
    virtual BeadArray getBeadArray() = 0;
    // The control ribbon's link; null without a control ribbon.
    virtual IDozRibbon* getRibbonLink() = 0;
};

// Where insertSegment puts a segment into a design of count segments, moving
// the insert index along: at the segment's own index (clamped) when
// restoring, at the insert index while it lies inside the design, else at
// index. Every outline window follows this one rule.
inline int insertPosition(int& insertIndex, int count, int ownIndex, int index, int restoreOwnIndex) {
    if (restoreOwnIndex) {
        int p = std::clamp(ownIndex, 0, count);
        if (p <= insertIndex) ++insertIndex;
        return p;
    }
    if (insertIndex < count) return insertIndex++;
    ++insertIndex;
    return index;
}
