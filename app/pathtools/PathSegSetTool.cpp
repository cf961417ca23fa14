/*
 * Runs the press, drag and release shared by the tools that place one point on a stitch client's
 * path; derived tools supply the cursor, prompt, client test, mark and action. Activation picks
 * the segment, the first client the derived tool accepts, and the path. Presses and moves then
 * slide point_ along that path, and the release wraps the derived tool's action in a command that
 * waits in pending_ for makeCommand. The mark is drawn in XOR, so it must be drawn again at the
 * same point_ to vanish before the point changes.
 */
#include "pathtools/PathSegSetTool.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PCanvas.h"
#include "designwin/WindowKind.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "kestrow/GDevice.h"
#include "kestrow/PCursor.h"
#include "kestrow/PEvent.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include <vector>

namespace {
constexpr UINT kSetMoved = 0x601, kSetLeftDown = 0x602, kSetLeftUp = 0x603, kSetSecondUp = 0x605, kSetThirdUp = 0x608;
constexpr int kSetKeySpace = 32, kSetKeyEnter = 13;
// The marker mode in which the window shows the stitch types' points.
constexpr int kPointMarkers = 2;
}  // namespace

PathSegSetTool::PathSegSetTool(int finishMode) : DozWinTool(0), finishMode_(finishMode) {}

PathSegSetTool::~PathSegSetTool() { delete pending_; }

// The caller becomes the owner; a second call returns null, and the destructor has nothing left to
// delete.
PCommand* PathSegSetTool::makeCommand(PEvent&) {
    PCommand* c = pending_;
    pending_ = nullptr;
    return c;
}

// An empty path_ tells processEvent that there is nothing to work on. An uncollected command is
// deleted too, while client_ is left as it is.
void PathSegSetTool::resetPick() {
    pressed_ = 0;
    path_.reset();
    segment_ = nullptr;
    delete pending_;
    pending_ = nullptr;
    markDrawn_ = 0;
    clearStatusLine(0);
}

void PathSegSetTool::setActiveWindow(PWindowObject* w) {
    resetPick();
    DozWinTool::setActiveWindow(w);
}

// The answer is 1 even when nothing could be picked: the tool then becomes active and ends itself
// at its first event.
int PathSegSetTool::beforeActivation() {
    resetPick();
    pickedAtActivation_ = 0;
    DozWin* window = getActiveDozWin();
    if (!window || !isOutlineWindow(window)) return 1;
    window_ = window;
    PSelection* selection = window->getSelection(0);
    std::vector<PathSeg*> paths;
    if (selection)
        for (GenericSegment* s : selection->getSegments())
            if (auto* p = dynamic_cast<PathSeg*>(s)) paths.push_back(p);
    if (paths.size() != 1) return 1;
    segment_ = paths.front();
    pickedAtActivation_ = 1;
    std::unique_ptr<StitchClientPath> path = segment_->getStitchClientPath();
    client_ = PHashablePointer<StitchClientBase>();
    if (path)
        for (const auto& c : segment_->getStitchClients())
            if (c.get() && acceptsStitchClient(*c, *path)) {
                // The first accepted client in the segment's order gets the point; later ones are
                // not asked.
                client_ = c;
                break;
            }
    if (!client_.get()) return 1;
    // Picked before the window repaints: the repaint's own events reach the
    // tool, which without a path would end at once.
    path_ = std::move(path);
    cursor_ = getToolCursor();
    cursorAsked_ = 1;
    if (cursor_) statusText_ = getStatusText();
    if (window->getStitchClientMarkerMode() != kPointMarkers) {
        window->setStitchClientMarkerMode(kPointMarkers);
        if (PCanvas* canvas = window->getCanvas()) canvas->repaint(0);
    }
    if (cursor_)
        if (PCanvas* canvas = window->getCanvas()) cursor_->set(canvas);
    return 1;
}

void PathSegSetTool::afterActivation() {
    pickedAtActivation_ = 0;
    resetPick();
}

// point_ and position_ change together or not at all, so when the path yields nothing both keep
// describing the last good spot.
void PathSegSetTool::pickAt(PEvent& e, DozWin& window) {
    const DPoint at = window.getPathWorkspace() ? window.getPathWorkspace()->getEventPoint(e) : eventPoint(e);
    StitchClientPathPosition pos;
    DPoint on = at;
    if (path_ && path_->getNearestPosition(at, pos) == 0 && path_->locatePosition(pos, on) == 0) {
        position_ = pos;
        point_ = on;
    }
}

void PathSegSetTool::buttonDown(PEvent& e, DozWin& window) {
    // A second press during a drag is ignored, since drawing the mark again at the same point
    // would erase it.
    if (pressed_) return;
    // There is no distance limit: a press anywhere in the window is taken to the path.
    pickAt(e, window);
    DozWinGC gc(&window);
    drawPointFeedback(gc);
    markDrawn_ = 1;
    pressed_ = 1;
}

void PathSegSetTool::buttonMove(PEvent& e, DozWin& window) {
    statusln(statusText_.c_str(), 2);
    if (cursor_)
        if (PCanvas* canvas = window.getCanvas()) cursor_->set(canvas);
    if (!pressed_) return;
    DozWinGC gc(&window);
    // The mark is erased at the old point_ before pickAt moves it.
    if (markDrawn_) drawPointFeedback(gc);
    pickAt(e, window);
    drawPointFeedback(gc);
    markDrawn_ = 1;
}

