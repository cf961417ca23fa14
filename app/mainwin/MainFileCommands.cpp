// The rows of the main window's file command family, and the File menu's
// print and properties commands.
#include "corrith/corrith.h"
#include "designwin/DesignWin.h"
#include "exchange/AppliqueCutExport.h"
#include "hestor/PProfile.h"
#include "kestrow/PEvent.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "mainwin/MainCommandTable.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "printing/DesignPropertiesSheet.h"
#include "printing/PPrintDialog.h"
#include "printing/Preview.h"
#include "printing/PrintJob.h"
#include <cmath>

namespace {

// Ties the File family's command ids to work on the main window. The table maps ranges of ids to
// small handlers, which pass the call on to MainWindow members, several of them defined further
// down. The handlers return 1 even when nothing could be done, so a refused or empty command still
// counts as handled. The print members share printDialog_, and preview_ holds at most one preview
// between calls.
constexpr int kFileNoDefaultPrinter = 1409, kFileWarningTitle = 1107;
constexpr int kFileToolBarSlot = 1;

int fileNew(MainWindow& m, PEvent&) {
    if (m.canOpenDesignWindow(1)) m.newDesign(1);
    return 1;
}
int fileOpen(MainWindow& m, PEvent&) {
    if (m.canOpenDesignWindow(1)) m.openDesignFiles();
    return 1;
}
// Merge starts nothing itself: it selects the button carrying the same command id on the File tool
// bar.
int fileMerge(MainWindow& m, PEvent& e) {
    MainWindow::selectToolBarButton(LOWORD(e.getWParam()), m.getFileToolBar());
    return 1;
}
int fileSave(MainWindow& m, PEvent&) { return m.saveActiveDesign(); }
int fileSaveAs(MainWindow& m, PEvent&) {
    m.saveDesignWindowAs(m.getActiveDesignWin(), 0, 0);
    return 1;
}
// Differs from Save As only in the last argument, 1 instead of 0.
int fileSaveAsCopy(MainWindow& m, PEvent&) {
    m.saveDesignWindowAs(m.getActiveDesignWin(), 0, 1);
    return 1;
}
int fileClose(MainWindow& m, PEvent&) {
    m.closeActiveDesign();
    return 1;
}
int filePrintPreview(MainWindow& m, PEvent&) { return m.printPreview(); }
int filePrint(MainWindow& m, PEvent&) { return m.printActiveDesign(); }
int filePrintSetup(MainWindow& m, PEvent&) { return m.printSetup(); }
int fileDesignBrowser(MainWindow& m, PEvent&) {
    m.showDesignBrowser();
    return 1;
}
int fileAppliqueCut(MainWindow& m, PEvent&) {
    exportAppliqueCut(m.getActiveDesignWin());
    return 1;
}
int fileDesignProperties(MainWindow& m, PEvent&) { return m.showDesignProperties(); }
// Passes the command id itself, not a list index: the third recent entry arrives as 134, not 2.
// Its row covers the ten ids 132 to 141.
int fileRecent(MainWindow& m, PEvent& e) {
    if (m.canOpenDesignWindow(0)) m.openRecentFile(LOWORD(e.getWParam()));
    return 1;
}
int fileExit(MainWindow& m, PEvent&) {
    m.exitProgram();
    return 1;
}
// The machine connection, disk, export and card items and the catalog's
// browser have no effect in this system; they still count as handled.
int fileNoEffect(MainWindow&, PEvent&) { return 1; }
int fileBrowser(MainWindow& m, PEvent&) {
    (void)m.canOpenDesignWindow(0);
    return 1;
}

// The first two columns are the first and last id of a range, both included. The print, preview
// and close rows ask for Nothing, so they can run with no design open; printing and preview
// therefore test the active window themselves.
constexpr MainCommandRow kFileRows[] = {
    {101, 101, CommandNeed::Nothing, fileNew, CommandExit::Cleared},
    {102, 102, CommandNeed::Nothing, fileOpen, CommandExit::Cleared},
    {103, 103, CommandNeed::Nothing, fileMerge, CommandExit::Cleared},
    {104, 104, CommandNeed::Window, fileSave, CommandExit::Cleared},
    {105, 105, CommandNeed::Window, fileSaveAs, CommandExit::Cleared},
    {106, 106, CommandNeed::Window, fileSaveAsCopy, CommandExit::Cleared},
    {107, 107, CommandNeed::Nothing, fileClose, CommandExit::Cleared},
    {108, 108, CommandNeed::Nothing, filePrintPreview, CommandExit::Cleared},
    {109, 109, CommandNeed::Nothing, filePrint, CommandExit::Cleared},
    {110, 110, CommandNeed::Nothing, filePrintSetup, CommandExit::Cleared},
    {111, 111, CommandNeed::Nothing, fileDesignBrowser, CommandExit::Cleared},
    {112, 121, CommandNeed::Nothing, fileNoEffect, CommandExit::Cleared},
    {122, 122, CommandNeed::Unified, fileAppliqueCut, CommandExit::Cleared},
    {123, 129, CommandNeed::Nothing, fileNoEffect, CommandExit::Cleared},
    {130, 130, CommandNeed::Nothing, fileDesignProperties, CommandExit::Cleared},
    {132, 141, CommandNeed::Nothing, fileRecent, CommandExit::Cleared},
    {142, 142, CommandNeed::Nothing, fileExit, CommandExit::Cleared},
    {436, 436, CommandNeed::Nothing, fileBrowser, CommandExit::Cleared},
    {439, 439, CommandNeed::Nothing, fileNoEffect, CommandExit::Cleared},
    {460, 460, CommandNeed::Nothing, fileNoEffect, CommandExit::Cleared},
};

}  // namespace

