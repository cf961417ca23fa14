// The Path Edit bar's delete tool: with an outline selection, the vertex
// (or other pickable part) of a selected segment under the pointer; without
// one, the embedded object under the pointer.
#pragma once
#include "seltools/PDeleteTool.h"

class PDeleteOutlineTool : public PDeleteTool {
public:
    // Only pointer moves and left releases of an outline-mode window.
    int processEvent(PEvent& e, int& done) override;
};