// The release's own position is not read; the point is the one fixed by the last press or move.
void PathSegSetTool::buttonUp(PEvent&, DozWin& window, int& done) {
    if (!pressed_) return;
    pressed_ = 0;
    done = 1;
    if (markDrawn_) {
        // The mark goes before the command changes the picture.
        DozWinGC gc(&window);
        drawPointFeedback(gc);
        markDrawn_ = 0;
    }
    PCommand* command = nullptr;
    if (segment_ && client_.get())
        command = new PathSegStitchClientActionCommand(window, *segment_, *client_, makePointAction(position_, point_),
                                                       1, 0, 0, 0);
    // The command is built before this reset, which clears segment_, and stored after it, because
    // the reset deletes whatever pending_ holds.
    resetPick();
    pending_ = command;
    if (command)
        if (PCanvas* canvas = window.getCanvas()) canvas->repaint(0);
}

int PathSegSetTool::processEvent(PEvent& e, int& done) {
    if (!path_) {
        // A pick that was made and then dropped, as after a release or the S key, leaves later
        // events unhandled instead of reporting the end again.
        if (pickedAtActivation_ && !segment_) return 0;
        // Nothing to work on: the tool ends at its first event.
        done = 1;
        return 1;
    }
    if (!cursorAsked_) {
        cursor_ = getToolCursor();
        cursorAsked_ = 1;
    }
    DozWin* window = getEventDozWin(e);
    if (!window) return 0;
    window_ = window;
    switch (e.getMessage()) {
    case WM_MOUSEMOVE:
    case kSetMoved: buttonMove(e, *window); return 1;
    case WM_LBUTTONDOWN:
    case kSetLeftDown: buttonDown(e, *window); return 1;
    case WM_LBUTTONUP:
    case kSetLeftUp: buttonUp(e, *window, done); return 1;
    case WM_KEYDOWN: {
        const int key = e.getVirtualKey();
        if (key == kSetKeySpace) {
            done = 2;
        } else if (key == 'S') {
            cleanup(0);
            if (IToolApp* app = getToolApp())
                if (PTool* def = app->getDefaultTool()) app->setCurrentTool(def);
        } else if (key == kSetKeyEnter && finishMode_) {
            done = 1;
        }
        return 1;
    }
    case kSetSecondUp:
        // The second button ends the tool only between drags and only with finishMode_ off; with
        // it on, the third button or Enter ends it.
        if (!pressed_ && !finishMode_) done = 1;
        return 1;
    case kSetThirdUp:
        if (finishMode_) done = 1;
        return 1;
    default: return 0;
    }
}

int PathSegSetTool::paintEvent(GContext& gc) {
    DozWin* window = getContextDozWin(gc);
    if (!window) return 0;
    // The repaint has removed the mark, so it is drawn afresh; markDrawn_ stays set and the next
    // move erases it.
    if (pressed_ && markDrawn_) {
        const float* extent = window->getViewExtent();
        gc.setWindow(extent[0], extent[2], extent[1], extent[3]);
        drawPointFeedback(gc);
    }
    return 1;
}

int PathSegSetTool::activateUnlessPunchChecked(int punchToolCheck) {
    // Only a workstation context that answers 0 refuses; without a console or context the
    // activation goes ahead.
    if (punchToolCheck) {
        IConsoleApp* console = getConsoleApp();
        PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
        if (ws && ws->getSetStartStopPunchTool() == 0) return 0;
    }
    // The qualified name is needed: a plain call would reach the derived override that called this
    // method and recurse.
    return PathSegSetTool::beforeActivation();
}

void PathSegSetTool::regenerateUnlessNextDoes(int generateOnBeadEdit) {
    if (!generateOnBeadEdit) return;
    // When the next tool reports that it regenerates, this one leaves the work to it, so the
    // stitches are not made twice in a row.
    if (IToolApp* app = getActiveToolApp())
        if (PTool* next = getNextTool(app, 0); next && next->getGenerateOnBeadEdit()) return;
    DozWin* window = getActiveDozWin();
    if (window && isOutlineWindow(window)) window->regenerateStitches(1);
}

void PathSegSetTool::drawPointMark(GDevice& device, const DPoint& at, int exit) {
    // Four pixels in logical units keep the mark the same size at every zoom. With h = 1 at (10,
    // 10), the exit mark is a square with corners (9, 9), (11, 9), (11, 11) and (9, 11); the entry
    // mark is a diamond through (10, 9), (11, 10), (10, 11) and (9, 10).
    const double h = device.lengthDeviceToLogical(4.0);
    device.setXOR(1);
    device.moveTo(exit ? DPoint(at.x - h, at.y - h) : DPoint(at.x, at.y - h));
    if (exit) {
        device.lineTo(DPoint(at.x + h, at.y - h));
        device.lineTo(DPoint(at.x + h, at.y + h));
        device.lineTo(DPoint(at.x - h, at.y + h));
        device.lineTo(DPoint(at.x - h, at.y - h));
    } else {
        device.lineTo(DPoint(at.x + h, at.y));
        device.lineTo(DPoint(at.x, at.y + h));
        device.lineTo(DPoint(at.x - h, at.y));
        device.lineTo(DPoint(at.x, at.y - h));
    }
}
