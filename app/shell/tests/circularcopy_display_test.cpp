// A person new to the program, started on the bundled "shapes.tvx" as
// shipped at the test X server (with "Generate stitches on right click"
// unticked, so a right click opens the group menu): one click on the fill
// selects it at once (the status line names it); a right click in its box
// and Circular Copy... from the group menu open the dialog, and OK shows the
// copies at once, in the fill's thread, without another click on the
// canvas. After each step File > Save As writes the design, read back here:
// the three segments as shipped, then the fill with its six copies. Skipped
// without the test server, and when another test ran before it in its
// process.
#include "GroupMenuWalk.h"
#include "fosmere/PFilterMap.h"
#include "fosmere/PSelection.h"
#include "mfc/CWnd.h"
#include "seltools/CircularCopyDlg.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int kCmdCircularCopy = 32803;
// Screen pixels above the fill's top where the group menu is asked for.
constexpr int kAboveFill = 300;

class CircularCopyOnDisplay : public apptest::GroupMenuWalk {
protected:
    void SetUp() override {
        apptest::GroupMenuWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::ofstream(program->folder().data() / "qrdcfg.ini", std::ios::binary)
            << "[Design Context]\r\nGenStitch=0\r\n";
    }
    int segmentsIn(const std::filesystem::path& file) {
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        return w ? w->getDesign()->numSegs() : -1;
    }
    // How many pixels of the canvas picture show the colour.
    static int pixelsOf(const std::vector<uint32_t>& picture, uint32_t colour) {
        int n = 0;
        for (uint32_t p : picture) n += p == colour ? 1 : 0;
        return n;
    }
};

TEST_F(CircularCopyOnDisplay, AClickSelectsTheFillAtOnceAndOkShowsItsCopiesAtOnce) {
    ASSERT_TRUE(layOut());
    ASSERT_EQ(laidOut->getDesign()->numSegs(), 3) << "a run, a satin column and a fill";
    auto* fill = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(2));
    ASSERT_TRUE(fill && !fill->getSimplePaths().isEmpty() && fill->getSimplePaths()[0]);
    const DPoint onFill = fill->getSimplePaths()[0]->getTripleList().front().vertex;
    DPoint lo, hi;
    ASSERT_TRUE(fill->getMinMax(lo, hi));
    const DPoint inFillBox((lo.x + hi.x) / 2, (lo.y + hi.y) / 2);
    (void)inFillBox;
    // The fill's thread as the screen shows it (0xRRGGBB).
    const ThreadPalette& palette = laidOut->getDesign()->getPalette();
    const int thread = PFilterMap::getThread(fill);
    ASSERT_TRUE(thread >= 0 && thread < palette.length());
    const COLORREF c = palette[thread].colour;
    const uint32_t fillColour =
        (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
    // The group menu's rows for the fill, as the program prepares them.
    laidOut->setSelection(new PSelection(fill), 1);
    laidOut->showGroupMenu(fill);
    HMENU group = GetSubMenu(laidOut->getPopupMenu().getHMENU(), 0);
    ASSERT_NE(group, nullptr);
    int popupRow = -1, copyRow = -1;
    for (int pos = 0, row = 0; pos < GetMenuItemCount(group) && popupRow < 0; ++pos) {
        if (GetMenuState(group, static_cast<UINT>(pos), MF_BYPOSITION) & MF_SEPARATOR) continue;
        if (HMENU sub = GetSubMenu(group, pos)) {
            const int r = apptest::keyboardRow(sub, "", kCmdCircularCopy);
            if (r >= 0) {
                popupRow = row;
                copyRow = r;
            }
        }
        ++row;
    }
    ASSERT_GE(copyRow, 0) << "the group menu offers Circular Copy...";
    laidOut->setSelection(nullptr, 1);
    // Where the dialog laid out here has its OK button.
    POINT okAt{};
    {
        CircularCopyDlg d(CWnd::FromHandle(laidOut->getHWND()), nullptr, 1);
        d.Create(static_cast<UINT>(CircularCopyDlg::IDD), nullptr);
        okAt = centreInDialog(d.m_hWnd, GetDlgItem(d.m_hWnd, IDOK));
        d.DestroyWindow();
    }

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> opened = settled();

    // One click on the fill's first corner, with no tool chosen first.
    clickOn(onScreen(onFill));
    EXPECT_TRUE(statusSays("1:Segment No. 3")) << "the status line names the fill" << program->standardError();
    const std::vector<uint32_t> selected = settled();
    EXPECT_NE(selected, opened) << "the selection shows";
    ASSERT_TRUE(saveAs(work / "selected.tvx")) << program->standardError();
    EXPECT_EQ(segmentsIn(work / "selected.tvx"), 3);
    const std::vector<uint32_t> before = settled();

    // Circular Copy... from the group menu; OK takes the dialog's defaults
    // (seven objects round a full circle).
    // Pressed well above the fill, on no segment, so that the menu opens
    // below the pointer and no row of it lies under the pointer.
    const POINT fillTop = onScreen(DPoint(inFillBox.x, hi.y));
    clickOn(POINT{fillTop.x, fillTop.y - kAboveFill}, 3);
    (void)settled();
    ASSERT_TRUE(chooseInPopup(popupRow, copyRow)) << program->standardError();
    const uint32_t dialog = shownWindow("Circular Copy", 10000);
    ASSERT_TRUE(dialog) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000)) << "the dialog has the keyboard";
    const XClient::Rect g = person->geometry(dialog);
    person->click(g.x + okAt.x, g.y + okAt.y);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Circular Copy"); }, 5000)) << "OK closes the dialog";
    // The copies are drawn in the fill's thread at once: no click is made
    // on the canvas before the picture is taken or the design saved.
    const std::vector<uint32_t> copied = settled();
    EXPECT_GT(pixelsOf(copied, fillColour), 2 * pixelsOf(before, fillColour)) << "the copies show";
    ASSERT_TRUE(saveAs(work / "copied.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(0xff1b);
    EXPECT_EQ(segmentsIn(work / "copied.tvx"), 3 + 6) << "the fill and its six copies";
}

}  // namespace
