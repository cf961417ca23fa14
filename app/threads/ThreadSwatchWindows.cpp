/*
 * Paints the colour swatches of the property page and of the chart dialog, and turns mouse input
 * on them into changes there. A chart column works out its range of threads while painting and
 * gives each swatch's rectangle to the dialog; hit testing reads these back, so a column has to
 * paint before a click can find its swatches. The current mark is XOR, so it moves by being drawn
 * again at the old swatch and once at the new one, without a repaint. The property page's swatch
 * writes straight into the page's thread.
 */
#include "threads/ThreadSwatchWindows.h"
#include "althrom/ThreadPalette.h"
#include "core/platform.h"
#include "kestrow/GContext.h"
#include "mfc/CColorDialog.h"
#include "outlinewin/FramePainters.h"
#include "threads/PTChartDialog.h"
#include "threads/PTPropertyPG.h"
#include "win32/dialog.h"
#include <algorithm>

namespace {

// One colour dialog of a swatch at a time.
struct ColourDialogGate {
    bool allowed = true;
};
bool& colourDialogAllowed() { return platform::processState<ColourDialogGate>().allowed; }

RECT threadSwatchWindowsToRect(const GRect& r) {
    return RECT{static_cast<LONG>(r.left), static_cast<LONG>(r.top), static_cast<LONG>(r.right),
                static_cast<LONG>(r.bottom)};
}

// The rectangle in the dialog's units as pixels of the dialog.
RECT dialogUnits(PWindowObject* dialog, int x, int y, int w, int h) {
    RECT r{x, y, x + w, y + h};
    // Without a window there is nothing to map by, and the dialog units come back unchanged.
    if (dialog && dialog->getHWND()) MapDialogRect(dialog->getHWND(), &r);
    return r;
}

void placeIn(PWindow* window, PWindowObject* dialog, int x, int y, int w, int h) {
    const RECT r = dialogUnits(dialog, x, y, w, h);
    window->setStyle(0x50000000);  // a visible child
    window->setInitialRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

void drawXorFrame(PWindowObject*, GDevice& device, const GRect& r) {
    const GPen saved = device.getPen();
    device.setXOR(1);
    device.setPen(GPen(GColor::White, 0));
    const double left = r.left - 2, top = r.top - 2, right = r.right + 1, bottom = r.bottom + 1;
    device.moveTo(left, top);
    device.lineTo(right, top);
    device.lineTo(right, bottom);
    device.lineTo(left, bottom);
    device.lineTo(left, top);
    device.setXOR(0);
    device.setPen(saved);
}

ColorWindow::ColorWindow(PTPropertyPG* page, int x, int y, int width, int height)
    : PWindow(page, PString()), page_(page) {
    placeIn(this, page, x, y, width, height);
}

int ColorWindow::paintEvent(PEvent& e) {
    GContext* gc = e.getContext();
    if (!gc || !page_ || !page_->getThread()) return gc ? 1 : 0;
    const RECT client = getClientArea();
    gc->fillRectangle(client, page_->getThread()->colour);
    drawSunkenFrame(*gc, GRect(client.left, client.top, client.right, client.bottom));
    return 1;
}

int ColorWindow::mouseLDownEvent(PEvent&) {
    bool& allowed = colourDialogAllowed();
    if (!allowed || !page_) return 1;
    // DoModal runs its own message loop, so another click can arrive here before it returns; the
    // closed gate turns that click into a handled no-op.
    allowed = false;
    CColorDialog dialog(RGB(0, 0, 0), 0, nullptr);
    const bool chosen = dialog.DoModal() == IDOK;
    allowed = true;
    // Only a thread the page may still change takes the colour.
    if (chosen && page_->isLive() && page_->isEditable() && page_->getThread()) {
        ThreadProperty* thread = page_->getThread();
        thread->colour = dialog.GetColor();
        thread->brand = 1;  // a colour of the user's own makes a custom thread
        page_->showColourValues();
        repaint(1);
    }
    return 1;
}

ColorDisplayWin::ColorDisplayWin(PTChartDialog* dialog, int x, int y, int width, int height, int column)
    : PWindow(dialog, PString()), column_(static_cast<int16_t>(column)), dialog_(dialog) {
    placeIn(this, dialog, x, y, width, height);
}

int ColorDisplayWin::paintEvent(PEvent& e) {
    GContext* gc = e.getContext();
    if (!gc || !dialog_) return gc ? 1 : 0;
    const RECT client = getClientArea();
    drawSunkenFrame(*gc, GRect(client.left, client.top, client.right, client.bottom));
    // Page 1, column 2 starts at 1 * 36 + 2 * 9 = 54.
    const int first = dialog_->getPage() * PTChartDialog::kPageSize + column_ * PTChartDialog::kColumnSize;
    first_ = static_cast<int16_t>(first);
    const ThreadPalette* palette = dialog_->getPalette();
    const int lastIndex = dialog_->getLastIndex();
    if (!palette || lastIndex < first) {
        // last_ keeps its old value here; the flag stops mouseLUpEvent from walking that stale
        // range.
        hasSwatches_ = false;
        return 1;
    }
    // With 37 threads, page 1's first column starts at 36 and min(44, 36, 36) leaves one swatch.
    // The palette's length is a bound too, as it is indexed below.
    const int last = std::min({first + PTChartDialog::kColumnSize - 1, lastIndex, palette->length() - 1});
    last_ = static_cast<int16_t>(last);
    const int h = client.bottom, w = client.right;
    // A client height of 201 gives a pitch of 198 / 9 = 22, swatches 19 high and a first top of
    // (201 - 198 + 3) / 2 = 3; the ninth ends at 198, so both margins are 3.
    const int pitch = (h - 3) / PTChartDialog::kColumnSize;
    const int height = pitch - 3;
    int top = (h - PTChartDialog::kColumnSize * pitch + 3) / 2;
    for (int i = first; i <= last; ++i, top += pitch) {
        const GRect r(7, top, w - 7, top + height);
        dialog_->setSwatchRect(i, r);
        gc->fillRectangle(threadSwatchWindowsToRect(r), (*palette)[i].colour);
    }
    hasSwatches_ = true;
    const int current = dialog_->getIndex();
    if (dialog_->isIndexInRow(current, column_)) drawXorFrame(this, *gc, dialog_->getSwatchRect(current));
    return 1;
}

int ColorDisplayWin::mouseLUpEvent(PEvent& e) {
    if (!dialog_ || !hasSwatches_) return 1;
    const GPoint p = e.getLocation();
    for (int i = first_; i <= last_; ++i) {
        if (!rectHolds(dialog_->getSwatchRect(i), p)) continue;
        // The current swatch already wears the mark; drawing it again would erase it.
        if (i == dialog_->getIndex()) return 1;
        // The old mark has to go before showEntry moves the current index on.
        dialog_->drawCurrentMark();
        {
            GContext gc(this);
            drawXorFrame(this, gc, dialog_->getSwatchRect(i));
        }
        dialog_->showEntry(i);
        return 1;
    }
    return 1;
}

int ColorDisplayWin::processEvent(PEvent& e) {
    if (e.getMessage() == WM_LBUTTONDBLCLK) {
        // Windows sends the first click's release before the double click, so the swatch under the
        // pointer is current by now. The position is not checked: a double click between swatches
        // edits the current thread too.
        if (dialog_) dialog_->editCurrentThread();
        return 1;
    }
    return PWindow::processEvent(e);
}
