// The "Fractal Fill" page: density, stitch length and its minimum, chord gap,
// random factor and the kind of fractal. It has no rules of its own.
#pragma once
#include "settingslayouts/PSFractalFillBase.h"
#include "stitchpages/TablePage.h"

class PSFractalFillPage : public TablePage<PSFractalFillBase> {
public:
    PSFractalFillPage(PWindowObject* parent, int unused) : TablePage<PSFractalFillBase>(parent, unused) {}
    const char* getClassName() const override { return "PSFractalFillPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
};
