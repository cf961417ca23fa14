// The "Satin" page: pattern type and pattern, density, connection end,
// chisel distance, short stitches, auto density, random range, repeat satin,
// swirl, stitch length override and relative grid. Its rules enable the
// controls by pattern type, pattern, contour stitch (on the effects page)
// and connection end; a short-stitch style chosen here writes its default
// tables; a chosen pattern brings its own stitch length.
#pragma once
#include "settingslayouts/PSTatamiBase.h"
#include "stitchpages/TablePage.h"

class PSSatinEffectPage;

class PSTatamiPage : public TablePage<PSTatamiBase> {
public:
    PSTatamiPage(PWindowObject* parent, int unused) : TablePage<PSTatamiBase>(parent, unused) {}
    const char* getClassName() const override { return "PSTatamiPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;
    // Shown again, the page follows the contour switch at once: while it is
    // restricted every control may be disabled, so no notification of its
    // own would lift it.
    int notifyEvent(PEvent& e) override;
    int refreshBitmaps() override { return 0; }

    // The builder's link; the page reads the effects page's contour switch.
    void setSatinEffectsPage(PSSatinEffectPage* page);
    int isContourApplied() const { return contourApplied; }

    void onPatternTypeChanged();
    void onPatternChanged();
    void onConnectionEndChanged();
    void updateContourState();
    void disableForContour();
    void enableAfterContour();
    void updateShortStitchButton();
    void onShortStitchStyleChanged();
    void updateStitchLengthEdit();
    void updateSwirlCompression();
    void applyPatternStitchLength();
    void enableByIncludeBox(int caption, int checkBox, int includeBox);

private:
    void overrideEnding();
    void openShortStitchPopup();
    PSSatinEffectPage* satinEffectsPage = nullptr;
    PSetting* contourSetting = nullptr;
    int contourApplied = 0;
    int setUpDone = 0;
};
