// The laser plotter settings: five needles at a time around the chosen one,
// scrolled within the palette; an edited cell goes through its value's
// range (a refused text keeps the value); OK hands the chart back, Cancel
// leaves it; short palettes and charts are never read past their end.
#include "dialogs/PSEITPlotterSettings.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {

// The tests open the real modal dialog and work it through window messages. Each one builds a
// palette and a chart of equal length, registers a handler with expectDialog, and then calls
// DoModal, which blocks while the handler clicks and reads the grid. The handler has to be
// registered first and has to end the dialog itself. What the grid shows is checked inside the
// handler, and what reached the chart is checked after DoModal returns.
ThreadPalette needles(int n) {
    ThreadPalette p;
    for (int i = 0; i < n; ++i) p.add(ThreadProperty(RGB(200, 100, 100)));
    return p;
}

// Power differs per entry, 10 + i, so a power cell tells which entry its column shows. The other
// fields keep their defaults, which the edit test relies on: velocity 100, repeat 1, height 0.
PList<PSEITPlotterChartEntry> chartOf(int n) {
    PList<PSEITPlotterChartEntry> chart;
    for (int i = 0; i < n; ++i) {
        PSEITPlotterChartEntry e;
        e.power = static_cast<float>(10 + i);
        chart.add(e);
    }
    return chart;
}

// Row -1 is the grid's heading row, so this reads the needle numbers across the visible columns,
// whatever the scroll position.
std::vector<std::string> headings(LaserSettingsGrid& g) {
    std::vector<std::string> shown;
    for (int c = 0; c < LaserSettingsGrid::kColumns; ++c) {
        CString t;
        g.QuickGetText(c, -1, &t);
        shown.emplace_back(t.GetString());
    }
    return shown;
}

std::string cellText(LaserSettingsGrid& g, int col, long row) {
    CString t;
    g.QuickGetText(col, row, &t);
    return t.GetString();
}

// Types the text into the cell and ends the edit with Enter.
void edit(LaserSettingsGrid& g, int col, long row, const char* text) {
    // The click goes to the middle of the cell's rectangle as the grid reports it, so the helper
    // does not depend on column widths or row heights.
    RECT r{};
    g.GetCellRect(col, row, &r);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    g.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    g.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    // Without an open edit control the lines below would have nothing to type into. ASSERT leaves
    // only this helper, and it needs the helper to return void.
    ASSERT_TRUE(g.IsEditing());
    // With the old text selected, the first typed character replaces it; otherwise "40" would be
    // added to the text already in the cell.
    g.GetEditCtrl()->SetSel(0, -1);
    // The cast keeps a character above 0x7F from being sign-extended into a wrong WM_CHAR code.
    for (const char* p = text; *p; ++p) g.GetEditCtrl()->SendMessage(WM_CHAR, static_cast<unsigned char>(*p));
    g.GetEditCtrl()->SendMessage(WM_KEYDOWN, VK_RETURN);
}

