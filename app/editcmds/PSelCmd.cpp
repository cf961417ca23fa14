/*
 * Holds a scale factor and a yes-or-no flag for commands that alter the selection, and applies the
 * factor to steil widths. The constructor and setScale settle the flag through
 * hasScaledSteilWidth, from the selection of that moment; scaleSteilWidths later obeys the flag
 * without looking at the choices again, so a change and its reverse treat the widths alike. The
 * selection is fetched from the window at each use and not kept, so it may differ between two
 * calls.
 */
#include "editcmds/PSelCmd.h"
#include "besko/PQuantity.h"
#include "editcmds/EditWindow.h"
#include "editcmds/UpdateCodes.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/generate.h"
#include <cstdio>

using namespace editcmds;

namespace {
constexpr int kSelCmdSteilType = 2;

// A path with a steil client, or lettering: the segments whose steil widths
// follow a scale.
bool qualifiesForSteilWidth(GenericSegment* s) {
    if (!s) return false;
    if (s->isPathSeg()) {
        for (StitchClientBase* c : static_cast<PathSeg*>(s)->getStitchClients())
            if (c && c->getClientType() == kSelCmdSteilType) return true;
        return false;
    }
    return s->isTextSeg() != 0;
}

PList<PSetting*> settingsOf(GenericSegment* s) {
    PList<PSetting*> list;
    s->getAllSettingList(list);
    return list;
}
}  // namespace

PSelCmd::PSelCmd(IDesignWin* window, double scale) : PDozStateCmd(window), designWindow_(window) {
    // scaleSteilWidths divides by the factor when reversing, so a zero must not get in. The factor
    // has to be stored before the flag is worked out, because hasScaledSteilWidth reads scale_.
    scale_ = IS_ZERO(scale, kTolerance) ? 1.0 : scale;
    steilWidthFlag_ = window ? hasScaledSteilWidth(currentSelection()) : 0;
}

PSelCmd::~PSelCmd() { designWindow_ = nullptr; }

PSelection* PSelCmd::currentSelection(int includeEnvelope) {
    IOutlineWin* outline = designWindow_ ? designWindow_->getOutlineWin() : nullptr;
    return outline ? outline->getSelection(includeEnvelope) : nullptr;
}

int PSelCmd::hasScaledSteilWidth(PSelection* selection) {
    if (!selection || scale_ == 1.0) return 0;
    for (int i = 0; i < selection->getNumSegments(); ++i) {
        GenericSegment* s = selection->getSegment(i);
        if (!qualifiesForSteilWidth(s)) continue;
        for (PSetting* setting : settingsOf(s)) {
            if (!setting || *setting->getLabel() != scaleWidthLabel()) continue;
            if (setting->getSelectedInd() == 1) return 1;
            break;  // only the first such setting counts
        }
    }
    return 0;
}

// The flag speaks for the whole selection: once one segment has set it, the widths of all
// qualifying segments are scaled. With factor 2 a width of 3 is written as 6, and the reverse call
// brings 6 back to 3. Each setting with the steil width label is rewritten, not just the first of
// a segment.
int PSelCmd::scaleSteilWidths(PSelection* selection, int reverse) {
    if (!steilWidthFlag_ || !selection) return 0;
    int changed = 0;
    for (int i = 0; i < selection->getNumSegments(); ++i) {
        GenericSegment* s = selection->getSegment(i);
        if (!qualifiesForSteilWidth(s)) continue;
        for (PSetting* setting : settingsOf(s)) {
            if (!setting || *setting->getLabel() != steilWidthLabel()) continue;
            double width = PMillimeter(setting->getString()).getValue();
            width = reverse ? width / scale_ : width * scale_;
            // A numeric setting takes the plain number; a text one the length.
            if (setting->setString(PMillimeter(width).getString(0, 6)) != 0) {
                char text[64];
                std::snprintf(text, sizeof text, "%.10g", width);
                setting->setString(text);
            }
            changed = 1;
        }
    }
    return changed;
}

void PSelCmd::setScale(double scale) {
    if (IS_ZERO(scale, kTolerance)) return;
    double old = scale_;
    scale_ = scale;
    // At a factor of exactly 1 the scan answers 0 whatever the segments hold, so leaving 1 needs a
    // new look at the selection. Going from 2 to 3 keeps the flag as it was, and going from 2 to 1
    // clears it.
    if (designWindow_ && IS_EQUAL(old, 1.0, kTolerance))
        steilWidthFlag_ = hasScaledSteilWidth(currentSelection());
    else if (IS_EQUAL(scale, 1.0, kTolerance))
        steilWidthFlag_ = 0;
}

int PSelCmd::getStcEditWarningType() {
    UnifiedWindow* w = unifiedWindow(designWindow_);
    PSelection* selection = currentSelection();
    if (!w || !selection) return 0;
    UnifiedDesign* design = w->getUnifiedDesign();
    if (!design->getSTOFlag()) return 0;
    for (GenericSegment* s : selection->getSegments())
        if (s && s->isStitchSeg()) return 2;
    return 0;
}

int PSelCmd::canPreserveStcEdits() {
    PSelection* selection = currentSelection();
    UnifiedWindow* w = unifiedWindow(designWindow_);
    // With no selection or no unified window there are no edits to lose, hence 1.
    if (!selection || !w) return 1;
    UnifiedDesign* design = w->getUnifiedDesign();
    for (GenericSegment* s : selection->getSegments())
        if (s && s->isStitchesModified()) return 0;
    return design->isConnectionStitchesModified(*selection) ? 0 : 1;
}

void PSelCmd::undoBoxChange(PSelection& selection, std::unique_ptr<PSelectionMemento>& memento,
                            const std::function<void(PBoxForm&)>& moveBack) {
    if (memento) {
        // Resetting the caller's pointer marks the memento as spent: a further call without a new
        // one takes the way through the box below.
        selection.undoHandleChange(*memento);
        memento.reset();
        return;
    }
    if (PHandle<PBoxForm> box = selection.getHandles()) {
        moveBack(*box);
        selection.applyHandleChange();
    }
}
