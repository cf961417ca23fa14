/*
 * Turns drawn outlines into one undoable command that creates a path segment. Events go to the
 * entry engine until a path is completed or the user ends the entry; the engine's paths are then
 * queued and, unless more are awaited, built into a segment together. The command waits in
 * pending_ until makeCommand hands it over or cleanup logs it as the tool is left. Cleanup can
 * convert only while window_ is set, which each handled event and setActiveWindow do. Without an
 * engine, events are refused and nothing is queued or built.
 */
#include "pathtools/PathSegTool.h"
#include "althrom/ThreadPalette.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PToolWin.h"
#include "designwin/DesignWin.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PCanvas.h"
#include "designwin/VorPathUserConsole.h"
#include "designwin/WindowKind.h"
#include "editcmds/CompoundPathCombineCmd.h"
#include "fosmere/GDeviceSimplePathDrawer.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "jorlane/StitchClient.h"
#include "kestrow/GContext.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/IToolRegistry.h"
#include "pathtools/CreateSimplePathCommand.h"
#include "pathtools/PathSegCreator.h"
#include "pathtools/SPEntryTool.h"

namespace {
// These are Windows virtual-key codes; 37 to 40 are the four arrow keys, which lets onKeyDown test
// them as one range.
constexpr int kKeyBackspace = 8, kKeySpace = 32, kKeyF3 = 114;
constexpr int kKeyLeft = 37, kKeyDown = 40;
constexpr int kCommandIndexReset = 12;
// combineKindWith tests the same tool types as the plain numbers 9 and 4, so a change here has to
// be made there too.
constexpr int kArtworkToolType = 9;
constexpr int kTatamiToolType = 4;
constexpr int kPenPrompt = 1831;  // "Pen Tool Artwork"

}  // namespace

// queueing_ keeps its default of 1 here, so finishPath queues paths. resetEntry runs before the
// engine exists and relies on its own null test.
PathSegTool::PathSegTool(VorPathUserConsole* console, DesignWinPathWorkspace* workspace, StitchClientFactory* factory,
                         int multiPath, StitchClientPostProcessFactory* postProcess, int straightOnly, int rightClick,
                         int keepCommand, int keepCommand2, int noAngleConstraint)
    : console_(console),
      workspace_(workspace),
      factory_(factory),
      postProcess_(postProcess),
      multiPath_(multiPath),
      straightOnly_(straightOnly),
      rightClick_(rightClick),
      keep1_(keepCommand),
      keep2_(keepCommand2),
      noAngle_(noAngleConstraint) {
    bindKeys();
    resetEntry();
    // The tool's own client, on an empty path, answers the settings new
    // segments take and the stitch type the tool makes.
    clientPath_ = std::make_unique<StitchClientPath>();
    // The client is made on clientPath_, which is declared before ownClient_ and is therefore
    // destroyed after it. Keep that order of the members.
    if (factory) ownClient_.reset(factory->createClient(*clientPath_));
    // A null factory, or one that makes no client, leaves the tool without an engine, and the
    // other methods test for that.
    if (ownClient_)
        engine_ = std::make_unique<SPEntryTool>(console, workspace, straightOnly, 1, rightClick, noAngleConstraint);
}

// With queueing_ at 0, finishPath only switches the engine's mode and back. No own client is made
// from the factory, yet the engine is created regardless.
PathSegTool::PathSegTool(VorPathUserConsole* console, DesignWinPathWorkspace* workspace, StitchClientFactory* factory,
                         StitchClientPostProcessFactory* postProcess, int rightClick)
    : console_(console),
      workspace_(workspace),
      factory_(factory),
      postProcess_(postProcess),
      multiPath_(0),
      straightOnly_(0),
      rightClick_(rightClick),
      keep1_(0),
      keep2_(0),
      noAngle_(0),
      queueing_(0) {
    bindKeys();
    resetEntry();
    engine_ = std::make_unique<SPEntryTool>(console, workspace, 0, 0, rightClick, 0);
}

PathSegTool::~PathSegTool() { delete pending_; }

