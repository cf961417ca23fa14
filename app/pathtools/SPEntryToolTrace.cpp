// Backdrop tracing of the entry engine: a click while tracing turns the
// colour region of the backdrop picture under it into paths.
#include "autotrace/CentreLineTracer.h"
#include "autotrace/TraceImage.h"
#include "corrith/corrith.h"
#include "designwin/DesignWin.h"
#include "fosmere/PBackdrop.h"
#include "hestor/PProfile.h"
#include "imaging/Image.h"
#include "kestrow/GMemoryDevice.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "pathtools/SPEntryTool.h"
#include "win32/dibsection.h"
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int kTraceOutlinesText = 4630, kTraceCentreLinesText = 4631;
constexpr int kTraceStatusLine = 2;
constexpr const char* kTraceSection = "Workstation Context";

// A curve as the vertex triples of a path: each piece's start with the
// handles on either side; an open path ends on the last piece's end.
std::unique_ptr<SimplePath> pathOfCurve(const PBezierCurve& curve, bool closed,
                                        const std::function<DPoint(const DPoint&)>& toDesign) {
    const std::vector<PBezier>& pieces = curve.getSegments();
    if (pieces.empty()) return nullptr;
    auto path = std::make_unique<SimplePath>();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const PBezier& before = pieces[i == 0 ? pieces.size() - 1 : i - 1];
        const DPoint vertex = toDesign(pieces[i][0]);
        const DPoint in = (i == 0 && !closed) ? vertex : toDesign(before[2]);
        path->addTriple(SimplePathVertexTriple(in, vertex, toDesign(pieces[i][1])));
    }
    if (!closed) {
        const PBezier& last = pieces.back();
        path->addTriple(SimplePathVertexTriple(toDesign(last[2]), toDesign(last[3]), toDesign(last[3])));
    }
    path->setClosed(closed ? 1 : 0);
    return path;
}

}  // namespace

void SPEntryTool::loadTraceOptions() {
    // The workstation's keys; without them the tracer's defaults.
    const TraceParameters defaults;
    IConsoleApp* app = getConsoleApp();
    PProfile* profile = app ? app->getConfigProfile() : nullptr;
    auto value = [&](const char* key, int fallback) {
        return profile ? profile->getIntVal(kTraceSection, key, fallback) : fallback;
    };
    // Values from the settings file are taken within what the tracer can use.
    traceOptions_.tolerancePercent = std::clamp(value("TraceTolerance", defaults.tolerancePercent), 0, 100);
    traceOptions_.allContours = value("TraceAllContours", 1) ? 1 : 0;
    traceOptions_.curveSettings[2] = std::clamp(value("TraceCurveSmoothing", defaults.curveSmoothing), 1, 100);
}

void SPEntryTool::toggleTrace(int kind) {
    if (kind != TraceOutlines && kind != TraceCentreLines) return;
    traceKind_ = traceKind_ == kind ? NoTrace : kind;
    if (traceKind_ != NoTrace) loadTraceOptions();
    if (traceKind_ == NoTrace)
        shown_ = keyHints_;
    else
        shown_ = getStringResManager()->get(traceKind_ == TraceOutlines ? kTraceOutlinesText : kTraceCentreLinesText);
    statusln(shown_.c_str(), kTraceStatusLine);
}

int SPEntryTool::takeTracedColour(GColor& colour) {
    if (!hasTracedColour_) return 0;
    hasTracedColour_ = 0;
    colour = tracedColour_;
    return 1;
}

int SPEntryTool::traceBackdrop(DesignWin* window, const DPoint& point) {
    if (!window || traceKind_ == NoTrace) return 0;
    const int n = traceOptions_.pictureIndex;
    PBackdrop* backdrop = window->getBackdrop();
    if (n < 0 || !backdrop || !backdrop->isLoaded() || !backdrop->isVisible() || !backdrop->image()) return 0;
    const int pictureWidth = backdrop->image()->bitmap().getWidth();
    const int pictureHeight = backdrop->image()->bitmap().getHeight();
    if (pictureWidth <= 0 || pictureHeight <= 0) return 0;
    // Design units per picture pixel, and where the picture's bottom-left
    // corner lies, in picture pixels.
    const GRect placed = backdrop->getScaledMinMax();
    const double cx = (placed.right - placed.left) / pictureWidth;
    const double cy = (placed.top - placed.bottom) / pictureHeight;
    if (!(std::fabs(cx) >= 1e-9 && std::fabs(cy) >= 1e-9)) return 0;
    const double offX = placed.left / cx, offY = placed.bottom / cy;

    TraceParameters parameters;
    parameters.tolerancePercent = traceOptions_.tolerancePercent;
    parameters.reserved6 = traceOptions_.curveSettings[0];
    parameters.reserved5 = traceOptions_.curveSettings[1];
    parameters.curveSmoothing = traceOptions_.curveSettings[2];

    ColourCurveSet result;
    std::function<DPoint(const DPoint&)> toDesign;
    bool closed = true;
    if (traceKind_ == TraceOutlines) {
        TraceImage image;
        GMemoryDevice device(1, 1);
        if (loadBackdropTraceImage(&image, backdrop, n, &device) != kTraceDone || !image.hasPixels()) return 0;
        // The trace image's pixels are scaleX picture pixels wide; its rows
        // run up from the picture's bottom.
        const double ccx = cx * image.scaleX, ccy = cy * image.scaleY;
        const double ox = offX / image.scaleX, oy = offY / image.scaleY;
        const int start[2] = {static_cast<int>(std::floor(point.x / ccx - ox)),
                              static_cast<int>(std::floor(point.y / ccy - oy))};
        const int answer = traceOptions_.allContours ? traceRegionOutlineAllContours(image, start, parameters, result)
                                                     : traceRegionOutline(image, start, parameters, result);
        if (answer != kTraceDone) return 0;
        toDesign = [=](const DPoint& p) { return DPoint((p.x + ox) * ccx, (p.y + oy) * ccy); };
    } else {
        // Centre lines are traced on the picture itself, top row first as the
        // tracer counts rows, in a bottom-up bitmap.
        const imaging::Image picture = backdrop->picture();
        if (!picture.isValid()) return 0;
        const int w = picture.width, h = picture.height;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* memory = nullptr;
        HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
        if (!section) return 0;
        auto* rows = static_cast<uint32_t*>(memory);
        for (int y = 0; y < h; ++y)
            std::copy_n(picture.pixels.begin() + size_t(y) * w, w, rows + size_t(h - 1 - y) * w);
        {
            CentreLineTracer tracer(section, 96.0);
            const int x = static_cast<int>(std::floor(point.x / cx - offX));
            const int fromBottom = static_cast<int>(std::floor(point.y / cy - offY));
            tracer.traceFrom(x, h - 1 - fromBottom, traceOptions_.tolerancePercent, false);
            result = tracer.curves;
        }
        DeleteObject(section);
        // Raster points are pixel column + 1 and row from the top + 1.
        toDesign = [=](const DPoint& p) { return DPoint((p.x - 0.5 + offX) * cx, (h - p.y + 0.5 + offY) * cy); };
        closed = false;
    }
    int made = 0;
    for (const PBezierCurve& curve : result.curves)
        if (std::unique_ptr<SimplePath> path = pathOfCurve(curve, closed, toDesign)) {
            traced_.push_back(std::move(path));
            ++made;
        }
    if (made) {
        tracedColour_ = result.colour;
        hasTracedColour_ = 1;
    }
    return made;
}
