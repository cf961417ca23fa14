// The design properties sheet as a person works it: the General page's size
// coupling and its one undoable command, what leaving the page does, the
// notes' tag lines, the Needles page's comments, the Production page's
// sewing time and the Statistics page's classes.
#include "corvane/PCommandLog.h"
#include "designwin/PCanvas.h"
#include "outlinewin/UnifiedWindow.h"
#include "printing/CThreadGrid.h"
#include "printing/DesignNoteTags.h"
#include "printing/DesignPropertiesSheet.h"
#include "printing/PropertyTemplates.h"
#include "printing/stc_property_page_sewtime.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <memory>

using apptest::StartedApp;
using namespace proptemplates;
namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

// run() passes this to expectDialog, so it has to match the sheet's title. The word after the
// colon agrees with the base name of the Design.tvx that the fixture opens, so a change of path
// there may need one here.
const char* kCaption = "Stitch Design Properties: Design";

// Opens one window on a small known design. The figures in the tests below (20.00 mm by 10.00 mm,
// three grid rows, four sewn stitches) all follow from the palette and stitches set here, so a
// change to either changes those expectations.
struct PropertiespagesFixture {
    StartedApp app;
    UnifiedWindow* w;
    UnifiedDesign* d;
    explicit PropertiespagesFixture(int viewOnly = 0) {
        w = app.openWindow<UnifiedWindow>(PString("C:\\Designs\\Design.tvx"), viewOnly);
        d = w->getUnifiedDesign();
        // The three entries answer to the colour indices 0, 1 and 2 in the stitches below, and
        // give the Needles grid its three rows.
        ThreadPalette p;
        p.add(ThreadProperty(RGB(200, 0, 0), "red", "R1", 2));
        p.add(ThreadProperty(RGB(0, 0, 200), "blue", "B1", 2));
        p.add(ThreadProperty(RGB(0, 200, 0), "green", "G1", 2));
        d->setPalette(p);
        // 20 mm x 10 mm; three colour blocks.
        std::vector<PStitch> s{PStitch(-100, -50, PSF_Normal, 0),    PStitch(100, -50, PSF_Normal, 0),
                               PStitch(100, 50, PSF_ColorChange, 1), PStitch(-100, 50, PSF_Normal, 1),
                               PStitch(-100, 0, PSF_ColorChange, 2), PStitch(0, 0, PSF_Normal, 2)};
        d->addSegment(std::make_unique<PStitchSeg>(s));
        // Comes after the palette and the segment are in place and before a test reads the extent
        // through getStcDesign().
        d->updateStitchDesign();
    }
    PCommandLog* log() { return w->getCanvas()->getCommandLog(); }
    // The script is registered first because showing the sheet blocks until it closes. Each script
    // therefore has to end with a click on OK or Cancel. Lambdas may capture locals by reference,
    // since they run before this call returns.
    int run(std::function<void(ModalDialog&)> work) {
        automation::expectDialog(kCaption, std::move(work));
        return showDesignPropertiesSheet(nullptr, w);
    }
    // Measured in tenths of a millimetre: x runs from -100 to 100, so the 20 mm design gives 200.
    double width() const {
        PCoord<short> lo, hi;
        d->getStcDesign().getExtent(lo, hi);
        return hi.x - lo.x;
    }
};

