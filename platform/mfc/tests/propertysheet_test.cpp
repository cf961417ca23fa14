// Property sheets and wizards of the framework, worked through a dialog
// script as the user works them.
#include "mfc/CControls.h"
#include "mfc/CDataExchange.h"
#include "mfc/CPropertySheet.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

// Runs property sheets and wizards modally while a queued script plays the user. DoModal plays the
// script with the sheet open, so checks inside it see live windows and checks after it see the
// outcome. The fixture's pages write the sheet's calls into one shared log, and the order of its
// lines is the main evidence. The fixture registers the page templates before any sheet runs, and
// its destructor fails a test that leaves a script unused.
const DialogItem kPropertysheetItems[] = {{WC_EDIT, 301, "", WS_TABSTOP | WS_VISIBLE, 10, 10, 60, 12}};
// The three pages share one item list, so each has a field 301 and a lookup by that id has to find
// the shown page's.
const DialogTemplate kPageA{WS_CHILD, "First", "MS Sans Serif", 8, 0, 0, 200, 120, kPropertysheetItems, 1};
const DialogTemplate kPageB{WS_CHILD, "Second", "MS Sans Serif", 8, 0, 0, 200, 120, kPropertysheetItems, 1};
const DialogTemplate kPageC{WS_CHILD, "Third", "MS Sans Serif", 8, 0, 0, 200, 120, kPropertysheetItems, 1};

// A page that records what the sheet told it and answers as set.
class LogPage : public CPropertyPage {
public:
    // The log is kept by reference and must outlive the page.
    LogPage(const char* templateName, std::string name, std::vector<std::string>& log)
        : CPropertyPage(templateName), name_(std::move(name)), log_(log) {}
    BOOL show = TRUE, leave = TRUE;
    // What Next is answered: 0 moves on, -1 stays on the page.
    LRESULT next = 0;
    int value = 0;
    std::function<void()> onNext;

