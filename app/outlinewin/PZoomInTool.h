// Zoom In: one zoom step (half the view's width and height) about the centre
// of the view, at activation; the tool hands back at once.
#pragma once
#include "outlinewin/PZoomTool.h"

class PZoomInTool : public PZoomTool {
public:
    // Every event ends the tool.
    int processEvent(PEvent& e, int& done) override;
    // Zooms in about the view's centre; 0 (back to the tool before).
    int beforeActivation() override;
    int zoomsAndReturns() override { return 1; }
};

// The centre of the active window's canvas in design units: false without a
// window or canvas, or when the centre falls outside the canvas.
bool activeViewCentre(DesignWin*& window, GPoint& centre);