void PathSegTool::getAllSettingList(PList<PSetting*>& list) {
    // Comparing lengths shows whether the own client added a setting, even when the caller's list
    // already had entries. If it added none, or there is no client, the thread setting stands in.
    const int before = list.length();
    if (ownClient_) ownClient_->getSettingList(list);
    if (list.length() > before) return;
    // The bag is filled on first use only, so later calls give out the same setting object and a
    // thread chosen in it is kept.
    if (threadOnly_.getSettings().length() == 0)
        threadOnly_.add(new ThreadSetting(&gSegmentColor, ThreadIdentifier{1}));
    for (PSetting* s : threadOnly_.getSettings()) list.add(s);
}

int PathSegTool::getEnteredLocationTriples(std::vector<SimplePathLocationTriple>& list) const {
    if (!engine_) return 0;
    return engine_->getLocationTriples(list);
}

void PathSegTool::setRightClickMode(int mode) {
    rightClick_ = mode;
    if (engine_) engine_->setRightClickMode(mode);
}

PCommand* PathSegTool::makeCommand(PEvent&) {
    PCommand* c = pending_;
    // Clearing the pointer passes ownership to the caller; otherwise the destructor or cleanup
    // would delete a command already in use.
    pending_ = nullptr;
    return c;
}

void PathSegTool::bindKeys() { keys_ = EntryKeys::standard(straightOnly_ ? 0 : 1); }

// Leaves pending_ and the points held by the engine alone; abandonEntry clears both itself before
// calling this.
void PathSegTool::resetEntry() {
    finished_ = 0;
    queue_.clear();
    window_ = nullptr;
    if (engine_) engine_->setKeepCapture(0);
}

void PathSegTool::abandonEntry() {
    // The window the entry was made in is closing: the paths queued for
    // Space go with the one half entered, and so does a command not yet
    // taken. Kept, they would become a segment of the closed window the
    // next time the tool is left.
    if (engine_) engine_->reset();
    delete pending_;
    pending_ = nullptr;
    resetEntry();
}

void PathSegTool::setActiveWindow(PWindowObject* w) {
    auto* d = dynamic_cast<DozWin*>(w);
    // A null window or one that is not an outline window leaves window_ null, and cleanup then has
    // nothing to convert.
    window_ = d && isOutlineWindow(d) ? d : nullptr;
}

void PathSegTool::queueEnteredPaths(DozWin* window) {
    if (!engine_) return;
    // The engine gives one command per call and null when it has no more. Each is owned at once,
    // so that skipping a path without triples also deletes its command.
    while (CreateSimplePathCommand* c = engine_->createPathCommand(window)) {
        std::unique_ptr<CreateSimplePathCommand> command(c);
        if (command->getNumTriples() < 1) continue;
        queue_.push_back(std::move(command));
        engine_->setKeepCapture(1);
    }
}

namespace {
// How a new segment of the tool type combines with the one selected path
// segment while Alt is held: the combine kind, or 0 for none.
int combineKindWith(const PathSeg& selected, toolType type) {
    // The kind is nonzero only when the selected segment's type and the new type agree: a tatami
    // segment with type 4 gives 3, but with type 8 it gives 0 and the new segment stays separate.
    if (selected.isArtworkSeg() && type == 9) return 1;
    if (selected.isTatamiSeg() && type == 4) return 3;
    if (selected.isRunSeg() && type == 8) return 4;
    if (selected.isSteilSeg() && type == 2) return 5;
    if (selected.isComplexSeg() && type == 1) return 6;
    return 0;
}
}  // namespace

void PathSegTool::applyTracedColour(DozWin* window) {
    GColor colour;
    if (!engine_ || !engine_->takeTracedColour(colour) || !window) return;
    // New segments go on the needle after the current one: the needle of the
    // palette's nearest colour becomes the next.
    ThreadPalette* palette = window->getThreadPalette();
    // Without a palette the entry is -1, and a negative entry leaves the current needle unchanged.
    const int entry = palette ? palette->matchColor(colour.getColorRef(), 255) : -1;
    if (entry >= 0) window->setCurrentNeedle(entry);
}

