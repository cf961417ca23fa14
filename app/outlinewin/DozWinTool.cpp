/*
 * Finds the design window behind a tool's event or drawing context and prepares it for outline
 * work. The lookups go from the canvas to its parent and cast that to the window kind wanted, so a
 * null result means there is no usable window and callers must test for it. Activation starts from
 * the active design child instead. GroupTool adds the point arithmetic for moving and transforming
 * a selection.
 */
#include "outlinewin/DozWinTool.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/PCanvas.h"
#include "kestrow/GContext.h"
#include "kestrow/PCursor.h"
#include "kestrow/PEvent.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/UnifiedWindow.h"

namespace {
// Shows the no-entry cursor on the window: the tool cannot act there.
void toolShowNoEntry(PWindowObject* window) { PCursor(MAKEINTRESOURCE(32648)).set(window); }
}  // namespace

DozWinTool::DozWinTool(int needsActiveOutlineWindow) : needsActiveOutlineWindow_(needsActiveOutlineWindow) {}
DozWinTool::~DozWinTool() = default;

int DozWinTool::beforeActivation() {
    if (!needsActiveOutlineWindow_) return 1;
    DozWin* window = getActiveDozWin();
    // Refusing comes before any side effect, so focus and stitch mode stay as they were when no
    // outline window is active.
    if (!window) return 0;
    if (PCanvas* canvas = window->getCanvas()) canvas->setFocus();
    leaveStitchMode(window);
    return 1;
}

void DozWinTool::setActiveWindow(PWindowObject* w) { PTool::setActiveWindow(w); }

GroupTool::GroupTool(PSelection* selection) : DozWinTool(1), selection_(selection) {}

GroupTool::~GroupTool() {
    selection_ = nullptr;
    pendingCommand_ = nullptr;
}

DPoint& GroupTool::transformPoint(DPoint& point, const P2DTrans& transform, const DPoint& centre) {
    // The difference is taken before point is overwritten. With a = 0, b = -1, d = 1, e = 0 and
    // centre (10, 10), the point (12, 10) has the difference (2, 0), which turns into (0, 2) and
    // gives (10, 12).
    const DVector d = point - centre;
    point = centre + DPoint(transform.a * d.x + transform.b * d.y, transform.d * d.x + transform.e * d.y);
    return point;
}

DPoint& GroupTool::movePoint(DPoint& point, const DVector& offset) {
    point = point + offset;
    return point;
}

DozWin* getActiveDozWin() { return dynamic_cast<DozWin*>(getActiveDesignChild()); }

namespace {
// The event window's parent, the design window: null when the window is gone
// or has none.
PWindowObject* toolEventParent(const PEvent& e) {
    PWindowObject* w = e.getWindow();
    if (!w || !w->isValidWindow()) return nullptr;
    return w->getParent();
}

template <class W>
W* toolContextWindow(GContext& context, bool noEntry) {
    PWindowObject* w = context.getWindow();
    PWindowObject* parent = w ? w->getParent() : nullptr;
    if (!parent) return nullptr;
    W* r = dynamic_cast<W*>(parent);
    if (!r && noEntry) toolShowNoEntry(parent);
    return r;
}
}  // namespace

DozWin* getEventDozWin(const PEvent& e) {
    PWindowObject* parent = toolEventParent(e);
    if (!parent) return nullptr;
    auto* r = dynamic_cast<DozWin*>(parent);
    if (!r) toolShowNoEntry(parent);
    return r;
}

UnifiedWindow* getEventUnifiedWindow(const PEvent& e) { return dynamic_cast<UnifiedWindow*>(toolEventParent(e)); }

DozWin* getContextDozWin(GContext& context) { return toolContextWindow<DozWin>(context, true); }
UnifiedWindow* getContextUnifiedWindow(GContext& context) { return toolContextWindow<UnifiedWindow>(context, true); }

void leaveStitchMode(DesignWin* window) {
    if (auto* unified = dynamic_cast<UnifiedWindow*>(window)) unified->setStitchMode(0);
}

DPoint eventPoint(const PEvent& e) {
    // A locator event's own point is used as it stands; the fallback turns the event's location
    // into a DPoint without scaling it.
    if (auto* l = dynamic_cast<const PLocatorEvent*>(&e)) return l->getPoint();
    GPoint p = e.getLocation();
    return DPoint(p.x, p.y);
}
