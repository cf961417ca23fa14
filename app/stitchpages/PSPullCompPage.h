// The "Pull comp." page: pull compensation by a percentage with a maximum,
// by an absolute amount or separately in x and y, for side A and side B. It
// follows the satin effects page's contour switch: contour stitching
// disables the whole page.
#pragma once
#include "settingslayouts/PSPullCompBase.h"
#include "stitchpages/ContourPage.h"

class PSPullCompPage : public ContourPage<PSPullCompBase> {
public:
    PSPullCompPage(PWindowObject* parent, int unused);
    const char* getClassName() const override { return "PSPullCompPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;
    int refreshBitmaps() override { return 0; }

    void updatePullCompControls();
    void disablePullCompValues();
    void showPercentagePullComp();
    void showAbsolutePullComp();
    void showAdvancedPullComp();
    void disableForContour();
    void enableAfterContour();

protected:
    void restrictForContour() override { disableForContour(); }
    // Without a type the percentage shows and the page stays restricted.
    bool releaseAfterContour() override;

private:
    void sideStep();
    int setupDone = 0;
};
