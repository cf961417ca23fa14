// The applique, spiro chenille, moss and chain pages as a person sees them
// in the sheet, rendered headless with the pinned fonts and compared with
// their reviewed pictures.
#include "stitchpages/TablePage.h"
#include "stitchpages/tests/PagesFixture.h"
#include "tamsic/tamsic.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"

using namespace pagestest;

namespace {

// Each shot opens its own sheet over the settings of a single page, and expectPageAsReviewed goes
// to that page by title, waits for its picture combos, renders it and cancels.
TEST_F(PagesTest, TheAppliqueSpiroMossAndChainPagesLookAsReviewed) {
    struct Shot {
        const char* title;
        const char* golden;
        LabelList labels;
    };
    const Shot shots[] = {
        {"Applique",
         "page-applique",
         {&gAppliqueRun, &gLengthOfRunStc, &gAppliqueRunStopType, &gAppliqueFrameOutDistance, &gNoTackDown,
          &gAppliqueTackDownType, &gAppliqueTackDownStcLen, &gAppliqueTackDownOffset, &gAppliqueTackDownStopType,
          &gApplique, &gAppliqueType, &gAppliqueStcLen, &gNewSteilDensity, &gNewSteilWidth, &gAppliqueCornerType}},
        {"Spiro Chenille",
         "page-spiro-chenille",
         {&gNumChains, &gNumMoss, &gChainSpace, &gChainMossSpace, &gMossSpace, &gChainLength, &gMossLength,
          &gMossDensity, &gSpiroDensity, &gFirstChainOffset, &gInsertExtraStopsSetting}},
        {"Moss",
         "page-moss",
         {&gMossType, &gPenRadius, &gMossCycleType, &gSquishFactor, &gMossDropStitch, &gMossWalkLength,
          &gMossWalkOverlap}},
        {"Chain", "page-chain", {&gChainDropStitch, &gChainWalkLength, &gChainWalkOverlap}},
    };
    TempDir dir;
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.title);
        // The bag belongs to the fixture and outlives each sheet, so without this the second shot
        // would still hold the applique settings.
        settings.empty();
        // The 1 means choice index 1 for a label with a choice mapper and the plain number 1 for
        // the others, so every golden depends on this value.
        for (const PLabel* l : shot.labels) settings.add(make(*l, 1));
        expectPageAsReviewed(shot.title, shot.golden, dir.str());
    }
}

}  // namespace
