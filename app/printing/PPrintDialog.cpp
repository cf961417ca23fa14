/*
 * Keeps one print record across dialogs: its flags, page range, copies and printer context go into
 * the next dialog and take up its answer. Both dialogs run through one routine that drops the
 * earlier context and turns the outcome into a small code. The variant with settings installs a
 * hook that adds a button as a dialog opens. The hook is a plain function, so it finds its record,
 * owner window and font in process-wide state, which the constructor fills and the destructor
 * clears.
 */
#include "printing/PPrintDialog.h"
#include "core/platform.h"
#include "kestrow/FontUtils.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "win32/filedialog.h"
#include "win32/resource.h"
#include "win32/windows.h"

namespace {
constexpr int kPrintSettingsText = 1912;  // "Print se&ttings..."

// What the hook reads: the one record with settings, its owner.
struct HookState {
    // While this is null the hook leaves each message to the dialog.
    PrintDialogWithSettings* record = nullptr;
    PWindow* owner = nullptr;
    // Owned here, since a window does not delete the font it is given.
    HFONT font = nullptr;
};
HookState& hookState() { return platform::processState<HookState>(); }
}  // namespace

PrintingSeams& printingSeams() { return platform::processState<PrintingSeams>(); }

// A result of 0 alone is ambiguous: CommDlgExtendedError tells a cancel (0, answered as 1) from a
// failure. Call this straight after the dialog, before another common dialog replaces the error.
// With no printers installed, PDERR_NODEVICES gives 9.
int printDialogError(int dialogResult) {
    if (dialogResult == 1) return 0;
    switch (CommDlgExtendedError()) {
    case 0: return 1;
    case CDERR_LOADSTRFAILURE:
    case CDERR_FINDRESFAILURE:
    case CDERR_LOADRESFAILURE:
    case CDERR_LOCKRESFAILURE:
    case PDERR_PARSEFAILURE: return 2;
    case CDERR_INITIALIZATION:
    case PDERR_INITFAILURE: return 3;
    case CDERR_MEMALLOCFAILURE:
    case CDERR_MEMLOCKFAILURE: return 4;
    case PDERR_CREATEICFAILURE: return 5;
    case PDERR_NODEFAULTPRN:
    case PDERR_DEFAULTDIFFERENT: return 6;
    case PDERR_GETDEVMODEFAIL: return 7;
    case PDERR_LOADDRVFAILURE: return 8;
    case PDERR_NODEVICES: return 9;
    case PDERR_PRINTERNOTFOUND: return 10;
    default: return 11;
    }
}

PPrintDialog::PPrintDialog(PWindow* owner, PAppInterface*) {
    pd_.hwndOwner = owner ? owner->getHWND() : nullptr;
    pd_.Flags = PD_RETURNDC;
    pd_.nFromPage = pd_.nToPage = pd_.nMinPage = 1;
    pd_.nMaxPage = 300;
    pd_.nCopies = 1;
}

PPrintDialog::~PPrintDialog() {
    if (pd_.hDC) DeleteDC(pd_.hDC);
}

PPrintDialog& PPrintDialog::hidePrintToFile() {
    pd_.Flags |= PD_HIDEPRINTTOFILE;
    return *this;
}
PPrintDialog& PPrintDialog::disablePrintToFile() {
    pd_.Flags |= PD_DISABLEPRINTTOFILE;
    return *this;
}
PPrintDialog& PPrintDialog::setPrintToFile() {
    pd_.Flags |= PD_PRINTTOFILE;
    return *this;
}
PPrintDialog& PPrintDialog::setAllPages() {
    pd_.Flags |= PD_ALLPAGES;
    return *this;
}
PPrintDialog& PPrintDialog::setPageNumbers() {
    pd_.Flags |= PD_PAGENUMS;
    return *this;
}
PPrintDialog& PPrintDialog::setNoPageNumbers() {
    pd_.Flags |= PD_NOPAGENUMS;
    return *this;
}
PPrintDialog& PPrintDialog::setSelection() {
    pd_.Flags |= PD_SELECTION;
    return *this;
}
PPrintDialog& PPrintDialog::setNoSelection() {
    pd_.Flags |= PD_NOSELECTION;
    return *this;
}

