// The lettering, complex fill, satin, fur stitch, steil, run, underlay,
// compensation, corner, auto boring, commands and quality-control pages as a
// person first sees them in the sheet, rendered headless with the pinned
// fonts and compared with their reviewed pictures.
#include "fosmere/EmbFonts.h"
#include "stitchpages/tests/PagesFixture.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"

using namespace pagestest;

namespace {

// A setting as the page's segment would hold it: fonts and patterns by name,
// the thread by needle, a connection end without a custom shape.
PSetting* givenForGolden(const PLabel& label, double value) {
    // Labels are recognised by address, as the global objects they are, and the cast makes both
    // sides pointers to the same base. The special cases come first and ignore the value passed
    // in; the font is Block whatever the number.
    if (&label == static_cast<const PLabel*>(&gGTextFont)) return named(label, "Block");
    // These three labels name a fill pattern, so they get a pattern name where the others get a
    // number. The cut line patterns of the auto boring page are not in this list and fall through
    // to the plain value at the end.
    for (const PLabel* l : {static_cast<const PLabel*>(&gFillPattern), static_cast<const PLabel*>(&gTatamiPattern),
                            static_cast<const PLabel*>(&gDogstitchPattern)})
        if (&label == l) return named(label, "Tile A");
    // The custom end is a choice setting, so it is built directly with an empty list of choices
    // and does not pass through the numeric helper.
    if (&label == static_cast<const PLabel*>(&gCustomConnectionEnd))
        return new PChoiceStringData(&label, "", PList<PString>());
    // A colour is held as a thread identifier, here built from 1, and not as a plain number.
    if (&label == static_cast<const PLabel*>(&gSegmentColor)) return new ThreadSetting(&label, ThreadIdentifier{1});
    // Everything else takes the number as it is. The test below passes 1 throughout, so switches
    // are given 1 just as lengths, densities and choice values are. A new label that cannot be
    // made from a number needs its own case above this line.
    return make(label, value);
}

// One test covers all the pages so that they share the same preparation. Each row is a page of its
// own: the settings are emptied, filled with that row's labels and shown, and the page is compared
// with its picture before the next row begins.
TEST_F(PagesTest, LetteringFillSatinRunAndSharedPagesLookAsReviewed) {
    struct Case {
        // The title selects the page to show and also marks a failure in the trace, so a failing
        // row can be told from the others in this single test.
        const char* title;
        // The name of the reviewed picture. It is kept apart from the title because titles hold
        // spaces, dots and slashes, as in "Satin Path/Column Effects".
        const char* golden;
        // Pointers to the global labels, not copies. The helper above compares addresses, so a
        // copied label would miss its special case and be given a plain number.
        std::vector<const PLabel*> labels;
    };
    // The labels in a row are all the settings the sheet is given for that page. One left out here
    // is absent from the sheet, so a control that depends on it is pictured without its value. A
    // change to a row can therefore change the picture it is compared with.
    const Case cases[] = {
        {"Text",
         "page-text",
         {&gGTextFont, &gHeightLabel, &gEnvelope, &gGTextJustify, &gTrimType, &gConnectionType, &gFillType, &gSewOrder,
          &gIsUniformSewOrder, &gLocks, &gTextLockStitchType, &gTextLockStitchLength, &gTrimThreshold,
          &gInterLineSpacing, &gBorder, &gTextOutlineType, &gTextOutlineIsColourChange}},
        {"Text Effects",
         "page-text-effects",
         {&gSlantLabel, &gSpacing, &gTextCompress, &gOffsetDistance, &g3LetterCompress, &gGTextPosition,
          &gGTextBaseCurveType, &gTextOutlineSequence}},
        {"Complex Fills",
         "page-complex-fills",
         {&gFillPattern,
          &gFillDensity,
          &gFillConnectionEnd,
          &gCustomConnectionEnd,
          &gFillChiselDistance,
          &gFillPatternType,
          &gComplexRepeatSatin,
          &gComplexRepeatBothSides,
          &gComplexRepeatSatinNeedleAdjust,
          &gIsStitchLengthOverridden,
          &gOverriddenStitchLength,
          &gFillRandomRange,
          &gFillIsRelativeGrid,
          &gFillStitchAngle,
          &gCustomConnectionEndStretchType,
          &gCustomConnectionEndXStretch,
          &gCustomConnectionEndYStretch,
          &gCustomConnectionEndXStretchPercent,
          &gCustomConnectionEndYStretchPercent,
          &gCustomConnectionEndChordGap}},
        {"Complex Fill Effects",
         "page-complex-fill-effects",
         {&gFillAutoDensityStyle, &gFillTravellingRoute, &gFillJaggedEdge, &gFillJaggedRange, &gFillJaggedMinRange,
          &gFillJagRandomness, &gFillDensityProfile, &gFillDensityGraduation, &gFillReturnStitchStyle,
          &gFillReturnStitchRepeat}},
        {"Satin",
         "page-satin",
         {&gTatamiPatternType, &gTatamiIsStitchLengthOverridden, &gTatamiPattern, &gTatamiDensity,
          &gTatamiConnectionEnd, &gTatamiChiselDistance, &gTatamiShortStitchStyle, &gTatamiAutoDensityStyle,
          &gTatamiIndentLines, &gTatamiRandomRange, &gTatamiRepeatSatin, &gTatamiRepeatBothSides,
          &gTatamiOverriddenStitchLength, &gSatinAutoSwirlCompression, &gSatinSwirlCompression, &gSatinSwirlDensity,
          &gTatamiConnectionEndOtherSide, &gTatamiRepeatSatinNeedleAdjust, &gTatamiIsRelativeGrid}},
        {"Satin Path/Column Effects",
         "page-satin-effects",
         {&gJagged, &gJaggingRange, &gJaggingMinRange, &gJagRandomness, &gDensityProfile, &gTatamiDensityGraduation,
          &gTatamiTravellingRoute, &gIsContourStitch, &gContourStitchDensity, &gContourMinStitchLength,
          &gContourShortStitchEndType, &gContourStitchDensityType, &gContourShortStitchPercentage, &gStartRunThreshold,
          &gSatinReturnStitchStyle, &gSatinReturnStitchRepeat}},
        {"Fur Stitch",
         "page-fur-stitch",
         {&gDogstitchStitchType, &gDogstitchIsStitchLengthOverridden, &gDogstitchPattern, &gDogstitchDensity,
          &gDogstitchConnectionEnd, &gDogstitchChiselDistance, &gDogstitchShortStitchStyle, &gDogstitchAutoDensityStyle,
          &gDogstitchRandomRange, &gDogstitchRepeatSatin, &gDogstitchRepeatBothSides, &gDogstitchOverriddenStitchLength,
          &gDogstitchRepeatSatinNeedleAdjust, &gDogstitchIsRelativeGrid, &gDogstitchPatternType,
          &gDogstitchPatternNumber}},
        {"Fur Stitch Effects",
         "page-fur-stitch-effects",
         {&gDogstitchJagged, &gDogstitchJaggingRange, &gDogstitchJaggingMinRange, &gDogstitchJagRandomness,
          &gDogstitchDensityProfile, &gDogstitchDensityGraduation, &gDogstitchTravellingRoute,
          &gDogstitchContourStitchDensity, &gDogstitchContourMinStitchLength, &gDogstitchContourStitchDensityType,
          &gDogstitchContourShortStitchPercentage, &gDogstitchStartRunThreshold}},
        {"Steil",
         "page-steil",
         {&gTatamiCornerShapeType, &gTatamiAutoCornerType, &gSteilWidth, &gSteilInsetPercentage, &gSteilAngle,
          &gIsScaleWidth}},
        {"Run",
         "page-run",
         {&gRunMinStitchLength, &gRunMinChordGapDist, &gRunDropStitch, &gBeanRepeat, &gStitchLength, &gRunStyle,
          &gRunRepeat, &gRunRepeatOffset, &gRunRepeatSwing, &gGraduateRunLengthProfile, &gRunForceStitchLength}},
        {"Underlay",
         "page-underlay",
         {&gUnderlayContour,       &gUnderlayLattice,         &gUnderlayPerpendicular, &gUnderlayParallel,
          &gUnderlayZigZag,        &gContourStcLength,        &gContourInsetA,         &gContourSewOrder,
          &gLatticeSewOrder,       &gLatticeStcLength,        &gLatticeInsetA,         &gLatticeDensity,
          &gPerpendicularSewOrder, &gPerpendicularStcLength,  &gPerpendicularInsetA,   &gPerpendicularDensity,
          &gParallelSewOrder,      &gParallelStcLength,       &gParallelInsetA,        &gParallelDensity,
          &gZigZagSewOrder,        &gZigZagStcLength,         &gZigZagInsetA,          &gZigZagDensity,
          &gUseDefaultSequence,    &gBranchingUnderlayLayout, &gIsGenerateUnderlayOnly}},
        {"Pull comp.",
         "page-pull-comp",
         {&gPullCompType, &gPercentagePullComp, &gPercentagePullCompMax, &gAbsolutePullcomp, &gAdvancePullCompX,
          &gAdvancePullCompY, &gAdvancePullCompAngle, &gIsPullCompSideA, &gIsPullCompSideB}},
        {"Push Comp", "page-push-comp", {&gPushCompType, &gPushCompByNumOfLines, &gPushCompByMillimeters}},
        {"Custom Corner",
         "page-custom-corner",
         {&gTatamiMiteredDistance, &gTatamiShortenDistance, &gTatamiCappedDistance, &gTatamiCornerAngleTolerance,
          &gTatamiCornerDisTolerance}},
        {"Auto Boring",
         "page-auto-boring",
         {&gBoringColumnWidth, &gBoringDensity, &gBoringRunLength, &gBoringRunInset, &gBoringRunRepeat,
          &gBoringCutLength, &gBoringLineEndSpace, &gBoringCutType, &gBoringEllipseCutLinePattern,
          &gBoringTriangleCutLinePattern, &gBoringSquareCutLinePattern, &gBoringNumberOfRollups, &gBoringRollupOffset}},
        {"Commands", "page-commands", {&gSegmentColor, &gStartCmd, &gStopCmd, &gChenilleOmitStartCommand}},
        {"Quality Control",
         "page-quality-control",
         {&gFillQualityControlType,
          &gFillQCMin,
          &gFillQCMax,
          &gFillQCPercentageMoveIn,
          &gFillQCMaxMoveIn,
          &gFillQCAbsMoveIn,
          &gFillOverlapLines,
          &gFillQC2Way,
          &gQCIsCriticalZone,
          &gQCCriticalZoneDistance,
          &gRegionRunStitchLength,
          &gRegionRunMinChordGapDist,
          &gAutomaticOverlap,
          &gOverlapDistance,
          &gClipMyStitches,
          &gClipStitchesBelow,
          &gRemandOverlapDis,
          &gBranchTrimThreshold,
          &gBranchTrimType,
          &gBranchLocks,
          &gBranchLockStitchType,
          &gBranchLockStitchLength}},
    };
    // The lettering shows an embroidery font the program knows.
    gGTextFontData.addFont("Block", 1);
    // Block is registered in both font lists before the loop, because the first row's font setting
    // refers to it by name. This test runs on the plain pages fixture, so it cannot count on the
    // fonts that the lettering fixture adds. The arguments are the ones used there for a font with
    // outlines.
    MonoInfo::addFont("Block", 1, "", 1);
    // One directory serves all the rows. It is created outside the loop so that it lasts until the
    // final page has been compared.
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Without this, settings would pile up from row to row. The Run page, for example, would
        // be shown in a sheet that still held the font and fill settings of earlier rows, and its
        // picture would depend on its place in the table.
        settings.empty();
        // Each label is turned into a new setting with the value 1, except where the helper puts
        // in a name, choice or thread. In the Satin row, the pattern type becomes 1 while the
        // pattern beside it becomes "Tile A".
        for (const PLabel* l : c.labels) settings.add(givenForGolden(*l, 1));
        // The comparison comes last in the round because the page is drawn from the settings just
        // filled in. It receives the title to find the page, the picture's name and the directory
        // shared by all rows.
        expectPageAsReviewed(c.title, c.golden, dir.str());
    }
}

}  // namespace
