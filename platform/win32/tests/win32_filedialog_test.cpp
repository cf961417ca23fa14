// The common file dialogs answer their scripts in order: a chosen path, a
// cancel or a failure; a run without a script throws. A caller's panel hears
// the run's steps in order, may refuse the choice, and is worked by id.
#include "win32/dialog.h"
#include "win32/filedialog.h"
#include "win32/printdialog.h"
#include <cstring>
#include <gtest/gtest.h>

using namespace platform::automation;

namespace {

// A dialog request with the defaults the tests share. ofn points into this object's own file
// array, so the object must outlive the run, and each test reads the answer straight from file.
// The 64 bytes set the limit that the "too long" script runs into.
struct Dialog {
    char file[64] = "proposed.tvx";
    OPENFILENAME ofn;
    Dialog() {
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrTitle = "Open image";
        ofn.lpstrInitialDir = "/designs/";
        // Pairs of label and pattern, each ended by a null. The literal's own terminator follows
        // the last written null, and that double null ends the list.
        ofn.lpstrFilter = "Bitmap Files (*.BMP)\0*.bmp\0All Files (*.*)\0*.*\0";
        ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    }
};

TEST(FileDialog, ScriptsAnswerInOrder) {
    expectFileDialog("/designs/rose.bmp", 2);
    expectFileDialogCancel();
    expectFileDialogError(CDERR_INITIALIZATION);
    // 73 characters and a terminator do not fit the 64-byte buffer, so this script, though it
    // names a file, ends in FNERR_BUFFERTOOSMALL.
    expectFileDialog("/designs/a-name-far-too-long-for-the-small-buffer-of-this-dialog-here.bmp");

    Dialog d;
    EXPECT_EQ(GetOpenFileName(&d.ofn), TRUE);
    EXPECT_STREQ(d.file, "/designs/rose.bmp");
    EXPECT_EQ(d.ofn.nFilterIndex, 2u);
    // Offsets count from the start of the path: "/designs/" takes 0 to 8, so "rose.bmp" starts at
    // 9, its dot is at 13 and the extension after the dot at 14.
    EXPECT_EQ(d.ofn.nFileOffset, 9);
    EXPECT_EQ(d.ofn.nFileExtension, 14);
    EXPECT_EQ(CommDlgExtendedError(), 0u);

    struct Case {
        const char* what;
        DWORD error;
    };
    // In the order of the three scripts still queued. All three runs return FALSE, so only the
    // extended error tells a cancel (0) from a failure.
    const Case failing[] = {{"cancel", 0}, {"failure", CDERR_INITIALIZATION}, {"too long", FNERR_BUFFERTOOSMALL}};
    for (const Case& c : failing) {
        Dialog f;
        EXPECT_EQ(GetSaveFileName(&f.ofn), FALSE) << c.what;
        EXPECT_EQ(CommDlgExtendedError(), c.error) << c.what;
        // A run that gives no file leaves the proposed name as the caller wrote it.
        EXPECT_STREQ(f.file, "proposed.tvx") << c.what;
    }

    const auto& shown = shownFileDialogs();
    // Failed and cancelled runs are recorded as well: one open and three saves.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_TRUE(shown[0].open);
    EXPECT_FALSE(shown[1].open);
    EXPECT_EQ(shown[0].title, "Open image");
    EXPECT_EQ(shown[0].initialDir, "/designs/");
    EXPECT_EQ(shown[0].proposedName, "proposed.tvx");
    EXPECT_EQ(shown[0].filters, (std::vector<std::string>{"Bitmap Files (*.BMP)", "*.bmp", "All Files (*.*)", "*.*"}));
    EXPECT_EQ(shown[0].answer, TRUE);
    EXPECT_TRUE(unusedFileDialogScripts().empty());
}

TEST(FileDialog, SeveralFilesOnlyForAMultipleSelection) {
    // One script for each run below: the refused run uses up its script too.
    expectFileDialogFiles("/designs", {"a.tvx", "b.tvx"});
    expectFileDialogFiles("/designs", {"a.tvx", "b.tvx"});
    Dialog single;
    EXPECT_EQ(GetOpenFileName(&single.ofn), FALSE);
    // The answer would fit the 64 bytes; what this run lacks is OFN_ALLOWMULTISELECT.
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    Dialog multi;
    multi.ofn.Flags |= OFN_ALLOWMULTISELECT;
    ASSERT_EQ(GetOpenFileName(&multi.ofn), TRUE);
    const char* p = multi.file;
    std::vector<std::string> parts;
    // The buffer holds the folder, then each name, every one ended by a null, with an empty string
    // closing the list. Stepping by strlen + 1 lands on the next string, and on the closing null
    // at the end.
    while (*p) {
        parts.emplace_back(p);
        p += std::strlen(p) + 1;
    }
    EXPECT_EQ(parts, (std::vector<std::string>{"/designs", "a.tvx", "b.tvx"}));
}

TEST(FileDialog, UnscriptedRunThrowsAndUnusedScriptsAreListed) {
    Dialog d;
    EXPECT_THROW(GetOpenFileName(&d.ofn), UnscriptedModal);
    expectFileDialogCancel();
    EXPECT_EQ(unusedFileDialogScripts(), (std::vector<std::string>{"file dialog: cancel"}));
    EXPECT_EQ(GetOpenFileName(&d.ofn), FALSE);  // used, so the test ends clean
}

// ---- a caller's panel ----

constexpr int kPanelCombo = 501, kPanelBox = 502;
const DialogItem kHookPanelItems[] = {
    {"COMBOBOX", kPanelCombo, "", WS_VISIBLE | CBS_DROPDOWNLIST | WS_TABSTOP, 67, 4, 120, 60},
    {"BUTTON", kPanelBox, "Keep", WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, 67, 22, 80, 10},
};
// A child window, since the panel sits inside the file dialog and reaches it through GetParent.
// The trailing 2 must match the number of items in kHookPanelItems.
const DialogTemplate kHookPanel{
    WS_CHILD | WS_VISIBLE | DS_CONTROL, "", "MS Sans Serif", 8, 0, 0, 200, 40, kHookPanelItems, 2};

// What the hook panelHeard, as short words, and what it saw when it panelHeard it.
struct PanelHeard {
    std::vector<std::string> steps;
    std::vector<DWORD> typeAtTypeChange;
    std::string fileAtOk, pathAsked;
    int smallAnswer = 0;
    // Stays -1 until CDN_FILEOK asks the combo; 0 would read as the first entry being chosen.
    int comboAtOk = -1;
    bool refuse = false;
    HWND panel = nullptr;
};
// The hook is a plain function with no room for a test's own state, so it writes through this
// pointer. It must be set before a hooked dialog runs.
PanelHeard* panelHeard = nullptr;

// Turns each message into a word in steps and queries the dialog at the moments the tests care
// about. Only WM_INITDIALOG and CDN_FILEOK return TRUE; the rest is reported as not handled.
UINT_PTR recordingHook(HWND panel, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_INITDIALOG) {
        panelHeard->panel = panel;
        // lp carries the caller's OPENFILENAME here. The 77 set by HookedDialog shows it is the
        // same request; any other value is recorded as "init?".
        panelHeard->steps.push_back(reinterpret_cast<OPENFILENAME*>(lp)->lCustData == 77 ? "init" : "init?");
        // Without CBS_SORT the combo keeps this order, so "Satin" has index 1.
        for (const char* s : {"Tatami", "Satin"})
            SendDlgItemMessage(panel, kPanelCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        return TRUE;
    }
    if (msg == WM_COMMAND && LOWORD(wp) == kPanelCombo && HIWORD(wp) == CBN_SELCHANGE)
        panelHeard->steps.push_back("combo");
    if (msg != WM_NOTIFY) return FALSE;
    const auto* n = reinterpret_cast<const OFNOTIFY*>(lp);
    switch (n->hdr.code) {
    case CDN_INITDONE: panelHeard->steps.push_back("initdone"); break;
    case CDN_FOLDERCHANGE: panelHeard->steps.push_back("folder"); break;
    case CDN_TYPECHANGE:
        panelHeard->steps.push_back("type");
        panelHeard->typeAtTypeChange.push_back(n->lpOFN->nFilterIndex);
        break;
    case CDN_SELCHANGE: {
        panelHeard->steps.push_back("sel");
        // small is exactly filled by "old" and its terminator, so any write to it would show in
        // pathAsked.
        char path[256] = {}, folder[256] = {}, spec[256] = {}, small[4] = "old";
        SendMessage(GetParent(panel), CDM_GETFILEPATH, sizeof path, reinterpret_cast<LPARAM>(path));
        SendMessage(GetParent(panel), CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder));
        SendMessage(GetParent(panel), CDM_GETSPEC, sizeof spec, reinterpret_cast<LPARAM>(spec));
        // A buffer too small is left alone and told the length needed.
        panelHeard->smallAnswer = static_cast<int>(
            SendMessage(GetParent(panel), CDM_GETFILEPATH, sizeof small, reinterpret_cast<LPARAM>(small)));
        panelHeard->pathAsked = std::string(path) + "|" + folder + "|" + spec + "|" + small;
        break;
    }
    case CDN_FILEOK:
        panelHeard->steps.push_back("ok");
        panelHeard->fileAtOk = n->lpOFN->lpstrFile;
        panelHeard->comboAtOk = static_cast<int>(SendDlgItemMessage(panel, kPanelCombo, CB_GETCURSEL, 0, 0));
        // A dialog procedure returns its answer to a notification through DWLP_MSGRESULT and then
        // returns TRUE. Nonzero here keeps the dialog from accepting the file.
        SetWindowLongPtr(panel, DWLP_MSGRESULT, panelHeard->refuse ? 1 : 0);
        return TRUE;
    }
    return FALSE;
}

