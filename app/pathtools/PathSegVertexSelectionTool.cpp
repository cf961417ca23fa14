/*
 * Turns mouse and key events in an outline window into edits of the points of the selected path
 * segments. A press picks a vertex or a place on an outline and sets state_, moves redraw an XOR
 * preview, and the release builds at most one command and returns to idle. The chosen vertices
 * live in the window's own pick, while the fields here hold the gesture under way and the last
 * clicked vertex. Painting shows marks when idle and the band or the dragged outline during a
 * gesture.
 */
#include "pathtools/PathSegVertexSelectionTool.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/PCanvas.h"
#include "editcmds/VertexCmds.h"
#include "fosmere/GDeviceSimplePathDrawer.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/GDevice.h"
#include "kestrow/PCursor.h"
#include "kestrow/PEvent.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PMenu.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/OutlineSeams.h"
#include "win32/menu.h"
#include <vector>

namespace {

constexpr UINT kVxMoved = 0x601, kVxLeftDown = 0x602, kVxLeftUp = 0x603, kVxRightDown = 0x604, kVxRightUp = 0x605;
constexpr int kVxNoEntryCursor = 32648;
// A pick reaches this far, and a drag shorter than this changes nothing
// (device pixels).
constexpr double kVxTolerancePixels = 5;
// The half size of the marks at the selected vertices (device pixels).
constexpr double kVxMarkPixels = 3;
constexpr int kVxAutoBoringType = 30;

// The two buttons keep separate codes because press branches on the button. Any other message
// passes through unchanged and ends in the default branch of processEvent, which reports it as not
// handled.
UINT vertexToolCode(UINT msg) {
    switch (msg) {
    case WM_MOUSEMOVE: return kVxMoved;
    case WM_LBUTTONDOWN: return kVxLeftDown;
    case WM_LBUTTONUP: return kVxLeftUp;
    case WM_RBUTTONDOWN: return kVxRightDown;
    case WM_RBUTTONUP: return kVxRightUp;
    default: return msg;
    }
}

const MenuTemplateItem kVertexItems[] = {
    {0, PathSegVertexSelectionTool::kDeleteWave, "Delete &Wave", nullptr, 0},
    {0, PathSegVertexSelectionTool::kDeleteAllWaves, "Delete A&ll Waves", nullptr, 0},
    {MF_SEPARATOR, 0, nullptr, nullptr, 0},
    {0, PathSegVertexSelectionTool::kDeletePoint, "&Delete Point", nullptr, 0},
    {0, PathSegVertexSelectionTool::kAddAnchor, "&Add Anchor", nullptr, 0},
    {0, PathSegVertexSelectionTool::kSplitAnchor, "&Split Anchor", nullptr, 0},
    {0, PathSegVertexSelectionTool::kJoinAnchors, "&Join Anchors", nullptr, 0},
    {0, PathSegVertexSelectionTool::kAverageAnchors, "A&verage Anchors...", nullptr, 0},
    {MF_SEPARATOR, 0, nullptr, nullptr, 0},
    {0, PathSegVertexSelectionTool::kToCusp, "Convert to &Cusp", nullptr, 0},
    {0, PathSegVertexSelectionTool::kToSmooth, "Convert to S&mooth", nullptr, 0},
    {0, PathSegVertexSelectionTool::kToSymmetric, "Convert to S&ymmetric", nullptr, 0},
    {0, PathSegVertexSelectionTool::kToStraight, "Convert to S&traight", nullptr, 0},
};
const MenuTemplateItem kVertexMenuBar[] = {
    {MF_POPUP, 0, "PopUp-DoNotTranslate", kVertexItems, static_cast<int>(std::size(kVertexItems))}};
// Runs during static initialisation, so the template is registered under kMenuName before
// prepareMenu loads it by that name. The bar holds a single popup, which is why prepareMenu works
// on submenu 0.
const bool kVertexMenuResources = [] {
    platform::resources::addMenuTemplate(PathSegVertexSelectionTool::kMenuName, MenuTemplate{kVertexMenuBar, 1});
    return true;
}();

PathSeg* asPathSeg(GenericSegment* s) { return s && s->isPathSeg() ? static_cast<PathSeg*>(s) : nullptr; }

// The selected path segments, in selection order.
std::vector<PathSeg*> pathSegVertexSelectionToolCandidates(DozWin& window) {
    std::vector<PathSeg*> out;
    if (PSelection* selection = window.getSelection(0))
        for (GenericSegment* s : selection->getSegments())
            if (PathSeg* p = asPathSeg(s)) out.push_back(p);
    return out;
}

// Finds the handle that belongs to a raw path pointer by comparing addresses. An empty handle
// means the path is not a member path of the segment, and press relies on that answer.
PHashablePointer<SimplePath> handleOf(PathSeg& seg, const SimplePath* path) {
    for (const auto& p : seg.getMemberSimplePaths())
        if (p.get() == path) return p;
    return PHashablePointer<SimplePath>();
}

int generateOnNodeEdit() {
    IConsoleApp* console = getConsoleApp();
    PProfileDesignContext* context = console ? console->getDesignContext() : nullptr;
    return context ? context->getGenerateOnNodeEdit() : 0;
}

// Flips the check instead of setting it, so the calls must stay paired: one in beforeActivation
// and one in afterActivation. An extra call would leave the mark inverted.
void toggleMenuCheck() {
    PAppInterface* app = getApplication();
    if (auto* main = dynamic_cast<IOutlineMainWindow*>(app ? app->getMainWindow() : nullptr))
        main->toggleMenuItemCheck(PathSegVertexSelectionTool::kMenuItem);
}

// A white pen in XOR mode inverts what lies under it, so drawing the same shape twice restores the
// picture. The mode is still on at return; callers that go on using the device end it with
// setXOR(0).
void xorOn(GDevice& d) {
    d.setXOR(1);
    d.setPen(GPen(GColor(255, 255, 255), 0, 0));
}

}  // namespace

