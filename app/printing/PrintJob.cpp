/*
 * Runs print jobs from the dialog to the end of the printer document. runJob() shows the dialog,
 * starts the document and calls a function once per copy; printDesignWorksheet() and print3DView()
 * supply that function and hold a PrintingGuard while the job runs. The function ends in
 * printWorksheet(), which plans a PrintStcDesign, measures its pages for the status window and
 * prints the chosen range. Page changes are split: printWorksheet() makes those within a copy,
 * runJob() those between copies.
 */
#include "printing/PrintJob.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "designwin/DesignWin.h"
#include "designwin/PrintingWindows.h"
#include "dialogs/AppMessageBox.h"
#include "fosmere/PDesign.h"
#include "kestrow/GBitmap.h"
#include "kestrow/GPrinterDevice.h"
#include "kestrow/PImage.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "printing/CPrintStatusDlg.h"
#include "printing/PPrintDialog.h"
#include "printing/PrintStcDesign.h"
#include "resources/WorksheetPictures.h"
#include "win32/printer.h"
#include <cmath>
#include <memory>

namespace {
constexpr int kDialogError = 891;  // "An error occured while opening dialog: %1"
constexpr int kNoPrintableArea = 9960, kNotPrinted = 9961;

// Without a string manager the box appears with an empty message.
void tell(PWindowObject* owner, int id, const PString& insert = PString()) {
    const PString title = appTitle();
    PStringResManager* strings = getStringResManager();
    PMessageBox(owner, 0, 1).execute(title, strings ? strings->getFormatMsg(id, insert) : PString());
}

void reportDialogError(PWindowObject* owner, int code) {
    const PString title = appTitle();
    PStringResManager* strings = getStringResManager();
    const PString message = strings ? strings->getFormatMsg(kDialogError, PString(std::to_string(code))) : PString();
    PMessageBox(owner, 0, 1).execute(title, message);
}

// Keeps the design window and the program from being changed while its
// worksheet prints: the window refuses to close and the main window takes
// no input until the job ends.
class PrintingGuard {
public:
    explicit PrintingGuard(IDesignWin* window) : window_(window) {
        if (window_) setWindowPrinting(window_, 1);
        if (window) {
            // Climbs from the design window through its child-style parents to the top-level
            // window, the one whose input has to be blocked.
            HWND top = window->getHWND();
            while (top && (GetWindowLong(top, GWL_STYLE) & WS_CHILD) && GetParent(top)) top = GetParent(top);
            // Only a window that was enabled is remembered. One already disabled by somebody else
            // is left alone, and the destructor does not enable it either.
            if (top && IsWindowEnabled(top)) {
                frame_ = top;
                EnableWindow(frame_, FALSE);
            }
        }
    }
    ~PrintingGuard() {
        // The frame may have been destroyed during the job, hence the IsWindow test.
        if (frame_ && IsWindow(frame_)) {
            // The program takes the keyboard back from the closed status window.
            EnableWindow(frame_, TRUE);
            SetForegroundWindow(frame_);
        }
        if (window_) setWindowPrinting(window_, 0);
    }
    PrintingGuard(const PrintingGuard&) = delete;
    PrintingGuard& operator=(const PrintingGuard&) = delete;

private:
    IDesignWin* window_;
    HWND frame_ = nullptr;
};

// The print of one document: the dialog, then every copy.
int runJob(PPrintDialog& dialog, PWindowObject* messageOwner, const PString& documentName,
           const std::function<int(GPrinterDevice&, GDeviceCaps&, int, int, int)>& printCopy) {
    dialog.setNoSelection();
    dialog.hidePrintToFile();
    PWaitCursor wait;
    const int answer = dialog.showPrint();
    // Answer 1 is a cancel and passes without a message; other nonzero answers are dialog errors
    // and are reported.
    if (answer == 1) return 1;
    if (answer != 0) {
        reportDialogError(messageOwner, answer);
        return answer;
    }
    const int copies = std::max(1, dialog.getCopies());
    GPrinterDevice device = dialog.getPrinterDevice();
    // The answer is 0 although nothing was printed: the dialog itself succeeded, and the user has
    // been told about the document.
    if (device.start(documentName) != 0) {
        tell(messageOwner, kNotPrinted, documentName);
        return 0;
    }
    GDeviceCaps caps = dialog.getDeviceCaps();
    const int oldMode = SetBkMode(device.getHDC(), TRANSPARENT);
    const int allPages = dialog.isAllPages(), from = dialog.getFromPage(), to = dialog.getToPage();
    device.setPen(GPen(GColor(0, 0, 0), 0));
    for (int copy = 0; copy < copies; ++copy) {
        // The document's start supplies the first page, so only later copies ask for a new one.
        // Two copies of three pages make one page change here and two in each copy, five in all
        // for six sheets.
        if (copy > 0) {
            // A cancelled copy ends every later one too.
            if (isPrintCancelled() || device.newPage() != 0) break;
            device.setPen(GPen(GColor(0, 0, 0), 0));
        }
        if (printCopy(device, caps, allPages, from, to) < 0) {
            // No printable area: nothing to print, and the user is told.
            device.abort();
            // This early way out has to restore the background mode itself, as the common ending
            // below is skipped.
            SetBkMode(device.getHDC(), oldMode);
            tell(messageOwner, kNoPrintableArea);
            return 0;
        }
        if (isPrintCancelled()) break;
    }
    if (isPrintCancelled()) {
        device.abort();  // nothing of the document is kept
    } else if (device.end() != 0) {
        tell(messageOwner, kNotPrinted, documentName);
    }
    SetBkMode(device.getHDC(), oldMode);
    return 0;
}
}  // namespace

