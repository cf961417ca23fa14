// The sequin, rhinestone, programmed, wave, carved tile and fractal fill
// pages as a person first sees them in the sheet, rendered headless with the
// pinned fonts and compared with their reviewed pictures.
#include "stitchpages/tests/PagesFixture.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"

using namespace pagestest;

namespace {

TEST_F(PagesTest, PatternAndSequinPagesLookAsReviewed) {
    struct Case {
        const char* title;
        const char* golden;
        std::vector<const PLabel*> labels;
    };
    const Case cases[] = {
        {"Sequin",
         "page-sequin",
         {&gSequinType, &gSequinStyle, &gSequinSize, &gSequin2Size, &gSequinSpacing, &gSequinFitToLineType,
          &gSequinIsReturnRun, &gSequinReturnRunType}},
        {"Rhinestone", "page-rhinestone", {&gRhinestoneSize, &gRhinestoneSpacing, &gRhinestonePlaceStop}},
        {"Programmed Fill", "page-programmed", {&gProgFillPatStitchLength, &gProgFillPatSizeX, &gMorphingType}},
        {"Wave", "page-wave", {&gWaveNumber, &gWaveStcLength, &gWaveStcLengthProfile}},
        {"Carved Tile pattern",
         "page-carved-tile",
         {&gCarveWGap, &gCarveHGap, &gTransformType, &gCarveAngle, &gIsCarvable, &gCarveType}},
        {"Fractal Fill", "page-fractal-fill", {&gFractalDensity, &gFractalStcLength, &gFractalFillType}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        settings.empty();
        for (const PLabel* l : c.labels) settings.add(make(*l, l == &gSequinFitToLineType ? 3 : 1));
        expectPageAsReviewed(c.title, c.golden, dir.str());
    }
}

}  // namespace
