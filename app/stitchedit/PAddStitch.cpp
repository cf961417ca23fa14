/*
 * Collects clicked points in points_ while an XOR band follows the pointer, then turns them into
 * one PStitchAddCmd. beforeActivation has to succeed first: it sets the window that processEvent
 * accepts events from and the tool that getNextTool gives back. complete parks the command in
 * pending_ and raises done, and makeCommand then hands it over. The band state is shared by
 * processEvent and paintEvent, so bandDrawn_ must tell whether the band is really on the screen.
 */
#include "stitchedit/PAddStitch.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/DesWinGC.h"
#include "designwin/PSnapToGrid.h"
#include "designwin/PchWin.h"
#include "designwin/WindowKind.h"
#include "kestrow/PCursor.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/UnifiedWindow.h"
#include "stitchedit/StitchInsertCmds.h"
#include "win32/windows.h"
#include <cmath>

namespace {
constexpr UINT kAddMoved = 0x601, kAddLeftUp = 0x603, kAddRightUp = 0x605, kAddKeyDown = 0x100;
constexpr int kAddBackspace = 8, kAddEnter = 13;

DPoint addEventPoint(const PEvent& e) {
    if (auto* l = dynamic_cast<const PLocatorEvent*>(&e)) return l->getPoint();
    return DPoint(e.getLocation().x, e.getLocation().y);
}
}  // namespace

PAddStitch::PAddStitch(int rightClickMode) : rightClickMode_(rightClickMode) {}
PAddStitch::~PAddStitch() = default;

// Ownership passes to the caller; a second call without a new completion returns null.
PCommand* PAddStitch::makeCommand(PEvent&) { return pending_.release(); }

int PAddStitch::beforeActivation() {
    auto* child = dynamic_cast<DesignWin*>(getActiveDesignChild());
    IToolApp* app = getActiveToolApp();
    auto* layer = child && isStitchWindow(child) ? dynamic_cast<PchWin*>(child) : nullptr;
    if (!layer || !app) return 0;
    window_ = layer;
    // The application makes this tool current before asking it.
    PTool* previous = app->getCurrentTool() == this ? app->getPreviousTool() : app->getCurrentTool();
    // If this tool is reported as its own predecessor, the tool remembered earlier stays, so
    // getNextTool does not hand control back to this one.
    if (previous != this) previous_ = previous;
    if (auto* unified = dynamic_cast<UnifiedWindow*>(child)) unified->setStitchMode(1);
    points_.clear();
    bandDrawn_ = noNeighbour_ = 0;
    return 1;
}

void PAddStitch::setActiveWindow(PWindowObject* w) {
    pending_.reset();
    PTool::setActiveWindow(w);
}

PTool* PAddStitch::getNextTool(IToolApp* app, int noCommand) {
    return previous_ ? previous_ : PTool::getNextTool(app, noCommand);
}

DPoint PAddStitch::snapped(DesignWin* window, const DPoint& at) const {
    DPoint p = at;
    if (window && window->isSnapOn()) {
        const GPoint origin = window->getRulerOrigin();
        PSnapToGrid grid(window->getGridStepX(), window->getGridStepY(), DPoint(origin.x, origin.y),
                         window->isSnapToCenter());
        DVector by;
        grid.snapPoint(p, by);
    }
    return p;
}

// Drawing the same band twice in XOR restores the pixels beneath, so this one method both shows
// and erases it.
void PAddStitch::drawBand(GDevice& dc) {
    dc.setXOR(1);
    dc.setPen(GPen(GColor(255, 255, 255)));
    dc.moveTo(from_);
    dc.lineTo(cursor_);
    if (!noNeighbour_) dc.lineTo(to_);
    dc.setXOR(0);
}

