// Kestrow controls and dialogs over the window system's: one state per
// control whichever kit reads it, template controls found by id, harmless
// objects for ids a template lacks, modal runs through the dialog scripts.
#include "kestrow/GContext.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {

// Runs Kestrow dialogs and frame windows against the window system and compares what the kit's
// objects report with what the system's windows hold. SpacingDialog and its template serve the
// dialog tests: a script is queued with expectDialog, execute runs it while the dialog is up, and
// transfer carries values between fields and controls. The later tests build a PWindow frame
// instead, adding child controls before create so that they get their windows along with it.
struct ControlsTestApp : PAppInterface {};

// Rows are tied to SpacingDialog by id, so 101 to 103 must match the numbers its constructor
// passes. No row has id 999, which the harmless-control test relies on.
const DialogItem kControlsItems[] = {
    {WC_EDIT, 101, "", WS_TABSTOP | WS_VISIBLE, 40, 4, 60, 12},
    {WC_BUTTON, 102, "Snap", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 4, 20, 60, 10},
    {WC_COMBOBOX, 103, "", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VISIBLE, 4, 34, 80, 60},
    {WC_BUTTON, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 4, 60, 40, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 48, 60, 40, 14},
};
// The closing 5 is the number of rows in kControlsItems and has to change with the table.
const DialogTemplate kControlsTemplate{WS_POPUP | WS_CAPTION, "Spacing", "MS Sans Serif", 8, 0, 0, 120, 80,
                                       kControlsItems,        5};

// A dialog whose controls are made before its window: they attach at set-up.
class SpacingDialog : public PDialog {
public:
    SpacingDialog(PWindowObject* parent, PAppInterface* app)
        : PDialog(parent, "SPACING", app),
          edit(new PEdit(this, 101)),
          snap(new PCheckBox(this, 102)),
          kind(new PDDLComboBox(this, 103, 0)),
          missing(new PEdit(this, 999)) {}
    const char* getClassName() const override { return "SpacingDialog"; }
    // Direction 0 fills the controls from the fields; the other direction reads them back. A run
    // ended by OK gives 0 then 1, while Cancel skips the second call, so the fields keep their
    // earlier values.
    void transfer(int direction) override {
        transfers.push_back(direction);
        if (direction == 0) {
            edit->setText(value);
            snap->setCheck(snapState);
            PList<PString> kinds;
            for (const char* k : {"Lines", "Dots"}) kinds.add(k);
            kind->addStrings(kinds);
            // The match ignores case: "dots" selects "Dots", the second entry, which the script
            // sees as selection 1.
            kind->setSelString("dots");
        } else {
            value = edit->getText();
            snapState = snap->getCheck();
        }
    }
    PEdit* edit;
    PCheckBox* snap;
    PDDLComboBox* kind;
    PEdit* missing;
    PString value = "2.5";
    int snapState = 1;
    std::vector<int> transfers;
};

class KestrowControls : public ::testing::Test {
protected:
    // The name must equal the one SpacingDialog hands to PDialog, and the template has to be
    // registered before execute looks it up.
    void SetUp() override { platform::resources::addTestDialogTemplate("SPACING", kControlsTemplate); }
    ControlsTestApp app;
};

TEST_F(KestrowControls, DialogAttachesItsControlsAndAnswersOkOrCancel) {
    SpacingDialog dlg(nullptr, &app);
    // The script goes in before execute, because execute does not return until the dialog has
    // ended.
    automation::expectDialog("SpacingDialog", [](automation::ModalDialog& d) {
        EXPECT_EQ(d.text(101), "2.5");
        EXPECT_EQ(d.check(102), BST_INDETERMINATE);  // the library's 1: mixed
        EXPECT_EQ(d.selection(103), 1);
        d.type(101, "4");
        d.click(102);  // mixed becomes ticked
        d.click(IDOK);
    });
    EXPECT_EQ(dlg.execute(), 1);
    EXPECT_EQ(dlg.value, "4");
    // The library's 0 means ticked, so the click took the box from 1 (mixed) to 0.
    EXPECT_EQ(dlg.snapState, 0);
    EXPECT_EQ(dlg.transfers, (std::vector<int>{0, 1}));
    // The window is gone once execute returns, so results have to come from the fields that
    // transfer filled, not from the controls.
    EXPECT_FALSE(dlg.getHWND());

    // The template name serves as well as the class; Cancel takes nothing.
    automation::expectDialog("SPACING", [](automation::ModalDialog& d) {
        d.type(101, "9");
        d.click(IDCANCEL);
    });
    // The same object runs a second time. 2 reports Cancel, where 1 reported OK, and the typed "9"
    // never reaches value.
    EXPECT_EQ(dlg.execute(), 2);
    EXPECT_EQ(dlg.value, "4");
}

