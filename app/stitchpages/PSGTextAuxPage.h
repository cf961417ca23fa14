// The "Text Effects" page of lettering segments: slant, spacing, compression,
// offset, monogram height, position, base curve and sewing orders, with an
// illustration beside each of the first four edits.
#pragma once
#include "settingslayouts/PSGTextAuxBase.h"
#include "stitchpages/TablePage.h"

class PSGTextAuxPage : public TablePage<PSGTextAuxBase> {
public:
    PSGTextAuxPage(PWindowObject* parent, int unused) : TablePage<PSGTextAuxBase>(parent, unused) {}
    const char* getClassName() const override { return "PSGTextAuxPage"; }
    // 0 when the list holds at least one of the page's ten labels.
    int bindSettings(const PList<PSetting*>& list) override;
    // The values of another list; the two sewing-order groups stay as they are.
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    // Each illustration follows its edit; a group without its setting goes.
    void updatePictures();
};
