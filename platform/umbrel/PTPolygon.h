// A polygon of the plane: its vertices in the order entered, closed from the
// last back to the first. A copy of the first vertex at the end (a polygon
// that was closed by hand) changes neither its area nor what it holds.
#pragma once
#include "besko/geometry.h"
#include <vector>

class PTPolygon {
public:
    PTPolygon() = default;
    void addVertex(const DPoint& p) { vertices_.push_back(p); }
    // The vertices stored, a closing copy of the first included.
    int numSides() const { return static_cast<int>(vertices_.size()); }
    const DPoint& operator[](int i) const { return vertices_[static_cast<size_t>(i)]; }
    const DPoint& getVertex(int i) const { return vertices_[static_cast<size_t>(i)]; }
    const std::vector<DPoint>& getVertices() const { return vertices_; }
    // The enclosed area (never negative; fewer than three vertices: 0).
    double area() const;
    // Even-odd: 1 when the point lies inside (a point on an edge may go
    // either way), 0 outside; fewer than three vertices hold nothing.
    int contains(const DPoint& p) const;
    // 1 when every corner of the box min..max lies inside and no edge of
    // the polygon crosses the box: the box is wholly within.
    int containsBox(const DPoint& min, const DPoint& max) const;
    // The box around the vertices: 0 without vertices.
    int getMinMax(DPoint& min, DPoint& max) const;

private:
    std::vector<DPoint> vertices_;
};
