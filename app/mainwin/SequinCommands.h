// The drop-sequin commands of the stitch layer's command dialog: the chosen
// sequin goes onto the stitch, and the segment holding the stitch takes the
// dialog's two sequins into its sequin settings, in one undoable step.
#pragma once
#include "besko/PList.h"
#include "designwin/StitchSeams.h"

class PSetting;

namespace mainwin {
// Changed copies (owned by the caller) of the settings of the list that
// describe sequins: sizes and holes in millimetres, shapes by name, threads
// by needle, and the stitch segment's pattern switched off. Settings with
// other labels, and those that cannot be copied, are left out.
PList<PSetting*> copySequinSettings(const PList<PSetting*>& settings, const SequinChoice& first,
                                    const SequinChoice& second);

// Sets the stitch layer's sequinCommand.
void installSequinCommands();
}  // namespace mainwin
