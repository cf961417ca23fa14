/*
 * Wraps a copy of the stitches in a temporary design of one stitch segment, adds palette, notes
 * and any machine format, updates the stitch design and then saves it, passing the save's result
 * straight back.
 */
#include "fosmere/StitchFormatFile.h"
#include "fosmere/PDesign.h"
#include <vector>

int makeStitchFormatFile(const PString& path, const PXArray<PStitch>& stitches, const ThreadPalette& palette,
                         const PXArray<PString>& textLines, double, const StitchOptions* options, int,
                         const HeadGrouping&) {
    UnifiedDesign design;
    std::vector<PStitch> list(stitches.begin(), stitches.end());
    design.addSegment(std::make_unique<PStitchSeg>(std::move(list)));
    design.setPalette(palette);
    PList<PString> notes;
    for (const PString& line : textLines) notes.add(line);
    design.setDesignNotes(notes);
    if (options) design.setMachineFormat(PString(), *options);
    design.updateStitchDesign();
    return design.save(path, PDFF_StitchContainer);
}
