// The framework's file dialog over the common dialog: its answers and the
// filter text with '|' separators.
#include "mfc/CFileDialog.h"
#include <gtest/gtest.h>

using namespace platform::automation;

// Queues answers for the common file dialog, runs the framework's wrapper, and compares the
// result, the path and what the dialog was asked to show. Each DoModal takes the next queued
// answer, so the answers must be queued first and in order. The later tests add a panel with its
// own controls, worked by a callback while the dialog is open, and log the order in which the
// overrides and the message map are called.
TEST(CFileDialog, AnswersOkCancelOrFailureAndGivesThePath) {
    expectFileDialog("/designs/rose.tvx");
    expectFileDialogCancel();
    expectFileDialogError(CDERR_INITIALIZATION);
    CFileDialog open(TRUE, "tvx", "untitled", OFN_HIDEREADONLY, "Designs (*.TVX)|*.TVX|All|*.*||");
    EXPECT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetPathName(), "/designs/rose.tvx");
    CFileDialog save(FALSE);
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    // A dialog that fails gives 0, which a caller can tell from IDCANCEL.
    EXPECT_EQ(save.DoModal(), 0);
    const auto& shown = shownFileDialogs();
    ASSERT_EQ(shown.size(), 3u);
    // Labels and patterns alternate, and the closing "||" adds no empty entries.
    EXPECT_EQ(shown[0].filters, (std::vector<std::string>{"Designs (*.TVX)", "*.TVX", "All", "*.*"}));
    EXPECT_EQ(shown[0].proposedName, "untitled");
    EXPECT_EQ(shown[0].defaultExtension, "tvx");
    EXPECT_TRUE(shown[0].open);
    EXPECT_FALSE(shown[1].open);
    // No flags were passed for this dialog, so these are the constructor's defaults.
    EXPECT_EQ(shown[1].flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
}

// ---- a dialog with a panel of its own ----
#include "mfc/CControls.h"
#include "mfc/CDataExchange.h"
#include "win32/dialog.h"

namespace {

constexpr int kKindCombo = 601, kKeepBox = 602;
const DialogItem kPanelItems[] = {
    {"COMBOBOX", kKindCombo, "", WS_VISIBLE | CBS_DROPDOWNLIST | WS_TABSTOP, 67, 4, 120, 60},
    {"BUTTON", kKeepBox, "Keep", WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, 67, 22, 80, 10},
};
// WS_CHILD because the panel lives inside the file dialog; DS_CONTROL lets Tab reach its controls
// from there. The closing 2 counts kPanelItems.
const DialogTemplate kPanel{WS_CHILD | WS_VISIBLE | DS_CONTROL, "", "MS Sans Serif", 8, 0, 0, 200, 40, kPanelItems, 2};

// Records the steps it hears through the framework's virtuals and its
// message map; refuses a choice while its combo shows nothing.
class PanelDialog : public CFileDialog {
public:
    PanelDialog() : CFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "A (*.a)|*.a|B (*.b)|*.b||") {
        platform::resources::addTestDialogTemplate("MFCFILEPANEL", kPanel);
        // The template name counts only when this flag is set, so the two lines belong together.
        m_ofn.Flags |= OFN_ENABLETEMPLATE;
        m_ofn.lpTemplateName = "MFCFILEPANEL";
    }
    std::vector<std::string> steps;
    std::vector<DWORD> types;
    int keep = 0;
    CString kindAtOk;

protected:
    void DoDataExchange(CDataExchange* dx) override {
        CFileDialog::DoDataExchange(dx);
        // Ties kinds_ to the combo's window; until this has run the member has no window to work
        // on.
        DDX_Control(dx, kKindCombo, kinds_);
        DDX_Check(dx, kKeepBox, keep);
    }
    BOOL OnInitDialog() override {
        // The base call comes first because it runs the data exchange that attaches kinds_. The
        // strings added below need that window.
        CFileDialog::OnInitDialog();
        steps.push_back("init");
        kinds_.AddString("Tatami");
        kinds_.AddString("Satin");
        return TRUE;
    }
    void OnInitDone() override { steps.push_back("initdone"); }
    void OnFolderChange() override { steps.push_back("folder"); }
    void OnTypeChange() override {
        steps.push_back("type");
        // The filter index counts from 1, so 2 stands for the "B (*.b)" pair.
        types.push_back(m_ofn.nFilterIndex);
    }
    void OnFileNameChange() override { steps.push_back("name"); }
    BOOL OnFileNameOK() override {
        steps.push_back("ok");
        // Brings the check box into keep while the panel still exists.
        UpdateData(TRUE);
        const int sel = kinds_.GetCurSel();
        if (sel >= 0) kinds_.GetLBText(sel, kindAtOk);
        // A nonzero answer refuses the file. With "Satin" chosen sel is 1, its text is copied and
        // FALSE lets the dialog close; with nothing chosen sel is -1 and TRUE refuses.
        return sel < 0;
    }
    void OnKindChanged() { steps.push_back("kind"); }

private:
    CComboBox kinds_;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PanelDialog, CFileDialog)
ON_CBN_SELCHANGE(kKindCombo, OnKindChanged)
END_MESSAGE_MAP()

TEST(CFileDialogPanel, TheVirtualsAndTheMapHearTheRunAndTheDataCrossesBack) {
    PanelDialog d;
    // The callback works the panel after the file is named and before OK, which is why "kind"
    // falls between "name" and "ok". The check box has no map entry and logs no step.
    expectFileDialog("/designs/rose.b", 2, [](ModalDialog& panel) {
        EXPECT_TRUE(panel.select(kKindCombo, "Satin"));
        panel.click(kKeepBox);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.steps, (std::vector<std::string>{"init", "initdone", "folder", "type", "name", "kind", "ok"}));
    EXPECT_EQ(d.types, std::vector<DWORD>{2});
    EXPECT_EQ(d.kindAtOk, "Satin");
    EXPECT_EQ(d.keep, 1);
    EXPECT_EQ(d.GetPathName(), "/designs/rose.b");
    EXPECT_EQ(d.GetSafeHwnd(), nullptr) << "the panel went with the run";
    EXPECT_TRUE(shownFileDialogs().back().flags & OFN_ENABLEHOOK);
}

TEST(CFileDialogPanel, OnFileNameOKRefusingKeepsTheChoiceOut) {
    PanelDialog d;
    expectFileDialog("/designs/rose.a");  // nothing chosen in the combo
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(d.steps.back(), "ok");
    EXPECT_TRUE(shownFileDialogs().back().choiceRefused);
    // The same object runs again.
    d.steps.clear();
    // Index 0 is "Tatami", since the combo is unsorted and keeps the order of adding. The new run
    // fills a new combo, so nothing carries over from the refused one.
    expectFileDialog("/designs/rose.a", 0, [](ModalDialog& panel) { panel.select(kKindCombo, 0); });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.kindAtOk, "Tatami");
}

}  // namespace