PathSegVertexSelectionTool::PathSegVertexSelectionTool() : DozWinTool(1) {}

PathSegVertexSelectionTool::~PathSegVertexSelectionTool() { delete pending_; }

// Ownership goes to the caller with the pointer. Clearing pending_ keeps reset and the destructor
// from deleting a command that is no longer the tool's, and a second call gives null.
PCommand* PathSegVertexSelectionTool::makeCommand(PEvent&) {
    PCommand* c = pending_;
    pending_ = nullptr;
    return c;
}

// Drops the gesture but keeps window_, lastVertex_ and lastPath_, so that a later Shift click can
// still extend from the last vertex. It also deletes a command nobody collected, so pending_ must
// be set after this call, not before it.
void PathSegVertexSelectionTool::reset() {
    state_ = kIdle;
    single_.reset();
    segment_ = nullptr;
    grabbedPath_ = PHashablePointer<SimplePath>();
    pickedVertex_ = -1;
    pickedClient_ = PHashablePointer<StitchClientBase>();
    dragShown_ = 0;
    delete pending_;
    pending_ = nullptr;
}

void PathSegVertexSelectionTool::repaint(DozWin& window) const {
    if (PCanvas* canvas = window.getCanvas()) canvas->repaint();
}

// The return value says whether the event was used, done whether the gesture has ended. A plain
// click ends with done set too, so makeCommand may then give null.
int PathSegVertexSelectionTool::processEvent(PEvent& e, int& done) {
    done = 0;
    DozWin* window = getEventDozWin(e);
    if (!window) return 0;
    if (e.isKeyDown()) {
        key(e, *window);
        return 1;
    }
    switch (vertexToolCode(e.getMessage())) {
    case kVxLeftDown:
    case kVxRightDown: press(e, *window); return 1;
    case kVxMoved: move(e, *window); return 1;
    case kVxLeftUp:
    case kVxRightUp: release(e, *window, done); return 1;
    default: return 0;
    }
}

