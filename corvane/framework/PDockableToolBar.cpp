/*
 * Keeps a tool bar inside a window that can dock or float, and holds the two sizes in step. A
 * resize of the outer window hands the remaining room to the inner bar, which lays out its buttons
 * and reports its own size back; the outer window then fits itself, and its floating frame, around
 * that. The flags sizing_ and resizing_ mark which side caused a change and end the exchange after
 * one round. The inner bar is made in setupWindow, so methods that need it check for it first.
 */
#include "corvane/PDockableToolBar.h"
#include "hestor/PProfile.h"
#include "kestrow/GContext.h"
#include "kestrow/PSysColorManager.h"
#include <algorithm>

namespace {
// Default passed to getIntVal, so that an absent key can be told from a stored 0.
constexpr int kMissing = 0x7FFFFFFF;
int metric(int index) { return GetSystemMetrics(index); }
GPoint sizeOf(const PEvent& e) {
    // The low word is the width and the high word the height, as WM_SIZE packs them: 0x001E00C8
    // gives 200 by 30.
    auto lp = static_cast<uintptr_t>(e.getLParam());
    return GPoint(LOWORD(lp), HIWORD(lp));
}
}  // namespace

// ---- the saved layout ----
void PTBState::write(PProfile& profile, const PString& section) const {
    profile.setIntVal(section, "Rows", rows_);
    profile.setIntVal(section, "Cols", cols_);
}

void PTBState::read(PProfile& profile, const PString& section) {
    int r = profile.getIntVal(section, "Rows", kMissing);
    int c = profile.getIntVal(section, "Cols", kMissing);
    // An absent key becomes 0, which setTBState later turns into one row, or into as many columns
    // as there are buttons.
    rows_ = r == kMissing ? 0 : r;
    cols_ = c == kMissing ? 0 : c;
}

// ---- the inner tool bar ----
PChildToolBar::PChildToolBar(PWindowObject* parent, int buttonWidth, int buttonHeight, PAppInterface* app)
    : PToolBar(parent, PString(), buttonWidth, buttonHeight, app, 0) {
    setStyle(WS_CHILD);
    setBackground(PSysColorManager::getFace3D());
}

void PChildToolBar::sizeWindowFromDockable(const GPoint& s) {
    // Set only while size() runs, so that resizeEvent reports back just the changes the dockable
    // asked for. It is cleared again afterwards because a size that does not change may bring no
    // resize event.
    sizing_ = 1;
    // A dockable smaller than its margins gives a negative room (10 - 14 = -4), which is cut to 0.
    size(std::max(0, s.x), std::max(0, s.y));
    sizing_ = 0;
}

int PChildToolBar::resizeEvent(PEvent& e) {
    auto* dockable = dynamic_cast<PDockableToolBar*>(getParent());
    if (!dockable) {
        PCommandBar::resizeEvent(e);
        return 0;
    }
    // The dock side picks the layout; a floating bar uses the general command bar layout.
    if (dockable->isVertDocked())
        verticalResizeEvent(e);
    else if (dockable->isHorzDocked())
        horizontalResizeEvent(e);
    else
        PCommandBar::resizeEvent(e);
    if (sizing_) {
        // Cleared before the call, so a further resize set off by it is not reported a second
        // time.
        sizing_ = 0;
        dockable->sizeWindowFromToolBar(sizeOf(e));
    }
    return 1;
}

int PChildToolBar::mouseLDownEvent(PEvent&) {
    // A press beside the buttons drags the dockable.
    if (PWindowObject* parent = getParent()) {
        // Both parameters are zero, so the parent sees a press at 0,0 with no key state, not the
        // real pointer position.
        PEvent down(parent, WM_LBUTTONDOWN, 0, 0);
        parent->processEvent(down);
    }
    return 0;
}

int PChildToolBar::notifyEvent(PEvent& e) {
    // The parent hears the notification first, but its answer is dropped; the tool bar's own
    // result is returned.
    if (PWindowObject* parent = getParent()) parent->notifyEvent(e);
    return PToolBar::notifyEvent(e);
}

// ---- the dockable ----
PDockableToolBar::PDockableToolBar(PWindow* parent, const PString& name, const GPoint& position, int buttonWidth,
                                   int buttonHeight, int rows, int cols, PAppInterface* app)
    : PDockable(parent, name, position, GPoint(0, 0), app),
      buttonWidth_(buttonWidth),
      buttonHeight_(buttonHeight),
      rows_(rows),
      cols_(cols) {}

