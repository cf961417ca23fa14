/*
 * Runs the Path Edit bar, turning button commands into selection, envelope, vertex, line, split,
 * slice and delete tools. The command table drives it: makeTool refuses an id that is not listed,
 * then builds the tool and registers several kinds with the tool registry. Window setup adds a
 * set-entry tool linked to a set-exit tool, plus the entry and exit chains. The bar also makes
 * itself the current insert mode bar, and its destructor takes back that role and the registered
 * path tools.
 */
#include "texttools/PathEditToolBar.h"
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/DesignWin.h"
#include "kestrow/PCommandBar.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/InsertModeBar.h"
#include "pathtools/PathSegAddAngleLinesTool.h"
#include "pathtools/PathSegAddSliceLinesTool.h"
#include "pathtools/PathSegCurvedSliceTool.h"
#include "pathtools/PathSegSetEntryTool.h"
#include "pathtools/PathSegSetExitTool.h"
#include "pathtools/PathSegSplitTool.h"
#include "pathtools/PathSegVertexSelectionTool.h"
#include "resources/ToolBarResource.h"
#include "seltools/AdvanceEntryExitTools.h"
#include "seltools/PDeleteOutlineTool.h"
#include "seltools/PEnvelopeTool.h"
#include "seltools/PLassoSelectTool.h"
#include "seltools/PSelTool.h"

namespace {
constexpr int kDeleteOutlineButton = 151;
// The Vertex Select tip has a string of its own: 1048 is a settings label's.
constexpr int kVertexSelectTip = 9159;
const ToolBarResource kPathEditToolBarResource(9060, 9061, {156, 157, 433, 159, 162, 435, 163, 164, 151, 165});
// Pairs each command id with the string id of its tip, closed by the {0, 0} entry. A new command
// needs a row here and a case in makeTool; with only the row, makeTool would fill in the tip and
// return null.
const ListedToolBar::Command kPathEditToolBarCommands[] = {
    {156, 854},  {157, 1622}, {433, 3816}, {159, kVertexSelectTip}, {162, 1138}, {435, 3866}, {163, 1174},
    {164, 3520}, {151, 431},  {0, 0}};
}  // namespace

PathEditToolBar::PathEditToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth,
                                 int buttonHeight)
    : ListedToolBar(parent, caption, kPathEditToolBarResource.getSmallId(), kPathEditToolBarResource.getLargeId(), x, y,
                    buttonWidth, buttonHeight, kPathEditToolBarCommands),
      paths_(parent),
      chains_(std::make_unique<AdvanceEntryExitTools>()) {
    setInsertModeBar(this);
}

PathEditToolBar::~PathEditToolBar() {
    // Another bar may have taken over the role since, and then it must keep it.
    if (getInsertModeBar() == this) setInsertModeBar(nullptr);
    if (IToolRegistry* registry = getToolRegistry()) {
        // The registry must not keep tools that go with this bar.
        if (registry->getEntryTool() == entryTool_.get()) registry->setEntryTool(nullptr);
        // Reads the tools from chains_ while it still exists, as members are destroyed only after
        // this body.
        for (int i = 0; i < AdvanceEntryExitTools::kNumTools; ++i) registry->forgetTools({chains_->getTool(i)});
    }
}

// The base update runs first so that the disabling below has the last word on the delete button.
// Windows that are not outline windows, cannot be edited or are not inserting inside keep what the
// base set.
void PathEditToolBar::updateForWindow(IDesignWin* window) {
    ListedToolBar::updateForWindow(window);
    auto* outline = dynamic_cast<DozWin*>(window);
    PChildToolBar* bar = getToolBar();
    if (!bar || !outline || isDesignWindowNotEditable(window) || !outline->isInsertingInside()) return;
    // Deleting outlines while new ones go in before the end would move the
    // place they go.
    const int index = bar->findButton(kDeleteOutlineButton);
    if (PCButton* button = bar->getButtonAtIndex(index)) {
        PStringResManager* strings = getStringResManager();
        // The caption joins two strings, or is empty without a string manager; the button is
        // disabled either way.
        button->setCaption(strings ? strings->get(1003) + strings->get(1005) : PString());
        disableButton(index);
    }
}

