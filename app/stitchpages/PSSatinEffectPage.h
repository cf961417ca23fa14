// The "Satin Path/Column Effects" page: jagged edges, density profile,
// travelling route, contour stitching (which excludes the jag controls), the
// start/stop run threshold and the return stitches that the satin page's
// connection end and pattern type allow. Other pages read its contour switch.
#pragma once
#include "settingslayouts/PSSatinEffectBase.h"
#include "stitchpages/TablePage.h"

class PSSatinEffectPage : public TablePage<PSSatinEffectBase> {
public:
    // The page stays open until the sheet allows it to close.
    PSSatinEffectPage(PWindowObject* parent, int unused) : TablePage<PSSatinEffectBase>(parent, unused) {
        setCloseAllowed(0);
    }
    const char* getClassName() const override { return "PSSatinEffectPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;
    int refreshBitmaps() override { return 0; }

    void setConnectionEndFive(int flag) { connectionEndFive = flag ? 1 : 0; }
    void setPatternTypeZero(int flag) { patternTypeZero = flag ? 1 : 0; }
    // The page's copy of the contour switch (null when it holds none).
    PSetting* getContourSetting() const { return setting(gIsContourStitch); }

    void onContourChanged();
    void enableJagControls();
    void disableJagControls();
    void updateReturnStitchControls();
    void updateReturnStitchRepeat();

private:
    void enableContourControls(bool on);
    int connectionEndFive = 0;
    int patternTypeZero = 1;
    int setUpDone = 0;
};
