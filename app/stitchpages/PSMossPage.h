// The "Moss" page: a moss run's type, swirl, drop stitch, stitch length and
// overlap. The swirl frame stays while a swirl setting shows or the moss
// type is the swirl.
#pragma once
#include "settingslayouts/PSMossBase.h"
#include "stitchpages/TablePage.h"
#include "tamsic/tamsic.h"

class PSMossPage : public TablePage<PSMossBase> {
public:
    PSMossPage(PWindowObject* parent, int unused) : TablePage<PSMossBase>(parent, unused) {}
    const char* getClassName() const override { return "PSMossPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
};
