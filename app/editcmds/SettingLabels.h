// The groups of setting labels whose change the design's observers hear of
// in their own way: a lettering or colour change alters how segments look
// (265 while the selection tool is active); a stitch-structure change alters
// how they are sequenced (277, then 266).
#pragma once

class PLabel;

namespace editcmds {

bool isLetteringOrColourLabel(const PLabel* label);
bool isStitchStructureLabel(const PLabel* label);

}  // namespace editcmds
