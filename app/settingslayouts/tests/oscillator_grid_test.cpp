// The laser control page's oscillator grid on a shown page, worked as a user
// works it: values show with their units, an edit starts with the bare
// number, Enter or leaving keeps the typed text and Escape the old one, a
// cell left shows the pattern's value with its unit, the spin buttons step
// the current cell, and the six columns and three rows fill the grid's place.
#include "fosmere/OscillatorPattern.h"
#include "kestrow/PStringResManager.h"
#include "settingslayouts/PSControlBase.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/propsheet.h"
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

// The page set up as the laser control page sets itself up: the grid on its
// place and the spin buttons limited for a design of that many patterns;
// change notices counted.
class LaserPage : public PSControlBase {
public:
    // An empty designPatterns stands for a page with no design to take a number of patterns from;
    // the pattern spin button then keeps the machine's own limit.
    LaserPage(PWindowObject* parent, std::optional<int> designPatterns)
        : PSControlBase(parent), designPatterns_(designPatterns) {}
    int bindSettings(const PList<PSetting*>&) override { return 0; }
    int setupWindow() override {
        // The base class sets the page up first, because the grid is attached to a place on the
        // page and the limits go to its spin buttons.
        PSControlBase::setupWindow();
        attachOscillatorGrid();
        limitSpinRanges(designPatterns_);
        return 1;
    }
    int processCommandEvent(PEvent& e) override {
        // Only commands carrying the grid's control id are counted, so notices from the page's
        // other controls do not disturb the tests' differences.
        if (e.getCommandId() == static_cast<int>(COscillatorGrid::kControlId)) ++notices;
        return 0;
    }
    COscillatorGrid& grid() { return oscillatorGrid; }
    // 0 is the pattern number, 1 the speed, and any other value the repeats. The range test relies
    // on this numbering.
    CWnd* spin(int which) { return which == 0 ? patternNumberSpin : which == 1 ? speedSpin : repeatsSpin; }
    int notices = 0;

private:
    std::optional<int> designPatterns_;
};

class OscillatorGridTest : public ::testing::Test {
public:
    OscillatorGridTest() {
        // The grid's unit and row headings come from the string resources. They are set before any
        // page exists, so the texts the tests compare do not depend on a loaded language.
        getStringResManager()->setString(1011, "mm");
        getStringResManager()->setString(4050, "Power");
        getStringResManager()->setString(4051, "Left Height");
        getStringResManager()->setString(4052, "Right Height");
    }
    ~OscillatorGridTest() override { EXPECT_TRUE(automation::unusedDialogScripts().empty()); }

