#include "printing/Draw3DTask.h"
#include "designwin/PchWin.h"
#include "designwin/View3DSettings.h"
#include "fosmere/PDesign.h"
#include "imaging/Image.h"
#include "kestrow/GDevice.h"
#include "kestrow/GMemoryDevice.h"
#include "trevasse/DrawBuffer.h"
#include "ulmarex/Draw3D.h"
#include "win32/clock.h"
#include <algorithm>

void Draw3DTask::Draw3DCallback::draw(const PStitch* from, const PStitch* to, int flag) {
    if (flag != 0 || !drawer_) return;
    drawer_->moveTo(from->x, from->y);
    drawer_->lineTo(to->x, to->y);
}

int Draw3DTask::Draw3DCallback::setColor(uint8_t index) {
    // A needle past the palette sews an unknown black thread.
    const bool known = index < palette_->length();
    const COLORREF colour = known ? (*palette_)[index].colour : RGB(0, 0, 0);
    if (!drawer_) return 0;
    drawer_->setColor(colour);
    if (device_) device_->setPen(GPen(GColor(colour)));
    return drawer_->setThreadType(known ? (*palette_)[index].getType() : 0);
}

Draw3DTask::Draw3DTask(PchWin* window, Owner* owner, GDevice* device, const float extent[4],
                       const View3DSettings* settings, int tileBackground, const RECT* picturePlace)
    : window_(window), owner_(owner), device_(device) {
    // The drawer takes left, top, right, bottom; the view gives left,
    // bottom, right, top.
    extent_[0] = extent[0], extent_[1] = extent[3], extent_[2] = extent[2], extent_[3] = extent[1];
    thickness_ = settings->threadWidth * 5;
    shade_[0] = settings->shadeAngle1, shade_[1] = settings->shadeAngle2, shade_[2] = settings->shadeFactor;
    const RECT area = device->getDeviceArea();
    width_ = std::max<int>(0, area.right - area.left);
    height_ = std::max<int>(0, area.bottom - area.top);
    background_ = renderBackground(width_, height_, *settings, tileBackground, picturePlace, device);
    if (background_.empty() && width_ > 0 && height_ > 0) {
        // No picture: the view already filled its device with the design
        // window's background colour.
        background_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
        device->getDIBits(background_.data(), width_, height_, 1, 32);
    }
    if (UnifiedDesign* design = window->getUnifiedDesign()) {
        const StitchOptions& format = design->getMachineFormat();
        jumpsPerTrim_ = format.getTrimsAsJumps() ? format.getJumpsPerTrim() : 0;
    }
    buildDrawer();
    takeStitches();
}

