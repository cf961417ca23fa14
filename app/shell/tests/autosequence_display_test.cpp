// A person at the test X server has the sewing order of the bundled
// "shapes.tvx" chosen for them in the real program (with "Generate stitches
// on right click" unticked, so a right click opens the group menu): the
// lasso drawn round the whole design selects the run, the satin column and
// the fill; a right click in the selection's box and Auto > Sequence... open
// "Auto Sequence"; "Minimize &jump" and OK (with the start/stop points and
// trims an empty profile asks for) reorder the design from the hoop's centre
// outwards, so that the satin column, nearest the centre, comes first. File
// > Save As writes the new order, read back here, and the options land in
// the profile; after Ctrl+Z (the window repainted, its settings ribbon
// showing the selection's settings again) the design is saved in its
// shipped order again. The places of the
// menu rows and the dialog's controls are read from the same program laid
// out in this process. Skipped without the test server, and when another
// test ran before it in its process.
#include "GroupMenuWalk.h"
#include "dialogs/AutoSequenceDlg.h"
#include "fosmere/PSelection.h"
#include "hestor/PProfile.h"
#include "mfc/CWnd.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kCmdAutoSequence = 32773;

class AutoSequenceOnDisplay : public apptest::GroupMenuWalk {
protected:
    void SetUp() override {
        apptest::GroupMenuWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::ofstream(program->folder().data() / "qrdcfg.ini", std::ios::binary)
            << "[Design Context]\r\nGenStitch=0\r\n";
    }
    // The segments' names in sewing order.
    std::vector<std::string> orderIn(const std::filesystem::path& file) {
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        std::vector<std::string> names;
        for (int i = 0; w && i < w->getDesign()->numSegs(); ++i)
            names.push_back(w->getDesign()->segment(i)->getName().str());
        return names;
    }
    // The group menu's rows of Auto and of Sequence... in it for the whole
    // design selected, and where the dialog has "Minimize &jump" and OK, as
    // laid out here.
    ::testing::AssertionResult laidOutRows(int& autoRow, int& sequenceRow, POINT& jumpAt, POINT& okAt) {
        PDesign* design = laidOut->getDesign();
        PList<GenericSegment*> all;
        for (int i = 0; i < design->numSegs(); ++i) all.add(design->segment(i));
        laidOut->setSelection(new PSelection(all), 1);
        laidOut->showGroupMenu(design->segment(0));
        HMENU group = GetSubMenu(laidOut->getPopupMenu().getHMENU(), 0);
        if (!group) return ::testing::AssertionFailure() << "no group menu";
        autoRow = apptest::keyboardRow(group, "Auto", 0);
        HMENU autoPopup = popupTitled(group, "Auto");
        sequenceRow = apptest::keyboardRow(autoPopup, "", kCmdAutoSequence);
        if (autoRow < 0 || sequenceRow < 0) return ::testing::AssertionFailure() << "Auto offers no Sequence...";
        if (GetMenuState(autoPopup, kCmdAutoSequence, MF_BYCOMMAND) & MF_GRAYED)
            return ::testing::AssertionFailure() << "Sequence... is greyed for three";
        laidOut->setSelection(nullptr, 1);
        PADContext context;
        AutoSequenceDlg d(&context, CWnd::FromHandle(laidOut->getHWND()));
        d.Create(static_cast<UINT>(AutoSequenceDlg::IDD), nullptr);
        jumpAt = centreInDialog(d.m_hWnd, GetDlgItem(d.m_hWnd, AutoSequenceDlg::IDC_MIN_JUMP));
        okAt = centreInDialog(d.m_hWnd, GetDlgItem(d.m_hWnd, IDOK));
        d.DestroyWindow();
        return ::testing::AssertionSuccess();
    }
    // In the open "Auto Sequence": "Minimize &jump", then OK.
    ::testing::AssertionResult minimizeJump(const POINT& jumpAt, const POINT& okAt) {
        const uint32_t dialog = shownWindow("Auto Sequence", 10000);
        if (!dialog) return ::testing::AssertionFailure() << "no dialog: " << program->standardError();
        if (!person->waitForFocus(dialog, 5000)) return ::testing::AssertionFailure() << "the dialog has no keyboard";
        const XClient::Rect g = person->geometry(dialog);
        person->click(g.x + jumpAt.x, g.y + jumpAt.y);
        if (!person->caughtUp(dialog, 5000)) return ::testing::AssertionFailure() << "the dialog hangs";
        person->click(g.x + okAt.x, g.y + okAt.y);
        if (!XClient::waitFor([&] { return !person->isShown("Auto Sequence"); }, 5000))
            return ::testing::AssertionFailure() << "OK leaves the dialog open";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(AutoSequenceOnDisplay, MinimizeJumpPutsTheSatinColumnFirstAndCtrlZPutsItBack) {
    ASSERT_TRUE(layOut());
    const std::vector<std::string> shipped{"Run", "Satin column", "Fill"};
    ASSERT_EQ(orderIn(work / "shapes.tvx"), shipped);
    PDesign* design = laidOut->getDesign();
    int autoRow = -1, sequenceRow = -1;
    POINT jumpAt{}, okAt{};
    ASSERT_TRUE(laidOutRows(autoRow, sequenceRow, jumpAt, okAt));

    // The lasso's corners: round the design's extent, well to the sides of
    // the run's box (selected on opening), whose corner handles a press
    // near them would take.
    DPoint lo(1e9, 1e9), hi(-1e9, -1e9);
    for (const apptest::SegmentExtent& e : apptest::segmentExtents(laidOut)) {
        lo = DPoint(std::min(lo.x, e.lo.x), std::min(lo.y, e.lo.y));
        hi = DPoint(std::max(hi.x, e.hi.x), std::max(hi.y, e.hi.y));
    }
    const float* view = laidOut->getViewExtent();
    ASSERT_TRUE(view[0] < lo.x && view[2] > hi.x && view[3] < lo.y && view[1] > hi.y) << "the design shows whole";
    const DPoint outerLo((lo.x + view[0]) / 2, (lo.y + view[3]) / 2),
        outerHi((hi.x + view[2]) / 2, (hi.y + view[1]) / 2);
    // The first corner lies on the left side's line: a first click the
    // canvas takes only as a wake-up leaves the same rectangle.
    const std::vector<DPoint> corners{DPoint(outerLo.x, (lo.y + hi.y) / 2), outerLo, DPoint(outerHi.x, outerLo.y),
                                      outerHi, DPoint(outerLo.x, outerHi.y)};

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> opened = settled();
    const std::optional<POINT> lassoTool = screenCentreOf(toolButton(kLassoToolButton));
    const std::optional<POINT> selectTool = screenCentreOf(toolButton(kSelectToolButton));
    ASSERT_TRUE(lassoTool && selectTool) << "the Path Edit bar has its select tool and lasso";
    clickOn(*selectTool);
    // The run clicked first, as a person finds their way in; a click that
    // only woke the window is given again.
    auto* run = dynamic_cast<PathSeg*>(design->segment(0));
    ASSERT_TRUE(run && !run->getSimplePaths().isEmpty() && run->getSimplePaths()[0]);
    ASSERT_TRUE(clickUntilShownChanges(onScreen(run->getSimplePaths()[0]->getTripleList().front().vertex), opened))
        << "the run is selected" << program->standardError();
    const std::vector<uint32_t> cleared = settled();
    clickOn(*lassoTool);
    (void)settled();
    for (const DPoint& c : corners) clickOn(onScreen(c));
    clickOn(onScreen(corners.back()), 3);
    ASSERT_TRUE(changesFrom(cleared)) << "the lasso selects the design" << program->standardError();
    // The select tool again, whose right click opens the group menu.
    clickOn(*selectTool);
    (void)settled();

    // Between the run and the satin column, inside the selection's box and
    // high on the canvas, so that the menu opens below the pointer.
    clickOn(onScreen(DPoint(0, 250)), 3);
    ASSERT_TRUE(chooseInPopup(autoRow, sequenceRow)) << program->standardError();
    ASSERT_TRUE(minimizeJump(jumpAt, okAt));
    ASSERT_TRUE(savedThenUndone(work / "sequenced.tvx", work / "undone.tvx"));

    EXPECT_EQ(orderIn(work / "sequenced.tvx"), (std::vector<std::string>{"Satin column", "Run", "Fill"}))
        << "from the hoop's centre outwards";
    EXPECT_EQ(orderIn(work / "undone.tvx"), shipped) << "Ctrl+Z gives the shipped order back";
    PProfile profile(PString((program->folder().data() / "qrdcfg.ini").string()));
    EXPECT_EQ(profile.getIntVal(AutoSequenceDlg::kSection, "Sequence Type", -1), 2);
    EXPECT_EQ(profile.getIntVal(AutoSequenceDlg::kSection, "Trim Distance", -1), 50);
}

// The keyboard's road to the same: Ctrl+A selects the whole design, Ctrl+E
// opens the group menu at the selection, Auto > Sequence... by the arrows.
TEST_F(AutoSequenceOnDisplay, CtrlAAndTheMenuKeyReachSequenceAndMinimizeJumpPutsTheSatinColumnFirst) {
    ASSERT_TRUE(layOut());
    const std::vector<std::string> shipped{"Run", "Satin column", "Fill"};
    int autoRow = -1, sequenceRow = -1;
    POINT jumpAt{}, okAt{};
    ASSERT_TRUE(laidOutRows(autoRow, sequenceRow, jumpAt, okAt));

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> opened = settled();
    person->type(keysym::kA, {keysym::kControl});
    ASSERT_TRUE(changesFrom(opened)) << "Ctrl+A shows the whole design selected" << program->standardError();
    (void)settled();
    bool chosen = false;
    const XClient::Rect frame = person->geometry(main);
    for (int attempt = 0; attempt < 3 && !chosen; ++attempt) {
        person->type(keysym::kE, {keysym::kControl});
        if (!shownWindow("", 5000)) continue;
        // The pointer off the menu, whose row under it would take the
        // keyboard's place.
        person->moveTo(frame.x + 2, frame.y + 2);
        ASSERT_TRUE(chooseInPopup(autoRow, sequenceRow));
        chosen = shownWindow("Auto Sequence", 8000) != 0;
        if (!chosen) person->type(keysym::kEscape);
    }
    ASSERT_TRUE(chosen) << "Ctrl+E, Auto > Sequence... opens the dialog" << program->standardError();
    ASSERT_TRUE(minimizeJump(jumpAt, okAt));
    ASSERT_TRUE(savedThenUndone(work / "sequenced.tvx", work / "undone.tvx"));

    EXPECT_EQ(orderIn(work / "sequenced.tvx"), (std::vector<std::string>{"Satin column", "Run", "Fill"}));
    EXPECT_EQ(orderIn(work / "undone.tvx"), shipped) << "Ctrl+Z gives the shipped order back";
}

}  // namespace
