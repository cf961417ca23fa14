// The "Custom Corner" page: the auto-turn, mitered and capped corner
// distances and the corner tolerances; contour stitching on the satin
// effects page disables them.
#pragma once
#include "settingslayouts/PSCornerBase.h"
#include "stitchpages/ContourPage.h"

class PSCornerPage : public ContourPage<PSCornerBase> {
public:
    PSCornerPage(PWindowObject* parent, int unused) : ContourPage<PSCornerBase>(parent, unused) {}
    const char* getClassName() const override { return "PSCornerPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;

protected:
    void restrictForContour() override;
    // A read-only sheet keeps its fields disabled when the contour switch goes off.
    bool releaseAfterContour() override;
};
