#include "rastock/generate.h"
#include "fosmere/PFilterMap.h"
#include "rastock/rastock.h"
#include "tamsic/Sequins.h"
#include "tamsic/tamsic.h"
#include "umbrel/SequinPoints.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr double kFlatness = 0.05;

enum ClientType {
    Tatami = 0,
    ComplexFill = 1,
    Steil = 2,
    Run = 8,
    Artwork = 9,
    Manual = 13,
    Sequin = 22,
    ManualSequin = 31
};

struct Params {
    double runLength;
    double spacing;
    double width;
};

// A generated point and its stitch flag.
struct Out {
    DPoint p;
    uint8_t flag;
};

std::vector<std::vector<DPoint>> generateOutlines(const PathSeg& seg) {
    std::vector<std::vector<DPoint>> out;
    for (const auto& p : seg.getSimplePaths()) {
        std::vector<DPoint> poly = p->getCurve().getPolyline(kFlatness);
        if (poly.size() >= 2) out.push_back(poly);
    }
    return out;
}

// Points at every step of arc length along the polyline, its end included.
void walk(const std::vector<DPoint>& poly, double step, std::vector<Out>& out, uint8_t firstFlag) {
    out.push_back({poly.front(), firstFlag});
    double carried = 0;
    for (size_t i = 1; i < poly.size(); ++i) {
        DPoint a = poly[i - 1], b = poly[i];
        double len = a.distance(b), at = step - carried;
        for (; at < len; at += step) out.push_back({a + (b - a) * (at / len), PSF_Normal});
        carried = len - (at - step);
    }
    if (out.back().p.distance(poly.back()) > 1e-9) out.push_back({poly.back(), PSF_Normal});
}

// Turns the polyline so that it starts at its vertex nearest to p (closed
// outlines only).
std::vector<DPoint> startNear(std::vector<DPoint> poly, const DPoint& p) {
    if (poly.size() < 3 || poly.front() != poly.back()) return poly;
    poly.pop_back();
    size_t best = 0;
    for (size_t i = 1; i < poly.size(); ++i)
        if (poly[i].squaredDistance(p) < poly[best].squaredDistance(p)) best = i;
    std::rotate(poly.begin(), poly.begin() + static_cast<long>(best), poly.end());
    poly.push_back(poly.front());
    return poly;
}

void run(const std::vector<std::vector<DPoint>>& polys, const GenericStitchClient* c, double step,
         std::vector<Out>& out) {
    for (size_t k = 0; k < polys.size(); ++k) {
        std::vector<DPoint> poly = k == 0 && c ? startNear(polys[k], c->getEntryPoint()) : polys[k];
        walk(poly, step, out, k == 0 ? PSF_Normal : PSF_Jump);
    }
}

void steil(const std::vector<DPoint>& poly, const Params& p, std::vector<Out>& out) {
    std::vector<Out> centre;
    walk(poly, p.spacing, centre, PSF_Normal);
    for (size_t i = 0; i < centre.size(); ++i) {
        DPoint a = centre[i == 0 ? 0 : i - 1].p, b = centre[i + 1 < centre.size() ? i + 1 : i].p;
        DPoint d = b - a;
        double len = std::hypot(d.x, d.y);
        DPoint normal = len > 0 ? DPoint(-d.y / len, d.x / len) : DPoint(0, 0);
        double side = (i % 2 == 0 ? 0.5 : -0.5) * p.width;
        out.push_back({centre[i].p + normal * side, PSF_Normal});
    }
}

