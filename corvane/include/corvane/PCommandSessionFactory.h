// Chooses the command session for what lies under a click: an outline
// vertex of a path segment (in selection order), or a bead or line of one
// of a path segment's stitch clients (the last client first).
#pragma once
#include "besko/PHashTable.h"
#include "corvane/corvane_export.h"
#include "jorlane/PickContexts.h"
#include "jorlane/jorlane.h"

class GenericSegment;
class PathSeg;
class PSelection;
class Seg2CommandSession;
class Seg2PickInput;
class StitchClientBaseCommandSession;

class CORVANE_API PCommandSessionFactory {
public:
    PCommandSessionFactory() = default;
    PCommandSessionFactory(const PCommandSessionFactory&) = default;
    PCommandSessionFactory& operator=(const PCommandSessionFactory&) = default;
    virtual ~PCommandSessionFactory();

    // Each answers a new session owned by the caller, or null.
    // The first the selection's segments yield, in selection order.
    Seg2CommandSession* createCommandSession(const Seg2PickInput& input, PSelection* selection);
    // Path segments only: groups and every other kind give none.
    Seg2CommandSession* createCommandSession(const Seg2PickInput& input, GenericSegment* segment);
    // The vertex within three tolerances, when vertices are asked for.
    Seg2CommandSession* createPathSegCommandSession(const Seg2PickInput& input, PathSeg* segment);
    // The last stitch client that yields one; client then holds it, else
    // it is null.
    StitchClientBaseCommandSession* createStitchClientCommandSession(const StitchClientEvent& event, PathSeg* segment,
                                                                     PHashablePointer<StitchClientBase>& client,
                                                                     double tolerance, BeadArray beads,
                                                                     int showBeads) const;
};
