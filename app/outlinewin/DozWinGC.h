// The drawing context of the outline layer's tools: a design window's context
// (design units on its canvas) named for the layer it draws on.
#pragma once
#include "designwin/DesWinGC.h"

class DozWinGC : public DesWinGC {
public:
    explicit DozWinGC(DesignWin* window) : DesWinGC(window) {}
    ~DozWinGC() override;
};
