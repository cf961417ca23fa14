/*
 * Forwards a design window's events, painting and queries to one of two sub-tools and decides
 * which of them is current. setActiveWindow makes that choice from the tool's mode and the kind of
 * window, sets the window's stitch mode and activates the sub-tool; beforeActivation and
 * processEvent both lead into it. current_ only borrows what outline_ or stitch_ owns and may be
 * null, so the forwarding methods test it first. afterActivation ends the sub-tool and clears
 * current_, except when a zoom interrupts stitch selection; the sub-tool then stays current for
 * the tool's return.
 */
#include "seltools/PSelTool.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/DesignWin.h"
#include "designwin/WindowKind.h"
#include "jorlane/jorlane.h"
#include "kestrow/PCursor.h"
#include "kestrow/PEvent.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinTool.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/UnifiedWindow.h"
#include "seltools/PSelOutline.h"
#include "seltools/SelToolSeams.h"

namespace {

constexpr UINT kSelTimer = 275, kSelFirstPointer = 0x601, kSelLastPointer = 0x605;
constexpr int kSelDeleteCommand = 150;

PTool* selZoomTool() {
    IToolRegistry* r = getToolRegistry();
    return r ? r->getZoomTool() : nullptr;
}

PTool* selStitchSelectTool() {
    IToolRegistry* r = getToolRegistry();
    return r ? r->getStitchSelectTool() : nullptr;
}

// One of the one-shot view tools (1:1, fit, fit selection, zoom in, out).
int selIsViewTool(PTool* tool) {
    IToolRegistry* r = getToolRegistry();
    if (!tool || !r) return 0;
    return tool == r->getBack11Tool() || tool == r->getFitWindowTool() || tool == r->getFitSelectionTool() ||
                   tool == r->getZoomInTool() || tool == r->getZoomOutTool()
               ? 1
               : 0;
}

void selSetStitchMode(PWindowObject* window, int mode) {
    // A null window, or one that is no UnifiedWindow, fails the cast and is left alone.
    if (auto* u = dynamic_cast<UnifiedWindow*>(window)) u->setStitchMode(mode);
}

// The main window, which takes the Edit menu's commands.
PWindowObject* selMainWindow(PWindowObject* from) {
    PAppInterface* app = from ? from->getApp() : getApplication();
    // A window that reports no app falls back to the application-wide one.
    if (!app) app = getApplication();
    return app ? app->getMainWindow() : nullptr;
}

}  // namespace

PSelTool::PSelTool(int mode) : mode_(mode) {
    if (mode == 2 || mode == 3) {
        const SelToolSeams& seams = selToolSeams();
        // The factory hook may be unset; stitch_ then stays null, and choosing it later gives no
        // current sub-tool.
        if (seams.makeStitchSubTool) stitch_.reset(seams.makeStitchSubTool());
    }
    if (mode == 1 || mode == 3) outline_ = std::make_unique<PSelOutline>();
}

// Defined here because the header only forward-declares PSelOutline, and unique_ptr needs the
// complete type to delete it.
PSelTool::~PSelTool() = default;

PCommand* PSelTool::makeCommand(PEvent& e) { return current_ ? current_->makeCommand(e) : nullptr; }

int PSelTool::paintEvent(GContext& gc) { return current_ ? current_->paintEvent(gc) : 0; }
// The conditional operator binds last, so this reads as (own state or sub-tool's state) ? 1 : 0.
int PSelTool::isToolBusy() { return PTool::isToolBusy() || (current_ && current_->isToolBusy()) ? 1 : 0; }
int PSelTool::isStitchTool() { return current_ ? current_->isStitchTool() : 0; }
int PSelTool::needsVisibleHandles() { return current_ ? current_->needsVisibleHandles() : 0; }
void PSelTool::removeStitchSelection() {
    if (current_) current_->removeStitchSelection();
}
void PSelTool::notifyScaleChanged() {
    if (current_) current_->notifyScaleChanged();
}
int PSelTool::cancelDeselect() { return outline_ ? outline_->cancelDeselect() : 0; }

void PSelTool::setActiveWindow(PWindowObject* w) {
    if (!w) return;
    if (current_) {
        auto* app = dynamic_cast<IToolApp*>(w->getApp());
        // Without a tool app the switch is refused as a whole: current_ and activeWindow_ keep
        // their old values.
        if (!app) return;
        PTool* previous = app->getPreviousTool();
        // A sub-tool still current after a zoom or view tool counts as interrupted, not finished,
        // so it goes on to beforeActivation without being ended first.
        if (previous != selZoomTool() && !selIsViewTool(previous)) current_->afterActivation();
    }
    PTool* chosen = current_;
    auto* design = dynamic_cast<IDesignWin*>(w);
    switch (mode_) {
    case 1: chosen = outline_.get(); break;
    case 2: chosen = stitch_.get(); break;
    case 3:
        // A window of neither kind keeps the sub-tool in use, because chosen starts out as
        // current_.
        if (design && isOutlineWindow(design))
            chosen = outline_.get();
        else if (design && isStitchWindow(design))
            chosen = stitch_.get();
        break;
    default: chosen = nullptr;
    }
    current_ = chosen;
    activeWindow_ = w;
    // The window's mode is set before the sub-tool's beforeActivation, so the sub-tool starts in a
    // window already switched. The null test on current_ keeps a sub-tool that was never made from
    // matching an empty pointer.
    if (current_ && current_ == outline_.get()) selSetStitchMode(w, 0);
    if (current_ && current_ == stitch_.get()) selSetStitchMode(w, 1);
    if (current_) current_->beforeActivation();
}

