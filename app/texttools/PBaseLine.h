// Two small rubber-band tools the lettering tools embed and feed their
// events: PBaseLine gives a base line (press, drag, release), PTextBox a
// base line followed by a height dragged off it. Neither makes a command;
// both draw their feedback in XOR, so drawing a figure twice removes it.
#pragma once
#include "besko/geometry.h"
#include "corvane/PTool.h"
#include "kestrow/GColor.h"

// The value of a point that was cancelled or never given.
inline const DPoint textBaseLineUnset(2147483647.0, 2147483647.0);

class PBaseLine : public PTool {
public:
    // cancellable 1: the right button and Escape cancel the line.
    explicit PBaseLine(int cancellable);
    PBaseLine(const PBaseLine& o);
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    // 1 when the event was used; done becomes 1 when the line is complete
    // (released farther from its start than the tolerance) or cancelled.
    int processEvent(PEvent& e, int& done) override;
    // The repaint removed the line: the next move does not erase it.
    int paintEvent(GContext& gc) override;
    // Both points (0, 0), idle.
    void cleanup(int) override;
    void setActiveWindow(PWindowObject* w) override { PTool::setActiveWindow(w); }

    DPoint getStartPoint() const { return start_; }
    DPoint getEndPoint() const { return end_; }
    // The line's length while it is drawn, else -1.
    double getLength() const;

private:
    void drawLine(const PEvent& e) const;

    int state_ = 0;
    int lineShown_ = 1;
    DPoint start_;
    DPoint end_;
    GColor colour_;
    int cancellable_;
};

class PTextBox : public PTool {
public:
    explicit PTextBox(int cancellable);
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    // The base line first (its events go to the embedded PBaseLine), then
    // the height: done becomes 1 when a press fixes the height, when the
    // height step is cancelled (height 0) or when the base line was
    // cancelled (an unset point, height 0).
    int processEvent(PEvent& e, int& done) override;
    int paintEvent(GContext& gc) override;
    // Back to the base-line step, height -1.
    void cleanup(int flag) override;
    void setActiveWindow(PWindowObject* w) override { PTool::setActiveWindow(w); }

    // -1 while the base line is drawn, 0 once it is complete or the height
    // was cancelled, else the last height in design units (never negative).
    double getHeight() const { return height_; }
    PBaseLine getBaseLine() const { return baseLine_; }
    int getMode() const { return mode_; }

private:
    void drawBox(const PEvent& e) const;
    void drawBoxOn(GContext& gc) const;

    int mode_ = 0;
    PBaseLine baseLine_;
    double height_ = -1;
    GColor colour_;
};
