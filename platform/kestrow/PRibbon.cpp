/*
 * Keeps an ordered list of child windows, sizes each one as it is added and moves the keyboard
 * focus around the list in a circle. Adding places the view first and calls organize() last, so a
 * derived layout sees windows already sized.
 */
#include "kestrow/PRibbon.h"
#include "core/platform.h"

PRibbon::PRibbon(PWindowObject* parent, int16_t rowHeight, int16_t margin, int16_t gap, PAppInterface* app)
    : PWindow(parent, "", app), rowHeight_(rowHeight), margin_(margin), gap_(gap) {}

void PRibbon::place(PWindow* view, int width) {
    if (!view) return;
    if (getHWND() && !view->getHWND()) view->create();
    // A row height of 30 with a margin of 3 gives a view 24 high.
    view->size(width, rowHeight_ - 2 * margin_);
}

void PRibbon::internalAdd(PWindow* view, int width) {
    views_.add(view);
    place(view, width);
    organize();
}

void PRibbon::internalInsert(PWindow* view, int width, int index) {
    if (index >= views_.length())
        views_.add(view);
    else
        views_.insert(view, index < 0 ? 0 : index);
    place(view, width);
    organize();
}

void PRibbon::removeAt(int index) {
    if (index < 0 || index >= views_.length()) return;
    PWindow* view = views_[index];
    views_.remove(index);
    // A view that still has a window is left alone; it is merely off the list.
    if (view && !view->isValidWindow()) delete view;
}

int PRibbon::getUpdateRight() {
    // The right is a flag, not a count: one release frees it.
    if (updating_) return 0;
    updating_ = 1;
    return 1;
}

void PRibbon::renewSettings(PWindowObject* window) {
    platform::record("kestrow", "PRibbon.renewSettings", [&] { return window ? window->getTitle().str() : ""; });
}

void PRibbon::focusStep(int step) {
    int n = views_.length();
    if (n == 0) return;
    HWND focus = GetFocus();
    int current = -1;
    // The focus counts as a view's when it is on the view or on its direct child.
    for (int i = 0; i < n; ++i)
        if (views_[i] && views_[i]->getHWND() &&
            (views_[i]->getHWND() == focus || GetParent(focus) == views_[i]->getHWND()))
            current = i;
    for (int k = 1; k <= n; ++k) {
        // Adding n * k keeps the index from going negative: with 3 views, from view 0 a step of -1
        // gives (0 - 1 + 3) % 3 = 2.
        PWindow* v = views_[((current < 0 ? (step > 0 ? -1 : 0) : current) + step * k + n * k) % n];
        if (v && v->isVisible()) {
            v->setFocus();
            return;
        }
    }
}

void PRibbon::tabForward() { focusStep(1); }
void PRibbon::tabBackward() { focusStep(-1); }
