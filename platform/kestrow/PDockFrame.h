// A frame with four dock ports along the sides of its client area (the dock
// sides: 0 left, 1 top, 2 right, 3 bottom). Each port lays the dockables
// docked on its side out in rows (top, bottom) or columns (left, right), in
// the order of their places, wrapping at the port's length, and the frame's
// workspace (where its MDI children lie) keeps clear of what the ports take.
// The top and bottom ports span the whole width; the left and right ones lie
// between them.
#pragma once
#include "kestrow/PWindowObject.h"
#include <vector>

class PDockable;
class PDockFrame;

class PDockPort {
public:
    PDockPort(PDockFrame* frame, int side) : frame_(frame), side_(side) {}
    int getSide() const { return side_; }
    // Justification 8 keeps `offset` pixels free along the frame's bottom
    // edge (the bars docked there by other means, such as the status line);
    // any other kind keeps none.
    void setJustification(int kind, int offset) { bottomFree_ = kind == 8 ? offset : 0; }
    int getBottomFree() const { return bottomFree_; }
    // Takes the frame's client size again and lays its dockables out.
    void resize();
    // The rectangle the port takes in the frame's client area (of no
    // thickness when nothing is docked there).
    const RECT& getRect() const { return rect_; }
    int getThickness() const;
    // The port's extent: its width and height in the frame.
    GPoint getSize() const { return GPoint(rect_.right - rect_.left, rect_.bottom - rect_.top); }

private:
    friend class PDockFrame;
    // Places the port's dockables within the span (along the port) from the
    // edge inwards; answers the thickness they take.
    int place(const std::vector<PDockable*>& docked, int spanStart, int spanEnd, int edge);

    PDockFrame* frame_;
    int side_;
    int bottomFree_ = 0;
    RECT rect_{0, 0, 0, 0};
};

class PDockFrame : public PFrame {
public:
    PDockFrame(PWindowObject* parent, const PString& title, PAppInterface* app = nullptr);
    const char* getClassName() const override { return "PDockFrame"; }
    PDockPort& getDockPort(int side) { return ports_[side & 3]; }
    // The dockables the ports lay out (docked ones) or leave where they are
    // (floating ones).
    void addDockable(PDockable* d);
    void removeDockable(PDockable* d);
    // Room kept free above the top port (a caption strip drawn by the frame).
    void setTopMargin(int margin) { topMargin_ = margin; }
    // Lays the ports out, top, bottom, left and right, and sets the frame's
    // offsets so that its workspace is what they leave.
    void layoutDockPorts();
    // A new size lays the ports out again.
    int resizeEvent(PEvent& e) override;

private:
    std::vector<PDockable*> dockedOn(int side) const;

    PDockPort ports_[4];
    std::vector<PDockable*> dockables_;
    int topMargin_ = 0;
    bool layingOut_ = false;
};
