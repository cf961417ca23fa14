#include "texttools/FileToolBar.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"
#include "resources/ToolBarResource.h"
#include "seltools/FileTool.h"
#include "texttools/PMergeTool.h"

namespace {
const ToolBarResource kFileToolBarResource(9140, 9141, {294, 102, 104, 118, 103, 412, 228, 109, 108, 277, 278});
// Command id, tip string, FileTool kind.
struct FileCommand {
    int id, tip, kind;
};
const FileCommand kFile[] = {{294, 411, 0}, {102, 412, 1},   {104, 414, 2}, {412, 2874, 13},
                             {109, 417, 9}, {108, 1000, 10}, {278, 665, 11}};
const ListedToolBar::Command kFileToolBarCommands[] = {{294, 411}, {102, 412},  {104, 414}, {103, 853}, {412, 2874},
                                                       {109, 417}, {108, 1000}, {278, 665}, {0, 0}};
// Merge Design: its own tool, which asks for the file itself.
constexpr int kFileMergeDesign = 103;
// The tool type the merge tool's settings are registered under; the bar
// leaves them registered when it goes.
constexpr int kFileMergeToolType = 44;
// (command, enabled) pairs ended by -1: without a design window only what
// needs none; with a window that cannot be edited all but merging into it.
const int kWithoutWindow[] = {102, 1, 109, 0, 108, 0, 278, 1, 294, 1, 104, 0, 103, 0, 412, 0, -1};
const int kNotEditable[] = {102, 1, 109, 1, 108, 1, 278, 1, 294, 1, 104, 1, 103, 0, 412, 1, -1};
}  // namespace

FileToolBar::FileToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight)
    : ListedToolBar(parent, caption, kFileToolBarResource.getSmallId(), kFileToolBarResource.getLargeId(), x, y,
                    buttonWidth, buttonHeight, kFileToolBarCommands) {}

PTool* FileToolBar::makeTool(int commandId, PString& tip) {
    IToolApp* app = getActiveToolApp();
    if (!app) return nullptr;
    if (commandId == kFileMergeDesign) {
        tipText(kFileMergeDesign, tip);
        PTool* tool = new PMergeTool(1);
        if (PTool* def = app->getDefaultTool()) tool->setNextTool(def);
        registerSettings(tool, {kFileMergeToolType});
        return tool;
    }
    for (const FileCommand& c : kFile) {
        if (c.id != commandId) continue;
        tipText(commandId, tip);
        PTool* tool = new FileTool(c.kind);
        if (PTool* def = app->getDefaultTool()) tool->setNextTool(def);
        return tool;
    }
    return nullptr;
}

void FileToolBar::updateForWindow(IDesignWin* window) { updateButtonsForWindow(window, kNotEditable, kWithoutWindow); }
