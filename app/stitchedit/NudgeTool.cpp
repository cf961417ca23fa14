/*
 * Moves the outline selection or the picked vertices by keyboard steps. Activation remembers the
 * window and the tool to return to, and arrow commands then reach step() through processEvent. For
 * a selection, steps add up in total_ while an XOR preview follows, and commit() logs one move
 * when Alt is released or another tool takes over. For vertices, a step logs its own command at
 * once. drawn_ and painted_ together tell whether a preview is still on the screen and must be
 * erased by drawing it again.
 */
#include "stitchedit/NudgeTool.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/PCanvas.h"
#include "editcmds/GroupTransformCmds.h"
#include "editcmds/VertexCmds.h"
#include "firrow/PDiskFileFormat.h"
#include "fosmere/GDeviceSimplePathDrawer.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/GContext.h"
#include "kestrow/PEvent.h"
#include "outlinewin/BoxFormHandles.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/PathSegVertexPick.h"
#include "wendle/wendle.h"
#include "wexlin/PBoxForm.h"

namespace {
// There is no constant for down: step() treats other command ids as a move down.
constexpr int kNudgeLeftId = 367, kNudgeUpId = 368, kNudgeRightId = 369;
constexpr double kAcceleration = 20.0;
// The margin round the picture of the nudged content, in design units.
constexpr double kNudgePictureMargin = 10;
// Half the side of a nudged vertex's mark, in device pixels.
constexpr double kNudgeVertexMarkPixels = 3;

// Stitches alone, or groups of stitches alone.
bool nudgeOnlyStitches(const GenericSegment* segment) {
    // A missing segment counts as stitches, so it does not by itself call for a picture preview.
    if (!segment) return true;
    if (segment->isStitchSeg()) return true;
    const auto* group = dynamic_cast<const PGroupSeg*>(segment);
    // An empty group does not count as stitches, and neither does another kind of segment.
    if (!group || group->getNumMembers() == 0) return false;
    for (int i = 0; i < group->getNumMembers(); ++i)
        if (!nudgeOnlyStitches(group->getMember(i))) return false;
    return true;
}

// The window's outline selection, none while an envelope holds it.
PSelection* outlineSelection(DozWin* window) {
    // Callers use this both to start a nudge and to check, before drawing or logging, that there
    // is still something to move.
    if (!window) return nullptr;
    PSelection* selection = window->getSelection(0);
    if (!selection || selection->isUsingEnvelope() || selection->getNumSegments() == 0) return nullptr;
    return selection;
}

// Takes over the command: it goes to the application when the canvas is a tool window, otherwise
// to the window's own log, and is deleted when there is neither. Callers must not use it
// afterwards.
void logToWindow(DozWin& window, PCommand* command) {
    IToolApp* app = getActiveToolApp();
    auto* canvas = dynamic_cast<PToolWin*>(window.getCanvas());
    if (app && canvas) {
        app->logCommand(canvas, command);
        return;
    }
    if (PCommandLog* log = window.getCommandLog())
        log->add(command);
    else
        delete command;
}
}  // namespace

NudgeTool::NudgeTool() : DozWinTool(0) {}

NudgeTool::~NudgeTool() = default;

double NudgeTool::stepLength() const {
    // A tenth of a millimetre in the design's units.
    const double mmPerUnit = window_ ? window_->getUnitScale() : 0.1;
    // At 0.1 mm per unit a step is 1 unit, or 20 when accelerated; at 0.05 it is 2 units. A scale
    // of zero or less falls back to 1 unit and avoids the division.
    double s = mmPerUnit > 0 ? 0.1 / mmPerUnit : 1.0;
    if (accelerated_ && accelerated_()) s *= kAcceleration;
    return s;
}

int NudgeTool::beforeActivation() {
    window_ = getActiveDozWin();
    IToolApp* app = getActiveToolApp();
    previous_ = app ? app->getCurrentTool() : nullptr;
    // When the nudge is already current, the tool before it is taken instead; otherwise
    // getNextTool() would lead back to the nudge itself.
    if (previous_ == this) previous_ = app->getPreviousTool();
    return window_ && previous_ ? 1 : 0;
}

void NudgeTool::afterActivation() {
    // Nothing is pending once done_ is set, so a move already committed is not logged twice.
    if (done_) return;
    if (mode_ == 1) {
        // Another tool takes over: the offset so far is still one move.
        commit();
        return;
    }
    // Vertex steps are logged as they happen, so there is no offset left to commit here.
    mode_ = 0;
    done_ = 1;
}

// Returns to idle, so the next step sets up a fresh nudge. Clearing drawn_ keeps a preview from
// the former window from being XORed into another one.
void NudgeTool::setActiveWindow(PWindowObject* w) {
    mode_ = 0;
    done_ = 1;
    drawn_ = 0;
    DozWinTool::setActiveWindow(w);
}