TEST(PlotterSettings, ScrollsFiveNeedlesAtATimeWithinThePalette) {
    apptest::StartedApp app;
    PList<PSEITPlotterChartEntry> chart = chartOf(12);
    PSEITPlotterSettings dialog(&chart, 0, 4.0, 2, needles(12), nullptr);
    automation::expectDialog("#9000", [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Laser Plotter Settings");
        LaserSettingsGrid& g = dialog.getGrid();
        EXPECT_EQ(headings(g), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
        // The window starts at needle 1, so there is nothing further left to scroll to.
        EXPECT_FALSE(IsWindowEnabled(d.item(PSEITPlotterSettings::kLeft)));
        EXPECT_TRUE(IsWindowEnabled(d.item(PSEITPlotterSettings::kRight)));
        EXPECT_EQ(cellText(g, 0, LaserSettingsGrid::kPowerRow), "10.0%");
        CString row;
        // Column -1 holds the row labels, as row -1 holds the column headings.
        g.QuickGetText(-1, LaserSettingsGrid::kVelocityRow, &row);
        EXPECT_EQ(std::string(row.GetString()), "Velocity:");
        // Each click moves one needle, not one page: seven clicks take the first column from 1 to
        // 8. Columns 8 to 12 are the last full window of twelve needles, so the right button goes
        // off there.
        for (int i = 0; i < 7; ++i) d.click(PSEITPlotterSettings::kRight);
        EXPECT_EQ(headings(g), (std::vector<std::string>{"8", "9", "10", "11", "12"}));
        // The last column now shows entry 7 + 4 = 11, whose power is 10 + 11 = 21. The values must
        // scroll along with the headings.
        EXPECT_EQ(cellText(g, 4, LaserSettingsGrid::kPowerRow), "21.0%");
        EXPECT_FALSE(IsWindowEnabled(d.item(PSEITPlotterSettings::kRight)));
        EXPECT_TRUE(IsWindowEnabled(d.item(PSEITPlotterSettings::kLeft)));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    // The first needle is a zero-based index while the headings count from one. The window opens
    // two before it, but not before the start: index 6 gives 6 - 2 = 4, headed "5". Index 11 gives
    // 9, headed "10", and is not pulled back to a full window.
    struct Case {
        int palette, first;
        std::vector<std::string> shown;
        bool left, right;
    } cases[] = {
        {12, 6, {"5", "6", "7", "8", "9"}, true, true},  // needle 7 in the middle
        {5, 0, {"1", "2", "3", "4", "5"}, false, false},
        // A short palette and a first needle near the end show blanks, and
        // nothing past the end is read.
        {3, 0, {"1", "2", "3", "", ""}, false, false},
        {12, 11, {"10", "11", "12", "", ""}, true, false},
    };
    for (const Case& c : cases) {
        // The trace packs both inputs into one number, so 1206 means a palette of 12 opened at
        // index 6.
        SCOPED_TRACE(c.palette * 100 + c.first);
        // The chart is as long as the palette, so a column past the palette's end has no chart
        // entry either.
        PList<PSEITPlotterChartEntry> shortChart = chartOf(c.palette);
        PSEITPlotterSettings other(&shortChart, c.first, 4.0, 2, needles(c.palette), nullptr);
        automation::expectDialog("#9000", [&](automation::ModalDialog& d) {
            EXPECT_EQ(headings(other.getGrid()), c.shown);
            // IsWindowEnabled returns a BOOL that is merely non-zero when true, so it is turned
            // into a bool before the comparison.
            EXPECT_EQ(IsWindowEnabled(d.item(PSEITPlotterSettings::kLeft)) != 0, c.left);
            EXPECT_EQ(IsWindowEnabled(d.item(PSEITPlotterSettings::kRight)) != 0, c.right);
            d.click(IDCANCEL);
        });
        other.DoModal();
    }
}

// The samples differ in the sum of their three components: 300 and 379 give white text, 380 and
// 400 give black.
TEST(PlotterSettings, DarkThreadsHeadTheirColumnInWhite) {
    EXPECT_EQ(LaserSettingsGrid::headingTextColour(RGB(100, 100, 100)), RGB(255, 255, 255));
    EXPECT_EQ(LaserSettingsGrid::headingTextColour(RGB(200, 100, 100)), RGB(0, 0, 0));
    // 379 is below the bound, 380 is not.
    EXPECT_EQ(LaserSettingsGrid::headingTextColour(RGB(127, 127, 125)), RGB(255, 255, 255));
    EXPECT_EQ(LaserSettingsGrid::headingTextColour(RGB(127, 127, 126)), RGB(0, 0, 0));
}

TEST(PlotterSettings, EditedValuesReachTheChartOnlyOnOk) {
    apptest::StartedApp app;
    // The same edits run once with Cancel and once with OK, each on a fresh chart, so only the
    // closing button can explain a difference in the results.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        PList<PSEITPlotterChartEntry> chart = chartOf(6);
        PSEITPlotterSettings dialog(&chart, 0, 4.0, 2, needles(6), nullptr);
        automation::expectDialog("#9000", [&](automation::ModalDialog& d) {
            LaserSettingsGrid& g = dialog.getGrid();
            edit(g, 0, LaserSettingsGrid::kPowerRow, "40");
            EXPECT_EQ(cellText(g, 0, LaserSettingsGrid::kPowerRow), "40.0%");
            // Refused: beyond the range, or no number; the value stays.
            edit(g, 0, LaserSettingsGrid::kPowerRow, "150");
            EXPECT_EQ(cellText(g, 0, LaserSettingsGrid::kPowerRow), "40.0%");
            edit(g, 1, LaserSettingsGrid::kVelocityRow, "abc");
            EXPECT_EQ(cellText(g, 1, LaserSettingsGrid::kVelocityRow), "100.0 cm/s");
            // The repeat count is whole and the fraction is cut off: 3.7 becomes 3, where rounding
            // would give 4.
            edit(g, 1, LaserSettingsGrid::kRepeatRow, "3.7");
            EXPECT_EQ(cellText(g, 1, LaserSettingsGrid::kRepeatRow), "3");
            edit(g, 2, LaserSettingsGrid::kHeightRow, "-25");
            EXPECT_EQ(cellText(g, 2, LaserSettingsGrid::kHeightRow), "0.00 mm");
            // This height is within the range, unlike the -25 before it, so the last check can
            // tell an accepted negative value from a refused one.
            edit(g, 2, LaserSettingsGrid::kHeightRow, "-2.5");
            d.click(ok ? IDOK : IDCANCEL);
        });
        dialog.DoModal();
        // Exact float comparison works here because 40, 10 and -2.5 have exact binary forms.
        EXPECT_EQ(chart[0].power, ok ? 40.0f : 10.0f);
        EXPECT_EQ(chart[1].repeat, ok ? 3 : 1);
        EXPECT_EQ(chart[1].velocity, 100.0f);
        EXPECT_EQ(chart[2].height, ok ? -2.5f : 0.0f);
        // OK changes the values in place: all six entries remain, including the sixth, which the
        // five columns never showed.
        EXPECT_EQ(chart.length(), 6);
    }
}

}  // namespace
