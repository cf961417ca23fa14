/*
 * Asks for a file name and type in a save dialog and has the design write its cut lines to that
 * file. The filter index ties the steps together: makeFilter sets the order of the entries,
 * readFileType gives the index the dialog opens with, and exportAppliqueCut turns the chosen one
 * into the DXF or HP-GL format. These three must change together when an entry is added or moved.
 */
#include "exchange/AppliqueCutExport.h"
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"
#include "fosmere/PDesign.h"
#include "hestor/PProfile.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "mfc/CFileDialog.h"
#include <filesystem>
#include <string>

namespace {

constexpr int kStrDrawing = 2670, kStrPlot = 2671, kAppliqueCutExportErrorSaving = 719;
constexpr const char* kSection = "Design Context";
constexpr const char* kKey = "AppliqueCutFileType";
constexpr int kDrawingIndex = 1, kLastIndex = 4;
// The longest path the dialog proposes.
constexpr size_t kMaxProposedPath = 260;

// The window's file name without its extension: the name the dialog
// proposes, in the same folder.
PString proposedName(IDesignWin& window) {
    std::string name = window.getFileName().str();
    const size_t slash = name.find_last_of("/\\");
    const size_t dot = name.rfind('.');
    // The dot counts only after the last slash: "jobs.v2/rose.abc" becomes "jobs.v2/rose", while
    // "jobs.v2/rose" stays whole.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
    if (name.size() > kMaxProposedPath) name.clear();
    return PString(name);
}

}  // namespace

namespace appliquecut {

PString makeFilter() {
    const std::string drawing = getStringResManager()->get(kStrDrawing).str();
    const std::string plot = getStringResManager()->get(kStrPlot).str();
    std::string filter;
    auto entry = [&](const std::string& description, const char* pattern) {
        filter += description + " (" + pattern + ")|" + pattern + "|";
    };
    entry(drawing, "*.DXF");
    entry(plot, "*.PLT");
    entry(plot, "*.HPG");
    entry(plot, "*.HPGL");
    // Each entry ends in one bar, so this one makes the double bar that ends an MFC filter string.
    return PString(filter + "|");
}

int readFileType(PProfile* profile) {
    const int stored = profile ? profile->getIntVal(kSection, kKey, kDrawingIndex) : kDrawingIndex;
    // 0 and 4 are kept as they are; -1 and 5 become 1.
    return stored < 0 || stored > kLastIndex ? kDrawingIndex : stored;
}

}  // namespace appliquecut

void exportAppliqueCut(IDesignWin* window) {
    if (!window) return;
    UnifiedDesign* design = window->getUnifiedDesign();
    IConsoleApp* console = getConsoleApp();
    if (!design || !console) return;
    PProfile* profile = console->getConfigProfile();
    const PString filter = appliquecut::makeFilter();
    const PString name = proposedName(*window);

    CFileDialog dialog(FALSE, ".dxf", name.str().c_str(), OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, filter.str().c_str(),
                       CWnd::FromHandle(window->getHWND()));
    dialog.m_ofn.nFilterIndex = static_cast<DWORD>(appliquecut::readFileType(profile));
    if (dialog.DoModal() != IDOK) return;
    // The dialog writes the user's choice back into m_ofn, so the index is read again after
    // DoModal.
    const int index = static_cast<int>(dialog.m_ofn.nFilterIndex);
    const auto format = index >= 2 && index <= kLastIndex ? UnifiedDesign::CutRunHpgl : UnifiedDesign::CutRunDxf;
    if (design->generateCutRun(PString(dialog.GetPathName().GetString()), format) != 0) {
        PMessageBox(window, 0, 3)
            .execute(console->getApplicationName(), getStringResManager()->get(kAppliqueCutExportErrorSaving));
        return;
    }
    if (profile) profile->setIntVal(kSection, kKey, index);
}