int PPrintDialog::isPrintToFile() const { return (pd_.Flags & PD_PRINTTOFILE) ? 1 : 0; }

int PPrintDialog::isAllPages() const {
    // PD_ALLPAGES is zero and cannot be tested, so all pages means that neither other choice is
    // set.
    if (pd_.Flags & PD_PAGENUMS) return 0;
    return (pd_.Flags & PD_SELECTION) ? 0 : 1;
}

int PPrintDialog::show(bool setup) {
    // The record serves both dialogs, so the setup flag left by the last one has to be cleared for
    // printing.
    if (setup)
        pd_.Flags |= PD_PRINTSETUP;
    else
        pd_.Flags &= ~static_cast<DWORD>(PD_PRINTSETUP);
    // PrintDlg stores a new context here, so the old one goes first. Nulling it keeps the
    // destructor from deleting it twice after a cancel.
    if (pd_.hDC) {
        DeleteDC(pd_.hDC);
        pd_.hDC = nullptr;
    }
    return printDialogError(PrintDlg(&pd_));
}

int PPrintDialog::showPrint() { return show(false); }
int PPrintDialog::showPrintSetup() { return show(true); }

PrintDialogWithSettings::PrintDialogWithSettings(PWindow* owner, PAppInterface* app) : PPrintDialog(owner, app) {
    PRINTDLG& pd = record();
    // Assigned, not added: this replaces the base constructor's flags, hence PD_RETURNDC again.
    pd.Flags = PD_RETURNDC | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    pd.lpfnPrintHook = printSettingsHook;
    pd.lpfnSetupHook = printSettingsHook;
    hookState().record = this;
    hookState().owner = owner;
}

PrintDialogWithSettings::~PrintDialogWithSettings() {
    HookState& s = hookState();
    // A record made later takes the state over; destroying the earlier one must then leave it
    // alone.
    if (s.record == this) {
        if (s.font) DeleteObject(s.font);
        s = HookState{};
    }
}

UINT_PTR printSettingsHook(HWND dialog, UINT message, WPARAM wp, LPARAM lp) {
    HookState& s = hookState();
    if (!s.record) return 0;
    if (message == WM_INITDIALOG) {
        RECT ok;
        HWND okButton = GetDlgItem(dialog, IDOK);
        if (okButton && GetWindowRect(okButton, &ok)) {
            // GetWindowRect answers in screen coordinates, while a child window is placed in its
            // parent's client coordinates.
            POINT top{ok.left, ok.top};
            ScreenToClient(dialog, &top);
            PStringResManager* strings = getStringResManager();
            const PString text = strings ? strings->get(kPrintSettingsText) : PString("Print se&ttings...");
            HWND button = CreateWindowEx(0, "BUTTON", text.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, 100, top.y, 157,
                                         ok.bottom - ok.top + 1, dialog, nullptr, GetModuleHandle(nullptr), nullptr);
            s.record->settingsButton = button;
            // Without the print settings the button cannot do anything.
            if (button && !printingSeams().showPrintSettingsSheet) EnableWindow(button, FALSE);
            NONCLIENTMETRICS metrics;
            if (button && FontUtils::getSystemFont(metrics) == 0) {
                // Each dialog shown makes its own font, so the one from the previous dialog is
                // released here.
                if (s.font) DeleteObject(s.font);
                s.font = CreateFontIndirect(&metrics.lfStatusFont);
                SendMessage(button, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), TRUE);
            }
        }
        return 0;
    }
    // The button is made without an id, so its handle identifies it. The null test matters: a
    // command from a menu or accelerator carries 0 in lp and would match a missing button.
    if (message == WM_COMMAND && s.record->settingsButton && reinterpret_cast<HWND>(lp) == s.record->settingsButton) {
        (void)wp;
        if (printingSeams().showPrintSettingsSheet) {
            // The sheet gets the main window as its owner, so the dialog is blocked by hand. It is
            // enabled again before SetFocus because a disabled window cannot take the focus.
            EnableWindow(dialog, FALSE);
            printingSeams().showPrintSettingsSheet(s.owner);
            EnableWindow(dialog, TRUE);
            SetFocus(dialog);
        }
    }
    return 0;
}
