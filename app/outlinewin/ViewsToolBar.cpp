/*
 * Makes the tools behind the view buttons and tells the base bar which buttons stay usable in a
 * window that cannot be edited. The constructor passes the resource ids and command list to
 * ListedToolBar; makeTool looks a button id up in kTools, creates the tool, links it to the
 * default tool where wanted and registers it. The ids 190 to 195 and 210 appear in all four
 * tables, which have to agree.
 */
#include "outlinewin/ViewsToolBar.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/PBack11Tool.h"
#include "outlinewin/PFitWinTool.h"
#include "outlinewin/PMeasureTool.h"
#include "outlinewin/PZoomInTool.h"
#include "outlinewin/PZoomOutTool.h"
#include "resources/ToolBarResource.h"

namespace {
const ToolBarResource kResource(9010, 9011, {190, 191, 192, 193, 194, 195, 210});
// Pairs of button id and enabled flag, closed by -1; the ids match those of kResource.
const int kReadOnlyButtons[] = {190, 1, 191, 1, 192, 1, 193, 1, 194, 1, 195, 0, 210, 1, -1};
const ListedToolBar::Command kCommands[] = {{190, 855}, {191, 3438}, {192, 3439}, {193, 856},
                                            {194, 996}, {195, 3482}, {210, 857},  {0, 0}};

// The tool of a command, where the application finds it, and whether it hands
// back to the default tool.
struct ViewTool {
    int id;
    PTool* (*make)();
    // Null for a tool the registry has no setter for, as with 210.
    void (IToolRegistry::*slot)(PTool*);
    bool returnsToDefault;
};
const ViewTool kTools[] = {
    {190, []() -> PTool* { return new PZoomTool; }, &IToolRegistry::setZoomTool, false},
    {191, []() -> PTool* { return new PZoomInTool; }, &IToolRegistry::setZoomInTool, true},
    {192, []() -> PTool* { return new PZoomOutTool; }, &IToolRegistry::setZoomOutTool, true},
    {193, []() -> PTool* { return new PBack11Tool; }, &IToolRegistry::setBack11Tool, true},
    {194, []() -> PTool* { return new PFitWinTool(0); }, &IToolRegistry::setFitWindowTool, true},
    {195, []() -> PTool* { return new PFitWinTool(1); }, &IToolRegistry::setFitSelectionTool, true},
    {210, []() -> PTool* { return new PMeasureTool; }, nullptr, false},
};
}  // namespace

ViewsToolBar::ViewsToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight)
    : ListedToolBar(parent, caption, kResource.getSmallId(), kResource.getLargeId(), x, y, buttonWidth, buttonHeight,
                    kCommands) {}

PTool* ViewsToolBar::makeTool(int commandId, PString& tip) {
    for (const ViewTool& t : kTools) {
        if (t.id != commandId) continue;
        tipText(commandId, tip);
        IToolApp* app = getActiveToolApp();
        // Read before the zoom can become the default below, so a tool is never linked to itself.
        PTool* def = app ? app->getDefaultTool() : nullptr;
        PTool* tool = t.make();
        if (t.returnsToDefault && def) tool->setNextTool(def);
        // Without a registry, or with a null slot, the tool is still returned, just not
        // registered.
        if (IToolRegistry* registry = getToolRegistry(); registry && t.slot) (registry->*t.slot)(tool);
        // The zoom ends sequences only where nothing else (the path edit
        // selection) was made the default before it.
        if (commandId == 190 && app && !def) app->setDefaultTool(tool);
        return tool;
    }
    return nullptr;
}

void ViewsToolBar::updateForWindow(IDesignWin* window) { updateButtonsForWindow(window, kReadOnlyButtons); }
