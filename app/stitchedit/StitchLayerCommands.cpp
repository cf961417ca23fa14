#include "stitchedit/StitchLayerCommands.h"
#include "core/platform.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PCommandLog.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/PchWin.h"
#include "designwin/StitchSeams.h"
#include "dialogs/AppMessageBox.h"
#include "editcmds/DeleteCmds.h"
#include "editcmds/SplitAtStitchCmd.h"
#include "files/CCustomFileDialog.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "fosmere/PStcSelection.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/UnifiedWindow.h"
#include "stitchedit/PAddStitch.h"
#include "stitchedit/ProgrammedPatternWrite.h"
#include "stitchedit/StitchCommandCmds.h"
#include "stitchedit/StitchCommandTable.h"
#include "stitchedit/StitchGroupTools.h"
#include "stitchedit/StitchWrites.h"
#include "tamsic/PatternLibraries.h"
#include <memory>

namespace stitchedit {
namespace {
constexpr int kDeleteGroup = 231, kCutGroup = 233, kCopyGroup = 235, kPasteStitches = 237;
constexpr int kInsertBefore = 714, kInsertAfter = 715, kSplitSegment = 722, kInsertOutlineSegment = 723;
constexpr int kSaveProgrammedPattern = 238, kSaveLockStitch = 239;
constexpr int kPatternFilter = 1246, kUntitled = 1247, kSavePatternTitle = 1248, kSaveFailed = 402;
constexpr int kResizeGroup = 226, kRotateGroup = 227, kMirrorGroup = 228, kFlipGroup = 229;

int logCommand(PchWin* w, PCommand* command);

// The group tool made last, and the one before it: a replaced tool is kept
// one round more, as the application may still name it as its previous
// tool.
struct KeptGroupTool {
    std::unique_ptr<StitchGroupTool> tool, retired;
};
KeptGroupTool& keptGroupTool() { return platform::processState<KeptGroupTool>(); }

// Save as Programmed Fill pattern (238) and as Lock stitch (239): a save
// dialog in the kind's folder; the selected stitches written to the chosen
// file, a write that fails said so; after a programmed pattern, the
// programmed patterns loaded again (also without a selection). 1 in every
// case.
int savePattern(PchWin* w, int id) {
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    if (id == kSaveProgrammedPattern && !console) return 0;
    PStringResManager* res = getStringResManager();
    const std::string label = res->get(kPatternFilter).str();
    const char* strings[] = {label.c_str(), "*.pfl", ""};
    CCustomFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr);
    if (ws)
        dialog.setInitialDir(
            CString((id == kSaveProgrammedPattern ? ws->getProgrammedPatternPath() : ws->getLockstitchPath()).c_str()));
    PString name = res->get(kUntitled);
    if (dialog.chooseFileToSaveFromPairs(name, CString(res->get(kSavePatternTitle).c_str()), strings) != IDOK) return 1;
    if (PStcSelection* selection = w->getStitchSelection())
        if (writeProgrammedPatternFromStitches(name, selection) != 0 && selection->getNumStcItems() > 0)
            showAppMessageBox(w, res->getFormatMsg(kSaveFailed, name), 0);
    if (id == kSaveProgrammedPattern) initProgrammedPattern(unifiedDesignOf(w), 0);
    return 1;
}

// The one add-stitch tool of the program, made at its first use.
struct KeptAddStitch {
    std::unique_ptr<PAddStitch> tool;
};

// Insert Stitch > Before or After: the add-stitch tool becomes current.
int startAddStitch(PchWin* w, int id) {
    IToolApp* app = getActiveToolApp();
    if (!app || !w->getCurrentStitchNode()) return 0;
    std::unique_ptr<PAddStitch>& tool = platform::processState<KeptAddStitch>().tool;
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    const int mode = ws ? ws->isRightClickCurvePoint() : 0;
    if (!tool) tool = std::make_unique<PAddStitch>(mode);
    tool->setRightClickMode(mode);
    tool->setInsertAfter(id == kInsertAfter ? 1 : -1);
    PTool* next = tool.get();
    app->setCurrentTool(next);
    return 1;
}

// Makes the group tool current, the tool current before it its successor.
// The tool it replaces is ended first (the new one takes over from it while
// it is current, and returns to what it would have returned to), and only
// then put away.
int startGroupTool(PchWin* w, int id) {
    PStcSelection* selection = w->getStitchSelection();
    IToolApp* app = getActiveToolApp();
    if (!selection || !app) return 0;
    std::unique_ptr<StitchGroupTool> tool;
    switch (id) {
    case kResizeGroup: tool = std::make_unique<ResizeStitchGroup>(selection); break;
    case kRotateGroup: tool = std::make_unique<RotateStitchGroup>(selection); break;
    case kMirrorGroup: tool = std::make_unique<MirrorStitchGroup>(selection, 0); break;
    default: tool = std::make_unique<MirrorStitchGroup>(selection, 1); break;
    }
    KeptGroupTool& kept = keptGroupTool();
    PTool* current = app->getCurrentTool();
    if (kept.tool && current == kept.tool.get()) current = kept.tool->getPreviousTool();
    tool->setPreviousTool(current);
    PTool* next = tool.get();
    app->setCurrentTool(next);
    kept.retired = std::move(kept.tool);
    kept.tool = std::move(tool);
    return 1;
}

bool within(int id, int lo, int hi) { return id >= lo && id <= hi; }

// Hands the command to the window's log, which runs and owns it.
int logCommand(PchWin* w, PCommand* command) {
    PCommandLog* commands = w->getCommandLog();
    if (!commands) {
        delete command;
        return 0;
    }
    commands->add(command);
    return 1;
}

int stitchLayerCommandsThreadCount(PchWin* w) {
    auto* u = dynamic_cast<UnifiedWindow*>(w);
    return u ? u->getUnifiedDesign()->getPalette().length() : w->getStcDesign().getStcPalette().length();
}

// The machine command with the parameters its family carries.
int setCommand(PchWin* w, int id, long param) {
    int data = 0, colour = -1;
    if (within(id, 729, 733)) {
        data = static_cast<int>(param & 0xFFFF);
        colour = static_cast<int>((param >> 16) & 0xFFFF);
    } else if (within(id, 734, 742)) {
        data = static_cast<int>(param);
    }
    if (PStcSelection* selection = w->getStitchSelection())
        logCommand(w, new PMultiStitchCommandCmd(w, *selection, id, data, colour));
    else
        logCommand(w, new PStitchCommandCmd(w, w->getCurrentStitchNode(), id, data, colour));
    return 1;
}

int insertCommand(PchWin* w, int id, long param) {
    PStcNode* current = w->getCurrentStitchNode();
    if (!current) return 0;
    if (within(id, 823, 827))
        logCommand(w, new PStitchAddCmdByMenu(w, id, current, static_cast<int>(param & 0xFFFF),
                                              static_cast<int>((param >> 16) & 0xFFFF)));
    else
        logCommand(w, new PStitchAddCmdByMenu(w, id, current, static_cast<int>(param)));
    return 1;
}

// A colour change to the thread: the current stitch or the next when one is
// a colour change already, else a new one after the current stitch.
int threadCommand(PchWin* w, int id) {
    PStcNode* current = w->getCurrentStitchNode();
    // The list's neighbour walk wraps round: the last stitch has no next.
    const int index = w->getCurrentStitch();
    PStcNode* next = current ? w->getStcDesign().getStitchNode(index + 1) : nullptr;
    if (!current || !next) return 0;
    if (current->getStitch().isColorChange())
        logCommand(w, new PStitchCommandCmd(w, current, id));
    else if (next->getStitch().isColorChange())
        logCommand(w, new PStitchCommandCmd(w, next, id));
    else
        logCommand(w, new PStitchAddCmdByMenu(w, id, current, 0));
    return 1;
}
}  // namespace

