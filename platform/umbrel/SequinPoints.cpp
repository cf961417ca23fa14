/*
 * Builds the records of a sequin path in two ways: by stepping along the measured length of each
 * curve, or by moving hand-placed points to the nearest place on a curve. Both replace the output
 * and set the caller's first and last records around what they lay. The first way uses a walk that
 * only goes forward, the second a grid that narrows the search. Generated types are drawn from the
 * source one by one, so the order of the draws decides which sequin falls where.
 */
#include "umbrel/SequinPoints.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

int SequinPointData::isSequin(int code) {
    return code == Drop || code == SinglePoint || code == AnchorStart || code == AnchorEnd ? 1 : 0;
}

namespace {
// Samples of arc length per segment: a place at a length is found between
// two samples without measuring the segment again.
constexpr int kSequinSamples = 32;

// A place reached along one curve, walked once from its start: each segment
// is measured once at a few parameters, and each later place starts from
// the segment the previous one was found in.
class SequinCurveWalk {
public:
    explicit SequinCurveWalk(const PBezierCurve& curve) : curve_(curve) {
        // A piece that is not finite keeps a table of zeros: it adds no length, and table indexes
        // still match segment numbers.
        for (const PBezier& b : curve.getSegments()) {
            std::array<double, kSequinSamples + 1> at{};
            if (b.isFinite())
                for (int i = 1; i <= kSequinSamples; ++i) at[size_t(i)] = b.length(double(i) / kSequinSamples);
            samples_.push_back(at);
            total_ += at.back();
        }
    }
    double total() const { return total_; }
    // The place at arc length s, no nearer the start than the last one.
    PBezierCurvePosition at(double s) {
        if (samples_.empty()) return PBezierCurvePosition();
        while (at_ + 1 < samples_.size() && s > done_ + samples_[at_].back()) done_ += samples_[at_++].back();
        const auto& table = samples_[at_];
        const double within = std::clamp(s - done_, 0.0, table.back());
        // The search starts at entry 1 so that i - 1 is a valid index.
        const auto upper = std::lower_bound(table.begin() + 1, table.end(), within);
        const size_t i = upper == table.end() ? size_t(kSequinSamples) : size_t(upper - table.begin());
        const double a = table[i - 1], b = table[i];
        // Interpolates between the two samples around the length: if entries 3 and 4 hold 3.0 and
        // 5.0, a length of 4.0 gives f = 0.5 and the parameter 3.5 / 32. Equal samples, as in a
        // piece without length, would divide by zero, so f is 0 there.
        const double f = b > a ? (within - a) / (b - a) : 0.0;
        return PBezierCurvePosition(static_cast<int>(at_), (double(i - 1) + f) / kSequinSamples);
    }
    DPoint pointAt(const PBezierCurvePosition& pos) const {
        DPoint p;
        curve_.locateCurvePosition(pos, p);
        return p;
    }

private:
    // Held by reference: the curve must outlive the walk.
    const PBezierCurve& curve_;
    std::vector<std::array<double, kSequinSamples + 1>> samples_;
    double total_ = 0;
    size_t at_ = 0;
    double done_ = 0;
};

SequinPointData sequinRecordAt(const SequinCurveWalk& walk, const PBezierCurvePosition& pos, int curveIndex, int type,
                               int code) {
    SequinPointData d(pos, curveIndex, static_cast<unsigned char>(type));
    d.point = walk.pointAt(pos);
    d.dropCode = code;
    return d;
}

int nextSequinType(SequinTypeSource* types) {
    if (!types) return SequinPointData::Sequin1;
    // The type is read before the source moves on, and a value out of range becomes Sequin1 but
    // still uses up its turn.
    const int t = types->getCurrType();
    types->next();
    return t >= SequinPointData::Sequin1 && t <= SequinPointData::Sequin21 ? t : SequinPointData::Sequin1;
}
}  // namespace