int PSelTool::beforeActivation() {
    setSelectToolActive(1);
    const SelToolSeams& seams = selToolSeams();
    if (seams.setActivePunchTool) seams.setActivePunchTool(nullptr);
    if (seams.setActiveTextTool) seams.setActiveTextTool(nullptr);
    PWindowObject* child = getActiveDesignChild();
    if (child) PCursor(IDC_ARROW).set(child);
    setActiveWindow(child);
    return 1;
}

void PSelTool::afterActivation() {
    PWindowObject* child = getActiveDesignChild();
    auto* unified = dynamic_cast<UnifiedWindow*>(child);
    IToolApp* app = unified ? dynamic_cast<IToolApp*>(unified->getApp()) : nullptr;
    PTool* incoming = nullptr;
    PTool* zoom = nullptr;
    if (unified && app) {
        incoming = app->getSequenceHead();
        zoom = selZoomTool();
    }
    const bool stitching = current_ && current_ == stitch_.get();
    // Without a unified window both incoming and zoom are still null and compare equal, so a
    // current stitch sub-tool is kept in that case too.
    const bool zoomComes = incoming == zoom || (incoming && incoming->zoomsAndReturns());
    if (unified && app) {
        if (!(stitching && zoomComes)) unified->setStitchMode(0);
        if (incoming && (incoming == app->getDefaultTool() || incoming == selStitchSelectTool())) {
            if (unified->isRangeSelect()) unified->setRangeSelect(0);
            if (DozRibbon* ribbon = unified->getDozRibbon())
                if (auto* check = ribbon->getRangeSelectCheck()) unified->setRibbonCheck(check, 0);
        }
    }
    if (current_ && !(stitching && zoomComes)) {
        current_->afterActivation();
        current_ = nullptr;
    }
    setSelectToolActive(0);
}

int PSelTool::processEvent(PEvent& e, int& done) {
    done = 0;
    PWindowObject* w = e.getWindow();
    if (!w || !w->isValidWindow()) return 0;
    PWindowObject* parent = w->getParent();
    // Events carry the view inside the design window, so its parent is what gets compared. An
    // event from another design window chooses the sub-tool anew before it is handled; a null
    // parent changes nothing.
    if (parent != activeWindow_) setActiveWindow(parent);
    const UINT msg = e.getMessage();
    if (msg == kSelTimer || (msg >= kSelFirstPointer && msg <= kSelLastPointer))
        return current_ ? current_->processEvent(e, done) : 0;
    if (msg != WM_KEYDOWN) return 0;
    switch (e.getVirtualKey()) {
    case VK_BACK:
        if (PWindowObject* main = selMainWindow(w)) main->sendCommandEvent(kSelDeleteCommand);
        // Leaving the switch, not the method, lets the sub-tool see the key as well after the
        // command is sent.
        break;
    case VK_DELETE: {
        auto* outline = dynamic_cast<DozWin*>(parent);
        if (outline && outline->isInsertingInside() && current_ && current_ == outline_.get())
            if (PWindowObject* main = selMainWindow(w)) main->sendCommandEvent(kSelDeleteCommand);
        break;
    }
    case VK_SPACE: toggleSelectTools(dynamic_cast<IToolApp*>(w->getApp())); return 0;
    default: break;
    }
    return current_ ? current_->processEvent(e, done) : 0;
}

void PSelTool::toggleSelectTools(IToolApp* app) {
    if (!app) return;
    PTool* def = app->getDefaultTool();
    PTool* stitchSelect = selStitchSelectTool();
    if (!def || !stitchSelect) return;
    PTool* next = this == def ? stitchSelect : def;
    app->setCurrentTool(next);
}

BeadArray PSelTool::getBeadTypes(DozWin* window) {
    if (current_) return current_->getBeadTypes(window);
    BeadArray b = BeadArray::all(1);
    // Reached only without a current sub-tool; a null argument falls back to the active window.
    PWindowObject* w = window ? static_cast<PWindowObject*>(window) : activeWindow_;
    if (!w || !w->getApp()) return b;
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    if (ws && ws->isUseAlternateAngleLinesTool())
        for (int i : {2, 3, 11}) b.set(i, 0);
    return b;
}