PrintWorksheetOptions currentPrintOptions(const PString& documentPath) {
    PrintWorksheetOptions o;
    IConsoleApp* console = getConsoleApp();
    readPrintWorksheetOptions(o, console ? console->getWorkstationContext() : nullptr,
                              console ? console->getUserContext() : nullptr);
    o.documentPath = documentPath;
    return o;
}

std::unique_ptr<PImage> loadProgramPicture(const char* name) {
    addWorksheetPictures();
    PAppInterface* app = getApplication();
    GBitmap bitmap;
    bitmap.load(app ? app->getInstance() : nullptr, PString(name));
    auto picture = std::make_unique<PImage>();
    picture->load(bitmap);
    return picture;
}

WorksheetPictures WorksheetPictures::load() {
    WorksheetPictures p;
    p.logo = loadProgramPicture(worksheetpictures::kLogo);
    p.stopSign = loadProgramPicture(worksheetpictures::kStopSign);
    p.threeStop = loadProgramPicture(worksheetpictures::kThreeStop);
    return p;
}

// Prints one copy. The device must already have a started document, and page changes are made only
// between pages, not before the first or after the last.
int printWorksheet(GPrinterDevice& device, GDeviceCaps& caps, UnifiedDesign& design, PBackdrop* backdrop,
                   const PrintWorksheetOptions& options, PImage* logo, PImage* stopSignImage, PImage* threeStopImage,
                   int allPages, int fromPage, int toPage) {
    const DPoint size = caps.getSize(), offset = caps.getOffset();
    const GPoint res = caps.getRes();
    if (std::abs(size.x * size.y) < 1e-9) return -1;
    // The sheet is rebuilt from the printable size and a margin on both sides: 200 by 287 mm with
    // an offset of 5 gives 210 by 297.
    const DPoint pageSize(size.x + 2 * offset.x, size.y + 2 * offset.y);
    PrintStcDesign worksheet(design, pageSize, offset, options, logo, stopSignImage, threeStopImage,
                             options.getThreadConsumptionAdjustment, backdrop);
    auto status = std::make_unique<CPrintStatusDlg>();
    worksheet.setStatusDialog(status.get());
    status->ShowWindow(SW_SHOW);
    status->UpdateWindow();
    int pageCount = 0;
    const int mode = worksheet.paginate(pageCount);
    // Device pixels per millimetre, taken from the width: 2000 pixels over 200 mm give 10.
    const double scale = res.x / size.x;
    const DPoint origin(0, 0), corner(res.x, res.y);
    int units = 0;
    // Measuring with the scale and corners used for printing also sets up the layout that
    // printPage() reuses.
    for (int p = 0; p < pageCount; ++p) units += worksheet.measurePage(device, mode, p, scale, origin, corner);
    // More than ten bands make a fine enough progress bar; with fewer, it counts stitches or
    // segments instead.
    if (units > 10)
        status->setRange(units);
    else if (options.isPrintAsStc)
        status->setRangeByStitches(design.getStcDesign().getStcNumber() * units);
    else
        status->setRangeBySegments(design.numSegs() * units);
    SetAbortProc(device.getHDC(), printAbortProc);
    int first = 0, end = pageCount;
    // The dialog's pages count from 1 and include the last: 2 to 4 becomes first 1 and end 4, so
    // indexes 1, 2 and 3 are printed.
    if (!allPages) {
        first = fromPage - 1;
        end = toPage;
    }
    for (int j = std::max(0, first); j < end && j < pageCount; ++j) {
        worksheet.printPage(device, mode, j, scale, origin, corner, 0);
        if (status->isCancelled()) break;
        // A page change after the last page would add a blank sheet to the copy.
        if (j + 1 == pageCount || j + 1 == end) break;
        if (device.newPage() != 0) break;
        device.setPen(GPen(GColor(0, 0, 0), 0));
    }
    // The status window was made after the worksheet and is destroyed before it, so the
    // worksheet's pointer to it is cleared.
    worksheet.setStatusDialog(nullptr);
    // The worksheet's fonts go with it.
    SelectObject(device.getHDC(), GetStockObject(DEFAULT_GUI_FONT));
    return 0;
}

