// Which segments of a list lie at a point, in a box or in a polygon: the
// picks of clicks, rubber bands and lassos. The list is copied; the
// segments are not owned.
#pragma once
#include "besko/PList.h"
#include "besko/geometry.h"

class GenericSegment;
class PTPolygon;

class PPicker {
public:
    explicit PPicker(const PList<GenericSegment*>& segments);
    virtual ~PPicker();
    // Every outline segment within tol of the point, in list order, up to
    // the first stitch segment nearer than any before it, which ends the
    // list (a stitch segment exactly at tol is not picked).
    PList<GenericSegment*> pickSegments(const DPoint& point, double tol) const;
    // The segments wholly in the box of the two opposite corners, in order.
    PList<GenericSegment*> pickSegmentsInBox(const DPoint& a, const DPoint& b) const;
    // The segments wholly inside the polygon, in order.
    PList<GenericSegment*> pickSegmentsInPolygon(const PTPolygon& polygon) const;

private:
    PList<GenericSegment*> segments_;
};
