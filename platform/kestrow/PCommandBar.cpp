/*
 * Lays equal buttons out in a grid and turns their presses into commands. Adding a button, setting
 * rows or columns and the resize handlers all end in layoutButtons, which places each button by
 * its position in the list. A bar without WS_CHILD then takes the size of the grid, with
 * fittingLayout_ set so that the size change does not start another layout. When both counts are
 * set, columns_ decides and rows_ is not consulted.
 */
#include "kestrow/PCommandBar.h"
#include "core/platform.h"
#include "kestrow/GContext.h"
#include "kestrow/PSysColorManager.h"
#include "kestrow/PTooltip.h"
#include <algorithm>

PCommandBar::PCommandBar(PWindowObject* parent, const PString& name, int buttonWidth, int buttonHeight,
                         PAppInterface* app, int options)
    : PWindow(parent, name, app), buttonWidth_(buttonWidth), buttonHeight_(buttonHeight), options_(options) {
    // A plain bar is a window of its own above its parent; bars that live
    // inside another window make themselves children.
    setStyle(WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
}

PCommandBar::~PCommandBar() {
    // The buttons are deleted with the child window objects, after this.
    buttons_.clear();
}

int PCommandBar::setupWindow() {
    // Buttons added before the bar had its window get theirs here; those added later get theirs in
    // addButton.
    for (PCButton* b : buttons_)
        if (!b->getHWND()) b->create();
    layoutButtons();
    return 1;
}

int PCommandBar::addButton(PCButton* button, int index) {
    if (!button || index < -1) return 0;
    // A second entry for the same button would give it two cells, and each layout would move it
    // from one to the other.
    if (button->getBar() || buttons_.find(button) >= 0) return 0;
    button->setParent(this);
    // With three buttons, index 1 inserts before the second, while 3 or 9 appends.
    if (index == -1 || index >= buttons_.length())
        buttons_.add(button);
    else
        buttons_.insert(button, index);
    if (getHWND() && !button->getHWND()) button->create();
    layoutButtons();
    return 1;
}

PCButton* PCommandBar::getButtonAtIndex(int index) const {
    if (index < 0 || index >= buttons_.length()) return nullptr;
    return buttons_[index];
}

int PCommandBar::findButton(int id) const {
    int i = 0;
    for (PCButton* b : buttons_) {
        if (b->getId() == id) return i;
        ++i;
    }
    return -1;
}

// A missing id passes through as index -1, which getButtonAtIndex answers with null.
PCButton* PCommandBar::getButtonById(int id) const { return getButtonAtIndex(findButton(id)); }

int PCommandBar::getButtonIndex(const PCButton* button) const { return buttons_.find(const_cast<PCButton*>(button)); }

// Only the list changes; the other buttons keep their places until the next layout closes the gap.
void PCommandBar::forgetButton(PCButton* button) { buttons_.removeValue(button); }

// ---- layout ----
namespace {
// Rounds up, so a partly filled row counts: 7 buttons in 3 columns give (7 + 2) / 3 = 3 rows. A
// divisor of 0 or less gives 0.
int ceilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }
}  // namespace

void PCommandBar::layoutButtons() {
    int n = buttons_.length();
    // With no columns set they follow from the rows: 7 buttons in 2 rows make 4 columns. With
    // neither set, all buttons share one row.
    int cols = columns_ > 0 ? columns_ : rows_ > 0 ? ceilDiv(n, rows_) : n;
    if (cols < 1) cols = 1;
    int i = 0;
    for (PCButton* b : buttons_) {
        // With 4 columns of 30 by 20 buttons, index 5 lands at x = (5 % 4) * 30 = 30 and y = (5 /
        // 4) * 20 = 20.
        int x = (i % cols) * buttonWidth_, y = (i / cols) * buttonHeight_;
        // The initial rectangle serves buttons whose window is still to be made; an existing
        // window is moved below, and only if its place or size differs.
        b->setInitialRect(x, y, buttonWidth_, buttonHeight_);
        if (b->getHWND()) {
            GPoint p = b->getPosition();
            GPoint s = b->getClientSize();
            if (p.x != x || p.y != y || s.x != buttonWidth_ || s.y != buttonHeight_)
                MoveWindow(b->getHWND(), x, y, buttonWidth_, buttonHeight_, TRUE);
        }
        ++i;
    }
    // A bar of its own (not inside another window) is as big as its buttons.
    // Its own new size is no request to re-lay the buttons.
    if (!(getStyle() & WS_CHILD) && !fittingLayout_) {
        // A WM_SIZE arriving during the fit finds the flag set, and both resize handlers leave the
        // counts alone.
        fittingLayout_ = true;
        fitWindowToLayout();
        fittingLayout_ = false;
    }
}

GPoint PCommandBar::getLayoutSize() const {
    int n = buttons_.length();
    int cols = columns_ > 0 ? columns_ : rows_ > 0 ? ceilDiv(n, rows_) : n;
    // Columns beyond the button count add no width: 3 buttons in 5 columns measure 3 wide. The
    // lower bound keeps an empty bar from dividing by 0.
    cols = std::clamp(cols, 1, std::max(n, 1));
    return GPoint(cols * buttonWidth_, ceilDiv(n, cols) * buttonHeight_);
}

void PCommandBar::fitWindowToLayout() {
    // An empty grid has height 0, so an empty bar keeps its present size.
    if (!getHWND() || buttons_.length() == 0) return;
    GPoint grid = getLayoutSize();
    if (grid != getClientSize()) size(grid.x, grid.y);
}