void PAddStitch::complete(DesignWin* window, int& done) {
    PStcNode* current = window_ ? window_->getCurrentStitchNode() : nullptr;
    if (current && !points_.empty()) {
        std::vector<PStitch> stitches;
        for (const DPoint& p : points_) {
            PStitch s;
            // Fractions are cut towards zero, so (10.7, -3.9) becomes (10, -3).
            s.setPoint(std::trunc(p.x), std::trunc(p.y));
            s.setColor(current->getColor() & 0xFF);
            stitches.push_back(s);
        }
        pending_.reset(new PStitchAddCmd(window_, current, stitches, direction_ > 0 ? 1 : 0));
    }
    // Completing with no points still ends the entry, just without building a command.
    done = 1;
    points_.clear();
    bandDrawn_ = noNeighbour_ = 0;
    if (window) window->repaint(1);
}

int PAddStitch::processEvent(PEvent& e, int& done) {
    done = 0;
    PWindowObject* canvas = e.getWindow();
    if (!canvas || !canvas->isValidWindow() || !window_) return 0;
    auto* window = dynamic_cast<DesignWin*>(canvas->getParent());
    // Events from a design window other than the one activated on are ignored, since the points
    // belong to that window's current stitch.
    if (!window || window != dynamic_cast<DesignWin*>(window_)) return 0;
    PchWinGC gc(window);
    PStcDesign& list = window_->getStcDesign();
    PStcNode* current = window_->getCurrentStitchNode();
    const UINT msg = e.getMessage();
    switch (msg) {
    case kAddMoved: {
        PCursor(IDC_CROSS).set(window);
        if (bandDrawn_) drawBand(gc);
        cursor_ = snapped(window, addEventPoint(e));
        // The band starts at the last entered point, or at the current stitch before the first
        // click. Its far end to_ is the list neighbour on the insertion side: with the current
        // stitch at index 5, that is stitch 6 when direction_ is above 0, otherwise stitch 4.
        if (!points_.empty() && list.getStcNumber() > 0) {
            from_ = points_.back();
        } else if (current) {
            from_ = DPoint(current->x, current->y);
            const int index = list.find(current);
            PStcNode* neighbour = list.getStitchNode(direction_ > 0 ? index + 1 : index - 1);
            noNeighbour_ = neighbour ? 0 : 1;
            if (neighbour) to_ = DPoint(neighbour->x, neighbour->y);
        }
        drawBand(gc);
        bandDrawn_ = 1;
        return 1;
    }
    case kAddLeftUp: {
        if (bandDrawn_) drawBand(gc);
        cursor_ = snapped(window, addEventPoint(e));
        if (points_.empty() && current) from_ = DPoint(current->x, current->y);
        drawBand(gc);
        bandDrawn_ = 1;
        points_.push_back(cursor_);
        // With from_ on the new point, the next erase covers only the second leg, so the first leg
        // stays visible as part of the entered path.
        from_ = cursor_;
        return 1;
    }
    case kAddRightUp:
        if (rightClickMode_ == 0) complete(window, done);
        return 1;
    case kAddKeyDown:
        if (e.getVirtualKey() == kAddBackspace) {
            window->repaint(1);
            bandDrawn_ = 0;
            if (!points_.empty()) points_.pop_back();
            return 1;
        }
        if (e.getVirtualKey() == kAddEnter && rightClickMode_ != 0) {
            complete(window, done);
            return 1;
        }
        return 0;
    default: return 0;
    }
}

int PAddStitch::paintEvent(GContext& gc) {
    PStcNode* current = window_ ? window_->getCurrentStitchNode() : nullptr;
    if (!current) return 0;
    // bandDrawn_ stays set, because the next move has to erase the band redrawn here.
    if (bandDrawn_) drawBand(gc);
    gc.setXOR(1);
    gc.setPen(GPen(GColor(255, 255, 255)));
    gc.moveTo(DPoint(current->x, current->y));
    for (const DPoint& p : points_) gc.lineTo(p);
    gc.setXOR(0);
    return 1;
}