    BOOL OnSetActive() override {
        // Logged before the answer is given, so a page that refuses to show still leaves a "show"
        // line.
        log_.push_back("show " + name_);
        return show && CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override {
        log_.push_back("leave " + name_);
        // The base call moves the field into value and fails when the text is no integer. With
        // leave FALSE it is skipped and value stays as it was.
        return leave && CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override {
        log_.push_back("apply " + name_);
        return CPropertyPage::OnApply();
    }
    void OnReset() override { log_.push_back("reset " + name_); }
    LRESULT OnWizardNext() override {
        // The hook runs before next is read, so it may change the sheet, or the answer itself,
        // during the click.
        if (onNext) onNext();
        return next;
    }
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 301, value); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class PropertySheetTest : public ::testing::Test {
protected:
    PropertySheetTest() {
        platform::resources::addTestDialogTemplate("PAGE_A", kPageA);
        platform::resources::addTestDialogTemplate("PAGE_B", kPageB);
        platform::resources::addTestDialogTemplate("PAGE_C", kPageC);
    }
    ~PropertySheetTest() override { EXPECT_TRUE(automation::unusedDialogScripts().empty()); }
    std::vector<std::string> log;
    // The pages come after log because members are built in order and destroyed in reverse, which
    // keeps the log alive for as long as the pages refer to it.
    LogPage a{"PAGE_A", "A", log}, b{"PAGE_B", "B", log}, c{"PAGE_C", "C", log};
};

int shownIndex(ModalDialog& d) {
    // There is no direct question for the index, so the shown page's window is fetched first and
    // then turned into its index, counted from 0.
    auto page = static_cast<WPARAM>(SendMessage(d.hwnd(), PSM_GETCURRENTPAGEHWND, 0, 0));
    return static_cast<int>(SendMessage(d.hwnd(), PSM_HWNDTOINDEX, page, 0));
}

TEST_F(PropertySheetTest, AWizardSkipsRefusedPagesBothWaysAndTakesPagesAddedWhileRunning) {
    CPropertySheet sheet("Add Device");
    sheet.SetWizardMode();
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    b.show = FALSE;
    // Leaving the first page adds the last one to the running wizard.
    a.onNext = [&] { sheet.AddPage(&c); };
    automation::expectDialog("CPropertySheet", [&](ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Add Device");
        EXPECT_EQ(shownIndex(d), 0);
        sheet.SetWizardButtons(PSWIZB_NEXT);
        EXPECT_FALSE(IsWindowEnabled(d.item(ID_WIZBACK)));
        d.click(ID_WIZNEXT);
        // The click first runs onNext, which makes C page 2, then tries page 1, is refused and
        // goes on to 2.
        EXPECT_EQ(shownIndex(d), 2) << "the second page refused to show";
        EXPECT_EQ(sheet.GetActivePage(), &c);
        sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        EXPECT_FALSE(IsWindowVisible(d.item(ID_WIZNEXT)));
        EXPECT_TRUE(IsWindowVisible(d.item(ID_WIZFINISH)));
        // Shows that next governs the Next button alone: Back works although C would refuse to go
        // forward.
        c.next = -1;
        d.click(ID_WIZBACK);
        EXPECT_EQ(shownIndex(d), 0) << "back skips the refused page too";
        sheet.SetWizardButtons(PSWIZB_NEXT);
        // Without this the next click would add C a second time.
        a.onNext = nullptr;
        a.next = -1;
        d.click(ID_WIZNEXT);
        EXPECT_EQ(shownIndex(d), 0) << "a Next answered -1 stays";
        a.next = 0;
        a.leave = FALSE;
        d.click(ID_WIZNEXT);
        EXPECT_EQ(shownIndex(d), 0) << "a page whose data fail the checks stays";
        a.leave = TRUE;
        d.click(ID_WIZNEXT);
        sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        d.click(ID_WIZFINISH);
    });
    // A finished wizard answers with the button's id, not IDOK.
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(sheet.GetPageCount(), 3);
    // The last visit to A has three Next clicks but two "leave A" lines: the click answered -1
    // never reaches OnKillActive, so the page is asked about Next before it is asked to leave.
    // Back from C tries B again before it settles on A, and Finish logs no "leave C".
    EXPECT_EQ(log, (std::vector<std::string>{"show A", "leave A", "show B", "show C", "leave C", "show B", "show A",
                                             "leave A", "leave A", "show B", "show C"}));
}

// Return presses the button standing in Next's place: Finish once the last
// page asks for it, Next again when a page goes back.
TEST_F(PropertySheetTest, FinishIsTheDefaultButtonWhileItStandsInNextsPlace) {
    CPropertySheet sheet("Add Device");
    sheet.SetWizardMode();
    sheet.AddPage(&a);
    automation::expectDialog("CPropertySheet", [&](ModalDialog& d) {
        // The reply carries a marker in its high word, so only the low word is the button's id.
        auto defaultId = [&] { return LOWORD(SendMessage(d.hwnd(), DM_GETDEFID, 0, 0)); };
        EXPECT_EQ(defaultId(), ID_WIZNEXT);
        sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        EXPECT_EQ(defaultId(), ID_WIZFINISH);
        EXPECT_EQ(GetWindowLong(d.item(ID_WIZNEXT), GWL_STYLE) & BS_DEFPUSHBUTTON, 0) << "one default only";
        sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
        EXPECT_EQ(defaultId(), ID_WIZNEXT);
        EXPECT_EQ(GetWindowLong(d.item(ID_WIZFINISH), GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
        sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(PropertySheetTest, OkLeavesTheShownPageThenAppliesEveryPageMade) {
    CPropertySheet sheet("Options");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    sheet.AddPage(&c);
    // A script may name the sheet by its caption, as here, or by its class, as elsewhere in these
    // tests.
    automation::expectDialog("Options", [&](ModalDialog& d) {
        d.setText(301, "7");
        // Changing the tab makes A leave, and that stores the 7 in a.value.
        SendMessage(d.hwnd(), PSM_SETCURSEL, 1, 0);
        EXPECT_EQ(shownIndex(d), 1);
        d.setText(301, "x");
        // The box opens inside the click below, so its answer has to be queued beforehand.
        automation::expectMessageBox("Please enter an integer.", IDOK);
        d.click(IDOK);
        EXPECT_FALSE(d.ended()) << "the shown page's data failed their check";
        d.setText(301, "9");
        d.click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(a.value, 7);
    EXPECT_EQ(b.value, 9);
    // The first "leave B" fails on "x" and the second passes with "9". A is not asked to leave
    // again, since it did so at the tab change. C was never shown, so it was never made and gets
    // no "apply C".
    EXPECT_EQ(log,
              (std::vector<std::string>{"show A", "leave A", "show B", "leave B", "leave B", "apply A", "apply B"}));

    log.clear();
    CPropertySheet again("Options");
    again.AddPage(&a);
    automation::expectDialog("CPropertySheet", [](ModalDialog& d) { d.click(IDCANCEL); });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    // Cancel does not ask the page to leave, so nothing typed would be checked or stored.
    EXPECT_EQ(log, (std::vector<std::string>{"show A", "reset A"}));
}

// Return, as a person presses it in the field the sheet opens on.
bool pressReturn(ModalDialog& d) {
    // The key press is built by hand and given to the dialog's own key handling, which looks up
    // the default button; sent straight to the field it would not press anything.
    MSG m{GetFocus(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    return IsDialogMessage(d.hwnd(), &m) != FALSE;
}

// A sheet opens with the keyboard in its page's first field, so Return
// there takes what was typed: OK in a tabbed sheet, Next then Finish in a
// wizard.
TEST_F(PropertySheetTest, ReturnInTheFieldASheetOpensOnPressesItsDefaultButton) {
    CPropertySheet sheet("Options");
    sheet.AddPage(&a);
    // Gives the field a text to replace. Were the 5 not selected, the typed "12" would join it and
    // give a number such as 125.
    a.value = 5;
    automation::expectDialog("Options", [&](ModalDialog& d) {
        EXPECT_EQ(GetFocus(), d.item(301)) << "the page's first field has the keyboard";
        // Its text is selected: typing replaces it.
        for (char ch : std::string("12")) SendMessage(GetFocus(), WM_CHAR, static_cast<WPARAM>(ch), 0);
        EXPECT_TRUE(pressReturn(d));
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(a.value, 12);
    EXPECT_EQ(log, (std::vector<std::string>{"show A", "leave A", "apply A"}));

    log.clear();
    CPropertySheet wizard("Add Device");
    wizard.SetWizardMode();
    wizard.AddPage(&b);
    wizard.AddPage(&c);
    automation::expectDialog("Add Device", [&](ModalDialog& d) {
        EXPECT_EQ(GetFocus(), d.item(301));
        EXPECT_TRUE(pressReturn(d));
        EXPECT_EQ(shownIndex(d), 1) << "Return is Next";
        EXPECT_EQ(GetFocus(), d.item(301)) << "the next page's field has the keyboard";
        // Set once the last page is showing, so the same key now presses Finish.
        wizard.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        EXPECT_TRUE(pressReturn(d));
    });
    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(log, (std::vector<std::string>{"show B", "leave B", "show C"}));
}

// A page that opens on a choice: its first control is a radio group whose
// second button is the one chosen.
const DialogItem kChoiceItems[] = {
    {WC_BUTTON, 401, "One", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP | WS_VISIBLE, 10, 10, 60, 10},
    {WC_BUTTON, 402, "Two", BS_AUTORADIOBUTTON | WS_VISIBLE, 10, 24, 60, 10},
    {WC_EDIT, 301, "", WS_TABSTOP | WS_GROUP | WS_VISIBLE, 10, 40, 60, 12}};
// The edit field's WS_GROUP ends the radio group at 402; the closing 3 counts kChoiceItems.
const DialogTemplate kChoicePage{WS_CHILD, "Choice", "MS Sans Serif", 8, 0, 0, 200, 120, kChoiceItems, 3};
class ChoicePage : public CPropertyPage {
public:
    ChoicePage() : CPropertyPage("PAGE_CHOICE") {}
    BOOL OnInitDialog() override {
        // Chosen before the base call and before the sheet places the focus, which would otherwise
        // fall on 401, the first control.
        CheckRadioButton(m_hWnd, 401, 402, 402);
        return CPropertyPage::OnInitDialog();
    }
};

TEST_F(PropertySheetTest, ASheetOpeningOnARadioGroupFocusesItsChosenButton) {
    platform::resources::addTestDialogTemplate("PAGE_CHOICE", kChoicePage);
    ChoicePage choice;
    CPropertySheet sheet("Options");
    sheet.AddPage(&choice);
    automation::expectDialog("Options", [&](ModalDialog& d) {
        EXPECT_EQ(GetFocus(), d.item(402));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

// Tab walks the page's fields and the sheet's buttons in one round, so the
// keyboard comes back to the page from the buttons.
TEST_F(PropertySheetTest, TabGoesFromThePageToTheButtonsAndBack) {
    CPropertySheet sheet("Options");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    automation::expectDialog("Options", [&](ModalDialog& d) {
        auto tab = [&](bool back) {
            // The dialog reads the direction from the state of Shift, not from the message, so the
            // key is set before the call and released after it to keep later presses unaffected.
            automation::setKeyDown(VK_SHIFT, back);
            MSG m{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
            EXPECT_TRUE(IsDialogMessage(d.hwnd(), &m));
            automation::setKeyDown(VK_SHIFT, false);
            return GetFocus();
        };
        const HWND field = d.item(301);
        EXPECT_EQ(tab(false), d.item(IDCANCEL)) << "Apply waits for a change";
        EXPECT_EQ(tab(false), d.item(IDOK));
        EXPECT_EQ(tab(false), field);
        EXPECT_EQ(tab(true), d.item(IDOK));
        // The hidden page lends nothing; the shown one its own field.
        SendMessage(d.hwnd(), PSM_SETCURSEL, 1, 0);
        // Looked up again because the second page has a window of its own under the same id.
        const HWND second = d.item(301);
        EXPECT_NE(second, field);
        EXPECT_EQ(GetFocus(), second);
        EXPECT_EQ(tab(true), d.item(IDOK));
        EXPECT_EQ(tab(false), second);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

}  // namespace
