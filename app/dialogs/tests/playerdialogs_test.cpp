// The player's controls: the position slider (a click seeks and tells the
// parent once, bands of the runs, no thumb while disabled), the player
// settings (the sorted stop list, a mask kept by its listed kinds only, Cancel
// keeping the values) and the condensed-export choice kept in the profile.
#include "corrith/corrith.h"
#include "dialogs/CDrawRibbonSetting.h"
#include "dialogs/CExportCNDDlg.h"
#include "dialogs/CZipSliderCtl.h"
#include "kestrow/PStringResManager.h"
#include "testing/corvane/FakeToolApp.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/windows.h"
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {

// The slider's parent: counts the scroll messages it hears.
class PlayerdialogsParent : public CWnd {
public:
    // A real, visible window is needed because the slider is created as its child, and the pixel
    // checks read what was painted.
    PlayerdialogsParent() {
        CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 100, nullptr, nullptr);
    }
    int scrolls = 0;

protected:
    LRESULT onScroll(WPARAM, LPARAM) {
        ++scrolls;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
// ON_MESSAGE hands over the raw message, so the handler counts each WM_HSCROLL whatever scroll
// code it carries.
BEGIN_MESSAGE_MAP(PlayerdialogsParent, CWnd)
ON_MESSAGE(WM_HSCROLL, onScroll)
END_MESSAGE_MAP()

// A slider whose track is 200 pixels wide.
struct SliderFixture {
    // The control is 208 pixels wide so that 200 remain for the track, a width the click test
    // asserts before relying on it. The parent is declared before the slider, so it exists when
    // the child window is created and is destroyed after it.
    SliderFixture() {
        RECT r{0, 0, 208, 30};
        slider.Create(WS_CHILD | WS_VISIBLE | 0x10020015u, r, &parent, 1000);
        slider.loadBitmaps(9150);
    }
    PlayerdialogsParent parent;
    CZipSliderCtl slider;
};

TEST(ZipSlider, AClickAwayFromTheThumbSeeksAndTellsTheParentOnce) {
    SliderFixture f;
    CZipSliderCtl& s = f.slider;
    const RECT track = s.getTrackRect();
    ASSERT_EQ(track.right - track.left, 200);
    EXPECT_EQ(s.clampPosition(), 0);  // the minimum before any position
    ASSERT_NE(s.getThumb(), nullptr);
    EXPECT_EQ(s.getThumb()->getWidth(), 11);
    EXPECT_EQ(s.getThumb()->getHeight(), 23);
    // 100 pixels into a track of 200 is halfway, which is 50 in a range from 0 to 100.
    SendMessage(s.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(track.left + 100, 5));
    EXPECT_EQ(s.clampPosition(), 50);
    EXPECT_EQ(f.parent.scrolls, 1);
    // Within half a thumb left of the track: the minimum; further: nothing.
    SendMessage(s.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(track.left - 5, 5));
    // The thumb is 11 pixels wide, so half of it is 5 in whole pixels. A press 5 pixels left of
    // the track still counts, while one 6 pixels left is ignored.
    EXPECT_EQ(s.clampPosition(), 0);
    EXPECT_EQ(f.parent.scrolls, 2);
    // Moves off the minimum first, since an ignored press and one that seeks to 0 would otherwise
    // look alike. The count staying at 2 also shows that setPosition does not notify the parent.
    s.setPosition(70);
    SendMessage(s.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(track.left - 6, 5));
    EXPECT_EQ(s.clampPosition(), 70);
    EXPECT_EQ(f.parent.scrolls, 2);
    // A range whose ends meet changes nothing; a position past the end is
    // kept until it is read.
    s.setRange(5, 5);
    // The maximum is still 100, so the empty range 5 to 5 was rejected as a whole.
    EXPECT_EQ(s.getMaximum(), 100);
    s.setPosition(150);
    EXPECT_EQ(s.getPosition(), 150);
    // getPosition returns the stored 150, while clampPosition limits it to the range when asked.
    EXPECT_EQ(s.clampPosition(), 100);
}

// Each band ends at its running count's share of the width, and that end pixel already belongs to
// the next one. For a total of 4 with counts 1, 1 and 2 on 100 pixels, the ends are 25, 50 and
// 100. When the counts fall short of the total, as with 2 of 10, the rest from pixel 20 on keeps
// the button face colour.
TEST(ZipSlider, BandsEndWhereTheirRunsEndAndADisabledSliderShowsNoThumb) {
    struct Case {
        int total;
        std::vector<int> counts;
        // x (on a 100-pixel band picture) and the colour expected there
        std::vector<std::pair<int, COLORREF>> at;
    } cases[] = {
        {4,
         {1, 1, 2},
         {{24, RGB(255, 0, 0)},
          {25, RGB(0, 255, 0)},
          {49, RGB(0, 255, 0)},
          {50, RGB(0, 0, 255)},
          {99, RGB(0, 0, 255)}}},
        {0, {1}, {{99, RGB(255, 0, 0)}}},  // a total of 0 counts as 1
        {10, {2}, {{19, RGB(255, 0, 0)}, {20, GetSysColor(COLOR_BTNFACE)}}},
    };
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        PList<int> counts;
        PList<unsigned long> runColours;
        // Counts and colours are parallel lists: entry i of one belongs to entry i of the other,
        // so both are filled together.
        for (size_t i = 0; i < c.counts.size(); ++i) {
            counts.add(c.counts[i]);
            runColours.add(colours[i]);
        }
        CZipBackGroundBitmap bands;
        ASSERT_TRUE(bands.createBands(RECT{0, 0, 100, 6}, c.total, counts, runColours));
        for (const auto& [x, colour] : c.at) EXPECT_EQ(GetPixel(bands.getContext(), x, 3), colour) << "x " << x;
    }

    SliderFixture f;
    CZipSliderCtl& s = f.slider;
    s.setPosition(50);
    RECT thumb = s.getThumbRect();
    // The sample point lies within the thumb, centred and 2 pixels above its lower edge.
    const int x = (thumb.left + thumb.right) / 2, y = thumb.bottom - 2;
    // Painting happens when messages are handled, so the queue is pumped before a pixel is read;
    // the disabled state below needs its own repaint for the same reason.
    automation::pumpMessages();
    const uint32_t shown = automation::pixelAt(s.GetSafeHwnd(), x, y);
    s.EnableWindow(FALSE);
    s.Invalidate(TRUE);
    automation::pumpMessages();
    // Asks just for a different pixel, as the colour behind the thumb is not what matters here.
    EXPECT_NE(automation::pixelAt(s.GetSafeHwnd(), x, y), shown);
}

// Fills the string table that getMachineCommandName takes its texts from, since no program
// resources supply them here. The table is reached through a global getter, so TearDown empties it
// to keep the names from other tests.
class PlayerSettings : public ::testing::Test {
protected:
    // The machine commands' names, as the program's string table has them.
    void SetUp() override {
        const std::pair<int, const char*> names[] = {{83, "Jump"},
                                                     {147, "Needle "},
                                                     {73, "Trim"},
                                                     {142, "Slow"},
                                                     {143, "Fast"},
                                                     {80, "Stop"},
                                                     {156, "End/Rewind"},
                                                     {75, "Borer on"},
                                                     {76, "Borer off"},
                                                     {1854, "Changeover"},
                                                     {2195, "Begin"},
                                                     {2197, "Upper trim"},
                                                     {2293, "Needle Up"},
                                                     {74, "Trim-Jumps"},
                                                     {1989, "Chenille Chain"},
                                                     {1988, "Chenille Moss"},
                                                     {2196, "Chenille height"},
                                                     {2751, "Sequin Start"},
                                                     {2752, "Sequin End"},
                                                     {2753, "Drop Sequin"},
                                                     {2754, "Frame Out"},
                                                     {77, "Two stops"},
                                                     {3965, "Three Stops"},
                                                     {2755, "Laser On"},
                                                     {2756, "Laser Off"}};
        for (const auto& [id, text] : names) getStringResManager()->setString(id, text);
    }
    void TearDown() override { getStringResManager()->clear(); }
};

TEST_F(PlayerSettings, TheStopListIsSortedItsMaskKeepsListedKindsAndCancelKeepsTheValues) {
    std::vector<std::string> names;
    // Kinds 0 to 28 are all known, so each call returns 1, but four of them have an empty name.
    // That leaves 25 names, the number of entries the stop list must show, while kind 29 is out of
    // range and returns 0.
    for (int kind = 0; kind < 29; ++kind) {
        CString name;
        EXPECT_EQ(getMachineCommandName(kind, name), 1);
        if (!name.IsEmpty()) names.push_back(std::string(name));
    }
    CString none;
    EXPECT_EQ(getMachineCommandName(29, none), 0);
    EXPECT_EQ(names.size(), 25u);

    CDrawRibbonSetting dialog(nullptr);
    // Bit n of the mask stands for kind n, so this is 8 + 1 = 9. Kind 0 has no box to carry its
    // bit through the dialog, and OK gives back 8.
    dialog.stopMask = (1u << 3) | 1u;  // Trim, and kind 0 which has no entry
    automation::expectDialog("#400", [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Draw Ribbon Setting");
        for (int id : {CDrawRibbonSetting::kNormal, CDrawRibbonSetting::kAutoPan, CDrawRibbonSetting::kInsideOnly})
            EXPECT_EQ(d.check(id), BST_UNCHECKED);
        CCheckListBox& list = dialog.getStopList();
        ASSERT_EQ(list.GetCount(), 25);
        std::vector<std::string> shown;
        int checked = 0;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            shown.push_back(std::string(text));
            if (list.GetCheck(i)) {
                ++checked;
                EXPECT_EQ(std::string(text), "Trim");
            }
        }
        // The order ignores case, so both sides are lowered before comparing. The cast to unsigned
        // char is needed because tolower is undefined for negative values other than EOF.
        auto lower = [](std::string t) {
            for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            return t;
        };
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(),
                                   [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); }));
        EXPECT_EQ(checked, 1);
        d.click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.stopMask, 1u << 3);
    // None of the three mode buttons was checked on opening or clicked, and -1 is how that comes
    // back.
    EXPECT_EQ(dialog.drawMode, -1);

    CDrawRibbonSetting cancelled(nullptr);
    // Starts from a mode and a flag that the script then changes, so unchanged values afterwards
    // can be credited to Cancel. Mode 1 is the auto pan button.
    cancelled.drawMode = 1;
    cancelled.grayAfterActive = 1;
    automation::expectDialog("#400", [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.check(CDrawRibbonSetting::kAutoPan), BST_CHECKED);
        d.click(CDrawRibbonSetting::kNormal);
        d.click(CDrawRibbonSetting::kGrayAfterActive);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.drawMode, 1);
    EXPECT_EQ(cancelled.grayAfterActive, 1);
}