// A request with a hook and a template panel. It points panelHeard at its own record for its
// lifetime, so only one should be alive at a time.
struct HookedDialog : Dialog {
    PanelHeard record;
    HookedDialog() {
        panelHeard = &record;
        platform::resources::addTestDialogTemplate("FILEPANEL", kHookPanel);
        ofn.Flags |= OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_EXPLORER;
        ofn.lpfnHook = recordingHook;
        ofn.lpTemplateName = "FILEPANEL";
        ofn.lCustData = 77;
        // Starts on type 1, so a script choosing type 2 causes a type change.
        ofn.nFilterIndex = 1;
    }
    ~HookedDialog() { panelHeard = nullptr; }
};

TEST(FileDialogPanel, TheHookHearsTheStepsInOrderAndThePanelIsWorkedById) {
    HookedDialog d;
    // The callback runs while the dialog is open, after the file is selected and before OK, which
    // is why "combo" falls between "sel" and "ok" below.
    expectFileDialog("/designs/rose.bmp", 2, [](ModalDialog& panel) {
        // The file name keeps the keyboard though the panel's set-up asked
        // for it.
        char focused[64] = {};
        GetWindowText(GetFocus(), focused, sizeof focused);
        EXPECT_EQ(GetParent(GetFocus()), GetParent(panel.hwnd()));
        EXPECT_STREQ(focused, "rose.bmp");
        // The panel writes the dialog's file-name box by its id.
        HWND dialog = GetParent(panel.hwnd());
        SendMessage(dialog, CDM_SETCONTROLTEXT, kFileDialogNameBox, reinterpret_cast<LPARAM>("tulip.bmp"));
        char spec[64] = {};
        // The answer counts the terminator: nine characters and one.
        EXPECT_EQ(SendMessage(dialog, CDM_GETSPEC, sizeof spec, reinterpret_cast<LPARAM>(spec)), 10);
        EXPECT_STREQ(spec, "tulip.bmp");
        SendMessage(dialog, CDM_SETCONTROLTEXT, kFileDialogNameBox, reinterpret_cast<LPARAM>("rose.bmp"));
        EXPECT_TRUE(panel.select(kPanelCombo, "Satin"));
        // The hook listens only to the combo, so this click adds no step.
        panel.click(kPanelBox);
    });
    ASSERT_EQ(GetOpenFileName(&d.ofn), TRUE);
    EXPECT_EQ(d.record.steps, (std::vector<std::string>{"init", "initdone", "folder", "type", "sel", "combo", "ok"}));
    EXPECT_EQ(d.record.typeAtTypeChange, std::vector<DWORD>{2}) << "the new type is in place when told";
    EXPECT_EQ(d.record.pathAsked, "/designs/rose.bmp|/designs|rose.bmp|old");
    // "/designs/rose.bmp" has 17 characters, and the terminator makes 18.
    EXPECT_EQ(d.record.smallAnswer, 18);
    EXPECT_EQ(d.record.fileAtOk, "/designs/rose.bmp") << "the choice is in the buffer when OK is asked";
    EXPECT_EQ(d.record.comboAtOk, 1);
    EXPECT_EQ(std::string(d.file), "/designs/rose.bmp");
    EXPECT_EQ(d.ofn.nFilterIndex, 2u);
    EXPECT_FALSE(IsWindow(d.record.panel)) << "the panel goes with its dialog";
    EXPECT_EQ(shownFileDialogs().back().panelTemplate, "FILEPANEL");
    EXPECT_FALSE(shownFileDialogs().back().choiceRefused);
}

