#include "designwin/DesignThumbnail.h"
#include "firrow/DozHeader.h"
#include "fosmere/PDesign.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kWhite = 0xFFFFFFu;

// Maps a box onto a side x side picture with the aspect kept and the box
// centred; y grows upwards in the design and downwards in the picture.
struct Fit {
    double scale = 1, ox = 0, oy = 0;
    int side = kThumbnailSide;
    Fit(const DPoint& lo, const DPoint& hi, int s) : side(s) {
        double w = std::max(hi.x - lo.x, 1e-9), h = std::max(hi.y - lo.y, 1e-9);
        scale = (side - 1) / std::max(w, h);
        ox = lo.x - ((side - 1) / scale - w) / 2;
        oy = hi.y + ((side - 1) / scale - h) / 2;
    }
    int px(double x) const { return static_cast<int>(std::lround((x - ox) * scale)); }
    int py(double y) const { return static_cast<int>(std::lround((oy - y) * scale)); }
};

void blank(imaging::Image& picture, int side) {
    picture.width = side;
    picture.height = side;
    picture.pixels.assign(static_cast<size_t>(side) * static_cast<size_t>(side), kWhite);
}

void line(imaging::Image& p, int x0, int y0, int x1, int y1, uint32_t colour) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
    for (;;) {
        if (x0 >= 0 && y0 >= 0 && x0 < p.width && y0 < p.height)
            p.pixels[static_cast<size_t>(y0) * static_cast<size_t>(p.width) + static_cast<size_t>(x0)] = colour;
        if (x0 == x1 && y0 == y1) return;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// The picture's pixel of a thread colour (0x00BBGGRR) as 0x00RRGGBB.
uint32_t pixelOf(COLORREF c) { return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF); }

bool moves(const PStitch& s) { return s.flags == PSF_Normal || s.flags == PSF_Slow || s.flags == PSF_Fast; }

}  // namespace

int renderStitchThumbnail(const PStcDesign& stitches, const ThreadPalette& palette, imaging::Image& picture,
                          int& colourChanges, int& stitchCount, int side) {
    colourChanges = 0;
    stitchCount = 0;
    if (stitches.isEmpty()) return 0;
    PCoord<short> lo, hi;
    stitches.getExtent(lo, hi);
    Fit fit(DPoint(lo.x, lo.y), DPoint(hi.x, hi.y), side);
    blank(picture, side);
    const PStitch* last = nullptr;
    for (const PStitch& s : stitches.getStitches()) {
        if (last && moves(s)) {
            COLORREF c = s.getColor() < palette.length() ? palette[s.getColor()].colour : 0;
            line(picture, fit.px(last->x), fit.py(last->y), fit.px(s.x), fit.py(s.y), pixelOf(c));
        }
        last = &s;
    }
    colourChanges = stitches.getNumColorChanges();
    stitchCount = stitches.getStcNumber();
    return 1;
}

void drawDesignThumbnail(const PDesign& design, imaging::Image& picture, int side) {
    blank(picture, side);
    DPoint lo, hi;
    if (design.getEntireMinMax(lo, hi) != 0) return;
    Fit fit(lo, hi, side);
    auto drawSegment = [&](const GenericSegment& seg, auto& self) -> void {
        if (seg.isGroupSeg()) {
            auto& group = static_cast<const PGroupSeg&>(seg);
            for (int i = 0; i < group.getNumMembers(); ++i) self(*group.getMember(i), self);
            return;
        }
        if (seg.isPathSeg()) {
            for (const auto& path : static_cast<const PathSeg&>(seg).getSimplePaths()) {
                const auto& t = path->getTripleList();
                for (size_t i = 1; i < t.size(); ++i)
                    line(picture, fit.px(t[i - 1].vertex.x), fit.py(t[i - 1].vertex.y), fit.px(t[i].vertex.x),
                         fit.py(t[i].vertex.y), 0);
                if (path->isClosedSimplePath() && t.size() > 2)
                    line(picture, fit.px(t.back().vertex.x), fit.py(t.back().vertex.y), fit.px(t[0].vertex.x),
                         fit.py(t[0].vertex.y), 0);
            }
            if (!static_cast<const PathSeg&>(seg).getSimplePaths().isEmpty()) return;
        }
        const auto& st = seg.getStitches();
        double f = design.getStitchFactor();
        for (size_t i = 1; i < st.size(); ++i)
            if (moves(st[i]))
                line(picture, fit.px(st[i - 1].x * f), fit.py(st[i - 1].y * f), fit.px(st[i].x * f),
                     fit.py(st[i].y * f), 0);
    };
    for (int i = 0; i < design.numSegs(); ++i) drawSegment(*design.segment(i), drawSegment);
}

int fillDesignHeaderExtents(int segmentCount, const UnifiedDesign& design, DozHeader& header, double stitchFactor) {
    if (!(stitchFactor > 0)) return 0;
    (void)segmentCount;
    DPoint lo, hi;
    if (design.getEntireMinMax(lo, hi) == 0) {
        header.left = static_cast<int32_t>(std::floor(lo.x / stitchFactor));
        header.bottom = static_cast<int32_t>(std::floor(lo.y / stitchFactor));
        header.right = static_cast<int32_t>(std::ceil(hi.x / stitchFactor));
        header.top = static_cast<int32_t>(std::ceil(hi.y / stitchFactor));
    } else {
        header.left = header.bottom = header.right = header.top = 0;
    }
    header.stitchCount = design.getStcDesign().getStcNumber();
    int changes = design.getStcDesign().getNumColorChanges();
    header.colourCount = header.stitchCount > 0 ? changes + 1 : 0;
    return 1;
}
