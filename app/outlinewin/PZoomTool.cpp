/*
 * Runs the interactive zoom: a box tool consumes the events, a finished box zooms in and a right
 * release zooms out. Activation stores the previous tool in returnTool_, which the later methods
 * compare with the stitch selection tool.
 */
#include "outlinewin/PZoomTool.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/DesignWin.h"
#include "designwin/PCustomCursorBoxTool.h"
#include "fosmere/PBackdrop.h"
#include "kestrow/PEvent.h"
#include "outlinewin/IToolRegistry.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr UINT kZoomToolRightUp = 0x605;
}  // namespace

DesignWin* activeDesignWindow() { return dynamic_cast<DesignWin*>(getActiveDesignChild()); }

// cursor_ is declared before box_, so it is already built when the box tool receives it.
PZoomTool::PZoomTool() : cursor_("ZOOMIN"), box_(std::make_unique<PCustomCursorBoxTool>(cursor_)) {}
// Defined here because destroying box_ needs the complete PCustomCursorBoxTool type, which the
// header only declares.
PZoomTool::~PZoomTool() = default;

PCommand* PZoomTool::makeCommand(PEvent&) { return nullptr; }

// On failure returnTool_ keeps its old value. The previous tool is stored unchecked, so its users
// test it for null.
bool PZoomTool::rememberReturnTool() {
    IToolApp* app = getActiveToolApp();
    if (!app || !activeDesignWindow()) return false;
    returnTool_ = app->getPreviousTool();
    return true;
}

int PZoomTool::beforeActivation() { return rememberReturnTool() ? 1 : 0; }

int PZoomTool::processEvent(PEvent& e, int& done) {
    PWindowObject* w = e.getWindow();
    if (!w || !w->isValidWindow()) return 0;
    int used = box_->processEvent(e, done);
    auto* window = dynamic_cast<DesignWin*>(w->getParent());
    if (e.getMessage() == kZoomToolRightUp) {
        zoomViewOut(window, DPoint(e.getLocation().x, e.getLocation().y));
        done = 1;
        return 1;
    }
    if (done) {
        lastZoom_ = box_->getRect();
        zoomViewIn(window, lastZoom_);
        done = 1;
        return 1;
    }
    return used;
}

namespace {
PTool* stitchSelectTool() {
    IToolRegistry* registry = getToolRegistry();
    return registry ? registry->getStitchSelectTool() : nullptr;
}
}  // namespace

void PZoomTool::afterActivation() {
    IToolApp* app = getActiveToolApp();
    // If the stitch selection heads the sequence again it is being resumed, so its own ending must
    // not run.
    if (returnTool_ && returnTool_ == stitchSelectTool() && app && app->getSequenceHead() != returnTool_)
        returnTool_->afterActivation();
}

int PZoomTool::needsVisibleHandles() {
    if (!activeDesignWindow() || !returnTool_) return 1;
    return returnTool_ == stitchSelectTool() ? 0 : 1;
}
