/*
 * Connects the ribbon's views to whichever design window is active, looked up through the parent
 * frame on each call, so no window pointer is kept that could go stale. Edited values leave as a
 * command in that window's log, while layout, the settings sheet and focus return do nothing when
 * the lookup gives null.
 */
#include "mainwin/Ribbon.h"
#include "corvane/PToolWin.h"
#include "designwin/PCanvas.h"
#include "editcmds/PSetCmd.h"
#include "fosmere/PDesign.h"
#include "mainwin/SettingChange.h"
#include "outlinewin/DozWin.h"
#include "tamsic/tamsic.h"

namespace {

// The active design window of the main window the ribbon lies on, or null.
PWindowObject* ribbonActiveChild(const PWindowObject* ribbon) {
    auto* frame = dynamic_cast<PFrame*>(ribbon->getParent());
    return frame ? frame->getActiveChild() : nullptr;
}

DozWin* ribbonActiveOutline(const PWindowObject* ribbon) { return dynamic_cast<DozWin*>(ribbonActiveChild(ribbon)); }

}  // namespace

Ribbon::Ribbon(PWindowObject* parent, int16_t rowHeight, int16_t margin, int16_t gap, PAppInterface* app)
    : PSRibbon(parent, rowHeight, margin, gap, 1, app) {}

void Ribbon::organize() {
    PWindowObject* active = ribbonActiveChild(this);
    if (!active) return;
    if (auto* outline = dynamic_cast<DozWin*>(active)) {
        // Set on each layout, so views disabled for a read-only design come back with a writable
        // one; an active child that is no DozWin leaves their state as it was.
        const BOOL enable = outline->isReadOnly() ? FALSE : TRUE;
        for (PWindow* view : getViews())
            if (view && view->getHWND()) EnableWindow(view->getHWND(), enable);
    }
    PSRibbon::organize();
}

int Ribbon::updateSettings(PSetting* value, const PList<PSetting*>& settings) {
    DozWin* outline = ribbonActiveOutline(this);
    IToolApp* tools = dynamic_cast<IToolApp*>(getApp());
    if (!outline || !tools || !value) return -1;
    // One differing target is enough; null targets are skipped, so an empty list logs nothing and
    // returns 0.
    bool differs = false;
    for (PSetting* target : settings)
        if (target && !value->isEqual(*target)) {
            differs = true;
            break;
        }
    if (!differs) return 0;
    // The command that addStrokeColourRemoval returns is the one logged, keeping the edit a single
    // log entry.
    PCommand* change = addStrokeColourRemoval(new PSetCmd(outline, *value, settings), settings, outline);
    tools->logCommand(outline->getCanvas(), change);
    return 0;
}

void Ribbon::forward() {
    if (DozWin* outline = ribbonActiveOutline(this)) runSegmentSettingsSheet(this, outline, getSettingBag());
}

void Ribbon::releaseFocus() {
    DozWin* outline = ribbonActiveOutline(this);
    if (PCanvas* canvas = outline ? outline->getCanvas() : nullptr) canvas->setFocus();
}
