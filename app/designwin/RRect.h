// A rectangle with eight sizing handles (corners and side middles): it draws
// itself inverted, so a second draw at the same place takes the first away,
// finds the handle under a point, names the sizing cursor of a handle and
// moves the edges a handle drags. A handle is named by the edges it moves:
// 1 top, 2 bottom, 4 left, 8 right (corners combine two; 0 is none).
#pragma once
#include "besko/geometry.h"
#include "kestrow/GRect.h"

class GDevice;

class RRect : public GRect {
public:
    enum : int { kTop = 1, kBottom = 2, kLeft = 4, kRight = 8 };

    // An empty rectangle; handles of the size in device pixels.
    explicit RRect(double handleSize);
    RRect(const GRect& r, double handleSize);
    // Takes the rectangle; the handle size and extent stay.
    RRect& operator=(const GRect& r);

    // Draws the outline and the handles in NOT mode, first measuring the
    // handles' logical extent on the device.
    void draw(GDevice& dc);
    // 1 and the handle's flags when the point lies in one of the handles'
    // zones (grown by the tolerance; 0 asks for about one handle extent),
    // else 0 and flags 0. A tracker never drawn hits nothing by default.
    int hitTest(const DPoint& p, int* flags, double tolerance) const;
    // The system cursor of the handle (IDC_SIZE* or IDC_ARROW).
    static int getCursorId(int flags);
    // Moves the flagged edges to the point; edges that crossed are exchanged
    // and the flags follow them. Answers the flags as they stand afterwards.
    int moveEdges(int flags, const DPoint& p);

    double getHandleSize() const { return handleSize_; }
    // The logical side of a handle, measured at the last draw (0 before).
    DPoint getHandleExtent() const { return handleExtent_; }

private:
    double handleSize_;
    DPoint handleExtent_{0, 0};
};
