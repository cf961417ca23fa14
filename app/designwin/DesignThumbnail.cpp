/*
 * Renders stitches and outlines into small pictures and works out the figures of a design header.
 * The 3-D picture goes through a draw buffer and a drawer, both built and destroyed here; the flat
 * outlines and the captioned preview are drawn on a memory device that fitWindow maps onto the
 * design. writeDesignThumbnail chains the preview's steps: render, reduce to 256 colours, save as
 * PCX.
 */
#include "designwin/DesignThumbnail.h"
#include "firrow/DozHeader.h"
#include "firrow/StitchOptions.h"
#include "fosmere/PDesign.h"
#include "kestrow/GMemoryDevice.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "trevasse/DrawBuffer.h"
#include "ulmarex/Draw3D.h"
#include "yarrick/PStcDesign.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>

namespace {

constexpr int kAnalyzing = 802;  // "Analyzing design"

bool sewn(const PStitch& s) { return s.flags == PSF_Normal || s.flags == PSF_Slow || s.flags == PSF_Fast; }

std::vector<COLORREF> coloursOf(const ThreadPalette& palette) {
    std::vector<COLORREF> colours;
    for (int i = 0; i < palette.length(); ++i) colours.push_back(palette[i].colour);
    return colours;
}

// Maps the box onto the device's area with the aspect kept and the box
// centred; y grows upwards.
void fitWindow(GDevice& device, double w, double h, const DPoint& lo, const DPoint& hi) {
    // The floor of 1e-9 keeps a box without width or height from giving a scale of 0. The larger
    // ratio wins so that both sides fit: 100 x 50 units on 200 x 200 pixels give scale 0.5, left 0
    // and bottom -25, with the window reaching up to 75.
    double bw = std::max(hi.x - lo.x, 1e-9), bh = std::max(hi.y - lo.y, 1e-9);
    double scale = std::max(bw / w, bh / h);
    double left = (lo.x + hi.x - w * scale) / 2, bottom = (lo.y + hi.y - h * scale) / 2;
    device.setWindow(left, left + w * scale, bottom + h * scale, bottom);
}

// Joins a sewn stitch to the stitch before it. Other stitches draw nothing but still become the
// start of the next line, so the thread resumes where they end. A colour index at or past the
// palette's length draws in black.
void drawStitchLines(GDevice& device, const PStcDesign& stitches, const ThreadPalette& palette) {
    GLineBatch lines(device);
    const PStitch* last = nullptr;
    for (const PStitch& s : stitches.stitches()) {
        if (last && sewn(s)) {
            COLORREF c = s.getColor() < palette.length() ? palette[s.getColor()].colour : 0;
            if (device.getPen().getColor().getColorRef() != c) device.setPen(GPen(GColor(c)));
            device.moveTo(last->x, last->y);
            device.lineTo(s.x, s.y);
        }
        last = &s;
    }
}

}  // namespace

