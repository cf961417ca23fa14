// Bezier entry: a press places a vertex (or grabs a handle of the last one),
// a drag pulls out its handles, the release stores them.
#include "kestrow/GDevice.h"
#include "kestrow/PCursor.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "pathtools/SPEntryTool.h"
#include <memory>

namespace {
constexpr int kCuspText = 1434;  // "Ctrl for cusp"
}  // namespace

// Starts a stroke that bezierMouseMove drags and bezierButtonUp commits, with pick_ carrying the
// handle in between. stroke_ is 0 when idle, 1 after a press and 2 once the drag has gone far
// enough to count.
void SPEntryTool::bezierButtonDown(PEvent& event, const DPoint& point) {
    if (!workspace_) return;
    const double tolerance = workspace_->getPickTolerance(event);
    std::unique_ptr<GDevice> device(workspace_->createXorDevice(event));
    if (!device) return;
    if (!path_ && !startNewPath(point)) return;
    DPoint p = point;
    if (constraintKit_) {
        p = constraintKit_.dragging(p);
        constraintKit_.setPO(p);
    } else if (angleKit_) {
        p = angleKit_.dragging(p);
        angleKit_.setPO(p);
    }
    const int n = path_->numTriples();
    int vertex = -1;
    SimplePathTriplePart part = SPT_Vertex;
    bool grabbed = false;
    // Only the last vertex with its handles, or the out-handle of the one before, can be grabbed.
    // With 4 triples that means vertex 3, or the out part of vertex 2; a press on an earlier
    // vertex places a new one.
    if (n > 0 && path_->pickVertex(p, tolerance, vertex, part) == 0)
        grabbed = vertex == n - 1 || (vertex == n - 2 && part == SPT_Out);
    // XOR drawing erases by repeating the same picture, so this must come before the path changes.
    xorDrawNew(*device, 2);  // the picture as it stands leaves the screen
    if (grabbed) {
        newVertex_ = 0;
    } else {
        const int mode = isAlternateClick(event) ? 1 : 2;
        // Vertex and handles start at the same point, so a click without a drag pulls out no
        // handles.
        path_->addTriple(SimplePathVertexTriple(p, p, p, mode));
        straightClick_ = 1;
        newVertex_ = 1;
        lastPoint_ = p;
        vertex = path_->numTriples() - 1;
        part = SPT_Out;
    }
    stroke_ = 1;
    pick_ = new (std::nothrow) SimplePathVertexPickContext(*path_, vertex, part, p);
    if (!pick_) {
        stroke_ = 0;
        if (console_) console_->reportOutOfMemory();
        // The picture was erased above, so it has to be drawn again even when the pick fails.
        xorDrawNew(*device, 4);
        return;
    }
    if (isAlternateClick(event)) pick_->setCuspMode(1);
    lastDownPoint_ = p;
    workspace_->showArrowCursor();
    xorDrawNew(*device, 4);
    if (!newVertex_ && ownerDraw_) ownerDraw_->notify(1);
}

void SPEntryTool::bezierMouseMove(PEvent& event) {
    if (!workspace_) return;
    DPoint p = snappedEventPoint(event);
    const double tolerance = workspace_->getPickTolerance(event);
    if (!stroke_) {
        showShown();
        if (connectMode_) {
            // Stores the target that onButtonDown puts in place of the clicked point.
            snapTargetShown_ = snapToNearbyVertex(p, eventParent(event), tolerance);
            return;
        }
        if ((angleKit_ && !constraintKit_) || (path_ && constraintKit_)) return;
        int vertex = 0;
        SimplePathTriplePart part = SPT_Vertex;
        if (path_ && path_->pickVertex(p, tolerance, vertex, part) == 0)
            workspace_->showArrowCursor();
        else
            setModeCursor(event);
        return;
    }
    statusln(getStringResManager()->get(kCuspText).c_str(), 2);
    if (!pick_) return;
    if (isAlternateClick(event)) pick_->setCuspMode(1);
    if (angleKit_) p = angleKit_.dragging(p);
    // Checked again after the constraint, before the point reaches the pick.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    // Erase, move, redraw: the handle may move only between the two drawings, or traces of the old
    // one stay on screen.
    if (std::unique_ptr<GDevice> device{workspace_->createXorDevice(event)}) {
        xorDrawNew(*device, 2);
        pick_->move(p);
        xorDrawNew(*device, 4);
    }
    // Goes to 2 once and never back during the stroke: after a pull beyond the tolerance,
    // returning to the start still counts as a drag.
    if (stroke_ == 1 && lastDownPoint_.distance(p) > workspace_->getHitTolerance(event)) stroke_ = 2;
    workspace_->showArrowCursor();
}

void SPEntryTool::bezierButtonUp(PEvent& event, int& finish) {
    if (!path_) return;
    if (!stroke_) {
        setModeCursor(event);
        return;
    }
    if (ownerDraw_) ownerDraw_->notify(0);
    std::unique_ptr<GDevice> device(workspace_ ? workspace_->createXorDevice(event) : nullptr);
    if (device) xorDrawNew(*device, 2);
    if (stroke_ == 1) {
        // A click: the handle goes back where it was pressed, nothing is
        // committed. After an arc or a freehand stretch the end of that part
        // straightens.
        const int n = path_->numTriples();
        if ((previousMode_ == Arc || previousMode_ == Freehand) && n > 0) {
            // Takes the vertex before the newest: with 5 triples index 3, with a single one index
            // 0.
            int i = n == 1 ? 0 : n - 2;
            SimplePathVertexTriple t = path_->getTriple(i);
            t.out = t.vertex;
            path_->changeTriple(i, t);
            if (workspace_) workspace_->refreshWindow(event);
        }
    } else if (pick_) {
        SimplePathVertexTriple t = pick_->getPickedTriple();
        // Mode 2 marks a plainly placed vertex; a real drag turns it into mode 0, while the cusp
        // mode 1 is kept.
        if (t.mode == 2) t.mode = 0;
        path_->changeTriple(pick_->getVertex(), t);
        PWindowObject* w = event.getWindow();
        if (w && w->isValidWindow()) w->releaseMouseCapture();
    }
    // Freed only after its triple has been read, and before the redraw, which then shows the idle
    // state.
    delete pick_;
    pick_ = nullptr;
    stroke_ = 0;
    straightClick_ = 0;
    newVertex_ = 0;
    if (device) xorDrawNew(*device, 4);
    setModeCursor(event);
    // Tested last, so the stroke is fully wound up before the owner learns that the path is
    // complete.
    if (path_->isClosedSimplePath()) {
        finish = 1;
        if (workspace_) workspace_->refreshWindow(event);
    }
}
