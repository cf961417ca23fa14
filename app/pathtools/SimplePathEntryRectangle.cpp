/*
 * Gives the dragged box as four corners whose controls lie on them, for the new segment, and as a
 * plain device rectangle for the rubber band.
 */
#include "pathtools/SimplePathEntryRectangle.h"
#include "kestrow/GDevice.h"

void SimplePathEntryRectangle::buildTriples(std::vector<SimplePathLocationTriple>& triples) {
    const DPoint& a = getFirstCorner();
    const DPoint& b = getSecondCorner();
    triples.clear();
    for (const DPoint& p : {DPoint(a.x, a.y), DPoint(b.x, a.y), DPoint(b.x, b.y), DPoint(a.x, b.y)})
        triples.emplace_back(p, p, p, 2);
}

void SimplePathEntryRectangle::drawShape(GDevice& device) { device.rectangle(getFirstCorner(), getSecondCorner()); }
