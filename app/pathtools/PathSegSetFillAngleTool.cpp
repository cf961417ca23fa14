/*
 * Lets the user drag a line from the outline of the single qualifying segment and turns it into a
 * command that sets the fill's angle line. state_ is 0 when idle, 1 after a press near the outline
 * and 2 once the pointer has gone far enough for the line to count. The press picks the segment,
 * client and path, each move snaps the free end to that path, and the release builds the command.
 * The command waits in pending_ until makeCommand takes it, and a reset before that deletes it.
 * The line is drawn in XOR, so lineDrawn_ must tell whether it is on the window.
 */
#include "pathtools/PathSegSetFillAngleTool.h"
#include "corvane/PToolWin.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PCanvas.h"
#include "designwin/WindowKind.h"
#include "fosmere/GDeviceStitchClientDrawer.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/GDevice.h"
#include "kestrow/PCursor.h"
#include "kestrow/PEvent.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "rastock/rastock.h"
#include <cstdio>

namespace {

constexpr UINT kFillMoved = 0x601, kFillLeftDown = 0x602, kFillLeftUp = 0x603, kFillSecondUp = 0x605,
               kFillThirdUp = 0x608;
constexpr int kFillKeySpace = 32, kFillKeyEnter = 13;
constexpr int kFillNoEntryCursor = 32648;
constexpr int kFillPrompt = 1514;  // "Click and drag to set fill angle"
// A press farther than this from the outline starts nothing, and a line
// shorter than this sets nothing (device pixels).
constexpr double kFillPixels = 10;

void fillNoEntry(PWindowObject* w) {
    if (w) PCursor(MAKEINTRESOURCE(kFillNoEntryCursor)).set(w);
}

// A fill whose stitches follow waves: complex fill, sequin fill or
// rhinestone fill of the wave kind.
int isWaveFillSeg(const PathSeg& s) {
    // A segment without clients counts as no wave fill, so it passes this test and is turned away
    // only at the press, when no fill client is found.
    if (!s.getNumClients()) return 0;
    const int type = s.getStitchClientType();
    if (type != 1 && type != 23 && type != 29) return 0;
    const auto* generic = dynamic_cast<const GenericStitchClient*>(s.getClient(0).get());
    return generic && generic->isWaveFill();
}

void pathSegSetFillAngleToolRepaintWindow(DozWin& window) {
    if (PCanvas* canvas = window.getCanvas()) canvas->repaint(1);
}

}  // namespace

PathSegSetFillAngleTool::PathSegSetFillAngleTool(int mode, int generateOnBeadEdit, int rightClickMode)
    : DozWinTool(0),
      idleCursor_(std::make_unique<PCursor>("PATHSEG_ADDANGLELINES1")),
      drawCursor_(std::make_unique<PCursor>("PATHSEG_ADDANGLELINES2")),
      mode_(mode),
      rightClick_(rightClickMode),
      generate_(generateOnBeadEdit) {
    if (PStringResManager* strings = getStringResManager()) prompt_ = strings->get(kFillPrompt);
    // The members start idle; the status line is left to whoever shows
    // the tool.
}

PathSegSetFillAngleTool::~PathSegSetFillAngleTool() {
    resetLine();
    delete pending_;
}

// Ownership goes to the caller and the member is cleared, so neither a later reset nor the
// destructor deletes the command again. A second call returns null.
PCommand* PathSegSetFillAngleTool::makeCommand(PEvent&) {
    PCommand* c = pending_;
    pending_ = nullptr;
    return c;
}

// This also deletes a command nobody has collected, so code that makes one must store it in
// pending_ after the reset, not before.
void PathSegSetFillAngleTool::resetLine() {
    state_ = 0;
    segment_ = nullptr;
    client_ = PHashablePointer<StitchClientBase>();
    clientPath_.reset();
    delete pending_;
    pending_ = nullptr;
    lineDrawn_ = 0;
    clearStatusLine(0);
}

void PathSegSetFillAngleTool::setActiveWindow(PWindowObject* w) {
    resetLine();
    DozWinTool::setActiveWindow(w);
}

// Only the wave test is made here; whether a segment has a fill client at all is decided at the
// press. Without a selection the list is empty.
std::vector<PathSeg*> PathSegSetFillAngleTool::qualifyingSegments(DozWin& window) {
    std::vector<PathSeg*> out;
    if (PSelection* selection = window.getSelection(0))
        for (GenericSegment* s : selection->getSegments())
            if (s && s->isPathSeg() && !isWaveFillSeg(*static_cast<PathSeg*>(s)))
                out.push_back(static_cast<PathSeg*>(s));
    return out;
}

// The first match in client order wins, and empty entries are skipped. The returned pointer is
// empty when no client is of a listed type, which callers must check.
PHashablePointer<StitchClientBase> PathSegSetFillAngleTool::fillClientOf(PathSeg& segment) {
    for (const auto& c : segment.getStitchClients()) {
        if (!c.get()) continue;
        switch (c->getClientType()) {
        case 1:
        case 23:
        case 29:
        case 30:
        case 5: return c;
        }
    }
    return PHashablePointer<StitchClientBase>();
}

