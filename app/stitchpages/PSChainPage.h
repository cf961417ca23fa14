// The "Chain" page: a chain run's drop stitch, stitch length and overlap.
#pragma once
#include "settingslayouts/PSChainBase.h"
#include "stitchpages/TablePage.h"
#include "tamsic/tamsic.h"

class PSChainPage : public TablePage<PSChainBase> {
public:
    PSChainPage(PWindowObject* parent, int unused) : TablePage<PSChainBase>(parent, unused) {}
    const char* getClassName() const override { return "PSChainPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
};
