// The applique cut lines as a cutting plotter takes them: every outline of a
// cut-run segment flattened to a polyline, written as a drawing or a plot.
#include "brevin/PTGDxf.h"
#include "core/SafeFile.h"
#include "fosmere/PDesign.h"
#include "win32/files.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kCutRunClient = 12;
// Flattening tolerance in design units.
constexpr double kCutRunFlatTolerance = 0.5;
// HP-GL plotter units per millimetre.
constexpr double kPlotUnitsPerMillimetre = 40.0;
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

std::string plotText(const std::vector<DxfPolyline>& lines, const DPoint& lo, double toMm) {
    auto unit = [&](double v, double origin) {
        return static_cast<long>(std::lround((v - origin) * toMm * kPlotUnitsPerMillimetre));
    };
    std::string out = "IN;SP1;";
    char buf[64];
    for (const DxfPolyline& line : lines) {
        std::snprintf(buf, sizeof buf, "PU%ld,%ld;PD", unit(line.points[0].x, lo.x), unit(line.points[0].y, lo.y));
        out += buf;
        auto emit = [&](const DPoint& p, bool first) {
            std::snprintf(buf, sizeof buf, "%s%ld,%ld", first ? "" : ",", unit(p.x, lo.x), unit(p.y, lo.y));
            out += buf;
        };
        for (size_t i = 1; i < line.points.size(); ++i) emit(line.points[i], i == 1);
        // A closed outline ends where it began, once.
        if (line.closed && !(line.points.back() == line.points.front())) emit(line.points[0], false);
        out += ";\n";
    }
    out += "PU;SP0;\n";
    return out;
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
        text = plotText(lines, lo, toMm);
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
