/*
 * Grows a highlighted range by moving forward or back and drawing the stretch covered, and shows
 * messages from the string resources. A move that answers below zero leaves the range as it was.
 */
#include "designwin/PNavigator.h"
#include "corrith/corrith.h"
#include "dialogs/AppMessageBox.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"

PNavigator::~PNavigator() = default;

void PNavigator::growHighlight(GDevice* dc, int s) {
    if (s > 0) {
        int b = forward(dc, s, 0);
        if (b < 0) return;
        highlighting_ = 1;
        if (b > rangeEnd_) {
            // With the end at 5, s 3 and b 7, the growth 2 is less than 3, so drawing starts at 5.
            drawRange(dc, b - rangeEnd_ < s ? rangeEnd_ : previous_, b);
            rangeEnd_ = b;
        } else {
            rangeStart_ = b;
            drawRange(dc, previous_, b);
        }
        return;
    }
    int b = rewind(dc, -s, 0);
    if (b < 0) return;
    highlighting_ = 1;
    if (b < rangeStart_) {
        drawRange(dc, b, rangeStart_ - b < -s ? rangeStart_ : previous_);
        rangeStart_ = b;
    } else {
        rangeEnd_ = b;
        drawRange(dc, b, previous_);
    }
}

void PNavigator::message(int stringId) { showAppMessageBox(window_, getStringResManager()->get(stringId), 1); }
