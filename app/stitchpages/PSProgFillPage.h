// The "Programmed Fill" page, which also serves programmed runs (then titled
// "Programmed", its pattern captioned "Programmed Run pattern"): the pattern
// with its stitch length, size, offset and spacing, fitting to the box,
// morphing, matching of the first stitch and arrangement.
#pragma once
#include "settingslayouts/PSProgFillBase.h"
#include "stitchpages/TablePage.h"

class PSProgFillPage : public TablePage<PSProgFillBase> {
public:
    // runPattern: nonzero when the sheet edits run segments.
    PSProgFillPage(PWindowObject* parent, int runPattern, int unused)
        : TablePage<PSProgFillBase>(parent, runPattern, unused) {}
    const char* getClassName() const override { return "PSProgFillPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;
};
