// Short-lived drawing contexts on a design window's canvas that already map
// the design's units onto it: the logical window is the view extent as it
// stands when the context is made (a context made after a zoom or a scroll
// maps with the new view), so callers draw in design units. Make one per
// drawing action; nothing keeps it.
#pragma once
#include "kestrow/GContext.h"

class DesignWin;

class DesWinGC : public GContext {
public:
    // A context on the window's canvas (the screen, drawing nowhere visible,
    // before the window is set up).
    explicit DesWinGC(DesignWin* window);
    ~DesWinGC() override;
};

// The same context for the stitch layer's tools.
class PchWinGC : public DesWinGC {
public:
    explicit PchWinGC(DesignWin* window) : DesWinGC(window) {}
    ~PchWinGC() override;
};