void generateFill(const std::vector<std::vector<DPoint>>& polys, double angle, const Params& p, std::vector<Out>& out) {
    // Work in a frame where the rows are horizontal.
    std::vector<std::vector<DPoint>> r;
    double lo = 1e300, hi = -1e300;
    for (const auto& poly : polys) {
        r.emplace_back();
        for (const DPoint& q : poly) {
            DPoint t = q.rotate(-angle);
            r.back().push_back(t);
            lo = std::min(lo, t.y);
            hi = std::max(hi, t.y);
        }
        if (r.back().front() != r.back().back()) r.back().push_back(r.back().front());
    }
    int row = 0;
    DPoint last;
    bool any = false;
    for (double y = lo + p.spacing / 2; y < hi; y += p.spacing, ++row) {
        std::vector<double> xs;
        for (const auto& poly : r)
            for (size_t i = 1; i < poly.size(); ++i) {
                const DPoint &a = poly[i - 1], &b = poly[i];
                if ((a.y <= y) != (b.y <= y)) xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        std::sort(xs.begin(), xs.end());
        std::vector<std::pair<double, double>> spans;
        for (size_t i = 0; i + 1 < xs.size(); i += 2) spans.push_back({xs[i], xs[i + 1]});
        if (row % 2) {
            std::reverse(spans.begin(), spans.end());
            for (auto& s : spans) std::swap(s.first, s.second);
        }
        for (const auto& s : spans) {
            DPoint a(s.first, y), b(s.second, y);
            // A span that does not continue from the last one is another
            // region: travel there as a jump.
            uint8_t flag = any && last.distance(a) > 2.5 * p.spacing ? PSF_Jump : PSF_Normal;
            std::vector<Out> span;
            walk({a, b}, p.runLength, span, flag);
            for (Out& o : span) out.push_back({o.p.rotate(angle), o.flag});
            last = b;
            any = true;
        }
    }
}
// The underlay a segment's pages tick, sewn before its top stitches: runs
// along the outline (contour), sparse rows along, across or crossing the
// top rows (parallel, perpendicular, lattice, the zig-zag of an area), and
// a narrow, open zig-zag or a run down both sides of a steil. Lengths and
// densities the pages hold win over the usual ones (millimetres).
struct UnderlayPages {
    const StitchClientBase* client;
    const GenericStitchClient* generic;
    double perMm;
    bool ticked(const PLabel& box) const {
        return generic && client->getSetting(box) && generic->getNumber(box, 0) == 1;
    }
    // A length or density the pages hold, in design units; a design file's
    // value too small to sew (below a tenth of a millimetre) counts as that
    // tenth, so that the passes always end.
    double mm(const PLabel& label, double usual) const {
        const double v = generic && client->getSetting(label) ? generic->getNumber(label, 0) : 0;
        return (v > 0 && std::isfinite(v) ? std::max(v, 0.1) : usual) * perMm;
    }
};

// Sews a pass after what was sewn before it: a pass that starts away from
// where the last one ended is reached by a jump, not a stitch across.
void append(std::vector<Out>& out, const std::vector<Out>& pass, double jumpOver) {
    if (pass.empty()) return;
    const size_t first = out.size();
    out.insert(out.end(), pass.begin(), pass.end());
    if (first > 0 && out[first - 1].p.distance(out[first].p) > jumpOver) out[first].flag = PSF_Jump;
}

void areaUnderlay(const std::vector<std::vector<DPoint>>& polys, double angle, const UnderlayPages& pages,
                  std::vector<Out>& out) {
    const double jumpOver = 2.0 * pages.perMm;
    if (pages.ticked(gUnderlayContour)) {
        const double step = pages.mm(gContourStcLength, 2.5);
        for (const auto& poly : polys) {
            std::vector<Out> pass;
            walk(poly, step, pass, PSF_Normal);
            append(out, pass, jumpOver);
        }
    }
    const auto rows = [&](double at, const PLabel& length, const PLabel& density, double usualDensity) {
        std::vector<Out> pass;
        generateFill(polys, at, Params{pages.mm(length, 3.0), pages.mm(density, usualDensity), 0}, pass);
        append(out, pass, jumpOver);
    };
    if (pages.ticked(gUnderlayParallel)) rows(angle, gParallelStcLength, gParallelDensity, 2.0);
    if (pages.ticked(gUnderlayPerpendicular))
        rows(angle + M_PI / 2, gPerpendicularStcLength, gPerpendicularDensity, 2.0);
    if (pages.ticked(gUnderlayZigZag)) rows(angle + M_PI / 2, gZigZagStcLength, gZigZagDensity, 2.0);
    if (pages.ticked(gUnderlayLattice)) {
        rows(angle + M_PI / 4, gLatticeStcLength, gLatticeDensity, 3.0);
        rows(angle - M_PI / 4, gLatticeStcLength, gLatticeDensity, 3.0);
    }
}

void steilUnderlay(const std::vector<DPoint>& centre, const Params& top, const UnderlayPages& pages,
                   std::vector<Out>& out) {
    // Underlay keeps inside the column's edges.
    const double inner = 0.8 * top.width;
    if (pages.ticked(gUnderlayContour)) {
        // Down one side and back up the other.
        std::vector<DPoint> there, back;
        for (size_t i = 0; i < centre.size(); ++i) {
            const DPoint a = centre[i == 0 ? 0 : i - 1], b = centre[i + 1 < centre.size() ? i + 1 : i];
            const DPoint d = b - a;
            const double len = std::hypot(d.x, d.y);
            const DPoint normal = len > 0 ? DPoint(-d.y / len, d.x / len) : DPoint(0, 0);
            there.push_back(centre[i] + normal * (0.5 * inner));
            back.push_back(centre[i] - normal * (0.5 * inner));
        }
        std::reverse(back.begin(), back.end());
        const double step = pages.mm(gContourStcLength, 2.5);
        std::vector<Out> pass;
        walk(there, step, pass, PSF_Normal);
        walk(back, step, pass, PSF_Normal);
        append(out, pass, 2.0 * pages.perMm);
    }
    if (pages.ticked(gUnderlayZigZag)) {
        std::vector<Out> pass;
        steil(centre, Params{0, pages.mm(gZigZagDensity, 2.0), inner}, pass);
        append(out, pass, 2.0 * pages.perMm);
    }
}
}  // namespace