int NudgeTool::processEvent(PEvent& e, int& produce) {
    const UINT msg = e.getMessage();
    const int key = static_cast<int>(e.getWParam());
    // Alt let go after an arrow arrives as a key-up, or as a system key-up
    // where the keyboard reports Alt's own release that way.
    if ((msg == WM_KEYUP || msg == WM_SYSKEYUP) && key == VK_MENU) {
        if (stopTimer_) stopTimer_();
        if (mode_ == 1) {
            // Set before the commit, so the former tool comes back even if the selection has gone
            // and commit() returns 0.
            produce = 1;
            return commit();
        }
        // The vertices have already been moved by their own commands; releasing Alt just ends the
        // mode.
        if (mode_ == 2) {
            mode_ = 0;
            produce = 1;
            done_ = 1;
            return 1;
        }
        return 0;
    }
    // Another key released under Alt, such as an arrow, stops the timer but leaves the nudge open,
    // so further arrows add to the same move.
    if (msg == WM_SYSKEYUP) {
        if (stopTimer_) stopTimer_();
        return 0;
    }
    if (msg == WM_COMMAND) return step(LOWORD(e.getWParam()));
    return 0;
}

int NudgeTool::step(int commandId) {
    if (!window_) return 0;
    // Asked afresh for each step, so acceleration can set in halfway through a nudge.
    const double s = stepLength();
    // Down is the default, with y growing downwards; the branches below replace it for the other
    // three directions.
    DVector d(0, s);
    if (commandId == kNudgeLeftId)
        d = DVector(-s, 0);
    else if (commandId == kNudgeUpId)
        d = DVector(0, -s);
    else if (commandId == kNudgeRightId)
        d = DVector(s, 0);

    IToolRegistry* registry = getToolRegistry();
    // The tool that was current before decides what is moved: the vertex select tool means its
    // picked vertices, another tool the outline selection.
    if (registry && previous_ && previous_ == registry->getVertexSelectTool()) {
        if (mode_ == 0) {
            mode_ = 2;
            done_ = 0;
        }
        return vertexStep(d);
    }
    // The set-up runs on the first step alone; later steps reuse the handles and picture taken
    // here.
    if (mode_ == 0) {
        PSelection* selection = outlineSelection(window_);
        if (!selection) return 0;
        DPoint min, max;
        if (!selection->getMinMax(min, max)) return 0;
        PHandle<PBoxForm> handles = selection->getHandles();
        if (!handles.get()) return 0;
        // Copied, so the preview is always offset from the handles as they stood at the start.
        handles_ = std::make_unique<PBoxForm>(*handles.get());
        mode_ = 1;
        // The corner is just a reference point: drawing uses the difference between current_ and
        // start_.
        start_ = min;
        current_ = start_;
        total_ = DVector(0, 0);
        done_ = 0;
        drawn_ = 0;
        picture_.clear();
        content_ = previewsContent(selection);
        if (content_) {
            // Machine files draw their segments without their own furniture.
            auto* unified = dynamic_cast<UnifiedDesign*>(window_->currentDesign());
            const int flag = unified && unified->getMachineFormat().getFileFormat() == PDFF_MachineFile ? 0 : 1;
            DozWinGC gc(window_);
            if (!picture_.build(window_, selection, gc, kNudgePictureMargin, flag)) {
                // Back to idle, so that releasing Alt does not commit a nudge that never got a
                // preview.
                mode_ = 0;
                done_ = 1;
                handles_.reset();
                return 0;
            }
        }
    }
    // The sum is what gets committed: three steps right of 1 unit give (3, 0), logged as one move.
    total_ = total_ + d;
    return previewStep(d);
}

int NudgeTool::previewsContent(PSelection* selection) const {
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    // Without a workstation context, or with content dragging off, the preview is the handle box.
    if (!ws || !ws->isDraggingContent() || !selection) return 0;
    for (int i = 0; i < selection->getNumSegments(); ++i)
        if (!nudgeOnlyStitches(selection->getSegment(i))) return 1;
    return 0;
}

// Draws in XOR, so a second call with the same current_ and start_ takes the preview off again.
// The state it reads must not change between the two calls.
void NudgeTool::drawPreview(GDevice& device) const {
    if (content_) {
        picture_.invert(device, start_, DVector(current_.x - start_.x, current_.y - start_.y));
        return;
    }
    if (!handles_) return;
    // A fresh copy is moved by the whole offset, leaving the stored handles at their starting
    // place.
    PBoxForm box(*handles_);
    box.moverel(current_.x - start_.x, current_.y - start_.y);
    device.setPen(GPen(GColor::Black, 0, 0));
    device.setXOR(1);
    drawBoxFormHandles(box, device, GColor::White);
    device.setXOR(0);
}

