// The "Rhinestone" page: size and spacing of the stones, how they fit the
// line and how it ends, their count, a stop to place each one, and the
// welding time and nozzle pressure.
#pragma once
#include "settingslayouts/PSRhinestoneBase.h"
#include "stitchpages/TablePage.h"

class PSRhinestonePage : public TablePage<PSRhinestoneBase> {
public:
    PSRhinestonePage(PWindowObject* parent, int unused) : TablePage<PSRhinestoneBase>(parent, unused) {}
    const char* getClassName() const override { return "PSRhinestonePage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;

private:
    void hideUnitsOfMissingRows();
};
