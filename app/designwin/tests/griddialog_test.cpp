// The grid settings dialog on a real design window: the spacing shown in the
// rulers' units, spacing turned into density and back, the checks on OK with
// their messages, snap styles following the snap box, the colour buttons'
// pop-ups, and the ruler's right click that opens it.
#include "designwin/DesignWin.h"
#include "designwin/GridSettingsDialog.h"
#include "dialogs/CColourPicker.h"
#include "kestrow/PRuler.h"
#include "mfc/CColourPopup.h"
#include "ostrane/ostrane.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <functional>
#include <gtest/gtest.h>

using apptest::StartedApp;
using apptest::TestDesignWin;
namespace automation = platform::automation;
using B = PGridSetBase;

namespace {

// Finds the picker object behind a dialog control. The permanent handle map holds only windows
// already attached to an object, so the result is null for a plain control, and the callers here
// dereference it unchecked.
CColourPicker* pickerOf(automation::ModalDialog& d, int id) {
    return dynamic_cast<CColourPicker*>(CWnd::FromHandlePermanent(d.item(id)));
}

// Each test gets its own application, settings directory and window pointer. The usual course is
// open(), then setters on win, then run() with a script that acts as the user while the dialog is
// up.
class GridDialog : public ::testing::Test {
protected:
    // Points the settings at a file in the temporary directory before any window opens, so what OK
    // stores can be read back through app.state and does not outlast the test.
    void SetUp() override { app.state.setPath((dir.path / "state.ini").string().c_str()); }
    // The unit preference is set before the window is opened. A further call opens another window
    // and moves win to it, so run() and the checks follow the newest one.
    TestDesignWin* open(bool metric = true) {
        if (metric)
            app.user.getUnitPreferences()->setMetric();
        else
            app.user.getUnitPreferences()->setImperial();
        return win = app.openWindow<TestDesignWin>(false);
    }
    // Runs the window's grid dialog with the script; answers its result.
    int run(std::function<void(automation::ModalDialog&)> script) {
        // The script has to be registered first, because the next call is modal and returns only
        // when the dialog has ended. The script must therefore close the dialog itself; the result
        // is 1 after an accepted OK and 2 after Cancel.
        automation::expectDialog("PGridSet", std::move(script));
        return win->runGridSettingsDialog();
    }
    // Declared before app and so destroyed after it: the directory still exists while the
    // application shuts down.
    TempDir dir;
    StartedApp app;
    TestDesignWin* win = nullptr;
};

TEST_F(GridDialog, ShowsTheGridInTheRulersUnits) {
    // The spacing shown is one main cell divided by its subdivisions. Metric density 0.1 gives a
    // 100 mm cell, and 2 subdivisions make 50.0 mm; at density 1 an inch in 4 parts is 0.250 in.
    // The leading spaces are part of the expected text.
    struct Case {
        bool metric;
        double density;
        int subdivisions, style;
        const char* spacing;
        int styleButton;
    } cases[] = {
        {true, 0.1, 2, 0, " 50.0 mm", B::kSolidLines},
        {false, 1, 4, 1, "0.250 in", B::kDots},
        {true, 0, 0, 2, " 10.0 mm", B::kDashedLines},  // zero density and subdivisions count as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        open(c.metric);
        win->setXDensity(c.density, 0);
        win->setYDensity(c.density, 0);
        win->setXSubdivisions(c.subdivisions, 0);
        win->setYSubdivisions(c.subdivisions, 0);
        win->setGridStyle(c.style, 0);
        win->setGridMainColor(GColor(1, 2, 3), 0);
        win->setGridSubdividerColor(GColor(4, 5, 6), 0);
        int result = run([&](automation::ModalDialog& d) {
            EXPECT_EQ(d.caption(), "Grid Settings");
            EXPECT_EQ(d.text(B::kHorzSpacing), c.spacing);
            EXPECT_EQ(d.text(B::kVertSpacing), c.spacing);
            EXPECT_EQ(d.text(B::kHorzLines), std::to_string(c.subdivisions ? c.subdivisions : 1));
            // Checks the two other buttons as well, so exactly one style may be marked.
            for (int id : {B::kSolidLines, B::kDots, B::kDashedLines})
                EXPECT_EQ(d.check(id) == BST_CHECKED, id == c.styleButton) << id;
            EXPECT_EQ(pickerOf(d, B::kMajorColour)->getColour(), RGB(1, 2, 3));
            EXPECT_EQ(pickerOf(d, B::kMinorColour)->getColour(), RGB(4, 5, 6));
            d.click(IDCANCEL);
        });
        EXPECT_EQ(result, 2);
    }
}

// As a person first sees it over a metric window's grid.
TEST_F(GridDialog, LooksAsReviewed) {
    open();
    // The picture has to be taken inside the script, while the dialog's window exists; the
    // comparison can wait until it has closed.
    const std::string png = dir.file("dialog-grid.png");
    run([&](automation::ModalDialog& d) {
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png));
        d.click(IDCANCEL);
    });
    EXPECT_GOLDEN(png, "dialog-grid");
}

