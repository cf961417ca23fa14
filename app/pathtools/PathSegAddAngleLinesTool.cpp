/*
 * Lets the person drag a new line across an outline, or move a bead already there, and turns the
 * gesture into one command. state_ steers it: 0 is idle, 1 a press still inside the drag radius, 2
 * a line being drawn, 3 a bead being dragged. A press picks the segment, client and start
 * position, moves snap and redraw the XOR line, and the release puts a command in pending_ for
 * makeCommand to hand out. resetLine goes back to idle and deletes pending_, so a new command is
 * stored after it. The slice line tool differs in its LineKind and bead kinds.
 */
#include "pathtools/PathSegAddAngleLinesTool.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PCommandSessionFactory.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PPickSessionFactory.h"
#include "corvane/PToolWin.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "corvane/Seg2PickInput.h"
#include "corvane/Seg2PickSession.h"
#include "corvane/StitchClientBaseCommandSession.h"
#include "corvane/StitchClientBasePickSession.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PCanvas.h"
#include "designwin/WindowKind.h"
#include "editcmds/PathSegStitchClientListCmd.h"
#include "editcmds/ResequenceCmds.h"
#include "fosmere/GDeviceStitchClientDrawer.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "jorlane/SliceLinePlaces.h"
#include "kestrow/GDevice.h"
#include "kestrow/PCursor.h"
#include "kestrow/PEvent.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DesignWinStitchClientEvent.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/PPicker.h"
#include "pathtools/PathSegAddSliceLinesTool.h"
#include "rastock/CompoundQueries.h"
#include "rastock/rastock.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// processEvent treats kLineMoved, kLineLeftDown and kLineLeftUp much like WM_MOUSEMOVE,
// WM_LBUTTONDOWN and WM_LBUTTONUP, but a bead drag starts only on kLineLeftDown.
constexpr UINT kLineMoved = 0x601, kLineLeftDown = 0x602, kLineLeftUp = 0x603, kLineSecondDown = 0x604,
               kLineSecondUp = 0x605, kLineThirdUp = 0x608;
constexpr int kLineKeySpace = 32, kLineKeyEnter = 13;
constexpr int kLineNoEntryCursor = 32648;
constexpr int kLineSatinPath = 0, kLineArtwork = 9, kLineFurStitch = 20;
// A press becomes a line once the pointer leaves this radius (device
// pixels); a release inside it adds nothing.
constexpr double kLineDragPixels = 10;
// How far a bead is picked (device pixels; with Shift the second).
constexpr double kLineBeadPixels = 6, kLineBeadShiftPixels = 15;

const int kAnglePrompt = 2270;  // "Click and drag to add an angle line"
const int kSlicePrompt = 3770;  // "Click and drag to add a virtual slice line"

int lineShift(const PEvent& e) { return PKeyboardEvent(e).isShiftKeyDown(); }
int lineCtrl(const PEvent& e) { return PKeyboardEvent(e).isControlKeyDown(); }

void lineNoEntry(PWindowObject* w) {
    if (w) PCursor(MAKEINTRESOURCE(kLineNoEntryCursor)).set(w);
}

PathSeg* asLinePath(GenericSegment* s) { return s && s->isPathSeg() ? static_cast<PathSeg*>(s) : nullptr; }

// Select by click: both workstation switches on.
int selectByClick() {
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    return ws && ws->isUseAlternateAngleLinesTool() && ws->isAdvancedAngleLinesBehaviour() ? 1 : 0;
}

int designGenerateOnBeadEdit() {
    IConsoleApp* console = getConsoleApp();
    PProfileDesignContext* dc = console ? console->getDesignContext() : nullptr;
    return dc && dc->getGenerateOnBeadEdit() ? 1 : 0;
}

int segmentTakesPart(const PDesign& design, const GenericSegment* s) {
    return s && s->isVisible() && !s->isLocked() && !design.getFilterMap().isHidden(s) ? 1 : 0;
}

void selectAlone(DozWin& window, PathSeg* s) { window.setSelection(new PSelection(s), 1); }

// The selection's outlines in order, a lettering's in its place.
std::vector<PathSeg*> selectedLinePaths(const PSelection& selection) {
    std::vector<PathSeg*> out;
    for (GenericSegment* s : selection.getSegments()) {
        if (PathSeg* p = asLinePath(s)) out.push_back(p);
        if (const auto* text = dynamic_cast<const PGTextBase*>(s)) {
            PList<PathSeg*> inner;
            text->getContainedSegs(inner);
            for (PathSeg* p : inner) out.push_back(p);
        }
    }
    return out;
}

}  // namespace

