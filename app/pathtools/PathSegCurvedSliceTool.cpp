/*
 * Collects a curve in a point-entry engine and turns the finished curve into one slice command for
 * the selected path segment. Events and repaints both compare the window's selection with the last
 * one seen; a different one rebuilds the engine and decides anew whether slicing applies and in
 * which mode. Finishing takes two steps: the engine's paths move into a queue, then the front one
 * becomes the pending command. That command waits in the tool until makeCommand hands it over, or
 * until the next finish or activation deletes it.
 */
#include "pathtools/PathSegCurvedSliceTool.h"
#include "corvane/PToolWin.h"
#include "designwin/PCanvas.h"
#include "editcmds/CurvedSliceCmd.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/GContext.h"
#include "kestrow/PCursor.h"
#include "kestrow/PInputEvent.h"
#include "ostrane/ostrane.h"
#include "outlinewin/UnifiedWindow.h"
#include "pathtools/CreateSimplePathCommand.h"
#include "pathtools/SPEntryTool.h"

namespace {

constexpr int kCurveKeyBackspace = 8, kCurveKeyF3 = 114;
constexpr int kCurveNoEntryCursor = 32648;
constexpr int kCurveArtworkType = 9;

// The stitch types a curve can slice: complex fill, steil, applique, run,
// artwork and cross-stitch fill.
bool sliceable(int type) {
    for (int t : {1, 2, 3, 8, 9, 18})
        if (t == type) return true;
    return false;
}

void curveNoEntry(PWindowObject* w) {
    if (w) PCursor(MAKEINTRESOURCE(kCurveNoEntryCursor)).set(w);
}

// The active design window when it is a unified one.
UnifiedWindow* activeUnifiedWindow() { return dynamic_cast<UnifiedWindow*>(getActiveDozWin()); }

}  // namespace

PathSegCurvedSliceTool::PathSegCurvedSliceTool(PathUserConsole* console, PathUserWorkspace* workspace,
                                               int rightClickMode)
    : DozWinTool(0), console_(console), workspace_(workspace), rightClick_(rightClickMode) {
    bindKeys();
    reset();
}

PathSegCurvedSliceTool::~PathSegCurvedSliceTool() { delete pending_; }

// Handing the command over clears pending_, so the destructor no longer deletes it and a second
// call returns null until another curve is finished.
PCommand* PathSegCurvedSliceTool::makeCommand(PEvent&) {
    PCommand* c = pending_;
    pending_ = nullptr;
    return c;
}

void PathSegCurvedSliceTool::bindKeys() {}

// Leaves pending_ alone, so a finished command that has not been fetched survives a change of
// selection. The engine is replaced, so a pointer taken from getEngine before the call is no
// longer valid.
void PathSegCurvedSliceTool::reset() {
    entering_ = 0;
    sliceMode_ = 0;
    segment_ = nullptr;
    engine_ = std::make_unique<SPEntryTool>(console_, workspace_, 0, 0, rightClick_, 0);
    queue_.clear();
    lastSelection_ = nullptr;
    clearStatusLine(0);
}

void PathSegCurvedSliceTool::abandonEntry() {
    if (engine_) engine_->reset();
}

void PathSegCurvedSliceTool::setRightClickMode(int mode) {
    rightClick_ = mode;
    if (engine_) engine_->setRightClickMode(mode);
}

// segment_ and lastSelection_ come from the window being left, so they are dropped before the base
// class switches over.
void PathSegCurvedSliceTool::setActiveWindow(PWindowObject* w) {
    cleanup(0);
    PTool::setActiveWindow(w);
}

int PathSegCurvedSliceTool::beforeActivation() {
    UnifiedWindow* window = activeUnifiedWindow();
    if (!window) return 1;
    bindKeys();
    entering_ = 0;
    queue_.clear();
    window_ = nullptr;
    // A command nobody fetched during an earlier activation would otherwise be handed out in this
    // one.
    delete pending_;
    pending_ = nullptr;
    clearStatusLine(1);
    const int answer = DozWinTool::beforeActivation();
    window->setStitchClientMarkerMode(1);
    if (PCanvas* canvas = window->getCanvas()) canvas->repaint(0);
    return answer;
}

void PathSegCurvedSliceTool::afterActivation() {
    UnifiedWindow* window = activeUnifiedWindow();
    if (!window) return;
    PTool::afterActivation();
    if (window_)
        if (PWindowObject* canvas = window_->getCanvas()) canvas->releaseMouseCapture();
    queue_.clear();
    window->setStitchClientMarkerMode(0);
    if (PCanvas* canvas = window->getCanvas()) canvas->repaint(0);
}

void PathSegCurvedSliceTool::checkSelection(UnifiedWindow& window) {
    std::vector<PathSeg*> paths;
    if (lastSelection_)
        for (GenericSegment* s : lastSelection_->getSegments())
            if (auto* p = dynamic_cast<PathSeg*>(s)) paths.push_back(p);
    // With none or several path segments, sliceMode_ keeps the 0 that reset gave it, and
    // processEvent then turns events away before they reach the engine.
    if (paths.size() != 1) {
        curveNoEntry(window.getCanvas());
        return;
    }
    segment_ = paths.front();
    if (entering_) return;
    if (segment_->getStitchClients().length() != 1 || !sliceable(segment_->getStitchClientType())) {
        curveNoEntry(window.getCanvas());
        return;
    }
    // Type 9 gives mode 1 and the other sliceable types mode 2; type 3, for example, ends up as a
    // flag of 0 in makeSliceCommand.
    sliceMode_ = segment_->getStitchClientType() == kCurveArtworkType ? 1 : 2;
}

