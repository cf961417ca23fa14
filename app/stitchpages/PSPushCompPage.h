// The "Push Comp" page: push compensation by a number of lines or by a
// distance; contour stitching on the satin effects page disables both values.
#pragma once
#include "settingslayouts/PSPushCompBase.h"
#include "stitchpages/TablePage.h"

class PSSatinEffectPage;

class PSPushCompPage : public TablePage<PSPushCompBase> {
public:
    PSPushCompPage(PWindowObject* parent, int unused) : TablePage<PSPushCompBase>(parent, unused) {}
    const char* getClassName() const override { return "PSPushCompPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;
    // Shown again, the page follows the contour switch at once: while it is
    // restricted every control may be disabled, so no notification of its
    // own would lift it.
    int notifyEvent(PEvent& e) override;
    int refreshBitmaps() override { return 0; }
    // The type buttons in their choice order None, By lines, By distance, led by None.
    int getRadioGroupChoice(PControl* leader) override;
    int setRadioGroupChoice(PControl* leader, int index) override;
    int findRadioGroupLeader(PControl* control, int& count, PControl*& leader) override;

    void setSatinEffectsPage(PSSatinEffectPage* page);

    void updatePushCompControls();
    void showPushCompByLines();
    void showPushCompByDistance();
    void disablePushCompValues();
    void updateContourState();

private:
    PSSatinEffectPage* satinEffectsPage = nullptr;
    PSetting* contourSetting = nullptr;
    int contourApplied = 0;
    int setupDone = 0;
};
