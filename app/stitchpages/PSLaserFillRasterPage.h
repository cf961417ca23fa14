// The "Raster" page of a laser raster fill: whether the outline is cut too,
// whether the rows run both ways and are connected, and the rows' distance
// and angle.
#pragma once
#include "settingslayouts/PSLaserFillRasterBase.h"
#include "stitchpages/TablePage.h"

class PSLaserFillRasterPage : public TablePage<PSLaserFillRasterBase> {
public:
    PSLaserFillRasterPage(PWindowObject* parent, int unused) : TablePage<PSLaserFillRasterBase>(parent, unused) {}
    const char* getClassName() const override { return "PSLaserFillRasterPage"; }
    // 1 (dropped) only when the list holds none of the page's settings.
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    // The base's handling first; then the include boxes of the three checks.
    int processNotificationEvent(PEvent& e) override;
};
