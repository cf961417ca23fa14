/*
 * Supplies the bar's button list and, when asked for a command's tool, looks the command up in a
 * table and creates a PArtTool of the matching kind, chained to the application's default tool.
 */
#include "texttools/ArtToolsToolBar.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"
#include "resources/ToolBarResource.h"
#include "texttools/PArtTool.h"

namespace {
const ToolBarResource kArtToolsToolBarResource(9180, 9181, {1021, 1022, 32796, 427, 428, 429, 430, 32806, 32800});
// Command id, tip string, PArtTool kind.
struct ArtCommand {
    int id, tip, kind;
};
// The same ids and tips stand in kArtToolsToolBarCommands below, so a new command has to go into
// both tables.
const ArtCommand kArt[] = {{1021, 3793, 2}, {1022, 3794, 3}, {32796, 3795, 4}, {32806, 3800, 9}, {32800, 3801, 10}};
const ListedToolBar::Command kArtToolsToolBarCommands[] = {{1021, 3793},  {1022, 3794},  {32796, 3795},
                                                           {32806, 3800}, {32800, 3801}, {0, 0}};
}  // namespace

ArtToolsToolBar::ArtToolsToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth,
                                 int buttonHeight)
    : ListedToolBar(parent, caption, kArtToolsToolBarResource.getSmallId(), kArtToolsToolBarResource.getLargeId(), x, y,
                    buttonWidth, buttonHeight, kArtToolsToolBarCommands) {}

PTool* ArtToolsToolBar::makeTool(int commandId, PString& tip) {
    IToolApp* app = getActiveToolApp();
    if (!app) return nullptr;
    for (const ArtCommand& c : kArt) {
        if (c.id != commandId) continue;
        // The tip is filled in only once the command matches, so a null result leaves the caller's
        // string alone.
        tipText(commandId, tip);
        PTool* tool = new PArtTool(c.kind);
        if (PTool* def = app->getDefaultTool()) tool->setNextTool(def);
        return tool;
    }
    return nullptr;
}
