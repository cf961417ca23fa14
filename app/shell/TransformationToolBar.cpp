/*
 * Turns each command of the bar into a TransformationTool. One table serves both as the bar's
 * command list and as the numbering of the tool kinds, so the order of its rows carries meaning.
 */
#include "shell/TransformationToolBar.h"
#include "resources/ToolBarResource.h"
#include "seltools/TransformationTool.h"
#include "shell/QLNApp.h"

namespace {
const ToolBarResource kTransformationToolBarResource(9170, 9171,
                                                     {1000, 1001, 32803, 1002, 32771, 1004, 1003, 1005, 32776, 32770,
                                                      32775});
// Command id and tip string; the TransformationTool kind is the index.
const ListedToolBar::Command kTransformationToolBarCommands[] = {
    {1000, 3780}, {1001, 3781}, {32803, 3782}, {1002, 3783},  {32771, 1943}, {1004, 3784},
    {1003, 3785}, {1005, 3786}, {32776, 3787}, {32770, 3788}, {32775, 2000}, {0, 0}};
}  // namespace

TransformationToolBar::TransformationToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth,
                                             int buttonHeight)
    : ListedToolBar(parent, caption, kTransformationToolBarResource.getSmallId(),
                    kTransformationToolBarResource.getLargeId(), x, y, buttonWidth, buttonHeight,
                    kTransformationToolBarCommands) {}

// Returns null, with the tip untouched, when there is no active application or the command is not
// in the table.
PTool* TransformationToolBar::makeTool(int commandId, PString& tip) {
    IToolApp* app = getActiveToolApp();
    const Command* c = findCommand(commandId);
    if (!app || !c) return nullptr;
    PTool* def = app->getDefaultTool();
    tipText(commandId, tip);
    // The row's distance from the start of the table is the kind: 1000 gives 0 and 32803, in the
    // third row, gives 2. Inserting or moving a row changes the kinds of the rows behind it.
    PTool* tool = new TransformationTool(static_cast<int>(c - kTransformationToolBarCommands));
    if (def) tool->setNextTool(def);
    return tool;
}
