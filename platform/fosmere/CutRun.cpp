// The applique cut lines as a cutting plotter takes them: every outline of a
// cut-run segment flattened to a polyline, written as a drawing or a plot.
#include "brevin/HpglPlot.h"
#include "brevin/PTGDxf.h"
#include "core/SafeFile.h"
#include "fosmere/PDesign.h"
#include "win32/files.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr int kCutRunClient = 12;
// Flattening tolerance in design units.
constexpr double kCutRunFlatTolerance = 0.5;
// Nesting of groups followed; deeper members are not cut lines of a design
// a person made.
constexpr int kCutRunMaxGroupDepth = 64;

bool cutRunFinite(const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void collectCutLines(const GenericSegment* segment, std::vector<DxfPolyline>& lines, int depth) {
    if (!segment || depth > kCutRunMaxGroupDepth) return;
    if (segment->isGroupSeg()) {
        const auto* group = static_cast<const PGroupSeg*>(segment);
        for (int i = 0; i < group->getNumMembers(); ++i) collectCutLines(group->getMember(i), lines, depth + 1);
        return;
    }
    const auto* path = dynamic_cast<const PathSeg*>(segment);
    if (!path || path->getStitchClientType() != kCutRunClient) return;
    for (const auto& p : path->getSimplePaths()) {
        if (!p.get() || p->numTriples() < 2) continue;
        DxfPolyline line;
        line.closed = p->isClosedSimplePath();
        for (const DPoint& q : p->getCurve().getPolyline(kCutRunFlatTolerance))
            if (cutRunFinite(q)) line.points.push_back(q);
        if (line.points.size() > 1) lines.push_back(std::move(line));
    }
}

}  // namespace

int UnifiedDesign::generateCutRun(const PString& path, CutRunFormat format) const {
    std::vector<DxfPolyline> lines;
    for (int i = 0; i < numSegs(); ++i) collectCutLines(segment(i), lines, 0);
    if (lines.empty()) return 1;
    DPoint lo = lines[0].points[0], hi = lo;
    for (const DxfPolyline& line : lines)
        for (const DPoint& p : line.points) {
            lo.x = std::min(lo.x, p.x), lo.y = std::min(lo.y, p.y);
            hi.x = std::max(hi.x, p.x), hi.y = std::max(hi.y, p.y);
        }
    const double unitFactor = getUnitFactor() > 0 ? getUnitFactor() : 1.0;
    const double toMm = 1.0 / (10.0 * unitFactor);
    std::string text;
    if (format == CutRunHpgl) {
        writeHPGLPlot(text, lines, lo, toMm);
    } else {
        // A sheet just the lines' size, so that they start at its corner.
        const double width = (hi.x - lo.x) * toMm, height = (hi.y - lo.y) * toMm;
        if (!(width < 2e9 && height < 2e9)) return 2;
        double placeX = 0, placeY = 0;
        writeDXFHeader(text, lo, hi, unitFactor, static_cast<int>(std::ceil(width)),
                       static_cast<int>(std::ceil(height)), placeX, placeY);
        for (const DxfPolyline& line : lines) writeDXFPolyline(text, line, unitFactor, placeX, placeY);
        writeDXFTrailer(text);
    }
    return platform::files::writeFileSafely(platform::files::hostPath(path.str()), text) ? 0 : 2;
}
