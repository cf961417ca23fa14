// The "Pull comp." page: pull compensation by a percentage with a maximum,
// by an absolute amount or separately in x and y, for side A and side B. It
// follows the satin effects page's contour switch: contour stitching
// disables the whole page.
#pragma once
#include "settingslayouts/PSPullCompBase.h"
#include "stitchpages/TablePage.h"

class PSSatinEffectPage;

class PSPullCompPage : public TablePage<PSPullCompBase> {
public:
    PSPullCompPage(PWindowObject* parent, int unused) : TablePage<PSPullCompBase>(parent, unused) {}
    const char* getClassName() const override { return "PSPullCompPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;
    // Shown again, the page follows the contour switch at once: while it is
    // restricted every control may be disabled, so no notification of its
    // own would lift it.
    int notifyEvent(PEvent& e) override;
    int refreshBitmaps() override { return 0; }
    // The type buttons in their choice order None, Percentage, Absolute,
    // Advanced, led by None.
    int getRadioGroupChoice(PControl* leader) override;
    int setRadioGroupChoice(PControl* leader, int index) override;
    int findRadioGroupLeader(PControl* control, int& count, PControl*& leader) override;

    void setSatinEffectsPage(PSSatinEffectPage* page);

    void updatePullCompControls();
    void disablePullCompValues();
    void showPercentagePullComp();
    void showAbsolutePullComp();
    void showAdvancedPullComp();
    void disableForContour();
    void enableAfterContour();
    void updateContourState();

private:
    void sideStep();
    PSSatinEffectPage* satinEffectsPage = nullptr;
    PSetting* contourSetting = nullptr;
    int contourApplied = 0;
    int setupDone = 0;
};
