// A tool whose activation gives the active design window's canvas the
// keyboard focus (the outline layer's canvas where there is one, else the
// stitch layer's); the stitch resize and rotate tools build on it.
#pragma once
#include "corvane/PTool.h"

class PFocusTool : public PTool {
public:
    // 0 without an active design window; 1 with its canvas focused.
    int beforeActivation() override;
};
