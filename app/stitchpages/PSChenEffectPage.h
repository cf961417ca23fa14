// The "Chenille Effects" page: the auto hole, the chain and moss path
// (connecting overlap, sew direction and sew order) and the lattice and
// spiro effects, which follow the moss fill type the chenille page tells it.
#pragma once
#include "settingslayouts/PSChenEffectBase.h"
#include "stitchpages/TablePage.h"
#include "tamsic/tamsic.h"

class PSChenEffectPage : public TablePage<PSChenEffectBase> {
public:
    PSChenEffectPage(PWindowObject* parent, int unused) : TablePage<PSChenEffectBase>(parent, unused) {}
    const char* getClassName() const override { return "PSChenEffectPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    // A pasted or hot style brings in every setting of the page, the auto
    // hole's included.
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    // The base's handling first (its answer is the page's), then the include
    // boxes and the moss fill type rule.
    int processNotificationEvent(PEvent& e) override;

    // The chain and moss sew order's choice; -1 when the page does not hold it.
    int getSewOrderChoice() const;
    // Told by the chenille page; the controls follow at the next set-up or notification.
    void setMossFillType(int index) { toldMossFillType_ = index; }
    void updateMossTypeControls();

private:
    int toldMossFillType_ = -1;
    int appliedMossFillType_ = -1;
};
