// The Stitch Edit bar's delete tool: the stitch under the pointer, marked
// by an XOR circle while the pointer rests on it.
#pragma once
#include "besko/geometry.h"
#include "seltools/PDeleteTool.h"

class GDevice;
struct PStitch;
using PStcNode = PStitch;

class PDeleteStitchTool : public PDeleteTool {
public:
    // Only pointer moves and left releases of a window that is not busy.
    int processEvent(PEvent& e, int& done) override;
    int isOutlineTool() override { return 0; }
    int isStitchTool() override { return 1; }
    // The XOR marker (style 0 a circle, 1 a triangle) moved to the node;
    // nothing when it is there already. Answers 0 (1 when already there).
    static int drawNodeMarker(GDevice& device, const PStcNode* node, int style);
    // Where the marker stands; (-32768, -32768) for none.
    static PCoord<short> getMarkerPosition();
    static void forgetMarker();
};
