// Arbitrary bytes as member paths and a drawn curve whose points carry
// handles (so their spans are real curves), coordinates small integers or
// raw doubles. Cutting must end without a crash, and either answer 0 with
// nothing produced or keep the area the closed outlines' curves enclose.
#include "editcmds/CurvedSlice.h"
#include "wendle/wendle.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct ByteReader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t byte() { return at < size ? data[at++] : 0; }
    double coordinate() {
        const uint8_t tag = byte();
        if (tag % 8 == 0) {
            double raw = 0;
            uint8_t bytes[8] = {};
            for (uint8_t& b : bytes) b = byte();
            std::memcpy(&raw, bytes, sizeof raw);
            return raw;
        }
        const int16_t v = static_cast<int16_t>(byte() | (byte() << 8));
        return v / 8.0;
    }
    // A handle's offset from its anchor: small, so that spans bend without
    // looping far away.
    double offset() { return static_cast<int8_t>(byte()) / 2.0; }
};

SimplePathVertexTriple curvedPoint(ByteReader& in) {
    const DPoint p(in.coordinate(), in.coordinate());
    const DPoint hin(p.x + in.offset(), p.y + in.offset());
    const DPoint hout(p.x + in.offset(), p.y + in.offset());
    return SimplePathVertexTriple(hin, p, hout, 0);
}

// The flattened polylines of the paths (closed ones only when asked).
std::vector<RealPolyline> flattenedPolygons(const std::list<PHashablePointer<SimplePath>>& paths, bool closedOnly) {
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
    ByteReader in{data, size};
    std::vector<std::unique_ptr<SimplePath>> owned;
    std::list<PHashablePointer<SimplePath>> members;
    bool anyOpen = false;
    const int contours = in.byte() % 4 + 1;
    for (int c = 0; c < contours; ++c) {
        const uint8_t head = in.byte();
        const int points = head % 16;
        const bool closed = head & 0x80;
        anyOpen = anyOpen || !closed;
        auto path = std::make_unique<SimplePath>();
        for (int i = 0; i < points; ++i) path->addTriple(curvedPoint(in));
        path->setClosed(closed ? 1 : 0);
        members.emplace_back(path.get());
        owned.push_back(std::move(path));
    }
    SimplePath curve;
    const int curvePoints = in.byte() % 32;
    for (int i = 0; i < curvePoints; ++i) curve.addTriple(curvedPoint(in));

    std::list<PHashablePointer<SimplePath>> result;
    const int answer = sliceContoursAlongCurve(members, PHashablePointer<SimplePath>(&curve), result);
    if (answer == 0) {
        if (!result.empty()) __builtin_trap();
        return 0;
    }
    if (answer != 1) __builtin_trap();

    const auto before = flattenedPolygons(members, true);
    double top = 0, bottom = 0, perimeter = 0;
    bool first = true;
    for (const auto& pts : before)
        for (size_t i = 0; i < pts.size(); ++i) {
            top = first ? pts[i].y : std::min(top, pts[i].y);
            bottom = first ? pts[i].y : std::max(bottom, pts[i].y);
            first = false;
            perimeter += pts[i].distance(pts[(i + 1) % pts.size()]);
        }
    if (!before.empty() && bottom > top) {
        const double original = evenOddRowArea(before, top, bottom, 512);
        const double kept = evenOddRowArea(flattenedPolygons(result, !anyOpen), top, bottom, 512);
        double curveLength = 0;
        RealPolyline cut;
        BezierContour curveContour;
        pathToContour(&curve, &curveContour);
        flattenContour(curveContour, cut, 1.0);
        for (size_t i = 0; i + 1 < cut.size(); ++i) curveLength += cut[i].distance(cut[i + 1]);
        // As for straight outlines: crossings are decided on points rounded
        // to whole units, so the pieces meet the cut within the flattening
        // tolerance along the outlines and the curve.
        const double allowed = 1.0 * (perimeter + curveLength) + 0.01;
        if (anyOpen ? kept < original - allowed : std::fabs(kept - original) > allowed) __builtin_trap();
    }
    for (auto& p : result) delete p.get();
    return 0;
}
