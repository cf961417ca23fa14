/*
 * Makes the bar's two tools, links each to the application's default tool, and registers settings
 * for the first one only, which the destructor withdraws again.
 */
#include "shell/CommandsToolBar.h"
#include "resources/ToolBarResource.h"
#include "seltools/PCmdTool.h"
#include "seltools/PEndLockTool.h"
#include "shell/QLNApp.h"

namespace {
const ToolBarResource kCommandsToolBarResource(9200, 9201, {325, 426});
const ListedToolBar::Command kCommandsToolBarCommands[] = {{325, 314}, {426, 3779}, {0, 0}};
}  // namespace

CommandsToolBar::CommandsToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth,
                                 int buttonHeight)
    : ListedToolBar(parent, caption, kCommandsToolBarResource.getSmallId(), kCommandsToolBarResource.getLargeId(), x, y,
                    buttonWidth, buttonHeight, kCommandsToolBarCommands) {}

CommandsToolBar::~CommandsToolBar() { deregisterSettings({49}); }

PTool* CommandsToolBar::makeTool(int commandId, PString& tip) {
    IToolApp* app = getActiveToolApp();
    // Both checks come before anything is made, so a refused command leaves the tip unchanged.
    if (!app || !findCommand(commandId)) return nullptr;
    PTool* def = app->getDefaultTool();
    tipText(commandId, tip);
    PTool* tool = nullptr;
    // findCommand lets only 325 and 426 through, so the else branch stands for 426. A further
    // table entry would need its own branch here.
    if (commandId == 325) {
        tool = new PCmdTool;
        // Registered under the command tool type without giving the tool that type.
        registerSettings(tool, {49});
    } else {
        tool = new PEndLockTool;
    }
    tool->setNextTool(def);  // also when there is no default tool
    return tool;
}
