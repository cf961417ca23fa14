// The window library's property dialog and pages, worked through a dialog
// script as the user works them.
#include "kestrow/PControl.h"
#include "kestrow/PPropertySheet.h"
#include "win32/automation.h"
#include "win32/dialog.h"
#include "win32/propsheet.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

// A single edit control is enough body for each page; the 1 that ends kPage is the length of this
// array and has to change with it.
const DialogItem kPropertysheetItems[] = {{WC_EDIT, 301, "", WS_TABSTOP | WS_VISIBLE, 10, 10, 60, 12}};
const DialogTemplate kPage{WS_CHILD, "Page", "MS Sans Serif", 8, 0, 0, 200, 120, kPropertysheetItems, 1};

// Each page writes its transfers and its own deletion into a log held outside it, so the order of
// events, and what never happened, can still be compared once the pages are gone.
class LogPage : public PPropertySheet {
public:
    LogPage(PWindowObject* parent, std::string name, std::vector<std::string>& log)
        : PPropertySheet(parent, "KPAGE"), name_(std::move(name)), log_(log) {}
    ~LogPage() override { log_.push_back("gone " + name_); }
    void transfer(int direction) override { log_.push_back("transfer " + name_ + " " + std::to_string(direction)); }

private:
    std::string name_;
    // Held by reference and written to even by the destructor, so the vector has to outlive the
    // page.
    std::vector<std::string>& log_;
};

class HelpDlg : public PPropertyDlg {
public:
    using PPropertyDlg::PPropertyDlg;
    int helps = 0, inits = 0;
    void init() override { ++inits; }
    void showHelp() override { ++helps; }
};

// Position of the page now on view, counted from 0 in the order the pages were added. The sheet
// first answers the current page's window, and that handle goes back to it as the wParam of the
// index query.
int shownIndex(ModalDialog& d) {
    auto page = static_cast<WPARAM>(SendMessage(d.hwnd(), PSM_GETCURRENTPAGEHWND, 0, 0));
    return static_cast<int>(SendMessage(d.hwnd(), PSM_HWNDTOINDEX, page, 0));
}

class PPropertyDlgTest : public ::testing::Test {
protected:
    // Registered before any test body runs, because LogPage names "KPAGE" when it constructs its
    // base.
    PPropertyDlgTest() { platform::resources::addTestDialogTemplate("KPAGE", kPage); }
    // A script still waiting here means that its dialog never opened, so the checks inside it
    // never ran; that has to fail the test.
    ~PPropertyDlgTest() override { EXPECT_TRUE(automation::unusedDialogScripts().empty()); }
    std::vector<std::string> log;
};

TEST_F(PPropertyDlgTest, PagesShowInAddOrderAndOkTransfersThePagesThatWereShown) {
    HelpDlg dlg(nullptr, "Sheet");
    auto* a = new LogPage(&dlg, "A", log);
    auto* b = new LogPage(&dlg, "B", log);
    auto* c = new LogPage(&dlg, "C", log);
    a->setTitle("First");
    for (auto* p : {a, b, c}) dlg.addPage(p);
    b->allowHelp();
    automation::expectDialog("Sheet", [&](ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Sheet");
        EXPECT_EQ(shownIndex(d), 0);
        EXPECT_TRUE(IsWindowVisible(d.item(IDHELP))) << "a page allowed help";
        d.click(IDHELP);
        // Goes from page 0 straight to page 2. B is never on view, so it is never set up and must
        // have no transfer in the log.
        SendMessage(d.hwnd(), PSM_SETCURSEL, 2, 0);
        d.click(IDOK);
    });
    EXPECT_EQ(dlg.create(), IDOK);
    EXPECT_EQ(dlg.inits, 1);
    EXPECT_EQ(dlg.helps, 1);
    EXPECT_EQ(a->isSetup(), 1);
    EXPECT_EQ(b->isSetup(), 0);
    EXPECT_EQ(c->isSetup(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"transfer A 1", "transfer C 1"}));
    log.clear();
    // Closing deletes the pages, the last added first, so a, b and c must not be used after this.
    dlg.closeWindow();
    EXPECT_EQ(dlg.getNumPages(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"gone C", "gone B", "gone A"}));
}

