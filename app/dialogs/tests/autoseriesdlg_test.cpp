// "Connect Shapes" as a person meets it: combining excludes both "preserve"
// boxes and the other way round, and OK hands back what the boxes show.
#include "dialogs/CAutoSeriesDlg.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

using apptest::StartedApp;
namespace automation = platform::automation;

namespace {
using AutoSeries = CAutoSeriesDlg;

bool autoSeriesItemEnabled(automation::ModalDialog& d, int id) { return ::IsWindowEnabled(d.item(id)) != FALSE; }

TEST(AutoSeriesDialog, OpensWithCombineCheckedAndBothPreserveBoxesClearedAndDisabled) {
    StartedApp app;
    // The script runs inside DoModal further down, so the fields set on the dialog object before
    // that call decide what it finds here.
    automation::expectDialog("#7007", [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Connect Shapes");
        EXPECT_EQ(d.check(AutoSeries::IDC_CLOSE_SHAPES), BST_UNCHECKED);
        EXPECT_EQ(d.check(AutoSeries::IDC_COMBINE_SHAPES), BST_CHECKED);
        for (int id : {AutoSeries::IDC_PRESERVE_COLORS, AutoSeries::IDC_PRESERVE_SEGMENT_TYPES}) {
            EXPECT_EQ(d.check(id), BST_UNCHECKED);
            EXPECT_FALSE(autoSeriesItemEnabled(d, id));
        }
        d.click(IDOK);
    });
    CAutoSeriesDlg dialog;
    dialog.m_preserveColors = 1;  // a combined start wins over a preserve set before
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_closeShapes, 0);
    EXPECT_EQ(dialog.m_combineShapes, 1);
    // The 1 set before opening is gone, because OK reads the fields back from the boxes and this
    // one was cleared when the dialog opened.
    EXPECT_EQ(dialog.m_preserveColors, 0);
    EXPECT_EQ(dialog.m_preserveSegmentTypes, 0);
}

TEST(AutoSeriesDialog, CombineAndPreserveExcludeEachOtherAsTheUserClicks) {
    StartedApp app;
    // The clicks form one sequence in which each check depends on the state left by the clicks
    // before it, so their order cannot be changed.
    automation::expectDialog("#7007", [&](automation::ModalDialog& d) {
        d.click(AutoSeries::IDC_COMBINE_SHAPES);  // off: both preserve boxes open
        EXPECT_TRUE(autoSeriesItemEnabled(d, AutoSeries::IDC_PRESERVE_COLORS));
        EXPECT_TRUE(autoSeriesItemEnabled(d, AutoSeries::IDC_PRESERVE_SEGMENT_TYPES));
        // Preserving can only be chosen while combine is off; the first click opened this box.
        d.click(AutoSeries::IDC_PRESERVE_COLORS);
        EXPECT_FALSE(autoSeriesItemEnabled(d, AutoSeries::IDC_COMBINE_SHAPES));
        d.click(AutoSeries::IDC_PRESERVE_SEGMENT_TYPES);
        d.click(AutoSeries::IDC_PRESERVE_COLORS);  // one preserve still on: combine stays closed
        EXPECT_FALSE(autoSeriesItemEnabled(d, AutoSeries::IDC_COMBINE_SHAPES));
        // The last preserve box goes off, and only now does combine open again. The step before
        // shows that clearing one of two is not enough.
        d.click(AutoSeries::IDC_PRESERVE_SEGMENT_TYPES);
        EXPECT_TRUE(autoSeriesItemEnabled(d, AutoSeries::IDC_COMBINE_SHAPES));
        // Chosen again to leave a mixed state for OK: segment types on, colours off after two
        // clicks, combine off.
        d.click(AutoSeries::IDC_PRESERVE_SEGMENT_TYPES);
        d.click(AutoSeries::IDC_CLOSE_SHAPES);
        d.click(IDOK);
    });
    CAutoSeriesDlg dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_closeShapes, 1);
    EXPECT_EQ(dialog.m_combineShapes, 0);
    EXPECT_EQ(dialog.m_preserveColors, 0);
    EXPECT_EQ(dialog.m_preserveSegmentTypes, 1);
}

TEST(AutoSeriesDialog, APreserveOptionSetBeforehandOpensWithCombineClearedAndDisabled) {
    StartedApp app;
    automation::expectDialog("#7007", [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.check(AutoSeries::IDC_PRESERVE_SEGMENT_TYPES), BST_CHECKED);
        EXPECT_EQ(d.check(AutoSeries::IDC_COMBINE_SHAPES), BST_UNCHECKED);
        EXPECT_FALSE(autoSeriesItemEnabled(d, AutoSeries::IDC_COMBINE_SHAPES));
        // The two preserve boxes do not exclude each other, so the one not chosen stays open.
        EXPECT_TRUE(autoSeriesItemEnabled(d, AutoSeries::IDC_PRESERVE_COLORS));
        d.click(IDCANCEL);
    });
    CAutoSeriesDlg dialog;
    // Combine starts as 1 in a new dialog object and would win over the preserve option, as the
    // first test shows. It has to be cleared by hand for the option below to count.
    dialog.m_combineShapes = 0;
    dialog.m_preserveSegmentTypes = 1;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
// As a person first sees it: combining chosen, both "preserve" boxes off.
TEST(AutoSeriesDialog, LooksAsReviewed) {
    StartedApp app;
    // The folder has to live until the picture is compared at the end of the test, after the
    // dialog has closed.
    TempDir dir;
    const std::string png = dir.file("dialog-connect-shapes.png");
    automation::expectDialog("#7007", [&](automation::ModalDialog& d) {
        // The window exists only while the dialog is open, so the picture is taken inside the
        // script. A failing ASSERT here leaves just the lambda, not the whole test.
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png));
        d.click(IDCANCEL);
    });
    CAutoSeriesDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_GOLDEN(png, "dialog-connect-shapes");
}
}  // namespace