namespace {
// A choice setting's index, 0 when the client has no such setting.
int sequinChoice(const StitchClientBase& c, const PLabel& label) {
    const PSetting* s = c.getSetting(label);
    return s ? s->getSelectedInd() : 0;
}

// What places a sequin path's automatic sequins: each sub-path's triples
// and closed flag, then the settings the generation reads.
std::vector<double> sequinSourceOf(const PathSeg& seg, const GenericStitchClient& c, double tenthsPerUnit) {
    std::vector<double> source{tenthsPerUnit};
    for (const auto& p : seg.getSimplePaths()) {
        source.push_back(p->isClosedSimplePath());
        source.push_back(p->numTriples());
        for (const SimplePathVertexTriple& t : p->getTripleList())
            for (const DPoint& q : {t.in, t.vertex, t.out}) {
                source.push_back(q.x);
                source.push_back(q.y);
            }
    }
    for (const PLabel* label : std::initializer_list<const PLabel*>{&gSequinTackDownDiameter, &gSequinSpacing,
                                                                    &gSequin2TackDownDiameter, &gSequin2Spacing})
        source.push_back(c.getNumber(*label, 0));
    for (const PLabel* label :
         std::initializer_list<const PLabel*>{&gSequinIsFixedSpacing, &gSequinIsFitToBox, &gSequinIsPositiveSpacing,
                                              &gSequinFitToLineType, &gSequinPattern})
        source.push_back(sequinChoice(c, *label));
    return source;
}

// Lays a sequin path's sequins along its sub-paths as the sequin path tool
// lays them (lengths of the settings in millimetres, the curves in tenths of
// a millimetre), into the client's automatic list.
void laySequinPathSequins(const PathSeg& seg, GenericStitchClient& c, double tenthsPerUnit) {
    SequinGeneration g;
    g.tackDownRadius1 = c.getNumber(gSequinTackDownDiameter, 0) * 10 * 0.5;
    g.spacing1 = c.getNumber(gSequinSpacing, 0) * 10;
    g.tackDownRadius2 = c.getNumber(gSequin2TackDownDiameter, 0) * 10 * 0.5;
    g.spacing2 = c.getNumber(gSequin2Spacing, 0) * 10;
    g.fixedSpacing = sequinChoice(c, gSequinIsFixedSpacing) == 1 ? 1 : 0;
    g.fitToBox = sequinChoice(c, gSequinIsFitToBox) == 1 ? 1 : 0;
    g.positiveSpacing = sequinChoice(c, gSequinIsPositiveSpacing) == 1 ? 1 : 0;
    g.fitToLineType = sequinChoice(c, gSequinFitToLineType);
    const bool anchors = g.fitToLineType == 4;
    std::shared_ptr<const PSequinPattern> pattern;
    if (const PSetting* p = c.getSetting(gSequinPattern)) pattern = gSequinPatternManager.lookup(p->getString());
    // The pattern runs on from one sub-path to the next.
    PSequinPatternState types(pattern.get(), 0);
    std::vector<SequinPoint> laid;
    int index = 0;
    for (const auto& p : seg.getSimplePaths()) {
        PBezierCurve curve = p->getCurve();
        const int at = index++;
        if (curve.numSegments() == 0) continue;
        curve.resize(tenthsPerUnit, tenthsPerUnit);
        SequinPointData first(curve.firstPos(), at, 0), last(curve.lastPos(), at, 0);
        first.dropCode = anchors ? SequinPointData::AnchorStart : SequinPointData::CurveStart;
        last.dropCode = anchors ? SequinPointData::AnchorEnd : SequinPointData::CurveEnd;
        std::vector<SequinPointData> out;
        recalculateSequinPoints({curve}, out, first, last, at, g, &types);
        for (const SequinPointData& d : out)
            if (d.isSequin())
                laid.push_back(SequinPoint{StitchClientGenericPoint(StitchClientPathPosition(
                                               at, SimplePathPosition(d.position.segment, d.position.t))),
                                           d.kind});
    }
    c.setSequinPoints(laid);
}

// The stitches of a sequin path: a run along each sub-path from sequin to
// sequin, and at each sequin a stitch into its centre and its drop (two
// drops where both sequins are stacked).
void sequinStitches(const PathSeg& seg, const std::vector<SequinPoint>& sequins, double runLength,
                    std::vector<Out>& out) {
    std::vector<const SimplePath*> paths;
    for (const auto& p : seg.getSimplePaths()) paths.push_back(p.get());
    std::vector<DPoint> centres;
    std::vector<unsigned char> kinds;
    for (const SequinPoint& q : sequins) {
        const StitchClientPathPosition& pos = q.point.getPos();
        if (pos.getIndex() < 0 || size_t(pos.getIndex()) >= paths.size() || !paths[size_t(pos.getIndex())]) continue;
        DPoint p;
        if (paths[size_t(pos.getIndex())]->locatePosition(pos.getPosition(), p) != 0) continue;
        centres.push_back(p);
        kinds.push_back(q.kind);
    }
    for (size_t i = 0; i < centres.size(); ++i) {
        if (i > 0) {
            std::vector<Out> between;
            walk({centres[i - 1], centres[i]}, runLength, between, PSF_Normal);
            if (between.size() > 2) out.insert(out.end(), between.begin() + 1, between.end() - 1);
        }
        out.push_back({centres[i], PSF_Normal});
        out.push_back({centres[i], PSF_DropSequin});
        if (kinds[i] == SequinPointData::Sequin12 || kinds[i] == SequinPointData::Sequin21)
            out.push_back({centres[i], PSF_DropSequin});
    }
}
}  // namespace

