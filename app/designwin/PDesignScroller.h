// The scroll bars of a design window's canvas: the whole scrollable design
// range in pixels at the current scale, the view's place in it as the
// position, and the user's scrolling moving the view.
#pragma once
#include "kestrow/PScroller.h"

class PWindow;

class PDesignScroller : public PScroller {
public:
    // canvas: the canvas whose parent is the design window (not owned); the
    // range is (minX, minY) to (maxX, maxY) in design units. Attaches itself
    // to the canvas and takes the view's place.
    PDesignScroller(PWindow* canvas, double minX, double minY, double maxX, double maxY);
    ~PDesignScroller() override;

    // Line steps, range, page and position from the view extent and the
    // canvas's size; nothing more (and scrolling stays off until the next
    // complete update) while the canvas or its window is not valid or the
    // view is empty. Answers 0.
    int updateRange();
    // The view moves by the amount in pixels, keeping its scale, and the
    // window repaints; nothing while updating or on an empty canvas.
    void scrollWindow(const GPoint& amount) override;
    int isUpdating() const { return updating_; }

private:
    PWindow* canvas_;
    int updating_ = 0;
    double minX_, minY_, maxX_, maxY_;
};