// Tab is ignored during a gesture, while the window is busy with a command, and unless exactly one
// segment is selected, so it is clear which segment steps to its next path.
void PathSegVertexSelectionTool::key(PEvent& e, DozWin& window) {
    if (state_ != kIdle || e.getWParam() != VK_TAB || window.isCommandBusy()) return;
    PSelection* selection = window.getSelection(0);
    if (!selection || selection->getSegments().length() != 1) return;
    if (PathSeg* seg = asPathSeg(selection->getSegments()[0])) {
        seg->incrementActivePath();
        repaint(window);
    }
}

// Looks for a vertex first and for a place on the outline only when that fails, so a point wins
// over the line through it. Then the click changes the selection, and the button decides between
// menu and drag. A press during another gesture, such as the second button in mid-drag, is
// ignored.
void PathSegVertexSelectionTool::press(PEvent& e, DozWin& window) {
    if (state_ != kIdle) return;
    PCursor("PATHSEG_SELVERTEX").set(e.getWindow());
    PathSegVertexPick& pick = window.getPathVertexSelection();
    // The pick belongs to a window, so a press in another one clears the former window's pick and
    // forgets the last clicked vertex. Otherwise a Shift click would start from a path of the
    // other window.
    if (window_ && window_ != &window) {
        window_->getPathVertexSelection().clear();
        lastVertex_ = -1;
        lastPath_ = PHashablePointer<SimplePath>();
    }
    window_ = &window;
    pressPoint_ = dragPoint_ = eventPoint(e);
    // Converted to logical units so that the reach stays the same on screen at any zoom: where one
    // unit covers 2 pixels, 5 pixels become 2.5 units.
    const double tol = DozWinGC(&window).lengthDeviceToLogical(kVxTolerancePixels);
    const bool right = vertexToolCode(e.getMessage()) == kVxRightDown;
    PKeyboardEvent keys(e);
    const bool ctrl = keys.isControlKeyDown(), shift = keys.isShiftKeyDown();

    // A vertex of the selected segments, the last drawn first.
    const std::vector<PathSeg*> segs = pathSegVertexSelectionToolCandidates(window);
    for (auto it = segs.rbegin(); it != segs.rend() && !segment_; ++it) {
        SimplePath* path = nullptr;
        int vertex = -1;
        SimplePathTriplePart part = SPT_Vertex;
        PHashablePointer<StitchClientBase> client;
        // A result of 0 is a hit. It sets segment_, which ends the loop, so segments drawn earlier
        // at the same place are not tried.
        if ((*it)->pickSimplePathVertex(pressPoint_, tol, path, vertex, part, client) == 0 && path) {
            segment_ = *it;
            grabbedPath_ = handleOf(**it, path);
            pickedVertex_ = vertex;
            pickedPart_ = part;
            pickedClient_ = client;
        }
    }
    // A hit on a path that handleOf could not find counts as no vertex. The index goes back to -1,
    // the value by which the later tests and clickVertex recognise that nothing was picked.
    if (!segment_ || !grabbedPath_.get()) {
        segment_ = nullptr;
        pickedVertex_ = -1;
        // A press on the outline between vertices: a right one is for Add
        // Anchor, a left one does nothing.
        for (auto it = segs.rbegin(); it != segs.rend(); ++it) {
            SimplePath* path = nullptr;
            SimplePathPosition pos;
            PHashablePointer<StitchClientBase> client;
            if ((*it)->pickSimplePathPosition(pressPoint_, tol, path, pos, client) == 0 && path) {
                segment_ = *it;
                state_ = shift ? kOnPositionShift : kOnPosition;
                // The pick holds either vertices or a place on the outline: this branch drops the
                // vertices, and the branch below drops the current path for every other press.
                pick.clearVertices();
                pick.setCurrentPath(PathSegCurrentPath{handleOf(**it, path), pos});
                pick.setPathSeg(*it);
                // A place on the outline itself belongs to no stitch type:
                // Add Anchor then changes the outline.
                const bool outline = handleOf(**it, path).get() != nullptr;
                pick.setStitchClient(outline ? PHashablePointer<StitchClientBase>() : client);
                break;
            }
        }
    }
    const bool onPosition = state_ == kOnPositionShift || state_ == kOnPosition;
    if (!onPosition) {
        if (right && pickedVertex_ < 0) state_ = kOnNothing;
        pick.clearCurrentPath();
    }
    if (!onPosition && state_ != kOnNothing) {
        if (!right || pickedVertex_ >= 0) clickVertex(e, window, ctrl, shift);
        // clickVertex has already started the band and captured the mouse, so the drag setup below
        // must not run.
        if (state_ == kRubberBand) return;
        if (pickedVertex_ >= 0 &&
            !pick.isVertexSelected(PathSegVertex(pickedVertex_, grabbedPath_.get(), pickedPart_))) {
            // Ctrl deselected it, or the click only repainted.
            reset();
            return;
        }
    }
    if (right) {
        // The state stays at kOnNothing until the button goes up; release then restitches or opens
        // the group menu.
        if (state_ == kOnNothing) {
            pick.clearCurrentPath();
            return;
        }
        if (segment_ && segment_->getStitchClientType() == kVxAutoBoringType) return;
        GPoint at = DozWinGC(&window).logicalToDevice(pressPoint_);
        if (PWindowObject* w = e.getWindow()) w->clientToScreen(at);
        // The menu comes before release because prepareMenu reads state_, segment_ and
        // grabbedPath_, which release resets. Calling release here ends the gesture together with
        // the menu.
        trackMenu(window, at);
        int ignored = 0;
        release(e, window, ignored);
        return;
    }
    // The vertices were cleared when the place was found, so a left press between vertices
    // deselects them although it starts no drag.
    if (state_ == kOnPositionShift || state_ == kOnPosition || state_ == kOnNothing) {
        reset();
        pick.clearCurrentPath();
        repaint(window);
        return;
    }
    // Reached when clickVertex refused a Ctrl or Shift click and reset the gesture; no capture is
    // taken then.
    if (!segment_ || pickedVertex_ < 0) {
        state_ = kIdle;
        return;
    }
    if (PWindowObject* w = e.getWindow()) w->setMouseCapture();
    // The test above let only a selected vertex through, so a count of one means the grabbed
    // vertex is alone. It is dragged by a pick context that works out its new triple, while
    // several vertices all shift by the same vector.
    if (pick.getSelectedVertices().size() == 1) {
        state_ = kGrabbedOne;
        single_ = std::make_unique<SimplePathVertexPickContext>(*grabbedPath_, pickedVertex_, pickedPart_, pressPoint_);
        if (ctrl) single_->setCuspMode(1);
    } else {
        state_ = kGrabbedSeveral;
    }
}