TEST_F(PPropertyDlgTest, CancelAnswersTwoAndTransfersNothing) {
    PPropertyDlg dlg(nullptr, "Sheet");
    dlg.addPage(new LogPage(&dlg, "A", log));
    // The script is keyed by "PropertySheet" here, while the sheet's title is "Sheet" as before.
    automation::expectDialog("PropertySheet", [&](ModalDialog& d) {
        EXPECT_EQ(d.item(IDHELP), nullptr) << "no page allowed help";
        d.click(IDCANCEL);
    });
    EXPECT_EQ(dlg.create(), 2);
    // Compared while dlg still holds its page, so not even a "gone A" may be in the log.
    EXPECT_EQ(log, (std::vector<std::string>{}));
}

TEST_F(PPropertyDlgTest, APageReadsItsUnitsFromItsSheet) {
    PPropertyDlg dlg(nullptr, "Sheet");
    auto* a = new LogPage(&dlg, "A", log);
    dlg.addPage(a);
    EXPECT_EQ(a->getMeasureUnits(), 2) << "millimetres until told";
    // Set after the page was added, so the page must ask its sheet at each call rather than keep
    // what it saw when added. Four different values would show up any two that were swapped.
    dlg.setUnits(3, 4, 5, 1);
    EXPECT_EQ(a->getDensityUnits(), 3);
    EXPECT_EQ(a->getMeasureUnits(), 4);
    EXPECT_EQ(a->getEmbroideryUnits(), 5);
    EXPECT_EQ(a->isAbsoluteDensity(), 1);
}

TEST(KestrowTemplateControlsTest, RadioButtonsKnowTheirGroupBoxAndAbsentIdsAreHarmless) {
    // WS_GROUP on the box and on "One" starts a group at each, so "One" and "Two" share a group
    // and checking either clears the other.
    const DialogItem items[] = {
        {WC_BUTTON, 10, "Group", BS_GROUPBOX | WS_VISIBLE | WS_GROUP, 0, 0, 100, 40},
        {WC_BUTTON, 11, "One", BS_AUTORADIOBUTTON | WS_VISIBLE | WS_GROUP, 5, 10, 40, 10},
        {WC_BUTTON, 12, "Two", BS_AUTORADIOBUTTON | WS_VISIBLE, 5, 20, 40, 10},
    };
    const DialogTemplate t{WS_POPUP, "Radios", "MS Sans Serif", 8, 0, 0, 120, 60, items, 3};
    platform::resources::addTestDialogTemplate("KRADIOS", t);
    PDialog dlg(nullptr, "KRADIOS");
    automation::expectDialog("KRADIOS", [&](ModalDialog& d) {
        auto* box = new PGroupBox(&dlg, 10);
        auto* one = new PRadioButton(&dlg, 11, box);
        auto* two = new PRadioButton(&dlg, 12, box);
        auto* missing = new PRadioButton(&dlg, 99);
        EXPECT_EQ(one->getGroup(), box);
        // In this library 0 means checked and 2 unchecked, unlike BST_CHECKED: setCheck(0) turns
        // "Two" on, and the click on "One" then leaves one at 0 and two at 2. A control whose id
        // is not in the template answers -1.
        two->setCheck(0);
        EXPECT_EQ(d.check(12), BST_CHECKED);
        d.click(11);
        EXPECT_EQ(one->getCheck(), 0);
        EXPECT_EQ(two->getCheck(), 2);
        missing->setCheck(0);
        EXPECT_EQ(missing->getCheck(), -1);
        missing->clear();
        d.end(IDOK);
    });
    EXPECT_EQ(dlg.execute(), IDOK);
}

}  // namespace
