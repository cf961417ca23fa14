// The "Auto Boring" page: column, run, cut and rollup values of auto boring
// and the cut line pattern of each shape.
#pragma once
#include "settingslayouts/PSAutoBoringBase.h"
#include "stitchpages/TablePage.h"

class PSAutoBoringPage : public TablePage<PSAutoBoringBase> {
public:
    PSAutoBoringPage(PWindowObject* parent, int unused) : TablePage<PSAutoBoringBase>(parent, unused) {}
    const char* getClassName() const override { return "PSAutoBoringPage"; }
    // 1 when the list holds none of the page's labels but the pattern type.
    int bindSettings(const PList<PSetting*>& list) override;
    // In segment mode only the line pattern of the segments' shape (all
    // three without a pattern type); in style mode all three.
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
};