PathSegAddAngleLinesTool::PathSegAddAngleLinesTool(int flag, int autoEntryExit, int generateOnBeadEdit,
                                                   int rightClickMode)
    : PathSegAddAngleLinesTool(LineKind{"PATHSEG_ADDANGLELINES1", "PATHSEG_ADDANGLELINES2", kAnglePrompt, 0}, flag,
                               autoEntryExit, generateOnBeadEdit, rightClickMode) {}

PathSegAddAngleLinesTool::PathSegAddAngleLinesTool(const LineKind& kind, int flag, int autoEntryExit,
                                                   int generateOnBeadEdit, int rightClickMode)
    : DozWinTool(0),
      kind_(kind),
      idleCursor_(std::make_unique<PCursor>(kind.idleCursor)),
      drawCursor_(std::make_unique<PCursor>(kind.drawCursor)),
      beadCursor_(std::make_unique<PCursor>("POINT_D")),
      flag_(flag),
      autoEntryExit_(autoEntryExit),
      rightClick_(rightClickMode),
      generate_(generateOnBeadEdit) {
    if (PStringResManager* strings = getStringResManager()) prompt_ = strings->get(kind.prompt);
    // The members start idle; the status line is left to whoever shows
    // the tool.
}

PathSegAddAngleLinesTool::~PathSegAddAngleLinesTool() {
    resetLine();
    delete pending_;
}

// Hands the command over once: pending_ is cleared, so neither resetLine nor the destructor
// deletes what the caller now holds, and a second call gets null.
PCommand* PathSegAddAngleLinesTool::makeCommand(PEvent&) {
    PCommand* c = pending_;
    pending_ = nullptr;
    return c;
}

// Goes back to idle and drops a command nobody fetched. It only forgets that an XOR line is on
// screen, so a caller that wants the line gone erases it or repaints. countdown_ is not touched,
// because the automatic entry and exit points count from one line to the next and this runs
// between them.
void PathSegAddAngleLinesTool::resetLine() {
    state_ = 0;
    segment_ = nullptr;
    clientPath_.reset();
    client_ = PHashablePointer<StitchClientBase>();
    delete pending_;
    pending_ = nullptr;
    lineDrawn_ = 0;
    finish_ = 0;
    beadSession_.reset();
    if (cursorHidden_ && window_)
        if (PCanvas* canvas = window_->getCanvas()) canvas->showCursor();
    cursorHidden_ = 0;
    clearStatusLine(0);
}

// The reset runs before the base class switches windows, so an unfinished gesture ends on the
// window it began in.
void PathSegAddAngleLinesTool::setActiveWindow(PWindowObject* w) {
    resetLine();
    DozWinTool::setActiveWindow(w);
}

// Each activation starts with countdown_ at 0, so automatic entry and exit points come only after
// an artwork client has been converted during this activation. Answers 0 without a window.
int PathSegAddAngleLinesTool::beforeActivation() {
    countdown_ = 0;
    resetLine();
    DozWin* window = getActiveDozWin();
    if (!window) return 0;
    window_ = window;
    if (isOutlineWindow(window))
        if (PCanvas* canvas = window->getCanvas()) canvas->repaint(0);
    return 1;
}

// generate_ asks for one regeneration of the stitches on leaving the tool; the commands carry the
// design's own setting from designGenerateOnBeadEdit instead.
void PathSegAddAngleLinesTool::afterActivation() {
    resetLine();
    DozWin* window = getActiveDozWin();
    if (!window || !isOutlineWindow(window)) return;
    if (generate_) window->regenerateStitches(1);
    if (PCanvas* canvas = window->getCanvas()) canvas->repaint(0);
}

// A finished line sets done but not finish_, so the tool stays current for the next line. finish_
// is set by the ending keys and the finishing click, and is used up here.
PTool* PathSegAddAngleLinesTool::getNextTool(IToolApp* app, int noCommand) {
    if (!finish_) return this;
    finish_ = 0;
    return PTool::getNextTool(app, noCommand);
}

// Kinds 2 and 3 follow the window's shown beads; kinds 0 and 1 do so only with select by click on.
// startOnExistingLine reads kind 2 for lines tagged LT_AngleLine and kind 3 for lines with another
// tag.
BeadArray PathSegAddAngleLinesTool::getBeadTypes(DozWin* window) {
    BeadArray shown = window ? window->getBeadArray() : BeadArray();
    BeadArray out;
    const int byClick = selectByClick();
    for (int k : {0, 1, 2, 3})
        if (k >= 2 || byClick) out.set(k, shown[k]);
    return out;
}

