// The "Quality Control" page: splitting of too long or too short fill
// stitches by quality-control type, the critical zone, the region run,
// automatic overlap, automatic clipping and trimming between branches.
// Contour stitching on the satin effects page switches off the overlap lines
// and the critical zone.
#pragma once
#include "settingslayouts/PSQCBase.h"
#include "stitchpages/ContourPage.h"

class PSQCPage : public ContourPage<PSQCBase> {
public:
    PSQCPage(PWindowObject* parent, int unused) : ContourPage<PSQCBase>(parent, unused) {}
    const char* getClassName() const override { return "PSQCPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;

    // selection: the type first takes the combo's text, and the rest runs
    // only when it is accepted.
    void typeRule(bool selection);
    void criticalZoneRule();
    void trimRule(bool selection);
    void locksRule(bool selection);

protected:
    void restrictForContour() override;
    bool releaseAfterContour() override;

private:
    void release();
    void followCriticalInclude();
};
