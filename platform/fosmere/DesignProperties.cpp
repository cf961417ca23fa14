// The design-wide properties that the design properties sheet changes: the
// settings it writes back, the scale it applies and the locks it lifts.
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include <cmath>

void PDesign::setSettingList(const PList<PSetting*>& settings) {
    for (const PSetting* s : settings) {
        if (!s) continue;
        // Levels are searched from 2 down to 0, and the first that holds the label takes the new
        // value. A label held by none is added to level 1.
        int level = 2;
        while (level > 0 && !levels_[level].findFirst(s->getLabel())) --level;
        // The loop stops at 0 without looking there, so this lookup tells a label held at level 0
        // from an unknown one.
        if (level == 0 && !levels_[0].findFirst(s->getLabel())) level = 1;
        if (PSetting* present = levels_[level].findFirst(s->getLabel()))
            present->setValue(*s);
        else
            levels_[level].add(s->copy());
    }
    applyLevels();
}

void PDesign::scaleDesign(double scale) {
    if (!std::isfinite(scale) || scale <= 0) return;
    DPoint min, max;
    double cx = 0, cy = 0;
    if (getNonArtworkMinMax(min, max) == 0) {
        cx = (min.x + max.x) / 2;
        cy = (min.y + max.y) / 2;
    }
    // The offset keeps the box's centre in place: with x from 10 to 30 and scale 2, cx is 20 and
    // the offset -20, giving 0 to 40. Without a box the origin stays put.
    const P2DTrans t{scale, 0, cx - scale * cx, 0, scale, cy - scale * cy};
    for (int i = 0; i < numSegs(); ++i) {
        GenericSegment* s = segment(i);
        if (!s) continue;
        s->applyXForm(t);
        s->setOutOfDate(1);
    }
}

void UnifiedDesign::unlockSegments() {
    for (int i = 0; i < numSegs(); ++i)
        if (GenericSegment* s = segment(i)) s->setLocked(0);
}

int UnifiedDesign::getSegmentsSTO() const {
    for (int i = 0; i < numSegs(); ++i)
        if (const GenericSegment* s = segment(i); s && s->isStitchSeg()) return 1;
    return 0;
}