TEST_F(KestrowControls, AnIdTheTemplateLacksGivesAHarmlessControl) {
    SpacingDialog dlg(nullptr, &app);
    automation::expectDialog("SpacingDialog", [&](automation::ModalDialog& d) {
        // Checked while the dialog is up: its other controls are attached by now, so the null
        // handle comes from the absent id and not from timing.
        EXPECT_FALSE(dlg.missing->getHWND());
        dlg.missing->setText("x");
        EXPECT_EQ(dlg.missing->getText(), "");
        // -1 tells "no window" apart from an edit field that has lines to count.
        EXPECT_EQ(dlg.missing->getNumLines(), -1);
        d.end(IDCANCEL);
    });
    EXPECT_EQ(dlg.execute(), 2);
}

TEST_F(KestrowControls, CheckBoxStatesAreTheLibrarysOverTheSystemsOne) {
    PWindow frame(nullptr, "frame", &app);
    frame.setStyle(WS_OVERLAPPEDWINDOW);
    auto* box = new PCheckBox(&frame, PControl::getUniqueControlId(), "Box", 0, 0, 60, 20);
    ASSERT_TRUE(frame.create());
    ASSERT_TRUE(box->getHWND());
    // The library counts the opposite way to the system: 0 is ticked and 2 is unticked. Code that
    // treats getCheck as a truth value would read a ticked box as off.
    struct Case {
        int library;
        int system;
    } cases[] = {{0, BST_CHECKED}, {1, BST_INDETERMINATE}, {2, BST_UNCHECKED}};
    for (auto& k : cases) {
        box->setCheck(k.library);
        // Asking the window directly shows that setCheck changed the system's state, and not just
        // a copy held in the object.
        EXPECT_EQ(SendMessage(box->getHWND(), BM_GETCHECK, 0, 0), k.system);
        EXPECT_EQ(box->getCheck(), k.library);
    }
}

TEST_F(KestrowControls, ControlsMadeByCodeGetWindowsWithTheirParentAndUniqueIds) {
    PWindow frame(nullptr, "frame", &app);
    frame.setStyle(WS_OVERLAPPEDWINDOW);
    int a = PControl::getUniqueControlId(), b = PControl::getUniqueControlId();
    EXPECT_NE(a, b);
    auto* combo = new PComboBox(&frame, a, 5, 6, 80, 20, 0, 2);
    auto* edit = new PEdit(&frame, b, std::string(300, 'x'), 5, 30, 80, 20);
    ASSERT_TRUE(frame.create());
    EXPECT_EQ(GetDlgItem(frame.getHWND(), a), combo->getHWND());
    EXPECT_EQ(combo->getPosition(), GPoint(5, 6));
    EXPECT_EQ(edit->getText().length(), 255);  // getText(256) reads at most 255
    // The text was whole all along; only the default limit cut it. A larger limit returns all 300
    // characters.
    EXPECT_EQ(edit->getText(1000).length(), 300);

    for (const char* s : {"Arial", "Script", "Block"}) combo->addString(s);
    // Lookup ignores case, and getSelString gives back the entry's own spelling, not the one
    // searched for.
    EXPECT_EQ(combo->setSelString("SCRIPT"), 1);
    EXPECT_EQ(combo->getSelString(), "Script");
    // clear drops the selection and leaves the three entries, whereas clearList removes the
    // entries themselves.
    combo->clear();
    EXPECT_EQ(combo->getSelIndex(), -1);
    EXPECT_EQ(combo->getCount(), 3);
    combo->clearList();
    EXPECT_EQ(combo->getCount(), 0);

    GFont font(11, 1);
    combo->setFont(font);
    EXPECT_TRUE(combo->getFont());
    GContext gc(&frame);
    gc.setFont(font);
    GPoint cell = gc.getCellDimensions();
    EXPECT_GT(cell.x, 0);
    EXPECT_GT(cell.y, cell.x);
    // The height is set just before it is read, so the expected resolution follows the simulated
    // screen and not the machine running the test.
    automation::screenMetrics().height = 768;
    EXPECT_EQ(gc.getDeviceCaps().getRes(), GPoint(1280, 768));
}

// A control's notification reaches its parent object as a notification; the
// default treats unhandled ones as commands.
TEST_F(KestrowControls, NotificationsReachTheParentObject) {
    struct Frame : PWindow {
        using PWindow::PWindow;
        const char* getClassName() const override { return "NotifyFrame"; }
        // It records the code and id and does not call the base class, so the default handling as
        // a command is not reached.
        int processNotificationEvent(PEvent& e) override {
            seen.push_back({e.getNotifyCode(), e.getCommandId()});
            return 1;
        }
        std::vector<std::pair<int, int>> seen;
    } frame(nullptr, "frame", &app);
    frame.setStyle(WS_OVERLAPPEDWINDOW);
    auto* button = new PButton(&frame, 41, "Go", 0, 0, 40, 20);
    ASSERT_TRUE(frame.create());
    button->click();
    // An assertion, not an expectation, since the next line indexes the first element.
    ASSERT_EQ(frame.seen.size(), 1u);
    EXPECT_EQ(frame.seen[0], std::make_pair(int(BN_CLICKED), 41));
}

}  // namespace
