// The thread chart dialog and the thread property page: paging by 36,
// finding a thread by name or code, which charts may be changed (and are
// saved at once), the mark drawn twice leaving the swatch as it was, and the
// page's values, read-only look and thickness reading.
#include "althrom/ThreadDB.h"
#include "kestrow/PMessageBox.h"
#include "mfc/CColorDialog.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RasterDevice.h"
#include "testing/platform/Golden.h"
#include "testing/platform/ShippedCharts.h"
#include "testing/platform/TempDir.h"
#include "threads/PTChartDialog.h"
#include "threads/PTPropertyPG.h"
#include "threads/ThreadDatabase.h"
#include "threads/ThreadDialogs.h"
#include "threads/ThreadSwatchWindows.h"
#include "win32/automation.h"
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace automation = platform::automation;

namespace {

// Name and code carry the index, so a test can tell from a field which thread is shown: 36 gives
// "Mine 36", "C36" and the colour (82, 100, 164). The red part stays within a byte up to an index
// of 122.
ThreadProperty chartdialogCustomThread(int i) {
    return ThreadProperty(RGB(10 + 2 * i, 100, 200 - i), PString(("Mine " + std::to_string(i)).c_str()),
                          PString(("C" + std::to_string(i)).c_str()), 1);
}

// Read in binary, so that two results compare byte for byte. A file that cannot be opened gives an
// empty string.
std::string chartdialogFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An application, the shipped charts and a thread folder whose custom chart
// holds `custom` threads.
struct ChartFixture {
    // Declared before the application and so destroyed after it: the folder is there for as long
    // as the application runs.
    TempDir threads;
    apptest::StartedApp app;
    explicit ChartFixture(int custom) {
        useShippedThreadCharts();
        ThreadDB::setThreadDir(PString(threads.str().c_str()));
        // The threads go in through ThreadDB, so that the custom chart is saved in the folder and
        // not merely held in a palette.
        for (int i = 0; i < custom; ++i) EXPECT_EQ(ThreadDB::addThread(chartdialogCustomThread(i)), ThreadDB::kSaved);
    }
    std::string customFile() const { return threads.file(ThreadDB::kCustomFile); }
    // Reads the chart into a new palette at each call, so a test can compare what the database
    // gives before and after a dialog. Brand 1 is the custom chart, brand 2 the shipped rayon
    // chart.
    ThreadPalette chart(int brand) const {
        ThreadPalette p;
        ThreadDB::readData(brand, p);
        return p;
    }
    // Runs the dialog on the chart's palette with the script working the
    // dialog object; answers what the dialog answered.
    int run(ThreadPalette& palette, PString& name, int& index, std::function<void(PTChartDialog&)> script,
            INT_PTR end = IDOK) {
        // The script has to be registered before the dialog opens, because runThreadChartDialog
        // returns only when the dialog has closed. It runs inside that call, so capturing the
        // arguments by reference is enough.
        automation::expectDialog("PTChartDialog", [&, end](automation::ModalDialog& d) {
            auto* dialog = dynamic_cast<PTChartDialog*>(PWindowObject::getWinPtr(d.hwnd()));
            ASSERT_NE(dialog, nullptr);
            // The columns work out their index ranges while painting, so the pending paints have
            // to run before a script reads them.
            automation::pumpMessages();
            script(*dialog);
            // A script may close the dialog itself; otherwise the button passed as `end` does,
            // which is OK unless a test asks for another.
            if (!d.ended()) d.click(static_cast<int>(end));
        });
        return runThreadChartDialog(app.frame(), palette, name, index, "Thread Chart Dialog");
    }
};

// A control that does not exist counts as disabled, since IsWindowEnabled answers 0 for a null
// handle. A false answer alone does not prove that the control is there.
bool enabled(PTChartDialog& d, int id) { return IsWindowEnabled(GetDlgItem(d.getHWND(), id)) != 0; }

std::string itemText(PTChartDialog& d, int id) {
    char text[256] = {};
    GetDlgItemText(d.getHWND(), id, text, sizeof text);
    return text;
}

// The click is sent, so its handler has finished when SendMessage returns; the paints it caused
// are still pending and are pumped here, because the columns' ranges depend on them.
void click(PTChartDialog& d, int id) {
    SendMessage(GetDlgItem(d.getHWND(), id), BM_CLICK, 0, 0);
    automation::pumpMessages();
}

}  // namespace

