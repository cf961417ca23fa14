/*
 * Builds a toolbar from two tables that share their command ids: one is handed to the base class
 * with the button resource, the other tells makeTool which kind of FileTool to create for an id.
 */
#include "shell/EditToolBar.h"
#include "resources/ToolBarResource.h"
#include "seltools/FileTool.h"
#include "shell/QLNApp.h"

namespace {
const ToolBarResource kEditToolBarResource(9190, 9191, {143, 144, 145, 146, 147, 150});
// Command id, tip string, FileTool kind.
struct EditCommand {
    int id, tip, kind;
};
const EditCommand kEdit[] = {{143, 426, 7}, {144, 427, 8}, {145, 428, 3}, {146, 429, 4}, {147, 430, 5}, {150, 432, 6}};
// Repeats the ids and tips of kEdit, so a command added to one table must be added to the other.
const ListedToolBar::Command kEditToolBarCommands[] = {{143, 426}, {144, 427}, {145, 428}, {146, 429},
                                                       {147, 430}, {150, 432}, {0, 0}};
}  // namespace

EditToolBar::EditToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight)
    : ListedToolBar(parent, caption, kEditToolBarResource.getSmallId(), kEditToolBarResource.getLargeId(), x, y,
                    buttonWidth, buttonHeight, kEditToolBarCommands) {}

PTool* EditToolBar::makeTool(int commandId, PString& tip) {
    IToolApp* app = getActiveToolApp();
    if (!app) return nullptr;
    PTool* def = app->getDefaultTool();
    // For example, id 145 gives a FileTool of kind 3; an unlisted id gives null and leaves the tip
    // unchanged.
    for (const EditCommand& c : kEdit) {
        if (c.id != commandId) continue;
        tipText(commandId, tip);
        PTool* tool = new FileTool(c.kind);
        if (def) tool->setNextTool(def);
        return tool;
    }
    return nullptr;
}
