// The "Laser Bitmap" page: a bitmap cut with its powers for white and black
// and the raster export ("Vectorize") with its resolution, which is usable
// only while the export is on. On a design for the laser plotter the cut
// values are fixed by the plotter, so the page shows them disabled and only
// the export stays usable.
#pragma once
#include "settingslayouts/PSLaserBitmapCutBase.h"
#include "stitchpages/TablePage.h"
#include "stitchpages/WorkAreaChoices.h"

class PSLaserBitmapCutPage : public TablePage<PSLaserBitmapCutBase> {
public:
    // seitMode: the sheet is for a design laid out for the laser plotter.
    PSLaserBitmapCutPage(PWindowObject* parent, int seitMode)
        : TablePage<PSLaserBitmapCutBase>(parent, 0), seitMode_(seitMode ? 1 : 0) {}
    const char* getClassName() const override { return "PSLaserBitmapCutPage"; }
    // 0 (kept) when the list holds both powers and at least one other of the
    // page's settings; 1 otherwise.
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    // The base's handling first; then the include boxes and the DPI rule.
    int processNotificationEvent(PEvent& e) override;
    int isSEITMode() const { return seitMode_; }

    // The DPI edit is usable while Vectorize is ticked or mixed.
    void dpiRule();

private:
    // The work area offered by name.
    WorkAreaChoices workAreas_;
    int seitMode_;
};
