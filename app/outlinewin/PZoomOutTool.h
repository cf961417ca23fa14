// Zoom Out: back to the previous view, or twice the view's width and height
// about its centre, at activation; the tool hands back at once.
#pragma once
#include "outlinewin/PZoomTool.h"

class PZoomOutTool : public PZoomTool {
public:
    // Every event ends the tool.
    int processEvent(PEvent& e, int& done) override;
    // Zooms out about the view's centre; 0 (back to the tool before).
    int beforeActivation() override;
    int zoomsAndReturns() override { return 1; }
};
