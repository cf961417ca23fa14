// The print dialog and its test seam: every run is answered by a script, in
// order, naming the printer the user picks; a run without a script throws
// platform::automation::UnscriptedModal (kit "printdialog") in tests. A
// printer here writes PDF files: a person on the display chooses the file
// (A4 at 600 dpi); with nobody to choose, the dialog is cancelled and says
// so on standard error.
#pragma once
#include "win32/automation.h"
#include "win32/wintypes.h"
#include <string>
#include <vector>

enum : DWORD {
    PD_ALLPAGES = 0x0,
    PD_SELECTION = 0x1,
    PD_PAGENUMS = 0x2,
    PD_NOSELECTION = 0x4,
    PD_NOPAGENUMS = 0x8,
    PD_COLLATE = 0x10,
    PD_PRINTTOFILE = 0x20,
    PD_PRINTSETUP = 0x40,
    PD_RETURNDC = 0x100,
    PD_USEDEVMODECOPIESANDCOLLATE = 0x40000,
    PD_HIDEPRINTTOFILE = 0x100000
};

struct PRINTDLG {
    DWORD lStructSize = sizeof(PRINTDLG);
    HWND hwndOwner = nullptr;
    HANDLE hDevMode = nullptr;
    HANDLE hDevNames = nullptr;
    HDC hDC = nullptr;  // out, with PD_RETURNDC: the chosen printer's context (the caller deletes it)
    DWORD Flags = 0;
    WORD nFromPage = 0;
    WORD nToPage = 0;
    WORD nMinPage = 0;
    WORD nMaxPage = 0;
    WORD nCopies = 1;
};

// TRUE when the user chose a printer and confirmed; FALSE when cancelled.
BOOL PrintDlg(PRINTDLG* pd);

namespace platform::automation {

// A printer: its resolution, its page in device pixels (A4 at 600 dpi by
// default) and the PDF file its documents go to.
struct Printer {
    std::string output;
    int dpiX = 600;
    int dpiY = 600;
    int width = 4961;
    int height = 7016;
};

// The next print dialog ends with the user choosing 'printer' and confirming.
void expectPrintDialog(Printer printer);
// The next print dialog is cancelled.
void expectPrintDialogCancel();

// A print dialog as it was shown.
struct ShownPrintDialog {
    HWND owner = nullptr;
    DWORD flags = 0;
    BOOL answer = FALSE;
};
const std::vector<ShownPrintDialog>& shownPrintDialogs();
// Print-dialog scripts that were never used.
std::vector<std::string> unusedPrintDialogScripts();

}  // namespace platform::automation
