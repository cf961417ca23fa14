/*
 * Sets up six tool bars on a shared base that refuses every command: it creates no tool, names
 * none and reports none as available. Each bar passes its own pair of image ids from the resource
 * table to that base. The Path Edit bar does more, since its window setup also creates a set-entry
 * tool, a set-exit tool and the entry and exit chains. The registry refers to the entry tool
 * without owning it, so the bar's destructor has to withdraw its tools before it deletes them.
 */
#include "texttools/PathAndArtToolBars.h"
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/VorPathUserConsole.h"
#include "outlinewin/IToolRegistry.h"
#include "pathtools/PathSegTools.h"
#include "resources/ToolBarResource.h"
#include "seltools/AdvanceEntryExitTools.h"

namespace {
// Each entry gives the small image id, the large image id and then the ids of the bar's buttons.
// The constructors read only the first two.
const ToolBarResource kFile(9140, 9141, {294, 102, 104, 118, 103, 412, 228, 109, 108, 277, 278});
const ToolBarResource kPathEdit(9060, 9061, {156, 157, 433, 159, 162, 435, 163, 164, 151, 165});
const ToolBarResource kPathArtwork(9070, 9071, {339, 340, 341, 3091, 3092, 342, 343, 344, 227, 218});
const ToolBarResource kSequin(9066, 9067, {327, 328, 329, 330, 189});
const ToolBarResource kAutoBoring(9168, 9169, {423, 424, 425});
const ToolBarResource kArtTools(9180, 9181, {1021, 1022, 32796, 427, 428, 429, 430, 32806, 32800});
}  // namespace

// ---- the common part ----
BasicToolBar::BasicToolBar(PWindow* parent, const PString& caption, int smallId, int largeId, int x, int y,
                           int buttonWidth, int buttonHeight)
    : QLNToolBar(parent, caption, smallId, x, y, buttonWidth, buttonHeight) {
    // Both ids go along with the button width, so the image set can be matched to the button size;
    // the base constructor above was given only the small one.
    chooseResource(smallId, largeId, buttonWidth);
}

// The dock layout is refreshed after the buttons exist, and the base class's result is passed on
// unchanged.
int BasicToolBar::setupWindow() {
    int built = QLNToolBar::setupWindow();
    refreshDockLayout();
    return built;
}

PTool* BasicToolBar::createTool(int, PString&) { return nullptr; }
int BasicToolBar::getCommandName(int, PString&) { return 0; }
bool BasicToolBar::isCommandAvailable(int) { return false; }

// ---- the bars ----
FileToolBar::FileToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight)
    : BasicToolBar(parent, caption, kFile.getSmallId(), kFile.getLargeId(), x, y, buttonWidth, buttonHeight) {}

PathEditToolBar::PathEditToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth,
                                 int buttonHeight)
    : BasicToolBar(parent, caption, kPathEdit.getSmallId(), kPathEdit.getLargeId(), x, y, buttonWidth, buttonHeight),
      chains_(std::make_unique<AdvanceEntryExitTools>()),
      console_(std::make_unique<VorPathUserConsole>(parent)),
      workspace_(std::make_unique<DesignWinPathWorkspace>(parent)) {}

// The body runs before the members are destroyed, so chains_ can still be asked for its tools
// here. The registry is cleared first and the two raw tools are deleted afterwards; the other
// order would leave it pointing at freed tools.
PathEditToolBar::~PathEditToolBar() {
    if (IToolRegistry* registry = getToolRegistry()) {
        // The registry must not keep tools that go with this bar.
        if (registry->getEntryTool() == entryTool_) registry->setEntryTool(nullptr);
        for (int i = 0; i < AdvanceEntryExitTools::kNumTools; ++i) registry->forgetTools({chains_->getTool(i)});
    }
    delete entryTool_;
    delete exitTool_;
}

int PathEditToolBar::setupWindow() {
    int built = BasicToolBar::setupWindow();
    IToolApp* toolApp = getActiveToolApp();
    IToolRegistry* registry = getToolRegistry();
    // Without an application or a registry the buttons still stand but no path tools are made.
    // entryTool_ and exitTool_ then stay null, which delete accepts.
    if (!toolApp || !registry) return built;
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    PProfileDesignContext* dc = console ? console->getDesignContext() : nullptr;
    unsigned char rightClick = ws && ws->isRightClickCurvePoint() ? 1 : 0;
    unsigned char generate = dc && dc->getGenerateOnBeadEdit() ? 1 : 0;
    // The guard keeps a second setup from making another pair and losing the first.
    if (!entryTool_) {
        entryTool_ = new PathSegSetEntryTool(0, 0, 0);
        exitTool_ = new PathSegSetExitTool(0, 0, 0);
        registry->setEntryTool(entryTool_);
        entryTool_->setNextTool(exitTool_);
        // The tools run in sequence: set entry, set exit, then the default tool as it is at this
        // moment. A default tool chosen later does not reach this link.
        exitTool_->setNextTool(toolApp->getDefaultTool());
    }
    // Runs on every setup, outside the guard above, with the two settings as they were just read.
    chains_->createTools(console_.get(), workspace_.get(), generate, rightClick);
    return built;
}

PathSegArtworkToolBar::PathSegArtworkToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth,
                                             int buttonHeight)
    : BasicToolBar(parent, caption, kPathArtwork.getSmallId(), kPathArtwork.getLargeId(), x, y, buttonWidth,
                   buttonHeight),
      console_(std::make_unique<VorPathUserConsole>(parent)),
      workspace_(std::make_unique<DesignWinPathWorkspace>(parent)) {}

// Defaulted here, where the console and workspace types are complete; the header only forward
// declares them, and unique_ptr needs the full type to delete. The Sequin and Auto Boring bars
// below do the same.
PathSegArtworkToolBar::~PathSegArtworkToolBar() = default;

SequinToolBar::SequinToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight)
    : BasicToolBar(parent, caption, kSequin.getSmallId(), kSequin.getLargeId(), x, y, buttonWidth, buttonHeight),
      console_(std::make_unique<VorPathUserConsole>(parent)),
      workspace_(std::make_unique<DesignWinPathWorkspace>(parent)) {}

SequinToolBar::~SequinToolBar() = default;

AutoBoringToolBar::AutoBoringToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth,
                                     int buttonHeight)
    : BasicToolBar(parent, caption, kAutoBoring.getSmallId(), kAutoBoring.getLargeId(), x, y, buttonWidth,
                   buttonHeight),
      console_(std::make_unique<VorPathUserConsole>(parent)),
      workspace_(std::make_unique<DesignWinPathWorkspace>(parent)) {}

AutoBoringToolBar::~AutoBoringToolBar() = default;

ArtToolsToolBar::ArtToolsToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth,
                                 int buttonHeight)
    : BasicToolBar(parent, caption, kArtTools.getSmallId(), kArtTools.getLargeId(), x, y, buttonWidth, buttonHeight) {}