void PathSegTool::buildSegmentCommand(DozWin* window, GenericSegDesign& design) {
    if (queue_.empty() || !engine_ || !window) return;
    toolType type = 0;
    getToolType(type);
    // The own client's type decides whose registered settings are used, except that tool type 4
    // stands even if its client maps to another type.
    if (type != kTatamiToolType && ownClient_) type = toolTypeOfClientType(ownClient_->getClientType());
    const PList<PSetting*>* registered = PathSegGlobals::theTTSettingListRegistry.getSettingList(type);
    if (!registered) return;
    // The returns above leave the queue untouched. From here the path commands are released from
    // it and belong to the creator, so a failure below must delete the creator and not the paths.
    std::list<CreateSimplePathCommand*> paths;
    for (auto& c : queue_) paths.push_back(c.release());
    queue_.clear();
    auto* segment = new PathSeg;
    auto* creator = new PathSegCreator(window, segment, registered, paths, factory_, postProcess_, 0);
    if (!creator->getStitchClient()) {
        delete creator;  // the segment and the path commands go with it
        return;
    }
    auto* meta = new PMetaCmd(window);
    meta->addCommand(PHandle<PCommand>(creator));
    // Alt with one selected path segment of the same kind: the new segment
    // joins it as one compound path, and both end up selected.
    PSelection* selection = window->getSelection(0);
    // A negative GetKeyState means the key is down. The combine command is added after the creator
    // because it works on the segment that the creator brings in.
    if (selection && GetKeyState(VK_MENU) < 0 && selection->getNumSegments() == 1)
        if (auto* selected = dynamic_cast<PathSeg*>(selection->getSegment(0)))
            if (const int kind = combineKindWith(*selected, type)) {
                PSelection both;
                both.add(selected);
                both.add(segment);
                meta->addCommand(PHandle<PCommand>(
                    new CompoundPathCombineCmd(window, dynamic_cast<PDesign*>(&design), &both, kind)));
                window->setAddToSelection(1);
            }
    pending_ = meta;
    // Either keep flag preserves the command settings. With both at 0, the matching registered
    // settings return to index 12 after a successful build, so a command chosen for one segment
    // does not carry over to the next.
    if (!keep1_ && !keep2_)
        for (PSetting* s : PSetBag(*registered).getSettingsMatching(&gCommand)) s->setSelectedInd(kCommandIndexReset);
}

void PathSegTool::finishPath(PEvent& e, DozWin* window, int createNow, GenericSegDesign* design) {
    if (!engine_) return;
    const int mode = engine_->getMode();
    int ignored = 0;
    // Changing the mode makes the engine commit the path in progress, so this must come before the
    // paths are queued. The user's mode is put back on both ways out.
    engine_->setMode(straightOnly_ ? SPEntryTool::Straight : SPEntryTool::Bezier, e, ignored);
    if (!queueing_) {
        engine_->setMode(mode, e, ignored);
        return;
    }
    queueEnteredPaths(window);
    if (createNow && design) {
        buildSegmentCommand(window, *design);
        // The queue is emptied even if no command could be built, so those paths cannot slip into
        // a later segment. With createNow at 0 this block is skipped and the paths stay queued.
        std::list<std::unique_ptr<CreateSimplePathCommand>> none;
        queue_.swap(none);
        finished_ = 0;
        window_ = nullptr;
        engine_->setKeepCapture(0);
        if (pending_) finished_ = 1;
    }
    engine_->setMode(mode, e, ignored);
}