// A window without a design answers 1, the same as a cancelled dialog.
int printDesignWorksheet(PPrintDialog& dialog, IDesignWin* window, PImage* logo, PImage* stopSignImage,
                         PImage* threeStopImage) {
    if (!window || !window->getUnifiedDesign()) return 1;
    PrintingGuard guard(window);
    const PString path = window->getFileName();
    return runJob(dialog, window, path, [&](GPrinterDevice& device, GDeviceCaps& caps, int all, int from, int to) {
        // Design and options are read anew for each copy, after the dialog has closed.
        UnifiedDesign& design = *window->getUnifiedDesign();
        design.updateStitchDesign();
        auto* designWin = dynamic_cast<DesignWin*>(window);
        const PrintWorksheetOptions options = currentPrintOptions(path);
        return printWorksheet(device, caps, design, designWin ? designWin->getBackdrop() : nullptr, options, logo,
                              stopSignImage, threeStopImage, all, from, to);
    });
}

int showPrintSetup(PPrintDialog& dialog, PWindowObject* owner) {
    const int answer = dialog.showPrintSetup();
    // Answers 0 and 1 are the normal ends of the dialog; only higher ones are failures to report.
    if (answer > 1) reportDialogError(owner, answer);
    return answer;
}

// The window may be null: the guard then does nothing and the document name is empty. Message
// boxes have no owner here.
int print3DView(PPrintDialog& dialog, IDesignWin* window, PBackdrop* picture, int notActualSize) {
    PrintingGuard guard(window);
    const PString path = window ? window->getFileName() : PString();
    return runJob(dialog, nullptr, path, [&](GPrinterDevice& device, GDeviceCaps& caps, int all, int from, int to) {
        PrintWorksheetOptions options;
        PrintWorksheetOptions profile = currentPrintOptions(path);
        options.isExactSize = notActualSize ? 0 : 1;
        options.isPrintImages = 1;
        options.getPrintFont = profile.getPrintFont;
        options.getPrintBarcodeFont = profile.getPrintBarcodeFont;
        // The empty design adds no stitches, so the backdrop alone gives the worksheet its extent.
        // Of the user's profile only the two fonts are taken over.
        UnifiedDesign empty;
        empty.updateStitchDesign();
        return printWorksheet(device, caps, empty, picture, options, nullptr, nullptr, nullptr, all, from, to);
    });
}