int PathSegAddAngleLinesTool::shouldDrawVertices() {
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    return ws && ws->isUseAlternateAngleLinesTool() ? 0 : 1;
}

void PathSegAddAngleLinesTool::showCursor(PWindowObject* w, const PCursor& cursor) {
    if (w) cursor.set(w);
}

void PathSegAddAngleLinesTool::drawMark(GDevice& device, const DPoint& at, int) {
    GDeviceStitchClientDrawer drawer(device, 0);
    drawer.drawBead(at);
}

// XOR makes a second call with the same ends wipe the first, so start_ and end_ must not change
// between drawing and erasing; callers keep lineDrawn_ in step with what is on screen.
void PathSegAddAngleLinesTool::xorDrawLine(GDevice& device) {
    const GPen pen = device.getPen();
    device.setXOR(1);
    device.setPen(GPen(GColor(255, 255, 255), 0, 0));
    device.moveTo(start_);
    device.lineTo(end_);
    device.setPen(pen);
    drawMark(device, end_, 0);
}

// Works in two steps: a client pick session tells which selected outline has a bead near the
// pointer and is then thrown away; the returned session is made for that outline and belongs to
// the caller. The first outline hit ends the search. Without a selection, or with beads switched
// off, the answer is null.
Seg2PickSession* PathSegAddAngleLinesTool::findBeadPickSession(PEvent& e, DozWin& window, PathSeg*& hit) {
    hit = nullptr;
    PSelection* selection = window.getSelection(0);
    if (!selection || !window.isShowBeadsOn()) return nullptr;
    DozWinGC gc(&window);
    const double tolerance = gc.lengthDeviceToLogical(lineShift(e) ? kLineBeadShiftPixels : kLineBeadPixels);
    const double second = gc.lengthDeviceToLogical(kLineDragPixels);
    const DesignWinStitchClientEvent event(e, &window);
    PPickSessionFactory factory;
    for (PathSeg* p : selectedLinePaths(*selection)) {
        PHashablePointer<StitchClientBase> client;
        std::unique_ptr<StitchClientBasePickSession> found(
            factory.createStitchClientPickSession(event, p, client, tolerance, second, getBeadTypes(&window)));
        if (!found) continue;
        hit = p;
        const DPoint at = window.getPathWorkspace()->getEventPoint(e);
        // tolerance / 6 is one device pixel for a plain press (6 / 6) and 2.5 with Shift (15 / 6).
        const Seg2PickInput input(window.isShowBeadsOn(), 0, 0, at, tolerance / 6, lineShift(e), lineCtrl(e),
                                  getBeadTypes(&window));
        return factory.createPickSession(input, p);
    }
    return nullptr;
}

void PathSegAddAngleLinesTool::showBeadMenu(PEvent& e, DozWin& window, PathSeg* segment) {
    if (!segment || !window.getSelection(0)) return;
    DozWinGC gc(&window);
    const double tolerance = gc.lengthDeviceToLogical(lineShift(e) ? kLineBeadShiftPixels : kLineBeadPixels);
    const DesignWinStitchClientEvent event(e, &window);
    PHashablePointer<StitchClientBase> client;
    std::unique_ptr<StitchClientBaseCommandSession> session(PCommandSessionFactory().createStitchClientCommandSession(
        event, segment, client, tolerance, getBeadTypes(&window), window.isShowBeadsOn()));
    if (!session) return;
    // The menu call has to come before release, which gives the session up and leaves the local
    // pointer null.
    window.showStitchClientMenu(session.get());
    window.setActiveStitchClient(session.release(), client, segment);
    GPoint at = gc.logicalToDevice(window.getPathWorkspace()->getEventPoint(e));
    if (PWindowObject* w = e.getWindow()) w->clientToScreen(at);
    window.trackPopupMenu(at);
}

