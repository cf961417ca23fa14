// The stitch layer's clipboard: the selected stitches as 100-byte records
// (the stitch's memory image and its index in the design, in index order)
// under "STITCHCLIPBOARD", and, when the configuration profile asks for it,
// a plain-text listing of them. The record block carries no count: the
// program remembers how many records it put there, so only the program
// that copied finds stitches to paste, and takes no more than the block
// holds.
#pragma once
#include "designwin/PClipboardEdit.h"
#include "yarrick/PStitch.h"
#include <string>
#include <vector>

class PchWin;

class PStcClipboardEdit : public PClipboardEdit {
public:
    // The clipboard's counter (per running program) of the records this
    // program put there last.
    static constexpr const char* kRecordCounter = "STITCHCLIPBOARD records";

    explicit PStcClipboardEdit(PchWin* window);

    // Puts the window's selected stitches on the clipboard: 1 when the
    // record block (and the listing, when asked for) was stored, else 0
    // (nothing selected, the clipboard busy).
    int copy() override;
    // Not supported by the stitch layer's clipboard: 0, nothing changes.
    int cut() override { return 0; }
    int paste() override { return 0; }
    int undoCut() override { return 0; }
    int undoPaste() override { return 0; }

    // Copies of the stitches on the clipboard (position, flags, colour and
    // the machine command's values), in record order; empty when this program copied none, the clipboard
    // is busy, or the block is not one of stitch records.
    std::vector<PStitch> getClipboardStitches();

    // The listing of the records as the clipboard's text gets it: the
    // header, one line per stitch, a zero byte.
    static std::string makeStitchText(const std::vector<PIndexedStitch>& records);

private:
    PchWin* window_;  // not owned
};
