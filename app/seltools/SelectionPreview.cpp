#include "seltools/SelectionPreview.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "kestrow/GDevice.h"

namespace seltools {

void captureSelectionPreview(PSelection* selection, std::vector<GenericSegment*>& stitchSegments,
                             std::vector<std::vector<DPoint>>& curves) {
    if (!selection) return;
    for (GenericSegment* s : selection->getSegments()) {
        if (!s) continue;
        if (s->isStitchSeg()) {
            stitchSegments.push_back(s);
            continue;
        }
        if (auto* path = dynamic_cast<PathSeg*>(s))
            for (const auto& simple : path->getSimplePaths())
                if (simple) curves.push_back(simple->getCurve().getPolyline(kPreviewFlatness));
    }
}

void drawSelectionPreview(GDevice& device, const P2DTrans& map, double stitchFactor,
                          const std::vector<GenericSegment*>& stitchSegments,
                          const std::vector<std::vector<DPoint>>& curves) {
    for (const std::vector<DPoint>& curve : curves)
        for (size_t i = 0; i < curve.size(); ++i) {
            if (i == 0)
                device.moveTo(map.apply(curve[i]));
            else
                device.lineTo(map.apply(curve[i]));
        }
    for (GenericSegment* s : stitchSegments) {
        if (!s) continue;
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
