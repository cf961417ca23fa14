// The tool that adds a virtual slice line to a path segment: the angle-line
// tool with its own marks and cursors, no start on an existing line, a
// press on an unselected segment only selecting it, and the slice-line
// actions (the fur stitch's own on a fur-stitch segment).
#pragma once
#include "pathtools/PathSegAddAngleLinesTool.h"

class PathSegAddSliceLinesTool : public PathSegAddAngleLinesTool {
public:
    PathSegAddSliceLinesTool(int flag, int autoEntryExit, int generateOnBeadEdit, int rightClickMode);
    BeadArray getBeadTypes(DozWin* window) override;
    int shouldDrawVertices() override { return 0; }
};
