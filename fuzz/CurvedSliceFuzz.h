// What the two curved-slice targets share: arbitrary bytes read as up to
// four member paths and a drawn curve (coordinates small integers or raw
// doubles: NaN, infinities, 1e300, repeated points), the cut along the
// curve, and its checks. Cutting must end without a crash, and either
// answer 0 with nothing produced or keep the area the closed outlines
// enclose. A target says how a point is read and how a path becomes the
// polylines whose area is measured.
#pragma once
#include "editcmds/CurvedSlice.h"
#include "wendle/wendle.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <list>
#include <memory>
#include <vector>

namespace curvedslicefuzz {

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

using Paths = std::list<PHashablePointer<SimplePath>>;

// `point(in)` reads one point of a path; `polygons(paths, closedOnly)` gives
// the polylines of the paths (the closed ones only, when asked) whose area
// and length are measured.
template <class ReadPoint, class Polygons>
int sliceAndCheck(const uint8_t* data, size_t size, ReadPoint point, Polygons polygons) {
    ByteReader in{data, size};
    std::vector<std::unique_ptr<SimplePath>> owned;
    Paths members;
    const int contours = in.byte() % 4 + 1;
    for (int c = 0; c < contours; ++c) {
        const uint8_t head = in.byte();
        const int points = head % 16;
        const bool closed = head & 0x80;
        auto path = std::make_unique<SimplePath>();
        for (int i = 0; i < points; ++i) path->addTriple(point(in));
        path->setClosed(closed ? 1 : 0);
        members.emplace_back(path.get());
        owned.push_back(std::move(path));
    }
    SimplePath curve;
    const int curvePoints = in.byte() % 32;
    for (int i = 0; i < curvePoints; ++i) curve.addTriple(point(in));

    Paths result;
    const int answer = sliceContoursAlongCurve(members, PHashablePointer<SimplePath>(&curve), result);
    if (answer == 0) {
        if (!result.empty()) __builtin_trap();
        return 0;
    }
    if (answer != 1) __builtin_trap();

    const auto before = polygons(members, true);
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
        const double kept = evenOddRowArea(polygons(result, true), top, bottom, 512);
        // The polylines measured stray from the curves they stand for by up
        // to the flattening tolerance (1 unit, coarser for spans thousands
        // of units long), the pieces' as much as the outlines', along the
        // outlines and the curve.
        double curveLength = 0, tolerance = 1;
        const RealPolyline cut = polygons(Paths{PHashablePointer<SimplePath>(&curve)}, false).front();
        for (size_t i = 0; i + 1 < cut.size(); ++i) curveLength += cut[i].distance(cut[i + 1]);
        for (const SimplePath* p : [&] {
                 std::vector<const SimplePath*> all{&curve};
                 for (const auto& m : members) all.push_back(m.get());
                 return all;
             }()) {
            const auto& triples = p->getTripleList();
            for (size_t i = 0; i < triples.size(); ++i) {
                BezierSpan span(triples[i].vertex, triples[i].vertex, triples[(i + 1) % triples.size()].vertex,
                                triples[(i + 1) % triples.size()].vertex);
                if (std::isfinite(span.p0.distance(span.p3))) tolerance = std::max(tolerance, spanFlatness(span));
            }
        }
        const double allowed = tolerance * (perimeter + curveLength) + 0.01;
        // Open outlines are cut apart and never join the closed ones,
        // whose pieces keep their area.
        if (std::fabs(kept - original) > allowed) __builtin_trap();
    }
    for (auto& p : result) delete p.get();
    return 0;
}

}  // namespace curvedslicefuzz