int renderStitchThumbnail(const PStcDesign& stitches, const ThreadPalette& palette, const StitchOptions& format,
                          imaging::Image& picture, int& colourChanges, int& stitchCount) {
    colourChanges = 0;
    stitchCount = 0;
    // The drawer reads the stitches where the list holds them.
    const std::span<const PStitch> all = stitches.stitches();
    if (all.empty()) return 0;
    DrawBuffer* buffer = DrawBuffer::Build(kThumbnailSide, kThumbnailSide);
    if (!buffer) return -1;
    buffer->fill(255, 255, 255, 255);
    // The counts are set before the drawer is built, so they keep their values even when that
    // fails and the answer is -1.
    stitchCount = static_cast<int>(all.size());
    colourChanges = static_cast<uint16_t>(stitches.getNumColorChanges());
    std::vector<const PStitch*> pointers;
    pointers.reserve(static_cast<size_t>(all.size()));
    PCoord<short> lo = all.begin()->getPoint(), hi = lo;
    for (const PStitch& s : all) {
        pointers.push_back(&s);
        lo = PCoord<short>{std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = PCoord<short>{std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    // The box fits the target (10, 10)-(189, 189) by its longer side. A box
    // without extent (every stitch at one point) is drawn at scale 1 around
    // its point rather than at scale 0, which leaves nothing to map.
    double target = 179.0;
    // Design units per pixel. A box of 358 x 100 gives 358 / 179 = 2, so the 200-pixel picture
    // spans 400 units around the centre and the box begins 10.5 pixels in. The differences are
    // taken as int, so the extremes of short do not overflow.
    double scale = std::max((hi.x - lo.x) / target, (hi.y - lo.y) / target);
    if (!(scale > 0)) scale = 1.0;
    double cx = (lo.x + hi.x) / 2.0, cy = (lo.y + hi.y) / 2.0;
    _DRAW3DPARAM p;
    p.buffer = buffer;
    p.left = cx - 100 * scale;
    p.top = cy - 100 * scale;
    p.right = p.left + 200 * scale;
    p.bottom = p.top + 200 * scale;
    p.thickness = 4.0;
    p.maxLength = 2147483647;
    p.p52 = 2;
    p.p56 = 20;
    p.p60 = 9;
    p.jumpsPerTrim = format.getTrimsAsJumps() ? format.getJumpsPerTrim() : 0;
    p.shadeAngle1 = 2.3561944905;
    p.shadeAngle2 = 0.7853981635;
    p.shadeFactor = 0.6;
    p.f96 = 1;
    p.f97 = 0;
    Draw3D* drawer = Draw3D::Build(&p);
    if (!drawer) {
        DrawBuffer::Destroy(buffer);
        return -1;
    }
    drawer->prepare();
    drawer->drawStitches(pointers.data(), static_cast<int>(pointers.size()), lo, 0, coloursOf(palette));
    // The drawer was given the buffer to draw into, so it goes first; the buffer stays until its
    // pixels have been copied.
    Draw3D::Destroy(drawer);
    imaging::Image image;
    image.width = buffer->getWidth();
    image.height = buffer->getHeight();
    image.pixels.assign(buffer->getPixels(), buffer->getPixels() + size_t(image.width) * size_t(image.height));
    for (uint32_t& px : image.pixels) px &= 0xFFFFFF;
    DrawBuffer::Destroy(buffer);
    picture = std::move(image);
    return 1;
}

void drawDesignFlat(GDevice& device, const PDesign& design) {
    device.setPen(GPen(GColor(RGB(0, 0, 0))));
    for (int i = 0; i < design.numSegs(); ++i) design.segment(i)->draw(device, design.getStitchFactor(), 0);
}

void drawDesignThumbnail(const PDesign& design, imaging::Image& picture) {
    GMemoryDevice device(kThumbnailSide, kThumbnailSide);
    DPoint lo, hi;
    if (design.getEntireMinMax(lo, hi) == 0) {
        fitWindow(device, kThumbnailSide, kThumbnailSide, lo, hi);
        drawDesignFlat(device, design);
    }
    picture = device.getImage();
}

int fillDesignHeaderExtents(int segmentCount, const UnifiedDesign& design, DozHeader& header, double stitchFactor) {
    // Written as a negation so that a NaN factor is refused too.
    if (!(stitchFactor > 0)) return 0;
    statusln(getStringResManager()->get(kAnalyzing).c_str(), 0);
    header.segmentCount = std::max(segmentCount, 0);
    // The first and last stitch, in stitch units as the extents.
    const std::span<const PStitch> sewn = design.getStcDesign().stitches();
    header.startX = header.startY = header.stopX = header.stopY = 0;
    if (!sewn.empty()) {
        header.startX = sewn.front().x, header.startY = sewn.front().y;
        header.stopX = sewn.back().x, header.stopY = sewn.back().y;
    }
    header.kind = 2;
    // The extents are the embroidery's: artwork is no part of what is sewn.
    DPoint lo, hi;
    double width = 0, height = 0;
    if (design.getNonArtworkMinMax(lo, hi) == 0) {
        // With a factor of 2, an extent of -3 to 5 design units becomes -2 to 3: lower edges round
        // down and upper edges up, so the whole extent stays inside.
        header.left = static_cast<int32_t>(std::floor(lo.x / stitchFactor));
        header.bottom = static_cast<int32_t>(std::floor(lo.y / stitchFactor));
        header.right = static_cast<int32_t>(std::ceil(hi.x / stitchFactor));
        header.top = static_cast<int32_t>(std::ceil(hi.y / stitchFactor));
        width = (hi.x - lo.x) * design.getUnitsToMillimetres();
        height = (hi.y - lo.y) * design.getUnitsToMillimetres();
    } else {
        header.left = header.bottom = header.right = header.top = 0;
    }
    // The longer side in millimetres, for the browser's size column.
    header.orientation = width > height ? 1 : 0;
    // One side is stored and the other left 0: 50 x 30 mm gives orientation 1 and widthSize 50.
    // Equal sides count as orientation 0 and store the height.
    header.heightSize = header.orientation == 0 ? static_cast<float>(height) : 0.0f;
    header.widthSize = header.orientation == 1 ? static_cast<float>(width) : 0.0f;
    header.stitchCount = design.getStcDesign().getStcNumber();
    int changes = design.getStcDesign().getNumColorChanges();
    // Two changes part three colours; without stitches there is no colour at all.
    header.colourCount = header.stitchCount > 0 ? changes + 1 : 0;
    clearStatusLine(0);
    return 1;
}

int renderDesignThumbnailBitmap(imaging::Image& picture, const PStcDesign& stitches, const ThreadPalette& palette,
                                const PString& caption) {
    const bool band = !caption.isEmpty();
    const int w = kThumbnailSide, h = band ? 160 : 200, c = band ? 40 : 0;
    GMemoryDevice device(w, h + c);
    // With a band the stitches are mapped into the upper 160 rows, so the 40 rows below stay free
    // for the caption.
    device.setDeviceArea(RECT{0, 0, w, h});
    PCoord<short> lo, hi;
    if (stitches.getExtent(lo, hi)) {
        fitWindow(device, w, h, DPoint(lo.x, lo.y), DPoint(hi.x, hi.y));
        drawStitchLines(device, stitches, palette);
    }
    if (band) {
        GFont font(28, 0);
        device.setFont(font);
        device.setTextColor(RGB(0, 0, 0));
        device.setBackgroundMode(1);
        device.drawText(caption, RECT{0, h + 5, w, h + c}, DT_CENTER);
    }
    picture = device.getImage();
    return picture.isValid() ? 0 : 1;
}

int writeDesignThumbnail(const PString& path, const PStcDesign& stitches, const ThreadPalette& palette, int force,
                         int caption) {
    std::filesystem::path target(hostPath(path));
    target.replace_extension(".wcn");
    std::error_code ec;
    // The caller cannot tell this 1 from a failed write. An error while asking counts as no
    // existing preview, so the write goes ahead.
    if (!force && std::filesystem::exists(target, ec)) return 1;
    // The caption shows the design file's own name with its extension, not the preview's.
    PString name(std::filesystem::path(hostPath(path)).filename().string());
    imaging::Image image;
    if (renderDesignThumbnailBitmap(image, stitches, palette, caption ? name : PString()) != 0) return 1;
    imaging::octreeReduce(image, 256);
    if (imaging::savePcxFile(target.string(), image)) return 0;
    std::filesystem::remove(target, ec);
    return 1;
}
