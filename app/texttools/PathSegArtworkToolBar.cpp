#include "texttools/PathSegArtworkToolBar.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"
#include "fosmere/PathSegGlobals.h"
#include "outlinewin/IToolRegistry.h"
#include "pathtools/PathSegTool.h"
#include "resources/ToolBarResource.h"

namespace {
const ToolBarResource kResource(9070, 9071, {339, 340, 341, 3091, 3092, 342, 343, 344, 227, 218});
constexpr int kArtworkType = 9;
const ListedToolBar::Command kArtworkCommands[] = {{339, 1831}, {0, 0}};
}  // namespace

PathSegArtworkToolBar::PathSegArtworkToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth,
                                             int buttonHeight)
    : ListedToolBar(parent, caption, kResource.getSmallId(), kResource.getLargeId(), x, y, buttonWidth, buttonHeight,
                    kArtworkCommands),
      paths_(parent) {}

PathSegArtworkToolBar::~PathSegArtworkToolBar() {
    if (pen_) {
        deregisterSettings({kArtworkType});
        forgetInRegistry({pen_});
    }
}

PTool* PathSegArtworkToolBar::makeTool(int commandId, PString& tip) {
    IToolApp* toolApp = getActiveToolApp();
    if (!toolApp || commandId != 339 || !findCommand(commandId)) return nullptr;
    StitchClientFactory* factory = nullptr;
    if (PathSegGlobals::theSCTFactoryRegistry.getFactory(StitchClientType(kArtworkType), factory) != 0 || !factory)
        return nullptr;
    StitchClientPostProcessFactory* post = nullptr;
    PathSegGlobals::theSCTPostProcessFactoryRegistry.getFactory(StitchClientType(kArtworkType), post);
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    const int rightClick = ws && ws->isRightClickCurvePoint() ? 1 : 0;
    tipText(commandId, tip);
    auto* tool = new PathSegTool(&paths_.console, &paths_.workspace, factory, 1, post, 0, rightClick, 0, 0, 0);
    tool->setToolType(kArtworkType);
    if (PTool* def = toolApp->getDefaultTool()) tool->setNextTool(def);
    if (IToolRegistry* registry = getToolRegistry()) registry->setPenTool(tool);
    registerSettings(tool, {kArtworkType});
    pen_ = tool;
    return tool;
}