// Returns a new tool for a listed command, or null without an active application. The right-click
// setting is read once and passed by value, so changing it later does not affect tools already
// built.
PTool* PathEditToolBar::makeTool(int commandId, PString& tip) {
    IToolApp* toolApp = getActiveToolApp();
    if (!toolApp || !findCommand(commandId)) return nullptr;
    IToolRegistry* registry = getToolRegistry();
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    const int rightClick = ws && ws->isRightClickCurvePoint() ? 1 : 0;
    tipText(commandId, tip);
    PTool* tool = nullptr;
    switch (commandId) {
    case 156:
        tool = new PSelTool(1);
        // This tool becomes the default that the lasso and line tools below take as their next
        // tool. Those built before it link to whatever default was set at the time, or to none.
        toolApp->setDefaultTool(tool);
        break;
    case 157:
        tool = new PLassoSelectTool(rightClick);
        if (PTool* def = toolApp->getDefaultTool()) tool->setNextTool(def);
        if (registry) registry->setLassoSelectTool(tool);
        break;
    case 433:
        tool = new PEnvelopeTool;
        if (registry) registry->setEnvelopeTool(tool);
        break;
    case kDeleteOutlineButton: tool = new PDeleteOutlineTool; break;
    case 159:
        tool = new PathSegVertexSelectionTool;
        if (registry) registry->setVertexSelectTool(tool);
        break;
    case 162:
    case 435:
        // Lines drawn from this bar place a converted outline's entry and
        // exit; the next tool is the default tool.
        if (commandId == 162)
            tool = new PathSegAddAngleLinesTool(0, 1, 0, rightClick);
        else
            tool = new PathSegAddSliceLinesTool(0, 1, 0, rightClick);
        if (PTool* def = toolApp->getDefaultTool()) tool->setNextTool(def);
        if (registry) {
            if (commandId == 162)
                registry->setAngleLinesTool(tool);
            else
                registry->setSliceLinesTool(tool);
        }
        break;
    case 163: tool = new PathSegSplitTool; break;
    // The tool receives addresses of members of this bar, so paths_ has to outlive any use it
    // makes of them.
    case 164: tool = new PathSegCurvedSliceTool(&paths_.console, &paths_.workspace, rightClick); break;
    }
    return tool;
}

int PathEditToolBar::setupWindow() {
    // The base setup comes first. If it builds the tool for command 156, that tool is already the
    // default when the exit tool is linked below.
    int built = ListedToolBar::setupWindow();
    IToolApp* toolApp = getActiveToolApp();
    IToolRegistry* registry = getToolRegistry();
    if (!toolApp || !registry) return built;
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    PProfileDesignContext* dc = console ? console->getDesignContext() : nullptr;
    unsigned char rightClick = ws && ws->isRightClickCurvePoint() ? 1 : 0;
    unsigned char generate = dc && dc->getGenerateOnBeadEdit() ? 1 : 0;
    // A repeated setup keeps the same two tools, so the pointer held by the registry stays valid;
    // replacing them would free the tool it refers to.
    if (!entryTool_) {
        entryTool_ = std::make_unique<PathSegSetEntryTool>(0, 0, 0);
        exitTool_ = std::make_unique<PathSegSetExitTool>(0, 0, 0);
        registry->setEntryTool(entryTool_.get());
        entryTool_->setNextTool(exitTool_.get());
        exitTool_->setNextTool(toolApp->getDefaultTool());
    }
    // The chains are created again on each setup, picking up the current values of both settings,
    // while the entry and exit pair above is made once.
    chains_->createTools(&paths_.console, &paths_.workspace, generate, rightClick);
    return built;
}