const PLabel& runLengthLabel() {
    static const PLabel label(9001, "Run Length");
    return label;
}
const PLabel& rowSpacingLabel() {
    static const PLabel label(9002, "Row Spacing");
    return label;
}
const PLabel& steilWidthLabel() {
    static const PLabel label(9003, "Steil Width");
    return label;
}
const PLabel& scaleWidthLabel() {
    static const PLabel label(9004, "Scale Width");
    return label;
}

int generateSegmentStitches(PathSeg& seg) {
    if (seg.getStitchClients().isEmpty()) return 1;
    StitchClientBase* client = seg.getStitchClients()[0];
    auto* generic = dynamic_cast<const GenericStitchClient*>(client);
    int type = client->getClientType();
    Params p{25, 4, 30};
    if (generic) {
        p.runLength = generic->getNumber(runLengthLabel(), p.runLength);
        p.spacing = generic->getNumber(rowSpacingLabel(), p.spacing);
        p.width = generic->getNumber(steilWidthLabel(), p.width);
    }
    // What the segment's settings pages show wins: lengths in millimetres,
    // turned into design units (tenths of a millimetre in stitch units).
    GenericSegDesign* owner = seg.getGenericSegDesign();
    const double perMm = 10.0 * (owner ? owner->getStitchFactor() : 1.0);
    auto fromPage = [&](const PLabel& label, double& into) {
        const double mm = client->getSetting(label) && generic ? generic->getNumber(label, 0) : 0;
        if (mm > 0 && std::isfinite(mm)) into = mm * perMm;
    };
    const UnderlayPages pages{client, generic, perMm};
    // A stitch length the pages hold counts only while its box is ticked.
    auto overridden = [&](const PLabel& box, const PLabel& length) {
        if (pages.ticked(box)) fromPage(length, p.runLength);
    };
    double angle = generic ? generic->getFillAngle() : 0;
    switch (type) {
    case Run: fromPage(gStitchLength, p.runLength); break;
    case Steil:
        fromPage(gTatamiDensity, p.spacing);
        fromPage(gSteilWidth, p.width);
        break;
    case Tatami:
        fromPage(gTatamiDensity, p.spacing);
        overridden(gTatamiIsStitchLengthOverridden, gTatamiOverriddenStitchLength);
        break;
    case ComplexFill: {
        fromPage(gFillDensity, p.spacing);
        overridden(gIsStitchLengthOverridden, gOverriddenStitchLength);
        // The angle the page shows (degrees) is the rows' angle.
        const double degrees =
            client->getSetting(gFillStitchAngle) && generic ? generic->getNumber(gFillStitchAngle, NAN) : NAN;
        if (std::isfinite(degrees)) angle = degrees * M_PI / 180.0;
        break;
    }
    case Sequin:
    case ManualSequin: fromPage(gSequinRunStitchLength, p.runLength); break;
    default: break;
    }
    // Spacings that are not positive would never end: take the defaults.
    if (!(p.runLength > 0) || !std::isfinite(p.runLength)) p.runLength = 25;
    if (!(p.spacing > 0) || !std::isfinite(p.spacing)) p.spacing = 4;
    if (type == Manual) {
        seg.setOutOfDate(0);
        return 0;
    }
    std::vector<std::vector<DPoint>> polys = generateOutlines(seg);
    if (polys.empty()) return 1;
    std::vector<Out> out;
    uint16_t mark = 0;
    switch (type) {
    case Artwork: break;
    case Run: run(polys, generic, p.runLength, out); break;
    case Steil: {
        steilUnderlay(polys.front(), p, pages, out);
        std::vector<Out> top;
        steil(polys.front(), p, top);
        append(out, top, 2.0 * perMm);
        break;
    }
    case Tatami:
    case ComplexFill: {
        areaUnderlay(polys, angle, pages, out);
        // The top rows are sewn as they would be alone, after the underlay.
        std::vector<Out> top;
        generateFill(polys, angle, p, top);
        append(out, top, 2.0 * perMm);
        break;
    }
    case Sequin:
    case ManualSequin:
        if (auto* sequins = dynamic_cast<GenericStitchClient*>(client)) {
            const double factor = owner ? owner->getStitchFactor() : 1.0;
            const double tenthsPerUnit = factor > 1e-9 && std::isfinite(factor) ? 1.0 / factor : 1.0;
            if (!sequins->isManualSequin()) {
                // Laid again only when what places them changed; a list read
                // from a file is kept and its source taken as it stands.
                std::vector<double> source = sequinSourceOf(seg, *sequins, tenthsPerUnit);
                if (source != sequins->getSequinSource() &&
                    !(sequins->getSequinSource().empty() && !sequins->getSequinPoints().empty()))
                    laySequinPathSequins(seg, *sequins, tenthsPerUnit);
                sequins->setSequinSource(std::move(source));
            }
            sequinStitches(seg, sequins->getEditedSequinPoints(), p.runLength, out);
            break;
        }
        run(polys, generic, p.runLength, out);
        mark = PSM_Placeholder;
        break;
    default: run(polys, generic, p.runLength, out); mark = PSM_Placeholder;
    }
    GenericSegDesign* design = seg.getGenericSegDesign();
    double factor = design ? design->getStitchFactor() : 1.0;
    // Needles count from 1 and a stitch's colour is its thread's place in
    // the palette, counted from 0: the stitches show in the thread the
    // outline shows.
    const auto colour = static_cast<uint8_t>(std::clamp(PFilterMap::getThread(&seg), 0, 255));
    std::vector<PStitch> stitches;
    for (const Out& o : out) {
        int clamped = 0;
        PStitch s(clampStitchCoordinate(o.p.x / factor, clamped), clampStitchCoordinate(o.p.y / factor, clamped),
                  o.flag, colour);
        if (mark) s.setMark(mark, 1);
        stitches.push_back(s);
    }
    if (!stitches.empty()) stitches.front().setMark(PSM_Begin, 1);
    seg.setStitches(stitches);
    seg.markStitchesModified(0);
    seg.setOutOfDate(0);
    return 0;
}

int generateDesignStitches(UnifiedDesign& design) {
    design.setStitchesGenerating(1);
    int count = 0;
    for (int i = 0; i < design.numSegs(); ++i) {
        GenericSegment* s = design.segment(i);
        if (!s->isOutOfDate()) continue;
        if (s->isPathSeg() && generateSegmentStitches(static_cast<PathSeg&>(*s)) == 0) ++count;
        // Lettering sews its letters anew.
        if (s->isTextSeg() && static_cast<PGTextBase&>(*s).generateTextStitches() == 0) ++count;
    }
    design.updateStitchDesign();
    design.setStitchesGenerating(0);
    return count;
}
