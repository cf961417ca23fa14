// The nudge keys (Alt and an arrow) in the main window: stitches move under
// Stitch Select, the outline selection otherwise; and the stitch command
// buttons' machine commands at the current stitch.
#include "corvane/PCommandLog.h"
#include "corvane/PToolWin.h"
#include "designwin/PCanvas.h"
#include "designwin/PchWin.h"
#include "designwin/WindowKind.h"
#include "fosmere/PStcSelection.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/IToolRegistry.h"
#include "stitchedit/NudgeTool.h"
#include "stitchedit/PMoveStitchCmd.h"
#include "stitchedit/StitchCommandCmds.h"
#include "stitchedit/StitchGroupCmds.h"

namespace {
constexpr int kNudgeLeft = 367, kNudgeUp = 368, kNudgeRight = 369;
}  // namespace

int MainWindow::nudgeSelection(PEvent& e) {
    DesignWin* window = getActiveDesignWin();
    if (window && window->isReadOnly()) return 0;
    auto* tools = dynamic_cast<IToolApp*>(getApp());
    IToolRegistry* registry = getToolRegistry();
    PTool* stitchSelect = registry ? registry->getStitchSelectTool() : nullptr;
    auto* layer = dynamic_cast<PchWin*>(window);
    if (window && tools && stitchSelect && tools->getCurrentTool() == stitchSelect && layer && isStitchWindow(window)) {
        PStcNode* current = layer->getCurrentStitchNode();
        if (!current) return 1;
        const double step = isNudgeAccelerated() ? 20.0 : 1.0;
        const int id = LOWORD(e.getWParam());
        DVector by(0, 0);
        if (id == kNudgeLeft)
            by.x = -step;
        else if (id == kNudgeUp)
            by.y = -step;
        else if (id == kNudgeRight)
            by.x = step;
        else
            by.y = step;
        PCommandLog* log = layer->getCommandLog();
        if (!log) return 0;
        PStcSelection* selection = layer->getStitchSelection();
        PCommand* command = nullptr;
        if (selection && selection->isIn(current))
            command = new PMoveStitchGroupCmd(layer, selection, by);
        else
            command = makeMoveStitchCmd(layer, current, DPoint(current->x + by.x, current->y + by.y));
        if (!command) return 0;
        log->add(command);
        return 1;
    }
    // The outline nudge belongs to the nudge tool, made on first use.
    auto* outline = dynamic_cast<DozWin*>(window);
    if (!outline || !tools || !registry) return window ? 1 : 0;
    PTool* nudge = registry->getNudgeTool();
    if (!nudge) {
        if (!nudgeTool_) {
            nudgeTool_ = std::make_unique<NudgeTool>();
            nudgeTool_->setAccelerated([this] { return isNudgeAccelerated(); });
            nudgeTool_->setTimerStop([this] { stopNudgeTimer(); });
        }
        nudge = nudgeTool_.get();
        registry->setNudgeTool(nudge);
    }
    if (tools->getCurrentTool() != nudge) {
        PTool* next = nudge;
        tools->setCurrentTool(next);
        if (tools->getCurrentTool() != nudge) return 1;
    }
    int produce = 0;
    nudge->processEvent(e, produce);
    return 1;
}

int MainWindow::insertMachineCommand(PEvent& e) {
    DesignWin* window = getActiveDesignWin();
    if (!window) return 0;
    auto* layer = dynamic_cast<PchWin*>(window);
    // A window showing only its outlines has no stitch to put the command
    // at; a read-only design is not changed. Either way the command goes
    // no further.
    if (!layer || !isStitchWindow(window) || !layer->isInStitchMode() || window->isReadOnly()) return 1;
    PStcNode* current = layer->getCurrentStitchNode();
    auto* tools = dynamic_cast<IToolApp*>(getApp());
    if (!current || !tools || !window->getCanvas()) return 0;
    PCommand* command = new PStitchCommandCmd(layer, current, LOWORD(e.getWParam()));
    tools->logCommand(window->getCanvas(), command);
    return 1;
}
