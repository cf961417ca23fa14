/*
 * Splits a selection into stitch segments and outline curves, then draws both through a map that
 * can change from one drawing to the next. Captured stitch segments are kept as bare pointers and
 * read again at each drawing, so they must outlive the capture, while the curves are held by
 * value. The outlines go through a path drawer in XOR, the stitches straight to the device.
 */
#include "seltools/SelectionPreview.h"
#include "fosmere/GDeviceSimplePathDrawer.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "kestrow/GDevice.h"
#include <memory>

namespace seltools {

void captureSelectionPreview(PSelection* selection, std::vector<GenericSegment*>& stitchSegments,
                             std::vector<PBezierCurve>& curves) {
    if (!selection) return;
    for (GenericSegment* s : selection->getSegments()) {
        if (!s) continue;
        // The stitch test comes first, so such a segment is never also captured as outlines.
        if (s->isStitchSeg()) {
            stitchSegments.push_back(s);
            continue;
        }
        if (auto* path = dynamic_cast<PathSeg*>(s))
            for (const auto& simple : path->getSimplePaths())
                if (simple) curves.push_back(simple->getCurve());
    }
}

void xorDrawCurves(GDevice& device, const std::vector<PBezierCurve>& curves, const P2DTrans& map) {
    if (curves.empty()) return;
    GDeviceSimplePathDrawer drawer(device, 0);
    for (const PBezierCurve& curve : curves) {
        const std::vector<PBezier>& spans = curve.getSegments();
        if (spans.empty()) continue;
        std::unique_ptr<SimplePathDrawerCurveRep> rep(drawer.createCurveRep());
        const bool closed = curve.strictIsClosed() != 0;
        // One node per span: (incoming handle, node, outgoing handle); an
        // open curve's first node has no incoming handle of its own.
        for (size_t j = 0; j < spans.size(); ++j) {
            // Span j starts at its point 0, and the handle arriving there is point 2 of the span
            // before. A closed curve wraps round to its last span; an open one repeats the node
            // itself.
            const DPoint in = j > 0 ? spans[j - 1][2] : closed ? spans.back()[2] : spans[j][0];
            rep->addNode(map.apply(in), map.apply(spans[j][0]), map.apply(spans[j][1]));
        }
        if (closed) {
            rep->close();
        } else {
            // An open curve has one node more than it has spans, so three spans need four nodes;
            // the last has no outgoing handle and repeats its own position. A closed curve needs
            // no such node, as its end is its first node.
            const PBezier& last = spans.back();
            rep->addNode(map.apply(last[2]), map.apply(last[3]), map.apply(last[3]));
            rep->end();
        }
        drawer.xorDrawCurve(*rep);
    }
}

void drawSelectionPreview(GDevice& device, const P2DTrans& map, double stitchFactor,
                          const std::vector<GenericSegment*>& stitchSegments, const std::vector<PBezierCurve>& curves) {
    xorDrawCurves(device, curves, map);
    for (GenericSegment* s : stitchSegments) {
        if (!s) continue;
        // Reset for each segment, so that no line joins the end of one to the start of the next.
        bool first = true;
        for (const PStitch& st : s->getStitches()) {
            const DPoint p = map.apply(DPoint(st.xval() * stitchFactor, st.yval() * stitchFactor));
            if (first)
                device.moveTo(p);
            else
                device.lineTo(p);
            first = false;
        }
    }
}

}  // namespace seltools