// Ctrl and Shift build on the present pick, so they are refused on another segment or stitch
// client, and Shift also needs a last clicked vertex. A refusal leaves the pick as it was. Clicks
// that reach the end record the vertex as the next starting point, even when Ctrl has just
// deselected it.
void PathSegVertexSelectionTool::clickVertex(PEvent&, DozWin& window, bool ctrl, bool shift) {
    PathSegVertexPick& pick = window.getPathVertexSelection();
    if (ctrl || shift) {
        const bool sameSegment = pick.getPathSeg() == segment_ && segment_ && pick.getStitchClient() == pickedClient_;
        if (pickedVertex_ < 0 || !sameSegment || (shift && lastVertex_ < 0)) {
            reset();
            repaint(window);
            return;
        }
        const PathSegVertex clicked(pickedVertex_, grabbedPath_.get(), pickedPart_);
        // Forward from the last clicked anchor to the clicked one, or to the
        // end of an open path; a round of a closed path at most.
        auto walk = [&] {
            SimplePath* path = lastPath_.get();
            int v = lastVertex_;
            // At most numTriples + 1 visits, so a closed path of 4 triples ends after 5 even if
            // the clicked vertex lies on another path. The start may be met twice, and the test
            // before toggleVertex keeps it from being deselected.
            for (int steps = 0; path && steps <= path->numTriples(); ++steps) {
                int previous = -1, next = -1;
                SimplePathVertexTriple triple;
                if (path->getVertexInfo(v, previous, triple, next) != 0) return;
                const PathSegVertex at(v, path, SPT_Vertex);
                if (!pick.isVertexSelected(at)) pick.toggleVertex(at);
                // The part is not compared, so a click on a handle ends the walk at the anchor of
                // that handle.
                if (path == clicked.path.get() && v == clicked.vertex) return;
                if (next < 0) return;
                v = next;
            }
        };
        // With Ctrl the run is added to the selection; Shift alone replaces the selection by the
        // run.
        if (ctrl && shift) {
            walk();
        } else if (ctrl) {
            pick.toggleVertex(clicked);
        } else {
            pick.clearVertices();
            walk();
        }
        if (!pick.getSelectedVertices().empty()) {
            pick.setPathSeg(segment_);
            pick.setStitchClient(pickedClient_);
        }
        repaint(window);
    } else if (pickedVertex_ < 0) {
        pick.clearVertices();
        lastVertex_ = -1;
        lastPath_ = PHashablePointer<SimplePath>();
        reset();
        // Both corners start at the press point, so the band has no size and the first erasing
        // drawBand in move has nothing to take off.
        bandEnd_ = pressPoint_;
        state_ = kRubberBand;
        repaint(window);
        if (PCanvas* canvas = window.getCanvas()) canvas->setMouseCapture();
        return;
    } else {
        const PathSegVertex clicked(pickedVertex_, grabbedPath_.get(), pickedPart_);
        // A press on a vertex that is already selected keeps the whole selection, so a group can
        // be dragged by any of its vertices. Any other vertex replaces the selection.
        if (!pick.isVertexSelected(clicked) || pick.getPathSeg() != segment_) {
            pick.clearVertices();
            pick.toggleVertex(clicked);
            pick.setPathSeg(segment_);
            pick.setStitchClient(pickedClient_);
            repaint(window);
        }
    }
    lastVertex_ = pickedVertex_;
    lastPath_ = grabbedPath_;
}

