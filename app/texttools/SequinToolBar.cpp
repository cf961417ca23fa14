/*
 * Creates the sequin tools when a button of the bar asks for one, and undoes their registration
 * when the bar goes. makeTool turns a button number into a stitch type, fetches the factories for
 * it, builds the tool and registers its settings under a tool type. It remembers the three tools
 * that have registered settings, and the destructor relies on those pointers. The view toggle and
 * the edit tool need no factory and are not remembered.
 */
#include "texttools/SequinToolBar.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"
#include "fosmere/PathSegGlobals.h"
#include "outlinewin/IToolRegistry.h"
#include "pathtools/PathSegTool.h"
#include "resources/ToolBarResource.h"
#include "texttools/EditSequinsTool.h"
#include "texttools/SemiAutoSequinTool.h"
#include "texttools/SequinTool.h"
#include "texttools/ToggleSequinViewTool.h"

namespace {
const ToolBarResource kSequinToolBarResource(9066, 9067, {327, 328, 329, 330, 189});
constexpr int kSequinFillType = 23;
constexpr int kSequinFillButton = 329;
constexpr int kToggleSequinViewButton = 189;
constexpr int kEditSequinsButton = 330;
// Tool types key the settings, so the two path tools keep separate ones although they share a
// stitch type.
constexpr int kSequinPathType = 22, kFreeplaceSequinType = 61;
constexpr int kSequinPathButton = 327, kFreeplaceSequinButton = 328;
// Each entry pairs a button with a second number. The table is passed on without a count, and a
// pair of zeros closes it.
const ListedToolBar::Command kSequinCommands[] = {{kSequinPathButton, 2100},       {kFreeplaceSequinButton, 3592},
                                                  {kSequinFillButton, 2958},       {kEditSequinsButton, 3586},
                                                  {kToggleSequinViewButton, 3620}, {0, 0}};
}  // namespace

SequinToolBar::SequinToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight)
    : ListedToolBar(parent, caption, kSequinToolBarResource.getSmallId(), kSequinToolBarResource.getLargeId(), x, y,
                    buttonWidth, buttonHeight, kSequinCommands),
      paths_(parent) {}

SequinToolBar::~SequinToolBar() {
    // A pointer is set only once its tool was made, so a type that was never registered is not
    // deregistered. The registry call below gets all three pointers, null ones included.
    if (sequinFill_) deregisterSettings({kSequinFillType});
    if (sequinPath_) deregisterSettings({kSequinPathType});
    if (freeplace_) deregisterSettings({kFreeplaceSequinType});
    forgetInRegistry({sequinFill_, sequinPath_, freeplace_});
}

// Returns null without an active application, for a button not in the table, or when no factory is
// found. The tip is written only after these checks, so a null result leaves it unchanged.
PTool* SequinToolBar::makeTool(int commandId, PString& tip) {
    IToolApp* toolApp = getActiveToolApp();
    if (!toolApp || !findCommand(commandId)) return nullptr;
    if (commandId == kToggleSequinViewButton) {
        tipText(commandId, tip);
        return new ToggleSequinViewTool();
    }
    if (commandId == kEditSequinsButton) {
        tipText(commandId, tip);
        return new EditSequinsTool(0, 0);
    }
    if (commandId != kSequinFillButton && commandId != kSequinPathButton && commandId != kFreeplaceSequinButton)
        return nullptr;
    // Both sequin path tools make sequin segments (stitch type 22).
    const int clientType = commandId == kSequinFillButton ? kSequinFillType : kSequinPathType;
    StitchClientFactory* factory = nullptr;
    if (PathSegGlobals::theSCTFactoryRegistry.getFactory(StitchClientType(clientType), factory) != 0 || !factory)
        return nullptr;
    // Unlike the main factory, this one is optional: the result of the lookup is ignored and a
    // null pointer is passed to the tool.
    StitchClientPostProcessFactory* post = nullptr;
    PathSegGlobals::theSCTPostProcessFactoryRegistry.getFactory(StitchClientType(clientType), post);
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    // Read once for each tool made, and 0 when there is no console or workstation context.
    const int rightClick = ws && ws->isRightClickCurvePoint() ? 1 : 0;
    tipText(commandId, tip);
    IToolRegistry* registry = getToolRegistry();
    if (commandId == kSequinPathButton) {
        // The tool receives pointers into paths_, a member of this bar, so it must not use them
        // after the bar is destroyed.
        auto* tool = new SequinTool(&paths_.console, &paths_.workspace, factory, post, rightClick);
        tool->setToolType(kSequinPathType);
        registerSettings(tool, {kSequinPathType});
        if (registry) registry->setSequinTool(tool);
        sequinPath_ = tool;
        return tool;
    }
    if (commandId == kFreeplaceSequinButton) {
        auto* tool = new SemiAutoSequinTool(&paths_.console, &paths_.workspace, factory, post, rightClick);
        tool->setToolType(kFreeplaceSequinType);
        registerSettings(tool, {kFreeplaceSequinType});
        if (registry) registry->setFreeplaceSequinTool(tool);
        freeplace_ = tool;
        return tool;
    }
    auto* tool = new PathSegTool(&paths_.console, &paths_.workspace, factory, 1, post, 0, rightClick, 1, 0, 0);
    tool->setToolType(kSequinFillType);
    // Of the tools made here, only the fill tool is given a next tool, the application's default
    // one, when that exists.
    if (PTool* def = toolApp->getDefaultTool()) tool->setNextTool(def);
    if (registry) registry->setSequinFillTool(tool);
    registerSettings(tool, {kSequinFillType});
    sequinFill_ = tool;
    return tool;
}