// The copy points to the same inner tool bar as the original; no second window is made.
PDockableToolBar::PDockableToolBar(const PDockableToolBar& o)
    : PDockable(o),
      toolBar_(o.toolBar_),
      buttonWidth_(o.buttonWidth_),
      buttonHeight_(o.buttonHeight_),
      rows_(o.rows_),
      cols_(o.cols_),
      resizing_(o.resizing_) {}

PDockableToolBar& PDockableToolBar::operator=(const PDockableToolBar& o) {
    if (this != &o) {
        PDockable::operator=(o);
        toolBar_ = o.toolBar_;
        buttonWidth_ = o.buttonWidth_;
        buttonHeight_ = o.buttonHeight_;
        rows_ = o.rows_;
        cols_ = o.cols_;
        resizing_ = o.resizing_;
    }
    return *this;
}

PDockableToolBar::~PDockableToolBar() = default;

int PDockableToolBar::setupWindow() {
    if (!PDockable::setupWindow()) return 0;
    toolBar_ = new PChildToolBar(this, buttonWidth_, buttonHeight_, getApp());
    PAppInterface* app = getApp();
    // Without an application object the tool bar exists but has no window, and setup still counts
    // as done.
    if (!app) return 1;
    GPoint offset(3, 3);
    // A docked bar starts 9 pixels further along to clear the gripper: 12,3 when horizontal and
    // 3,12 when vertical, the same places afterDockWindow uses.
    if (!isFloating()) offset += isHorzDocked() ? GPoint(9, 0) : GPoint(0, 9);
    if (!app->makeWindow(toolBar_)) return 1;
    toolBar_->move(offset.x, offset.y);
    // Logical sizes hold columns in x and rows in y.
    toolBar_->setLogicalSize(GPoint(cols_, rows_));
    toolBar_->show();
    return 1;
}

void PDockableToolBar::setRows(int rows) {
    if (!toolBar_) return;
    // Stored before the resize, since getNaturalHeight computes from rows_.
    rows_ = rows;
    toolBar_->setRows(rows);
    naturalResize();
}

void PDockableToolBar::setCols(int cols) {
    if (!toolBar_) return;
    cols_ = cols;
    toolBar_->setColumns(cols);
    naturalResize();
}

PTBState PDockableToolBar::getTBState() const {
    // An unset count is resolved here, so a saved layout holds one row and the current number of
    // buttons instead of zeros.
    return PTBState(rows_ ? rows_ : 1, cols_ ? cols_ : (toolBar_ ? toolBar_->numButtons() : 0));
}

void PDockableToolBar::setTBState(const PTBState& state) {
    if (!toolBar_) return;
    int rows = state.getRows() == 0 ? 1 : state.getRows();
    int cols = state.getCols() == 0 ? toolBar_->numButtons() : state.getCols();
    // Only a floating bar changes at once; a docked one just remembers the counts.
    if (isFloating()) {
        setRows(rows);
        setCols(cols);
    } else {
        rows_ = rows;
        cols_ = cols;
    }
}

// ---- sizes for the docking protocol ----
int PDockableToolBar::getMinimumHeight() { return buttonHeight_ + 2 * metric(SM_CYBORDER) + 3; }
int PDockableToolBar::getMinimumWidth() { return buttonWidth_ + 2 * metric(SM_CXBORDER) + 3; }

// The given height is not used, because the bar is measured as one row of all its buttons. Five
// buttons of 24 with a 1-pixel border give 120 + 2 + 13 = 135.
int PDockableToolBar::getWidthFromHeight(int) {
    int n = toolBar_ ? toolBar_->numButtons() : 0;
    return n * buttonWidth_ + 2 * metric(SM_CYBORDER) + 13;
}

int PDockableToolBar::getHeightFromWidth(int) {
    int n = toolBar_ ? toolBar_->numButtons() : 0;
    return n * buttonWidth_ + 2 * metric(SM_CYBORDER) + 13;
}

int PDockableToolBar::getNaturalHeight() {
    return rows_ * buttonHeight_ + 4 * metric(SM_CYFRAME) + metric(SM_CYBORDER) + 4;
}

int PDockableToolBar::getNaturalWidth() {
    return cols_ * buttonWidth_ + 2 * metric(SM_CXFRAME) + 2 * metric(SM_CXBORDER) + 4;
}

