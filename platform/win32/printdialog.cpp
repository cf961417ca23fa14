/*
 * Runs the print and print set-up dialogs and carries the answer into the caller's PRINTDLG. A run
 * takes the first queued script; without one it shows the window to a person or a waiting dialog
 * script, throws under strict modals, or cancels. In the window, the controls are filled from the
 * starting printer and read back into a Printer on OK, which is then stored behind the record's
 * hDevMode for the next run. Scripts, shown dialogs and kept printers share one guarded state,
 * whose lock is not held while a window is up.
 */
#include "win32/printdialog.h"
#include "core/LazyLibrary.h"
#include "core/platform.h"
#include "win32/dialog.h"
#include "win32/filedialog.h"
#include "win32/files.h"
#include "win32/internal.h"
#include "win32/windows.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cups/cups.h>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>

namespace platform::automation {
namespace {
// One queued answer. A default Script is a complete cancel; printer and work count only for
// Choose, error only for Fail.
struct Script {
    enum Kind { Choose, Cancel, Fail } kind = Cancel;
    Printer printer;
    std::function<void(HWND)> work;
    DWORD error = 0;
};
struct PrintdialogScripts {
    std::deque<Script> scripts;
    std::vector<ShownPrintDialog> shown;
    // The printers records chose (what hDevMode points at): kept for the
    // process, so that a record's later runs start from its last choice.
    std::deque<std::unique_ptr<Printer>> chosen;
};
using PrintdialogState = platform::Guarded<PrintdialogScripts>;
PrintdialogState& printdialogSt() { return platform::processState<PrintdialogState>(); }

// The PDF printer's name in the list; the system's printers follow it.
constexpr const char* kPdfPrinter = "PDF file";
// The margin the PDF printer leaves, as a sheet printer does: 5 mm at 600 dpi.
constexpr int kPdfMargin = 118;

}  // namespace
}  // namespace platform::automation

platform::LazyLibrary& win32impl::cupsLibrary() {
    static platform::LazyLibrary library(CUPS_SONAME);
    return library;
}

namespace platform::automation {
namespace {

// The system's printers that answer within a second. Tests see the PDF
// printer only.
std::vector<std::string> systemPrinters() {
    std::vector<std::string> names;
    // Without the CUPS library the list stays empty and the dialog offers the PDF printer alone.
    if (platform::automation::strictModals() || !win32impl::cupsLibrary().available()) return names;
    // Blocks for up to the 1000 ms given here; the zero type and mask filter no printer out.
    CUPS_CALL(cupsEnumDests)
    (
        CUPS_DEST_FLAGS_NONE, 1000, nullptr, 0, 0,
        [](void* user, unsigned flags, cups_dest_t* dest) -> int {
            // The name is copied into a string, since dest belongs to CUPS and need not outlast
            // the callback.
            if (!(flags & CUPS_DEST_FLAGS_REMOVED) && dest && dest->name)
                static_cast<std::vector<std::string>*>(user)->push_back(dest->name);
            // Nonzero keeps the enumeration going; 0 would end it at the first printer.
            return 1;
        },
        &names);
    return names;
}

// What one run of the dialog window works on.
struct PrintdialogRun {
    // The window keeps a bare pointer to this object, which lives on the stack of run, so it must
    // outlast the window. start fills the controls, and chosen is written only when a reading
    // succeeds.
    PRINTDLG* pd = nullptr;
    bool setup = false;
    LPPRINTHOOKPROC hook = nullptr;
    Printer start;
    std::vector<std::string> printers;
    Printer chosen;
};

int itemInt(HWND dlg, int id, int fallback) {
    BOOL ok = FALSE;
    const UINT v = GetDlgItemInt(dlg, id, &ok, FALSE);
    // A field that is empty or holds no number gives the fallback, not 0.
    return ok ? static_cast<int>(v) : fallback;
}

void printdialogFill(HWND dlg, PrintdialogRun& r) {
    HWND combo = GetDlgItem(dlg, kPrintDlgPrinter);
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kPdfPrinter));
    // Entry 0 is the PDF printer, so printers[i] sits at i + 1: with printers "a" and "b" and a
    // kept destination "b", entry 2 is selected. A kept printer that is no longer listed leaves 0,
    // the PDF printer. This relies on the combo box being unsorted.
    int selected = 0;
    for (size_t i = 0; i < r.printers.size(); ++i) {
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(r.printers[i].c_str()));
        if (r.printers[i] == r.start.destination) selected = static_cast<int>(i) + 1;
    }
    SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    SetDlgItemText(dlg, kPrintDlgFile, r.start.output.empty() ? "document.pdf" : r.start.output.c_str());
    if (r.setup) {
        CheckRadioButton(dlg, kPrintDlgAllPages, kPrintDlgPageRange,
                         r.start.landscape ? kPrintDlgPageRange : kPrintDlgAllPages);
    } else {
        // Zero in the record counts as not set and is shown as 1, for copies as for both page
        // fields.
        SetDlgItemInt(dlg, kPrintDlgCopies, r.pd->nCopies ? r.pd->nCopies : 1, FALSE);
        CheckRadioButton(dlg, kPrintDlgAllPages, kPrintDlgPageRange,
                         (r.pd->Flags & PD_PAGENUMS) ? kPrintDlgPageRange : kPrintDlgAllPages);
        SetDlgItemInt(dlg, kPrintDlgFrom, r.pd->nFromPage ? r.pd->nFromPage : 1, FALSE);
        SetDlgItemInt(dlg, kPrintDlgTo, r.pd->nToPage ? r.pd->nToPage : 1, FALSE);
        if (r.pd->Flags & PD_NOPAGENUMS) {
            EnableWindow(GetDlgItem(dlg, kPrintDlgPageRange), FALSE);
            EnableWindow(GetDlgItem(dlg, kPrintDlgFrom), FALSE);
            EnableWindow(GetDlgItem(dlg, kPrintDlgTo), FALSE);
        }
    }
    // The file name is what a person changes most: it starts selected.
    HWND file = GetDlgItem(dlg, kPrintDlgFile);
    SendMessage(file, EM_SETSEL, 0, -1);
    SetFocus(file);
}