int recalculateSequinPoints(const std::list<PBezierCurve>& curves, std::vector<SequinPointData>& out,
                            const SequinPointData& first, const SequinPointData& last, int startIndex,
                            const SequinGeneration& context, SequinTypeSource* types) {
    out.clear();
    if (curves.empty()) return 0;
    const bool anchors = context.fitToLineType == 4;
    SequinPointData head = first, tail = last;
    int laid = 0;
    int curveIndex = startIndex;
    for (const PBezierCurve& curve : curves) {
        // A curve that is passed over still takes an index, so subPathIndex keeps matching the
        // place in the list, and it draws no type.
        if (curve.numSegments() == 0 || !curve.isFinite()) {
            ++curveIndex;
            continue;
        }
        SequinCurveWalk walk(curve);
        // The output stays empty until a usable curve turns up, so the first record goes on that
        // curve even when it is not the first in the list.
        const bool firstCurve = out.empty();
        if (firstCurve) {
            head.point = walk.pointAt(head.position);
            head.subPathIndex = curveIndex;
            // On anchors the first record is a sequin and takes the first type; otherwise it keeps
            // the caller's kind and the source stays put.
            if (anchors) head.kind = static_cast<unsigned char>(nextSequinType(types));
            out.push_back(head);
            laid += head.isSequin();
        }
        if (anchors) {
            // Every anchor after the start drops; the last is the end record.
            for (int i = 1; i < curve.numSegments(); ++i) {
                out.push_back(sequinRecordAt(walk, PBezierCurvePosition(i, 0), curveIndex, nextSequinType(types),
                                             SequinPointData::Drop));
                ++laid;
            }
        } else {
            double step = context.spacing1 > 0 ? context.spacing1 : 2 * context.tackDownRadius1;
            // Written as a negation so that NaN is caught as well. An infinite step has to go too,
            // because 0 * step would be NaN in the loop below.
            if (!(step > 0) || !std::isfinite(step)) step = 1;
            const double length = walk.total();
            // A length of 100 with a step of 30 gives count 3. Spread evenly, the step becomes
            // 33.3 and the sequins fall at 0, 33.3, 66.7 and 100; with fixed spacing they fall at
            // 0, 30, 60 and 90. A path shorter than the step gets one sequin, at its start.
            int count = static_cast<int>(std::floor(length / step));
            // Spread evenly, so the last sequin ends the path, unless the
            // spacing is fixed.
            if (!context.fixedSpacing && count > 0) step = length / count;
            for (int k = 0; k <= count; ++k) {
                out.push_back(
                    sequinRecordAt(walk, walk.at(k * step), curveIndex, nextSequinType(types), SequinPointData::Drop));
                ++laid;
            }
        }
        // Overwritten on every usable curve, so after the loop the last record stands at the end
        // of the last one.
        tail.point = walk.pointAt(curve.lastPos());
        tail.position = curve.lastPos();
        tail.subPathIndex = curveIndex;
        ++curveIndex;
    }
    if (out.empty()) return 0;
    if (anchors) tail.kind = static_cast<unsigned char>(nextSequinType(types));
    out.push_back(tail);
    // The two end records count only if their codes drop: CurveStart and CurveEnd add nothing,
    // AnchorStart and AnchorEnd add one each.
    return laid + tail.isSequin();
}