// Two qualifying segments are refused just like none, since the line could belong to only one of
// them.
int PathSegSetFillAngleTool::beforeActivation() {
    resetLine();
    DozWin* window = getActiveDozWin();
    if (!window || window->getEditState() != 1) return 0;
    if (qualifyingSegments(*window).size() != 1) return 0;
    if (PCanvas* canvas = window->getCanvas()) idleCursor_->set(canvas);
    return 1;
}

// The segments are looked up again from the selection, because the reset has just cleared
// segment_. Their contexts are rebuilt before the stitches are regenerated.
void PathSegSetFillAngleTool::afterActivation() {
    resetLine();
    DozWin* window = getActiveDozWin();
    if (!window || !isOutlineWindow(window)) return;
    recreateStitchContexts(*window, qualifyingSegments(*window));
    if (generate_) window->regenerateStitches(1);
}

void recreateStitchContexts(DozWin& window, const std::vector<PathSeg*>& segments) {
    PDesign* design = window.currentDesign();
    const double v = window.getPointLength();
    for (PathSeg* s : segments) {
        if (!s) continue;
        // Setup and cleanup hang on the same flag, so they stay paired for each segment. Without a
        // design the carving is skipped but the context is still built. A point length of 0.1 sets
        // the carving up with 100 and 100.
        const int carved = design && s->isCarvable();
        if (carved) design->setupCarving(v * 1000, v * 1000);
        s->createStitchContext(v);
        if (carved) design->cleanupCarving();
    }
}

// White in XOR inverts what lies beneath, so the same call with unchanged ends takes the line away
// again. Callers must therefore erase before they change start_ or end_.
void PathSegSetFillAngleTool::xorDrawLine(GDevice& device) {
    const GPen pen = device.getPen();
    device.setXOR(1);
    device.setPen(GPen(GColor(255, 255, 255), 0, 0));
    device.moveTo(start_);
    device.lineTo(end_);
    device.setPen(pen);
    GDeviceStitchClientDrawer drawer(device, 0);
    drawer.drawBead(end_);
}

void PathSegSetFillAngleTool::onButtonDown(PEvent& e, DozWin& window) {
    if (state_ != 0) return;
    resetLine();
    const std::vector<PathSeg*> segments = qualifyingSegments(window);
    if (segments.size() != 1) {
        fillNoEntry(e.getWindow());
        return;
    }
    PHashablePointer<StitchClientBase> client = fillClientOf(*segments.front());
    std::unique_ptr<StitchClientPath> path = segments.front()->getStitchClientPath();
    if (!client.get() || !path) {
        fillNoEntry(e.getWindow());
        return;
    }
    const DPoint at = window.getPathWorkspace()->getEventPoint(e);
    StitchClientPathPosition pos;
    DPoint on;
    // Either call answers non-zero when it has no result; the press is then ignored and the tool
    // stays idle.
    if (path->getNearestPosition(at, pos) != 0 || path->locatePosition(pos, on) != 0) return;
    DozWinGC gc(&window);
    // The limit is converted from pixels, so it feels the same at every zoom: at 0.5 logical units
    // per pixel, 10 pixels are 5 units.
    if (on.distance(at) > gc.lengthDeviceToLogical(kFillPixels)) return;
    // The pick is stored only after all tests have passed, so state_ 1 or 2 implies a segment, a
    // client and a path.
    segment_ = segments.front();
    client_ = client;
    clientPath_ = std::move(path);
    startPosition_ = endPosition_ = pos;
    start_ = end_ = on;
    state_ = 1;
    // With the mouse captured, the moves and the release still arrive when the pointer leaves the
    // canvas.
    if (PCanvas* canvas = window.getCanvas()) canvas->setMouseCapture();
    drawCursor_->set(e.getWindow());
}

void PathSegSetFillAngleTool::onPointerMove(PEvent& e, DozWin& window) {
    statusln(prompt_.c_str(), 2);
    if (state_ == 0) {
        idleCursor_->set(e.getWindow());
        return;
    }
    drawCursor_->set(e.getWindow());
    const DPoint at = window.getPathWorkspace()->getEventPoint(e);
    DozWinGC gc(&window);
    // The old line is erased while end_ still holds the place it was drawn to.
    if (lineDrawn_) xorDrawLine(gc);
    StitchClientPathPosition pos;
    DPoint on;
    // The pointer's own place serves as the end when the path yields no position; endPosition_
    // then keeps its last value.
    end_ = at;
    if (clientPath_ && clientPath_->getNearestPosition(at, pos) == 0 && clientPath_->locatePosition(pos, on) == 0) {
        endPosition_ = pos;
        end_ = on;
    }
    xorDrawLine(gc);
    lineDrawn_ = 1;
    // The distance is taken from the pointer, not from the snapped end. State 2 is not taken back,
    // so a drag that returns to its start still sets a line.
    if (state_ == 1 && start_.distance(at) > gc.lengthDeviceToLogical(kFillPixels)) state_ = 2;
    char text[32];
    // The angle is turned from radians into whole degrees: a result of 0.7854 reads "45 deg".
    std::snprintf(text, sizeof text, "%1.0f deg", atan3(end_.y - start_.y, end_.x - start_.x) * 180 / 3.141592654);
    statusln(text, 0);
}

