/*
 * Lets the ribbon's buttons walk through a design by driving one of two navigators, for segments
 * or for stitches, chosen by window type, mode and whether stitches are shown. The newer buttons
 * go back on a left click and forward on a right click, and finish the selection on release; the
 * older ones have one direction each and publish the selection at once. The step radios and the
 * range check hold no walking code: they set the strip's step and the window's range flag, which
 * the buttons read on their next click.
 */
#include "outlinewin/DozNavigators.h"
#include "corvane/PToolWin.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/PSegNavigator.h"
#include "outlinewin/UnifiedWindow.h"

namespace {

int isEnvelopeCurrent() {
    IToolRegistry* registry = getToolRegistry();
    PTool* envelope = registry ? registry->getEnvelopeTool() : nullptr;
    IToolApp* app = getToolApp();
    return envelope && app && app->getCurrentTool() == envelope ? 1 : 0;
}

int isUnifiedInOutlineMode(DozWin* w) {
    auto* unified = dynamic_cast<UnifiedWindow*>(w);
    return unified && !unified->isInStitchMode() ? 1 : 0;
}

// The outline layer publishes its selection again so that the views follow
// the navigator; only on a window that shows outlines.
void publishSelection(DozWin* w, int notify) {
    if (!w) return;
    // The cast comes first because isUnifiedInOutlineMode also answers 0 for a window that is not
    // unified, and such a window must go on to publish.
    if (dynamic_cast<UnifiedWindow*>(w) && !isUnifiedInOutlineMode(w)) return;
    w->setSelection(w->getSelection(0), notify);
}

}  // namespace

// ---- move buttons ----

DozNewNavigatorButton::DozNewNavigatorButton(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width,
                                             int height, int kind)
    : DesignRibbonButton(strip, id, list, imageIndex, 0, 0, width, height), strip_(strip), kind_(kind) {
    static const int kTips[] = {2731, 2732, 2733, 2734, 2735, 2736, 2737};
    // Kinds here count from 0, so kind 6 takes the last tip; a kind outside the table gets none.
    if (kind >= 0 && kind < 7) setTipText(getStringResManager()->get(kTips[kind]));
    setContinuousMode(1);
    setRightContinuousMode(1);
}

PNavigator* DozNewNavigatorButton::findNavigator() {
    DozWin* w = strip_ ? strip_->getOutlineWindow() : nullptr;
    if (!w) return nullptr;
    if (auto* unified = dynamic_cast<UnifiedWindow*>(w)) {
        if (!unified->isInStitchMode()) {
            // Kind 4 walks stitch commands, so it takes the stitch navigator even in outline mode,
            // provided the stitches are shown.
            if (kind_ == 4 && unified->isShowStitchesOn()) return unified->getStitchNavigator();
            return unified->getSegmentNavigator();
        }
        // Stitch mode with hidden stitches has nothing to walk, and the null makes move answer 0.
        if (unified->isShowStitchesOn()) return unified->getStitchNavigator();
        return nullptr;
    }
    return w->getSegmentNavigator();
}

int DozNewNavigatorButton::move(int direction) {
    DozWin* w = strip_ ? strip_->getOutlineWindow() : nullptr;
    if (!w) return 0;
    DozWinGC gc(w);
    PNavigator* navigator = findNavigator();
    if (!navigator) return 0;
    const int extend = w->isRangeSelect();
    if (auto* unified = dynamic_cast<UnifiedWindow*>(w); unified && !unified->isInStitchMode()) {
        // Tested before the envelope tool, so a command walk goes ahead even while that tool is
        // current; other moves in outline mode are refused then.
        if (kind_ == 4 && unified->isShowStitchesOn()) {
            // Commands are stitch commands: the window goes to stitch mode,
            // the navigator's marker showing where the walk starts.
            navigator->drawMarker(&gc);
            // The navigator was fetched before this switch. findNavigator gives the stitch
            // navigator in the new mode too while stitches are shown, so release works on the same
            // one.
            unified->setStitchMode(1);
        } else if (isEnvelopeCurrent()) {
            return 0;
        }
    }
    static const int kCounts[] = {1, 10, 100, 1000};
    // Stays -1 for an unknown kind, the same value that counts as "not moved" from a navigator;
    // any other answer, 0 included, counts as a move.
    int answer = -1;
    switch (kind_) {
    case 0:
    case 1:
    case 2:
    case 3:
        // Kind 2 with direction 1 goes forward by 100; with direction 0 it goes back by 100.
        answer = direction ? navigator->forward(&gc, kCounts[kind_], extend)
                           : navigator->rewind(&gc, kCounts[kind_], extend);
        break;
    case 4: answer = direction ? navigator->nextCommand(&gc, extend) : navigator->previousCommand(&gc, extend); break;
    case 5: answer = direction ? navigator->nextGroup(&gc, 1, extend) : navigator->previousGroup(&gc, 1, extend); break;
    case 6: answer = direction ? navigator->toEnd(&gc, extend) : navigator->toStart(&gc, extend); break;
    default: break;
    }
    return answer == -1 ? 0 : 1;
}