// Tries the meanings of a press in order: a bead of the selection, an existing line, lettering
// that is not selected, an outline, and last the first selected segment. Each earlier meaning
// returns, so a bead wins over the outline beneath it. While a gesture is running another press
// changes nothing.
void PathSegAddAngleLinesTool::onButtonDown(PEvent& e, DozWin& window) {
    if (state_ != 0) {
        statusln(prompt_.c_str(), 2);
        return;
    }
    resetLine();
    PDesign* design = window.currentDesign();
    if (!design) return;
    std::vector<PathSeg*> candidates;
    PList<GenericSegment*> lettering;
    for (int i = 0; i < design->getNumSegments(); ++i) {
        GenericSegment* s = design->getSegment(i);
        if (!segmentTakesPart(*design, s)) continue;
        if (PathSeg* p = asLinePath(s))
            candidates.push_back(p);
        else if (s->isTextSeg())
            lettering.add(s);
    }
    PSelection* selection = window.getSelection(0);
    const int byClick = selectByClick();

    // A bead of a selected segment: its description, or with the pen a drag.
    PathSeg* beadSegment = nullptr;
    if (std::unique_ptr<Seg2PickSession> session(findBeadPickSession(e, window, beadSegment)); session) {
        if (e.getMessage() == kLineSecondDown) {
            showBeadMenu(e, window, beadSegment);
            return;
        }
        showCursor(e.getWindow(), *beadCursor_);
        statusln(session->getStringDescription().c_str(), 1);
        if (e.getMessage() == kLineLeftDown) {
            state_ = 3;
            segment_ = beadSegment;
            beadSession_ = std::move(session);
            if (!cursorHidden_)
                if (PCanvas* canvas = window.getCanvas()) {
                    canvas->hideCursor();
                    cursorHidden_ = 1;
                }
        }
        return;
    }

    // A press on an angle line of the one selected segment starts the new
    // line there.
    if (!kind_.slice && selection && e.getMessage() != kLineSecondDown && startOnExistingLine(e, window)) {
        if (PCanvas* canvas = window.getCanvas()) canvas->setMouseCapture();
        showCursor(e.getWindow(), *drawCursor_);
        statusln(prompt_.c_str(), 2);
        return;
    }
    if (e.getMessage() == kLineSecondDown) {
        statusln(prompt_.c_str(), 2);
        return;
    }
    // The selected outlines come first in the search below, those inside
    // a selected lettering when the lettering takes part.
    // An outline inside a selected lettering counts as selected with it.
    std::vector<PathSeg*> insideSelected;
    if (selection)
        for (GenericSegment* s : selection->getSegments()) {
            if (PathSeg* p = asLinePath(s); p && segmentTakesPart(*design, p)) candidates.push_back(p);
            const auto* text = dynamic_cast<const PGTextBase*>(s);
            if (text && segmentTakesPart(*design, s)) {
                PList<PathSeg*> inner;
                text->getContainedSegs(inner);
                for (PathSeg* p : inner) {
                    candidates.push_back(p);
                    insideSelected.push_back(p);
                }
            }
        }

    const DPoint at = window.getPathWorkspace()->getEventPoint(e);
    const double tolerance = window.getPathWorkspace()->getPickTolerance(e);
    // Lettering under the pointer: lines go on it only once it is selected.
    if (!lettering.isEmpty()) {
        const PList<GenericSegment*> picked = PPicker(lettering).pickSegments(at, tolerance);
        // An unselected lettering ends the press even when an outline lies at the same point: it
        // is selected, or the no-entry cursor shows.
        if (!picked.isEmpty() && !(selection && selection->isSegmentIn(picked[0]))) {
            if (byClick)
                window.setSelection(new PSelection(picked[0]), 1);
            else
                lineNoEntry(e.getWindow());
            return;
        }
    }
    PathSeg* candidate = nullptr;
    // Run from the back, the search meets the selected outlines first, then the design's later
    // segments before the earlier ones. With A, B, C in the design and A selected, the list is A,
    // B, C, A and is tried as A, C, B, A; the duplicate does no harm, as the first hit ends the
    // search.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        SimplePath* path = nullptr;
        SimplePathPosition pos;
        PHashablePointer<StitchClientBase> client;
        if ((*it)->pickSimplePathPosition(at, tolerance, path, pos, client) != 0) continue;
        const bool selected =
            selection && (selection->isSegmentIn(*it) ||
                          std::find(insideSelected.begin(), insideSelected.end(), *it) != insideSelected.end());
        if (selected) {
            // A hit on the selection counts only with exactly one segment selected; a lettering is
            // one segment however many outlines it holds.
            if (selection->getSegments().length() != 1) {
                lineNoEntry(e.getWindow());
                return;
            }
            candidate = *it;
        } else if (kind_.slice || byClick) {
            selectAlone(window, *it);
            return;
        } else {
            lineNoEntry(e.getWindow());
            return;
        }
        break;
    }
    // A press on no outline still starts a line on the first selected segment when that is an
    // outline, however far away the pointer is; the start is then moved to the nearest place on
    // its path.
    if (!candidate && selection && !selection->getSegments().isEmpty())
        candidate = asLinePath(selection->getSegments()[0]);
    if (!candidate) {
        statusln(prompt_.c_str(), 2);
        return;
    }
    const auto& clients = candidate->getStitchClients();
    if (clients.isEmpty()) {
        lineNoEntry(e.getWindow());
        return;
    }
    // The last client decides. A lone artwork client passes, and being alone is what lets
    // buildLineCommand take it out at index 0 when converting. Artwork after another client is
    // refused, and -1 for an empty pointer matches no type.
    const PHashablePointer<StitchClientBase>& last = clients[clients.length() - 1];
    const int type = last.get() ? last->getClientType() : -1;
    const int taken =
        (type == kLineArtwork && clients.length() == 1) || type == kLineSatinPath || type == kLineFurStitch;
    std::unique_ptr<StitchClientPath> path = candidate->getStitchClientPath();
    if (!taken || !path) {
        lineNoEntry(e.getWindow());
        return;
    }
    segment_ = candidate;
    client_ = last;
    clientPath_ = std::move(path);
    StitchClientPathPosition pos;
    DPoint on = at;
    if (clientPath_->getNearestPosition(at, pos) == 0 && clientPath_->locatePosition(pos, on) == 0) {
        startPosition_ = pos;
        start_ = on;
    } else {
        startPosition_ = pos;
        start_ = at;
    }
    // The line has no length yet and lineDrawn_ is still 0 from resetLine, so the first move draws
    // without erasing unless a paint came in between.
    end_ = start_;
    endPosition_ = startPosition_;
    state_ = 1;
    if (PCanvas* canvas = window.getCanvas()) canvas->setMouseCapture();
    showCursor(e.getWindow(), *drawCursor_);
    statusln(prompt_.c_str(), 2);
}

