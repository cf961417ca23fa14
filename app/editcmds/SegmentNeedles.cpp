#include "editcmds/SegmentNeedles.h"
#include "editcmds/SettingHolders.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PFilterMap.h"
#include "tamsic/tamsic.h"
#include <algorithm>
#include <utility>
#include <variant>

namespace editcmds {

namespace {

// The needle number a segment colour setting names; 0 for any other setting
// and for a colour setting holding no thread.
int colourNeedle(const PSetting* setting) {
    if (!setting || !setting->getLabel() || !(*setting->getLabel() == gSegmentColor)) return 0;
    const auto* thread = std::get_if<ThreadIdentifier>(&setting->getValue());
    return thread ? thread->needle : 0;
}

}  // namespace

void giveSegmentNeedle(GenericSegment& segment, int needleNumber, const std::vector<int>* colours) {
    segment.setVirtualNeedle(needleNumber);
    if (segment.getNumStitches() == 0) return;
    const int colour = std::clamp(PFilterMap::getThread(&segment), 0, 255);
    std::vector<PStitch> stitches = segment.getStitches().copy();
    for (size_t i = 0; i < stitches.size(); ++i)
        stitches[i].setColor(colours && i < colours->size() ? (*colours)[i] : colour);
    segment.setStitches(std::move(stitches));
}

int threadSettingNeedle(GenericSegment& segment) {
    PList<PSetting*> own;
    segment.getAllSettingList(own);
    for (PSetting* s : own)
        if (const int needle = colourNeedle(s); needle > 0) return needle;
    return 0;
}

void SegmentNeedleFollow::follow(UnifiedDesign& design, const PList<PSetting*>& settings) {
    kept_.clear();
    // Most changes name no thread: the design is not walked for them.
    PList<PSetting*> colours;
    for (PSetting* s : settings)
        if (colourNeedle(s) > 0) colours.add(s);
    if (colours.isEmpty()) return;
    for (GenericSegment* segment : findSettingHolders(design, colours)) {
        // A segment already sewn with that needle keeps its stitches as they
        // are (a second client's thread changed, or the same thread again).
        const int needle = threadSettingNeedle(*segment);
        if (needle <= 0 || needle == segment->getVirtualNeedle()) continue;
        Kept kept{segment, segment->getVirtualNeedle(), {}};
        for (const PStitch& s : segment->getStitches()) kept.colours.push_back(s.getColor());
        kept_.push_back(std::move(kept));
        giveSegmentNeedle(*segment, needle);
    }
}

void SegmentNeedleFollow::restore() {
    for (auto k = kept_.rbegin(); k != kept_.rend(); ++k) giveSegmentNeedle(*k->segment, k->needle, &k->colours);
    kept_.clear();
}

std::vector<GenericSegment*> SegmentNeedleFollow::getSegments() const {
    std::vector<GenericSegment*> out;
    for (const Kept& k : kept_) out.push_back(k.segment);
    return out;
}

}  // namespace editcmds
