// The chenille, chenille effects, laser cut and laser bitmap pages as a
// person sees them in the sheet (each caption beside its field, the chenille
// lines under their column headings), rendered headless with the pinned
// fonts and compared with their reviewed pictures.
#include "stitchpages/tests/PagesFixture.h"
#include "tamsic/tamsic.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"

using namespace pagestest;

namespace {

using ShotLabels = std::vector<const PLabel*>;

// Every line's seven settings, before and after the fill.
ShotLabels chenilleLines() {
    // The moss fill has no always-run or color settings, so it brings four labels where each of
    // the six lines brings seven. With the lattice, contour and spiro moss values the list holds 6
    // * 7 + 4 + 3 = 49 labels. A label left out here would leave its row without a setting in the
    // picture.
    return {&gBeforeFillLine1Type,
            &gBeforeFillLine1Stitch,
            &gBeforeFillLine1Offset,
            &gBeforeFillLine1Height,
            &gBeforeFillLine1AlwaysRun,
            &gBeforeFillLine1ColorCheck,
            &gBeforeFillLine1Color,
            &gBeforeFillLine2Type,
            &gBeforeFillLine2Stitch,
            &gBeforeFillLine2Offset,
            &gBeforeFillLine2Height,
            &gBeforeFillLine2AlwaysRun,
            &gBeforeFillLine2ColorCheck,
            &gBeforeFillLine2Color,
            &gBeforeFillLine3Type,
            &gBeforeFillLine3Stitch,
            &gBeforeFillLine3Offset,
            &gBeforeFillLine3Height,
            &gBeforeFillLine3AlwaysRun,
            &gBeforeFillLine3ColorCheck,
            &gBeforeFillLine3Color,
            &gAfterFillLine1Type,
            &gAfterFillLine1Stitch,
            &gAfterFillLine1Offset,
            &gAfterFillLine1Height,
            &gAfterFillLine1AlwaysRun,
            &gAfterFillLine1ColorCheck,
            &gAfterFillLine1Color,
            &gAfterFillLine2Type,
            &gAfterFillLine2Stitch,
            &gAfterFillLine2Offset,
            &gAfterFillLine2Height,
            &gAfterFillLine2AlwaysRun,
            &gAfterFillLine2ColorCheck,
            &gAfterFillLine2Color,
            &gAfterFillLine3Type,
            &gAfterFillLine3Stitch,
            &gAfterFillLine3Offset,
            &gAfterFillLine3Height,
            &gAfterFillLine3AlwaysRun,
            &gAfterFillLine3ColorCheck,
            &gAfterFillLine3Color,
            &gMossFillType,
            &gMossFillStitch,
            &gMossFillOffset,
            &gMossFillHeight,
            &gLatticeLineSpacing,
            &gContourFillSpacing,
            &gSpiroMossFillDensity};
}

// Each shot fills the bag with just the labels of its own page and leaves the rendering and the
// comparison to expectPageAsReviewed. A change in a page's layout shows up here as a difference
// from the stored picture.
TEST_F(PagesTest, TheChenilleAndLaserCutPagesLookAsReviewed) {
    struct Shot {
        const char* title;
        const char* golden;
        ShotLabels labels;
    };
    // The two laser shots share delay, repeat, height, velocity, work area and do-not-split; the
    // powers tell them apart. Laser Cut stays in the sheet for gLaserCutPower with another
    // setting, Laser Bitmap for both bitmap powers with a third.
    const Shot shots[] = {
        {"Chenille", "page-chenille", chenilleLines()},
        {"Chenille Effects",
         "page-chenille-effects",
         {&gUsingSegmentsAbove, &gUsingSegmentsBelow, &gOffsetAdjustment, &gChenilleClipMyStitchesType, &gChainOverlap,
          &gChainMossSewDirection, &gChainMossSewOrderOptions, &gMinimizeCrossRunsForLattice, &gUseAutomaticSewOrder,
          &gIsOnePassSpiro}},
        {"Laser Cut",
         "page-laser-cut",
         {&gLaserCutDelay, &gLaserCutRepeat, &gLaserCutHeight, &gLaserCutVelocity, &gLaserCutPower, &gLaserCutMinimum,
          &gLaserCutWkArea, &gLaserPlaceStop, &gLaserSegDoNotSplit}},
        {"Laser Bitmap",
         "page-laser-bitmap",
         {&gLaserCutDelay, &gLaserCutRepeat, &gLaserCutHeight, &gLaserCutVelocity, &gLaserBitmapWhitePower,
          &gLaserBitmapBlackPower, &gLaserCutWkArea, &gLaserSegDoNotSplit, &gLaserIsExportRaster, &gLaserRasterDPI}},
    };
    // Declared outside the loop, so that the directory outlives every shot that is given its path.
    TempDir dir;
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.title);
        // The bag belongs to the fixture and keeps its content between shots. Without this the
        // Laser Bitmap sheet would still hold the settings of Laser Cut.
        settings.empty();
        // One value serves lengths, choices and yes/no settings alike; for a yes/no setting it
        // means a ticked box.
        for (const PLabel* l : shot.labels) settings.add(make(*l, 1));
        expectPageAsReviewed(shot.title, shot.golden, dir.str());
    }
}

}  // namespace
