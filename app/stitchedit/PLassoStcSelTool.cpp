/*
 * Feeds pointer events to a PolyTool until its polygon closes, then makes the stitches inside it
 * the window's selection. processEvent copies the polygon and drops the PolyTool, so the next
 * event starts a new one with the stored rightClick_ mode. selectInside needs no tool state, and
 * its answer decides whether done is set.
 */
#include "stitchedit/PLassoStcSelTool.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/DesignWin.h"
#include "designwin/PchWin.h"
#include "designwin/WindowKind.h"
#include "fosmere/PStcSelection.h"
#include "kestrow/PCursor.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/UnifiedWindow.h"
#include "seltools/PolyTool.h"
#include "stitchedit/StitchWrites.h"
#include "umbrel/PTPolygon.h"
#include "win32/windows.h"
#include <cmath>

namespace {
constexpr int kLassoNotAllowedCursor = 32648;
}  // namespace

PLassoStcSelTool::PLassoStcSelTool(int rightClickCurvePoint)
    : poly_(std::make_unique<PolyTool>(rightClickCurvePoint)), rightClick_(rightClickCurvePoint) {}

PLassoStcSelTool::~PLassoStcSelTool() = default;

void PLassoStcSelTool::setRightClickMode(int mode) {
    // The mode is kept here as well because poly_ is null between two lassos.
    rightClick_ = mode;
    if (poly_) poly_->setRightClickMode(mode);
}

void PLassoStcSelTool::setNextTool(PTool* tool) {
    next_ = tool;
    PTool::setNextTool(tool);
}

PTool* PLassoStcSelTool::getNextTool(IToolApp* app, int noCommand) {
    return next_ ? next_ : PTool::getNextTool(app, noCommand);
}

int PLassoStcSelTool::paintEvent(GContext& gc) { return poly_ ? poly_->paintEvent(gc) : 0; }

int PLassoStcSelTool::beforeActivation() {
    auto* child = dynamic_cast<DesignWin*>(getActiveDesignChild());
    if (!child) return 0;
    if (auto* unified = dynamic_cast<UnifiedWindow*>(child)) unified->setStitchMode(1);
    if (isOutlineWindow(child)) child->repaint(1);
    return 1;
}

int PLassoStcSelTool::selectInside(PchWin& w, const PTPolygon& polygon, int toggle) {
    if (polygon.numSides() < 3 || std::abs(polygon.area()) <= 1e-9) return 0;
    DPoint lo = polygon[0], hi = polygon[0];
    // The bounding box is a cheap test before contains. For the triangle (0,0), (10,0), (0,10), a
    // stitch at (12,3) fails the box, while one at (9,9) passes it and is turned down by contains.
    for (int i = 1; i < polygon.numSides(); ++i) {
        lo.x = std::min(lo.x, polygon[i].x), lo.y = std::min(lo.y, polygon[i].y);
        hi.x = std::max(hi.x, polygon[i].x), hi.y = std::max(hi.y, polygon[i].y);
    }
    PStcDesign& list = w.getStcDesign();
    const auto stitches = list.stitches();
    std::vector<int> inside;
    const stitchedit::StitchShown shown(w);
    for (size_t i = 0; i < stitches.size(); ++i) {
        const PStitch& s = stitches[i];
        if (s.x < lo.x || s.x > hi.x || s.y < lo.y || s.y > hi.y || s.isEndRewind()) continue;
        const int index = static_cast<int>(i);
        if (!shown.isVisible(index) || shown.isLocked(index)) continue;
        if (polygon.contains(DPoint(s.x, s.y))) inside.push_back(index);
    }
    if (inside.empty()) return 0;
    PStcSelection* current = w.getStitchSelection();
    // Toggling needs an existing selection; without one, Ctrl behaves like a plain lasso. With 3
    // and 4 selected and 4 and 5 inside, toggling leaves 3 and 5, a plain lasso 4 and 5.
    const bool flip = toggle && current;
    auto fresh = flip ? std::make_unique<PStcSelection>(*current) : std::make_unique<PStcSelection>(list);
    for (int i : inside) {
        PStcNode* n = list.getStitchNode(i);
        if (flip && fresh->isIn(n))
            fresh->remove(n);
        else
            fresh->add(n);
    }
    w.setStcSelection(fresh.release());
    w.repaint(1);
    return 1;
}

int PLassoStcSelTool::processEvent(PEvent& e, int& done) {
    done = 0;
    PWindowObject* canvas = e.getWindow();
    if (!canvas || !canvas->isValidWindow() || !canvas->getParent()) return 0;
    auto* window = dynamic_cast<DesignWin*>(canvas->getParent());
    if (!window) return 0;
    // A read-only window only gets the cursor; the polygon tool does not see the event.
    if (window->isReadOnly()) {
        PCursor(MAKEINTRESOURCE(kLassoNotAllowedCursor)).set(window);
        return 0;
    }
    if (!poly_) poly_ = std::make_unique<PolyTool>(rightClick_);
    int closed = 0;
    const int answer = poly_->processEvent(e, closed);
    if (!closed) return answer;
    // Taken as a copy before the reset destroys the tool that built it.
    const PTPolygon polygon = poly_->getPolygon();
    poly_.reset();
    auto* layer = isStitchWindow(window) ? dynamic_cast<PchWin*>(window) : nullptr;
    if (!layer || std::abs(polygon.area()) <= 1e-9) return 0;
    const int ctrl = PKeyboardEvent(e).isControlKeyDown();
    // The closing event counts as handled here, but done stays 0 because there is no new selection
    // to go on with.
    if (!selectInside(*layer, polygon, ctrl)) return 1;
    done = 1;
    PCursor().set(window);
    return answer;
}
