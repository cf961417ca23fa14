// The "Complex Fills" page: pattern, density, connection end with its custom
// end and stretch, chisel distance, pattern type, repeat satin, stitch
// length override, random range, relative grid and stitch angle. Its rules
// enable the controls by pattern type, pattern and connection end; a chosen
// pattern brings its own stitch length; the effects page learns the pattern
// type and connection end through two flags.
#pragma once
#include "settingslayouts/PSFillBase.h"
#include "stitchpages/TablePage.h"

class PSFillEffectsPage;

class PSFillPage : public TablePage<PSFillBase> {
public:
    PSFillPage(PWindowObject* parent, int unused);
    const char* getClassName() const override { return "PSFillPage"; }
    // 0 when the list holds a label of the page other than the carve tile pattern.
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;
    // No pictures to refresh: 0.
    int refreshBitmaps() override { return 0; }

    // The builder's link (null when the effects page was dropped).
    void setFillEffectsPage(PSFillEffectsPage* page) { fillEffectsPage = page; }

    void onPatternTypeChanged();
    void onPatternChanged();
    void onConnectionEndChanged();
    void updateStretchControls();
    void enablePercentStretch();
    void enableAbsoluteStretch();
    void disableStretchEdits();
    void updateStitchLengthEdit();
    void applyPatternStitchLength();

private:
    void enableRelativeGrid();
    void overrideEnding();
    PSFillEffectsPage* fillEffectsPage = nullptr;
    int setUpDone = 0;
};