// Looks for a line within three pixels of the pointer on the selected outlines, each one's clients
// from last to first, and starts the new line on it. Answers 0 and changes no state when there is
// none. Only satin path and fur stitch clients are looked at, so a line begun here needs no
// conversion.
int PathSegAddAngleLinesTool::startOnExistingLine(PEvent& e, DozWin& window) {
    PSelection* selection = window.getSelection(0);
    if (!selection) return 0;
    const BeadArray beads = getBeadTypes(&window);
    if (!beads[2] && !beads[3]) return 0;
    const DesignWinStitchClientEvent event(e, &window);
    const double tolerance = 3 * event.getPixelSize();
    const DPoint at = event.getLocation();
    for (GenericSegment* s : selection->getSegments()) {
        PathSeg* p = asLinePath(s);
        std::unique_ptr<StitchClientPath> path = p ? p->getStitchClientPath() : nullptr;
        if (!path) continue;
        const auto& clients = p->getStitchClients();
        for (int k = clients.length() - 1; k >= 0; --k) {
            const auto* client = dynamic_cast<const GenericStitchClient*>(clients[k].get());
            if (!client || (client->getClientType() != kLineSatinPath && client->getClientType() != kLineFurStitch))
                continue;
            const std::vector<TaggedLine>& lines = client->getTaggedLines();
            for (size_t i = 0; i < lines.size(); ++i) {
                if (!beads[lines[i].tag == LT_AngleLine ? 2 : 3]) continue;
                DPoint a, b;
                if (client->locateLinePlace(*path, lines[i].east.getPos(), a) != 0 ||
                    client->locateLinePlace(*path, lines[i].west.getPos(), b) != 0 ||
                    !hitAngleLine(a, b, tolerance, at))
                    continue;
                // The place names the line by its index in the client's
                // list, lines the pick passes by counted too, so that it
                // names the line that was hit.
                const DPoint d = b - a;
                const double length = std::sqrt(d.x * d.x + d.y * d.y);
                // t is the pointer's projection on the line from a to b, held to 0..1. For a (0,
                // 0), b (10, 0) and the pointer at (4, 1) it is 40 / 100 = 0.4 and the start
                // becomes (4, 0); at (12, 1) the 1.2 is cut to 1. A line of almost no length gives
                // 0 instead of a division by zero.
                double t = length < 1e-9 ? 0 : ((at.x - a.x) * d.x + (at.y - a.y) * d.y) / (length * length);
                t = std::clamp(t, 0.0, 1.0);
                segment_ = p;
                client_ = clients[k];
                // Moving path out is possible only because the function returns before the loops
                // would use it again.
                clientPath_ = std::move(path);
                startPosition_ = makeAngleLinePosition(static_cast<int>(i), t);
                start_ = a + d * t;
                end_ = start_;
                endPosition_ = startPosition_;
                state_ = 1;
                return 1;
            }
        }
    }
    return 0;
}

