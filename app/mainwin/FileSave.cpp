// The save road of the main window: Save in place or through Save As, the
// file type from the chosen name and filter, and the write by extension.
#include "core/SafeFile.h"
#include "corrith/corrith.h"
#include "exchange/CondensedExport.h"
#include "exchange/DxfExport.h"
#include "files/CCustomSaveDialog.h"
#include "files/CondensedFile.h"
#include "firrow/StitchFile.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "mainwin/MainWindow.h"
#include "mainwin/StitchExports.h"
#include "outlinewin/UnifiedWindow.h"
#include "win32/files.h"
#include <cmath>
#include <filesystem>

namespace {

constexpr int kErrorSaving = 719, kSaveAsTitle = 399, kFileSaveCannotCreateDialog = 510;

PString lowerExtension(const PString& path) { return DozWin::lowerExtension(path); }

// "Error saving the file.", and what failed when a write of the save said
// so: the file and the reason in words (the disk full, the folder read-only).
PString saveFailureText() {
    std::string text = getStringResManager()->get(kErrorSaving).str();
    const platform::files::WriteFailure failure = platform::files::lastWriteFailure();
    if (!failure.inWords.empty()) text += "\n" + failure.path + ": " + failure.inWords + ".";
    return PString(text);
}

}  // namespace

int MainWindow::saveDesignWindow(DesignWin* window) {
    auto* unified = dynamic_cast<UnifiedWindow*>(window);
    if (!unified) return 1;
    const PString path = unified->getFileName();
    const PString ext = lowerExtension(path);
    // A new design, a stitch file, a read-only window and the formats the
    // program does not write back in place are saved under a chosen name.
    if (unified->isUntitled() || ext == PString(".cnd") || ext == PString(".pes") || unified->isReadOnly()) {
        if (saveDialog_) saveDialog_->setDefaultExtension(ext);
        int result = runSaveAsDialog(unified, path, 1, 0);
        if (saveDialog_) saveDialog_->setDefaultExtension(PString());
        return result;
    }
    UnifiedDesign* design = unified->getUnifiedDesign();
    const int code = PFileFormat::convertExtToFileFormat(ext);
    platform::files::clearLastWriteFailure();
    int result = writeDesignFile(unified, path, code, 0, 0, design->getMachineFormatName(), design->getMachineFormat(),
                                 design->isSaveImagesInTvx());
    if (result != 0) {
        showSaveFailure();
        return 1;
    }
    unified->setUntitled(0);
    return 0;
}

void MainWindow::showSaveFailure() {
    auto* console = dynamic_cast<IConsoleApp*>(getApp());
    PString caption = console ? console->getApplicationName() : getTitle();
    PMessageBox(this, 0, 3).execute(caption, saveFailureText());
}

int MainWindow::saveDesignWindowAs(DesignWin* window, int ignoreSelectionOnly, int asCopy) {
    if (!window) return 0;
    return runSaveAsDialog(window, window->getFileName(), ignoreSelectionOnly, asCopy);
}

int MainWindow::saveDesignWindowAsTvx(DesignWin* window, const PString& stem) {
    if (!window) return 1;
    if (saveDialog_) saveDialog_->setDefaultExtension(".tvx");
    const int result = runSaveAsDialog(window, stem, 1, 0);
    if (saveDialog_) saveDialog_->setDefaultExtension(PString());
    return result;
}

int MainWindow::runSaveAsDialog(DesignWin* window, const PString& proposed, int ignoreSelectionOnly, int asCopy) {
    if (!window) return 1;
    if (!saveDialog_) return 0;
    auto* unified = dynamic_cast<UnifiedWindow*>(window);
    PList<PString> filters;
    if (saveDialog_->buildFilterList(filters, unified ? 0 : 1, 0) != 0) return 0;
    saveDialog_->showSelectionOnly(ignoreSelectionOnly ? 0 : 1);
    PString formatName;
    StitchOptions options;
    if (unified) {
        formatName = unified->getUnifiedDesign()->getMachineFormatName();
        options = unified->getUnifiedDesign()->getMachineFormat();
        saveDialog_->setSaveImages(unified->getUnifiedDesign()->isSaveImagesInTvx());
        saveDialog_->setDesignWindow(unified);
    }
    saveDialog_->setMachineFormat(formatName, options);
    PString path = proposed;
    const int answer =
        saveDialog_->chooseFileToSave(path, CString(getStringResManager()->get(kSaveAsTitle).c_str()), filters);
    if (answer == IDCANCEL) return 1;
    if (answer != IDOK) {
        showMessage(this, kFileSaveCannotCreateDialog, 3);
        return 1;
    }
    saveDialog_->getMachineFormat(formatName, options);
    if (formatName.isEmpty()) options = StitchOptions();
    // The rotation, scale and mirror chosen for this type are those the
    // window writes the file with.
    if (unified && saveDialog_->hasTransformOptions())
        unified->setSaveTransformOptions(saveDialog_->getTransformOptions());
    const int saveImages = saveDialog_->getSaveImages();
    // The type is what the user chose: the name's extension, else the
    // filter; what an overwritten file held decides only when neither says.
    int code = PFileFormat::convertExtToFileFormat(lowerExtension(path));
    if (code == PDFF_None) code = saveDialog_->getChosenFilterFormat();
    if (code == PDFF_None) code = PFileFormat::getFileFormatFromFile(path, 1);
    if (code == PDFF_None && lowerExtension(path) != PString(".dxf")) {
        showMessage(this, kErrorSaving, 3);
        return 1;
    }
    if (saveDialog_->isSelectionOnlyShown()) {
        auto* console = dynamic_cast<IConsoleApp*>(getApp());
        if (PProfileDesignContext* context = console ? console->getDesignContext() : nullptr)
            context->setSelectionOnly(saveDialog_->isSelectionOnly());
    }
    platform::files::clearLastWriteFailure();
    if (writeDesignFile(window, path, code, ignoreSelectionOnly, asCopy, formatName, options, saveImages) != 0) {
        showSaveFailure();
        return 1;
    }
    // An export the user cancelled in its options wrote nothing to list.
    std::error_code missing;
    if (std::filesystem::exists(platform::files::hostPath(path.str()), missing)) addRecentFile(path, 0);
    if (!asCopy && window && window->isSaveAsOnly()) {
        window->setSaveAsOnly(0);
        window->updateDesignInfo();
    }
    return 0;
}

