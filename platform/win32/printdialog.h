// The print dialog and its test seam. The dialog is a window of our own:
// the printer (a PDF file first and by default, then the system's printers
// that answer within a second), copies and all pages or a range; its set-up
// variant chooses printer and orientation. Hooks of the record see its
// messages. In tests every run is answered by a script, in order (a run
// without one throws platform::automation::UnscriptedModal, kit
// "printdialog"); a person on the display answers it there; with nobody to
// answer, it is cancelled and says so on standard error.
#pragma once
#include "win32/automation.h"
#include "win32/wintypes.h"
#include <functional>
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
    PD_ENABLEPRINTHOOK = 0x1000,
    PD_ENABLESETUPHOOK = 0x2000,
    PD_USEDEVMODECOPIESANDCOLLATE = 0x40000,
    PD_DISABLEPRINTTOFILE = 0x80000,
    PD_HIDEPRINTTOFILE = 0x100000
};

// Extended errors of the print dialog (CommDlgExtendedError).
enum : DWORD {
    CDERR_STRUCTSIZE = 0x0001,
    CDERR_LOADSTRFAILURE = 0x0005,
    CDERR_FINDRESFAILURE = 0x0006,
    CDERR_LOADRESFAILURE = 0x0007,
    CDERR_LOCKRESFAILURE = 0x0008,
    CDERR_MEMALLOCFAILURE = 0x0009,
    CDERR_MEMLOCKFAILURE = 0x000A,
    PDERR_SETUPFAILURE = 0x1001,
    PDERR_PARSEFAILURE = 0x1002,
    PDERR_RETDEFFAILURE = 0x1003,
    PDERR_LOADDRVFAILURE = 0x1004,
    PDERR_GETDEVMODEFAIL = 0x1005,
    PDERR_INITFAILURE = 0x1006,
    PDERR_NODEVICES = 0x1007,
    PDERR_NODEFAULTPRN = 0x1008,
    PDERR_DNDMMISMATCH = 0x1009,
    PDERR_CREATEICFAILURE = 0x100A,
    PDERR_PRINTERNOTFOUND = 0x100B,
    PDERR_DEFAULTDIFFERENT = 0x100C
};

// A hook sees every message of the dialog before the dialog does; nonzero
// means it handled the message.
typedef UINT_PTR (*LPPRINTHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef LPPRINTHOOKPROC LPSETUPHOOKPROC;

// Controls of the print dialog's window, for hooks and scripts.
enum : int {
    kPrintDlgPrinter = 1139,    // combo box: the PDF printer first, then the system's printers
    kPrintDlgFile = 1160,       // edit: the PDF printer's file
    kPrintDlgCopies = 1154,     // edit
    kPrintDlgAllPages = 1056,   // radio button (set-up variant: portrait)
    kPrintDlgPageRange = 1058,  // radio button (set-up variant: landscape)
    kPrintDlgFrom = 1152,       // edit
    kPrintDlgTo = 1153          // edit
};

struct PRINTDLG {
    DWORD lStructSize = sizeof(PRINTDLG);
    HWND hwndOwner = nullptr;
    // The chosen printer, kept by the record between runs so that a later
    // run (and the set-up variant's orientation) starts from it; made by the
    // first run, freed by the process.
    HANDLE hDevMode = nullptr;
    HANDLE hDevNames = nullptr;
    HDC hDC = nullptr;  // out, with PD_RETURNDC: the chosen printer's context (the caller deletes it)
    DWORD Flags = 0;    // in: PD_ flags; out: PD_PAGENUMS when a range was chosen
    WORD nFromPage = 0;
    WORD nToPage = 0;
    WORD nMinPage = 0;
    WORD nMaxPage = 0;
    WORD nCopies = 1;
    HINSTANCE hInstance = nullptr;
    LPARAM lCustData = 0;
    LPPRINTHOOKPROC lpfnPrintHook = nullptr;  // with PD_ENABLEPRINTHOOK
    LPSETUPHOOKPROC lpfnSetupHook = nullptr;  // with PD_ENABLESETUPHOOK
};

// TRUE when the user chose a printer and confirmed; FALSE when cancelled
// (CommDlgExtendedError answers 0) or when the dialog failed (it answers
// the reason). With PD_PRINTSETUP the set-up variant (printer, paper and
// orientation) is shown.
BOOL PrintDlg(PRINTDLG* pd);

namespace platform::automation {

// A printer: its resolution, its sheet in device pixels (A4 at 600 dpi by
// default), the printable area's offset on the sheet, and where its
// documents go: the PDF file 'output', or, with 'destination' set, the
// system printer of that name, which is sent the finished PDF as a job.
// What the user chose in the dialog besides the printer comes along.
struct Printer {
    std::string output;
    int dpiX = 600;
    int dpiY = 600;
    int width = 4961;
    int height = 7016;
    int offsetX = 0;  // pixels
    int offsetY = 0;
    std::string destination = {};
    int copies = 1;
    int fromPage = 0;  // nonzero: the range fromPage..toPage was chosen
    int toPage = 0;
    int landscape = 0;  // the sheet turned: width and height, offsets and resolutions swap
};

// The next print dialog ends with the user choosing 'printer' and
// confirming; 'work', when given, is run on the dialog's window first (as
// a hook left it: an added button can be clicked).
void expectPrintDialog(Printer printer, std::function<void(HWND)> work = {});
// The next print dialog is cancelled.
void expectPrintDialogCancel();
// The next print dialog fails with the extended error.
void expectPrintDialogError(DWORD extendedError);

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