// end_ first takes the pointer's place, which stays if there is no path or no nearest position. A
// slice line ends on the outline alone; an angle line is looked up through the client and the
// outline together. An XOR line on screen must be erased before this call, since it moves end_.
void PathSegAddAngleLinesTool::snapEnd(const DPoint& at) {
    end_ = at;
    if (!clientPath_) return;
    StitchClientPathPosition pos;
    DPoint on;
    if (kind_.slice || !client_.get()) {
        if (clientPath_->getNearestPosition(at, pos) == 0 && clientPath_->locatePosition(pos, on) == 0) {
            endPosition_ = pos;
            end_ = on;
        }
        return;
    }
    EnhStitchClientPath enhanced(*client_, *clientPath_);
    if (enhanced.getNearestPosition(at, pos) == 0 && enhanced.locatePosition(pos, on) == 0) {
        endPosition_ = pos;
        end_ = on;
    }
}

void PathSegAddAngleLinesTool::onPointerMove(PEvent& e, DozWin& window) {
    statusln(prompt_.c_str(), 2);
    const DPoint at = window.getPathWorkspace()->getEventPoint(e);
    if (state_ == 0) {
        PathSeg* hit = nullptr;
        std::unique_ptr<Seg2PickSession> session;
        if (window.getSelection(0)) session.reset(findBeadPickSession(e, window, hit));
        showCursor(e.getWindow(), session ? *beadCursor_ : *idleCursor_);
        return;
    }
    if (state_ == 3) return;
    showCursor(e.getWindow(), *drawCursor_);
    DozWinGC gc(&window);
    if (lineDrawn_) xorDrawLine(gc);
    snapEnd(at);
    xorDrawLine(gc);
    lineDrawn_ = 1;
    // The distance is taken to the pointer, not to the snapped end. If a pixel is 2 units, the
    // press becomes a line beyond 20 units. Moving back does not return to state 1, so a release
    // near the start then still builds a line.
    if (state_ == 1 && start_.distance(at) > gc.lengthDeviceToLogical(kLineDragPixels)) state_ = 2;
    char text[32];
    std::snprintf(text, sizeof text, "%1.0f deg", atan3(end_.y - start_.y, end_.x - start_.x) * 180 / 3.141592654);
    statusln(text, 0);
}

// Any message but a move ends the drag and makes the command. xorDraw runs on both sides of
// pickerMoved, because XOR drawing has to be repeated in its old place before the session takes
// the new point.
void PathSegAddAngleLinesTool::dragPickedBead(PEvent& e, DozWin& window, int& done) {
    if (!beadSession_) return;
    DozWinGC gc(&window);
    if (e.getMessage() == kLineMoved || e.getMessage() == WM_MOUSEMOVE) {
        const DPoint at = window.getPathWorkspace()->getEventPoint(e);
        beadSession_->xorDraw(gc);
        beadSession_->pickerMoved(Seg2PickSession::Input{at, lineShift(e), lineCtrl(e)});
        beadSession_->xorDraw(gc);
        const PString message = beadSession_->getStatusMessage();
        if (!message.isEmpty()) statusln(message.c_str(), 0);
        return;
    }
    beadSession_->xorDraw(gc);
    if (cursorHidden_)
        if (PCanvas* canvas = window.getCanvas()) canvas->showCursor();
    cursorHidden_ = 0;
    // The session makes the command, so it is dropped only afterwards.
    PCommand* command = beadSession_->createCommand(window, designGenerateOnBeadEdit());
    beadSession_.reset();
    if (PCanvas* canvas = window.getCanvas()) canvas->releaseMouseCapture();
    state_ = 0;
    delete pending_;
    pending_ = command;
    done = 1;
}

void PathSegAddAngleLinesTool::onButtonUp(PEvent& e, DozWin& window, int& done) {
    showCursor(e.getWindow(), *idleCursor_);
    const DPoint at = window.getPathWorkspace()->getEventPoint(e);
    switch (state_) {
    case 0:
        // rightClick_ chooses which idle release ends the tool: kLineSecondUp when it is 0,
        // kLineThirdUp otherwise. finish_ is what makes getNextTool leave; done alone would keep
        // the tool.
        if ((e.getMessage() == kLineSecondUp && !rightClick_) || (e.getMessage() == kLineThirdUp && rightClick_)) {
            done = 1;
            finish_ = 1;
        }
        return;
    // The pointer never left the drag radius: the repaint clears a short line that a move may have
    // drawn, and no command is made.
    case 1:
        if (PCanvas* canvas = window.getCanvas()) {
            canvas->releaseMouseCapture();
            canvas->repaint(1);
        }
        resetLine();
        return;
    case 2: {
        if (PCanvas* canvas = window.getCanvas()) canvas->releaseMouseCapture();
        // The XOR line is wiped before snapEnd moves end_. The command is built while segment_,
        // client_ and the path are still set, and goes into pending_ only after resetLine, which
        // would delete it.
        if (lineDrawn_) {
            DozWinGC gc(&window);
            xorDrawLine(gc);
            lineDrawn_ = 0;
        }
        snapEnd(at);
        PCommand* command = buildLineCommand(window);
        resetLine();
        pending_ = command;
        done = 1;
        return;
    }
    case 3: dragPickedBead(e, window, done); return;
    }
}

