#include "texttools/SequinToolBar.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"
#include "fosmere/PathSegGlobals.h"
#include "outlinewin/IToolRegistry.h"
#include "pathtools/PathSegTool.h"
#include "resources/ToolBarResource.h"
#include "texttools/ToggleSequinViewTool.h"

namespace {
const ToolBarResource kResource(9066, 9067, {327, 328, 329, 330, 189});
constexpr int kSequinFillType = 23;
constexpr int kSequinFillButton = 329;
constexpr int kToggleSequinViewButton = 189;
const ListedToolBar::Command kSequinCommands[] = {{kSequinFillButton, 2958}, {kToggleSequinViewButton, 3620}, {0, 0}};
}  // namespace

SequinToolBar::SequinToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight)
    : ListedToolBar(parent, caption, kResource.getSmallId(), kResource.getLargeId(), x, y, buttonWidth, buttonHeight,
                    kSequinCommands),
      paths_(parent) {}

SequinToolBar::~SequinToolBar() {
    if (sequinFill_) deregisterSettings({kSequinFillType});
    forgetInRegistry({sequinFill_});
}

PTool* SequinToolBar::makeTool(int commandId, PString& tip) {
    IToolApp* toolApp = getActiveToolApp();
    if (!toolApp || !findCommand(commandId)) return nullptr;
    if (commandId == kToggleSequinViewButton) {
        tipText(commandId, tip);
        return new ToggleSequinViewTool();
    }
    if (commandId != kSequinFillButton) return nullptr;
    StitchClientFactory* factory = nullptr;
    if (PathSegGlobals::theSCTFactoryRegistry.getFactory(StitchClientType(kSequinFillType), factory) != 0 || !factory)
        return nullptr;
    StitchClientPostProcessFactory* post = nullptr;
    PathSegGlobals::theSCTPostProcessFactoryRegistry.getFactory(StitchClientType(kSequinFillType), post);
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    const int rightClick = ws && ws->isRightClickCurvePoint() ? 1 : 0;
    tipText(commandId, tip);
    auto* tool = new PathSegTool(&paths_.console, &paths_.workspace, factory, 1, post, 0, rightClick, 1, 0, 0);
    tool->setToolType(kSequinFillType);
    if (PTool* def = toolApp->getDefaultTool()) tool->setNextTool(def);
    if (IToolRegistry* registry = getToolRegistry()) registry->setSequinFillTool(tool);
    registerSettings(tool, {kSequinFillType});
    sequinFill_ = tool;
    return tool;
}