TEST(FileDialogPanel, ARefusedChoiceIsNotTaken) {
    HookedDialog d;
    d.record.refuse = true;
    expectFileDialog("/designs/rose.bmp", 2);
    EXPECT_EQ(GetOpenFileName(&d.ofn), FALSE);
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "cancelled, not failed";
    EXPECT_EQ(d.record.steps.back(), "ok");
    EXPECT_TRUE(shownFileDialogs().back().choiceRefused);
    // The script chose type 2, but the refusal leaves the index at the 1 it had before the run.
    EXPECT_EQ(d.ofn.nFilterIndex, 1u) << "the caller's type is given back";
    // A cancelled run tells the panel it opened, and nothing of a choice.
    d.record.steps.clear();
    expectFileDialogCancel();
    EXPECT_EQ(GetOpenFileName(&d.ofn), FALSE);
    // refuse is still set but plays no part: without a choice there is no "type", "sel" or "ok".
    EXPECT_EQ(d.record.steps, (std::vector<std::string>{"init", "initdone", "folder"}));
}

TEST(FileDialogPanel, APanelThatCannotBeMadeFailsTheRun) {
    struct Case {
        const char* what;
        DWORD flags;
        LPCSTR templateName;
        bool hook;
        DWORD error;
    };
    // The first three fail before a panel exists, each with its own error. The last has a hook but
    // no template and still succeeds.
    const Case cases[] = {
        {"no such template", OFN_ENABLETEMPLATE, "NO-SUCH-PANEL", false, CDERR_FINDRESFAILURE},
        {"a template without its name", OFN_ENABLETEMPLATE, nullptr, false, CDERR_NOTEMPLATE},
        {"a hook without its procedure", OFN_ENABLEHOOK, nullptr, false, CDERR_NOHOOK},
        {"a hook alone gets an empty panel", OFN_ENABLEHOOK, nullptr, true, 0},
    };
    for (const Case& c : cases) {
        Dialog d;
        PanelHeard record;
        // record lives for one pass only, so the pointer is cleared at the end of the pass.
        panelHeard = &record;
        d.ofn.Flags |= c.flags;
        d.ofn.lpTemplateName = c.templateName;
        d.ofn.lpfnHook = c.hook ? recordingHook : nullptr;
        expectFileDialog("/designs/rose.bmp");
        EXPECT_EQ(GetOpenFileName(&d.ofn), c.error ? FALSE : TRUE) << c.what;
        EXPECT_EQ(CommDlgExtendedError(), c.error) << c.what;
        // Only the case that succeeds has a hook; in the others steps is empty and back() would be
        // undefined.
        if (!c.error) {
            EXPECT_EQ(record.steps.back(), "ok") << c.what;
        }
        panelHeard = nullptr;
    }
}

TEST(FileDialogPanel, APanelScriptForADialogWithoutAPanelThrows) {
    Dialog d;
    // This dialog sets neither the hook nor the template flag, so the callback has no panel to
    // work on, and the run throws instead of skipping it.
    expectFileDialog("/designs/rose.bmp", 0, [](ModalDialog&) {});
    EXPECT_THROW(GetOpenFileName(&d.ofn), UnscriptedModal);
}

}  // namespace
