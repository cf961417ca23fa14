// What the pages that follow the satin effects page's contour switch share:
// the builder's link to that page, its contour setting, whether the page
// applied the contour restriction, and following the switch again whenever
// the page is shown. Each page says what the switch restricts.
#pragma once
#include "stitchpages/PSSatinEffectPage.h"
#include "stitchpages/TablePage.h"

template <class Layout>
class ContourPage : public TablePage<Layout> {
public:
    using TablePage<Layout>::TablePage;

    // Shown again, the page follows the contour switch at once: while it is
    // restricted every control may be disabled, so no notification of its
    // own would lift it.
    int notifyEvent(PEvent& e) override {
        int answer = Layout::notifyEvent(e);
        if (this->isBeingShown(e)) updateContourState();
        return answer;
    }
    // The builder's link (null when the effects page was dropped); the page
    // reads that page's contour switch.
    void setSatinEffectsPage(PSSatinEffectPage* page) {
        satinEffectsPage = page;
        contourSetting = page ? page->getContourSetting() : nullptr;
    }
    // Restricts or releases the page as the contour switch says now.
    void updateContourState() {
        if (!satinEffectsPage || !contourSetting) return;
        const bool on = contourSetting->getSelectedInd() == 1;
        if (on && !contourApplied) {
            restrictForContour();
            contourApplied = 1;
        } else if (!on && contourApplied && releaseAfterContour()) {
            contourApplied = 0;
        }
    }

protected:
    // What contour stitching disables on the page.
    virtual void restrictForContour() = 0;
    // Enables the page again as its own rules say; false when it stays
    // restricted.
    virtual bool releaseAfterContour() = 0;

    PSSatinEffectPage* satinEffectsPage = nullptr;
    PSetting* contourSetting = nullptr;
    int contourApplied = 0;  // the page is restricted for contour stitching
};