void PathSegCurvedSliceTool::finishCurve(PEvent& e) {
    if (!engine_) return;
    const int mode = engine_->getMode();
    int ignored = 0;
    // The engine is in Bezier mode while its paths are pulled out; the mode the user was drawing
    // in is put back afterwards.
    engine_->setMode(SPEntryTool::Bezier, e, ignored);
    while (CreateSimplePathCommand* c = engine_->createPathCommand(window_)) {
        std::unique_ptr<CreateSimplePathCommand> command(c);
        // The unique_ptr already owns the command, so one without triples is deleted when it is
        // skipped.
        if (command->getNumTriples() < 1) continue;
        queue_.push_back(std::move(command));
    }
    engine_->setMode(mode, e, ignored);
}

void PathSegCurvedSliceTool::makeSliceCommand(UnifiedWindow& window) {
    // The earlier command goes before the checks, so a finish that yields no curve leaves
    // makeCommand with null instead of the previous slice.
    delete pending_;
    pending_ = nullptr;
    if (queue_.empty() || !segment_) return;
    // The command keeps a copy of the curve: the queue's paths go with it.
    CreateSimplePathCommand& first = *queue_.front();
    // The path is asked for after execute has succeeded. One finish slices along the front path;
    // further paths in the queue are discarded by the clear below.
    if (first.execute() && first.getSimplePath())
        pending_ = new CurvedSliceCmd(&window, segment_, PHashablePointer<SimplePath>(first.getSimplePath()),
                                      sliceMode_ == 1 ? 1 : 0);
    queue_.clear();
}

int PathSegCurvedSliceTool::onKeyDown(PEvent& e, int& produce) {
    if (!engine_) return 1;
    const int key = e.getVirtualKey();
    int complete = 0;
    if (key == kCurveKeyF3) {
        engine_->setConnectMode(1);
        return 1;
    }
    if (key == kCurveKeyBackspace) {
        engine_->removeLastPoint();
        if (workspace_) workspace_->refreshWindow(e);
        return 1;
    }
    // A key can finish the curve through the FinishByKey answer or through the complete flag. Both
    // ways fill the queue and set produce, and processEvent then builds the command.
    if (keys_.apply(*engine_, workspace_, e, key, rightClick_, complete) == EntryKeys::FinishByKey) {
        finishCurve(e);
        produce = 1;
        return 1;
    }
    if (complete) {
        finishCurve(e);
        produce = 1;
    }
    return 1;
}

int PathSegCurvedSliceTool::onKeyUp(PEvent& e) {
    if (!engine_) return 0;
    const int key = e.getVirtualKey();
    if (key == kCurveKeyF3) {
        // The connect mode lasts while F3 is held: key down turns it on, letting go turns it off.
        engine_->setConnectMode(0);
    } else if (key == 'S') {
        // Letting S go leaves the tool for the default one.
        cleanup(1);
        if (IToolApp* app = getToolApp())
            if (PTool* def = app->getDefaultTool()) app->setCurrentTool(def);
    }
    return 1;
}

int PathSegCurvedSliceTool::processEvent(PEvent& e, int& produce) {
    if (!engine_) return 0;
    UnifiedWindow* window = getEventUnifiedWindow(e);
    if (!window) return 0;
    window_ = window;
    PSelection* selection = window->getSelection(0);
    if (!selection || selection->getSegments().isEmpty()) {
        curveNoEntry(e.getWindow());
        return 0;
    }
    if (selection != lastSelection_) {
        reset();
        window_ = window;
        // Stored after reset, which clears it, and before checkSelection, which reads the segments
        // from it.
        lastSelection_ = selection;
        checkSelection(*window);
    }
    if (sliceMode_ == 0) {
        curveNoEntry(e.getWindow());
        return 1;
    }
    if (!window->getUnifiedDesign()) return 0;
    int answer = 1;
    entering_ = 1;
    switch (e.getMessage()) {
    case WM_KEYDOWN: answer = onKeyDown(e, produce); break;
    case WM_KEYUP: answer = onKeyUp(e); break;
    case WM_RBUTTONUP:
    case 0x605:
        // The right-click mode decides which button finishes. With it off, releasing the right
        // button does; with it on, that event goes on to the engine and releasing the middle
        // button finishes instead.
        if (!rightClick_) {
            finishCurve(e);
            produce = 1;
            break;
        }
        [[fallthrough]];
    default: {
        if (e.getMessage() == WM_MBUTTONUP || e.getMessage() == 0x608) {
            if (rightClick_) {
                finishCurve(e);
                produce = 1;
            }
            break;
        }
        int complete = 0;
        answer = engine_->processEvent(e, complete);
        if (complete) {
            finishCurve(e);
            produce = 1;
            answer = 1;
        }
        break;
    }
    }
    // Finishing by key, by button or by the engine itself meets here, after the switch, so the
    // command is built in one place.
    if (produce && window_) {
        makeSliceCommand(*window_);
        if (PWindowObject* canvas = window_->getCanvas()) canvas->releaseMouseCapture();
    }
    return answer;
}

int PathSegCurvedSliceTool::paintEvent(GContext& gc) {
    UnifiedWindow* window = getContextUnifiedWindow(gc);
    if (!window) return 0;
    PSelection* selection = window->getSelection(0);
    if (!selection || selection->getSegments().isEmpty()) {
        curveNoEntry(window->getCanvas());
        return 0;
    }
    window_ = window;
    // A repaint can be the first to see a new selection; without this check the engine would draw
    // a curve begun for the previous one.
    if (selection != lastSelection_) {
        reset();
        window_ = window;
        lastSelection_ = selection;
        checkSelection(*window);
    }
    const float* extent = window->getViewExtent();
    gc.setWindow(extent[0], extent[2], extent[1], extent[3]);
    if (engine_) engine_->paintEvent(gc, 1);
    return 1;
}