// ---- following the dockable's changes ----
void PDockableToolBar::afterFloatWindow() {
    if (!toolBar_) return;
    RECT c = getClientArea();
    toolBar_->move(3, 3);
    // The bar starts at 3 and is 4 smaller than the client area, which leaves 1 pixel free at the
    // right and bottom.
    toolBar_->sizeWindowFromDockable(GPoint(c.right - 4, c.bottom - 4));
}

void PDockableToolBar::afterDockWindow() {
    if (!toolBar_) return;
    RECT c = getClientArea();
    if (isHorzDocked()) {
        toolBar_->move(12, 3);
        toolBar_->sizeWindowFromDockable(GPoint(c.right - 14, c.bottom - 4));
    } else {
        toolBar_->move(3, 12);
        toolBar_->sizeWindowFromDockable(GPoint(c.right - 4, c.bottom - 14));
    }
}

int PDockableToolBar::resizeEvent(PEvent& e) {
    if (!toolBar_) return 0;
    GPoint s = sizeOf(e);
    if (resizing_) {
        // The size came from the tool bar: the floating frame fits around it.
        resizing_ = 0;
        // The frame adds its borders and caption: with 4-pixel frames and a 23-pixel caption, 200
        // by 60 becomes 208 by 91. Without a floating frame there is nothing to fit.
        if (PDFloatingFrame* frame = getFloatingFrame())
            frame->sizeWindowFromDockable(
                s + GPoint(2 * metric(SM_CXFRAME), metric(SM_CYCAPTION) + 2 * metric(SM_CYFRAME)));
        return 0;
    }
    clearResizeState();
    toolBar_->sizeWindowFromDockable(s - (isHorzDocked() ? GPoint(14, 4) : GPoint(4, 14)));
    // Read after the tool bar has been sized, so the counts match its new layout. Docked resizes
    // leave rows_ and cols_ alone.
    if (isFloating()) {
        GPoint logical = toolBar_->getLogicalSize();
        rows_ = logical.y;
        cols_ = logical.x;
    }
    return 1;
}

void PDockableToolBar::sizeWindowFromToolBar(const GPoint& s) {
    resizing_ = 1;
    // Room for gripper and margins: a horizontally docked tool bar of 186 by 26 asks for 201 by
    // 31.
    GPoint add = isHorzDocked() ? GPoint(15, 5) : GPoint(5, 15);
    size(s.x + add.x, s.y + add.y);
    // Also cleared here in case no resize event came; otherwise the next ordinary resize would be
    // taken for the tool bar's.
    resizing_ = 0;
}

// ---- painting ----
RECT PDockableToolBar::getGripperLineRect() const {
    RECT c = getClientArea();
    RECT r = c;
    if (isHorzDocked()) {
        // The first line is 3 pixels thick and 2 from the edge; a horizontal client area of 200 by
        // 30 gives 2,2 to 5,28.
        r.left = c.left + 2;
        r.right = r.left + 3;
        r.top = c.top + 2;
        r.bottom = c.bottom - 2;
    } else {
        r.top = c.top + 2;
        r.bottom = r.top + 3;
        r.left = c.left + 2;
        r.right = c.right - 2;
    }
    return r;
}

void PDockableToolBar::drawGripper(HDC dc) {
    if (isFloating()) return;
    RECT r = getGripperLineRect();
    COLORREF light = PSysColorManager::getHighlight3D(), dark = PSysColorManager::getShadow3D();
    draw3DRect(dc, r, light, dark);
    // A step of 4 leaves 1 pixel between the two lines, and the second ends at 9, short of the
    // tool bar at 12.
    GPoint step = isHorzDocked() ? GPoint(4, 0) : GPoint(0, 4);
    RECT second{r.left + step.x, r.top + step.y, r.right + step.x, r.bottom + step.y};
    draw3DRect(dc, second, light, dark);
}

int PDockableToolBar::paintEvent(PEvent& e) {
    // The base paints first, so that the gripper lies on top.
    PDockable::paintEvent(e);
    if (GContext* gc = e.getContext()) drawGripper(gc->getHDC());
    return 1;
}

int PDockableToolBar::processEvent(PEvent& e) {
    // Windows sends this message to top-level windows only, so the child learns of new colours
    // through this forwarding.
    if (e.getMessage() == WM_SYSCOLORCHANGE && toolBar_) {
        PEvent forToolBar(toolBar_, e.getMessage(), e.getWParam(), e.getLParam());
        toolBar_->processEvent(forToolBar);
    }
    return PDockable::processEvent(e);
}