    // Shows the page in a sheet and runs the script on it.
    void show(std::function<void(LaserPage&, HWND)> script, std::optional<int> designPatterns = {}) {
        PPropertyDlg dlg(nullptr, "Laser");
        // The test keeps a plain pointer for the script, which uses the page while the sheet is
        // open.
        auto* page = new LaserPage(&dlg, designPatterns);
        dlg.addPage(page);
        // Registered before create(), because the sheet runs modally and the script is what ends
        // it.
        automation::expectDialog("PropertySheet", [&](ModalDialog& d) {
            auto pageHwnd = reinterpret_cast<HWND>(SendMessage(d.hwnd(), PSM_GETCURRENTPAGEHWND, 0, 0));
            ASSERT_NE(pageHwnd, nullptr);
            script(*page, pageHwnd);
            d.end(IDCANCEL);
        });
        EXPECT_EQ(dlg.create(), 2);
    }
    // Reads what the cell shows, not the pattern's value. Column -1 holds the row headings and row
    // -1 the column headings.
    static std::string text(COscillatorGrid& g, int col, long row) {
        CString t;
        g.QuickGetText(col, row, &t);
        return t.GetString();
    }
    static RECT cell(COscillatorGrid& g, int col, long row) {
        RECT r{};
        g.GetCellRect(col, row, &r);
        return r;
    }
    // A press and release on the cell's text, or on its spin buttons' upper
    // or lower half.
    enum Where { Text, SpinUp, SpinDown };
    static void click(COscillatorGrid& g, int col, long row, Where where = Text) {
        RECT r = cell(g, col, row);
        int x = where == Text ? r.left + 4 : r.right - 3;
        // The spin buttons sit at the right edge, one above the other. In a cell from top 20 to
        // bottom 40, the text is pressed at y 30, the upper button at 23 and the lower one at 37.
        int y = where == SpinDown ? r.bottom - 3 : where == SpinUp ? r.top + 3 : (r.top + r.bottom) / 2;
        // SendMessage returns only when the grid has handled the press, so a test can read the
        // result straight after the click.
        g.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        g.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    static void type(COscillatorGrid& g, const char* text) {
        // The characters go to the edit control itself, so a cell must be in editing. The cast to
        // unsigned char keeps a character above 127 from being passed as a negative number.
        for (const char* p = text; *p; ++p) g.GetEditCtrl()->SendMessage(WM_CHAR, static_cast<unsigned char>(*p));
    }
    static std::string editorText(COscillatorGrid& g) {
        CString t;
        g.GetEditCtrl()->GetWindowText(t);
        return t.GetString();
    }
    // One value is set in each row, in three different columns: power of step 0, left height of
    // step 1, right height of step 5. A mix-up of rows or columns then shows in the values read
    // back.
    static OscillatorPattern sample() {
        OscillatorPattern p;
        p.init();
        p.setPower(0, 50);
        p.setLeftHeight(1, 1.5);
        p.setRightHeight(5, 2);
        return p;
    }
    TempDir dir;
};

TEST_F(OscillatorGridTest, SixColumnsAndThreeRowsFillThePlaceWithoutScrollBars) {
    show([&](LaserPage& page, HWND pageHwnd) {
        COscillatorGrid& g = page.grid();
        ASSERT_EQ(g.GetSafeHwnd(), GetDlgItem(pageHwnd, 5937));
        EXPECT_GT(page.notices, 0) << "the layout's first current cell raises a notice the page must bear";
        EXPECT_EQ(g.GetNumberCols(), 6);
        EXPECT_EQ(g.GetNumberRows(), 3);
        EXPECT_EQ(g.GetVS_Width(), 0);
        EXPECT_EQ(g.GetHS_Height(), 0);
        RECT window{};
        g.GetWindowRect(&window);
        const int w = window.right - window.left, h = window.bottom - window.top;
        RECT last = cell(g, 5, 2);
        EXPECT_LE(last.right, w);
        // Dividing a width into six columns of whole pixels can leave up to 5 over, so the right
        // edge is checked against a range and not an exact position.
        EXPECT_GE(last.right, w - 4 - 6) << "the columns share the width right of the row headings";
        // The division is in whole numbers and drops the remainder. For a height of 103, h / 4 is
        // 25: the heading row takes 23 and the three rows 75, so the last one ends at 98, which is
        // 25 * 4 - 2.
        EXPECT_EQ(last.bottom, h / 4 * 4 - 2);
        EXPECT_EQ(g.GetTH_Height(), h / 4 - 2);
        for (long row = 0; row < 3; ++row) EXPECT_EQ(g.GetRowHeight(row), h / 4);
        const char* headings[] = {"Power", "Left Height", "Right Height"};
        for (long row = 0; row < 3; ++row) EXPECT_EQ(text(g, -1, row), headings[row]);
        {
            // Each row heading fits with the cell's margins: none is cut.
            CClientDC dc(&g);
            for (const char* heading : headings)
                EXPECT_GE(g.GetColWidth(-1), static_cast<int>(dc.GetTextExtent(CString(heading)).cx) + 4) << heading;
        }
        for (int col = 0; col < 6; ++col) EXPECT_EQ(text(g, col, -1), "#" + std::to_string(col + 1));
        EXPECT_EQ(g.GetEditCtrl()->GetStyle() & ES_RIGHT, ES_RIGHT);
        EXPECT_EQ(g.GetEditCtrl()->GetDlgCtrlID() != 0, true);
        for (int which = 0; which < 3; ++which) {
            // This has to stop the test on a null, since the window is dereferenced on the next
            // lines.
            ASSERT_NE(page.spin(which), nullptr);
            char cls[64] = "";
            GetClassName(*page.spin(which), cls, sizeof cls);
            EXPECT_STREQ(cls, UPDOWN_CLASS);
        }
        g.showPattern(sample());
        std::string png = (dir.path / "laser_control.png").string();
        // The picture normally goes to the temporary directory. Setting the environment variable
        // to an existing directory keeps it for looking at the layout.
        if (const char* keep = std::getenv("BRIND_LAYOUT_PNG_DIR")) png = std::string(keep) + "/laser_control.png";
        EXPECT_TRUE(automation::renderWindowToPng(pageHwnd, png));
    });
}

// The widest values the pattern keeps, with their units, read whole in the
// page's font: in any cell, and in the current one beside its spin buttons.
TEST_F(OscillatorGridTest, TheWidestValuesShowWholeWithTheirUnitsBesideTheSpinButtons) {
    show([&](LaserPage& page, HWND pageHwnd) {
        COscillatorGrid& g = page.grid();
        OscillatorPattern widest;
        widest.init();
        // Every column gets the same values, so measuring column 0 below stands for the others.
        for (int step = 0; step < OscillatorPattern::kSteps; ++step) {
            widest.setPower(step, OscillatorPattern::kMaxPower);
            widest.setLeftHeight(step, OscillatorPattern::kMaxHeight);
            widest.setRightHeight(step, OscillatorPattern::kMaxHeight);
        }
        g.showPattern(widest);
        EXPECT_EQ(text(g, 0, 0), "100.0 %");
        EXPECT_EQ(text(g, 0, 1), "10.0 mm");
        HDC dc = GetDC(pageHwnd);
        // A fresh device context has the system font, which would give other widths; the page's
        // font must be selected before measuring.
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(pageHwnd, WM_GETFONT, 0, 0)));
        // The cell's text keeps 2 pixels each side.
        const int room = g.GetColWidth(0) - 4 - GetSystemMetrics(SM_CXVSCROLL);
        for (long row = 0; row < 3; ++row) {
            const std::string t = text(g, 0, row);
            SIZE size{};
            GetTextExtentPoint32(dc, t.c_str(), static_cast<int>(t.size()), &size);
            EXPECT_LE(size.cx, room) << t;
        }
        // The page's font is not the test's to keep, so the old one is put back before the context
        // is released.
        SelectObject(dc, old);
        ReleaseDC(pageHwnd, dc);
    });
}

