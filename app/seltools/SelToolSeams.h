// What the selection tools need of subsystems built later: the stitch
// selection tool, the grouping rule, and the process-wide marks of the
// active punch and text entry tools. Each is set by the subsystem that
// builds it, as the program does at start-up; unset, the step that needed it
// is skipped as described.
#pragma once
#include "besko/PList.h"
#include <functional>

class GenericSegment;
class PTool;

struct SelToolSeams {
    // A new stitch selection tool, the select tool's stitch sub-tool (the
    // caller owns it; it answers 1 to isStitchTool). Unset: no stitch
    // sub-tool.
    std::function<PTool*()> makeStitchSubTool;
    // 1 when the segments may be grouped together. Unset: nothing is
    // grouped.
    std::function<int(const PList<GenericSegment*>&)> canGroupSegments;
    // Record the active punch-derived tool and the active text tool (null
    // for none). Unset: nothing is recorded.
    std::function<void(PTool*)> setActivePunchTool;
    std::function<void(PTool*)> setActiveTextTool;
};

// The process's seams.
SelToolSeams& selToolSeams();
