// The "Laser Control" page of laser cut runs sewn with a split laser
// pattern. The user picks a pattern of the design by number and sees its
// values, or ("Match existing pattern or create a new pattern") edits the
// values and the page shows the number of the pattern that has them, or
// "********" when none has; accepting writes the pattern into the design
// (an edited pattern in place, a new combination as a new pattern) through
// an undoable command that the sheet's caller logs with the settings. The
// page also shows the run's corner compensation and start/end adjustment.
#pragma once
#include "fosmere/SplitLaserPattern.h"
#include "settingslayouts/PSControlBase.h"
#include "stitchpages/TablePage.h"

class UnifiedDesign;
struct LaserControlTarget;

class PSControlPage : public TablePage<PSControlBase> {
public:
    // The string of "no pattern has these values".
    static constexpr const char* kNoPattern = "********";

    // target: the design window (and where the pattern change is left);
    // null, or without a window, for a sheet not opened on a design window.
    PSControlPage(PWindowObject* parent, LaserControlTarget* target);
    const char* getClassName() const override { return "PSControlPage"; }
    // 1 (dropped) only when the list holds none of the page's settings.
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    // The base's transfer, then the pattern: its number into the output and
    // its change left for the caller.
    void transfer(int direction) override;
    // The page's own controls are handled here (answer 1); the rest by the base.
    int processNotificationEvent(PEvent& e) override;

    // The process-wide choice: 1 edit the current pattern, 0 match or create.
    static int getChoice();
    static void setChoice(int choice);
    // The number of the pattern shown (from 1); -1 for none.
    int getCurrentPattern() const { return current_; }

private:
    UnifiedDesign* design() const;
    // The number the text names (1 to the design's count); 0 for a text with
    // "*", not a number or outside the patterns.
    int patternNumberOf(const PString& text) const;
    void loadPattern();
    void showPattern(const SplitLaserPattern& pattern);
    SplitLaserPattern readPattern();
    void matchPattern();
    void cornerRule();
    void startEndRule();
    // Switches the dialog item (control or spin button) by id.
    void showItem(int id, bool on);
    void enableItem(int id, bool on);
    PString maxSpeedText() const;
    void fitMaxSpeedNote();

    LaserControlTarget* target_;
    int current_ = -1;
};
