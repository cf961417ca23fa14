// The "Quality Control" page: splitting of too long or too short fill
// stitches by quality-control type, the critical zone, the region run,
// automatic overlap, automatic clipping and trimming between branches.
// Contour stitching on the satin effects page switches off the overlap lines
// and the critical zone.
#pragma once
#include "settingslayouts/PSQCBase.h"
#include "stitchpages/TablePage.h"

class PSSatinEffectPage;

class PSQCPage : public TablePage<PSQCBase> {
public:
    PSQCPage(PWindowObject* parent, int unused) : TablePage<PSQCBase>(parent, unused) {}
    const char* getClassName() const override { return "PSQCPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;
    // Shown again, the page follows the contour switch at once: while it is
    // restricted every control may be disabled, so no notification of its
    // own would lift it.
    int notifyEvent(PEvent& e) override;

    void setSatinEffectsPage(PSSatinEffectPage* page);

    // selection: the type first takes the combo's text, and the rest runs
    // only when it is accepted.
    void typeRule(bool selection);
    void criticalZoneRule();
    void contourRule();
    void trimRule(bool selection);
    void locksRule(bool selection);

private:
    void restrict();
    void release();
    void followCriticalInclude();
    PSSatinEffectPage* satinEffectsPage = nullptr;
    PSetting* contourSetting = nullptr;
    int restricted = 0;
};
