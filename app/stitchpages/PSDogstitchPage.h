// The "Fur Stitch" page: built like the satin page (pattern, density,
// connection end, repeat satin, override and short stitches), governed by the
// fur stitch type, with the fur zig-zag radios, their number and popup, and
// the type-1 flag it hands to the fur stitch effects page.
#pragma once
#include "settingslayouts/PSDogstitchBase.h"
#include "stitchpages/TablePage.h"

class PSDogstitchEffectPage;

class PSDogstitchPage : public TablePage<PSDogstitchBase> {
public:
    PSDogstitchPage(PWindowObject* parent, int unused) : TablePage<PSDogstitchBase>(parent, unused) {}
    const char* getClassName() const override { return "PSDogstitchPage"; }
    // 0 when the list holds a label of the page other than the three zig-zag popup ones.
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;
    int refreshBitmaps() override { return 0; }
    // The zig-zag buttons' own order: Automatic 0, Number 1, None 2, led by Automatic.
    int getRadioGroupChoice(PControl* leader) override;
    int setRadioGroupChoice(PControl* leader, int index) override;
    int findRadioGroupLeader(PControl* control, int& count, PControl*& leader) override;

    void setFurEffectsPage(PSDogstitchEffectPage* page) { furEffectsPage = page; }

    void onStitchTypeChanged();
    void syncFurEffectsState();
    void disableForStitchTypeOne();
    void enableAfterStitchTypeOne();
    void onPatternChanged();
    void updateZigZagControls();
    void selectAutomaticZigZag();
    void selectNumberZigZag();
    void selectNoZigZag();
    void updateShortStitchButton();
    void onShortStitchStyleChanged();
    void updateStitchLengthEdit();
    void applyPatternStitchLength();
    void enableByIncludeBox(int caption, int checkBox, int includeBox);

private:
    void overrideEnding();
    void selectZigZag(int button);
    void openShortStitchPopup();
    PSDogstitchEffectPage* furEffectsPage = nullptr;
    int stitchTypeOne = 0;
    int stitchTypeOneApplied = 0;
    int setUpDone = 0;
};
