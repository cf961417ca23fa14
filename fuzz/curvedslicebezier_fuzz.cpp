// Arbitrary bytes as member paths and a drawn curve whose points carry
// handles (so their spans are real curves). Cutting must end without a
// crash, and either answer 0 with nothing produced or keep the area the
// closed outlines' curves enclose.
#include "CurvedSliceFuzz.h"

namespace {

using curvedslicefuzz::ByteReader;
using curvedslicefuzz::Paths;

SimplePathVertexTriple curvedPoint(ByteReader& in) {
    const DPoint p(in.coordinate(), in.coordinate());
    const DPoint hin(p.x + in.offset(), p.y + in.offset());
    const DPoint hout(p.x + in.offset(), p.y + in.offset());
    return SimplePathVertexTriple(hin, p, hout, 0);
}

// The flattened polylines of the paths (closed ones only when asked).
std::vector<RealPolyline> flattenedPolygons(const Paths& paths, bool closedOnly) {
    std::vector<RealPolyline> out;
    for (const auto& p : paths) {
        if (closedOnly && !p->isClosedSimplePath()) continue;
        BezierContour contour;
        pathToContour(p.get(), &contour);
        out.emplace_back();
        flattenContour(contour, out.back(), 1.0);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return curvedslicefuzz::sliceAndCheck(data, size, curvedPoint, flattenedPolygons);
}