void PCommandBar::setRows(int rows) {
    rows_ = rows;
    // The columns must be renewed too, since layoutButtons prefers them. They then stay fixed:
    // buttons added later make new rows, not wider ones.
    columns_ = rows > 0 ? ceilDiv(buttons_.length(), rows) : buttons_.length();
    layoutButtons();
}

void PCommandBar::setColumns(int columns) {
    columns_ = columns;
    rows_ = columns > 0 ? ceilDiv(buttons_.length(), columns) : (buttons_.length() > 0 ? 1 : 0);
    layoutButtons();
}

void PCommandBar::setLogicalSize(const GPoint& size) {
    columns_ = size.x;
    rows_ = size.y;
    layoutButtons();
}

int PCommandBar::columnsFor(int width) const {
    // Counting an empty bar as one button keeps the clamp's upper bound from falling below 1.
    int n = std::max(buttons_.length(), 1);
    int c = buttonWidth_ > 0 ? width / buttonWidth_ : n;
    return std::clamp(c, 1, n);
}

int PCommandBar::rowsFor(int height) const {
    int n = std::max(buttons_.length(), 1);
    int r = buttonHeight_ > 0 ? height / buttonHeight_ : 1;
    return std::clamp(r, 1, n);
}

int PCommandBar::resizeEvent(PEvent& e) {
    verticalResizeEvent(e);
    return 0;
}

int PCommandBar::verticalResizeEvent(PEvent& e) {
    int w = LOWORD(static_cast<uintptr_t>(e.getLParam())), h = HIWORD(static_cast<uintptr_t>(e.getLParam()));
    // A minimised window reports 0 by 0; taking that as a real size would squeeze the bar into one
    // column.
    if (fittingLayout_ || (w == 0 && h == 0)) return 0;
    // For 5 buttons 100 wide, a width of 250 gives 2 columns and 3 rows. The fitted width of 200
    // gives 2 columns again, so a repeated WM_SIZE settles.
    columns_ = columnsFor(w);
    rows_ = ceilDiv(buttons_.length(), columns_);
    layoutButtons();
    fitWindowToLayout();
    return 1;
}

int PCommandBar::horizontalResizeEvent(PEvent& e) {
    int w = LOWORD(static_cast<uintptr_t>(e.getLParam())), h = HIWORD(static_cast<uintptr_t>(e.getLParam()));
    if (fittingLayout_ || (w == 0 && h == 0)) return 0;
    // With 5 buttons and room for 4 rows, the columns come to 2, which fill only 3 rows, so the
    // rows are counted again.
    rows_ = rowsFor(h);
    columns_ = ceilDiv(buttons_.length(), rows_);
    // Fewer buttons than rows leave the spare rows empty.
    if (buttons_.length() > 0 && columns_ > 0) rows_ = ceilDiv(buttons_.length(), columns_);
    layoutButtons();
    fitWindowToLayout();
    return 1;
}

void PCommandBar::setupToolTips() {
    for (PCButton* b : buttons_)
        platform::record("kestrow", "toolTip",
                         [&] { return std::to_string(b->getId()) + "=" + b->getTipText().str(); });
    if (!getHWND()) return;
    if (tooltip_) tooltip_->shutdown();
    tooltip_ = new PTooltip(this);
    tooltip_->create();
    for (PCButton* b : buttons_) {
        if (b->getTipText().str().empty()) continue;
        // attachToTip takes no argument, so the tip window has to be set before it.
        b->setTipWindow(tooltip_);
        b->attachToTip();
    }
}

// ---- events ----
const PNotifyData* PCommandBar::getNotifyData(const PEvent& e) {
    if (e.getMessage() != WM_NOTIFY || e.getLParam() == 0) return nullptr;
    auto* d = reinterpret_cast<const PNotifyData*>(e.getLParam());
    // Both ids are compared as 16 bits, so an id of -1 matches 0xFFFF.
    if (static_cast<WORD>(d->commandId) != LOWORD(e.getWParam())) return nullptr;
    return d;
}

int PCommandBar::notifyEvent(PEvent& e) {
    const PNotifyData* d = getNotifyData(e);
    if (!d || d->messageId != 0) return 0;
    // The command is handled at once rather than posted, so its result goes straight back as the
    // answer to the notification.
    PEvent command(this, WM_COMMAND, static_cast<WPARAM>(static_cast<WORD>(d->commandId)), 0);
    return processCommandEvent(command);
}

int PCommandBar::paintEvent(PEvent& e) {
    GContext* gc = e.getContext();
    if (!gc) return 0;
    fillSolidRect(gc->getHDC(), getClientArea(), hasBackground() ? getBackground() : PSysColorManager::getFace3D());
    return 1;
}

int PCommandBar::processEvent(PEvent& e) {
    if (e.getMessage() == WM_SYSCOLORCHANGE) {
        // The faces follow the system colours on the next paint.
        platform::record("kestrow", "PCommandBar::sysColorChange", [&] { return getTitle().str(); });
        if (getHWND()) repaint(1);
        // WS_CLIPCHILDREN keeps the bar's own painting off its buttons, so each has to be
        // repainted itself.
        for (PCButton* b : buttons_)
            if (b->getHWND()) b->repaint(1);
        return 1;
    }
    return PWindow::processEvent(e);
}
