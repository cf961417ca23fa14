// A rubber-band box: the user drags a rectangle in a design window and the
// tool reports it; it makes no command. Other tools embed one, pass it their
// events until it reports done and read the rectangle. The box is drawn in
// XOR with a white pen on the design window, so drawing it twice removes it.
#pragma once
#include "besko/geometry.h"
#include "corvane/PTool.h"
#include "kestrow/GRect.h"

class GDevice;

class PBoxTool : public PTool {
public:
    // dragging: 1 for a client that has seen the press itself (it then sets
    // the anchor); the corners start at (0, 0).
    explicit PBoxTool(int dragging = 0);
    ~PBoxTool() override;

    // Null: the box makes no command.
    PCommand* makeCommand(PEvent& e) override;
    // Press starts a drag (with the capture), a move stretches the box, a
    // release ends it (done); an erase while dragging draws the box again.
    int processEvent(PEvent& e, int& done) override;
    // Draws the box while dragging; answers 1.
    int paintEvent(GContext& gc) override;
    // With the flag set, a drag under way gives up the capture; back to no
    // drag with both corners at (0, 0).
    void cleanup(int flag) override;

    // Both corners at the point.
    void setAnchor(const GPoint& p);
    // Orders the corners in place (the anchor takes the smaller x and y) and
    // answers the rectangle between them.
    GRect getRect();
    int isDragging() const { return dragging_; }
    const GPoint& getAnchor() const { return anchor_; }
    const GPoint& getMovingCorner() const { return moving_; }

protected:
    // The box in XOR on the event window's design window.
    void drawBox(PWindowObject* eventWindow) const;
    void drawBox(GDevice& device) const;
    // A move: the box is taken away, stretched to the point and drawn again.
    void stretchTo(PWindowObject* eventWindow, const GPoint& p);

    int dragging_;
    GPoint anchor_, moving_;
};
