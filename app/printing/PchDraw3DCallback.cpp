#include "printing/PchDraw3DCallback.h"
#include "kestrow/GDevice.h"
#include "trevasse/DrawBuffer.h"
#include "ulmarex/Draw3D.h"
#include <climits>

PchDraw3DCallback::PchDraw3DCallback(GDevice& device, double light1, double light2, double light3,
                                     const ThreadPalette& palette, double x0, double y0, double width, double height,
                                     DrawBuffer* buffer)
    : device_(device), palette_(palette), buffer_(buffer) {
    // Paper takes thicker threads and longer runs than the screen's view.
    _DRAW3DPARAM p;
    p.buffer = buffer;
    p.left = x0, p.top = y0, p.right = x0 + width, p.bottom = y0 + height;
    p.thickness = 5.0;
    p.maxLength = INT_MAX;
    p.p52 = 2;
    p.p56 = 100;
    p.shadeAngle1 = light1, p.shadeAngle2 = light2, p.shadeFactor = light3;
    p.f96 = 0, p.f97 = 1;
    drawer_ = Draw3D::Build(&p);
    if (drawer_) drawer_->prepare();
}

PchDraw3DCallback::~PchDraw3DCallback() { Draw3D::Destroy(drawer_); }

void PchDraw3DCallback::draw(const PStitch* from, const PStitch* to, int flag) {
    if (flag != 0 || !drawer_) return;
    drawer_->moveTo(from->x, from->y);
    drawer_->lineTo(to->x, to->y);
}

int PchDraw3DCallback::setColor(uint8_t index) {
    const bool known = index < palette_.length();
    if (!drawer_) return 0;
    drawer_->setColor(known ? palette_[index].colour : RGB(0, 0, 0));
    return drawer_->setThreadType(known ? palette_[index].getType() : 0);
}

void PchDraw3DCallback::flush(int ignored) {
    (void)ignored;
    if (drawer_) drawer_->flush();
    if (!buffer_) return;
    // The device reads the colour bytes and leaves the opaque alpha: the
    // buffer goes as it is, without a copy of its size.
    device_.drawDIBits(buffer_->getPixels(), buffer_->getWidth(), buffer_->getHeight(), 1, 32);
}
