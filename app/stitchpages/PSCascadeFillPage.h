// The "Cascade Fill" page: style, stitch length, spacing, drop stitch with
// its minimum stitch length and chord gap, bean repeat, row repeats and the
// random ranges, with the rule that enables the rows the style, drop stitch
// and random style use.
#pragma once
#include "settingslayouts/PSCascadeFillBase.h"
#include "stitchpages/TablePage.h"

class PSCascadeFillPage : public TablePage<PSCascadeFillBase> {
public:
    PSCascadeFillPage(PWindowObject* parent, int unused) : TablePage<PSCascadeFillBase>(parent, unused) {}
    const char* getClassName() const override { return "PSCascadeFillPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;

    void updateCascadeControls();
    // Both controls enabled with the flag (never read-only); the second shown
    // only while the setting is bound. Nothing before the page has a window.
    void setCascadeRow(bool enable, const PLabel& label, int first, int second);
};