TEST_F(GridDialog, TypedSpacingBecomesDensityAndIsStored) {
    // Density is main cells per 10 mm or per inch, and a main cell is spacing times lines. In the
    // last case 25.4 mm is 1 inch, so 4 lines give a 4 inch cell and 1 / 4 = 0.25.
    struct Case {
        bool metric;
        const char* spacing;
        const char* lines;
        double density;
    } cases[] = {
        {true, "5", "4", 0.5},   // 1 / ((4 * 5) / 10)
        {true, "1 cm", "1", 1},  // another unit is converted
        {false, "0.5", "2", 1},  // 1 / (2 * 0.5) grid cells an inch
        {false, "25.4 mm", "4", 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        open(c.metric);
        int result = run([&](automation::ModalDialog& d) {
            d.type(B::kHorzSpacing, c.spacing);
            d.type(B::kHorzLines, c.lines);
            d.click(B::kOk);
        });
        EXPECT_EQ(result, 1);
        EXPECT_DOUBLE_EQ(win->getXDensity(), c.density);
        EXPECT_EQ(win->getXSubdivisions(), std::atoi(c.lines));
        EXPECT_DOUBLE_EQ(win->getYDensity(), 1);  // the vertical spacing was not touched
        // The settings keep the density times 100, so 0.5 is read back as 50.
        EXPECT_DOUBLE_EQ(app.state.getDoubleVal("Grid Setting", "X DensityPer100", -1), c.density * 100);
    }
}

TEST_F(GridDialog, UnchangedSpacingKeepsTheDensityWhenTheLinesChange) {
    open();
    // Density 0.4 with one subdivision shows as 25 mm. Recomputing from that text with 3 lines
    // would give 10 / (3 * 25), about 0.133, so an untouched spacing field must leave the density
    // alone.
    win->setXDensity(0.4, 0);
    win->setYDensity(0.2, 0);
    run([&](automation::ModalDialog& d) {
        d.type(B::kHorzLines, "3");
        d.type(B::kVertLines, "5");
        d.click(B::kOk);
    });
    EXPECT_DOUBLE_EQ(win->getXDensity(), 0.4);
    EXPECT_DOUBLE_EQ(win->getYDensity(), 0.2);
    EXPECT_EQ(win->getXSubdivisions(), 3);
    EXPECT_EQ(win->getYSubdivisions(), 5);
}

TEST_F(GridDialog, OkRefusesWrongValuesWithTheirMessagesAndStoresNothing) {
    // The codes have an order: a bad subdivision count (4) wins even when both spacings are wrong
    // too, then both spacings (3), then the horizontal (1) or vertical (2) one alone. The nan row
    // matters because a plain "not above zero" comparison can miss it.
    struct Case {
        const char *h, *v, *nx, *ny;
        int code;
        const char* message;
    } cases[] = {
        {"5", "5", "0", "4", 4, "You must have at least one subdivision."},
        {"-1", "0", "4", "x", 4, "You must have at least one subdivision."},
        {"0", "abc", "4", "4", 3, "You have entered invalid values."},
        {"0", "5", "4", "4", 1, "You have entered an invalid value."},
        {"5", "-2", "4", "4", 2, "You have entered an invalid value."},
        {"inf", "5", "4", "4", 1, "You have entered an invalid value."},
        {"5", "nan", "4", "4", 2, "You have entered an invalid value."},
    };
    // One window serves all the cases, so a value let through by an earlier refusal would still
    // show in the later density checks.
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SCOPED_TRACE(c.h);
        int result = run([&](automation::ModalDialog& d) {
            d.type(B::kHorzSpacing, c.h);
            d.type(B::kVertSpacing, c.v);
            d.type(B::kHorzLines, c.nx);
            d.type(B::kVertLines, c.ny);
            auto* dialog = dynamic_cast<GridSettingsDialog*>(PWindowObject::getWinPtr(d.hwnd()));
            ASSERT_NE(dialog, nullptr);
            // Asked directly because the message cannot tell codes 1 and 2 apart: both have the
            // same text.
            EXPECT_EQ(dialog->validate(), c.code);
            // The answer to the message box must be prepared before the click, which brings the
            // box up.
            automation::expectMessageBox(c.message, 0);
            d.click(B::kOk);
            // A refusal keeps the dialog open for correction, which is why the script still has to
            // cancel and the result is 2.
            EXPECT_FALSE(d.ended());
            ASSERT_FALSE(automation::shownMessageBoxes().empty());
            EXPECT_EQ(automation::shownMessageBoxes().back().caption, "Error");
            d.click(IDCANCEL);
        });
        EXPECT_EQ(result, 2);
        EXPECT_EQ(win->getXDensity(), 1);
        EXPECT_EQ(win->getXSubdivisions(), 1);
    }
}

