/*
 * Supplies a listed tool bar with its two commands and creates, for either of them, the format
 * copy or format paste tool that the command stands for.
 */
#include "shell/SettingsPainterToolBar.h"
#include "progsettings/PFormatCopyTool.h"
#include "progsettings/PFormatPasteTool.h"
#include "resources/ToolBarResource.h"
#include "shell/QLNApp.h"

namespace {
const ToolBarResource kSettingsPainterToolBarResource(9090, 9091, {148, 149});
// The pair of zeros ends the list, so further commands belong before it.
const ListedToolBar::Command kSettingsPainterToolBarCommands[] = {{148, 3069}, {149, 3070}, {0, 0}};
}  // namespace

SettingsPainterToolBar::SettingsPainterToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth,
                                               int buttonHeight)
    : ListedToolBar(parent, caption, kSettingsPainterToolBarResource.getSmallId(),
                    kSettingsPainterToolBarResource.getLargeId(), x, y, buttonWidth, buttonHeight,
                    kSettingsPainterToolBarCommands) {}

PTool* SettingsPainterToolBar::makeTool(int commandId, PString& tip) {
    IToolApp* app = getActiveToolApp();
    // Ids that are not in the command table leave here with tip untouched, so the else branch
    // below serves 149 alone.
    if (!app || !findCommand(commandId)) return nullptr;
    PTool* def = app->getDefaultTool();
    tipText(commandId, tip);
    PTool* tool = nullptr;
    if (commandId == 148)
        tool = new PFormatCopyTool(app->getMainWindow());
    else
        tool = new PFormatPasteTool(app->getMainWindow());
    if (def) tool->setNextTool(def);
    return tool;
}
