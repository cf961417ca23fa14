// The "Steil" page: corner shape, auto corner style, width, inset, angle and
// scale width; its Settings button opens the corner popup with ten further
// corner settings, enabled while the auto corner style is not 0.
#pragma once
#include "settingslayouts/PSSteilBase.h"
#include "stitchpages/TablePage.h"

class PSSteilPage : public TablePage<PSSteilBase> {
public:
    PSSteilPage(PWindowObject* parent, int unused) : TablePage<PSSteilBase>(parent, unused) {}
    const char* getClassName() const override { return "PSSteilPage"; }
    // 0 when the list holds any of the page's labels, the popup's included.
    int bindSettings(const PList<PSetting*>& list) override;
    // The shown settings only; the corner settings and the button stay.
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;

private:
    void openCornerPopup();
};
