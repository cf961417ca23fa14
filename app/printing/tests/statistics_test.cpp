// The Statistics page's classes and bounds, and the General page's export
// against a reviewed report.
#include "corvane/PCommandLog.h"
#include "designwin/PCanvas.h"
#include "fosmere/DesignFigures.h"
#include "outlinewin/UnifiedWindow.h"
#include "printing/CStatisticsGrid.h"
#include "printing/DesignPropertiesSheet.h"
#include "printing/PropertyTemplates.h"
#include "printing/stc_property_page_general.h"
#include "printing/stc_property_page_needles.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TestPaths.h"
#include "win32/automation.h"
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

using apptest::StartedApp;
using namespace proptemplates;
namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

// Runs one window with one design and drives its properties sheet. The members initialise in
// order: app must exist before it can open w, and d comes from w. Tests fill the design with
// setStitches, then do their checks inside onStatistics while the sheet is up.
struct Fixture {
    StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Design.tvx"));
    UnifiedDesign* d = w->getUnifiedDesign();
    // Replaces the whole design with a single segment, so a test starts from exactly the stitches
    // it lists. Coordinates are in tenths of a millimetre: a step of 20 is 2.0 mm.
    void setStitches(const std::vector<PStitch>& s) {
        d->clearSegments();
        d->addSegment(std::make_unique<PStitchSeg>(s));
        d->updateStitchDesign();
    }
    // Runs the sheet on the Statistics page; the work gets its grid.
    void onStatistics(std::function<void(ModalDialog&, CStatisticsGrid&)> work) {
        // The handler has to be in place before the sheet opens, because the call that shows it is
        // modal and returns only when the dialog closes. So work must end by clicking OK or
        // Cancel.
        automation::expectDialog("Stitch Design Properties: Design", [&](ModalDialog& dlg) {
            // Page indexes start at 0. A property page gets its window when first shown, so the
            // grid can be looked up only after this.
            SendMessage(dlg.hwnd(), PSM_SETCURSEL, 2, 0);
            // FromHandle gives back the page's own grid object only if one is attached to the
            // window; a temporary plain CWnd would fail the cast.
            auto* grid = dynamic_cast<CStatisticsGrid*>(CWnd::FromHandle(dlg.item(IDC_STAT_GRID)));
            ASSERT_NE(grid, nullptr);
            work(dlg, *grid);
        });
        showDesignPropertiesSheet(nullptr, w);
    }
    // Columns 0 and 1 hold a class's lower and upper bound, column 2 its count and share; negative
    // rows are headings.
    static std::string cell(CStatisticsGrid& g, int col, long row) {
        CString t;
        g.QuickGetText(col, row, &t);
        return t.GetString();
    }
};

// The cell type the grid gave its spin cells (the kit registers its own
// types before it).
int statisticsSpinType(CStatisticsGrid& g) {
    CUGCell cell;
    g.GetCell(1, 0, &cell);
    return cell.GetCellType();
}

