#include "umbrel/SequinPoints.h"
#include <algorithm>
#include <cmath>
#include <tuple>

int SequinPointData::isSequin(int code) {
    return code == Drop || code == SinglePoint || code == AnchorStart || code == AnchorEnd ? 1 : 0;
}

namespace {
// A place reached along one curve, walked once from its start: the lengths
// of its segments are measured once, and each later place starts from the
// segment the previous one was found in.
class SequinCurveWalk {
public:
    explicit SequinCurveWalk(const PBezierCurve& curve) : curve_(curve) {
        for (const PBezier& b : curve.getSegments()) lengths_.push_back(b.isFinite() ? b.length() : 0.0);
        for (double l : lengths_) total_ += l;
    }
    double total() const { return total_; }
    // The place at arc length s, no nearer the start than the last one.
    PBezierCurvePosition at(double s) {
        const auto& segs = curve_.getSegments();
        while (at_ + 1 < lengths_.size() && s > done_ + lengths_[at_]) done_ += lengths_[at_++];
        if (segs.empty()) return PBezierCurvePosition();
        const double within = std::clamp(s - done_, 0.0, lengths_[at_]);
        const double t = lengths_[at_] > 0 ? segs[at_].findNextPos(0, within) : 0.0;
        return PBezierCurvePosition(static_cast<int>(at_), t);
    }
    DPoint pointAt(const PBezierCurvePosition& pos) const {
        DPoint p;
        curve_.locateCurvePosition(pos, p);
        return p;
    }

private:
    const PBezierCurve& curve_;
    std::vector<double> lengths_;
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
        if (curve.numSegments() == 0 || !curve.isFinite()) {
            ++curveIndex;
            continue;
        }
        SequinCurveWalk walk(curve);
        const bool firstCurve = out.empty();
        if (firstCurve) {
            head.point = walk.pointAt(head.position);
            head.subPathIndex = curveIndex;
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
            if (!(step > 0) || !std::isfinite(step)) step = 1;
            const double length = walk.total();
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
        tail.point = walk.pointAt(curve.lastPos());
        tail.position = curve.lastPos();
        tail.subPathIndex = curveIndex;
        ++curveIndex;
    }
    if (out.empty()) return 0;
    if (anchors) tail.kind = static_cast<unsigned char>(nextSequinType(types));
    out.push_back(tail);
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
    for (const SemiAutoSequinPoint& h : hand) {
        int best = -1, index = 0;
        double bestDistance = 0;
        PBezierCurvePosition bestPos;
        DPoint bestPoint;
        for (const PBezierCurve& curve : curves) {
            PBezierCurvePosition pos;
            DPoint nearest;
            const double d = curve.findNearestPoint(h.point, pos, nearest);
            if (d >= 0 && d <= tolerance && (best < 0 || d < bestDistance)) {
                best = index, bestDistance = d, bestPos = pos, bestPoint = nearest;
            }
            ++index;
        }
        if (best >= 0) placed.push_back(Placed{best, bestPos, bestPoint, h.type});
    }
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
    SequinPointData tail = last;
    curves.back().locateCurvePosition(tail.position, tail.point);
    tail.subPathIndex = static_cast<int>(curves.size()) - 1;
    out.push_back(tail);
    return static_cast<int>(placed.size());
}