// The player settings and the condensed-export choice as a person first
// sees them.
TEST_F(PlayerSettings, TheDialogsLookAsReviewed) {
    FakeToolApp app;
    app.userContext();
    TempDir dir;
    const std::string settings = dir.file("dialog-draw-ribbon-setting.png");
    CDrawRibbonSetting dialog(nullptr);
    dialog.stopMask = 1u << 3;  // Trim
    automation::expectDialog("#400", [&](automation::ModalDialog& d) {
        // Scrolled to show the checked Trim.
        HWND list = d.item(CDrawRibbonSetting::kStopList);
        // The exact search is needed because "Trim-Jumps" also begins with "Trim"; -1 makes it
        // start from the top of the list.
        const auto trim =
            SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Trim"));
        // Guards the subtraction below, which places three entries above Trim and must not go
        // negative. It also catches a failed search, which returns -1.
        ASSERT_GE(trim, 3);
        SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(trim - 3), 0);
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), settings));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_GOLDEN(settings, "dialog-draw-ribbon-setting");
    const std::string condensed = dir.file("dialog-condensed-export.png");
    automation::expectDialog("EXPORTCND", [&](automation::ModalDialog& d) {
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), condensed));
        d.click(IDCANCEL);
    });
    CExportCNDDlg exportChoice(nullptr);
    EXPECT_EQ(exportChoice.DoModal(), IDCANCEL);
    EXPECT_GOLDEN(condensed, "dialog-condensed-export");
}