void PathSegVertexSelectionTool::move(PEvent& e, DozWin& window) {
    PCursor("PATHSEG_SELVERTEX").set(e.getWindow());
    if (state_ == kRubberBand) {
        DozWinGC gc(&window);
        drawBand(gc);
        bandEnd_ = eventPoint(e);
        drawBand(gc);
        return;
    }
    if (state_ < kGrabbedOne || state_ > kDraggingSeveral) return;
    DozWinGC gc(&window);
    xorOn(gc);
    // The old outline has to go before dragPoint_ and single_ change, because drawDrag computes
    // its shape from them. Drawn later, it would miss the old pixels and leave a trace.
    if (dragShown_) drawDrag(gc);
    dragPoint_ = eventPoint(e);
    // The step to dragging goes one way: at 5 pixels the press still counts as a click, at 6 it is
    // a drag, and it stays one when the pointer comes back.
    if (gc.lengthLogicalToDevice(dragPoint_.distance(pressPoint_)) > kVxTolerancePixels) {
        if (state_ == kGrabbedOne) state_ = kDraggingOne;
        if (state_ == kGrabbedSeveral) state_ = kDraggingSeveral;
    }
    if (single_) {
        PKeyboardEvent keys(e);
        // Ctrl at any move of the drag turns cusp mode on, and letting the key go does not turn it
        // off.
        if (keys.isControlKeyDown()) single_->setCuspMode(1);
        single_->move(dragPoint_);
    }
    drawDrag(gc);
    dragShown_ = 1;
}