int recalculateManualSequinPoints(const std::list<PBezierCurve>& curves, const std::vector<SemiAutoSequinPoint>& hand,
                                  std::vector<SequinPointData>& out, const SequinPointData& first,
                                  const SequinPointData& last, const SequinGeneration&, int, double tolerance) {
    out.clear();
    if (curves.empty() || curves.front().numSegments() == 0) return 0;
    struct Placed {
        int curve;
        PBezierCurvePosition pos;
        DPoint point;
        int type;
    };
    std::vector<Placed> placed;
    // The spans by the cells of a grid their control points touch, so a
    // point is measured against the spans near it only.
    struct SpanRef {
        int curve, span;
    };
    double cell = tolerance > 0 ? 4 * tolerance : 1.0;
    std::map<std::pair<long, long>, std::vector<SpanRef>> grid;
    auto cellOf = [&](double v) { return static_cast<long>(std::floor(v / cell)); };
    // The cell size must be settled over all spans before the first one is entered: cellOf reads
    // it by reference, and a later change would make the keys disagree. With a tolerance of 5 a
    // cell starts at 20; a span 2000 wide would need 100 cells, so the size doubles to 40 and it
    // needs 50.
    for (const PBezierCurve& curve : curves)
        for (const PBezier& span : curve.getSegments()) {
            double x0 = span[0].x, x1 = x0, y0 = span[0].y, y1 = y0;
            for (int c = 1; c < 4; ++c) {
                x0 = std::min(x0, span[c].x), x1 = std::max(x1, span[c].x);
                y0 = std::min(y0, span[c].y), y1 = std::max(y1, span[c].y);
            }
            // A span much larger than a cell would fill too many: the cells
            // grow instead.
            while (std::isfinite(x0 + x1 + y0 + y1) && ((x1 - x0) / cell > 64 || (y1 - y0) / cell > 64)) cell *= 2;
        }
    int curveIndex = 0;
    for (const PBezierCurve& curve : curves) {
        const auto& spans = curve.getSegments();
        for (size_t k = 0; k < spans.size(); ++k) {
            // A Bezier piece lies within the box of its four control points, so that box can stand
            // for it in the grid.
            double x0 = spans[k][0].x, x1 = x0, y0 = spans[k][0].y, y1 = y0;
            for (int c = 1; c < 4; ++c) {
                x0 = std::min(x0, spans[k][c].x), x1 = std::max(x1, spans[k][c].x);
                y0 = std::min(y0, spans[k][c].y), y1 = std::max(y1, spans[k][c].y);
            }
            if (!std::isfinite(x0 + x1 + y0 + y1)) continue;
            // The box is widened by the tolerance, so a point has to look in its own cell only.
            // Without the margin, a span just across a cell border would be missed.
            for (long gx = cellOf(x0 - tolerance); gx <= cellOf(x1 + tolerance); ++gx)
                for (long gy = cellOf(y0 - tolerance); gy <= cellOf(y1 + tolerance); ++gy)
                    grid[{gx, gy}].push_back(SpanRef{curveIndex, static_cast<int>(k)});
        }
        ++curveIndex;
    }
    std::vector<const PBezierCurve*> byIndex;
    for (const PBezierCurve& curve : curves) byIndex.push_back(&curve);
    for (const SemiAutoSequinPoint& h : hand) {
        if (!std::isfinite(h.point.x) || !std::isfinite(h.point.y)) continue;
        const auto found = grid.find({cellOf(h.point.x), cellOf(h.point.y)});
        if (found == grid.end()) continue;
        int best = -1;
        double bestDistance = 0;
        PBezierCurvePosition bestPos;
        DPoint bestPoint;
        for (const SpanRef& ref : found->second) {
            const PBezier& span = byIndex[size_t(ref.curve)]->getSegments()[size_t(ref.span)];
            double d = 0;
            const double t = span.nearestParameter(h.point, d);
            // On a tie the span entered first wins, which is the one earlier along the curves.
            if (d <= tolerance && (best < 0 || d < bestDistance)) {
                best = ref.curve, bestDistance = d, bestPos = PBezierCurvePosition(ref.span, t);
                bestPoint = span.pointAt(t);
            }
        }
        // A point with no span within tolerance is left out; two equal points both give a sequin.
        if (best >= 0) placed.push_back(Placed{best, bestPos, bestPoint, h.type});
    }
    // The points come in the order they were placed, but the records must follow the path. The
    // sort is stable, so points at the same place keep their given order.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return std::tie(a.curve, a.pos.segment, a.pos.t) < std::tie(b.curve, b.pos.segment, b.pos.t);
    });
    SequinPointData head = first;
    curves.front().locateCurvePosition(head.position, head.point);
    out.push_back(head);
    for (const Placed& p : placed) {
        SequinPointData d(p.pos, p.curve, static_cast<unsigned char>(p.type));
        d.point = p.point;
        d.dropCode = SequinPointData::Drop;
        out.push_back(d);
    }
    // Unlike in recalculateSequinPoints, the position comes from the caller's record and is not
    // moved to the end of the curve; the index is set to the last curve.
    SequinPointData tail = last;
    curves.back().locateCurvePosition(tail.position, tail.point);
    tail.subPathIndex = static_cast<int>(curves.size()) - 1;
    out.push_back(tail);
    return static_cast<int>(placed.size());
}
