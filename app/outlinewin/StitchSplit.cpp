#include "outlinewin/StitchSplit.h"
#include "fosmere/PDesign.h"

void splitStitchesIntoPathSegments(std::span<const PStitch> stitches, const DPoint& offset, int start,
                                   double unitFactor, UnifiedDesign& owner,
                                   std::vector<std::unique_ptr<GenericSegment>>& out) {
    (void)unitFactor;
    double f = owner.getStitchFactor();
    std::vector<PStitch> run;
    auto flush = [&] {
        if (run.empty()) return;
        auto path = std::make_unique<SimplePath>();
        for (const PStitch& s : run)
            path->addTriple(SimplePathVertexTriple(DPoint(s.x * f + offset.x, s.y * f + offset.y)));
        auto seg = std::make_unique<PathSeg>();
        seg->addSimplePath(owner.adoptSimplePath(std::move(path)));
        seg->setStitches(run);
        // Needles count from 1; a stitch's colour is its palette entry.
        seg->setVirtualNeedle(run.front().getColor() + 1);
        out.push_back(std::move(seg));
        run.clear();
    };
    for (size_t i = static_cast<size_t>(std::max(start, 0)); i < stitches.size(); ++i) {
        const PStitch& s = stitches[i];
        bool sewn = s.flags == PSF_Normal || s.flags == PSF_Slow || s.flags == PSF_Fast;
        if (!sewn || (!run.empty() && run.back().getColor() != s.getColor())) flush();
        if (sewn) run.push_back(s);
    }
    flush();
}
