// The "Underlay" page: the five underlays (contour, parallel, perpendicular,
// zig zag, lattice) switched on and off, with their sequence, stitch length,
// inset and density in one table and an "Advanced" popup each; the default
// sequence, the branching layout and underlay only below.
#pragma once
#include "settingslayouts/PSUnderBase.h"
#include "stitchpages/TablePage.h"

class PSUnderPage : public TablePage<PSUnderBase> {
public:
    PSUnderPage(PWindowObject* parent, int unused) : TablePage<PSUnderBase>(parent, unused) {}
    const char* getClassName() const override { return "PSUnderPage"; }
    // 1 when the list holds none of the five switches, the branching layout
    // and underlay only.
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;

    // The parallel underlay's connection end: the fill's with lattice and no
    // zig zag (and in style mode), the satin's with zig zag and no lattice,
    // none otherwise.
    const PLabel* getParallelConnEndLabel() const { return parallelConnEnd; }

    void updateUnderlayRows();
    void updateContourRow();
    void updateParallelRow();
    void updatePerpendicularRow();
    void updateZigZagRow();
    void updateLatticeRow();
    void updateDefaultSequence();
    void updateUnderlayOnly();

    // One underlay's row of the table.
    struct Row;

private:
    void updateRow(const Row& row);
    void openPopup(int button);
    const PLabel* parallelConnEnd = nullptr;
};
