// The "Complex Fill Effects" page: auto density, travelling route, jagged
// edges, density profile and the return stitches, which the fill page's
// connection end (index 5) and pattern type (index 0) allow.
#pragma once
#include "settingslayouts/PSFillEffectsBase.h"
#include "stitchpages/TablePage.h"

class PSFillEffectsPage : public TablePage<PSFillEffectsBase> {
public:
    PSFillEffectsPage(PWindowObject* parent, int unused) : TablePage<PSFillEffectsBase>(parent, unused) {}
    const char* getClassName() const override { return "PSFillEffectsPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;

    // Written by the fill page; applied at this page's set-up and next notification.
    void setConnectionEndFive(int flag) { connectionEndFive = flag ? 1 : 0; }
    void setPatternTypeZero(int flag) { patternTypeZero = flag ? 1 : 0; }
    int getConnectionEndFive() const { return connectionEndFive; }
    int getPatternTypeZero() const { return patternTypeZero; }

    void updateReturnStitchControls();
    void updateReturnStitchRepeat();

private:
    int connectionEndFive = 0;
    int patternTypeZero = 1;
};
