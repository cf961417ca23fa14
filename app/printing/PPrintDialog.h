// The program's handle on the print dialog and on the printer it returns:
// it remembers the printer, range and copies chosen last, shows the Print
// and Print Setup dialogs, turns their outcome into one small code and
// hands out the printer device and its capabilities.
#pragma once
#include "kestrow/GDevice.h"
#include "kestrow/GPrinterDevice.h"
#include "printing/PrintingSeams.h"
#include "win32/printdialog.h"
#include <functional>

class PWindow;
class PAppInterface;

// The print-dialog code of a dialog's answer: 0 confirmed, 1 cancelled,
// 2 to 11 the kind of failure (resources, initialisation, memory, context,
// default printer, device mode, driver, no printers, printer not found,
// anything else).
int printDialogError(int dialogResult);

class PPrintDialog {
public:
    // owner may be null; the second argument is not used.
    PPrintDialog(PWindow* owner, PAppInterface* app);
    PPrintDialog(const PPrintDialog&) = delete;
    PPrintDialog& operator=(const PPrintDialog&) = delete;
    // Deletes the printer context the record holds.
    virtual ~PPrintDialog();

    // Each adds its flag; none is ever cleared.
    PPrintDialog& hidePrintToFile();
    PPrintDialog& disablePrintToFile();
    PPrintDialog& setPrintToFile();
    PPrintDialog& setAllPages();
    PPrintDialog& setPageNumbers();
    PPrintDialog& setNoPageNumbers();
    PPrintDialog& setSelection();
    PPrintDialog& setNoSelection();

    int isPrintToFile() const;
    // 0 when a range or a selection was chosen.
    int isAllPages() const;
    int getFromPage() const { return pd_.nFromPage; }
    int getToPage() const { return pd_.nToPage; }
    int getCopies() const { return pd_.nCopies; }

    // The Print dialog: the print-dialog code. The earlier printer context
    // is deleted first.
    int showPrint();
    // The Print Setup dialog: the same.
    int showPrintSetup();

    // The chosen printer as a device (the record keeps its context).
    GPrinterDevice getPrinterDevice() const { return GPrinterDevice(pd_.hDC); }
    GDeviceCaps getDeviceCaps() const { return GDeviceCaps(pd_.hDC); }
    HDC getHDC() const { return pd_.hDC; }
    PRINTDLG& record() { return pd_; }

private:
    int show(bool setup);
    PRINTDLG pd_;
};

// The main window's print dialog: both dialogs carry a "Print settings..."
// button that opens the print settings. One per process.
class PrintDialogWithSettings : public PPrintDialog {
public:
    PrintDialogWithSettings(PWindow* owner, PAppInterface* app);
    ~PrintDialogWithSettings() override;
    // The added button of the dialog shown last (null before one is shown).
    HWND settingsButton = nullptr;
};

// The hook of both dialogs of the main window's record: adds the settings
// button and opens the print settings when it is clicked. Answers 0.
UINT_PTR printSettingsHook(HWND dialog, UINT message, WPARAM wp, LPARAM lp);
