// Where the stitch list's stitches come from, and writes of whole stitch
// values that keep the list and the segments' own stitches in step. A
// segment's own stitches are what the design saves and builds the list
// from; the list holds, between segments, connection stitches that it makes
// again from the segments on either side.
#pragma once
#include "yarrick/PStitch.h"
#include <map>
#include <vector>

class GenericSegment;
class PchWin;
class UnifiedDesign;
class IDesignWin;

namespace stitchedit {

// Where a stitch of the list comes from: a segment's own stitches or the
// connection into it.
struct Place {
    int segment = -1;    // -1: no segment (a list without segments)
    int connection = 0;  // 1: the connection into the segment
    int offset = 0;      // among the segment's own stitches or its connection's
};

// The list's layout, taken once: a command that changes what connections
// the design would make takes it before changing anything.
class StitchLayout {
public:
    explicit StitchLayout(const UnifiedDesign* d);
    Place at(int index) const;
    // The list index of the segment's first own stitch, -1 when unknown.
    int ownStart(int segment) const;
    // The segment with stitches before this one, and where its own stitches
    // end in the list: false for the first.
    bool previous(int segment, int& before, int& end) const;

private:
    struct Run {
        int start, segment, connection, own;
    };
    std::vector<Run> runs_;
};

// The unified design of the window, null for a stitch layer without one.
UnifiedDesign* unifiedDesignOf(IDesignWin* window);

// Which stitches of a stitch layer a person may pick and select: a stitch
// of a hidden segment (hidden by hand, or its type or thread turned off) is
// not shown, one of a locked segment not selectable; a connection stitch
// goes with the segment it leads into. Taken once for a walk over many
// stitches.
class StitchShown {
public:
    explicit StitchShown(PchWin& w);
    int isVisible(int index) const;
    int isLocked(int index) const;

private:
    const GenericSegment* segmentAt(int index) const;
    PchWin& w_;
    UnifiedDesign* d_;
    StitchLayout layout_;
};

// What a command changed: stitch records and hand-edited marks, in the order
// it changed them.
struct StitchEdits {
    struct Stitch {
        int index;
        PStitch before;
        GenericSegment* segment;  // holding it among its own stitches; not owned, null for none
        int offset;
    };
    struct Mark {
        GenericSegment* segment;  // not owned
        int connection;           // the connection into the segment, not its own stitches
        int wasModified;
    };
    std::vector<Stitch> stitches;
    std::vector<Mark> marks;
    int rebuilt = 0;  // the list was built again from the segments after the writes
};

// Marks the place's segment (or its connection) as edited by hand,
// remembering once what it was.
void markEdited(UnifiedDesign& d, const Place& p, StitchEdits& edits);

// Writes whole stitch values (position, flags, marks, rare values) into the
// list and into the owning segment's own stitches, remembering what was
// there. Segments are written once at finish, so that a group of n stitches
// costs one pass over each touched segment.
class StitchValueWriter {
public:
    StitchValueWriter(PchWin& w, UnifiedDesign* d, StitchEdits& edits);
    // 0 for an index without a stitch and for a connection stitch (the list
    // makes it again from the segments), else 1.
    int write(int index, const PStitch& value);
    // Hands the segments their stitches and, when a segment's first or last
    // stitch moved (its connections change), builds the list again. The
    // list's stitches keep their indices unless it was built again.
    void finish();
    // Whether finish built the list again.
    int rebuilt() const { return rebuilt_; }

private:
    PchWin& w_;
    UnifiedDesign* d_;
    StitchEdits& edits_;
    StitchLayout layout_;
    std::map<GenericSegment*, std::vector<PStitch>> own_;
    int moved_ = 0;  // a segment end's position changed
    int rebuilt_ = 0;
};

// Writes back what the edits remember, last change first, and forgets them;
// builds the list again when a segment end was among them and its position
// differs.
void undoEdits(PchWin& w, UnifiedDesign* d, StitchEdits& edits);

}  // namespace stitchedit