int NudgeTool::previewStep(const DVector& d) {
    if (!window_ || !outlineSelection(window_)) return 0;
    DozWinGC gc(window_);
    // A repaint since the last preview took it off the screen already.
    if (drawn_ && !painted_) drawPreview(gc);
    // The old preview has to be erased before current_ changes, or the XOR would miss it and leave
    // a trace. From here on the screen holds the new preview until the next paint.
    painted_ = 0;
    current_ = DPoint(current_.x + d.x, current_.y + d.y);
    drawPreview(gc);
    drawn_ = 1;
    return 1;
}

int NudgeTool::commit() {
    mode_ = 0;
    DozWin* window = window_;
    // Erasing comes before the handles, picture and content_ are reset, because drawPreview()
    // needs all of them.
    if (window && drawn_ && !painted_) {
        DozWinGC gc(window);
        drawPreview(gc);
    }
    drawn_ = 0;
    handles_.reset();
    picture_.clear();
    content_ = 0;
    done_ = 1;
    // If the selection has vanished or is held by an envelope, the offset is dropped and no
    // command is logged.
    if (!outlineSelection(window)) return 0;
    logToWindow(*window, new PMoveGroupCmd(window, total_));
    return 1;
}

int NudgeTool::vertexStep(const DVector& d) {
    if (!window_) return 0;
    PathSegVertexPick& pick = window_->getPathVertexSelection();
    PathSeg* seg = pick.getPathSeg();
    if (!seg || pick.getSelectedVertices().empty()) return 0;
    // The first picked vertex serves as the reference: the offset worked out for it is used for
    // the whole selection.
    const PathSegVertex& first = *pick.getSelectedVertices().begin();
    SimplePath* path = first.path.get();
    if (!path || first.vertex < 0 || first.vertex >= path->numTriples()) return 0;
    // The step is made where the vertex is shown: through the segment's
    // transform and back, so that a turned or scaled path moves as seen.
    const SimplePathVertexTriple& t = path->getTriple(first.vertex);
    // Measures from the picked part of the triple, which may be a control point rather than the
    // vertex itself.
    const DPoint at = first.part == SPT_In ? t.in : first.part == SPT_Out ? t.out : t.vertex;
    const XFSimplePathTransform xf(seg->getPathTransform());
    const DPoint shown = xf.transform(at);
    const DPoint back = xf.reverseTransform(DPoint(shown.x + d.x, shown.y + d.y));
    // For a path shown at twice its size, a step of 1 takes a point at 10 from 20 to 21 as shown,
    // which is 10.5 in the path, so the offset is 0.5.
    const DVector o(back.x - at.x, back.y - at.y);
    IConsoleApp* console = getConsoleApp();
    PProfileDesignContext* dc = console ? console->getDesignContext() : nullptr;
    PCommand* command = editcmds::makeMoveSelectedVerticesCmd(window_, o, dc && dc->getGenerateOnNodeEdit() ? 1 : 0);
    if (!command) return 0;
    logToWindow(*window_, command);
    // Lets the next paint mark the moved vertices. mode_ stays 2 until Alt is released, while
    // done_ says that no move is pending.
    painted_ = 0;
    done_ = 1;
    return 1;
}

int NudgeTool::paintEvent(GContext& gc) {
    // The vertex select tool marks its vertices only while it is current:
    // the first paint after a step shows the moved ones where they went.
    if (mode_ == 2 && !painted_ && window_) drawVertexTriples(gc);
    // The window drew itself over any preview: the next step draws afresh.
    painted_ = 1;
    return 1;
}

// Relies on the caller having checked window_, as paintEvent() does.
void NudgeTool::drawVertexTriples(GDevice& device) const {
    const PathSegVertexPick& pick = window_->getPathVertexSelection();
    const PathSeg* seg = pick.getPathSeg();
    if (!seg) return;
    const XFSimplePathTransform xf(seg->getPathTransform());
    // Converting from device pixels keeps the marks the same size on screen at different zooms.
    const double half = device.lengthDeviceToLogical(kNudgeVertexMarkPixels);
    GDeviceSimplePathDrawer drawer(device, 0);
    for (const PathSegVertex& v : pick.getSelectedVertices()) {
        // Skips a pick whose path is gone or whose index no longer fits it, since getTriple() is
        // given the index directly.
        if (!v.path.get() || v.vertex < 0 || v.vertex >= v.path->numTriples()) continue;
        const SimplePathVertexTriple& t = v.path->getTriple(v.vertex);
        drawer.xorDrawVertexTriple(
            SimplePathVertexTriple(xf.transform(t.in), xf.transform(t.vertex), xf.transform(t.out), t.mode), half);
    }
}