int MainWindow::writeDesignFile(DesignWin* window, const PString& path, int code, int ignoreSelectionOnly, int asCopy,
                                const PString& formatName, const StitchOptions& options, int saveImages) {
    auto* unified = dynamic_cast<UnifiedWindow*>(window);
    if (!unified) return -1;
    UnifiedDesign* design = unified->getUnifiedDesign();
    const PString ext = lowerExtension(path);
    if (ext == PString(".dxf")) return writeDxfDrawing(*unified, path, ignoreSelectionOnly);
    if (ext == PString(".cnd")) return writeCondensed(*unified, path);
    if (code == PDFF_None) return -1;
    // A DST or TBF of a design with quick names is a layout of the names,
    // not the design: the window keeps its own name and format.
    const int keepWindow =
        (ext == PString(".dst") || ext == PString(".tbf")) && UnifiedWindow::hasNameSegments(*design) ? 1 : 0;
    int selectionOnly = 0;
    if (!ignoreSelectionOnly) {
        auto* console = dynamic_cast<IConsoleApp*>(getApp());
        PProfileDesignContext* context = console ? console->getDesignContext() : nullptr;
        selectionOnly = context ? context->getSelectionOnly() : 0;
    }
    if (!asCopy && !keepWindow) {
        // The choice made for this save stays the design's for the next.
        design->setSaveImagesInTvx(saveImages);
        if (formatName != design->getMachineFormatName() || options != design->getMachineFormat()) {
            design->setMachineFormat(formatName, options);
            if (!selectionOnly && design->isLaser()) {
                design->generateStitchesCascade(0);
                design->updateStitchDesign();
                unified->repaint(1);
            }
        }
    }
    int result = 0;
    if (ext == PString(".10o") || ext == PString(".pat") || ext == PString(".t15")) {
        // Saurer patterns and ".10o" files are written here: the stitches of
        // the selection when only that is saved, of the design for a copy,
        // else the ones the window shows.
        std::unique_ptr<UnifiedDesign> selection = selectionOnly ? unified->copySelection() : nullptr;
        const PStcDesign& stitches = selection ? selection->getStcDesign()
                                     : asCopy  ? design->getStcDesign()
                                               : unified->getStcDesign();
        result = ext == PString(".10o") ? exportTenO(stitches, unified->getFileName(), path, formatName)
                                        : saveSaurerPattern(stitches, path);
    } else {
        // The program's own files take the writer's code of their extension.
        int writerCode = code;
        if (code == PDFF_TVX || code == PDFF_TVO) writerCode = UnifiedWindow::ownFileFormat(path);
        if (writerCode < 0) return -1;
        // A copy leaves the window's name, format and flags alone.
        result = unified->saveDesignFile(path, writerCode, asCopy || keepWindow, selectionOnly,
                                         asCopy ? design : nullptr, formatName, options, saveImages, 0);
    }
    if (result == 0 && !asCopy && !keepWindow) {
        unified->setFileName(path);
        unified->updateDesignInfo();
        unified->setUntitled(0);
    }
    return result;
}

int MainWindow::writeCondensed(UnifiedWindow& window, const PString& path) {
    // Only a profile that offers condensed files may write one; the window
    // keeps its name and format, as for any export.
    if (!isCondensedSaveAsAllowed()) return -1;
    // The window counts design units per tenth of a millimetre; the export
    // takes millimetres per design unit.
    const double unitsPerTenth = window.getUnitFactor();
    if (!(unitsPerTenth > 0) || !std::isfinite(unitsPerTenth)) return -1;
    const CondensedExportResult written =
        exportCondensedFile(nullptr, *window.getUnifiedDesign(), path, 0.1 / unitsPerTenth);
    if (written.result != 0) return -1;
    if (written.leftOut > 0) {
        auto* console = dynamic_cast<IConsoleApp*>(getApp());
        const PString caption = console ? console->getApplicationName() : getTitle();
        const std::string text = std::to_string(written.leftOut) +
                                 (written.leftOut == 1 ? " segment has" : " segments have") +
                                 " no condensed form (satin columns among them) and " +
                                 (written.leftOut == 1 ? "was" : "were") + " left out of the file.";
        PMessageBox(this, 0, 2).execute(caption, PString(text));
    }
    return 0;
}

int MainWindow::writeDxfDrawing(UnifiedWindow& window, const PString& path, int ignoreSelectionOnly) {
    // A drawing is an export: the window keeps its name and format.
    int selectionOnly = 0;
    if (!ignoreSelectionOnly) {
        auto* console = dynamic_cast<IConsoleApp*>(getApp());
        PProfileDesignContext* context = console ? console->getDesignContext() : nullptr;
        selectionOnly = context ? context->getSelectionOnly() : 0;
    }
    std::unique_ptr<UnifiedDesign> selection = selectionOnly ? window.copySelection() : nullptr;
    UnifiedDesign& design = selection ? *selection : *window.getUnifiedDesign();
    return exportDxfFile(design, path, window.getUnitFactor()) == kDxfWritten ? 0 : 1;
}
