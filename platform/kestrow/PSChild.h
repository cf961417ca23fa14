// A child window that keeps itself justified against an edge of its parent:
// a strip along the bottom of a frame, above the room the frame keeps below
// it (its bottom offset), as wide as the frame.
#pragma once
#include "kestrow/PWindowObject.h"

class PSChild : public PWindow {
public:
    // Justification kinds: 8 against the bottom edge; adding 1 stretches the
    // window across the parent's width. Other kinds leave it where it is.
    static constexpr int kBottom = 8;
    static constexpr int kStretch = 1;

    PSChild(PWindowObject* parent, const PString& title, PAppInterface* app = nullptr);
    const char* getClassName() const override { return "PSChild"; }

    // The edge and how far from it (pixels) the window keeps.
    void setJustification(int kind, int offset);
    int getJustification() const { return justification_; }
    // The room below the window (the bars that lie under it).
    void setBOffset(int offset) { bOffset_ = offset; }
    int getBOffset() const { return bOffset_; }
    // Moves (and, when stretched, sizes) the window to its place in the
    // parent's client area, keeping its height; nothing before it has a
    // window.
    void placeInParent();

private:
    int justification_ = 0;
    int offset_ = 0;
    int bOffset_ = 0;
};
