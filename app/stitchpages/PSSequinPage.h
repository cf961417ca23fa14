// The "Sequin" page: the kind of sequin (standard or eccentric), its style
// and how it fits the line, an optional pattern, the run between sequins,
// the switches the style allows, a column for a first and one for a second
// sequin, and the eccentric sequin's own values. Switching the kind swaps
// the shape shown for the one last used with the other kind.
#pragma once
#include "settingslayouts/PSSequinBase.h"
#include "stitchpages/TablePage.h"

class PSSequinPage : public TablePage<PSSequinBase> {
public:
    PSSequinPage(PWindowObject* parent, int unused);
    const char* getClassName() const override { return "PSSequinPage"; }
    // Dropped when only the return-run type is in the list.
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;

    // Each shape setting takes its combo's selected text.
    void commitShapeCombos();
    // The box is usable while its include box is ticked (nothing without the box).
    void enableByIncludeBox(int box, int includeBox);
    // What the chosen style allows, over the switches and the spacing (segment mode).
    void updateSequinStyleRules();
    // The eccentric or the standard controls by the kind, and the shape swap.
    void updateSequinType();
    void updateProportionalResize();
    void updateConsecutiveDrops();
    void updateReturnRun();
    // The column headings by the fitting and the pattern.
    void updateSequinHeadings();
    void enableEccentricGroup(bool on);
    void enableStandardGroup(bool on);
    void enableSecondSequin(bool on);

    // The kind the first shape combo was last filtered for.
    int getRememberedSequinType() const { return rememberedSequinType; }

private:
    // Enabled with the flag, never while the sheet is read-only.
    void allow(std::initializer_list<int> ids, bool on);
    void untick(int box);
    // The box exists, is enabled and is ticked.
    bool isOn(int id) const { return isEnabled(id) && isChecked(id); }

    int rememberedSequinType = 0;
};