TEST_F(OscillatorGridTest, TheSpinButtonsKeepToThePatternsTheDesignHasAndTheMachinesLimits) {
    struct Case {
        std::optional<int> designPatterns;
        int highestPattern;
    };
    // The highest pattern is the smaller of the design's count and 50: 7 stays 7, 80 becomes 50,
    // and without a count it is 50.
    const Case cases[] = {{std::nullopt, 50}, {7, 7}, {80, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highestPattern);
        // The limits are set while the page is set up, so each case needs a page of its own.
        show(
            [&](LaserPage& page, HWND) {
                auto range = [&](int which) {
                    // Both ends start at -1, which no expected range contains, so a message that
                    // was not answered is noticed. The control writes the range through the two
                    // pointers.
                    int low = -1, high = -1;
                    page.spin(which)->SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                                                  reinterpret_cast<LPARAM>(&high));
                    return std::pair(low, high);
                };
                EXPECT_EQ(range(0), std::pair(1, c.highestPattern));
                EXPECT_EQ(range(1), std::pair(0, 150));
                EXPECT_EQ(range(2), std::pair(1, 10));
            },
            c.designPatterns);
    }
}

TEST_F(OscillatorGridTest, EditsKeepTheTypedTextUnlessEscapedAndALeftCellShowsItsValue) {
    // For an edit ended by leaving there is no moment when the cell is current and no longer
    // edited, so whileCurrent is not checked in that case.
    struct Case {
        const char* typed;
        enum End { Enter, Escape, Leave } end;
        const char* whileCurrent;
        const char* afterLeaving;
        double read;
    };
    // The number at the front of the text counts: "12abc" reads as 12 and "abc" as 0. Values
    // beyond the limit are cut, so 150 becomes 100. The typed text itself stays visible until the
    // cell is left.
    const Case cases[] = {
        {"12abc", Case::Enter, "12abc", "12.0 %", 12},
        {"77", Case::Escape, "50.0 %", "50.0 %", 50},
        {"abc", Case::Enter, "abc", "0.0 %", 0},
        {"150", Case::Leave, "150", "100.0 %", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        show([&](LaserPage& page, HWND) {
            COscillatorGrid& g = page.grid();
            g.showPattern(sample());
            EXPECT_EQ(text(g, 0, 0), "50.0 %");
            EXPECT_EQ(text(g, 1, 1), "1.5 mm");
            click(g, 0, 0);
            ASSERT_TRUE(g.IsEditing());
            EXPECT_EQ(editorText(g), "50.0") << "the editor starts with the bare number";
            // Selecting everything makes the typed text replace "50.0"; otherwise it would be
            // inserted into it.
            g.GetEditCtrl()->SetSel(0, -1);
            type(g, c.typed);
            // Taken after the typing, so that only notices caused by ending the edit are counted:
            // one for Enter, none for Escape.
            int before = page.notices;
            if (c.end == Case::Enter) g.GetEditCtrl()->SendMessage(WM_KEYDOWN, VK_RETURN);
            if (c.end == Case::Escape) g.GetEditCtrl()->SendMessage(WM_KEYDOWN, VK_ESCAPE);
            if (c.end != Case::Leave) {
                EXPECT_FALSE(g.IsEditing());
                EXPECT_EQ(text(g, 0, 0), c.whileCurrent);
                EXPECT_EQ(page.notices - before, c.end == Case::Escape ? 0 : 1);
            }
            // Making another cell current is what turns the typed text into the value with its
            // unit. For the Leave case it also ends the edit.
            click(g, 1, 0);
            EXPECT_EQ(text(g, 0, 0), c.afterLeaving);
            OscillatorPattern read;
            read.init();
            g.readPattern(read);
            EXPECT_DOUBLE_EQ(read.getPower(0), c.read);
            // The two other values were not edited, so they must survive the way from the shown
            // text, such as "1.5 mm", back to a number.
            EXPECT_DOUBLE_EQ(read.getLeftHeight(1), 1.5);
            EXPECT_DOUBLE_EQ(read.getRightHeight(5), 2.0);
        });
    }
}

TEST_F(OscillatorGridTest, TheSpinButtonsStepTheCurrentCellWithoutItsUnitUntilLeft) {
    show([&](LaserPage& page, HWND) {
        COscillatorGrid& g = page.grid();
        g.showPattern(sample());
        click(g, 1, 1);
        ASSERT_TRUE(g.IsEditing());
        RECT r = cell(g, 1, 1);
        RECT e{};
        g.GetEditCtrl()->GetWindowRect(&e);
        // The editor's rectangle comes in screen coordinates and the cell's in the grid's own, so
        // one is converted before they are compared.
        g.ScreenToClient(&e);
        EXPECT_EQ(e.left, r.left) << "the editor covers the text";
        EXPECT_EQ(e.right, r.right - GetSystemMetrics(SM_CXVSCROLL) - 2) << "and leaves the spin buttons free";

        int before = page.notices;
        click(g, 1, 1, SpinUp);
        // One step is 0.1, from 1.5 to 1.6; two steps down then give 1.4. The unit stays away
        // while the cell is current.
        EXPECT_EQ(text(g, 1, 1), "1.6");
        EXPECT_FALSE(g.IsEditing()) << "a press on the spin buttons does not edit again";
        EXPECT_GE(page.notices - before, 1);
        click(g, 1, 1, SpinDown);
        click(g, 1, 1, SpinDown);
        EXPECT_EQ(text(g, 1, 1), "1.4");
        click(g, 2, 1);
        EXPECT_EQ(text(g, 1, 1), "1.4 mm");
        EXPECT_TRUE(g.IsEditing()) << "a press elsewhere in a value cell edits the cell it made current";
        EXPECT_EQ(g.GetEditCol(), 2);
    });
}

TEST_F(OscillatorGridTest, CellsOutsideTheValuesNeverReachThePattern) {
    show([&](LaserPage& page, HWND) {
        COscillatorGrid& g = page.grid();
        g.showPattern(sample());
        // Moves the kit may report from a heading or from no cell.
        g.OnCellChange(-1, 0, 0, 0);
        g.OnCellChange(6, 0, 1, 0);
        g.OnCellChange(0, 0, -1, 0);
        // The moves above left a row heading, a seventh column and the heading row. None of these
        // holds a value, so the headings must not be rewritten as if they did.
        EXPECT_EQ(text(g, -1, 0), "Power");
        EXPECT_EQ(text(g, 0, -1), "#1");
        g.OnEditFinish(-1, 1, g.GetEditCtrl(), "9", FALSE);
        EXPECT_EQ(text(g, -1, 1), "Left Height");
        OscillatorPattern p = sample();
        // Valid columns are 0 to 5 and rows 0 to 2. Column 6 and row 3 are each just past the end,
        // and "80" must not land in the pattern, whose power stays 50.
        COscillatorGrid::parseCell(6, 0, p, "80", 0);
        COscillatorGrid::parseCell(0, 3, p, "80", 0);
        EXPECT_EQ(p.getPower(0), 50.0);
        EXPECT_EQ(g.formatCell(0, 3, p, true), "");
    });
}

TEST_F(OscillatorGridTest, AGridNeverFilledReadsZeroEverywhere) {
    show([&](LaserPage& page, HWND) {
        // The pattern starts with values other than zero in three cells, so zeros there afterwards
        // show that reading wrote them and did not leave the old ones.
        OscillatorPattern p = sample();
        page.grid().readPattern(p);
        for (int step = 0; step < 6; ++step) {
            EXPECT_EQ(p.getPower(step), 0.0);
            EXPECT_EQ(p.getLeftHeight(step), 0.0);
            EXPECT_EQ(p.getRightHeight(step), 0.0);
        }
    });
}

}  // namespace
