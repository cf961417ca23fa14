// Copy, cut and paste of stitches as the Edit menu runs them on a unified
// window: cut and paste are undoable commands of the window's log, and
// nothing happens without a selection or a current stitch.
#include "corvane/PCommandLog.h"
#include "designwin/PClipboardEdit.h"
#include "designwin/StitchSeams.h"
#include "editcmds/DeleteCmds.h"
#include "fosmere/PStcSelection.h"
#include "kestrow/PClipboard.h"
#include "outlinewin/UnifiedWindow.h"
#include "stitchedit/StitchInsertCmds.h"
#include "testing/app/StartedApp.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

size_t stitchBlockSize() {
    return PClipboard::contents(PClipboard::getClipboard()->registerFormat(kStitchClipboardFormatName)).size();
}

std::vector<int> stitchclipboardXs(const PStcDesign& d) {
    std::vector<int> r;
    for (int i = 0; i < d.getStcNumber(); ++i) r.push_back(d.getStitchNode(i)->getStitch().xval());
    return r;
}

TEST(StitchClipboard, CopyCutAndPasteGoThroughTheWindowsLog) {
    apptest::StartedApp app;
    // The stitch layer's delete and insert commands, as the program sets them.
    stitchSeams().deleteStitches = [](PchWin* window, PStcSelection* selection) -> PCommand* {
        return selection ? new PDeleteStcGroupCmd(window, *selection) : nullptr;
    };
    stitchSeams().addStitches = [](PchWin* window, PStcNode* node, const std::vector<PStitch>& stitches) -> PCommand* {
        return new PAddStitchesCmd(window, node, stitches);
    };
    auto* w = app.openWindow<UnifiedWindow>(PString("Design"));
    for (int i = 0; i < 6; ++i) w->getStcDesign().add(PStitch(static_cast<int16_t>(i), 0));
    w->setStitchMode(1);

    // Nothing selected, no current stitch: nothing happens.
    w->copyStitches();
    w->cutStitches();
    w->pasteStitches();
    EXPECT_EQ(stitchBlockSize(), 0u);
    EXPECT_EQ(stitchclipboardXs(w->getStcDesign()), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    PIndexSelection picked;
    picked.add(1);
    picked.add(2);
    w->selectStitchIndices(&picked);
    w->copyStitches();
    EXPECT_EQ(stitchBlockSize(), 2 * sizeof(PIndexedStitch));
    w->cutStitches();
    EXPECT_EQ(stitchclipboardXs(w->getStcDesign()), (std::vector<int>{0, 3, 4, 5}));
    w->getCommandLog()->undo();
    EXPECT_EQ(stitchclipboardXs(w->getStcDesign()), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    // Pasted after the current stitch, moved so that the first lies on it.
    w->setCurrentStitch(4);
    w->pasteStitches();
    EXPECT_EQ(stitchclipboardXs(w->getStcDesign()), (std::vector<int>{0, 1, 2, 3, 4, 4, 5, 5}));
    w->getCommandLog()->undo();
    EXPECT_EQ(stitchclipboardXs(w->getStcDesign()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

}  // namespace