// The span points into a table with static storage, so it stays valid after the return.
std::span<const MainCommandRow> fileCommandRows() { return kFileRows; }

// A design marked save-as-only goes through the Save As path with the same arguments as
// fileSaveAs; others are saved directly.
int MainWindow::saveActiveDesign() {
    DesignWin* active = getActiveDesignWin();
    if (!active) return 1;
    if (active->isSaveAsOnly())
        saveDesignWindowAs(active, 0, 0);
    else
        saveDesignWindow(active);
    return 1;
}

int MainWindow::printPreview() {
    DesignWin* active = getActiveDesignWin();
    if (!active || !printDialog_) return 1;
    if (preview_) {
        if (preview_->isValidWindow()) return 1;  // one preview at a time
        // The object outlives its closed window, so the old preview is disposed of here before
        // another is made.
        preview_->deleteWindow();
        preview_ = nullptr;
    }
    // The paper of the printer chosen last; before any, the program's own
    // PDF printer, the default, on A4.
    DPoint size(210, 297), offset(0, 0);
    if (printDialog_->getHDC()) {
        GDeviceCaps caps = printDialog_->getDeviceCaps();
        size = caps.getSize();
        offset = caps.getOffset();
    }
    // A zero width or height makes the area 0 and stops the preview. The A4 default gives 210 *
    // 297 = 62370, so only sizes reported by the printer can end here.
    if (std::abs(size.x * size.y) < 1e-9) {
        PStringResManager* strings = getStringResManager();
        PMessageBox(this).execute(strings ? strings->get(kFileWarningTitle) : PString(),
                                  strings ? strings->get(kFileNoDefaultPrinter) : PString());
        return 1;
    }
    PWaitCursor wait(this);
    preview_ = new Preview(this, active, printDialog_.get(), size, offset);
    PAppInterface* app = getApp();
    // preview_ is already set at this point. If the window cannot be made, it must be deleted and
    // cleared, or the next call would use a dangling pointer.
    if (!app || !app->makeWindow(preview_)) {
        delete preview_;
        preview_ = nullptr;
    }
    return 1;
}

int MainWindow::printActiveDesign() {
    DesignWin* active = getActiveDesignWin();
    if (!active || !printDialog_) return 1;
    // This local owns the pictures; printing gets bare pointers, so it must live until the call
    // returns.
    const WorksheetPictures pictures = WorksheetPictures::load();
    printDesignWorksheet(*printDialog_, active, pictures.logo.get(), pictures.stopSign.get(), pictures.threeStop.get());
    return 1;
}

int MainWindow::printSetup() {
    if (printDialog_) showPrintSetup(*printDialog_, this);
    return 1;
}

int MainWindow::showDesignProperties() {
    showDesignPropertiesSheet();
    return 1;
}

// Unlike the command handlers, this reports the outcome: 0 when no window may be opened or the
// open fails, 1 otherwise. A refusal comes before the profile is touched.
int MainWindow::openFileWithStoredReadOnly(const PString& path) {
    if (!canOpenDesignWindow(0)) return 0;
    // The open dialog's read-only box as it was last left (off when never
    // stored), written back so that the dialog finds it the same.
    PProfile* state = stateProfile();
    const int readOnly = state ? state->getIntVal("Open Dialog", "Read Only", 0) : 0;
    if (state) state->setIntVal("Open Dialog", "Read Only", readOnly);
    return openFileWithOwnFormat(path, readOnly, 0) ? 1 : 0;
}
