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
};

TEST_F(AutoSequenceOnDisplay, MinimizeJumpPutsTheSatinColumnFirstAndCtrlZPutsItBack) {
    ASSERT_TRUE(layOut());
    const std::vector<std::string> shipped{"Run", "Satin column", "Fill"};
    ASSERT_EQ(orderIn(work / "shapes.tvx"), shipped);
    PDesign* design = laidOut->getDesign();

    // The group menu's rows for the whole design selected, as prepared here.
    PList<GenericSegment*> all;
    for (int i = 0; i < design->numSegs(); ++i) all.add(design->segment(i));
    laidOut->setSelection(new PSelection(all), 1);
    laidOut->showGroupMenu(design->segment(0));
    HMENU group = GetSubMenu(laidOut->getPopupMenu().getHMENU(), 0);
    ASSERT_NE(group, nullptr);
    const int autoRow = apptest::keyboardRow(group, "Auto", 0);
    HMENU autoPopup = popupTitled(group, "Auto");
    const int sequenceRow = apptest::keyboardRow(autoPopup, "", kCmdAutoSequence);
    ASSERT_GE(autoRow, 0);
    ASSERT_GE(sequenceRow, 0) << "Auto offers Sequence...";
    ASSERT_EQ(GetMenuState(autoPopup, kCmdAutoSequence, MF_BYCOMMAND) & MF_GRAYED, 0u) << "enabled for three";
    laidOut->setSelection(nullptr, 1);
    // Where the dialog laid out here has "Minimize &jump" and OK.
    POINT jumpAt{}, okAt{};
    {
        PADContext context;
        AutoSequenceDlg d(&context, CWnd::FromHandle(laidOut->getHWND()));
        d.Create(static_cast<UINT>(AutoSequenceDlg::IDD), nullptr);
        jumpAt = centreInDialog(d.m_hWnd, GetDlgItem(d.m_hWnd, AutoSequenceDlg::IDC_MIN_JUMP));
        okAt = centreInDialog(d.m_hWnd, GetDlgItem(d.m_hWnd, IDOK));
        d.DestroyWindow();
    }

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
    const uint32_t dialog = shownWindow("Auto Sequence", 10000);
    ASSERT_TRUE(dialog) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000)) << "the dialog has the keyboard";
    const XClient::Rect g = person->geometry(dialog);
    person->click(g.x + jumpAt.x, g.y + jumpAt.y);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    person->click(g.x + okAt.x, g.y + okAt.y);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Auto Sequence"); }, 5000)) << "OK closes the dialog";
    ASSERT_TRUE(savedThenUndone(work / "sequenced.tvx", work / "undone.tvx"));

    EXPECT_EQ(orderIn(work / "sequenced.tvx"), (std::vector<std::string>{"Satin column", "Run", "Fill"}))
        << "from the hoop's centre outwards";
    EXPECT_EQ(orderIn(work / "undone.tvx"), shipped) << "Ctrl+Z gives the shipped order back";
    PProfile profile(PString((program->folder().data() / "qrdcfg.ini").string()));
    EXPECT_EQ(profile.getIntVal(AutoSequenceDlg::kSection, "Sequence Type", -1), 2);
    EXPECT_EQ(profile.getIntVal(AutoSequenceDlg::kSection, "Trim Distance", -1), 50);
}

}  // namespace