int DozNewNavigatorButton::click(int direction) {
    int moved = move(direction);
    // The strip remembers a button just for the counted steps, kinds 0 to 3, and after a move that
    // succeeded.
    if (moved && kind_ >= 0 && kind_ <= 3 && strip_) strip_->setCurrentMoveButton(this);
    return moved;
}

int DozNewNavigatorButton::handleValidClick() { return click(0); }

int DozNewNavigatorButton::rClickEvent() { return click(1); }

void DozNewNavigatorButton::release() {
    DozWin* w = strip_ ? strip_->getOutlineWindow() : nullptr;
    if (w) {
        PNavigator* navigator = findNavigator();
        if (navigator && w->isRangeSelect()) {
            DozWinGC gc(w);
            // The highlight has to become the selection before it is cleared, as it marks the
            // range walked over.
            navigator->selectHighlighted(&gc, 1);
            navigator->clearHighlight(&gc);
        }
        if (!isEnvelopeCurrent()) publishSelection(w, 0);
    }
    // Reached without a window as well, so the base button gets its release in every case.
    DesignRibbonButton::release();
}

// ---- the older navigator buttons ----

DozNavigatorButton::DozNavigatorButton(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width,
                                       int height, int kind)
    : DesignRibbonButton(strip, id, list, imageIndex, 0, 0, width, height), strip_(strip), kind_(kind) {
    static const int kTips[] = {36, 28, 27, 37, 39, 38, 40, 41, 42};
    // Kinds here count from 1, hence the shift: kind 9 takes the ninth tip, 42.
    if (kind >= 1 && kind <= 9) setTipText(getStringResManager()->get(kTips[kind - 1]));
}

int DozNavigatorButton::handleValidClick() {
    DozWin* w = strip_ ? strip_->getOutlineWindow() : nullptr;
    if (!w) return 0;
    PNavigator* navigator = nullptr;
    auto* unified = dynamic_cast<UnifiedWindow*>(w);
    if (unified && !unified->isInStitchMode()) {
        // Kinds 5 to 7 work on the highlight, which is not offered in a unified window's outline
        // mode.
        if (kind_ >= 5 && kind_ <= 7) return 0;
        if (!getToolApp() || isEnvelopeCurrent()) return 0;
        navigator = w->getSegmentNavigator();
    } else if (unified) {
        if (unified->isShowStitchesOn()) navigator = unified->getStitchNavigator();
    } else {
        navigator = w->getSegmentNavigator();
    }
    if (!navigator) return 0;
    const int step = strip_->getNavigatorStep();
    DozWinGC gc(w);
    // A plain move drops the highlight first; kinds 5 to 7 extend, shrink or select it and so must
    // find it intact.
    if (kind_ < 5 || kind_ > 7) navigator->clearHighlight(&gc);
    switch (kind_) {
    case 1: navigator->previousGroup(&gc, step, 0); break;
    case 2: navigator->rewind(&gc, step, 0); break;
    case 3: navigator->forward(&gc, step, 0); break;
    case 4: navigator->nextGroup(&gc, step, 0); break;
    case 5: navigator->highlight(&gc, step); break;
    // The sign gives the direction: a step of 10 highlights by -10 here and by 10 for kind 5.
    case 6: navigator->highlight(&gc, -step); break;
    case 7: navigator->selectHighlighted(&gc, 0); break;
    case 8: navigator->toStart(&gc, 0); break;
    case 9: navigator->toEnd(&gc, 0); break;
    default: break;
    }
    // The navigator's answer is not looked at, so the selection is published and 1 returned even
    // when nothing moved.
    publishSelection(w, 1);
    return 1;
}

// ---- step radios and range select ----

DozNavigatorSpeedRadio::DozNavigatorSpeedRadio(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width,
                                               int height, int step)
    : DesignRibbonRadio(strip, id, list, imageIndex, 0, 0, width, height, 0), step_(step) {
    // Any step other than 1 or 10 gets the third tip.
    setTipText(getStringResManager()->get(step == 1 ? 1605 : step == 10 ? 1606 : 1607));
}

void DozNavigatorSpeedRadio::handleActivation() {
    if (DesignWinRibbon* strip = getStrip()) strip->setNavigatorStep(step_);
}

RangeSelectCheck::RangeSelectCheck(DozRibbon* strip, int id, PImageList* list, int imageIndex, int width, int height)
    : DesignRibbonCheck(strip, id, list, imageIndex, 0, 0, width, height, 1) {
    setTipText(getStringResManager()->get(2738));
}

void RangeSelectCheck::handleActivation() {
    // The strip comes back as its base type, and the outline window is reached through DozRibbon,
    // so another kind of strip leaves the flag alone.
    if (auto* strip = dynamic_cast<DozRibbon*>(getStrip()))
        if (DozWin* w = strip->getOutlineWindow()) w->setRangeSelect(1);
}

void RangeSelectCheck::handleDeactivation() {
    if (auto* strip = dynamic_cast<DozRibbon*>(getStrip()))
        if (DozWin* w = strip->getOutlineWindow()) w->setRangeSelect(0);
}