int handlesStitchLayerCommand(int id) {
    if (id == kDeleteGroup || id == kCutGroup || id == kCopyGroup || id == kPasteStitches) return 1;
    if (id >= kResizeGroup && id <= kFlipGroup) return 1;
    if (id == kInsertBefore || id == kInsertAfter) return 1;
    if (id == kSplitSegment || id == kInsertOutlineSegment) return 1;
    if (id == kSaveProgrammedPattern || id == kSaveLockStitch) return 1;
    return stitchCommandBySetId(id) || stitchCommandByInsertId(id) ? 1 : 0;
}

int runStitchLayerCommand(PchWin* w, int id, long param) {
    if (!w) return 0;
    if (stitchCommandBySetId(id)) return setCommand(w, id, param);
    if (stitchCommandByInsertId(id)) return insertCommand(w, id, param);
    if (id >= kThreadCommandBase && id < kThreadCommandBase + stitchLayerCommandsThreadCount(w))
        return threadCommand(w, id);
    switch (id) {
    case kResizeGroup:
    case kRotateGroup:
    case kMirrorGroup:
    case kFlipGroup: return startGroupTool(w, id);
    case kInsertBefore:
    case kInsertAfter: return startAddStitch(w, id);
    case kSplitSegment: return w->splitSegmentAtStitch();
    case kInsertOutlineSegment: return w->insertOutlineSegmentAtStitch();
    case kDeleteGroup:
        if (PStcSelection* selection = w->getStitchSelection())
            return logCommand(w, new PDeleteStcGroupCmd(w, *selection));
        return 0;
    case kCutGroup:
        if (!w->getStitchSelection()) return 0;
        w->cutStitches();
        return 1;
    case kCopyGroup:
        if (!w->getStitchSelection()) return 0;
        w->copyStitches();
        return 1;
    case kPasteStitches: w->pasteStitches(); return 1;
    case kSaveProgrammedPattern:
    case kSaveLockStitch: return savePattern(w, id);
    default: return 0;
    }
}

void installStitchLayerCommands() {
    stitchSeams().layerCommand = runStitchLayerCommand;
    stitchSeams().handlesLayerCommand = handlesStitchLayerCommand;
    stitchSeams().makeSplitAtStitchCmd = [](PchWin* w) -> PCommand* { return new SplitAtStitchCmd(w); };
}
}  // namespace stitchedit