TEST(ChartDialog, ThirtySixThreadsMakeOnePageAndTheThirtySeventhASecondWithOneSwatch) {
    // 36 is the largest count that fills one page of four columns of nine, and 37 the smallest
    // that needs a second.
    for (int count : {36, 37}) {
        SCOPED_TRACE(count);
        ChartFixture f(count);
        ThreadPalette palette = f.chart(1);
        PString name = "Custom";
        int index = 0;
        f.run(palette, name, index, [count](PTChartDialog& d) {
            EXPECT_FALSE(enabled(d, PTChartDialog::kPreviousPage));
            EXPECT_EQ(enabled(d, PTChartDialog::kNextPage), count > 36);
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(d.getColumn(k)->hasSwatches(), 1) << k;
                // Column 3 ends at 9 * 3 + 8 = 35, the page's last thread.
                EXPECT_EQ(d.getColumn(k)->getFirstIndex(), 9 * k);
                EXPECT_EQ(d.getColumn(k)->getLastIndex(), 9 * k + 8);
            }
            // This leaves the script only; the fixture then clicks OK.
            if (count == 36) return;
            click(d, PTChartDialog::kNextPage);
            EXPECT_EQ(d.getPage(), 1);
            // Turning the page also moves the current thread, to the first one of the new page.
            EXPECT_EQ(d.getIndex(), 36);
            EXPECT_FALSE(enabled(d, PTChartDialog::kNextPage));
            EXPECT_TRUE(enabled(d, PTChartDialog::kPreviousPage));
            EXPECT_EQ(d.getColumn(0)->hasSwatches(), 1);
            EXPECT_EQ(d.getColumn(0)->getFirstIndex(), 36);
            EXPECT_EQ(d.getColumn(0)->getLastIndex(), 36);
            // These columns would start at 45, 54 and 63, beyond the last index 36, so their paint
            // finds nothing to show.
            for (int k = 1; k < 4; ++k) EXPECT_EQ(d.getColumn(k)->hasSwatches(), 0) << k;
            EXPECT_EQ(itemText(d, PTChartDialog::kColourName), "Mine 36");
        });
    }
}

// The dialog as the plus button opens it on the shipped rayon chart: four
// columns of nine swatches, the current thread marked, its name and code.
TEST(ChartDialog, TheShippedChartsFirstPageLooksAsReviewed) {
    ChartFixture f(0);
    ThreadPalette palette = f.chart(2);
    PString name = "Brindle Rayon 40";
    // Index 3 is on page 0 in column 0, so the mark is painted round the fourth swatch from the
    // top.
    int index = 3;
    TempDir dir;
    const std::string png = dir.file("dialog-thread-chart.png");
    f.run(palette, name, index, [&](PTChartDialog& d) {
        automation::pumpMessages();
        ASSERT_TRUE(automation::renderWindowToPng(d.getHWND(), png));
    });
    EXPECT_GOLDEN(png, "dialog-thread-chart");
}

TEST(ChartDialog, AnIndexBeyondTheFirstPageOpensOnItsPageWithItsMark) {
    ChartFixture f(0);
    ThreadPalette palette = f.chart(2);
    PString name = "Brindle Rayon 40";
    // 80 / 36 = 2, and page 2 starts at 72. Its column 0 holds 72 to 80, so the index is the last
    // one that still belongs to that column.
    int index = 80;
    f.run(palette, name, index, [](PTChartDialog& d) {
        EXPECT_EQ(d.getPage(), 2);
        EXPECT_TRUE(d.isIndexInRow(80, 0));
        EXPECT_FALSE(d.isIndexInRow(80, 1));
        EXPECT_FALSE(d.isIndexInRow(8, 0)) << "a thread of another page is in no column";
        EXPECT_TRUE(enabled(d, PTChartDialog::kPreviousPage));
    });
}

