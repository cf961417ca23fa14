// The "Applique" page: the positioning run, the tack-down and the border,
// each switched on or off by a three-state box (in a style, by its include
// box), with the rules that follow the switches, the two stops (a stop of
// choice 2 sews no frame-out: the distance becomes 0 and cannot be typed)
// and the tack-down and border types.
#pragma once
#include "settingslayouts/PSAppliqueBase.h"
#include "stitchpages/TablePage.h"
#include "tamsic/tamsic.h"

class PSAppliquePage : public TablePage<PSAppliqueBase> {
public:
    PSAppliquePage(PWindowObject* parent, int unused) : TablePage<PSAppliqueBase>(parent, unused) {}
    const char* getClassName() const override { return "PSAppliquePage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    // The base's handling first (its answer is the page's), then the rule of
    // the switch, include box or choice that changed.
    int processNotificationEvent(PEvent& e) override;

    // Off disables every control; on enables them unless the sheet is read-only.
    void setControlsEnabled(std::initializer_list<int> controls, bool enable);
    void updateRunPass();
    void updateTackDownPass();
    void updateBorderPass();
    void updateRunInclude();
    void updateTackDownInclude();
    void updateBorderInclude();
    void onRunStopChanged();
    void onTackDownStopChanged();
    void onTackDownTypeChanged();
    void onBorderTypeChanged();

private:
    // Whether a rule driven by the control runs: the control is there and
    // enabled (a pass switched off freezes the rules below it), and, unless
    // the rule is an include rule, the page edits segments.
    bool drives(int control, bool includeRule = false) const;
    void onStopChanged(const PLabel& stop, int combo, const PLabel& frameOut, int frameOutEdit);
};
