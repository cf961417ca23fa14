// Chooses the pick session for what lies under the pointer at a press: a
// stitch client's bead of a path segment (the last client first), else an
// outline vertex, in selection order, a group's children from the last.
#pragma once
#include "besko/PHashTable.h"
#include "corvane/corvane_export.h"
#include "jorlane/PickContexts.h"
#include "jorlane/jorlane.h"

class GenericSegment;
class PathSeg;
class PGroupSeg;
class PGTextBase;
class PSelection;
class Seg2PickInput;
class Seg2PickSession;
class StitchClientBasePickSession;

class CORVANE_API PPickSessionFactory {
public:
    PPickSessionFactory() = default;
    PPickSessionFactory(const PPickSessionFactory&) = default;
    PPickSessionFactory& operator=(const PPickSessionFactory&) = default;
    virtual ~PPickSessionFactory();

    // Each answers a new session owned by the caller, or null.
    // The first session the selection's segments yield, in selection order.
    Seg2PickSession* createPickSession(const Seg2PickInput& input, PSelection* selection);
    // By the segment's kind: path segments, groups, letterings.
    Seg2PickSession* createPickSession(const Seg2PickInput& input, GenericSegment* segment);
    // A stitch client's bead (when asked), else a vertex at three tolerances.
    Seg2PickSession* createPathSegPickSession(const Seg2PickInput& input, PathSeg* segment);
    // The first session the children yield, from the last child.
    Seg2PickSession* createContainerSegPickSession(const Seg2PickInput& input, PGroupSeg* container);
    // The base-curve session of a lettering.
    Seg2PickSession* createPGTextBasePickSession(const Seg2PickInput& input, PGTextBase* text);
    // With the input's point, tolerance (as pixel size) and keys; the near
    // and far hit distances are 5 and 10 tolerances.
    StitchClientBasePickSession* createStitchClientPickSession(const Seg2PickInput& input, PathSeg* segment,
                                                               PHashablePointer<StitchClientBase>& client);
    // The session of the last stitch client that yields one; client then
    // holds that client, else it is null.
    StitchClientBasePickSession* createStitchClientPickSession(const StitchClientEvent& event, PathSeg* segment,
                                                               PHashablePointer<StitchClientBase>& client,
                                                               double tolerance1, double tolerance2, BeadArray beads);
};
