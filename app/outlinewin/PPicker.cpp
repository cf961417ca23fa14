/*
 * Finds the segments of a list that a point, a box or a polygon picks, testing them in list order
 * and skipping null entries. The point pick differs from the other two in that a stitch segment
 * can end the search early.
 */
#include "outlinewin/PPicker.h"
#include "fosmere/GenericSegment.h"
#include "umbrel/PTPolygon.h"

PPicker::PPicker(const PList<GenericSegment*>& segments) : segments_(segments) {}
PPicker::~PPicker() = default;

PList<GenericSegment*> PPicker::pickSegments(const DPoint& point, double tol) const {
    PList<GenericSegment*> picked;
    double best = tol;
    double distance = tol;
    for (GenericSegment* s : segments_) {
        DPoint lo, hi;
        if (!s || !s->getMinMax(lo, hi)) continue;
        // The bounding box, widened by tol on each side, rules out distant segments before the
        // isOn test.
        if (point.x < lo.x - tol || point.x > hi.x + tol || point.y < lo.y - tol || point.y > hi.y + tol) continue;
        if (!s->isOn(point, tol, distance)) continue;
        if (s->isStitchSeg()) {
            // best still equals tol here, because the first stitch segment to pass ends the loop.
            if (distance < best) {
                best = distance;
                picked.add(s);
                break;
            }
            continue;
        }
        picked.add(s);
    }
    return picked;
}

PList<GenericSegment*> PPicker::pickSegmentsInBox(const DPoint& a, const DPoint& b) const {
    PList<GenericSegment*> picked;
    for (GenericSegment* s : segments_)
        if (s && s->inBox(a, b)) picked.add(s);
    return picked;
}

PList<GenericSegment*> PPicker::pickSegmentsInPolygon(const PTPolygon& polygon) const {
    PList<GenericSegment*> picked;
    for (GenericSegment* s : segments_)
        if (s && s->inPoly(polygon)) picked.add(s);
    return picked;
}
