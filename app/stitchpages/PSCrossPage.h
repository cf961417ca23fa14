// The "Cross-stitch" page: grid spacing, stitch type, start and stop corner,
// overlap, repeats and snap. It has no rules of its own.
#pragma once
#include "settingslayouts/PSCrossBase.h"
#include "stitchpages/TablePage.h"

class PSCrossPage : public TablePage<PSCrossBase> {
public:
    PSCrossPage(PWindowObject* parent, int unused) : TablePage<PSCrossBase>(parent, unused) {}
    const char* getClassName() const override { return "PSCrossPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
};
