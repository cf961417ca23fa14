#include "editcmds/OutlinePictures.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PFilterMap.h"
#include "imaging/Image.h"
#include "kestrow/GDevice.h"
#include "kestrow/GMemoryDevice.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <utility>

namespace {

// A device without a picture that keeps the lines drawn on it, joined into
// runs, each with its pen's colour.
class LineCollector : public GDevice {
public:
    struct Run {
        GColor colour;
        std::vector<DPoint> points;
    };
    std::vector<Run> runs;

protected:
    void figureDrawn(const GFigure& figure) override {
        if (figure.kind != GFigure::kLine || figure.logical.size() < 2) return;
        const DPoint& from = figure.logical.front();
        if (runs.empty() || runs.back().colour != figure.pen.getColor() || !(runs.back().points.back() == from))
            runs.push_back(Run{figure.pen.getColor(), {from}});
        for (size_t i = 1; i < figure.logical.size(); ++i) runs.back().points.push_back(figure.logical[i]);
    }
};

// Draws the segments as the canvas draws their outlines: each in its
// thread's colour, black where the palette has no such thread.
void drawSegments(GDevice& device, const PDesign& design, const std::vector<const GenericSegment*>& segments) {
    const ThreadPalette& palette = design.getPalette();
    for (const GenericSegment* s : segments) {
        if (!s) continue;
        const int thread = PFilterMap::getThread(s);
        const GColor colour = thread >= 0 && thread < palette.length() ? GColor(palette[thread].colour) : GColor::Black;
        device.setPen(GPen(colour));
        s->draw(device, design.getStitchFactor(), 0);
    }
}

// A number for the SVG: three decimals, a point whatever the locale.
std::string outlinePicturesNumber(double v) {
    char buf[64];
    if (std::abs(v) < 0.0005) v = 0;
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    return std::string(buf, r.ptr);
}

std::string hexColour(const GColor& c) {
    static const char* digits = "0123456789abcdef";
    std::string r = "#";
    for (uint8_t v : {c.getRed(), c.getGreen(), c.getBlue()}) {
        r += digits[v >> 4];
        r += digits[v & 15];
    }
    return r;
}

// The SVG of the runs: one path per run, in millimetres from the top-left
// corner of the box lo..hi, y downwards.
std::string svgOf(const std::vector<LineCollector::Run>& runs, const DPoint& lo, const DPoint& hi, double mmPerUnit) {
    const double widthMm = (hi.x - lo.x) * mmPerUnit, heightMm = (hi.y - lo.y) * mmPerUnit;
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      outlinePicturesNumber(widthMm) + "mm\" height=\"" + outlinePicturesNumber(heightMm) +
                      "mm\" viewBox=\"0 0 " + outlinePicturesNumber(widthMm) + " " + outlinePicturesNumber(heightMm) +
                      "\">\n";
    for (const LineCollector::Run& run : runs) {
        std::string d;
        for (size_t i = 0; i < run.points.size(); ++i) {
            const DPoint& p = run.points[i];
            if (i + 1 == run.points.size() && i > 1 && p == run.points.front()) {
                d += " Z";
                break;
            }
            d += (i == 0 ? "M " : " L ") + outlinePicturesNumber((p.x - lo.x) * mmPerUnit) + " " +
                 outlinePicturesNumber((hi.y - p.y) * mmPerUnit);
        }
        svg += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + hexColour(run.colour) + "\" stroke-width=\"0.1\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace

OutlinePictures makeOutlinePictures(const PDesign& design, const std::vector<const GenericSegment*>& segments) {
    OutlinePictures out;
    LineCollector lines;
    drawSegments(lines, design, segments);
    bool any = false;
    DPoint lo, hi;
    for (const LineCollector::Run& run : lines.runs)
        for (const DPoint& p : run.points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return out;
            if (!any) lo = hi = p;
            any = true;
            lo = DPoint(std::min(lo.x, p.x), std::min(lo.y, p.y));
            hi = DPoint(std::max(hi.x, p.x), std::max(hi.y, p.y));
        }
    if (!any) return out;
    const double mmPerUnit = design.getUnitsToMillimetres();
    const double widthMm = (hi.x - lo.x) * mmPerUnit, heightMm = (hi.y - lo.y) * mmPerUnit;

    out.svg = [runs = std::make_shared<const std::vector<LineCollector::Run>>(std::move(lines.runs)), lo, hi,
               mmPerUnit] { return svgOf(*runs, lo, hi, mmPerUnit); };

    // The PNG: the outlines drawn again at a fixed scale, a margin around.
    constexpr int kMargin = 4;
    const double longer = std::max(widthMm, heightMm);
    double pixelsPerMm = kOutlinePicturePixelsPerMm;
    if (longer * pixelsPerMm > kOutlinePictureMostPixels) pixelsPerMm = kOutlinePictureMostPixels / longer;
    const int w = static_cast<int>(std::ceil(widthMm * pixelsPerMm)),
              h = static_cast<int>(std::ceil(heightMm * pixelsPerMm));
    GMemoryDevice picture(w + 2 * kMargin + 1, h + 2 * kMargin + 1);
    picture.clear(RGB(255, 255, 255));
    picture.setDeviceArea(RECT{kMargin, kMargin, kMargin + std::max(w, 1), kMargin + std::max(h, 1)});
    // A straight line has no width or no height: the window is given one
    // unit there so that it maps at all.
    const double unitsWide = std::max(hi.x - lo.x, 1e-9), unitsHigh = std::max(hi.y - lo.y, 1e-9);
    picture.setWindow(lo.x, lo.x + unitsWide, hi.y, hi.y - unitsHigh);
    drawSegments(picture, design, segments);
    out.png = [image = std::make_shared<const imaging::Image>(picture.getImage())] {
        const std::vector<uint8_t> png = imaging::encodeImage(*image, imaging::ImageFileKind::Png);
        return std::string(png.begin(), png.end());
    };
    return out;
}
