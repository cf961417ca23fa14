#include "seltools/SelectionPreview.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"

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

}  // namespace seltools
