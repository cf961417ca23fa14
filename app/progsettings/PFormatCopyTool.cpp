/*
 * Refills the format clipboard from the active outline window's selected segments: the old
 * contents go, a copy of each setting is added, and the clipboard is reduced last, once every
 * segment has contributed.
 */
#include "progsettings/PFormatCopyTool.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "kestrow/PWindowObject.h"
#include "outlinewin/DozWin.h"
#include "progsettings/FormatClipboard.h"

DozWin* activeFormatWindow() {
    PAppInterface* app = getApplication();
    auto* frame = dynamic_cast<PFrame*>(app ? app->getMainWindow() : nullptr);
    return frame ? dynamic_cast<DozWin*>(frame->getActiveChild()) : nullptr;
}

PFormatCopyTool::~PFormatCopyTool() { clearFormatClipboard(); }

int PFormatCopyTool::beforeActivation() {
    DozWin* window = activeFormatWindow();
    if (!window) return 0;
    // Cleared only once a window is found, so without one the earlier copy stays; with no
    // selection the clipboard is left empty.
    clearFormatClipboard();
    if (PSelection* selection = window->getSelection(0)) {
        for (GenericSegment* segment : selection->getSegments()) {
            if (!segment) continue;
            PList<PSetting*> settings;
            segment->getSettingList(settings);
            for (PSetting* s : settings)
                if (s) formatClipboard().add(s->copy());
        }
    }
    reduceFormatClipboard();
    return 0;
}
