/*
 * Connects the stitch layer's add and delete seams to commands. Each seam returns a new command
 * without executing it. Adding first turns the node into an index, which execute and undo then
 * share.
 */
#include "testing/stubs/StitchEditing.h"
#include "core/platform.h"
#include "designwin/PchWin.h"
#include "designwin/StitchSeams.h"
#include "editcmds/DeleteCmds.h"
#include "fosmere/PStcSelection.h"
#include <string>

StubAddStitchesCmd::StubAddStitchesCmd(PchWin* window, int index, const std::vector<PStitch>& stitches)
    : PBaseCmd(window), window_(window), index_(index), stitches_(stitches) {
    platform::record("stubs", "StubAddStitchesCmd",
                     [&] { return std::to_string(index) + " " + std::to_string(stitches.size()); });
}

int StubAddStitchesCmd::execute() {
    // Counting up from index_ keeps the given order: three stitches at index 5 land at 5, 6 and 7.
    for (size_t k = 0; k < stitches_.size(); ++k)
        window_->getStcDesign().insert(stitches_[k], index_ + static_cast<int>(k));
    window_->notifyStitchesChanged();
    return 1;
}

int StubAddStitchesCmd::undo() {
    // Later stitches move down after each removal, so index 5 is removed three times.
    for (size_t k = 0; k < stitches_.size(); ++k) window_->getStcDesign().remove(index_);
    window_->notifyStitchesChanged();
    return 1;
}

void installStitchEditingStubs() {
    StitchSeams& s = stitchSeams();
    // A null selection yields no command.
    s.deleteStitches = [](PchWin* w, PStcSelection* sel) -> PCommand* {
        return sel ? new PDeleteStcGroupCmd(w, *sel) : nullptr;
    };
    s.addStitches = [](PchWin* w, PStcNode* node, const std::vector<PStitch>& stitches) -> PCommand* {
        return new StubAddStitchesCmd(w, w->getStcDesign().find(node), stitches);
    };
}