TEST(StatisticsGrid, ClassifiesStitchLengthsSoTheCountsAddUpToTheStitches) {
    struct Case {
        const char* what;
        std::vector<PStitch> stitches;
        std::vector<std::string> column;
    };
    // In the last case the lengths are 0, 2.0 and 10.0 mm. The first stitch has no predecessor and
    // counts as length 0 in the first class, and 10.0 lies past the last bound, 9.1, so three
    // classes get 33.3% each.
    const Case cases[] = {
        {"no stitches", {}, {"0 (0.0%)", "0 (0.0%)", "0 (0.0%)", "0 (0.0%)", "0 (0.0%)"}},
        {"one stitch", {PStitch(0, 0)}, {"1 (100.0%)", "0 (0.0%)", "0 (0.0%)", "0 (0.0%)", "0 (0.0%)"}},
        // 2.0 mm is the first bound: it counts in the class that starts there.
        {"a stitch on a bound",
         {PStitch(0, 0), PStitch(20, 0), PStitch(120, 0)},
         {"1 (33.3%)", "1 (33.3%)", "0 (0.0%)", "0 (0.0%)", "1 (33.3%)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.app.hasWorkstation = false;
        f.setStitches(c.stitches);
        f.onStatistics([&](ModalDialog& dlg, CStatisticsGrid& g) {
            for (int r = 0; r < 5; ++r) EXPECT_EQ(Fixture::cell(g, 2, r), c.column[static_cast<size_t>(r)]);
            EXPECT_EQ(Fixture::cell(g, 1, 0), "2.0");
            EXPECT_EQ(Fixture::cell(g, 1, 3), "9.1");
            dlg.click(IDCANCEL);
        });
        // Showing the page wrote nothing into the design.
        EXPECT_EQ(f.d->getStatRange(0), -1.0);
    }
}

TEST(StatisticsGrid, SpinsMoveTheChainOfBoundsWithinItsLimitsAndOkLogsThem) {
    Fixture f;
    f.app.hasWorkstation = false;
    f.setStitches({PStitch(0, 0), PStitch(20, 0)});
    f.onStatistics([&](ModalDialog& dlg, CStatisticsGrid& g) {
        // Calls the grid's handler directly, as a press on the spin button would. Sixty presses
        // are meant to run into the limit, so the bound stops at 12.5 and the last class starts
        // 0.1 above it.
        for (int i = 0; i < 60; ++i) g.OnCellTypeNotify(statisticsSpinType(g), 1, 3, UGCT_SPINBUTTONUP, 0);
        EXPECT_EQ(Fixture::cell(g, 1, 3), "12.5");
        EXPECT_EQ(Fixture::cell(g, 0, 4), "12.6");
        for (int i = 0; i < 60; ++i) g.OnCellTypeNotify(statisticsSpinType(g), 1, 0, UGCT_SPINBUTTONDOWN, 0);
        EXPECT_EQ(Fixture::cell(g, 1, 0), "0.1");
        EXPECT_EQ(Fixture::cell(g, 0, 1), "0.2");
        EXPECT_FLOAT_EQ(g.getLimits()[0], 0.1f);
        // The 2 mm stitch now lies beyond the first bound.
        EXPECT_EQ(Fixture::cell(g, 2, 1), "1 (50.0%)");
        dlg.click(IDOK);
    });
    // The design takes the bounds only on OK; until then the changes live in the grid's limits.
    EXPECT_NEAR(f.d->getStatRange(0), 0.1, 1e-6);
    EXPECT_NEAR(f.d->getStatRange(3), 12.5, 1e-5);
    // One undo brings back -1.0, the value the design had before the sheet opened.
    f.w->getCanvas()->getCommandLog()->undo();
    EXPECT_EQ(f.d->getStatRange(0), -1.0);
}

TEST(StatisticsGrid, ShowsInchesForImperialUnitsAndCountsInMillimetres) {
    Fixture f;
    f.app.hasWorkstation = false;
    f.app.user.getUnitPreferences()->setImperial();
    f.setStitches({PStitch(0, 0), PStitch(30, 0)});
    f.onStatistics([&](ModalDialog& dlg, CStatisticsGrid& g) {
        EXPECT_EQ(Fixture::cell(g, 0, -2), "Stitch length (in.)");
        EXPECT_EQ(Fixture::cell(g, 1, 0), "0.08");
        // The step starts from the rounded value shown: 2.0 mm is 0.0787 in., shown as 0.08, and
        // becomes 0.09 in. or 2.286 mm. Stepping the unrounded value would give about 2.254 mm and
        // miss the tolerance below.
        g.OnCellTypeNotify(statisticsSpinType(g), 1, 0, UGCT_SPINBUTTONUP, 0);
        EXPECT_EQ(Fixture::cell(g, 1, 0), "0.09");
        EXPECT_NEAR(g.getLimits()[0], 0.09 * 25.4, 1e-4);
        // 3 mm is still past the first bound (2.29 mm).
        EXPECT_EQ(Fixture::cell(g, 2, 1), "1 (50.0%)");
        dlg.click(IDCANCEL);
    });
}

// A file that can't be opened gives an empty string and no error, so a missing golden file shows
// up as a mismatch in the comparison.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DesignExport, TheReportEqualsTheReviewedOne) {
    Fixture f;
    ThreadPalette p;
    p.add(ThreadProperty(RGB(200, 0, 0), "red", "R1", 2));
    p.add(ThreadProperty(RGB(0, 0, 200), "blue", "B1", 2));
    f.d->setPalette(p);
    PStitch stop(100, 50, PSF_Stop, 1);
    stop.setComment("check tension");
    f.setStitches({PStitch(0, 0), PStitch(100, 0), PStitch(100, 50, PSF_ColorChange, 1), PStitch(0, 50, PSF_Normal, 1),
                   stop, PStitch(0, 100, PSF_Normal, 1)});
    PList<PString> notes;
    notes.add("[-[Customer Name]=Ann");
    notes.add("Hat front");
    f.d->setDesignNotes(notes);
    stc_property_page_general general(f.w);
    stc_property_page_needles needles(f.w);
    general.setNeedlesPage(&needles);
    PString report;
    // The report is built while the sheet is up and after the needles page has been selected, so
    // both pages have their windows. The date is passed in, which keeps the text the same on every
    // run.
    automation::expectDialog("Stitch Design Properties: Design", [&](ModalDialog& dlg) {
        SendMessage(dlg.hwnd(), PSM_SETCURSEL, 1, 0);
        report = general.buildReport(PString("12/15/26"));
        dlg.click(IDCANCEL);
    });
    CPropertySheet sheet("Stitch Design Properties: Design");
    sheet.AddPage(&general);
    sheet.AddPage(&needles);
    sheet.DoModal();
    const std::string golden = readFile(std::string(BRIND_PRINTING_TEST_DATA) + "/export.tsv");
    EXPECT_EQ(report.str(), golden);
    // The stitch-length counts add up to the stitch count.
    float bounds[4] = {1, 2, 4, 7};
    int counts[5];
    // Four ascending bounds part the lengths into five classes, hence the array sizes.
    countStitchLengths(f.d->getStcDesign(), bounds, counts);
    EXPECT_EQ(counts[0] + counts[1] + counts[2] + counts[3] + counts[4], f.d->getStcDesign().getStcNumber());
}

}  // namespace