// The order of the tests matters: the keys handled first never reach the key bindings. Escape is
// taken only while traced paths exist and otherwise goes on to them.
int PathSegTool::onKeyDown(PEvent& e, int& produce, DozWin* window, GenericSegDesign* design) {
    if (!engine_) return 1;
    const int key = e.getVirtualKey();
    int complete = 0;
    if (key == kKeyF3) {
        engine_->setConnectMode(1);
        return 1;
    }
    if (key == kKeyBackspace) {
        engine_->removeLastPoint();
        if (workspace_) workspace_->refreshWindow(e);
        return 1;
    }
    if (key >= kKeyLeft && key <= kKeyDown) {
        if (workspace_) workspace_->refreshWindow(e);
        return 1;
    }
    // produce is set even when the queue was empty and no command was built; makeCommand then
    // returns null.
    if (key == kKeySpace) {
        finishPath(e, window, 1, design);
        produce = 1;
        return 1;
    }
    if (key == VK_ESCAPE && engine_->numTracedPaths() > 0) {
        engine_->dropTracedPaths();
        if (workspace_) workspace_->refreshWindow(e);
        return 1;
    }
    if (key == 'Q') {
        // Q turns outline tracing of the backdrop on and off, Shift+Q centre lines.
        engine_->toggleTrace(PKeyboardEvent(e).isShiftKeyDown() ? SPEntryTool::TraceCentreLines
                                                                : SPEntryTool::TraceOutlines);
        return 1;
    }
    if (keys_.apply(*engine_, workspace_, e, key, rightClick_, complete) == EntryKeys::FinishByKey) {
        finishPath(e, window, 1, design);
        produce = 1;
        return 1;
    }
    // In a multi-path tool a completed path is only queued and produce stays as it was. Two
    // outlines completed this way and then Space give one segment made from both.
    if (complete) {
        finishPath(e, window, multiPath_ ? 0 : 1, design);
        if (!multiPath_) produce = 1;
    }
    return 1;
}

int PathSegTool::isToolBusy() { return engine_ && engine_->numTracedPaths() > 0 ? 1 : PunchTool::isToolBusy(); }

int PathSegTool::onKeyUp(PEvent& e) {
    if (engine_ && e.getVirtualKey() == kKeyF3) engine_->setConnectMode(0);
    return 1;
}

int PathSegTool::processEvent(PEvent& e, int& produce) {
    if (!engine_) return 0;
    DozWin* window = getEventDozWin(e);
    if (!window) return 0;
    // Remembered so that cleanup, which gets no event, knows where to put unfinished paths.
    window_ = window;
    GenericSegDesign* design = window->getGenericSegDesign();
    if (!design) return 0;
    int answer = 1;
    switch (e.getMessage()) {
    case WM_KEYDOWN: answer = onKeyDown(e, produce, window, design); break;
    case WM_KEYUP: answer = onKeyUp(e); break;
    case WM_RBUTTONUP:
    case 0x605:
        // With right-click mode off, the right button ends the entry. With it on, the event falls
        // through to the engine and the middle button ends the entry instead.
        if (!rightClick_) {
            finishPath(e, window, 1, design);
            produce = 1;
            break;
        }
        [[fallthrough]];
    default: {
        if (e.getMessage() == 0x610) return 0;
        if (e.getMessage() == WM_MBUTTONUP || e.getMessage() == 0x608) {
            if (rightClick_) {
                finishPath(e, window, 1, design);
                produce = 1;
            }
            break;
        }
        int complete = 0;
        answer = engine_->processEvent(e, complete);
        // The needle is set before finishPath runs, so a path completed by this same event is
        // built with the traced colour's needle already current.
        applyTracedColour(window);
        if (complete) {
            finishPath(e, window, multiPath_ ? 0 : 1, design);
            if (!multiPath_) produce = 1;
            answer = 1;
        }
        break;
    }
    }
    // The engine may hold the mouse for queued paths; once the entry has ended the canvas has to
    // let go of it.
    if (produce)
        if (PWindowObject* canvas = window->getCanvas()) canvas->releaseMouseCapture();
    return answer;
}

int PathSegTool::paintEvent(GContext& gc) {
    DozWin* window = getContextDozWin(gc);
    if (!window) return 0;
    const float* extent = window->getViewExtent();
    // The middle two values change places: an extent of 0, 100, 0, 50 is passed on as 0, 0, 100,
    // 50.
    gc.setWindow(extent[0], extent[2], extent[1], extent[3]);
    GDeviceSimplePathDrawer drawer(gc, 0);
    for (auto& c : queue_) {
        if (!c->getSimplePath()) continue;
        // The command is carried out only for the drawing and undone straight after, so painting
        // leaves no queued path in place. Keep the two calls paired.
        c->execute();
        drawer.xorDrawPath(*c->getSimplePath());
        c->undo();
    }
    if (engine_) engine_->paintEvent(gc, 1);
    return 1;
}

