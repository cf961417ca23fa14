// The main window's settings ribbon: one view per setting of what the person
// works on (the selected segments with the selection tool, else the current
// entry or lettering tool). An edit in a view, or a change made through its
// "-->" sheet, becomes one undoable command in the active design window's
// log; the ribbon never changes a segment itself. With a read-only design
// window active every view is disabled.
#pragma once
#include "corvane/PSRibbon.h"

class Ribbon : public PSRibbon {
public:
    // One row; rowHeight, margin and gap go to the ribbon base.
    Ribbon(PWindowObject* parent, int16_t rowHeight, int16_t margin, int16_t gap, PAppInterface* app);
    const char* getClassName() const override { return "Ribbon"; }

    // Lays the views out for the active design window, disabled when its
    // design is read-only; nothing at all without an active window.
    void organize() override;
    // Logs the change of the targets to the edited value on the active
    // outline window: 0 when logged or nothing differs, -1 when there is no
    // window, application or outline layer to log it on.
    int updateSettings(PSetting* value, const PList<PSetting*>& settings) override;
    // Opens the "Segment Settings" sheet over the ribbon's settings and logs
    // what the person changed there as one step (a cancelled sheet logs
    // nothing).
    void forward() override;
    // The active outline window's canvas takes the keyboard back.
    void releaseFocus() override;
};