void PathSegSetFillAngleTool::onButtonUp(PEvent& e, DozWin& window, int& done) {
    idleCursor_->set(e.getWindow());
    if (state_ == 0) return;
    if (PCanvas* canvas = window.getCanvas()) canvas->releaseMouseCapture();
    // The pointer never went past the limit, so this was a click: the repaint removes the short
    // line, no command is made, and done stays as it was, leaving the tool active.
    if (state_ == 1) {
        pathSegSetFillAngleToolRepaintWindow(window);
        resetLine();
        return;
    }
    // Erasing has to come before the release point replaces end_, or the XOR would miss the line
    // on the window.
    if (lineDrawn_) {
        DozWinGC gc(&window);
        xorDrawLine(gc);
        lineDrawn_ = 0;
    }
    const DPoint at = window.getPathWorkspace()->getEventPoint(e);
    StitchClientPathPosition pos;
    DPoint on;
    if (clientPath_ && clientPath_->getNearestPosition(at, pos) == 0 && clientPath_->locatePosition(pos, on) == 0) {
        endPosition_ = pos;
        end_ = on;
    }
    // The order matters: the builder needs segment_ and client_, which the reset clears, and the
    // reset deletes pending_, so the command is held in a local until it is over.
    PCommand* command = buildFillAngleCommand(window);
    resetLine();
    pending_ = command;
    done = 1;
    pathSegSetFillAngleToolRepaintWindow(window);
}

PCommand* PathSegSetFillAngleTool::buildFillAngleCommand(DozWin& window) {
    if (!segment_ || !client_.get()) return nullptr;
    {
        // The line stays on the window until the command's repaint.
        DozWinGC gc(&window);
        gc.setPen(GPen(GColor(0, 0, 0), 0, 0));
        gc.moveTo(start_);
        gc.lineTo(end_);
    }
    // The action goes by the segment's kind; complex fill's for the rest.
    StitchClientBaseAction* action = GenericStitchClientFactory::createSetAngleLineActionOf(
        segment_->getStitchClientType(), endPosition_, startPosition_);
    return new PathSegStitchClientActionCommand(window, *segment_, *client_, action, 1, 0, 0, 0);
}

int PathSegSetFillAngleTool::processEvent(PEvent& e, int& done) {
    DozWin* window = getEventDozWin(e);
    // The mouse handlers use the path workspace without testing it, so a window lacking one is
    // turned away here.
    if (!window || !window->getPathWorkspace()) return 0;
    switch (e.getMessage()) {
    case WM_KEYDOWN: {
        const int key = e.getVirtualKey();
        if (key == kFillKeySpace) {
            done = 2;
        } else if (key == 'S') {
            // The line under way and any uncollected command are dropped before the default tool
            // takes over.
            cleanup(1);
            if (IToolApp* app = getToolApp())
                if (PTool* def = app->getDefaultTool()) app->setCurrentTool(def);
        } else if (key == kFillKeyEnter && rightClick_) {
            done = 1;
            pathSegSetFillAngleToolRepaintWindow(*window);
        }
        return 1;
    }
    case WM_MOUSEMOVE:
    case kFillMoved: onPointerMove(e, *window); return 1;
    case WM_LBUTTONDOWN:
    case kFillLeftDown: onButtonDown(e, *window); return 1;
    case WM_LBUTTONUP:
    case kFillLeftUp: onButtonUp(e, *window, done); return 1;
    case kFillSecondUp:
        // Without right-click mode the second button finishes the tool, but not during a drag;
        // with the mode on, the third button or Enter does it instead.
        if (state_ == 0 && !rightClick_) {
            done = 1;
            pathSegSetFillAngleToolRepaintWindow(*window);
        }
        return 1;
    case kFillThirdUp:
        if (rightClick_) {
            done = 1;
            pathSegSetFillAngleToolRepaintWindow(*window);
        }
        return 1;
    default: return 0;
    }
}

int PathSegSetFillAngleTool::paintEvent(GContext& gc) {
    DozWin* window = getContextDozWin(gc);
    if (!window) return 0;
    if (state_ == 1 || state_ == 2) {
        const float* extent = window->getViewExtent();
        gc.setWindow(extent[0], extent[2], extent[1], extent[3]);
        GDeviceStitchClientDrawer(gc, 0).drawBead(start_);
        // The repaint has wiped the earlier line, so this call draws rather than erases, and
        // lineDrawn_ makes the next move remove it.
        xorDrawLine(gc);
        lineDrawn_ = 1;
    }
    return 1;
}
