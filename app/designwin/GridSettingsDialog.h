// The design window's "Grid Settings" dialog: the grid spacing in the
// rulers' units, the major-line intervals, the grid style, snapping and the
// two grid colours. OK checks the values (the dialog stays open with a
// message when one is wrong) and stores them in the window and its profile.
#pragma once
#include "designwin/PGridSetBase.h"

class DesignWin;

class GridSettingsDialog : public PGridSetBase {
public:
    // The parent is the design window whose grid the dialog edits.
    GridSettingsDialog(PWindowObject* parent, PAppInterface* app);
    ~GridSettingsDialog() override;
    // Fills the controls from the window's grid.
    int setupWindow() override;
    // At OK (direction 1): stores what the user changed in the window, each
    // value written to the profile.
    void transfer(int direction) override;
    // Owner-drawn colour buttons are painted by their objects.
    int processEvent(PEvent& e) override;
    // Colour buttons open their pop-ups, the snap box enables the snap
    // styles, OK checks and closes with 1.
    int processNotificationEvent(PEvent& e) override;

    // 0 when the values may be stored, else 4 no subdivision, 3 both
    // spacings, 1 the horizontal, 2 the vertical spacing invalid.
    int validate() const;

private:
    DesignWin* window() const;
    // The spacing text as tenths of a millimetre in the axis's units
    // (1 millimetres, else inches).
    double spacing(const PEdit* edit, int units) const;
    void enableSnapStyles(bool on);
};