void PathSegTool::cleanup(int reason) {
    // Leaving the tool converts what is queued or still entered, also after
    // a finish: nothing the user entered is dropped.
    if (reason == 1 && window_) {
        if (PWindowObject* canvas = window_->getCanvas()) canvas->releaseMouseCapture();
        GenericSegDesign* design = window_->getGenericSegDesign();
        IToolApp* app = getToolApp();
        auto* canvas = dynamic_cast<PToolWin*>(window_->getCanvas());
        // While the lettering tool is current, its points are not outlines.
        IToolRegistry* tools = getToolRegistry();
        const bool lettering = app && tools && tools->getTextTool() && app->getCurrentTool() == tools->getTextTool();
        if (design && app && canvas && !lettering) {
            // A waiting command is logged first because buildSegmentCommand overwrites pending_.
            // Setting pending_ to null after each log keeps the delete below from reaching a
            // command already handed over.
            if (pending_) app->logCommand(canvas, pending_);
            pending_ = nullptr;
            queueEnteredPaths(window_);
            buildSegmentCommand(window_, *design);
            if (pending_) app->logCommand(canvas, pending_);
            pending_ = nullptr;
        }
    }
    // From here on everything runs for any reason, and whatever was not converted above is deleted
    // with the queue.
    bindKeys();
    finished_ = 0;
    queue_.clear();
    window_ = nullptr;
    delete pending_;
    pending_ = nullptr;
}

int PathSegTool::beforeActivation() {
    DozWin* active = getActiveDozWin();
    // A refusal returns before anything is changed, so the queue and a waiting command survive it.
    if (!active || !isOutlineWindow(active) || !active->getDozRibbon()) return 0;
    if (engine_) {
        engine_->chooseInitialMode();
        engine_->setKeepCapture(0);
    }
    bindKeys();
    finished_ = 0;
    queue_.clear();
    window_ = nullptr;
    delete pending_;
    pending_ = nullptr;
    // The prompt names what the tool makes: the artwork pen by its own name
    // (up to a bracket), any other tool by its stitch type's.
    toolType type = 0;
    getToolType(type);
    if (ownClient_) type = ownClient_->getClientType();
    PString prompt;
    if (ownClient_ && type == kArtworkToolType) {
        std::string text = getStringResManager()->get(kPenPrompt).str();
        // Outer blanks and the bracketed part are cut: "  Pen Tool Artwork (P)" loses two blanks,
        // is cut at position 17 and ends as "Pen Tool Artwork". A bracket at position 0 is kept,
        // as cutting there would leave no prompt.
        const size_t start = text.find_first_not_of(' ');
        text = start == std::string::npos ? std::string() : text.substr(start);
        const size_t bracket = text.find('(');
        if (bracket != std::string::npos && bracket > 0) text = text.substr(0, bracket);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        prompt = text.c_str();
    } else if (ownClient_) {
        prompt = PathSegStitchClientTypes::getClientName(StitchClientType(type));
    }
    if (ownClient_) {
        statusln(prompt.c_str(), 2);
        clearStatusLine(1);
    }
    int answer = PunchTool::beforeActivation();
    if (DozWin* w = getActiveDozWin()) {
        // The markers go on whatever the base class answered; afterActivation is the counterpart
        // that turns them off.
        w->setStitchClientMarkerMode(1);
        w->redrawSelectionBox(1);
    }
    return answer;
}

void PathSegTool::afterActivation() {
    PunchTool::afterActivation();
    // The window is asked for anew, since cleanup clears window_; with no active window the
    // markers are not touched.
    if (DozWin* w = getActiveDozWin()) {
        // The carving tools leave stitches that their new outlines change.
        toolType type = 0;
        getToolType(type);
        if (type == 10 || type == 11) w->regenerateStitches(0);
        w->setStitchClientMarkerMode(0);
        w->redrawSelectionBox(1);
    }
}
