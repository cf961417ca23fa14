// The "Spiro Chenille" page: chains, mosses and their spacings, the lattice
// and spiro densities and the extra stops; frames whose settings are all
// absent are hidden.
#pragma once
#include "settingslayouts/PSSpiroBase.h"
#include "stitchpages/TablePage.h"
#include "tamsic/tamsic.h"

class PSSpiroPage : public TablePage<PSSpiroBase> {
public:
    PSSpiroPage(PWindowObject* parent, int unused) : TablePage<PSSpiroBase>(parent, unused) {}
    const char* getClassName() const override { return "PSSpiroPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    // The base's handling first (its answer is the page's), then the extra
    // stops box follows its include box.
    int processNotificationEvent(PEvent& e) override;
};
