/*
 * Turns a press on the ruler into a guide drag: the press captures the pointer, and the first move
 * outside the client area gives the capture back before the frame's drag starts, because that drag
 * takes the capture for itself.
 */
#include "designwin/DesignRuler.h"
#include "designwin/DesignWin.h"

DesignRuler::DesignRuler(DesignWin* frame, int type, int thickness, int startOffset, int endOffset)
    : PRuler(frame, type, thickness, startOffset, endOffset), frame_(frame) {}

int DesignRuler::mouseLDownEvent(PEvent&) {
    pressed_ = true;
    setMouseCapture();
    return 1;
}

int DesignRuler::mouseMoveEvent(PEvent& e) {
    if (!pressed_) return 0;
    GPoint at = e.getLocation();
    RECT area = getClientArea();
    if (at.x >= area.left && at.x < area.right && at.y >= area.top && at.y < area.bottom) return 1;
    pressed_ = false;
    releaseMouseCapture();
    if (frame_) frame_->startGuideDrag(this);
    return 1;
}

int DesignRuler::mouseLUpEvent(PEvent&) {
    if (!pressed_) return 0;
    pressed_ = false;
    releaseMouseCapture();
    return 1;
}

int DesignRuler::mouseRUpEvent(PEvent&) {
    if (frame_) frame_->runGridSettingsDialog();
    return 1;
}
