// The "Commands" page: the segment's thread and the machine commands sewn at
// its start and stop, and whether a chenille start command is left out.
#pragma once
#include "settingslayouts/PSCmdBase.h"
#include "stitchpages/TablePage.h"

class PSCmdPage : public TablePage<PSCmdBase> {
public:
    PSCmdPage(PWindowObject* parent, int unused) : TablePage<PSCmdBase>(parent, unused) {}
    const char* getClassName() const override { return "PSCmdPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;
};