void PathSegVertexSelectionTool::release(PEvent& e, DozWin& window, int& done) {
    if (state_ > kRubberBand) return;
    if (PCanvas* canvas = window.getCanvas()) canvas->releaseMouseCapture();
    if (dragShown_) {
        DozWinGC gc(&window);
        xorOn(gc);
        drawDrag(gc);
        dragShown_ = 0;
    }
    PCommand* command = nullptr;
    // The two grabbed states match no branch here, so a press that never passed the tolerance
    // builds no command. A drag ends at the point of the last move, not at that of the release
    // event.
    if (state_ == kDraggingOne && single_ && grabbedPath_.get()) {
        SimplePathOperation* op = SimplePathOperationFactory::createVertexPickOperation(*grabbedPath_, *single_);
        command = op ? editcmds::makeSimplePathOperationCmd(&window, op, 0, generateOnNodeEdit()) : nullptr;
    } else if (state_ == kDraggingSeveral) {
        // Pressed at (10, 10) and last moved to (14, 7), the selected vertices move by (4, -3).
        command = editcmds::makeMoveSelectedVerticesCmd(&window, dragPoint_ - pressPoint_, generateOnNodeEdit());
    } else if (state_ == kOnNothing) {
        IConsoleApp* console = getConsoleApp();
        PProfileDesignContext* context = console ? console->getDesignContext() : nullptr;
        // Without a design context the selection is restitched, just as when stitch generation is
        // on. Otherwise the group menu opens for the first selected segment.
        if (!context || context->getGenStitch()) {
            window.restitchSelection();
        } else if (PSelection* selection = window.getSelection(0); selection && !selection->getSegments().isEmpty()) {
            window.showGroupMenu(selection->getSegments()[0]);
            GPoint at = DozWinGC(&window).logicalToDevice(eventPoint(e));
            if (PWindowObject* w = e.getWindow()) w->clientToScreen(at);
            window.trackPopupMenu(at);
        }
    } else if (state_ == kRubberBand) {
        DozWinGC gc(&window);
        // Erases the band at its old corner before bandEnd_ takes the release point.
        drawBand(gc);
        bandEnd_ = eventPoint(e);
        rubberBandSelect(window);
    }
    // The command is built before this, since it needs grabbedPath_ and single_, and stored after
    // it, since reset deletes pending_.
    reset();
    pending_ = command;
    done = 1;
    repaint(window);
}

// Only one segment can win, because the pick holds a single segment: with 2 anchors inside in one
// and 3 in another, the second is taken and the first gets none. If the band catches nothing, the
// pick stays as the press left it, with no vertices.
void PathSegVertexSelectionTool::rubberBandSelect(DozWin& window) {
    // Sorts the corners, since the band may be drawn in any direction: from (8, 2) to (3, 6) gives
    // lo (3, 2) and hi (8, 6).
    const DPoint lo(std::min(pressPoint_.x, bandEnd_.x), std::min(pressPoint_.y, bandEnd_.y));
    const DPoint hi(std::max(pressPoint_.x, bandEnd_.x), std::max(pressPoint_.y, bandEnd_.y));
    UnifiedDesign* design = window.getUnifiedDesign();
    PSelection* selection = window.getSelection(0);
    if (!design || !selection) return;
    PathSeg* best = nullptr;
    std::vector<PathSegVertex> bestInside;
    for (int i = 0; i < design->numSegs(); ++i) {
        PathSeg* seg = asPathSeg(design->segment(i));
        if (!seg || !selection->isSegmentIn(seg) || seg->isLocked()) continue;
        const XFSimplePathTransform xf(seg->getPathTransform());
        std::vector<PathSegVertex> inside;
        for (const auto& path : seg->getMemberSimplePaths())
            for (int v = 0; v < path->numTriples(); ++v) {
                // The path keeps its points before the segment's transform, while the band is in
                // window coordinates, so each anchor is transformed first. Points exactly on the
                // band's edge count as inside.
                const DPoint at = xf.transform(path->getTriple(v).vertex);
                if (at.x >= lo.x && at.x <= hi.x && at.y >= lo.y && at.y <= hi.y)
                    inside.emplace_back(v, path.get(), SPT_Vertex);
            }
        // The earlier segment keeps a tie.
        if (inside.size() > bestInside.size()) {
            best = seg;
            bestInside = std::move(inside);
        }
    }
    if (!best) return;
    PathSegVertexPick& pick = window.getPathVertexSelection();
    // The band gathers anchors of the segment's member paths, so a pick that belonged to a stitch
    // client is emptied first.
    if (pick.getStitchClient().get()) pick.clear();
    pick.clearVertices();
    pick.setPathSeg(best);
    for (const PathSegVertex& v : bestInside) pick.toggleVertex(v);
    // There is a first vertex, because best is set only by a segment with at least one anchor
    // inside. It becomes the start for the next Shift click.
    const PathSegVertex& first = *pick.getSelectedVertices().begin();
    lastVertex_ = first.vertex;
    lastPath_ = first.path;
}

