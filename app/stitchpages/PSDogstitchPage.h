// The "Fur Stitch" page: built like the satin page (pattern, density,
// connection end, repeat satin, override and short stitches), governed by the
// fur stitch type, with the fur zig-zag radios, their number and popup, and
// the type-1 flag it hands to the fur stitch effects page.
#pragma once
#include "settingslayouts/PSDogstitchBase.h"
#include "stitchpages/SatinFamilyPage.h"

class PSDogstitchEffectPage;

class PSDogstitchPage : public SatinFamilyPage<TablePage<PSDogstitchBase>> {
public:
    PSDogstitchPage(PWindowObject* parent, int unused);
    const char* getClassName() const override { return "PSDogstitchPage"; }
    // 0 when the list holds a label of the page other than the three zig-zag popup ones.
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;
    int refreshBitmaps() override { return 0; }

    void setFurEffectsPage(PSDogstitchEffectPage* page) { furEffectsPage = page; }

    void onStitchTypeChanged();
    void syncFurEffectsState();
    void disableForStitchTypeOne();
    void enableAfterStitchTypeOne();
    void updateZigZagControls();
    void selectAutomaticZigZag();
    void selectNumberZigZag();
    void selectNoZigZag();

protected:
    const SatinFamilyLabels& familyLabels() const override;
    bool effectsRestricted() const override { return stitchTypeOneApplied != 0; }

private:
    void selectZigZag(int button);
    PSDogstitchEffectPage* furEffectsPage = nullptr;
    int stitchTypeOne = 0;
    int stitchTypeOneApplied = 0;
    int setUpDone = 0;
};
