// The "Custom Corner" page: the auto-turn, mitered and capped corner
// distances and the corner tolerances; contour stitching on the satin
// effects page disables them.
#pragma once
#include "settingslayouts/PSCornerBase.h"
#include "stitchpages/TablePage.h"

class PSSatinEffectPage;

class PSCornerPage : public TablePage<PSCornerBase> {
public:
    PSCornerPage(PWindowObject* parent, int unused) : TablePage<PSCornerBase>(parent, unused) {}
    const char* getClassName() const override { return "PSCornerPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;
    // Shown again, the page follows the contour switch at once: while it is
    // restricted every control may be disabled, so no notification of its
    // own would lift it.
    int notifyEvent(PEvent& e) override;

    void setSatinEffectsPage(PSSatinEffectPage* page);
    void disableForContour();
    void enableAfterContour();
    void updateContourState();

private:
    PSSatinEffectPage* satinEffectsPage = nullptr;
    PSetting* contourSetting = nullptr;
    int contourApplied = 0;
};