// Changes a copy, so the real path stays untouched until the command runs. Only the grabbed path
// is previewed, even when vertices of other paths are selected too.
void PathSegVertexSelectionTool::drawDrag(GDevice& d) const {
    if (!grabbedPath_.get()) return;
    SimplePath shown = *grabbedPath_;
    if (single_) {
        if (single_->getVertex() < shown.numTriples())
            shown.changeTriple(single_->getVertex(), single_->getPickedTriple());
    } else if (window_) {
        const DVector by = dragPoint_ - pressPoint_;
        for (const PathSegVertex& v : window_->getPathVertexSelection().getSelectedVertices())
            if (v.path.get() == grabbedPath_.get() && v.vertex < shown.numTriples()) {
                SimplePathVertexTriple t = shown.getTriple(v.vertex);
                // Both handles move with the vertex, so the curve keeps its directions there.
                t.in = t.in + by;
                t.vertex = t.vertex + by;
                t.out = t.out + by;
                shown.changeTriple(v.vertex, t);
            }
    }
    GDeviceSimplePathDrawer(d, 0).xorDrawPath(shown);
}

void PathSegVertexSelectionTool::drawGesture(GDevice& d) const {
    if (state_ == kRubberBand) {
        drawBand(d);
    } else if (state_ >= kGrabbedOne && state_ <= kDraggingSeveral) {
        xorOn(d);
        drawDrag(d);
        d.setXOR(0);
    }
}

void PathSegVertexSelectionTool::drawBand(GDevice& d) const {
    // A band of no size is not drawn, so that drawing it again takes
    // nothing off.
    if (bandEnd_.x == pressPoint_.x || bandEnd_.y == pressPoint_.y) return;
    xorOn(d);
    d.rectangle(pressPoint_, bandEnd_);
    d.setXOR(0);
}

void PathSegVertexSelectionTool::drawMarks(GDevice& d, DozWin& window) const {
    const PathSegVertexPick& pick = window.getPathVertexSelection();
    const PathSeg* seg = pick.getPathSeg();
    if (!seg) return;
    const XFSimplePathTransform xf(seg->getPathTransform());
    const double h = d.lengthDeviceToLogical(kVxMarkPixels);
    xorOn(d);
    for (const PathSegVertex& v : pick.getSelectedVertices()) {
        // The pick may still hold an index from before the path lost points, so each one is
        // checked against the present count.
        if (!v.path.get() || v.vertex < 0 || v.vertex >= v.path->numTriples()) continue;
        const SimplePathVertexTriple& t = v.path->getTriple(v.vertex);
        const DPoint at = xf.transform(v.part == SPT_In ? t.in : v.part == SPT_Out ? t.out : t.vertex);
        d.rectangle(DPoint(at.x - h, at.y - h), DPoint(at.x + h, at.y + h));
    }
    d.setXOR(0);
}