// Gathers a conversion, the line and an entry or exit point in one composite. Answers null without
// a segment, client or path, and when an artwork client cannot be converted; done is set by the
// caller all the same, so makeCommand then hands out null.
PCommand* PathSegAddAngleLinesTool::buildLineCommand(DozWin& window) {
    if (!segment_ || !client_.get() || !clientPath_) return nullptr;
    {
        // The line stays on the window until the command's repaint.
        DozWinGC gc(&window);
        gc.setPen(GPen(GColor(0, 0, 0), 0, 0));
        gc.moveTo(start_);
        gc.lineTo(end_);
    }
    const int furStitch = segment_->isDogstitchSeg();
    auto meta = std::make_unique<PMetaCmd>(&window);
    PHashablePointer<StitchClientBase> acting = client_;
    int converted = 0;
    // A line does not go on artwork itself, so a new client is made from the path: fur stitch with
    // the slice tool on a segment whose isDogstitchSeg is set, otherwise satin path.
    if (client_->getClientType() == kLineArtwork) {
        const int type = kind_.slice && furStitch ? kLineFurStitch : kLineSatinPath;
        StitchClientFactory* factory = nullptr;
        if (PathSegGlobals::theSCTFactoryRegistry.getFactory(StitchClientType(type), factory) != 0 || !factory)
            return nullptr;
        auto* unified = window.getUnifiedDesign();
        std::unique_ptr<StitchClientBase> made(factory->createClient(*clientPath_));
        if (!made || !unified) return nullptr;
        StitchClientBase* fresh = unified->adoptStitchClient(std::move(made));
        if (const PList<PSetting*>* settings =
                PathSegGlobals::theTTSettingListRegistry.getSettingList(toolTypeOfClientType(type)))
            fresh->setSettingList(*settings);
        // Works on a copy of the list: the lone artwork client goes out and the new one comes in,
        // so its length is 1 again. The list command carries the result to the segment.
        PathSegStitchClientListCmd::ClientList list = segment_->getStitchClients();
        if (!list.isEmpty()) list.remove(0);
        list.add(PHashablePointer<StitchClientBase>(fresh));
        PList<GColor> newColours;
        window.transferStitchClientColour(client_.get(), segment_, fresh, segment_, newColours, meta.get(), nullptr);
        meta->addCommand(PHandle<PCommand>(new PathSegStitchClientListCmd(
            &window, segment_, list, {PHashablePointer<StitchClientBase>(fresh)}, {client_})));
        // Fresh artwork also gets a move to the last index: with 5 segments in the design that is
        // 4.
        if (segment_->isFreshArtwork())
            if (PDesign* design = window.currentDesign())
                meta->addCommand(
                    PHandle<PCommand>(new ResequenceSegCmd(&window, segment_, design->getNumSegments() - 1)));
        acting = PHashablePointer<StitchClientBase>(fresh);
        converted = 1;
    }
    // Both factory calls take the end position first and the start second.
    StitchClientBaseAction* action =
        kind_.slice ? GenericStitchClientFactory::createAddSliceLineAction(endPosition_, startPosition_, LT_AngleLine)
                    : GenericStitchClientFactory::createAddAngleLineAction(endPosition_, startPosition_, LT_AngleLine);
    const int g = designGenerateOnBeadEdit();
    // The count is that before this line: read it now, the line is added
    // when the log runs the composite.
    int count = 0, counted = 1;
    // countdown_ tells which line after a conversion this is. The converting line sets 2 and gets
    // an entry point at its start. The next takes it to 1 and, if the client then has exactly one
    // line, gets an exit point at its end. A third takes it to 0 and gets neither. counted starts
    // at 1 and must become 0 before count is used, so a point is set only when the number of lines
    // is known.
    if (autoEntryExit_) {
        if (converted)
            countdown_ = 2;
        else if (countdown_ > 0)
            --countdown_;
        if (countdown_ > 0 && !converted) {
            if (kind_.slice) {
                StitchClientQuery_NumSliceLines query(count);
                counted = acting->query(query);
            } else {
                StitchClientQuery_NumAngleLines query(count);
                counted = acting->query(query);
            }
        } else if (converted) {
            counted = 0;  // a fresh client has no lines yet
        }
    }
    // The line is added after the client list command, because it acts on the client which that
    // command puts on the segment.
    meta->addCommand(
        PHandle<PCommand>(new PathSegStitchClientActionCommand(window, *segment_, *acting, action, 1, g, g, 0)));
    if (autoEntryExit_ && countdown_ > 0 && counted == 0) {
        StitchClientBaseAction* point = nullptr;
        if (count == 0 && countdown_ == 2)
            point = GenericStitchClient::createSetEntryPointAction(start_);
        else if (count == 1 && countdown_ == 1)
            point = GenericStitchClient::createSetExitPointAction(end_);
        if (point) {
            meta->addCommand(
                PHandle<PCommand>(new PathSegStitchClientActionCommand(window, *segment_, *acting, point, 1, 0, 0, 0)));
            if (PCanvas* canvas = window.getCanvas()) canvas->repaint(1);
        }
    }
    return meta.release();
}

