// The "Push Comp" page: push compensation by a number of lines or by a
// distance; contour stitching on the satin effects page disables both values.
#pragma once
#include "settingslayouts/PSPushCompBase.h"
#include "stitchpages/ContourPage.h"

class PSPushCompPage : public ContourPage<PSPushCompBase> {
public:
    PSPushCompPage(PWindowObject* parent, int unused);
    const char* getClassName() const override { return "PSPushCompPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;
    int refreshBitmaps() override { return 0; }

    void updatePushCompControls();
    void showPushCompByLines();
    void showPushCompByDistance();
    void disablePushCompValues();

protected:
    void restrictForContour() override { disablePushCompValues(); }
    // Without a type the values stay disabled and the page restricted.
    bool releaseAfterContour() override;

private:
    int setupDone = 0;
};
