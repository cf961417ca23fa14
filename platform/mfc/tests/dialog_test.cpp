// The framework's dialogs and controls: message maps, reflected
// notifications, data exchange whose failed check keeps the dialog open.
#include "mfc/CControls.h"
#include "mfc/CDataExchange.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <string>

namespace automation = platform::automation;

namespace {

const DialogItem kDialogItems[] = {
    {WC_EDIT, 201, "", WS_TABSTOP | WS_VISIBLE, 40, 4, 60, 12},
    {WC_COMBOBOX, 202, "", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VISIBLE, 4, 20, 80, 60},
    {WC_BUTTON, 203, "Apply", BS_PUSHBUTTON | WS_VISIBLE, 4, 40, 40, 14},
    {WC_BUTTON, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 4, 60, 40, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 48, 60, 40, 14},
};
// The final 5 is the number of items and must follow any change to the table above.
const DialogTemplate kTemplate{WS_POPUP | WS_CAPTION, "Angle", "MS Sans Serif", 8, 0, 0, 120, 80, kDialogItems, 5};

// A list that counts the selection changes reflected to it.
class CountingList : public CComboBox {
public:
    int changes = 0;

protected:
    void OnSelChanged() { ++changes; }
    DECLARE_MESSAGE_MAP()
};
// The combo box sends its notification to the dialog; reflection hands it back to the control, so
// the list counts without an entry in the dialog's map.
BEGIN_MESSAGE_MAP(CountingList, CComboBox)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChanged)
END_MESSAGE_MAP()

class CAngleDialog : public CDialog {
public:
    // "ANGLE" is the name under which SetUp registers the template, so a dialog can run only after
    // that.
    CAngleDialog() : CDialog("ANGLE") {}
    int angle = 45;
    int applied = 0;
    CountingList list;

protected:
    // Runs in both directions, to fill the controls and to take their values. The range check
    // stands right after the exchange of the same field, so a failure puts the focus on that
    // field. A failed step throws and ends the exchange.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, 202, list);
        DDX_Text(dx, 201, angle);
        DDV_MinMaxInt(dx, angle, 0, 360);
    }
    BOOL OnInitDialog() override {
        // The base call runs the first exchange, which attaches list to control 202; adding
        // strings before it would find no window.
        CDialog::OnInitDialog();
        list.AddString("Clockwise");
        list.AddString("Counter-clockwise");
        return TRUE;
    }
    void OnApply() { ++applied; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CAngleDialog, CDialog)
ON_BN_CLICKED(203, OnApply)
END_MESSAGE_MAP()

class MfcDialogs : public ::testing::Test {
protected:
    void SetUp() override { platform::resources::addTestDialogTemplate("ANGLE", kTemplate); }
};

TEST_F(MfcDialogs, FailedCheckKeepsTheDialogOpenUntilTheValueIsRight) {
    CAngleDialog dlg;
    // The script is set before DoModal, which does not return until the dialog ends.
    automation::expectDialog("ANGLE", [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.text(201), "45");
        d.click(203);
        EXPECT_TRUE(d.select(202, 1));
        // The expected box is announced before the click, because the box is modal too. 400 is a
        // number but fails the range check.
        automation::expectMessageBox("between 0 and 360", IDOK);
        d.type(201, "400");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(GetFocus(), d.item(201));  // the field to correct has the focus
        automation::expectMessageBox("integer", IDOK);
        // "abc" already fails in the conversion to an integer, so the range check is not reached
        // and the message differs.
        d.type(201, "abc");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.type(201, "90");
        d.click(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Only the third OK passes both steps. The single changes and applied counts show that the
    // failed attempts repeated no notification.
    EXPECT_EQ(dlg.angle, 90);
    EXPECT_EQ(dlg.applied, 1);
    EXPECT_EQ(dlg.list.changes, 1);
    // The C++ objects outlive their windows, so their handles have to be cleared when the dialog
    // closes.
    EXPECT_FALSE(dlg.m_hWnd);
    EXPECT_FALSE(dlg.list.m_hWnd);
}

TEST_F(MfcDialogs, CancelTakesNothingAndTemporaryWrappersShareTheControlsState) {
    CAngleDialog dlg;
    automation::expectDialog("ANGLE", [&](automation::ModalDialog& d) {
        d.type(201, "12");
        // The lookup must give the object attached by DDX_Control, not a new wrapper, or its state
        // would be split between two objects.
        auto* list = static_cast<CComboBox*>(CWnd::FromHandle(d.item(202)));
        EXPECT_EQ(list, &dlg.list);  // the subclassed control's own object
        CWnd* edit = dlg.GetDlgItem(201);
        CString t;
        edit->GetWindowText(t);
        EXPECT_EQ(t, "12");
        // Control 201 has no member object, so both lookups share one wrapper made for its handle.
        EXPECT_EQ(CWnd::FromHandle(d.item(201)), edit);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Cancel skips the exchange back, so the typed 12 is dropped and 45 stays.
    EXPECT_EQ(dlg.angle, 45);
}

}  // namespace

namespace {

// A dialog made without a parent belongs to the window the user works in:
// that window takes no input while the dialog runs and is usable after.
TEST_F(MfcDialogs, ADialogWithoutAParentDisablesTheActiveWindowWhileItRuns) {
    HWND working = CreateWindowEx(0, "STATIC", "working", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    SetForegroundWindow(working);
    // The dialog picks its owner from the active window, so the test means nothing unless this one
    // is active.
    ASSERT_EQ(GetActiveWindow(), working);
    bool disabledMeanwhile = false;
    automation::expectDialog("ANGLE", [&](automation::ModalDialog& d) {
        // The state is read while the dialog is open, because the window is enabled again by the
        // time DoModal returns.
        disabledMeanwhile = !IsWindowEnabled(working);
        d.click(IDCANCEL);
    });
    CAngleDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(working));
    DestroyWindow(working);
}

}  // namespace
