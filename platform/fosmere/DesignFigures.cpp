/*
 * Derives a design's figures from its stitch list, measuring each length from the preceding
 * stitch, even when that one is a jump. countDesignFigures keeps one colour block open, closes it
 * at a colour change or at the list's end, and drops it if nothing was sewn. countStitchLengths
 * walks the list separately and classes every stitch, sewn or not.
 */
#include "fosmere/DesignFigures.h"
#include <cmath>

int isRealStitch(const PStitch& s) {
    return s.isNormal() || s.isChain() || s.isMoss() || s.isChenille() || s.flags == PSF_DropSequin ? 1 : 0;
}

DesignFigures countDesignFigures(const PStcDesign& stitches, int jumpsPerTrim, double fabricThickness,
                                 double consumption) {
    DesignFigures f;
    if (!std::isfinite(consumption) || consumption <= 0) consumption = 1.0;
    if (!std::isfinite(fabricThickness) || fabricThickness < 0) fabricThickness = 0;
    f.stitchCount = stitches.getStcNumber();
    const PStcNode* first = stitches.getFirst();
    // An empty list leaves even colorChanges at 0.
    if (!first) return f;
    DesignColorBlock block;
    block.needle = first->getStitch().getColor();
    int jumpRun = 0;
    const PStitch* prev = nullptr;
    for (const PStitch& s : stitches.stitches()) {
        if (s.isJump()) {
            ++f.jumps;
            // Testing for equality counts a run once, on reaching the limit: with 3, a run of 7
            // jumps gives one trim.
            if (jumpsPerTrim > 0 && ++jumpRun == jumpsPerTrim) ++f.trims;
        } else {
            jumpRun = 0;
        }
        if (s.isTrim() || s.flags == PSF_TrimJumps || s.flags == PSF_UpperTrim) ++f.trims;
        if (s.isStop()) ++f.stops;
        if (s.flags == PSF_BorerOn) f.borer = 1;
        if (s.isChenille()) f.chenille = 1;
        if (s.flags == PSF_DropSequin || s.flags == PSF_SequinStart) ++f.sequins;
        if (s.isColorChange()) {
            if (block.stitches > 0) f.blocks.push_back(block);
            block = DesignColorBlock();
            block.needle = s.getColor();
            ++f.colorChanges;
        }
        if (isRealStitch(s)) {
            ++f.realStitches;
            ++block.stitches;
            double len = prev ? s.distance(*prev) / 10.0 : 0.0;
            // With a distance of 30, thickness 0.5 and consumption 1.1, the stitch adds (3 + 1) *
            // 1.1 = 4.4 mm.
            block.threadLength += (len + 2 * fabricThickness) * consumption;
        }
        prev = &s;
    }
    if (block.stitches > 0) f.blocks.push_back(block);
    // The first thread is put in as a change of its own.
    ++f.colorChanges;
    return f;
}

void countStitchLengths(const PStcDesign& stitches, const float bounds[4], int counts[5]) {
    for (int k = 0; k < 5; ++k) counts[k] = 0;
    const PStitch* prev = nullptr;
    for (const PStitch& s : stitches.stitches()) {
        const float mm = prev ? static_cast<float>(s.distance(*prev)) / 10.0f : 0.0f;
        // Tries the highest bound first: with bounds 1, 2, 3 and 4, a length of 2.0 stops at k =
        // 2.
        int k = 4;
        while (k >= 1 && !(bounds[k - 1] <= mm)) --k;
        ++counts[k < 1 ? 0 : k];
        prev = &s;
    }
}