std::vector<uint32_t> Draw3DTask::renderBackground(int width, int height, const View3DSettings& settings, int tile,
                                                   const RECT* place, GDevice* device) const {
    if (settings.backgroundPath.isEmpty() || width <= 0 || height <= 0) return {};
    imaging::Image picture;
    if (!imaging::loadImageFile(settings.backgroundPath.str(), picture) || !picture.isValid()) return {};
    GMemoryDevice memory(width, height);
    if (tile) {
        // Tiles keep the picture's pixel size, row by row from the top-left
        // corner until the view is covered.
        for (int y = 0; y < height; y += picture.height)
            for (int x = 0; x < width; x += picture.width)
                memory.stretchImage(picture.pixels.data(), picture.width, picture.height,
                                    RECT{x, y, x + picture.width, y + picture.height});
    } else if (place && place->right > place->left && place->bottom > place->top) {
        // The picture at its place over the device's own background.
        if (device) {
            std::vector<uint32_t> own(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
            device->getDIBits(own.data(), width, height, 1, 32);
            memory.stretchImage(own.data(), width, height, RECT{0, 0, width, height});
        }
        memory.stretchImage(picture.pixels.data(), picture.width, picture.height, *place);
    } else {
        memory.stretchImage(picture.pixels.data(), picture.width, picture.height, RECT{0, 0, width, height});
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    memory.getDIBits(pixels.data(), width, height, 1, 32);
    return pixels;
}

void Draw3DTask::buildDrawer() {
    drawState_.reset();
    callback_.reset();
    Draw3D::Destroy(drawer_);
    drawer_ = nullptr;
    DrawBuffer::Destroy(buffer_);
    buffer_ = nullptr;
    if (background_.empty()) return;
    // The buffer's pixels are opaque: what the device gave has no alpha.
    std::vector<uint32_t> opaque(background_);
    for (uint32_t& p : opaque) p |= 0xFF000000u;
    buffer_ = DrawBuffer::Build(width_, height_, opaque.data());
    if (!buffer_) return;
    _DRAW3DPARAM p;
    p.buffer = buffer_;
    p.left = extent_[0], p.top = extent_[1], p.right = extent_[2], p.bottom = extent_[3];
    p.thickness = thickness_;
    p.jumpsPerTrim = jumpsPerTrim_;
    p.f69 = 1;
    p.shadeAngle1 = shade_[0], p.shadeAngle2 = shade_[1], p.shadeFactor = shade_[2];
    drawer_ = Draw3D::Build(&p);
    if (drawer_) drawer_->prepare();
}

void Draw3DTask::takeStitches() {
    const PStcDesign& stitches = window_->getStcDesign();
    stitchChanges_ = stitches.getChangeCount();
    currentNode_ = lastNode_ = nullptr;
    drawState_.reset();
    callback_.reset();
    // Without a drawer there is nothing to draw the stitches with: the
    // task finishes at once with the background.
    if (stitches.isEmpty() || !drawer_) {
        done_ = 1;
        return;
    }
    currentNode_ = stitches.getStitchNode(0);
    lastNode_ = stitches.getLast();
    if (UnifiedDesign* design = window_->getUnifiedDesign()) palette_ = design->getPalette();
    callback_ = std::make_unique<Draw3DCallback>(device_, &palette_, drawer_);
    drawState_ = std::make_unique<StitchDrawState>(callback_.get(), 1);
}

int Draw3DTask::step(int budget) {
    if (done_) return 1;
    // An edit between slices may have freed the nodes the walk holds: the
    // picture starts again on the stitches as they are now.
    if (window_->getStcDesign().getChangeCount() != stitchChanges_) {
        ++restarts_;
        buildDrawer();
        takeStitches();
        if (done_) return 1;
    }
    if (currentNode_ == lastNode_) {
        done_ = 1;
        return 1;
    }
    callback_->setColor(currentNode_->getStitch().getColor());
    drawState_->setMaxStitchLength(0x7FFF);
    // Runs of stitches until the slice's time is up (one run at least): a
    // large design is drawn in few idle turns, and the clock is read once a
    // run, not once a stitch.
    const uint64_t deadline = platform::clock::nowMs() + static_cast<uint64_t>(std::max(budget, 0));
    do {
        for (int consumed = 0; consumed < kSliceStitches;) {
            if (!drawState_->execute(&currentNode_->getStitch())) continue;
            if (currentNode_ == lastNode_) break;
            ++consumed;
            ++currentNode_;
        }
    } while (currentNode_ != lastNode_ && platform::clock::nowMs() < deadline);
    return done_;
}

void Draw3DTask::stop() {
    done_ = 1;
    cancelled_ = 1;
}

Draw3DTask::~Draw3DTask() {
    drawState_.reset();
    callback_.reset();
    if (drawer_) drawer_->flush();
    if (!cancelled_) {
        if (buffer_) {
            std::vector<uint32_t> pixels(buffer_->getPixels(), buffer_->getPixels() + static_cast<size_t>(width_) *
                                                                                          static_cast<size_t>(height_));
            for (uint32_t& p : pixels) p &= 0x00FFFFFFu;
            device_->drawDIBits(pixels.data(), width_, height_, 1, 32);
        }
        if (owner_) owner_->onDrawTaskFinished(this);
    }
    Draw3D::Destroy(drawer_);
    DrawBuffer::Destroy(buffer_);
}