// Reads the choice; false (and the reason shown) when it cannot be taken.
bool printdialogRead(HWND dlg, PrintdialogRun& r) {
    // Starting from a copy carries along what the dialog has no control for, such as resolution,
    // sheet size and margins. The copy reaches r.chosen only at the end, so a refused reading
    // changes nothing.
    Printer p = r.start;
    const int index = static_cast<int>(SendDlgItemMessage(dlg, kPrintDlgPrinter, CB_GETCURSEL, 0, 0));
    // Entry 2 means printers[1]. Entry 0 and the -1 of an empty selection both fall through to the
    // PDF branch.
    if (index > 0 && index <= static_cast<int>(r.printers.size())) {
        p.destination = r.printers[static_cast<size_t>(index - 1)];
        // Just one of destination and output is set after a reading: a system printer has no file,
        // and the PDF printer no destination.
        p.output.clear();
    } else {
        char file[MAX_PATH] = "";
        GetDlgItemText(dlg, kPrintDlgFile, file, sizeof file);
        if (!*file) {
            MessageBox(dlg, "Type the name of the PDF file to print to.", "Print", MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        p.destination.clear();
        p.output = file;
    }
    if (r.setup) {
        p.landscape = IsDlgButtonChecked(dlg, kPrintDlgPageRange) == BST_CHECKED ? 1 : 0;
    } else {
        // Held to 1..9999, so 0 becomes 1 and 12000 becomes 9999; the result fits the record's
        // WORD.
        p.copies = std::max(1, std::min(9999, itemInt(dlg, kPrintDlgCopies, 1)));
        if (IsDlgButtonChecked(dlg, kPrintDlgPageRange) == BST_CHECKED) {
            p.fromPage = std::max(1, itemInt(dlg, kPrintDlgFrom, 1));
            // An empty end page falls back to the start page: from 5 with nothing in the other
            // field prints page 5 alone.
            p.toPage = std::max(1, itemInt(dlg, kPrintDlgTo, p.fromPage));
        } else {
            // Zero stands for all pages; printdialogTake looks for fromPage > 0 to tell a range.
            p.fromPage = p.toPage = 0;
        }
    }
    r.chosen = p;
    return true;
}

INT_PTR printdialogDialogProc(HWND dlg, UINT m, WPARAM wp, LPARAM lp) {
    auto* r = reinterpret_cast<PrintdialogRun*>(GetWindowLongPtr(dlg, DWLP_USER));
    if (m == WM_INITDIALOG) {
        r = reinterpret_cast<PrintdialogRun*>(lp);
        // Stored before the filling, so that messages the filling may cause already find the run.
        SetWindowLongPtr(dlg, DWLP_USER, lp);
        // The controls are filled before the hook runs, so it meets the starting values and its
        // own changes stand. Its result is ignored for this message.
        printdialogFill(dlg, *r);
        // The hook sees the record, as the kit's hooks do.
        if (r->hook) r->hook(dlg, m, wp, reinterpret_cast<LPARAM>(r->pd));
        // FALSE keeps the dialog manager from choosing the focus, which printdialogFill has
        // already put on the file name.
        return FALSE;
    }
    // Messages can arrive before WM_INITDIALOG has stored the run; they get the default handling
    // and do not reach the hook.
    if (!r) return FALSE;
    // A hook that answers nonzero for IDOK also keeps the choice from being read and the dialog
    // from ending here.
    if (r->hook && r->hook(dlg, m, wp, lp)) return TRUE;
    if (m == WM_COMMAND) {
        switch (LOWORD(wp)) {
        case IDOK:
            // A refused reading leaves the dialog open for another try.
            if (printdialogRead(dlg, *r)) EndDialog(dlg, IDOK);
            return TRUE;
        case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
        default: break;
        }
    }
    return FALSE;
}

constexpr DWORD kStatic = WS_VISIBLE;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// Auto radio buttons clear the others of their group, so the first button of each pair adds
// WS_GROUP to open one.
constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP;
// The file name comes first in the tab order: it is what a person types.
const DialogItem kPrintItems[] = {
    {"STATIC", -1, "PDF &file:", kStatic, 7, 27, 40, 8},
    {"EDIT", kPrintDlgFile, "", kEdit, 50, 25, 190, 13},
    {"STATIC", -1, "&Printer:", kStatic, 7, 9, 40, 8},
    {"COMBOBOX", kPrintDlgPrinter, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 50, 7, 190, 80},
    {"BUTTON", -1, "Print range", WS_VISIBLE | BS_GROUPBOX, 7, 44, 150, 48},
    {"BUTTON", kPrintDlgAllPages, "&All", kRadio | WS_GROUP, 14, 56, 60, 10},
    {"BUTTON", kPrintDlgPageRange, "Pa&ges", kRadio, 14, 72, 36, 10},
    {"STATIC", -1, "&from:", kStatic, 52, 73, 20, 8},
    {"EDIT", kPrintDlgFrom, "", kEdit | ES_NUMBER, 74, 71, 26, 13},
    {"STATIC", -1, "&to:", kStatic, 104, 73, 14, 8},
    {"EDIT", kPrintDlgTo, "", kEdit | ES_NUMBER, 120, 71, 26, 13},
    {"STATIC", -1, "&Copies:", kStatic, 166, 56, 30, 8},
    {"EDIT", kPrintDlgCopies, "", kEdit | ES_NUMBER, 200, 54, 40, 13},
    {"BUTTON", IDOK, "OK", kPush | BS_DEFPUSHBUTTON, 136, 100, 50, 14},
    {"BUTTON", IDCANCEL, "Cancel", kPush, 190, 100, 50, 14},
};
// The file, printer and radio controls have the same ids as in kPrintItems, so one fill and one
// read serve both windows. Copies and the page fields do not exist here, which is why both
// functions branch on setup before touching them.
const DialogItem kSetupItems[] = {
    {"STATIC", -1, "PDF &file:", kStatic, 7, 27, 40, 8},
    {"EDIT", kPrintDlgFile, "", kEdit, 50, 25, 190, 13},
    {"STATIC", -1, "&Printer:", kStatic, 7, 9, 40, 8},
    {"COMBOBOX", kPrintDlgPrinter, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 50, 7, 190, 80},
    {"STATIC", -1, "Paper: A4", kStatic, 7, 48, 100, 8},
    {"BUTTON", -1, "Orientation", WS_VISIBLE | BS_GROUPBOX, 120, 44, 120, 48},
    {"BUTTON", kPrintDlgAllPages, "P&ortrait", kRadio | WS_GROUP, 127, 56, 60, 10},
    {"BUTTON", kPrintDlgPageRange, "&Landscape", kRadio, 127, 72, 60, 10},
    {"BUTTON", IDOK, "OK", kPush | BS_DEFPUSHBUTTON, 136, 100, 50, 14},
    {"BUTTON", IDCANCEL, "Cancel", kPush, 190, 100, 50, 14},
};
// The item count is taken from the array, so a new row needs no change here.
const DialogTemplate kPrintTemplate{DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                    "Print",
                                    "MS Sans Serif",
                                    8,
                                    0,
                                    0,
                                    248,
                                    122,
                                    kPrintItems,
                                    static_cast<int>(std::size(kPrintItems))};
const DialogTemplate kSetupTemplate{DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                    "Print Setup",
                                    "MS Sans Serif",
                                    8,
                                    0,
                                    0,
                                    248,
                                    122,
                                    kSetupItems,
                                    static_cast<int>(std::size(kSetupItems))};

// The printer a record chose last, or the PDF printer.
Printer startingPrinter(const PRINTDLG* pd) {
    // hDevMode must be null or a pointer that printdialogTake stored, because it is read as a
    // Printer without any check. The caller gets a copy, so a cancelled run leaves the kept
    // printer alone.
    if (pd->hDevMode) return *static_cast<const Printer*>(pd->hDevMode);
    Printer p;
    // 5 / 25.4 * 600 is 118.1, hence 118 pixels. The rest keeps Printer's defaults, an upright A4
    // sheet.
    p.offsetX = p.offsetY = kPdfMargin;
    return p;
}

// The printer as the device sees it: turned when landscape.
Printer oriented(Printer p) {
    // Works on a copy: 4961 x 7016 becomes 7016 x 4961 for the device, while the kept printer
    // stays upright with its flag set. Storing the turned sheet would turn it back at the next
    // run.
    if (p.landscape) {
        std::swap(p.width, p.height);
        std::swap(p.dpiX, p.dpiY);
        std::swap(p.offsetX, p.offsetY);
    }
    return p;
}

// Takes the choice into the record.
void printdialogTake(PRINTDLG* pd, const Printer& p, bool setup) {
    // The printer, its sheet and orientation are kept; copies and range are the record's.
    {
        std::lock_guard<std::mutex> g(printdialogSt().m);
        // Made once for a record and reused after that. The list owns the Printer through a
        // pointer, so the address in hDevMode stays good as the list grows.
        if (!pd->hDevMode) {
            printdialogSt().chosen.push_back(std::make_unique<Printer>());
            pd->hDevMode = printdialogSt().chosen.back().get();
        }
    }
    auto* kept = static_cast<Printer*>(pd->hDevMode);
    *kept = p;
    // The context made below is built from this printer, so it carries neither the copies nor the
    // range; the caller finds those in the record.
    kept->copies = 1;
    kept->fromPage = kept->toPage = 0;
    if (!setup) {
        // A script's printer does not pass through printdialogRead, so the lower bound is applied
        // again.
        pd->nCopies = static_cast<WORD>(std::max(1, p.copies));
        // PD_ALLPAGES is 0, so clearing both bits already means all pages. A choice of pages 2 to
        // 4 then sets PD_PAGENUMS with 2 and 4; without a range the old page numbers stay in the
        // record.
        pd->Flags &= ~(PD_PAGENUMS | PD_SELECTION);
        if (p.fromPage > 0) {
            pd->Flags |= PD_PAGENUMS;
            pd->nFromPage = static_cast<WORD>(p.fromPage);
            pd->nToPage = static_cast<WORD>(p.toPage);
        }
    }
    // Overwritten on each confirmed run, with null when PD_RETURNDC is absent, so the caller must
    // have dealt with an earlier context before.
    pd->hDC = (pd->Flags & PD_RETURNDC) ? win32impl::makePrinterDC(oriented(*kept)) : nullptr;
}

BOOL run(PRINTDLG* pd) {
    if (!pd) return FALSE;
    // Cleared first, so that a cancelled dialog answers 0 and not the error of an earlier run.
    win32impl::setCommDlgExtendedError(0);
    // A record of the wrong size is turned away before a script is taken or the run is recorded.
    if (pd->lStructSize != sizeof(PRINTDLG)) {
        win32impl::setCommDlgExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    const bool setup = (pd->Flags & PD_PRINTSETUP) != 0;
    PrintdialogRun r;
    r.pd = pd;
    r.setup = setup;
    // A hook pointer counts only together with the flag of its own variant.
    r.hook = setup ? ((pd->Flags & PD_ENABLESETUPHOOK) ? pd->lpfnSetupHook : nullptr)
                   : ((pd->Flags & PD_ENABLEPRINTHOOK) ? pd->lpfnPrintHook : nullptr);
    r.start = startingPrinter(pd);
    // The flags are copied now, as the caller passed them, because printdialogTake changes them in
    // the record.
    ShownPrintDialog shown{pd->hwndOwner, pd->Flags, FALSE};
    const std::vector<std::string> names{setup ? "PrintSetupDlg" : "PrintDlg", "printdialog"};
    auto makeWindow = [&] {
        return CreateDialogIndirectParam(pd->hInstance, setup ? &kSetupTemplate : &kPrintTemplate, pd->hwndOwner,
                                         printdialogDialogProc, reinterpret_cast<LPARAM>(&r));
    };

    std::optional<Script> script;
    {
        // The script is moved out and the lock released before it is played: its work may queue
        // scripts or open another print dialog, which takes the same lock.
        std::lock_guard<std::mutex> g(printdialogSt().m);
        if (!printdialogSt().scripts.empty()) {
            script = std::move(printdialogSt().scripts.front());
            printdialogSt().scripts.pop_front();
        }
    }
    if (script) {
        if (script->kind == Script::Choose) {
            // The window exists as the user would see it, so that hooks and
            // the script's work meet the real controls.
            if (HWND dlg = makeWindow()) {
                if (script->work) script->work(dlg);
                // The work or a hook may have destroyed the window already.
                if (IsWindow(dlg)) DestroyWindow(dlg);
            }
            // The script's own printer is the answer. What the work changes in the controls is not
            // read back, and the answer stands even when no window could be made.
            printdialogTake(pd, script->printer, setup);
            shown.answer = TRUE;
        } else if (script->kind == Script::Fail) {
            // The answer stays FALSE. A cancel script needs no branch, as the error is already 0.
            win32impl::setCommDlgExtendedError(script->error);
        }
    } else {
        auto display = win32impl::display();
        const bool person = display && !display->isBroken();
        if (person || platform::automation::dialogScriptWaits(names)) {
            // Has to come before makeWindow, which fills the combo box while the window is being
            // created. A dialog script without a person is spared the search and sees the PDF
            // printer only.
            if (person) r.printers = systemPrinters();
            HWND dlg = makeWindow();
            if (!dlg) {
                win32impl::setCommDlgExtendedError(CDERR_INITIALIZATION);
            } else if (platform::dialogs::runModal(dlg, pd->hwndOwner, names) == IDOK) {
                printdialogTake(pd, r.chosen, setup);
                shown.answer = TRUE;
            }
        } else if (platform::automation::strictModals()) {
            // Leaves before the run is recorded, so shownPrintDialogs does not list it.
            throw UnscriptedModal("printdialog", setup ? "Print Setup" : "Print", "");
        } else {
            // No printer can be chosen here: the dialog is cancelled, and says so.
            std::fprintf(stderr, "%s: no printer can be chosen here; cancelled.\n", setup ? "Print Setup" : "Print");
        }
    }
    std::lock_guard<std::mutex> g(printdialogSt().m);
    printdialogSt().shown.push_back(shown);
    return shown.answer;
}

// A test that leaves a print dialog script unused fails.
const bool unusedScriptCheck = [] {
    // Registered during static initialization; the constant exists only to make this call happen.
    platform::onTestEnd([] {
        std::vector<std::string> r;
        for (auto& s : unusedPrintDialogScripts()) r.push_back("unused script: " + s);
        return r;
    });
    return true;
}();
}  // namespace

void expectPrintDialog(Printer printer, std::function<void(HWND)> work) {
    std::lock_guard<std::mutex> g(printdialogSt().m);
    Script s;
    s.kind = Script::Choose;
    s.printer = std::move(printer);
    s.work = std::move(work);
    printdialogSt().scripts.push_back(std::move(s));
}

void expectPrintDialogCancel() {
    std::lock_guard<std::mutex> g(printdialogSt().m);
    printdialogSt().scripts.push_back(Script{});
}

void expectPrintDialogError(DWORD extendedError) {
    std::lock_guard<std::mutex> g(printdialogSt().m);
    Script s;
    s.kind = Script::Fail;
    s.error = extendedError;
    printdialogSt().scripts.push_back(std::move(s));
}

// This is the live list, which later runs add to; iterators and element references may not outlast
// the next dialog.
const std::vector<ShownPrintDialog>& shownPrintDialogs() { return printdialogSt().shown; }

std::vector<std::string> unusedPrintDialogScripts() {
    std::lock_guard<std::mutex> g(printdialogSt().m);
    std::vector<std::string> r;
    // A script is named by its system printer or else its PDF file: output "a.pdf" gives "print
    // dialog: a.pdf". Listing does not remove the scripts from the queue.
    for (auto& s : printdialogSt().scripts) {
        if (s.kind == Script::Choose)
            r.push_back("print dialog: " + (s.printer.destination.empty() ? s.printer.output : s.printer.destination));
        else
            r.push_back(s.kind == Script::Cancel ? "print dialog: cancel" : "print dialog: error");
    }
    return r;
}

}  // namespace platform::automation

BOOL PrintDlg(PRINTDLG* pd) { return platform::automation::run(pd); }
