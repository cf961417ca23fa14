// The "Satin" page: pattern type and pattern, density, connection end,
// chisel distance, short stitches, auto density, random range, repeat satin,
// swirl, stitch length override and relative grid. Its rules enable the
// controls by pattern type, pattern, contour stitch (on the effects page)
// and connection end; a short-stitch style chosen here writes its default
// tables; a chosen pattern brings its own stitch length.
#pragma once
#include "settingslayouts/PSTatamiBase.h"
#include "stitchpages/ContourPage.h"
#include "stitchpages/SatinFamilyPage.h"

class PSTatamiPage : public SatinFamilyPage<ContourPage<PSTatamiBase>> {
public:
    PSTatamiPage(PWindowObject* parent, int unused) : SatinFamilyPage<ContourPage<PSTatamiBase>>(parent, unused) {}
    const char* getClassName() const override { return "PSTatamiPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;
    int refreshBitmaps() override { return 0; }

    int isContourApplied() const { return contourApplied; }

    void onPatternTypeChanged();
    void onConnectionEndChanged();
    void updateSwirlCompression();

protected:
    void restrictForContour() override;
    bool releaseAfterContour() override;
    const SatinFamilyLabels& familyLabels() const override;
    bool effectsRestricted() const override { return contourApplied != 0; }

private:
    int setUpDone = 0;
};