TEST(ChartDialog, SearchFindsANameInAnyCaseButNotInPartAndACodeOnlyExactly) {
    // "MINE 3" and "C3" have longer neighbours such as "Mine 30" and "C39", so a search by prefix
    // could stop at the wrong thread. A trailing space already makes a name differ, and for codes
    // the case of the letter does too.
    struct Case {
        int field;
        const char* text;
        int found;  // -1: the current thread stays
    } cases[] = {
        {PTChartDialog::kColourName, "mine 40", 40},
        {PTChartDialog::kColourName, "MINE 3", 3},
        {PTChartDialog::kColourName, "Mine", -1},
        {PTChartDialog::kColourName, "Mine 40 ", -1},
        {PTChartDialog::kCode, "C39", 39},
        {PTChartDialog::kCode, "c39", -1},
        {PTChartDialog::kCode, "C3", 3},
        {PTChartDialog::kCode, "C", -1},
    };
    // 45 threads put the indices 39 and 40 on page 1, so finding them has to turn the page as
    // well.
    ChartFixture f(45);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ThreadPalette palette = f.chart(1);
        PString name = "Custom";
        int index = 1;
        f.run(palette, name, index, [&c](PTChartDialog& d) {
            SetDlgItemText(d.getHWND(), c.field, c.text);
            // The program put the text in, so the test itself marks the field as modified and
            // sends EN_CHANGE, as typing would, before it expects the Search button to be enabled.
            SendMessage(GetDlgItem(d.getHWND(), c.field), EM_SETMODIFY, TRUE, 0);
            SendMessage(d.getHWND(), WM_COMMAND, MAKEWPARAM(c.field, EN_CHANGE),
                        reinterpret_cast<LPARAM>(GetDlgItem(d.getHWND(), c.field)));
            EXPECT_TRUE(enabled(d, PTChartDialog::kSearch));
            click(d, PTChartDialog::kSearch);
            // After a failed search the index is still the starting 1 and the page still 0. After
            // a hit the page follows from the index: 40 / 36 = 1.
            EXPECT_EQ(d.getIndex(), c.found < 0 ? 1 : c.found);
            EXPECT_EQ(d.getPage(), c.found < 0 ? 0 : c.found / 36);
            // The fields show the current thread again.
            EXPECT_EQ(itemText(d, PTChartDialog::kColourName), "Mine " + std::to_string(c.found < 0 ? 1 : c.found));
        });
    }
}

