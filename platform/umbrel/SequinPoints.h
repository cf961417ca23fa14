// The sequin-point library: where the sequins of a sequin path fall. The
// curves it is given are in tenths of a millimetre (the callers scale design
// units before asking), so radii and spacings are in the same unit.
#pragma once
#include "besko/geometry.h"
#include "orrimet/PBezier.h"
#include <list>
#include <vector>

// One place along a sequin path: where it lies on its curve, the point
// there, what the machine does at it (the drop code) and which sequin it
// drops. The same record carries the hand-placed sequins that a segment's
// stitch client keeps (by the index of its sub-path and the place on it).
struct SequinPointData {
    enum PointType { Sequin1 = 0, Sequin2 = 1, Sequin12 = 2, Sequin21 = 3 };
    // The codes: the start and end of a run along the curve, a sequin laid
    // along it, a sequin of a path of one point, and the start and end of a
    // path whose sequins sit on its anchors (both drop).
    enum DropCode {
        None = 0,
        CurveStart = 1,
        Drop = 2,
        SinglePoint = 3,
        CurveEnd = 6,
        AnchorStart = 11,
        AnchorEnd = 12
    };
    PBezierCurvePosition position;
    int subPathIndex = 0;
    unsigned char kind = Sequin1;  // a PointType
    DPoint point;
    int dropCode = Drop;

    SequinPointData() = default;
    SequinPointData(const PBezierCurvePosition& pos, int subPath, unsigned char type)
        : position(pos), subPathIndex(subPath), kind(type) {}
    // Whether the code drops a sequin.
    static int isSequin(int code);
    int isSequin() const { return isSequin(dropCode); }
    // Whether the sequin is the first, the second (a stacked type drops both).
    int dropsFirst() const { return kind != Sequin2 ? 1 : 0; }
    int dropsSecond() const { return kind != Sequin1 ? 1 : 0; }
    bool operator==(const SequinPointData& o) const {
        return position == o.position && subPathIndex == o.subPathIndex && kind == o.kind && point == o.point &&
               dropCode == o.dropCode;
    }
};

// A sequin the user placed by hand: its point (in the curve's space) and
// which sequin it drops.
struct SemiAutoSequinPoint {
    DPoint point;
    int type = SequinPointData::Sequin1;
    SemiAutoSequinPoint() = default;
    SemiAutoSequinPoint(const DPoint& p, int t) : point(p), type(t) {}
};

// Which sequin comes next along a path (a sequin pattern walked in turn).
class SequinTypeSource {
public:
    virtual ~SequinTypeSource() = default;
    virtual int getCurrType() const = 0;
    virtual void next() = 0;
};

// What the generation is asked for, lengths in tenths of a millimetre.
struct SequinGeneration {
    double tackDownRadius1 = 0;
    double spacing1 = 0;
    double tackDownRadius2 = 0;
    double spacing2 = 0;
    // 0 "Offset", 1 "Sequin", 2 "No stitch", 3 "Manual", 4 "At Anchors".
    int fitToLineType = 0;
    int fixedSpacing = 0;
    int fitToBox = 0;
    int positiveSpacing = 0;
};

// Lays sequins along the curves: the first record, a sequin every spacing
// (spread evenly over the whole length unless the spacing is fixed; twice
// the tack-down radius when no spacing is set), the last record. With "At
// Anchors" the sequins sit on the curves' anchors and both records drop.
// Each sequin takes the source's type, which then moves on. out is
// replaced; the answer is the number of sequins laid.
int recalculateSequinPoints(const std::list<PBezierCurve>& curves, std::vector<SequinPointData>& out,
                            const SequinPointData& first, const SequinPointData& last, int startIndex,
                            const SequinGeneration& context, SequinTypeSource* types);

// The sequins of hand-placed points: each point within tolerance of a curve
// drops its own type at the nearest place of the curve, in order along the
// curves, between the first and last records (which drop nothing). Points
// farther off are left out. out is replaced; the answer is the number of
// sequins laid. The drag value is the entry's (a vertex being dragged).
int recalculateManualSequinPoints(const std::list<PBezierCurve>& curves, const std::vector<SemiAutoSequinPoint>& hand,
                                  std::vector<SequinPointData>& out, const SequinPointData& first,
                                  const SequinPointData& last, const SequinGeneration& context, int dragValue,
                                  double tolerance);
