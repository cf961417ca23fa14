// The "Laser Cut" page: how a laser cut line is cut (delay, repeats, height,
// velocity, power, shortest cut, work area, place stop, do not split). The
// page is kept only for a list that holds the power and one more of its
// settings.
#pragma once
#include "settingslayouts/PSLaserCutBase.h"
#include "stitchpages/TablePage.h"
#include "stitchpages/WorkAreaChoices.h"

class PSLaserCutPage : public TablePage<PSLaserCutBase> {
public:
    PSLaserCutPage(PWindowObject* parent, int unused) : TablePage<PSLaserCutBase>(parent, unused) {}
    const char* getClassName() const override { return "PSLaserCutPage"; }
    // 0 (kept) when the list holds the power and at least one other of the
    // page's settings; 1 otherwise.
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    // The base's handling first; then the include box of "Do Not Split".
    int processNotificationEvent(PEvent& e) override;

private:
    // The work area offered by name.
    WorkAreaChoices workAreas_;
};
