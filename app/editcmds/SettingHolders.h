// What a change of setting values means for the segments that hold the
// settings: which segments must be stitched again, whether hand-edited
// stitches are lost, and the geometry that follows a setting (angle lines).
// The setting commands of the outline layer and of the settings ribbon share
// these answers.
#pragma once
#include "besko/PList.h"
#include <vector>

class GenericSegment;
class PSetting;
class UnifiedDesign;

namespace editcmds {

// The segment of the design (top level or a group's member) whose stitch
// clients hold the setting; null for a setting no segment holds (a tool's).
GenericSegment* findSettingHolder(UnifiedDesign& design, const PSetting* setting);
// Every segment of the design (top level or a group's member) whose stitch
// clients hold one of the settings, in design order, each once.
std::vector<GenericSegment*> findSettingHolders(UnifiedDesign& design, const PList<PSetting*>& settings);
// Marks every segment holding one of the settings for new stitches; answers
// how many segments were marked.
int markSettingHoldersOutOfDate(UnifiedDesign& design, const PList<PSetting*>& settings);
// True when one of the settings is a segment's: changing it gives that
// segment new stitches, so edits made to its stitches by hand would go.
bool changeRegeneratesSegments(UnifiedDesign* design, const PList<PSetting*>& settings);
// New stitches for every segment marked out of date, then the design's
// stitch list again.
void generateModifiedSegmentStitches(UnifiedDesign& design);
// True for a segment made from stitches (by stitch-to-outline recognition).
bool isStitchToOutlineSegment(const GenericSegment& segment);
// True when one of the segment's stitch clients carries a stroke colour.
bool hasStrokeColour(const GenericSegment& segment);
// The segment's fill follows its fill angle setting again (a group's
// members each theirs); nothing for a segment without one.
void updateAngleLine(GenericSegment& segment);

}  // namespace editcmds
