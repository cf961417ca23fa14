// The "Rhinestone Fill" page: the fill type, the spacing of its lines and
// the pattern's offset, and how closely the stones fit the shape.
#pragma once
#include "settingslayouts/PSRhinestoneFillBase.h"
#include "stitchpages/TablePage.h"

class PSRhinestoneFillPage : public TablePage<PSRhinestoneFillBase> {
public:
    PSRhinestoneFillPage(PWindowObject* parent, int unused) : TablePage<PSRhinestoneFillBase>(parent, unused) {}
    const char* getClassName() const override { return "PSRhinestoneFillPage"; }
    // Dropped when the list holds none of the page's settings.
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;
};
