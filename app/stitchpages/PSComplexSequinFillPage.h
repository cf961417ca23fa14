// The "Sequin Fill" page: the fill type and pattern, the line spacing and
// the pattern's offset, how the rows are travelled and in which direction
// they run, how closely the sequins fit the shape and its edge, and a
// column for a first and one for a second sequin. A negative line spacing
// sews every line the same way, so the fill direction has no say then.
#pragma once
#include "settingslayouts/PSComplexSequinFillBase.h"
#include "stitchpages/TablePage.h"

class PSComplexSequinFillPage : public TablePage<PSComplexSequinFillBase> {
public:
    PSComplexSequinFillPage(PWindowObject* parent, int unused) : TablePage<PSComplexSequinFillBase>(parent, unused) {}
    const char* getClassName() const override { return "PSComplexSequinFillPage"; }
    // Dropped when the list holds none of the page's settings.
    int bindSettings(const PList<PSetting*>& list) override;
    // Brings the values of another list (a pasted style) into the controls;
    // the fill direction follows a loaded line spacing through its edit.
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;

    // Each shape setting takes its combo's selected text.
    void commitShapeCombos();
    // The "Sequin 2" heading goes when the list has no second sequin.
    void updateSequinFillHeading();
    // "Fill Direction" is usable unless the line spacing's setting is below zero.
    void updateLineSpacingRule();

private:
    // As updateLineSpacingRule, with the text being typed when it reads as a number.
    void updateLineSpacingRuleWhileTyping();
    void applyLineSpacingRule(double mm);
    // The line spacing setting in millimetres; false without one.
    bool settingLineSpacingMm(double& mm) const;
};