TEST(ChartDialog, EditingAShippedThreadNeverWritesAndACustomOneIsWrittenAtItsIndex) {
    struct Case {
        const char* chart;
        bool written;
    } cases[] = {{"Brindle Poly 40", false}, {"Custom", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        ChartFixture f(3);
        // The custom chart's bytes are kept even for the shipped case: an edit to a shipped thread
        // must not end up in the custom file either.
        const std::string before = chartdialogFileText(f.customFile());
        ThreadPalette palette = f.chart(ThreadDB::stringToBrand(c.chart));
        PString name = c.chart;
        int index = 2;
        f.run(palette, name, index, [](PTChartDialog& d) {
            // Registered before the Properties click, because that click opens the page modally
            // and does not return until this script has closed it.
            automation::expectDialog("Thread Property Page", [](automation::ModalDialog& page) {
                page.setText(PTPropertyPG::kColourName, "Renamed");
                page.click(IDOK);
            });
            click(d, PTChartDialog::kProperties);
        });
        // The folder is set anew before the chart is read, so that the check is on what was saved
        // there.
        ThreadDB::setThreadDir(PString(f.threads.str().c_str()));
        const ThreadPalette custom = f.chart(1);
        if (c.written) {
            ASSERT_EQ(custom.length(), 3);
            EXPECT_EQ(custom[2].name, PString("Renamed"));
            EXPECT_EQ(palette[2].name, PString("Renamed"));
        } else {
            // The page greys the name field of a shipped thread, so the text the script puts there
            // changes neither the file nor the dialog's palette, although the page is closed with
            // OK.
            EXPECT_EQ(chartdialogFileText(f.customFile()), before);
            EXPECT_NE(palette[2].name, PString("Renamed"));
        }
    }
}

TEST(ChartDialog, AddingSavesAtOnceAndClearingLeavesOnlyAddThread) {
    ChartFixture f(2);
    ThreadPalette palette = f.chart(1);
    PString name = "Custom";
    int index = 0;
    // The flag is shared by the whole process; cleared here, a 1 at the end can come only from
    // this run.
    gThreadDBChanged() = 0;
    f.run(
        palette, name, index,
        [&](PTChartDialog& d) {
            // Both answers are prepared before the first click: this page belongs to Add, the
            // message box below to Clear.
            automation::expectDialog("Thread Property Page", [](automation::ModalDialog& page) {
                page.setText(PTPropertyPG::kColourName, "Sky");
                page.click(IDOK);
            });
            automation::expectMessageBox("You are about to empty your thread database.", PMessageBox::OK);
            click(d, PTChartDialog::kAdd);
            // The new thread goes behind the two existing ones. The length is asserted first
            // because the next line indexes entry 2.
            ASSERT_EQ(palette.length(), 3);
            EXPECT_EQ(palette[2].name, PString("Sky"));
            ThreadDB::setThreadDir(PString(f.threads.str().c_str()));
            EXPECT_EQ(f.chart(1).length(), 3) << "saved before the dialog closes";
            click(d, PTChartDialog::kClear);
            // -1 means that there is no current thread; the buttons and fields that need one are
            // disabled with it.
            EXPECT_EQ(d.getIndex(), -1);
            EXPECT_EQ(palette.length(), 0);
            EXPECT_TRUE(enabled(d, PTChartDialog::kAdd));
            for (int id :
                 {PTChartDialog::kClear, PTChartDialog::kProperties, PTChartDialog::kSearch, PTChartDialog::kNextPage,
                  PTChartDialog::kPreviousPage, PTChartDialog::kColourName, PTChartDialog::kCode})
                EXPECT_FALSE(enabled(d, id)) << id;
        },
        IDCANCEL);
    // The dialog was closed with Cancel, which takes nothing back: the change is still reported
    // and the chart on disk stays empty.
    EXPECT_EQ(gThreadDBChanged(), 1);
    ThreadDB::setThreadDir(PString(f.threads.str().c_str()));
    EXPECT_EQ(f.chart(1).length(), 0) << "cleared whatever button closed the dialog";
}

TEST(ChartDialog, SwitchingToAnEmptyChartLeavesNoCurrentThreadAndOkTakesItsName) {
    ChartFixture f(0);
    ThreadPalette palette = f.chart(2);
    PString name = "Brindle Rayon 40";
    int index = 5;
    EXPECT_EQ(f.run(palette, name, index,
                    [](PTChartDialog& d) {
                        // Entry 0 of the list is the custom chart, empty in this fixture.
                        // CB_SETCURSEL does not notify the parent, so CBN_SELCHANGE is sent by
                        // hand.
                        SendDlgItemMessage(d.getHWND(), PTChartDialog::kChartList, CB_SETCURSEL, 0, 0);
                        SendMessage(d.getHWND(), WM_COMMAND, MAKEWPARAM(PTChartDialog::kChartList, CBN_SELCHANGE),
                                    reinterpret_cast<LPARAM>(GetDlgItem(d.getHWND(), PTChartDialog::kChartList)));
                        automation::pumpMessages();
                        EXPECT_EQ(d.getIndex(), -1);
                        EXPECT_FALSE(enabled(d, PTChartDialog::kProperties));
                        EXPECT_TRUE(enabled(d, PTChartDialog::kAdd));
                    }),
              IDOK);
    // OK hands back -1 together with the empty palette, so a caller has to check the index before
    // using it.
    EXPECT_EQ(index, -1);
    EXPECT_EQ(name, PString("Custom"));
    EXPECT_EQ(palette.length(), 0);
}

TEST(ChartDialog, TheMarkDrawnTwiceRestoresThePixels) {
    RasterDevice device(40, 40, RGB(30, 120, 200));
    device.fillRectangle(RECT{10, 10, 24, 24}, RGB(200, 30, 30));
    const std::vector<uint32_t> before = device.snapshot();
    // The window argument may be null because drawXorFrame draws on the device alone. The frame
    // runs through (8, 8) and (25, 25), and white XOR turns the background (30, 120, 200) into
    // (225, 135, 55).
    drawXorFrame(nullptr, device, GRect(10, 10, 24, 24));
    EXPECT_NE(device.snapshot(), before);
    // Just outside the swatch: the swatch itself is untouched.
    EXPECT_NE(device.pixel(8, 8), RGB(30, 120, 200));
    EXPECT_EQ(device.pixel(11, 11), RGB(200, 30, 30));
    // The same XOR a second time gives back the first value of each pixel, which is what lets the
    // dialog move its mark without repainting.
    drawXorFrame(nullptr, device, GRect(10, 10, 24, 24));
    EXPECT_EQ(device.snapshot(), before);
}

TEST(PropertyPage, ValuesReadOnlyLookAndThickness) {
    struct Case {
        ThreadProperty thread;
        // Passed as the third argument of runThreadPropertyDialog, where 1 makes the page
        // read-only: the custom thread is greyed with 1 and open with 0. A shipped thread, brand
        // 2, is greyed even with 0.
        int editable;
        bool greyed;
        int types;
    } cases[] = {
        {ThreadProperty(RGB(255, 0, 0), "Red", "R1", 1), 0, false, 6},
        {ThreadProperty(RGB(255, 0, 0), "Red", "R1", 1), 1, true, 1},
        {ThreadProperty(RGB(255, 0, 0), "Red", "1002", 2), 0, true, 1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.thread.brand << " " << c.editable);
        ChartFixture f(0);
        c.thread.setType(2);
        automation::expectDialog("Thread Property Page", [&c](automation::ModalDialog& d) {
            EXPECT_EQ(d.text(PTPropertyPG::kRed), "255");
            EXPECT_EQ(d.text(PTPropertyPG::kGreen), "0");
            EXPECT_EQ(d.text(PTPropertyPG::kBlue), "0");
            // Hue, saturation and luminance run to 240 here: pure red has hue 0, full saturation
            // 240 and half luminance 120.
            EXPECT_EQ(d.text(PTPropertyPG::kHue), "0");
            EXPECT_EQ(d.text(PTPropertyPG::kSaturation), "240");
            EXPECT_EQ(d.text(PTPropertyPG::kLuminance), "120");
            EXPECT_EQ(d.text(PTPropertyPG::kType), "Rayon");
            // An open page offers all six types, a greyed one just the thread's own.
            EXPECT_EQ(SendMessage(d.item(PTPropertyPG::kType), CB_GETCOUNT, 0, 0), c.types);
            for (int id : {PTPropertyPG::kColourName, PTPropertyPG::kThickness, PTPropertyPG::kType})
                EXPECT_EQ(IsWindowEnabled(d.item(id)) == 0, c.greyed) << id;
            d.setText(PTPropertyPG::kColourName, "Changed");
            d.click(IDOK);
        });
        ThreadProperty thread = c.thread;
        // The answer is 1 for OK and 2 for Cancel, whether or not the page is read-only. What
        // tells the cases apart is whether the new name arrives in the thread.
        EXPECT_EQ(runThreadPropertyDialog(f.app.frame(), thread, c.editable), 1);
        EXPECT_EQ(thread.name, PString(c.greyed ? "Red" : "Changed"));
    }
}

TEST(PropertyPage, AThicknessIsTheLeadingNumberAndNeverNegativeOrEndless) {
    struct Case {
        const char* text;
        bool taken;
        double mm;
    } cases[] = {
        {"2.5mm", true, 2.5}, {"mm", true, 0},   {"0.40", true, 0.4}, {"", true, 0},
        {"-1", false, 0},     {"inf", false, 0}, {"nan", false, 0},   {"1e400", false, 0},
    };
    for (const Case& c : cases) {
        // 7 shows whether the value was touched: a refused text has to leave it alone, while a
        // text without a leading number is taken as 0. 1e400 is too large for a double and is
        // refused like "inf".
        double mm = 7;
        EXPECT_EQ(readThickness(c.text, mm), c.taken) << c.text;
        EXPECT_DOUBLE_EQ(mm, c.taken ? c.mm : 7) << c.text;
    }
}

TEST(PropertyPage, TheColourWindowChangesOnlyAThreadThePageMayChange) {
    struct Case {
        int brand;
        int editable;
        bool changed;
    } cases[] = {{1, 0, true}, {1, 1, false}, {2, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.brand << " " << c.editable);
        ChartFixture f(0);
        ThreadProperty thread(RGB(10, 20, 30), "Dark", "D1", c.brand);
        automation::expectDialog("Thread Property Page", [](automation::ModalDialog& d) {
            // The script is given the outer dialog; the page is the window that directly holds the
            // fields, so it is reached as a field's parent.
            HWND page = GetParent(d.item(PTPropertyPG::kRed));
            auto* pg = dynamic_cast<PTPropertyPG*>(PWindowObject::getWinPtr(page));
            ASSERT_NE(pg, nullptr);
            ASSERT_NE(pg->getColourWindow(), nullptr);
            // The colour dialog opens in all three cases, because the swatch asks whether the
            // thread may change only after that dialog has closed. The two refused cases therefore
            // choose a colour too, and it is dropped.
            automation::expectDialog("ChooseColor", [](automation::ModalDialog& colour) {
                colour.setText(CColorDialog::kRed, "0");
                colour.setText(CColorDialog::kGreen, "128");
                colour.setText(CColorDialog::kBlue, "255");
                colour.click(IDOK);
            });
            SendMessage(pg->getColourWindow()->getHWND(), WM_LBUTTONDOWN, 0, MAKELPARAM(3, 3));
            automation::pumpMessages();
            // Cancel: the callers store nothing.
            d.click(IDCANCEL);
        });
        EXPECT_EQ(runThreadPropertyDialog(f.app.frame(), thread, c.editable), 2);
        // The swatch writes into the thread as soon as the colour dialog closes with OK, so the
        // new colour is there even though the page itself was cancelled.
        EXPECT_EQ(thread.colour, c.changed ? RGB(0, 128, 255) : RGB(10, 20, 30));
        EXPECT_EQ(thread.code, PString("D1")) << "the code changes on OK only";
        EXPECT_EQ(f.chart(1).length(), 0);
    }
}

TEST(ChartDialog, TheNeedleBarsSeamsOpenTheRealDialogsAndHearOfAChangedCustomChart) {
    ChartFixture f(1);
    installThreadDialogs();
    const NeedleBarSeams& seams = needleBarSeams();
    ASSERT_TRUE(seams.runThreadChart && seams.runThreadProperties);
    ThreadPalette palette = f.chart(1);
    int index = 0, changed = 0;
    // Two dialogs are nested here: Add opens the property page, whose script must already be
    // registered, and the chart dialog is closed with OK after the page has gone.
    automation::expectDialog("PTChartDialog", [](automation::ModalDialog& d) {
        automation::expectDialog("Thread Property Page", [](automation::ModalDialog& page) {
            page.setText(PTPropertyPG::kColourName, "Moss");
            page.click(IDOK);
        });
        d.click(PTChartDialog::kAdd);
        d.click(IDOK);
    });
    EXPECT_EQ(seams.runThreadChart(f.app.frame(), palette, "Custom", index, "Thread Chart Dialog", changed), 1);
    // The seam clears the flag before the dialog and copies it out afterwards, so this 1 comes
    // from the thread just added.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(palette.length(), 2);
    // The needle bar's properties are read-only whatever the thread.
    automation::expectDialog("Thread Property Page", [](automation::ModalDialog& page) {
        EXPECT_FALSE(IsWindowEnabled(page.item(PTPropertyPG::kColourName)));
        page.click(IDCANCEL);
    });
    // The thread is a custom one that the page would open for changes; the 1 passed here is what
    // greys its name field. The seam ignores the two strings.
    EXPECT_EQ(seams.runThreadProperties(f.app.frame(), palette[0], 1, "Thread Property Page", "General"), 2);
}

TEST(PropertyPage, ASecondClickOnTheSwatchWhileItsColourDialogShowsOpensNoOther) {
    ChartFixture f(0);
    ThreadProperty thread(RGB(10, 20, 30), "Dark", "D1", 1);
    automation::expectDialog("Thread Property Page", [](automation::ModalDialog& d) {
        auto* pg = dynamic_cast<PTPropertyPG*>(PWindowObject::getWinPtr(GetParent(d.item(PTPropertyPG::kRed))));
        ASSERT_TRUE(pg && pg->getColourWindow());
        HWND swatch = pg->getColourWindow()->getHWND();
        // The inner click arrives while the first click is still inside DoModal. The gate is
        // closed then, so mouseLDownEvent returns at once and no second dialog asks for a script.
        automation::expectDialog("ChooseColor", [swatch](automation::ModalDialog& colour) {
            // A second dialog would find no script and fail the test.
            SendMessage(swatch, WM_LBUTTONDOWN, 0, MAKELPARAM(3, 3));
            colour.click(IDCANCEL);
        });
        SendMessage(swatch, WM_LBUTTONDOWN, 0, MAKELPARAM(3, 3));
        d.click(IDOK);
    });
    EXPECT_EQ(runThreadPropertyDialog(f.app.frame(), thread, 0), 1);
    // The colour dialog was cancelled, so OK on the page keeps the old colour.
    EXPECT_EQ(thread.colour, RGB(10, 20, 30));
}