TEST(DesignPropertiesSheet, DoublingThePercentageDoublesBothLengthsAndOkAppliesOneUndoableCommand) {
    PropertiespagesFixture f;
    const int before = f.log()->length();
    f.run([&](ModalDialog& dlg) {
        EXPECT_EQ(dlg.text(IDC_WIDTH), "20.00 mm");
        EXPECT_EQ(dlg.text(IDC_HEIGHT), "10.00 mm");
        EXPECT_EQ(dlg.text(IDC_PERCENT), "100.0%");
        dlg.focus(IDC_PERCENT);
        dlg.setText(IDC_PERCENT, "200");
        // Moving the focus to another control ends the edit of the percentage; the width and
        // height are read only after that.
        dlg.focus(IDC_NOTES);
        EXPECT_EQ(dlg.text(IDC_WIDTH), "40.00 mm");
        EXPECT_EQ(dlg.text(IDC_HEIGHT), "20.00 mm");
        // The old height again restores all three: factors are taken
        // against the size last applied.
        dlg.focus(IDC_HEIGHT);
        dlg.setText(IDC_HEIGHT, "10 mm");
        dlg.focus(IDC_NOTES);
        EXPECT_EQ(dlg.text(IDC_WIDTH), "20.00 mm");
        EXPECT_EQ(dlg.text(IDC_PERCENT), "100.0%");
        dlg.focus(IDC_PERCENT);
        dlg.setText(IDC_PERCENT, "200");
        dlg.focus(IDC_NOTES);
        dlg.click(IDOK);
    });
    // Three size edits were made in the sheet, yet only OK reaches the log, with a single command.
    // The last 200% takes the width from 200 to 400, and one undo brings it back.
    EXPECT_EQ(f.log()->length(), before + 1);
    EXPECT_DOUBLE_EQ(f.width(), 400);
    f.log()->undo();
    EXPECT_DOUBLE_EQ(f.width(), 200);
}

TEST(DesignPropertiesSheet, LeavingThePageAppliesOnlyAChangeAndNeverOnAViewOnlyWindow) {
    struct Case {
        int viewOnly;
        const char* notes;
        // Serves both as the number of commands expected in the log and as the number of note
        // lines, which works because the note is a single line.
        int logged;
    };
    for (const Case& c : {Case{0, nullptr, 0}, Case{0, "a note", 1}, Case{1, "a note", 0}}) {
        SCOPED_TRACE(c.notes ? c.notes : "no change");
        PropertiespagesFixture f(c.viewOnly);
        const int before = f.log()->length();
        f.run([&](ModalDialog& dlg) {
            if (c.notes) dlg.setText(IDC_NOTES, c.notes);
            // Going to page 1 leaves the General page, which is when its change is applied. Coming
            // back and pressing OK must not log it again, so the total stays at one.
            SendMessage(dlg.hwnd(), PSM_SETCURSEL, 1, 0);
            SendMessage(dlg.hwnd(), PSM_SETCURSEL, 0, 0);
            dlg.click(IDOK);
        });
        EXPECT_EQ(f.log()->length(), before + c.logged);
        EXPECT_EQ(f.d->getDesignNotes().length(), c.logged);
    }
}

// The Edit button beside the machine format opens the Machine Formats
// dialog on the design's own format; what is changed there and taken with
// OK goes back to the page's list, and OK on the sheet gives it the design.
TEST(DesignPropertiesSheet, TheMachineFormatEditedFromTheEditButtonReachesTheDesign) {
    PropertiespagesFixture f;
    StitchOptions dst;
    dst.setFileFormat(PDFF_DST);
    f.d->setMachineFormat("DST", dst);
    std::string offered;
    f.run([&](ModalDialog& dlg) {
        // Registered before the click on the Edit button, because that click opens a second modal
        // dialog inside the first and returns only when it has closed.
        automation::expectDialog("CMachineFormats", [&](ModalDialog& formats) {
            offered = formats.text(14037);
            EXPECT_EQ(formats.text(14042), "12.1 mm");
            formats.setText(14042, "9 mm");
            formats.click(IDOK);
        });
        dlg.click(IDC_MACHINE_FORMAT_EDIT);
        dlg.click(IDOK);
    });
    // rfind with position 0 tests for a prefix, so the field may show more text after DST.
    EXPECT_EQ(offered.rfind("DST", 0), 0u) << "the dialog starts from the design's format, not " << offered;
    EXPECT_EQ(f.d->getMachineFormatName().str(), "DST");
    // Lengths are held in tenths of a millimetre, so the 9 mm typed into the dialog comes back as
    // 90.
    EXPECT_EQ(f.d->getMachineFormat().getMaxLength(), 90);
    // A script whose dialog never opened would stay in this list, and the expectations inside it
    // would never have run.
    EXPECT_TRUE(automation::unusedDialogScripts().empty());
}

