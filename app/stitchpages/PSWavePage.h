// The "Wave" page: the number of waves, the stitch length and its minimum,
// and the profile by which the stitch length is graduated.
#pragma once
#include "settingslayouts/PSWaveBase.h"
#include "stitchpages/TablePage.h"

class PSWavePage : public TablePage<PSWaveBase> {
public:
    PSWavePage(PWindowObject* parent, int unused) : TablePage<PSWaveBase>(parent, unused) {}
    const char* getClassName() const override { return "PSWavePage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;

    // The profile setting takes the profile combo's selected text.
    void commitProfileCombo();
};
