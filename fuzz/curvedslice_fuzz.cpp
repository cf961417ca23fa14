// Arbitrary bytes as the member paths of a segment and a curve drawn across
// them, every point a corner (straight spans). Cutting must end without a
// crash, and either answer 0 with nothing produced or keep the area of the
// closed outlines.
#include "CurvedSliceFuzz.h"

namespace {

using curvedslicefuzz::ByteReader;
using curvedslicefuzz::Paths;

SimplePathVertexTriple cornerPoint(ByteReader& in) {
    const DPoint p(in.coordinate(), in.coordinate());
    return SimplePathVertexTriple(p, p, p, 1);
}

// The polylines of the paths' anchors (closed ones only when asked).
std::vector<RealPolyline> anchorPolygons(const Paths& paths, bool closedOnly) {
    std::vector<RealPolyline> out;
    for (const auto& p : paths) {
        if (closedOnly && !p->isClosedSimplePath()) continue;
        std::vector<DPoint> pts;
        for (const auto& t : p->getTripleList()) pts.push_back(t.vertex);
        out.push_back(pts);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return curvedslicefuzz::sliceAndCheck(data, size, cornerPoint, anchorPolygons);
}
