// The "Run" page: run style, stitch length, repeats, bean repeat, minimum
// stitch length, chord gap, drop stitch, length profile and forced stitch
// length, with the run rule that enables the rows the style, drop stitch and
// profile use.
#pragma once
#include "settingslayouts/PSRunBase.h"
#include "stitchpages/TablePage.h"

class PSRunPage : public TablePage<PSRunBase> {
public:
    PSRunPage(PWindowObject* parent, int unused) : TablePage<PSRunBase>(parent, unused) {}
    const char* getClassName() const override { return "PSRunPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    // The values of another list; the run rule is not run again.
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;

    // The run rule.
    void updateRunControls();
    // Both controls enabled with the flag (never read-only); the second shown
    // only while the setting is bound. Nothing before the page has a window.
    void enableRunPair(bool on, const PLabel& label, int first, int second);
};
