// "Align...": the outline layer asks the align dialog and hands one command
// that moves each selected segment by its own vector to the application's
// seam; one segment, a cancelled dialog or "None" twice make nothing.
#include "dialogs/PAlignDlg.h"
#include "fosmere/GenericSegment.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/TestCommand.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <vector>

namespace automation = platform::automation;

namespace {

constexpr int kAlignCommand = 32770;

// Three segments: boxes (0, 0)-(100, 50), (200, 20)-(240, 40) and
// (-30, 100)-(10, 160), all selected in that order.
struct AlignFixture {
    // Declared before win, whose initialiser opens the window through it.
    apptest::StartedApp app;
    UnifiedWindow* win = app.openWindow<UnifiedWindow>(PString("Align.tvx"));
    // One entry per call of the seam, so its size tells how many commands were asked for.
    std::vector<std::vector<OutlineSeams::SegmentMove>> asked;
    AlignFixture() {
        UnifiedDesign* design = win->getUnifiedDesign();
        design->addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(0, 0), PStitch(100, 50)}));
        design->addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(200, 20), PStitch(240, 40)}));
        design->addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(-30, 100), PStitch(10, 160)}));
        select(3);
        // Stands in for the real command: it records the moves and returns a TestCommand, so the
        // segments themselves stay where they are.
        outlineSeams().makeMoveSegmentsCmd = [this](DozWin* w,
                                                    const std::vector<OutlineSeams::SegmentMove>& moves) -> PCommand* {
            asked.push_back(moves);
            return new TestCommand(w);
        };
    }
    // The seam's lambda holds this fixture's address, so it has to go before the fixture does.
    ~AlignFixture() { outlineSeams().makeMoveSegmentsCmd = nullptr; }
    // Selects the first n segments in design order, replacing the selection; n may not exceed the
    // three that exist.
    void select(int n) {
        PList<GenericSegment*> segments;
        for (int i = 0; i < n; ++i) segments.add(win->getUnifiedDesign()->segment(i));
        win->setSelection(new PSelection(segments), 1);
    }
    // Sends the menu command straight to the window and returns its answer, which is 1 even when
    // no command results.
    int align() {
        PEvent e(win, WM_COMMAND, kAlignCommand, 0);
        return win->processCommandEvent(e);
    }
};

// Each vector is the group's edge or centre less the segment's own. Centred across, the group's
// 105 less the box centres 50, 220 and -10 gives 55, -115 and 115. For the top, 160 less 50, 40
// and 160 gives 110, 120 and 0.
TEST(AlignSelection, EachSegmentMovesOntoTheGroupsEdgeOrCentre) {
    using A = PAlignDlg;
    struct Case {
        const char* what;
        std::vector<int> clicks;
        std::vector<DVector> by;  // one per segment, in selection order
    };
    // The group's box: (-30, 0)-(240, 160), centre (105, 80).
    const Case cases[] = {
        {"as it opens: centres across", {}, {DVector(55, 0), DVector(-115, 0), DVector(115, 0)}},
        // y grows upwards on the screen: the top is the highest y.
        {"left and top", {A::kLeft, A::kTop}, {DVector(-30, 110), DVector(-230, 120), DVector(0, 0)}},
        {"right and bottom", {A::kRight, A::kBottom}, {DVector(140, 0), DVector(0, -20), DVector(230, -100)}},
        {"only down, centred", {A::kNoneAcross, A::kCentreDown}, {DVector(0, 55), DVector(0, 50), DVector(0, -50)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture per case keeps the recorded moves and the command log at one entry each.
        AlignFixture f;
        // The script must be in place before align() runs, because the modal dialog is answered
        // from inside that call.
        automation::expectDialog(A::kTemplate, [&](automation::ModalDialog& d) {
            for (int id : c.clicks) d.click(id);
            d.click(IDOK);
        });
        EXPECT_EQ(f.align(), 1);
        ASSERT_EQ(f.asked.size(), 1u);
        const auto& moves = f.asked[0];
        ASSERT_EQ(moves.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // Moves come in selection order, which is what lets c.by be indexed alongside them.
            EXPECT_EQ(moves[i].segment, f.win->getUnifiedDesign()->segment(static_cast<int>(i)));
            EXPECT_DOUBLE_EQ(moves[i].by.x, c.by[i].x);
            EXPECT_DOUBLE_EQ(moves[i].by.y, c.by[i].y);
        }
        // One step in the log.
        EXPECT_EQ(f.win->getCommandLog()->length(), 1);
    }
}

TEST(AlignSelection, OneSegmentCancelOrNoneTwiceMakeNothing) {
    using A = PAlignDlg;
    {
        AlignFixture f;
        f.select(1);
        EXPECT_EQ(f.align(), 1);  // no dialog is shown
        // An empty selection is handled like a single segment: the command counts as processed but
        // nothing is asked.
        f.win->setSelection(nullptr, 1);
        EXPECT_EQ(f.align(), 1);
        EXPECT_TRUE(f.asked.empty());
    }
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        AlignFixture f;
        automation::expectDialog(A::kTemplate, [&](automation::ModalDialog& d) {
            d.click(A::kLeft);
            if (cancel) {
                d.click(IDCANCEL);
                return;
            }
            // Takes back the Left click; the other direction is left as the dialog opens, which is
            // no move, so both are None.
            d.click(A::kNoneAcross);
            d.click(IDOK);
        });
        EXPECT_EQ(f.align(), 1);
        // An empty list shows that the dialog did open and used up the script, so the lack of a
        // command is not due to a skipped dialog.
        EXPECT_TRUE(automation::unusedDialogScripts().empty());
        EXPECT_TRUE(f.asked.empty());
        EXPECT_EQ(f.win->getCommandLog()->length(), 0);
    }
}

}  // namespace
