// The "Connections" page: how a segment connects to the next one. Smart
// connect trims beyond a distance or connects by a run up to a length; lock
// stitches are never, sometimes (around trims, colour changes or stops as
// ticked) or always sewn, with a type and a length at the start and at the
// end. The rules tie each value to the box or choice that makes it matter.
#pragma once
#include "settingslayouts/PSConnectionBase.h"
#include "stitchpages/TablePage.h"

class PSConnectionPage : public TablePage<PSConnectionBase> {
public:
    PSConnectionPage(PWindowObject* parent, int unused) : TablePage<PSConnectionBase>(parent, unused) {}
    const char* getClassName() const override { return "PSConnectionPage"; }
    // 1 (dropped) only when the list holds none of the page's settings; notes
    // whether the start and end lock stitch types differ over the segments.
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    // The base's handling first; then the trim, run, lock and length rules.
    int processNotificationEvent(PEvent& e) override;

    bool isStartTypeMixed() const { return startMixed_; }
    bool isEndTypeMixed() const { return endMixed_; }

private:
    void connectionRules();
    void trimRule();
    void runRule();
    void lockRule();
    // The length edit and its caption follow the type combo of the row.
    void lengthRule(int combo, int edit, int caption, bool mixed);
    void startLengthRule() { lengthRule(4588, 4589, 4590, startMixed_); }
    void endLengthRule() { lengthRule(4592, 4593, 4594, endMixed_); }

    bool startMixed_ = false;
    bool endMixed_ = false;
};
