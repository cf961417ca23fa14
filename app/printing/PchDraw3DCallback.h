// The stitch callback of a worksheet's 3-D picture: it renders the sewn
// lines through a 3-D drawer into a band buffer the worksheet prepared
// (white, or the backdrop picture), and its flush puts the buffer onto the
// printer's device area. The worksheet makes one for each band and keeps
// the buffer; the callback owns only its drawer.
#pragma once
#include "althrom/ThreadPalette.h"
#include "ulmarex/StitchDrawState.h"

class Draw3D;
class DrawBuffer;
class GDevice;

class PchDraw3DCallback : public StitchDrawState::Callback {
public:
    // The three light values are the 3-D view's shading (two angles in
    // radians and a factor). The drawing window, x0 and y0 to x0 + width
    // and y0 + height in design units (the larger y at the buffer's top
    // row), covers the whole buffer. The device and the buffer are the
    // caller's and outlive the callback; the palette is copied.
    PchDraw3DCallback(GDevice& device, double light1, double light2, double light3, const ThreadPalette& palette,
                      double x0, double y0, double width, double height, DrawBuffer* buffer);
    ~PchDraw3DCallback() override;
    PchDraw3DCallback(const PchDraw3DCallback&) = delete;
    PchDraw3DCallback& operator=(const PchDraw3DCallback&) = delete;

    // A sewn line (flag 0) in the thread's colour; a jump draws nothing.
    void draw(const PStitch* from, const PStitch* to, int flag) override;
    // The thread at the index (black past the palette) for the lines that
    // follow; answers what the drawer answers for the thread's type.
    int setColor(uint8_t index) override;
    // Puts what was drawn into the buffer and the buffer onto the device at
    // the device area's top left. The argument does not change what it does.
    void flush(int ignored = 0);
    // The drawer's parameters (null without a drawer: a buffer or window
    // without area).
    const Draw3D* getDrawer() const { return drawer_; }

private:
    GDevice& device_;
    ThreadPalette palette_;
    DrawBuffer* buffer_;
    Draw3D* drawer_ = nullptr;  // owned: Draw3D::Destroy
};