TEST(DesignPropertiesSheet, TagLinesCarryCustomerAndCordingAndUnknownTagsStay) {
    PropertiespagesFixture f;
    PList<PString> notes;
    notes.add("[-[Customer Name]=Ann");
    notes.add("first line");
    notes.add("[-[Future Tag]=kept");
    notes.add("[-[Needle comment]=  0 red one");
    f.d->setDesignNotes(notes);
    f.run([&](ModalDialog& dlg) {
        EXPECT_EQ(dlg.text(IDC_CUSTOMER), "Ann");
        // The notes box shows only the untagged line; the tagged ones are held back from it and
        // must survive the edit.
        EXPECT_EQ(dlg.text(IDC_NOTES), "first line");
        dlg.setText(IDC_CUSTOMER, "  ");
        dlg.click(IDC_CORDING);
        // Apply writes the changes to the design, and the Cancel that follows does not take them
        // back.
        dlg.click(IDC_APPLY);
        dlg.click(IDCANCEL);
    });
    std::vector<std::string> lines;
    for (const PString& l : f.d->getDesignNotes()) lines.push_back(l.str());
    // Plain notes come first and the tag lines follow. The customer of two blanks is kept as
    // typed, the unknown tag and the needle comment pass through unchanged, and the newly ticked
    // cording adds its line at the end.
    EXPECT_EQ(lines, (std::vector<std::string>{"first line", "[-[Customer Name]=  ", "[-[Future Tag]=kept",
                                               "[-[Needle comment]=  0 red one", "[-[Cording Info]=Y"}));
}

TEST(DesignPropertiesSheet, ANeedleCommentRoundTripsThroughTheNotes) {
    PropertiespagesFixture f;
    PList<PString> notes;
    // Row 7 lies beyond the three rows of the grid, so its comment can survive only if saving
    // keeps lines it cannot show.
    notes.add("[-[Needle comment]=  7 a row the grid does not show");
    f.d->setDesignNotes(notes);
    f.run([&](ModalDialog& dlg) {
        SendMessage(dlg.hwnd(), PSM_SETCURSEL, 1, 0);
        HWND grid = dlg.item(IDC_NEEDLE_GRID);
        ASSERT_NE(grid, nullptr);
        // FromHandle gives back the grid's own object only if one is attached to the handle;
        // otherwise it returns a plain temporary CWnd and the cast yields null.
        auto* g = dynamic_cast<CThreadGrid*>(CWnd::FromHandle(grid));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->GetNumberRows(), 3);
        g->QuickSetText(CThreadGrid::kCommentColumn, 2, "x");
        dlg.click(IDOK);
    });
    std::vector<std::string> lines;
    for (const PString& l : f.d->getDesignNotes()) lines.push_back(l.str());
    // Only row 2 gains a line; rows 0 and 1 have no comment and write nothing. The row number is
    // padded to three characters, hence two blanks before the 2.
    EXPECT_EQ(lines, (std::vector<std::string>{"[-[Needle comment]=  7 a row the grid does not show",
                                               "[-[Needle comment]=  2 x"}));
    int row = -1;
    PString comment;
    ASSERT_TRUE(notetags::parseNeedleComment(PString(lines[1]), row, comment));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(comment, PString("x"));
    // Opens the sheet a second time to show that the grid is filled from the stored notes and not
    // from anything left over from the first run.
    f.run([&](ModalDialog& dlg) {
        SendMessage(dlg.hwnd(), PSM_SETCURSEL, 1, 0);
        auto* g = dynamic_cast<CThreadGrid*>(CWnd::FromHandle(dlg.item(IDC_NEEDLE_GRID)));
        ASSERT_NE(g, nullptr);
        CString text;
        g->QuickGetText(CThreadGrid::kCommentColumn, 2, &text);
        EXPECT_STREQ(text.GetString(), "x");
        dlg.click(IDCANCEL);
    });
}

