/*
 * Builds the tools behind three stitch editing buttons. The constructor hands the command table to
 * ListedToolBar, and makeTool makes a new tool for a command, registering the select and lasso
 * tools with QLNApp. The lasso is linked to the select tool found there, so 160 has to be made
 * before 161 for the link to exist.
 */
#include "shell/StitchEditToolBar.h"
#include "resources/ToolBarResource.h"
#include "seltools/PDeleteStitchTool.h"
#include "seltools/PSelTool.h"
#include "shell/QLNApp.h"
#include "stitchedit/PLassoStcSelTool.h"

namespace {
const ToolBarResource kStitchEditToolBarResource(9064, 9065, {160, 161, 152});
const ListedToolBar::Command kStitchEditToolBarCommands[] = {{160, 2249}, {161, 2566}, {152, 2668}, {0, 0}};
}  // namespace

StitchEditToolBar::StitchEditToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth,
                                     int buttonHeight)
    : ListedToolBar(parent, caption, kStitchEditToolBarResource.getSmallId(), kStitchEditToolBarResource.getLargeId(),
                    x, y, buttonWidth, buttonHeight, kStitchEditToolBarCommands) {}

PTool* StitchEditToolBar::makeTool(int commandId, PString& tip) {
    IToolApp* toolApp = getActiveToolApp();
    // A command outside the table gives null and leaves tip untouched.
    if (!toolApp || !findCommand(commandId)) return nullptr;
    // Either cast may give null: without a QLNApp the tools are made but not registered, and
    // without a console application rightClick stays 0.
    auto* registry = dynamic_cast<QLNApp*>(toolApp);
    auto* console = dynamic_cast<IConsoleApp*>(toolApp);
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    int rightClick = ws ? ws->isRightClickCurvePoint() : 0;
    // Read before anything is made: the lasso returns to the Stitch Select
    // tool that this bar registered for the button before it.
    PTool* stitchSelect = registry ? registry->getStitchSelectTool() : nullptr;

    tipText(commandId, tip);
    PTool* tool = nullptr;
    switch (commandId) {
    case 160:
        tool = new PSelTool(2);
        if (registry) registry->setStitchSelectTool(tool);
        break;
    case 161:
        tool = new PLassoStcSelTool(rightClick);
        if (registry) registry->setLassoStitchSelectTool(tool);
        if (stitchSelect) tool->setNextTool(stitchSelect);
        break;
    case 152: tool = new PDeleteStitchTool; break;
    }
    return tool;
}
