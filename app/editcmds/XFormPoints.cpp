#include "editcmds/XFormPoints.h"
#include "fosmere/GenericSegment.h"

void mapPointsThroughXForm(const GenericSegment* segment, DPoint& first, DPoint& second) {
    if (!segment) return;
    const P2DTrans& t = segment->getXForm();
    first = t.apply(first);
    second = t.apply(second);
}