TEST(NeedleCommentTag, ReadsWithinTheLine) {
    struct Case {
        const char* line;
        bool ok;
        int row;
        const char* comment;
    };
    // The whole prefix up to the equals sign is required. What follows may be cut short: without a
    // comment the text is empty, and without a number the row is 0.
    const Case cases[] = {
        {"[-[Needle comment]=  2 x", true, 2, "x"}, {"[-[Needle comment]=  2", true, 2, ""},
        {"[-[Needle comment]=", true, 0, ""},       {"[-[Needle comment]", false, 0, ""},
        {"[-[Customer Name]=  2 x", false, 0, ""},  {"Needle comment]=  2 x", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        int row = 0;
        PString comment;
        EXPECT_EQ(notetags::parseNeedleComment(PString(c.line), row, comment), c.ok);
        // After a failed parse the row and comment are left unchecked, so callers should go by the
        // return value.
        if (!c.ok) continue;
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(comment, PString(c.comment));
    }
    EXPECT_EQ(notetags::formatNeedleComment(2, PString("x")), PString("[-[Needle comment]=  2 x"));
    // The row field is three characters wide. 1000 does not fit, and the result is an empty string
    // instead of a line that would read back wrongly.
    EXPECT_EQ(notetags::formatNeedleComment(1000, PString("x")), PString());
}

TEST(ProductionPage, SewingTimeIsStitchesAtTheMachineSpeedPlusTrimsAndChanges) {
    // 6000 stitches at 600 a minute take 600 seconds; 3 * 2 + 2 * 4 adds 14, which makes 614.
    EXPECT_EQ(stc_property_page_sewtime::sewingSeconds(6000, 600, 3, 2, 2, 4), 614);
    EXPECT_EQ(stc_property_page_sewtime::formatSewingTime(614), PString("0:10:14"));
    // 3725 is 3600 + 2 * 60 + 5. Minutes and seconds are written without leading zeros.
    EXPECT_EQ(stc_property_page_sewtime::formatSewingTime(3725), PString("1:2:5"));
}

TEST(ProductionPage, ShowsTheEstimateAndBlanksItWhenAFigureIsZero) {
    PropertiespagesFixture f;
    f.run([&](ModalDialog& dlg) {
        SendMessage(dlg.hwnd(), PSM_SETCURSEL, 3, 0);
        EXPECT_EQ(dlg.text(IDC_TRIM_TIME), "2");
        // At 600 a minute the four stitches take 0.4 seconds, which does not show in the whole
        // seconds below; the 12 comes from three changes at 4 seconds each.
        EXPECT_EQ(dlg.text(IDC_RPM), "600");
        // 4 sewn stitches, 3 colours counted as changes, no trims.
        EXPECT_EQ(dlg.text(IDC_SEWING_TIME), "0:0:12");
        dlg.setText(IDC_RPM, "0");
        // Read straight after the text is set, with no move of focus: this page recalculates as
        // the figure changes. A speed of zero gives no estimate, so the field goes blank.
        EXPECT_EQ(dlg.text(IDC_SEWING_TIME), "");
        dlg.click(IDCANCEL);
    });
}

TEST(DesignPropertiesSheet, EachPageLooksAsReviewed) {
    PropertiespagesFixture f;
    PList<PString> notes;
    notes.add("[-[Customer Name]=Ann");
    notes.add("Hat front");
    f.d->setDesignNotes(notes);
    f.d->setMachineFormat("DST", StitchOptions());
    // The sheet's pages in the order the tabs show them.
    const std::pair<int, const char*> pages[] = {{0, "dialog-design-properties-general"},
                                                 {1, "dialog-design-properties-needles"},
                                                 {2, "dialog-design-properties-statistics"},
                                                 {3, "dialog-design-properties-sewtime"}};
    // Declared outside the script because the images are written while the sheet is open and
    // compared after it has closed.
    TempDir dir;
    f.run([&](ModalDialog& dlg) {
        for (auto [index, name] : pages) {
            SendMessage(dlg.hwnd(), PSM_SETCURSEL, index, 0);
            ASSERT_TRUE(automation::renderWindowToPng(dlg.hwnd(), dir.file(std::string(name) + ".png")));
        }
        dlg.click(IDCANCEL);
    });
    // Each name is both the image's file name and the key of its reference picture, so renaming an
    // entry means renaming the reference too.
    for (auto [index, name] : pages) EXPECT_GOLDEN(dir.file(std::string(name) + ".png"), name);
}

}  // namespace
