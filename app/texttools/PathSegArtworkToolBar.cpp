/*
 * Turns a button's command id into a tool that works through the bar's own console and workspace.
 * Apart from the drawing-program button's, each tool gets the stitch client factory registered for
 * the artwork type, is entered in the application's tool registry when there is one, and is
 * remembered in pen_, shapes_ or imports_. The destructor uses those pointers to make the registry
 * forget the tools, so a tool added here needs both a registry setter and a remembered pointer.
 */
#include "texttools/PathSegArtworkToolBar.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"
#include "fosmere/PathSegGlobals.h"
#include "outlinewin/IToolRegistry.h"
#include "pathtools/PathSegEntryWrapper.h"
#include "pathtools/PathSegTool.h"
#include "pathtools/SimplePathEntryFactories.h"
#include "resources/ToolBarResource.h"
#include "texttools/PArtTool.h"

namespace {
const ToolBarResource kPathSegArtworkToolBarResource(9070, 9071, {339, 340, 341, 3091, 3092, 342, 343, 344, 227, 218});
constexpr int kArtworkType = 9;
constexpr int kPenButton = 339, kRectangleButton = 340, kEllipseButton = 341, kPolygonButton = 3091,
              kSpiralButton = 3092, kImportArtworkButton = 342, kAutotraceButton = 343, kImportTrueTypeButton = 344,
              kOstravelButton = 227;
// The kind of the command-button tool that asks the main window for the
// drawing program.
constexpr int kOstravelKind = 1;
// The table is handed over without a length and the zero pair closes it, so new buttons go above
// that pair.
const ListedToolBar::Command kArtworkCommands[] = {{kPenButton, 1831},       {kRectangleButton, 1151},
                                                   {kEllipseButton, 1152},   {kPolygonButton, 3095},
                                                   {kSpiralButton, 3096},    {kImportArtworkButton, 1153},
                                                   {kAutotraceButton, 1154}, {kImportTrueTypeButton, 1155},
                                                   {kOstravelButton, 3124},  {0, 0}};
}  // namespace

PathSegArtworkToolBar::PathSegArtworkToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth,
                                             int buttonHeight)
    : ListedToolBar(parent, caption, kPathSegArtworkToolBarResource.getSmallId(),
                    kPathSegArtworkToolBarResource.getLargeId(), x, y, buttonWidth, buttonHeight, kArtworkCommands),
      paths_(parent) {}

PathSegArtworkToolBar::~PathSegArtworkToolBar() {
    // The settings are registered when the Pen Tool is made, so a bar that never made one has
    // nothing to withdraw.
    if (pen_) deregisterSettings({kArtworkType});
    // Slots whose tool was never made are still null and are passed along with the rest.
    forgetInRegistry({pen_, shapes_[0], shapes_[1], shapes_[2], shapes_[3], imports_[0], imports_[1], imports_[2]});
}

PTool* PathSegArtworkToolBar::makeTool(int commandId, PString& tip) {
    IToolApp* toolApp = getActiveToolApp();
    if (!toolApp || !findCommand(commandId)) return nullptr;
    StitchClientFactory* factory = nullptr;
    // This factory is required: without one for type 9 no button yields a tool, not even 227,
    // whose tool makes no use of it.
    if (PathSegGlobals::theSCTFactoryRegistry.getFactory(StitchClientType(kArtworkType), factory) != 0 || !factory)
        return nullptr;
    StitchClientPostProcessFactory* post = nullptr;
    // The post-process factory is optional. The result code is ignored, and a lookup that sets
    // nothing leaves post null for the tools.
    PathSegGlobals::theSCTPostProcessFactoryRegistry.getFactory(StitchClientType(kArtworkType), post);
    IToolRegistry* registry = getToolRegistry();
    // Filled in ahead of the branches so that every button that yields a tool also gets its text.
    tipText(commandId, tip);
    if (commandId == kOstravelButton) return new PArtTool(kOstravelKind);
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    // A missing console or workstation context counts as 0. The Pen Tool and the import wrappers
    // get this value, while the shapes are given a fixed 0.
    const int rightClick = ws && ws->isRightClickCurvePoint() ? 1 : 0;
    if (commandId == kImportArtworkButton || commandId == kAutotraceButton || commandId == kImportTrueTypeButton) {
        // Their factories make no shape: the buttons show, and a click
        // leaves the tool that was active.
        SimplePathEntryFactoryBase* shapeFactory = &theDXFEntryFactory();
        // Slot 0 and the DXF factory are the starting values for Import Artwork. The tests below
        // replace both together: 343 ends with slot 1, 344 with slot 2.
        int slot = 0;
        if (commandId == kAutotraceButton) shapeFactory = &theAutotraceEntryFactory(), slot = 1;
        if (commandId == kImportTrueTypeButton) shapeFactory = &theTextEntryFactory(), slot = 2;
        auto* tool = new PathSegEntryWrapper(&paths_.console, &paths_.workspace, factory, shapeFactory, post,
                                             kArtworkType, rightClick);
        // Autotrace gets no next tool; the other two go on to the default tool if the application
        // has one.
        if (commandId != kAutotraceButton)
            if (PTool* def = toolApp->getDefaultTool()) tool->setNextTool(def);
        if (registry) {
            if (commandId == kImportArtworkButton) registry->setImportArtworkTool(tool);
            if (commandId == kAutotraceButton) registry->setAutotraceTool(tool);
            if (commandId == kImportTrueTypeButton) registry->setImportTrueTypeTool(tool);
        }
        imports_[slot] = tool;
        return tool;
    }
    if (commandId != kPenButton) {
        // The shapes: a wrapper around the button's shape factory. Their
        // settings are the Pen Tool's, registered under the artwork type,
        // which their own (empty) lists must not replace.
        SimplePathEntryFactoryBase* shapeFactory = nullptr;
        int slot = 0;
        switch (commandId) {
        case kRectangleButton: shapeFactory = &theRectangleEntryFactory(); break;
        case kEllipseButton: shapeFactory = &theEllipseEntryFactory(), slot = 1; break;
        case kPolygonButton: shapeFactory = &thePolygonEntryFactory(), slot = 2; break;
        // Reached by the spiral alone, since the other listed buttons have a case or were dealt
        // with above. A new shape button needs its own case and a further place in shapes_, or it
        // would draw a spiral.
        default: shapeFactory = &theHelixEntryFactory(), slot = 3; break;
        }
        auto* tool =
            new PathSegEntryWrapper(&paths_.console, &paths_.workspace, factory, shapeFactory, post, kArtworkType, 0);
        if (registry) {
            if (commandId == kRectangleButton) registry->setRectangleTool(tool);
            if (commandId == kEllipseButton) registry->setEllipseTool(tool);
            if (commandId == kPolygonButton) registry->setPolygonTool(tool);
            if (commandId == kSpiralButton) registry->setHelixTool(tool);
        }
        shapes_[slot] = tool;
        return tool;
    }
    auto* tool = new PathSegTool(&paths_.console, &paths_.workspace, factory, 1, post, 0, rightClick, 0, 0, 0);
    // The wrappers take the artwork type in their constructor; this tool is told it here, before
    // its settings are registered under the same type.
    tool->setToolType(kArtworkType);
    if (PTool* def = toolApp->getDefaultTool()) tool->setNextTool(def);
    if (registry) registry->setPenTool(tool);
    registerSettings(tool, {kArtworkType});
    pen_ = tool;
    return tool;
}