TEST(CondensedExport, TheChoiceOpensAsStoredAndSaveKeepsTheNewOne) {
    FakeToolApp app;
    app.userContext();
    // With nothing chosen yet the stored value is 1, which the dialog shows as the new format;
    // choosing the compatible one stores 0.
    EXPECT_EQ(getSaveComplexFill(), 1);
    automation::expectDialog("EXPORTCND", [](automation::ModalDialog& d) {
        EXPECT_EQ(d.check(CExportCNDDlg::kNewFormat), BST_CHECKED);
        d.click(CExportCNDDlg::kCompatible);
        d.click(IDOK);
    });
    CExportCNDDlg first(nullptr);
    EXPECT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(getSaveComplexFill(), 0);
    automation::expectDialog("EXPORTCND", [](automation::ModalDialog& d) {
        EXPECT_EQ(d.check(CExportCNDDlg::kCompatible), BST_CHECKED);
        d.click(CExportCNDDlg::kNewFormat);
        d.click(IDCANCEL);
    });
    // A second dialog object is used so that its opening state has to come from the stored choice
    // and not from members left over in the first.
    CExportCNDDlg second(nullptr);
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    // Cancelled after the new format was clicked, so the 0 saved by the first dialog must remain.
    EXPECT_EQ(getSaveComplexFill(), 0);
}

}  // namespace
