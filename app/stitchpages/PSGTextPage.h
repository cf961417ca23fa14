// The "Text" page of lettering segments: font, size, placement, trims, locks
// and outlines. The font kind (embroidery or TrueType) filters the font list
// and remembers the last font of each kind; the fill, lock and outline
// controls follow the font and their choices; a live sample shows the
// selected lettering while "Preview" is ticked.
#pragma once
#include "settingslayouts/PSGTextBase.h"
#include "stitchpages/TablePage.h"

class PSGTextPage : public TablePage<PSGTextBase> {
public:
    PSGTextPage(PWindowObject* parent, int unused) : TablePage<PSGTextBase>(parent, unused) {}
    const char* getClassName() const override { return "PSGTextPage"; }
    // 0 when the list holds at least one of the page's seventeen labels.
    int bindSettings(const PList<PSetting*>& list) override;
    // The values of another list; no rule and no preview run.
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    // The base's handling, then the font kind, fill, lock, outline and preview rules.
    int processNotificationEvent(PEvent& e) override;

    void updateFontDependentControls();
    void updateFillBorder();
    void updateLockControls();
    void updateOutlineControls();
    void refreshPreview();

private:
    void switchFontKind(bool embroidery);
};