TEST_F(GridDialog, TheSnapBoxEnablesTheSnapStylesAndOkStoresSnapAndStyle) {
    open();
    int result = run([&](automation::ModalDialog& d) {
        EXPECT_FALSE(IsWindowEnabled(d.item(B::kSnapCorner)));
        EXPECT_FALSE(IsWindowEnabled(d.item(B::kSnapCentre)));
        // The corner style is already chosen while snapping is off, though its button is disabled.
        EXPECT_EQ(d.check(B::kSnapCorner), BST_CHECKED);
        d.click(B::kSnap);
        EXPECT_TRUE(IsWindowEnabled(d.item(B::kSnapCorner)));
        EXPECT_TRUE(IsWindowEnabled(d.item(B::kSnapCentre)));
        d.click(B::kSnap);
        EXPECT_FALSE(IsWindowEnabled(d.item(B::kSnapCentre)));
        // The third click leaves snapping on, so that the centre style is enabled for the next
        // click.
        d.click(B::kSnap);
        d.click(B::kSnapCentre);
        EXPECT_EQ(d.check(B::kSnapCorner), BST_UNCHECKED);
        d.click(B::kDashedLines);
        d.click(B::kOk);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(win->isSnapOn(), 1);
    EXPECT_EQ(win->isSnapToCenter(), 1);
    EXPECT_EQ(win->getGridStyle(), 2);
    EXPECT_STREQ(getStatusText(3), "Snap to Grid");
    EXPECT_EQ(app.state.getIntVal("Grid Setting", "Grid Style", -1), 2);

    // Snap turned off again: the status line forgets it.
    run([&](automation::ModalDialog& d) {
        // The same window is used again, so the box opens checked from the first OK and a single
        // click clears it.
        d.click(B::kSnap);
        d.click(B::kOk);
    });
    EXPECT_EQ(win->isSnapOn(), 0);
    EXPECT_STREQ(getStatusText(3), "");
}

TEST_F(GridDialog, ColourButtonsOpenThePopupAndOkStoresTheirColours) {
    open();
    win->setGridMainColor(GColor(1, 1, 1), 0);
    run([&](automation::ModalDialog& d) {
        d.click(B::kMajorColour);
        // The pop-up is a window of its own and not a dialog item, so it is looked up by class
        // name.
        HWND popup = FindWindow(CColourPopup::kClassName, nullptr);
        ASSERT_TRUE(popup);
        auto* p = static_cast<CColourPopup*>(CWnd::FromHandlePermanent(popup));
        RECT red = p->cellRect(16);
        LPARAM at = MAKELPARAM((red.left + red.right) / 2, (red.top + red.bottom) / 2);
        // Hovering alone already previews the cell's colour in the button; the release below makes
        // the choice and closes the pop-up.
        SendMessage(popup, WM_MOUSEMOVE, 0, at);
        EXPECT_EQ(pickerOf(d, B::kMajorColour)->getColour(), RGB(255, 0, 0));
        SendMessage(popup, WM_LBUTTONUP, 0, at);
        // The first pop-up must be gone, or the next search by class name could find it instead of
        // the minor button's.
        EXPECT_FALSE(FindWindow(CColourPopup::kClassName, nullptr));

        // The minor button's pop-up is cancelled: its colour stays.
        COLORREF minor = pickerOf(d, B::kMinorColour)->getColour();
        d.click(B::kMinorColour);
        SendMessage(FindWindow(CColourPopup::kClassName, nullptr), WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_EQ(pickerOf(d, B::kMinorColour)->getColour(), minor);
        d.click(B::kOk);
    });
    EXPECT_EQ(win->getGridMainColor(), GColor(255, 0, 0));
    EXPECT_EQ(win->getGridSubdividerColor(), GColor(229, 229, 229));
}

TEST_F(GridDialog, ARightClickOnEitherRulerOpensIt) {
    open();
    for (PRuler* ruler : {win->getHorzRuler(), win->getVertRuler()}) {
        // Set inside the script, so a ruler that opens no dialog fails the test instead of
        // skipping its checks.
        bool shown = false;
        automation::expectDialog("PGridSet", [&](automation::ModalDialog& d) {
            shown = true;
            // Both pictures stand beside their fields, 32 x 32 and drawn.
            for (int id : {B::kMinorPicture, B::kMajorPicture}) {
                // The control keeps ownership of the bitmap it returns, so it is only inspected
                // here and not deleted.
                HBITMAP picture = reinterpret_cast<HBITMAP>(SendMessage(d.item(id), STM_GETIMAGE, IMAGE_BITMAP, 0));
                BITMAP bm{};
                ASSERT_TRUE(picture && GetObject(picture, sizeof bm, &bm)) << id;
                EXPECT_EQ(bm.bmWidth, 32);
                EXPECT_EQ(bm.bmHeight, 32);
            }
            // A dot of the minor grid's picture, in its dark grey.
            UpdateWindow(d.item(B::kMinorPicture));
            EXPECT_EQ(automation::pixelAt(d.item(B::kMinorPicture), 4, 4), 0x404040u);
            d.click(IDCANCEL);
        });
        // SendMessage returns only after the modal dialog has closed, so the flag is final when it
        // is checked.
        SendMessage(ruler->getHWND(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
        EXPECT_TRUE(shown);
    }
}

}  // namespace
