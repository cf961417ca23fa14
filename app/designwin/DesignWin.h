// The base of the design windows: a child frame of the main window showing
// one design. What the tool bars ask of it lives here; the unified design
// window builds on it.
#pragma once
#include "corvane/PToolWin.h"

class DesignWin : public IDesignWin {
public:
    DesignWin(PWindow* parent, const PString& title) : IDesignWin(parent, title) {}
    const char* getClassName() const override { return "DesignWin"; }

    // True while the window cannot be edited; the base window always can.
    virtual bool isNotEditable() { return false; }

    int isUnified() override { return 0; }
    int getCurrentNeedle() override { return currentNeedle_; }
    void setCurrentNeedle(int needle) override { currentNeedle_ = needle; }

private:
    int currentNeedle_ = 0;
};

// Whether the design window (any IDesignWin) cannot be edited now: a window
// that is no DesignWin can always be edited.
bool isDesignWindowNotEditable(IDesignWin* window);
