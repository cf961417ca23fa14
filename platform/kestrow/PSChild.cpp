/*
 * Places a child window along the bottom of its parent, from its current height and two offsets.
 */
#include "kestrow/PSChild.h"

PSChild::PSChild(PWindowObject* parent, const PString& title, PAppInterface* app) : PWindow(parent, title, app) {
    setStyle(WS_CHILD | WS_VISIBLE);
}

void PSChild::setJustification(int kind, int offset) {
    justification_ = kind;
    offset_ = offset;
}

void PSChild::placeInParent() {
    PWindowObject* parent = getParent();
    if (!parent || !getHWND() || (justification_ & kBottom) == 0) return;
    RECT area = parent->getClientArea();
    RECT mine{};
    GetWindowRect(getHWND(), &mine);
    const int height = mine.bottom - mine.top;
    // With a parent bottom of 400, offsets of 20 and 5 and a height of 30, the top is 345.
    const int top = area.bottom - bOffset_ - offset_ - height;
    if (justification_ & kStretch) {
        move(area.left, top);
        size(area.right - area.left, height);
    } else {
        move(getPosition().x, top);
    }
}
