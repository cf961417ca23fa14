// The "Chenille" page: three lines sewn before the moss fill and three after
// it, each with its type, stitch, offset, height, run connection and own
// thread colour, the moss fill with its lattice, contour and spiro spacing.
// A line of type 2 (none) and a moss fill of type 2 (none) lock their rows;
// the run connections follow the chain and moss sew order chosen on the
// chenille effects page (0: lines of one type share one run connection,
// 2: no run connections), and the moss fill type is told to that page.
#pragma once
#include "settingslayouts/PSChenBase.h"
#include "stitchpages/TablePage.h"
#include "tamsic/tamsic.h"

class PSChenEffectPage;

class PSChenPage : public TablePage<PSChenBase> {
public:
    PSChenPage(PWindowObject* parent, int unused) : TablePage<PSChenBase>(parent, unused) {}
    const char* getClassName() const override { return "PSChenPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    // A pasted or hot style brings in every setting of the page; the rules
    // then follow the types it brought.
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    // The base's handling first (its answer is the page's), then the sew
    // order read again from the effects page, the include boxes, the rules
    // of the types, colours and run connections, and the moss fill type told.
    int processNotificationEvent(PEvent& e) override;

    // The builder's link to the effects page (null when it was dropped).
    void setEffectsPage(PSChenEffectPage* page) { effectsPage_ = page; }
    PSChenEffectPage* getEffectsPage() const { return effectsPage_; }

    void updateChenilleControls();
    // Lines of one group and one type (0 or 1) share the first one's run
    // connection; the followers' boxes are disabled.
    void coupleRunConnections();

private:
    void tellMossFillType();

    PSChenEffectPage* effectsPage_ = nullptr;
    int sewOrder_ = -1;
};
