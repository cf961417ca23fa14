// The drawing surface of a design window: the tool window whose command log
// holds the design's undoable commands, scrolling over a fixed area around the
// design origin.
#pragma once
#include "corvane/PCommandLog.h"
#include "corvane/PToolWin.h"
#include <memory>

class DesignWin;

class PCanvas : public PToolWin {
public:
    // halfWidth, halfHeight: the scrollable area reaches that far (design
    // units) on each side of the design origin.
    PCanvas(DesignWin* frame, double halfWidth, double halfHeight, int oleContainer);
    ~PCanvas() override;
    const char* getClassName() const override { return "PCanvas"; }

    DesignWin* getDesignWin() const { return frame_; }
    double getHalfWidth() const { return halfWidth_; }
    double getHalfHeight() const { return halfHeight_; }
    int isOleContainer() const { return oleContainer_; }

    // Brings the scroll bars in line with the frame's view (counted: the view
    // refreshes them only when the scale or the origin really moved).
    void updateScroller();
    int getScrollerUpdates() const { return scrollerUpdates_; }

private:
    DesignWin* frame_;
    double halfWidth_, halfHeight_;
    int oleContainer_;
    std::unique_ptr<PCommandLog> log_;
    int scrollerUpdates_ = 0;
};
