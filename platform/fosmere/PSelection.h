// A selection of segments of one design: the segments in the order they were
// added (never re-sorted: several callers rely on design order, which holds
// only when segments were added in that order), and the box handles the user
// drags, a PGroupForm on the segments' extent. A change of the handles is
// applied to the segments in one step that can be undone exactly.
#pragma once
#include "besko/PHandle.h"
#include "besko/PList.h"
#include "fosmere/Element.h"
#include "fosmere/GenericSegment.h"
#include <list>
#include <memory>
#include <unordered_set>
#include <vector>

// What applyHandleChange changed, to undo it. Owned by the caller.
class PSelectionMemento {
public:
    // Stitches that had to be clamped into the 16-bit range.
    int getClampedCount() const { return clamped_; }

private:
    friend class PSelection;
    const class PSelection* selection_ = nullptr;
    std::vector<std::pair<GenericSegment*, std::unique_ptr<SegmentMemento>>> segments_;
    PGroupForm box_{DPoint(), DPoint()};
    P2DTrans applied_;
    int clamped_ = 0;
};

class PSelection {
public:
    PSelection() = default;
    explicit PSelection(GenericSegment* s, int usingEnvelope = 0);
    explicit PSelection(const PList<GenericSegment*>& segments, int usingEnvelope = 0);
    PSelection(const PSelection& o);
    PSelection& operator=(const PSelection&) = delete;

    // 0 added, 1 for null or a segment already in.
    int add(GenericSegment* s);
    // 0 removed, 1 when it was not in.
    int remove(GenericSegment* s);
    int getNumSegments() const { return segments_.length(); }
    GenericSegment* getSegment(int i) const;
    const PList<GenericSegment*>& getSegments() const { return segments_; }
    int isSegmentIn(const GenericSegment* s) const;
    // The elements the selected segments belong to, each once, in the
    // order first met.
    std::list<Element> getElements() const;
    // The box of every segment; 0 when none has geometry.
    int getMinMax(DPoint& min, DPoint& max) const;
    // 1 when a selected segment is lettering made from a quick text or a
    // quick name, whose settings belong to its name list and not to the
    // segment; 0 otherwise.
    int hasQuickSeg() const;

    int isUsingEnvelope() const { return envelope_; }
    // The handles: a group form on the segments' extent, made on first use;
    // an envelope selection's form is an envelope.
    PHandle<PBoxForm> getHandles();
    // Puts the handles back on the segments' present extent.
    void resetHandles();
    // The handle within tol of p (0..3 corners, 4..7 sides), -1 none.
    int hitPoint(const DPoint& p, double tol);

    // Applies the handles' change since the last application to every
    // unlocked segment (locked ones refuse it and stay). Null when the
    // handles did not change.
    std::unique_ptr<PSelectionMemento> applyHandleChange();
    // Puts segments and handles back as before that change (a memento of a
    // selection this one copies: the handles go on the segments); 0.
    int undoHandleChange(const PSelectionMemento& m);

    // The same segments in the same order.
    bool operator==(const PSelection& o) const { return segments_ == o.segments_; }
    bool operator!=(const PSelection& o) const { return !(*this == o); }

private:
    PList<GenericSegment*> segments_;  // not owned: the design owns them
    // The same segments, for membership.
    std::unordered_set<const GenericSegment*> members_;
    int envelope_ = 0;
    PHandle<PBoxForm> handles_;
    P2DTrans applied_;                           // the handles' transform already applied
    PGroupForm appliedBox_{DPoint(), DPoint()};  // the handles as last applied
};
