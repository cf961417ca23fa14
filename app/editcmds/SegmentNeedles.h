// A segment's needle number is what its outline is drawn with, what its
// stitches are coloured by and what the design file stores; its stitch
// client's thread setting of the segment colour says the same thing to the
// person. Whatever changes one changes the other with it, undoably: the
// thread commands and the setting commands (the ribbon's, the sheet's, a
// style's) give the segment the needle of its thread setting.
#pragma once
#include "besko/PList.h"
#include <vector>

class GenericSegment;
class PSetting;
class UnifiedDesign;

namespace editcmds {

// Gives the segment the needle number (needles count from 1) and its
// stitches the thread's palette entry (needle - 1) as colour; with colours,
// stitch i takes colours[i] instead where the list reaches. The design's
// stitch list is not rebuilt here.
void giveSegmentNeedle(GenericSegment& segment, int needleNumber, const std::vector<int>* colours = nullptr);

// The needle number a segment's own thread setting names: that of the first
// segment colour setting holding a thread, of its first stitch client; 0
// when it has none.
int threadSettingNeedle(GenericSegment& segment);

// The needles that a change of segment colour settings gives their
// segments, and what those segments had before, to put it back.
class SegmentNeedleFollow {
public:
    // Every segment of the design (members of groups too) that holds one of
    // the settings, when one of them is a segment colour setting holding a
    // thread, takes the needle its thread setting now names; what it had is
    // kept first. A segment already on that needle, and settings of no
    // segment (a tool's), change nothing.
    void follow(UnifiedDesign& design, const PList<PSetting*>& settings);
    // Gives every segment the last follow changed its needle and stitch
    // colours of before, the last first, and forgets them.
    void restore();
    // The segments the last follow changed, in design order.
    std::vector<GenericSegment*> getSegments() const;

private:
    struct Kept {
        GenericSegment* segment;  // not owned
        int needle;
        std::vector<int> colours;
    };
    std::vector<Kept> kept_;
};

}  // namespace editcmds