int PathSegAddAngleLinesTool::processEvent(PEvent& e, int& done) {
    if (!getEventUnifiedWindow(e)) return 0;
    DozWin* window = getEventDozWin(e);
    if (!window || !window->getPathWorkspace()) return 0;
    window_ = window;
    const UINT msg = e.getMessage();
    // A bead drag is served before the switch, as onPointerMove does not move the bead in state 3.
    if (state_ == 3 && (msg == kLineMoved || msg == kLineLeftUp)) {
        dragPickedBead(e, *window, done);
        return 1;
    }
    switch (msg) {
    case WM_KEYDOWN: {
        const int key = e.getVirtualKey();
        // Space, and Enter when rightClick_ is set, leave through finish_ and getNextTool; S calls
        // cleanup and switches to the default tool at once, if there is one. Other keys are
        // swallowed too, since the case answers 1 for each.
        if (key == kLineKeySpace) {
            done = 2;
            finish_ = 1;
        } else if (key == 'S') {
            cleanup(1);
            if (IToolApp* app = getToolApp())
                if (PTool* def = app->getDefaultTool()) app->setCurrentTool(def);
        } else if (key == kLineKeyEnter && rightClick_) {
            done = 1;
            finish_ = 1;
        }
        return 1;
    }
    case WM_MOUSEMOVE:
    case kLineMoved: onPointerMove(e, *window); return 1;
    case WM_LBUTTONDOWN:
    case kLineLeftDown:
    case kLineSecondDown: onButtonDown(e, *window); return 1;
    case WM_LBUTTONUP:
    case kLineLeftUp:
    case kLineSecondUp:
    case kLineThirdUp: onButtonUp(e, *window, done); return 1;
    default: return 0;
    }
}

int PathSegAddAngleLinesTool::paintEvent(GContext& gc) {
    DozWin* window = getContextDozWin(gc);
    if (!window) return 0;
    const float* extent = window->getViewExtent();
    gc.setWindow(extent[0], extent[2], extent[1], extent[3]);
    // A repaint wipes the XOR line, so a running one is drawn again and lineDrawn_ set; without
    // the flag the next move would not erase it and it would stay on screen.
    if (state_ == 1 || state_ == 2) {
        drawMark(gc, start_, 1);
        xorDrawLine(gc);
        lineDrawn_ = 1;
    }
    return 1;
}

PathSegAddSliceLinesTool::PathSegAddSliceLinesTool(int flag, int autoEntryExit, int generateOnBeadEdit,
                                                   int rightClickMode)
    : PathSegAddAngleLinesTool(LineKind{"PATHSEG_ADDSLICELINES1", "PATHSEG_ADDSLICELINES2", kSlicePrompt, 1}, flag,
                               autoEntryExit, generateOnBeadEdit, rightClickMode) {}

// Kinds 3 and 11 follow the window's shown beads, whatever the select by click switches say. Kind
// 2, which the angle line tool offers, is not copied.
BeadArray PathSegAddSliceLinesTool::getBeadTypes(DozWin* window) {
    BeadArray shown = window ? window->getBeadArray() : BeadArray();
    BeadArray out;
    for (int k : {3, 11}) out.set(k, shown[k]);
    return out;
}