int PathSegVertexSelectionTool::paintEvent(GContext& gc) {
    DozWin* window = getContextDozWin(gc);
    if (!window) return 1;
    auto* device = dynamic_cast<GDevice*>(&gc);
    if (!device) return 1;
    if (state_ == kIdle) drawMarks(*device, *window);
    if (state_ == kRubberBand) drawBand(*device);
    // A repaint wipes the XOR outline. Putting it back when dragShown_ is set lets the next erase
    // in move or release find something to take off.
    if (state_ >= kGrabbedOne && state_ <= kDraggingSeveral && dragShown_) {
        xorOn(*device);
        drawDrag(*device);
        device->setXOR(0);
    }
    return 1;
}

int PathSegVertexSelectionTool::prepareMenu(DozWin& window, PMenu& menu) const {
    if (!menu.loadMenu(nullptr, kMenuName)) return 0;
    PMenu items;
    items.attachMenu(menu.getSubMenu(0));
    const PathSegVertexPick& pick = window.getPathVertexSelection();
    const bool onPosition = state_ == kOnPositionShift || state_ == kOnPosition;
    if (pick.getStitchClient().get()) {
        items.deleteMenuItem(kJoinAnchors);
        items.deleteMenuItem(kSplitAnchor);
    }
    // Joining needs exactly two selected vertices.
    if (onPosition || pick.getSelectedVertices().size() != 2) items.grayItem(kJoinAnchors);
    bool endOfOpen = false;
    // An open path cannot be split at its ends: with 5 triples, vertices 0 and 4 gray the item.
    if (grabbedPath_.get() && !grabbedPath_->isClosedSimplePath())
        endOfOpen = pickedVertex_ == 0 || pickedVertex_ == grabbedPath_->numTriples() - 1;
    if (onPosition || endOfOpen) items.grayItem(kSplitAnchor);
    if (!onPosition) items.grayItem(kAddAnchor);
    if (onPosition)
        for (int id : {kDeletePoint, kAverageAnchors, kToCusp, kToSmooth, kToSymmetric, kToStraight})
            items.grayItem(id);
    if (!segment_ || !segment_->isDogstitchSeg()) {
        items.grayItem(kDeleteWave);
        items.grayItem(kDeleteAllWaves);
    }
    return 1;
}

// Must run while the gesture is still set, because the menu is fitted to it. Without the template
// nothing is shown and the answer is 0.
int PathSegVertexSelectionTool::trackMenu(DozWin& window, const GPoint& screen) {
    if (!prepareMenu(window, window.getPopupMenu())) return 0;
    return window.trackPopupMenu(screen);
}

int PathSegVertexSelectionTool::beforeActivation() {
    DozWin* active = getActiveDozWin();
    toggleMenuCheck();
    reset();
    if (active && active == window_) active->getPathVertexSelection().clear();
    lastVertex_ = -1;
    lastPath_ = PHashablePointer<SimplePath>();
    window_ = nullptr;
    if (active) {
        active->setVertexEditHandles(1);
        repaint(*active);
    }
    return 1;
}

void PathSegVertexSelectionTool::afterActivation() {
    DozWin* active = getActiveDozWin();
    toggleMenuCheck();
    reset();
    // The nudge tool moves the picked vertices: the pick stays for it.
    IToolApp* toolApp = getActiveToolApp();
    IToolRegistry* registry = getToolRegistry();
    PTool* head = toolApp ? toolApp->getSequenceHead() : nullptr;
    const bool nudging = head && registry && head == registry->getNudgeTool();
    if (active && active == window_ && !nudging) {
        active->getPathVertexSelection().clear();
        lastVertex_ = -1;
        lastPath_ = PHashablePointer<SimplePath>();
    }
    // Forgotten even when the pick stays for nudging, so the idle tool holds no pointer to a
    // window that may close.
    window_ = nullptr;
    if (active) {
        active->setVertexEditHandles(0);
        repaint(*active);
    }
}

// Null is ignored, so the base class keeps the window it had.
void PathSegVertexSelectionTool::setActiveWindow(PWindowObject* w) {
    if (!w) return;
    DozWinTool::setActiveWindow(w);
}
