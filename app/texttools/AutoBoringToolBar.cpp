/*
 * Turns the three boring buttons into path drawing tools. makeTool derives a kind from the command
 * id and uses it to pick the shape factory, the stitch client factory, the tool type and the slot
 * in tools_. Each tool is announced to the application's registry and its settings are registered;
 * the destructor withdraws both, relying on tools_ to know which tools were made.
 */
#include "texttools/AutoBoringToolBar.h"
#include "designwin/ActiveToolApp.h"
#include "fosmere/PathSegGlobals.h"
#include "outlinewin/IToolRegistry.h"
#include "pathtools/PathSegEntryWrapper.h"
#include "pathtools/SimplePathEntryFactories.h"
#include "resources/ToolBarResource.h"

AutoBoringStitchClient_Factory gAutoBoringToolFactories[3];

namespace {
const ToolBarResource kAutoBoringToolBarResource(9168, 9169, {423, 424, 425});
// Shared by all three buttons, unlike the tool types below, of which the first is 30 as well.
constexpr int kBoringStitchType = 30;
const ListedToolBar::Command kBoringCommands[] = {{423, 3752}, {424, 3753}, {425, 3754}, {0, 0}};
// The tool types each button's settings are registered under.
constexpr int kBoringToolTypes[3] = {30, 63, 64};
}  // namespace

AutoBoringToolBar::AutoBoringToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth,
                                     int buttonHeight)
    : ListedToolBar(parent, caption, kAutoBoringToolBarResource.getSmallId(), kAutoBoringToolBarResource.getLargeId(),
                    x, y, buttonWidth, buttonHeight, kBoringCommands),
      paths_(parent) {}

AutoBoringToolBar::~AutoBoringToolBar() {
    // Settings were registered only for buttons whose tool was made, so an empty slot has none to
    // withdraw.
    for (int i = 0; i < 3; ++i)
        if (tools_[i]) deregisterSettings({kBoringToolTypes[i]});
    forgetInRegistry({tools_[0], tools_[1], tools_[2]});
}

PTool* AutoBoringToolBar::makeTool(int commandId, PString& tip) {
    // Turning away unlisted ids here keeps kind within the three-entry arrays below: 425 gives 2,
    // the square. The ids must stay consecutive and in this order.
    if (!getActiveToolApp() || !findCommand(commandId)) return nullptr;
    StitchClientPostProcessFactory* post = nullptr;
    PathSegGlobals::theSCTPostProcessFactoryRegistry.getFactory(StitchClientType(kBoringStitchType), post);
    // Each button's clients are bored in its own kind, 0 ellipse, 1 triangle,
    // 2 square, through a factory of its own.
    const int kind = commandId - 423;
    AutoBoringStitchClient_Factory* factory = &gAutoBoringToolFactories[kind];
    factory->setType(kind);
    SimplePathEntryFactoryBase* shapes[3] = {&theBoringEllipseEntryFactory(), &theBoringPolygonEntryFactory(),
                                             &theBoringRectangleEntryFactory()};
    tipText(commandId, tip);
    auto* tool =
        new PathSegEntryWrapper(&paths_.console, &paths_.workspace, factory, shapes[kind], post, kBoringStitchType, 0);
    tool->setToolType(kBoringToolTypes[kind]);
    if (IToolRegistry* registry = getToolRegistry()) {
        if (kind == 0) registry->setAutoBoringEllipseTool(tool);
        if (kind == 1) registry->setAutoBoringTriangleTool(tool);
        if (kind == 2) registry->setAutoBoringSquareTool(tool);
    }
    registerSettings(tool, {kBoringToolTypes[kind]});
    tools_[kind] = tool;
    return tool;
}
