// The "Fur Stitch Effects" page: jagged edges, density profile, travelling
// route, start/stop run threshold and the contour stitch effect of fur stitch
// type 1, which excludes the density controls.
#pragma once
#include "settingslayouts/PSDogstitchEffectBase.h"
#include "stitchpages/TablePage.h"

class PSDogstitchEffectPage : public TablePage<PSDogstitchEffectBase> {
public:
    // The page stays open until the sheet allows it to close.
    PSDogstitchEffectPage(PWindowObject* parent, int unused) : TablePage<PSDogstitchEffectBase>(parent, unused) {
        setCloseAllowed(0);
    }
    const char* getClassName() const override { return "PSDogstitchEffectPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    // The base's handling, then the contour rule for every notification.
    int processNotificationEvent(PEvent& e) override;
    int refreshBitmaps() override { return 0; }

    // Written by the fur stitch page; the rule follows at the next set-up or notification.
    void setStitchTypeOne(int flag) { stitchTypeOne = flag ? 1 : 0; }
    int getStitchTypeOne() const { return stitchTypeOne; }

    void updateFurContourRule();
    void enableFurDensityGroup();
    void disableFurDensityGroup();

private:
    int stitchTypeOne = 0;
};
