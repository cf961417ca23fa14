#include "progsettings/SettingTexts.h"
#include "fosmere/EmbFonts.h"
#include "kestrow/PStringResManager.h"
#include "tamsic/tamsic.h"
#include <iterator>

namespace {
// Every global label the program shows, in the order given; the pattern and
// fill-type pickers (flag 0) stand without a caption. The font labels follow
// the justification they sit beside, the second texts their own label.
const LabelStep kLabelSteps[] = {
    {LabelStep::Text, &gInsertExtraStopsSetting, 348, 1},                 // "Insert extra stops:"
    {LabelStep::Text, &gMossDensity, 171, 1},                             // "Line spacing: "
    {LabelStep::Text, &gNumChains, 252, 1},                               // "# of Chains: "
    {LabelStep::Text, &gNumMoss, 261, 1},                                 // "# of Moss: "
    {LabelStep::Text, &gChainSpace, 255, 1},                              // "Chain spacing: "
    {LabelStep::Text, &gChainMossSpace, 339, 1},                          // "Chain Moss spacing:"
    {LabelStep::Text, &gMossSpace, 342, 1},                               // "Moss spacing:"
    {LabelStep::Text, &gChainLength, 258, 1},                             // "Chain length: "
    {LabelStep::Text, &gMossLength, 264, 1},                              // "Moss length: "
    {LabelStep::Text, &gChainWalkLength, 3488, 1},                        // "Chain Stitch Length"
    {LabelStep::Text, &gChainWalkOverlap, 4065, 1},                       // "Chain stitch overlap:"
    {LabelStep::Text, &gMossWalkLength, 3489, 1},                         // "Moss Stitch Length"
    {LabelStep::Text, &gMossWalkOverlap, 4066, 1},                        // "Moss stitch overlap:"
    {LabelStep::Text, &gMossType, 1249, 1},                               // "Moss type:"
    {LabelStep::Text, &gPenRadius, 525, 1},                               // "Pen radius:"
    {LabelStep::Text, &gMossCycleType, 1251, 1},                          // "Swirl cycle type:"
    {LabelStep::Text, &gSquishFactor, 528, 1},                            // "Swirl compression:"
    {LabelStep::Text, &gSpiroDensity, 345, 1},                            // "Density:"
    {LabelStep::Text, &gSpiroMossFillDensity, 4033, 1},                   // "Spiro Density"
    {LabelStep::Text, &gInterLineSpacing, 180, 1},                        // "Line spacing: "
    {LabelStep::Text, &gOffsetDistance, 1952, 1},                         // "Offset distance: "
    {LabelStep::Text, &gTextCompress, 183, 1},                            // "Text width: "
    {LabelStep::Text, &g3LetterCompress, 186, 1},                         // "Monogram height: "
    {LabelStep::Text, &gJustify, 1259, 1},                                // "Text justify:"
    {LabelStep::Font, &gTTFont, 210, 1},                                  // "Font: "
    {LabelStep::Text, &gSewOrder2Col, 2821, 1},                           // "2-color font sewing order"
    {LabelStep::Text, &gChainOverlap, 2629, 1},                           // "Overlap"
    {LabelStep::Text, &gChainMossSewDirection, 2630, 1},                  // "Sew Clockwise"
    {LabelStep::Text, &gChainMossSewOrderOptions, 2729, 1},               // "Chain/Moss Sew Order Options"
    {LabelStep::Text, &gAlwaysRun, 2730, 1},                              // "Run Connection"
    {LabelStep::Text, &gIsOnePassSpiro, 4138, 1},                         // "Single pass spiro fill"
    {LabelStep::Text, &gFirstChainOffset, 4139, 1},                       // "First chain offset:"
    {LabelStep::Text, &gChenilleClipMyStitchesType, 4075, 1},             // "Style:"
    {LabelStep::Text, &gUsingSegmentsAbove, 4078, 1},                     // "Above"
    {LabelStep::Text, &gUsingSegmentsBelow, 4079, 1},                     // "Below"
    {LabelStep::Text, &gOffsetAdjustment, 4080, 1},                       // "Offset adjustment:"
    {LabelStep::Text, &gBeforeFillLine1AlwaysRun, 4068, 1},               // "Run Connection1"
    {LabelStep::Text, &gBeforeFillLine2AlwaysRun, 4069, 1},               // "Run Connection2"
    {LabelStep::Text, &gBeforeFillLine3AlwaysRun, 4070, 1},               // "Run Connection3"
    {LabelStep::Text, &gAfterFillLine1AlwaysRun, 4071, 1},                // "Run Connection4"
    {LabelStep::Text, &gAfterFillLine2AlwaysRun, 4072, 1},                // "Run Connection5"
    {LabelStep::Text, &gAfterFillLine3AlwaysRun, 4073, 1},                // "Run Connection6"
    {LabelStep::Text, &gLatticeLineSpacing, 2631, 1},                     // "Line Spacing"
    {LabelStep::Text, &gMinimizeCrossRunsForLattice, 2632, 1},            // "Minimize cross runs for lattice"
    {LabelStep::Text, &gUseAutomaticSewOrder, 2750, 1},                   // "Use automatic sewing order"
    {LabelStep::Text, &gBeforeFillLine1Type, 2637, 1},                    // "Line1 Type"
    {LabelStep::Text, &gBeforeFillLine1Stitch, 2638, 1},                  // "Stitch1"
    {LabelStep::Text, &gBeforeFillLine1Offset, 2639, 1},                  // "Offset1"
    {LabelStep::Text, &gBeforeFillLine1Height, 2640, 1},                  // "Height1"
    {LabelStep::Text, &gBeforeFillLine2Type, 2641, 1},                    // "Line2 Type"
    {LabelStep::Text, &gBeforeFillLine2Stitch, 2642, 1},                  // "Stitch2"
    {LabelStep::Text, &gBeforeFillLine2Offset, 2643, 1},                  // "Offset2"
    {LabelStep::Text, &gBeforeFillLine2Height, 2644, 1},                  // "Height2"
    {LabelStep::Text, &gBeforeFillLine3Type, 2645, 1},                    // "Line3 Type"
    {LabelStep::Text, &gBeforeFillLine3Stitch, 2646, 1},                  // "Stitch3"
    {LabelStep::Text, &gBeforeFillLine3Offset, 2647, 1},                  // "Offset3"
    {LabelStep::Text, &gBeforeFillLine3Height, 2648, 1},                  // "Height3"
    {LabelStep::Text, &gMossFillType, 2633, 1},                           // "Moss Fill Type"
    {LabelStep::Text, &gMossFillStitch, 2634, 1},                         // "Moss Fill Stitch"
    {LabelStep::Text, &gMossFillOffset, 2635, 1},                         // "Moss Fill Offset"
    {LabelStep::Text, &gMossFillHeight, 2636, 1},                         // "Moss Fill Height"
    {LabelStep::Text, &gAfterFillLine1Type, 2649, 1},                     // "Line4 Type"
    {LabelStep::Text, &gAfterFillLine1Stitch, 2650, 1},                   // "Stitch4"
    {LabelStep::Text, &gAfterFillLine1Offset, 2651, 1},                   // "Offset4"
    {LabelStep::Text, &gAfterFillLine1Height, 2652, 1},                   // "Height4"
    {LabelStep::Text, &gAfterFillLine2Type, 2653, 1},                     // "Line5 Type"
    {LabelStep::Text, &gAfterFillLine2Stitch, 2654, 1},                   // "Stitch5"
    {LabelStep::Text, &gAfterFillLine2Offset, 2655, 1},                   // "Offset5"
    {LabelStep::Text, &gAfterFillLine2Height, 2656, 1},                   // "Height5"
    {LabelStep::Text, &gAfterFillLine3Type, 2657, 1},                     // "Line6 Type"
    {LabelStep::Text, &gAfterFillLine3Stitch, 2658, 1},                   // "Stitch6"
    {LabelStep::Text, &gAfterFillLine3Offset, 2659, 1},                   // "Offset6"
    {LabelStep::Text, &gAfterFillLine3Height, 2660, 1},                   // "Height6"
    {LabelStep::Text, &gSequinLineSpacing, 2962, 1},                      // "Line Spacing"
    {LabelStep::Text, &gBeforeFillLine1Color, 4125, 1},                   // "Color1"
    {LabelStep::Text, &gBeforeFillLine2Color, 4126, 1},                   // "Color2"
    {LabelStep::Text, &gBeforeFillLine3Color, 4127, 1},                   // "Color3"
    {LabelStep::Text, &gAfterFillLine1Color, 4128, 1},                    // "Color4"
    {LabelStep::Text, &gAfterFillLine2Color, 4129, 1},                    // "Color5"
    {LabelStep::Text, &gAfterFillLine3Color, 4130, 1},                    // "Color6"
    {LabelStep::Text, &gBeforeFillLine1ColorCheck, 4131, 1},              // "Check1"
    {LabelStep::Text, &gBeforeFillLine2ColorCheck, 4132, 1},              // "Check2"
    {LabelStep::Text, &gBeforeFillLine3ColorCheck, 4133, 1},              // "Check3"
    {LabelStep::Text, &gAfterFillLine1ColorCheck, 4134, 1},               // "Check4"
    {LabelStep::Text, &gAfterFillLine2ColorCheck, 4135, 1},               // "Check5"
    {LabelStep::Text, &gAfterFillLine3ColorCheck, 4136, 1},               // "Check6"
    {LabelStep::Text, &gSequinPatternOffset, 2963, 1},                    // "Pattern Offset"
    {LabelStep::Text, &gSequinRunStitchLength, 3148, 1},                  // "Run Stitch Length"
    {LabelStep::Text, &gSequinRunThreshold, 3854, 1},                     // "Sequin Run Threshold"
    {LabelStep::Text, &gSequinFittingTolerance, 3172, 1},                 // "Fitting Tolerance"
    {LabelStep::Text, &gRhinestoneLineSpacing, 3697, 1},                  // "Line Spacing:"
    {LabelStep::Text, &gRhinestonePatternOffset, 3698, 1},                // "Pattern Offset:"
    {LabelStep::Text, &gRhinestoneFittingTolerance, 3699, 1},             // "Fitting Tolerance:"
    {LabelStep::Text, &gRhinestoneUniformFillDirection, 3708, 1},         // "Line Direction:"
    {LabelStep::Font, &gGTextFont, 213, 9},                               // "Font: "
    {LabelStep::Text, &gEnvelope, 1955, 1},                               // "Envelope: "
    {LabelStep::Text, &gSewOrder, 1958, 1},                               // "Text sew sequence: "
    {LabelStep::Text, &gIsUniformSewOrder, 2228, 1},                      // "Uniform sew order for multiline text"
    {LabelStep::Text, &gGTextJustify, 1259, 1},                           // "Text justify:"
    {LabelStep::Text, &gGTextPosition, 3044, 1},                          // "Position"
    {LabelStep::Text, &gGTextBaseCurveType, 3045, 1},                     // "Base curve type"
    {LabelStep::Text, &gQTJustify, 1259, 1},                              // "Text justify:"
    {LabelStep::Text, &gQNJustify, 1259, 1},                              // "Text justify:"
    {LabelStep::Font, &gEmbFont, 214, 8},                                 // "Font: "
    {LabelStep::Text, &gHeightLabel, 219, 1},                             // "Height: "
    {LabelStep::Text, &gSimpTextWidth, 2998, 1},                          // "Width:"
    {LabelStep::Text, &gSimpTextOffset, 3057, 1},                         // "Offset: "
    {LabelStep::Text, &gTextLabel, 222, 1},                               // "Text: "
    {LabelStep::Text, &gBottomTextLabel, 225, 1},                         // "Bottom text: "
    {LabelStep::Text, &g3LetterDecorationsLabel, 228, 1},                 // "Decorations: "
    {LabelStep::Text, &gSlantLabel, 231, 1},                              // "Slant: "
    {LabelStep::Text, &gSpacing, 234, 1},                                 // "Spacing: "
    {LabelStep::Text, &gBridgeRise, 2999, 1},                             // "Bridge Rise:"
    {LabelStep::Text, &gNameMerge, 3046, 1},                              // "Name Merge:"
    {LabelStep::Text, &gColourChange, 3047, 1},                           // "Color Change:"
    {LabelStep::Text, &gTrimAllBranches, 3348, 1},                        // "Trim All Branches"
    {LabelStep::Text, &gTrimType, 2239, 1},                               // "Trim type"
    {LabelStep::Text, &gBranchTrimType, 4028, 1},                         // "Trim type:"
    {LabelStep::Text, &gConnectionType, 2238, 1},                         // "Connection type"
    {LabelStep::Text, &gTextOutlineType, 3055, 1},                        // "Text outline type"
    {LabelStep::Text, &gTextOutlineSewOrder, 3571, 1},                    // "Text outline sew order"
    {LabelStep::Text, &gTextOutlineSequence, 3593, 1},                    // "Text outline sequence"
    {LabelStep::Text, &gTextOutlineIsColourChange, 3598, 1},              // "Text outline colour change"
    {LabelStep::Text, &gTextLetterSequence, 3594, 1},                     // "Text letter sequence"
    {LabelStep::Text, &gDogstitchStitchType, 4148, 1},                    // "Fur stitch type"
    {LabelStep::Text, &gDogstitchPatternType, 4189, 1},                   // "Fur zig-zags"
    {LabelStep::Text, &gDogstitchPatternNumber, 4190, 1},                 // "Value:"
    {LabelStep::Text, &gDogstitchJagged, 4149, 1},                        // "Jagged"
    {LabelStep::Text, &gDogstitchJaggingRange, 4150, 1},                  // "Max. jagged range:"
    {LabelStep::Text, &gDogstitchJaggingMinRange, 4151, 1},               // "Min. jagged range:"
    {LabelStep::Text, &gDogstitchJagRandomness, 4152, 1},                 // "Jag randomness:"
    {LabelStep::Text, &gDogstitchDensity, 4196, 1},                       // "Density:"
    {LabelStep::Text, &gDogstitchDensityGraduation, 4154, 1},             // "Density graduation"
    {LabelStep::Text, &gDogstitchDensityProfile, 4155, 1},                // "Density profile"
    {LabelStep::Text, &gDogstitchAutoDensityStyle, 4156, 1},              // "Auto density style"
    {LabelStep::Text, &gDogstitchTravellingRoute, 4157, 1},               // "Travelling route"
    {LabelStep::Text, &gDogstitchConnectionEnd, 4158, 1},                 // "Connection end"
    {LabelStep::Text, &gDogstitchChiselDistance, 4159, 1},                // "Chisel distance:"
    {LabelStep::Text, &gDogstitchPattern, 4160, 1},                       // "Stitch pattern"
    {LabelStep::Text, &gDogstitchRepeatSatin, 4161, 1},                   // "Stitch repeat:"
    {LabelStep::Text, &gDogstitchRepeatBothSides, 4162, 1},               // "Both sides"
    {LabelStep::Text, &gDogstitchRepeatSatinNeedleAdjust, 4163, 1},       // "Needle adjust:"
    {LabelStep::Text, &gDogstitchIsStitchLengthOverridden, 4164, 1},      // "Override stitch length"
    {LabelStep::Text, &gDogstitchOverriddenStitchLength, 4165, 1},        // "Stitch length:"
    {LabelStep::Text, &gDogstitchIsBranching, 4166, 1},                   // "Is branching"
    {LabelStep::Text, &gDogstitchContourStitchDensity, 4167, 1},          // "Contour stitch density:"
    {LabelStep::Text, &gDogstitchContourMinStitchLength, 4168, 1},        // "Min stith length:"
    {LabelStep::Text, &gDogstitchStartRunThreshold, 4169, 1},             // "Start/Stop run threshold:"
    {LabelStep::Text, &gDogstitchContourShortStitchPercentage, 4170, 1},  // "Short stitch percent:"
    {LabelStep::Text, &gDogstitchContourStitchDensityType, 4171, 1},      // "Density type"
    {LabelStep::Text, &gDogstitchIsRelativeGrid, 2113, 1},                // "Relative Grid"
    {LabelStep::Text, &gDogstitchRandomRange, 4172, 1},                   // "Random range:"
    {LabelStep::Text, &gDogstitchShortStitchStyle, 1049, 1},              // "Short stitch style: "
    {LabelStep::Text, &gDogstitchWaveJagStyle, 4180, 1},                  // "Zig-zag style"
    {LabelStep::Text, &gDogstitchWaveJagRange, 4181, 1},                  // "Zig-zag range:"
    {LabelStep::Text, &gDogstitchWaveJagRandomRange, 4182, 1},            // "Zig-zag random range:"
    {LabelStep::Text, &gTrimThreshold, 238, 1},                           // "Trim at: "
    {LabelStep::Text, &gBranchTrimThreshold, 4029, 1},                    // "Trim at distance:"
    {LabelStep::Text, &gSatinOrTatami, 1267, 1},                          // "Satin/Tatami:"
    {LabelStep::Text, &gTatamiDensity, 189, 1},                           // "Density:"
    {LabelStep::Text, &gSatinSwirlDensity, 3052, 1},                      // "Swirl Density"
    {LabelStep::Text, &gDensityProfile, 1135, 1},                         // "Density Profile:"
    {LabelStep::Text, &gJagged, 242, 1},                                  // "Jagged: "
    {LabelStep::Text, &gJaggingRange, 1295, 1},                           // "Jagged range:"
    {LabelStep::Text, &gJagRandomness, 2236, 1},                          // "Jag Randomness"
    {LabelStep::Text, &gTatamiPattern, 276, 0},                           // "Pattern: "
    {LabelStep::Text, &gTatamiDensityGraduation, 1055, 1},                // "Maximum Density (+/-): "
    {LabelStep::Text, &gTatamiFractionalDensity, 1058, 1},                // "Fractional density calculation: "
    {LabelStep::Text, &gTatamiChiselDistance, 1076, 1},                   // "Chisel Distance: "
    {LabelStep::Text, &gTatamiShortStitchStyle, 1049, 1},                 // "Short stitch style: "
    {LabelStep::Text, &gTatamiShortStcMinSpacing, 3442, 1},               // "Short Stitch Min Spacing:"
    {LabelStep::Text, &gTatamiShortStcMaxOffsets, 3443, 1},               // "Short Stitch Max Offsets:"
    {LabelStep::Text, &gTatamiShortStcTargetSpacing, 3476, 1},            // "Short Stitch Target Spacing"
    {LabelStep::Text, &gTatamiShortStcMinStcLength, 3477, 1},             // "Short Stitch Min Stc Length"
    {LabelStep::Text, &gTatamiShortStcParallelThreshold, 3478, 1},        // "Short Stitch Parallel Threshold"
    {LabelStep::Text, &gTatamiShortStcUseCSettings, 3479, 1},             // "Use Standard Short Stitch Settings"
    {LabelStep::Text, &gTatamiShortStcValueType, 3444, 1},                // "Short Stitch Measurement Type:"
    {LabelStep::Text, &gTatamiShortStcRandom, 3445, 1},                   // "Short Stitch Random:"
    {LabelStep::Text, &gTatamiShortStcP1S1, 3446, 1},                     // "Short Stitch Row 1 Stitch 1:"
    {LabelStep::Text, &gTatamiShortStcP2S1, 3447, 1},                     // "Short Stitch Row 2 Stitch 1:"
    {LabelStep::Text, &gTatamiShortStcP2S2, 3448, 1},                     // "Short Stitch Row 2 Stitch 2:"
    {LabelStep::Text, &gTatamiShortStcP3S1, 3449, 1},                     // "Short Stitch Row 3 Stitch 1:"
    {LabelStep::Text, &gTatamiShortStcP3S2, 3450, 1},                     // "Short Stitch Row 3 Stitch 2:"
    {LabelStep::Text, &gTatamiShortStcP3S3, 3451, 1},                     // "Short Stitch Row 3 Stitch 3:"
    {LabelStep::Text, &gTatamiShortStcP4S1, 3452, 1},                     // "Short Stitch Row 4 Stitch 1:"
    {LabelStep::Text, &gTatamiShortStcP4S2, 3453, 1},                     // "Short Stitch Row 4 Stitch 2:"
    {LabelStep::Text, &gTatamiShortStcP4S3, 3454, 1},                     // "Short Stitch Row 4 Stitch 3:"
    {LabelStep::Text, &gTatamiShortStcP4S4, 3455, 1},                     // "Short Stitch Row 4 Stitch 4:"
    {LabelStep::Text, &gTatamiShortStcP5S1, 3456, 1},                     // "Short Stitch Row 5 Stitch 1:"
    {LabelStep::Text, &gTatamiShortStcP5S2, 3457, 1},                     // "Short Stitch Row 5 Stitch 2:"
    {LabelStep::Text, &gTatamiShortStcP5S3, 3458, 1},                     // "Short Stitch Row 5 Stitch 3:"
    {LabelStep::Text, &gTatamiShortStcP5S4, 3459, 1},                     // "Short Stitch Row 5 Stitch 4:"
    {LabelStep::Text, &gTatamiShortStcP5S5, 3460, 1},                     // "Short Stitch Row 5 Stitch 5:"
    {LabelStep::Text, &gTatamiShortStcAbsP1S1, 3461, 1},                  // "Short Stitch Row 1 Stitch 1:"
    {LabelStep::Text, &gTatamiShortStcAbsP2S1, 3462, 1},                  // "Short Stitch Row 2 Stitch 1:"
    {LabelStep::Text, &gTatamiShortStcAbsP2S2, 3463, 1},                  // "Short Stitch Row 2 Stitch 2:"
    {LabelStep::Text, &gTatamiShortStcAbsP3S1, 3464, 1},                  // "Short Stitch Row 3 Stitch 1:"
    {LabelStep::Text, &gTatamiShortStcAbsP3S2, 3465, 1},                  // "Short Stitch Row 3 Stitch 2:"
    {LabelStep::Text, &gTatamiShortStcAbsP3S3, 3466, 1},                  // "Short Stitch Row 3 Stitch 3:"
    {LabelStep::Text, &gTatamiShortStcAbsP4S1, 3467, 1},                  // "Short Stitch Row 4 Stitch 1:"
    {LabelStep::Text, &gTatamiShortStcAbsP4S2, 3468, 1},                  // "Short Stitch Row 4 Stitch 2:"
    {LabelStep::Text, &gTatamiShortStcAbsP4S3, 3469, 1},                  // "Short Stitch Row 4 Stitch 3:"
    {LabelStep::Text, &gTatamiShortStcAbsP4S4, 3470, 1},                  // "Short Stitch Row 4 Stitch 4:"
    {LabelStep::Text, &gTatamiShortStcAbsP5S1, 3471, 1},                  // "Short Stitch Row 5 Stitch 1:"
    {LabelStep::Text, &gTatamiShortStcAbsP5S2, 3472, 1},                  // "Short Stitch Row 5 Stitch 2:"
    {LabelStep::Text, &gTatamiShortStcAbsP5S3, 3473, 1},                  // "Short Stitch Row 5 Stitch 3:"
    {LabelStep::Text, &gTatamiShortStcAbsP5S4, 3474, 1},                  // "Short Stitch Row 5 Stitch 4:"
    {LabelStep::Text, &gTatamiShortStcAbsP5S5, 3475, 1},                  // "Short Stitch Row 5 Stitch 5:"
    {LabelStep::Text, &gTatamiAutoDensityStyle, 1053, 1},                 // "Auto Density style: "
    {LabelStep::Text, &gTatamiConnectionEnd, 1073, 1},                    // "Connection end: "
    {LabelStep::Text, &gTatamiConnectionEndOtherSide, 4206, 1},           // "Other side"
    {LabelStep::Text, &gSatinReturnStitchStyle, 4142, 1},                 // "Satin return stitch style"
    {LabelStep::Text, &gSatinReturnStitchRepeat, 4143, 1},                // "Satin return stitch repeat"
    {LabelStep::Text, &gTatamiIndentLines, 1658, 1},                      // "Indent lines: "
    {LabelStep::Text, &gTatamiIsBranching, 1795, 1},                      // "Branching: "
    {LabelStep::Text, &gBranchingUnderlayLayout, 3483, 1},                // "Branching Underlay Layout"
    {LabelStep::Text, &gTatamiPatternType, 327, 0},                       // "Fill type:"
    {LabelStep::Text, &gTatamiTravellingRoute, 1157, 1},                  // "Traveling route: "
    {LabelStep::Text, &gTatamiCornerShapeType, 1664, 1},                  // "Corner shape: "
    {LabelStep::Text, &gTatamiAutoCornerType, 1418, 1},                   // "Auto-Cornering Type:"
    {LabelStep::Text, &gTatamiCappedDistance, 1415, 1},                   // "Capped overlap distance:"
    {LabelStep::Text, &gTatamiMiteredDistance, 1421, 1},                  // "Mitering distance:"
    {LabelStep::Text, &gTatamiShortenDistance, 1424, 1},                  // "Auto-Turn distance:"
    {LabelStep::Text, &gUnderlay, 195, 1},                                // "Underlay: "
    {LabelStep::Text, &gUnderlayLines, 198, 1},                           // "# of Lines: "
    {LabelStep::Text, &gUnderlayPerpendicular, 1230, 1},                  // "Perpendicular underlay:"
    {LabelStep::Text, &gUnderlayParallel, 1233, 1},                       // "Parallel underlay:"
    {LabelStep::Text, &gUnderlayLattice, 1236, 1},                        // "Lattice underlay:"
    {LabelStep::Text, &gUnderlayContour, 1239, 1},                        // "Contour underlay:"
    {LabelStep::Text, &gUnderlayZigZag, 1242, 1},                         // "Zig Zag Underlay:"
    {LabelStep::Text, &gUnderlayCoverage, 1139, 1},                       // "Underlay coverage: "
    {LabelStep::Text, &gUnderlayAbsCoverage, 1139, 1},                    // "Underlay coverage: "
    {LabelStep::Text, &gUnderlayAbsCoverageZigZag, 1139, 1},              // "Underlay coverage: "
    {LabelStep::Text, &gUnderlayDensity, 1142, 1},                        // "Underlay density (+/-): "
    {LabelStep::Text, &gUnderlayStitchLength, 1145, 1},                   // "Underlay stitch length: "
    {LabelStep::Text, &gUnderlayBothLattice, 1148, 1},                    // "Both 45 and 135 Underlay: "
    {LabelStep::Text, &gUnderlayZigZagType, 1428, 1},                     // "Zig Zag Type:"
    {LabelStep::Text, &gUnderlayAddAngle, 2219, 1},                       // "Add Angle"
    {LabelStep::Text, &gLocks, 1270, 1},                                  // "Locks:"
    {LabelStep::Text, &gLockStitch, 1979, 1},                             // "End Lock:"
    {LabelStep::Text, &gLockStitchStart, 1312, 1},                        // "Start Lock:"
    {LabelStep::Text, &gLockStitchEnd, 1979, 1},                          // "End Lock:"
    {LabelStep::Text, &gLockMethod, 2269, 1},                             // "Lock Method"
    {LabelStep::Text, &gStartLockCondition, 2253, 1},                     // "Start Lock Condition"
    {LabelStep::Text, &gStopLockCondition, 2254, 1},                      // "Stop Lock Condition"
    {LabelStep::Text, &gStartLockThreshold, 2255, 1},                     // "Start Lock Threshold"
    {LabelStep::Text, &gStopLockThreshold, 2256, 1},                      // "Stop Lock Threshold"
    {LabelStep::Text, &gStartLockNumber, 2257, 1},                        // "Start Lock Number"
    {LabelStep::Text, &gStopLockNumber, 2258, 1},                         // "Stop Lock Number"
    {LabelStep::Text, &gStartLockLength, 2259, 1},                        // "Start Lock Stitch Length"
    {LabelStep::Text, &gStopLockLength, 2260, 1},                         // "Stop Lock Stitch Length"
    {LabelStep::Text, &gTextLockStitchLength, 2764, 1},                   // "Text Lock Stitch Length"
    {LabelStep::Text, &gTextLockStitchType, 2765, 1},                     // "Text Lock Stitch Type"
    {LabelStep::Text, &gBranchLocks, 4030, 1},                            // "Locks:"
    {LabelStep::Text, &gBranchLockStitchType, 4031, 1},                   // "Lock stitch type:"
    {LabelStep::Text, &gBranchLockStitchLength, 4032, 1},                 // "Lock stitch length:"
    {LabelStep::Text, &gPercentagePullComp, 1534, 1},                     // "Percentage pull comp: "
    {LabelStep::Text, &gPercentagePullCompMax, 1678, 1},                  // "Percentage pull comp max.: "
    {LabelStep::Text, &gAbsolutePullcomp, 1061, 1},                       // "Absolute Pull comp.: "
    {LabelStep::Text, &gPullCompType, 1531, 1},                           // "Pull Comp:"
    {LabelStep::Text, &gAdvancePullCompX, 1522, 1},                       // "Pull comp by x: "
    {LabelStep::Text, &gAdvancePullCompY, 1525, 1},                       // "Pull comp by y: "
    {LabelStep::Text, &gAdvancePullCompAngle, 1528, 1},                   // "Pull comp by angle: "
    {LabelStep::Text, &gPushCompType, 3625, 1},                           // "Push Comp Type"
    {LabelStep::Text, &gPushCompByNumOfLines, 3622, 1},                   // "By number of lines"
    {LabelStep::Text, &gPushCompByMillimeters, 3623, 1},                  // "By distance"
    {LabelStep::Text, &gCascadeFillSpacing, 4122, 1},                     // "Cascade spacing:"
    {LabelStep::Text, &gCascadeFillStyle, 4113, 1},                       // "Fill stitch style"
    {LabelStep::Text, &gCascadeFillDropStitch, 4114, 1},                  // "Drop stitch "
    {LabelStep::Text, &gCascadeFillMinStitchLength, 4115, 1},             // "Min. stitch length:"
    {LabelStep::Text, &gCascadeFillMinChordGapDist, 4116, 1},             // "Max. chord gap dist:"
    {LabelStep::Text, &gCascadeFillStitchLength, 4117, 1},                // "Stitch length:"
    {LabelStep::Text, &gCascadeFillRepeat, 4118, 1},                      // "Fill stitch repeat:"
    {LabelStep::Text, &gCascadeFillRepeatOffset, 4119, 1},                // "Repeat offset:"
    {LabelStep::Text, &gCascadeFillRepeatSwing, 4120, 1},                 // "Repeat swing:"
    {LabelStep::Text, &gCascadeFillBeanRepeat, 4121, 1},                  // "Bean repeat:"
    {LabelStep::Text, &gCascadeFillRandomStyle, 4237, 1},                 // "Random style"
    {LabelStep::Text, &gCascadeFillStitchLengthRandomRange, 4238, 1},     // "Stitch length random range:"
    {LabelStep::Text, &gCascadeFillSpacingRandomRange, 4239, 1},          // "Spacing random range:"
    {LabelStep::Text, &gQCIsCriticalZone, 1568, 1},                       // "Critical Zone :"
    {LabelStep::Text, &gQCCriticalZoneDistance, 1571, 1},                 // "Critical Zone distance:"
    {LabelStep::Text, &gRunStyle, 201, 1},                                // "Run style: "
    {LabelStep::Text, &gRunForceStitchLength, 4103, 1},                   // "Force stitch length"
    {LabelStep::Text, &gRunDropStitch, 993, 1},                           // "Drop Run stitch: "
    {LabelStep::Text, &gMossDropStitch, 2766, 1},                         // "Drop stitch"
    {LabelStep::Text, &gChainDropStitch, 3491, 1},                        // "Drop Stitch"
    {LabelStep::Text, &gChenilleOmitStartCommand, 2877, 1},               // "Omit Starting Chenille Command"
    {LabelStep::Text, &gRunMinStitchLength, 288, 1},                      // "Minimum stitch length:"
    {LabelStep::Text, &gRunMinChordGapDist, 1984, 1},                     // "Minimum Chord Gap distance:"
    {LabelStep::Text, &gStitchLength, 216, 1},                            // "Stitch length: "
    {LabelStep::Text, &gStartCmd, 2233, 1},                               // "Start"
    {LabelStep::Text, &gStopCmd, 2234, 1},                                // "Stop"
    {LabelStep::Text, &gTamblinTension, 2203, 1},                         // "Thread Tension:"
    {LabelStep::Text, &gConnectorType, 2261, 1},                          // "Connector Type"
    {LabelStep::Text, &gJumpConnectorThreshold, 2262, 1},                 // "Jump Length"
    {LabelStep::Text, &gRunConnectorThreshold, 2263, 1},                  // "Run Length"
    {LabelStep::Text, &gIntraConnectorType, 2264, 1},                     // "Intra-Connector Type"
    {LabelStep::Text, &gIntraJumpConnectorThreshold, 2265, 1},            // "Intra-Jump Length"
    {LabelStep::Text, &gIntraRunConnectorThreshold, 2266, 1},             // "Intra-Run Length"
    {LabelStep::Text, &gTrimCondition, 2267, 1},                          // "Trim Condition"
    {LabelStep::Text, &gTrimDisThreshold, 2268, 1},                       // "Trim threshold"
    {LabelStep::Text, &gRegionRunStitchLength, 3346, 1},                  // "Run Stitch Length"
    {LabelStep::Text, &gRegionRunMinChordGapDist, 3347, 1},               // "Run Max Chord Gap Distance"
    {LabelStep::Text, &gRhinestoneSize, 3675, 1},                         // "Rhinestone Size:"
    {LabelStep::Text, &gRhinestonePlaceStop, 3771, 1},                    // "Place Stop:"
    {LabelStep::Text, &gRhinestoneSpacing, 3676, 1},                      // "Rhinestone Spacing:"
    {LabelStep::Text, &gRhinestoneEndsType, 3821, 1},                     // "Rhinestone Ends:"
    {LabelStep::Text, &gRhinestoneFitToLineType, 3677, 1},                // "Fit to Line:"
    {LabelStep::Text, &gRhinestoneNumber, 3700, 1},                       // "Count:"
    {LabelStep::Text, &gRhinestoneColor, 3719, 1},                        // "Rhinestone Color:"
    {LabelStep::Text, &gRhinestoneWeldTime, 3718, 1},                     // "Weld Time:"
    {LabelStep::Text, &gRhinestoneNozzlePressure, 3959, 1},               // "Nozzle Pressure:"
    {LabelStep::Text, &gSequinTackDownDiameter, 3021, 1},                 // "Tack Down Diameter"
    {LabelStep::Text, &gSequin2TackDownDiameter, 3882, 1},                // "Sequin 2 tack down diameter:"
    {LabelStep::ShortText, &gSequin2TackDownDiameter, 3021, 0},           // "Tack Down Diameter"
    {LabelStep::Text, &gSequinFillTackDownDiameter, 3021, 1},             // "Tack Down Diameter"
    {LabelStep::Text, &gSequinFill2TackDownDiameter, 3882, 1},            // "Sequin 2 tack down diameter:"
    {LabelStep::ShortText, &gSequinFill2TackDownDiameter, 3021, 0},       // "Tack Down Diameter"
    {LabelStep::Text, &gSequinSize, 2102, 1},                             // "Size"
    {LabelStep::Text, &gSequin2Size, 3883, 1},                            // "Sequin 2 size:"
    {LabelStep::ShortText, &gSequin2Size, 2102, 0},                       // "Size"
    {LabelStep::Text, &gSequinFillSize, 2102, 1},                         // "Size"
    {LabelStep::Text, &gSequinFill2Size, 3883, 1},                        // "Sequin 2 size:"
    {LabelStep::ShortText, &gSequinFill2Size, 2102, 0},                   // "Size"
    {LabelStep::Text, &gSequinHoleSize, 3580, 1},                         // "Sequin Hole Size"
    {LabelStep::Text, &gSequin2HoleSize, 3884, 1},                        // "Sequin 2 hole size:"
    {LabelStep::Text, &gSequinFillHoleSize, 3580, 1},                     // "Sequin Hole Size"
    {LabelStep::Text, &gSequinFill2HoleSize, 3884, 1},                    // "Sequin 2 hole size:"
    {LabelStep::Text, &gSequinBorderSize, 3812, 1},                       // "Sequin Border Size"
    {LabelStep::Text, &gSequin2BorderSize, 3885, 1},                      // "Sequin 2 border size:"
    {LabelStep::Text, &gSequinSpacing, 2103, 1},                          // "Spacing"
    {LabelStep::Text, &gSequin2Spacing, 3886, 1},                         // "Sequin 2 spacing:"
    {LabelStep::Text, &gSequinFillSpacing, 2103, 1},                      // "Spacing"
    {LabelStep::Text, &gSequinFill2Spacing, 3886, 1},                     // "Sequin 2 spacing:"
    {LabelStep::Text, &gSequinIsFixedSpacing, 3626, 1},                   // "Fixed Sequin Spacing"
    {LabelStep::Text, &gSequinIsPositiveSpacing, 3963, 1},                // "Force Positive Sequin Spacing"
    {LabelStep::Text, &gSequinIsForceConsecutiveDrop, 3988, 1},           // "Force Consecutive Sequin Drops"
    {LabelStep::Text, &gSequinStyle, 2104, 1},                            // "Style"
    {LabelStep::Text, &gSequinFitToLineType, 2105, 1},                    // "Fit to Line"
    {LabelStep::Text, &gSequinType, 3605, 1},                             // "Sequin Type"
    {LabelStep::Text, &gSequinIsProportionalResize, 3609, 1},             // "Is Proportional Sequin Resize"
    {LabelStep::Text, &gSequinLength, 3610, 1},                           // "Sequin Length"
    {LabelStep::Text, &gSequinWidth, 3611, 1},                            // "Sequin Width"
    {LabelStep::Text, &gSequinDirection, 3612, 1},                        // "Sequin Direction"
    {LabelStep::Text, &gSequinTackdownLength, 3614, 1},                   // "Sequin Tack Down Length"
    {LabelStep::Text, &gSequinTackdownSpacing, 3613, 1},                  // "Sequin Tack Down Spacing"
    {LabelStep::Text, &gSequinStartLock, 1312, 1},                        // "Start Lock:"
    {LabelStep::Text, &gSequinStopLock, 1979, 1},                         // "End Lock:"
    {LabelStep::Text, &gSequinStartCmd, 2106, 1},                         // "ChangeOver - Start"
    {LabelStep::Text, &gSequinStopCmd, 2107, 1},                          // "ChangeOver - Stop"
    {LabelStep::Text, &gSequinOldMachine, 2108, 1},                       // "Force North Drop"
    {LabelStep::Text, &gSequinNumber, 2177, 1},                           // "Count"
    {LabelStep::Text, &gSequin2Number, 3887, 1},                          // "Sequin 2 count:"
    {LabelStep::Text, &gSequinFillNumber, 2177, 1},                       // "Count"
    {LabelStep::Text, &gSequinFill2Number, 3887, 1},                      // "Sequin 2 count:"
    {LabelStep::Text, &gSequinColor, 1263, 1},                            // "Needle number:"
    {LabelStep::Text, &gSequin2Color, 3889, 1},                           // "Sequin 2 needle number:"
    {LabelStep::Text, &gSequinFillColor, 1263, 1},                        // "Needle number:"
    {LabelStep::Text, &gSequinFill2Color, 3889, 1},                       // "Sequin 2 needle number:"
    {LabelStep::Text, &gSequinDropDistance, 2276, 1},                     // "Drop Distance"
    {LabelStep::Text, &gSequinRepeat, 2767, 1},                           // "Sequin Repeats"
    {LabelStep::Text, &gSequin2Repeat, 3888, 1},                          // "Sequin 2 repeats:"
    {LabelStep::Text, &gSequinFillRepeat, 2767, 1},                       // "Sequin Repeats"
    {LabelStep::Text, &gSequinFill2Repeat, 3888, 1},                      // "Sequin 2 repeats:"
    {LabelStep::Text, &gSequinAdjustTackdown, 3018, 1},                   // "Auto-Adjust Tack Down"
    {LabelStep::Text, &gSequinIsEnableTie, 3106, 1},                      // "Enable Tie For Style 4"
    {LabelStep::Text, &gSequinTackdownTolerance, 3019, 1},                // "Sequin Tack Down Tolerance"
    {LabelStep::Text, &gSequinShape, 3547, 1},                            // "Sequin Shape:"
    {LabelStep::Text, &gSequin2Shape, 3890, 1},                           // "Sequin 2 shape:"
    {LabelStep::Text, &gSequinFillShape, 3547, 1},                        // "Sequin Shape:"
    {LabelStep::Text, &gSequinFill2Shape, 3890, 1},                       // "Sequin 2 shape:"
    {LabelStep::Text, &gSequinIsFitToBox, 3880, 1},                       // "Fit sequin to box:"
    {LabelStep::Text, &gSequinPattern, 3881, 1},                          // "Sequin pattern:"
    {LabelStep::Text, &gSequinFillPattern, 3881, 1},                      // "Sequin pattern:"
    {LabelStep::Text, &gSequinShowSettings, 3901, 1},                     // "Sequin Settings"
    {LabelStep::Text, &gSequinIsReturnRun, 4233, 1},                      // "Sequin Return Run"
    {LabelStep::Text, &gSequinReturnRunType, 4234, 1},                    // "Sequin Return Run Type"
    {LabelStep::Text, &gSequinIsAverageStitch, 4235, 1},                  // "Optimize Sequin Backtrack Stitch"
    {LabelStep::Text, &gCustomConnectionEnd, 3639, 1},                    // "Custom Connection End:"
    {LabelStep::Text, &gCustomConnectionEndStretchType, 3640, 1},         // "Stretch type"
    {LabelStep::Text, &gCustomConnectionEndXStretch, 3641, 1},            // "X:"
    {LabelStep::Text, &gCustomConnectionEndYStretch, 3642, 1},            // "Y:"
    {LabelStep::Text, &gCustomConnectionEndXStretchPercent, 3643, 1},     // "X:"
    {LabelStep::Text, &gCustomConnectionEndYStretchPercent, 3644, 1},     // "Y:"
    {LabelStep::Text, &gCustomConnectionEndChordGap, 3670, 1},            // "Connection end chord gap distance:"
    {LabelStep::Text, &gGridSpacing, 1749, 1},                            // "Grid spacing"
    {LabelStep::Text, &gStitchType, 1752, 1},                             // "Stitch Type"
    {LabelStep::Text, &gStartCorner, 1755, 1},                            // "Start corner"
    {LabelStep::Text, &gStopCorner, 1758, 1},                             // "Stop corner"
    {LabelStep::Text, &gSnapOption, 4109, 1},                             // "Snap"
    {LabelStep::Text, &gOverlap, 1761, 1},                                // "Overlap"
    {LabelStep::Text, &gRepeats, 1764, 1},                                // "Repeats"
    {LabelStep::Text, &gFillDensityProfile, 1135, 1},                     // "Density Profile:"
    {LabelStep::Text, &gFillStitchAngle, 267, 1},                         // "Fill Angle: "
    {LabelStep::Text, &gFillType, 1261, 1},                               // "Fill type:"
    {LabelStep::Text, &gBorder, 246, 1},                                  // "Border:"
    {LabelStep::Text, &gAngleSetting, 267, 1},                            // "Fill Angle: "
    {LabelStep::Text, &gFillDensity, 270, 1},                             // "Density:"
    {LabelStep::Text, &gFillPatternType, 327, 0},                         // "Fill type:"
    {LabelStep::Text, &gSequinFillType, 2961, 0},                         // "Fill Type"
    {LabelStep::Text, &gSequinFillLineType, 3097, 1},                     // "Fill Line Type"
    {LabelStep::Text, &gRhinestoneFillType, 3702, 0},                     // "Fill Type:"
    {LabelStep::Text, &gRhinestoneFillLineType, 3703, 1},                 // "Fill Line Type:"
    {LabelStep::Text, &gFillPattern, 276, 0},                             // "Pattern: "
    {LabelStep::Text, &gFillJaggedEdge, 1613, 1},                         // "Jagged Edge: "
    {LabelStep::Text, &gFillJaggedRange, 1617, 1},                        // "Jagged range: "
    {LabelStep::Text, &gFillJagRandomness, 2237, 1},                      // "Jag Randomness"
    {LabelStep::Text, &gFillDensityGraduation, 1055, 1},                  // "Maximum Density (+/-): "
    {LabelStep::Text, &gFillChiselDistance, 1076, 1},                     // "Chisel Distance: "
    {LabelStep::Text, &gFillShortStitchStyle, 1049, 1},                   // "Short stitch style: "
    {LabelStep::Text, &gFillAutoDensityStyle, 1053, 1},                   // "Auto Density style: "
    {LabelStep::Text, &gFillConnectionEnd, 1073, 1},                      // "Connection end: "
    {LabelStep::Text, &gFillReturnStitchStyle, 4140, 1},                  // "Fill return stitch style"
    {LabelStep::Text, &gFillReturnStitchRepeat, 4141, 1},                 // "Fill return stitch repeat"
    {LabelStep::Text, &gFillQualityControlType, 1079, 1},                 // "Quality Control type: "
    {LabelStep::Text, &gFillQCMin, 288, 1},                               // "Minimum stitch length:"
    {LabelStep::Text, &gFillQCMax, 351, 1},                               // "Maximum stitch length:"
    {LabelStep::Text, &gFillQCPercentageMoveIn, 1082, 1},                 // "Percentage move in: "
    {LabelStep::Text, &gFillQCMaxMoveIn, 1085, 1},                        // "Max. move in: "
    {LabelStep::Text, &gFillQCAbsMoveIn, 1088, 1},                        // "Absolute Move in: "
    {LabelStep::Text, &gFillOverlapLines, 1102, 1},                       // "Overlap lines: "
    {LabelStep::Text, &gFillQC2Way, 1404, 1},                             // "Both ways"
    {LabelStep::Text, &gFillTravellingRoute, 1157, 1},                    // "Traveling route: "
    {LabelStep::Text, &gSequinFillTravellingRoute, 3000, 1},              // "Travelling Route"
    {LabelStep::Text, &gEStitchLength, 2278, 1},                          // "Stitch Length"
    {LabelStep::Text, &gEStitchNumber, 2279, 1},                          // "Drop Anchor"
    {LabelStep::Text, &gTackDownECenterLengthPercentage, 3627, 1},        // "Center stitch length"
    {LabelStep::Text, &gAppliqueECenterLengthPercentage, 3628, 1},        // "Center stitch length"
    {LabelStep::Text, &gSteilWidth, 249, 1},                              // "Steil width: "
    {LabelStep::Text, &gSteilInsetPercentage, 1589, 1},                   // "Steil inset: "
    {LabelStep::Text, &gSteilAngle, 1699, 1},                             // "Steil angle: "
    {LabelStep::Text, &gSteilCappedDistance, 2850, 1},                    // "Steil Capped Overlap Distance"
    {LabelStep::Text, &gSteilMiteredDistance, 2851, 1},                   // "Steil Mitered Overlap Distance"
    {LabelStep::Text, &gSteilShortenDistance, 2852, 1},                   // "Steil Auto-Turn Distance"
    {LabelStep::Text, &gSteilCornerAngleTolerance, 2853, 1},              // "Steil Corner angle tolerance"
    {LabelStep::Text, &gSteilCornerTrigger1, 2854, 1},                    // "Steil Corner trigger 1"
    {LabelStep::Text, &gSteilCornerType1, 2855, 1},                       // "Steil Corner type 1"
    {LabelStep::Text, &gSteilCornerTrigger2, 2856, 1},                    // "Steil Corner trigger 2"
    {LabelStep::Text, &gSteilCornerType2, 2857, 1},                       // "Steil Corner type 2"
    {LabelStep::Text, &gSteilCornerType3, 2858, 1},                       // "Steil Corner type 3"
    {LabelStep::Text, &gBoringColumnWidth, 3735, 1},                      // "Column width:"
    {LabelStep::Text, &gBoringDensity, 3736, 1},                          // "Density:"
    {LabelStep::Text, &gBoringRunLength, 3738, 1},                        // "Run length:"
    {LabelStep::Text, &gBoringRunInset, 3739, 1},                         // "Run offset:"
    {LabelStep::Text, &gBoringCutLength, 3740, 1},                        // "Cut length:"
    {LabelStep::Text, &gBoringLineEndSpace, 3741, 1},                     // "Line end space:"
    {LabelStep::Text, &gBoringCutType, 3742, 1},                          // "Cut type:"
    {LabelStep::Text, &gBoringEllipseCutLinePattern, 3743, 1},            // "Circle cut line pattern:"
    {LabelStep::Text, &gBoringTriangleCutLinePattern, 3814, 1},           // "Triangle cut line pattern:"
    {LabelStep::Text, &gBoringSquareCutLinePattern, 3815, 1},             // "Square cut line pattern:"
    {LabelStep::Text, &gBoringNumberOfRollups, 3744, 1},                  // "Number of rollups:"
    {LabelStep::Text, &gBoringRollupOffset, 3769, 1},                     // "Rollup offset:"
    {LabelStep::Text, &gBoringRunRepeat, 3809, 1},                        // "Run repeats:"
    {LabelStep::Text, &gBoringPatternType, 3813, 1},                      // "Pattern type:"
    {LabelStep::Text, &gSteilCornerDisTolerance, 3629, 1},                // "Corner distance tolerance:"
    {LabelStep::Text, &gTatamiCornerAngleTolerance, 3630, 1},             // "Angle tolerance:"
    {LabelStep::Text, &gTatamiCornerDisTolerance, 3631, 1},               // "Distance tolerance:"
    {LabelStep::Text, &gCarveTilePattern, 333, 1},                        // "Pattern:"
    {LabelStep::Text, &gCarveNonTilePattern, 330, 1},                     // "Pattern:"
    {LabelStep::Text, &gCarveCompositePattern, 333, 1},                   // "Pattern:"
    {LabelStep::Text, &gCarveHorOffset, 282, 1},                          // "Horizontal translation: "
    {LabelStep::Text, &gCarveVerOffset, 287, 1},                          // "Vertical translation: "
    {LabelStep::Text, &gIsCarveQC, 1036, 1},                              // "Carving quality control:"
    {LabelStep::Text, &gTransformType, 291, 1},                           // "Transformation type: "
    {LabelStep::Text, &gCarveXScale, 294, 1},                             // "Scale in X: "
    {LabelStep::Text, &gCarveYScale, 299, 1},                             // "Scale in Y: "
    {LabelStep::Text, &gCarveAngle, 300, 1},                              // "Rotation angle: "
    {LabelStep::Text, &gCarveHorShear, 303, 1},                           // "Horizontal shear: "
    {LabelStep::Text, &gCarveVerShear, 307, 1},                           // "Vertical shear: "
    {LabelStep::Text, &gIsBoundaryCarved, 354, 1},                        // "Carved Boundary:"
    {LabelStep::Text, &gIsCarvable, 1939, 1},                             // "Activate Carving:"
    {LabelStep::Text, &gProgFillPatStitchLength, 1091, 1},                // "Stitch length: "
    {LabelStep::Text, &gProgFillPatSizeX, 1094, 1},                       // "Size in X:"
    {LabelStep::Text, &gProgFillPatSizeY, 1095, 1},                       // "Size in Y:"
    {LabelStep::Text, &gProgFillPatFitBox, 1582, 1},                      // "Fit Box"
    {LabelStep::Text, &gProgrammedPattern, 1065, 0},                      // "Pattern:"
    {LabelStep::Text, &gMorphingType, 2169, 1},                           // "Morphing Type"
    {LabelStep::Text, &gProgHorzArrange, 4191, 1},                        // "H-Arrange"
    {LabelStep::Text, &gProgVertArrange, 4192, 1},                        // "V-Arrange"
    {LabelStep::Text, &gReverseProPattern, 4102, 1},                      // "Uniform"
    {LabelStep::Text, &gWaveNumber, 2109, 1},                             // "Wave Number"
    {LabelStep::Text, &gWaveStcLength, 2110, 1},                          // "Stitch Length"
    {LabelStep::Text, &gWaveMinStcLength, 2110, 1},                       // "Stitch Length"
    {LabelStep::Text, &gWaveChordGap, 2112, 1},                           // "Chord Gap Distance"
    {LabelStep::Text, &gWaveStcLengthProfile, 2142, 1},                   // "Stitch Length Profile"
    {LabelStep::Text, &gFractalFillType, 4210, 1},                        // "Type:"
    {LabelStep::Text, &gFractalDensity, 3080, 1},                         // "Density:"
    {LabelStep::Text, &gFractalStcLength, 3081, 1},                       // "Stitch Length:"
    {LabelStep::Text, &gFractalMinStcLength, 3082, 1},                    // "Min Stitch Length:"
    {LabelStep::Text, &gFractalChordGap, 3083, 1},                        // "Chord Gap"
    {LabelStep::Text, &gFractalRandomFactor, 3084, 1},                    // "Random Factor"
    {LabelStep::Text, &gCarveType, 2131, 1},                              // "Carve Type"
    {LabelStep::Text, &gTatamiIsRelativeGrid, 2113, 1},                   // "Relative Grid"
    {LabelStep::Text, &gFillIsRelativeGrid, 2113, 1},                     // "Relative Grid"
    {LabelStep::Text, &gUniformFillDirection, 2964, 1},                   // "Line Direction"
    {LabelStep::Text, &gOneDirectionFill, 3100, 1},                       // "Fill Direction"
    {LabelStep::Text, &gEdgeConnection, 2997, 1},                         // "Edge Connection"
    {LabelStep::Text, &gAutoAdjustLineSpacing, 3105, 1},                  // "Auto Adjust Line spacing"
    {LabelStep::Text, &gAutoFitToShape, 3171, 1},                         // "Fit To Shape"
    {LabelStep::Text, &gRhinestoneAutoFitToShape, 3709, 1},               // "Fit To Shape:"
    {LabelStep::Text, &gLengthOfRunStc, 1212, 1},                         // "Stitch length: "
    {LabelStep::Text, &gNoTackDown, 1215, 1},                             // "Tack down"
    {LabelStep::Text, &gStopCommand, 1256, 1},                            // "Add Stop after tack down"
    {LabelStep::Text, &gTackDownInset, 1218, 1},                          // "Tack down inset: "
    {LabelStep::Text, &gNewSteilWidth, 1221, 1},                          // "Applique width: "
    {LabelStep::Text, &gNewSteilDensity, 1224, 1},                        // "Density:"
    {LabelStep::Text, &gInsetPercentage, 1227, 1},                        // "Inset percentage: "
    {LabelStep::Text, &gForceStitch, 1515, 1},                            // "Force Run stitch:"
    {LabelStep::Text, &gAppliqueBeanStitch, 1608, 1},                     // "Bean stitch: "
    {LabelStep::Text, &gAppliqueFrameOut, 1711, 1},                       // "Frame Out"
    {LabelStep::Text, &gAppliqueFrameOutDistance, 1925, 1},               // "Frame Out distance:"
    {LabelStep::Text, &gAppliqueZigZagTD, 1714, 1},                       // "Zig Zag Tack Down"
    {LabelStep::Text, &gStartStop, 204, 1},                               // "Start/Stop at: "
    {LabelStep::Text, &gSegmentColor, 1263, 1},                           // "Needle number:"
    {LabelStep::Text, &gSymbol, 2029, 1},                                 // "Symbol:"
    {LabelStep::Text, &gMergeFile, 309, 1},                               // "Merge: "
    {LabelStep::Text, &gFillDensityOffset, 1585, 1},                      // "Density offset:"
    {LabelStep::Text, &gIsContourStitch, 1546, 1},                        // "Contour stitch: "
    {LabelStep::Text, &gContourStitchDensity, 1549, 1},                   // "Line spacing: "
    {LabelStep::Text, &gIsStitchLengthOverridden, 1651, 1},               // "Override stitch length:"
    {LabelStep::Text, &gOverriddenStitchLength, 1654, 1},                 // "Stitch length:"
    {LabelStep::Text, &gTatamiIsStitchLengthOverridden, 1651, 1},         // "Override stitch length:"
    {LabelStep::Text, &gTatamiOverriddenStitchLength, 1654, 1},           // "Stitch length:"
    {LabelStep::Text, &gRotateAngle, 1739, 1},                            // "Rotation angle"
    {LabelStep::Text, &gContourShortStitchPercentage, 2135, 1},           // "Percentage"
    {LabelStep::Text, &gContourShortStitchEndType, 2136, 1},              // "End type"
    {LabelStep::Text, &gContourStitchDensityType, 2173, 1},               // "Density Type"
    {LabelStep::Text, &gGraduateRunLengthProfile, 2142, 1},               // "Stitch Length Profile"
    {LabelStep::Text, &gTatamiRepeatSatinNeedleAdjust, 2245, 1},          // "Needle adjust"
    {LabelStep::Text, &gComplexRepeatSatinNeedleAdjust, 2245, 1},         // "Needle adjust"
    {LabelStep::Text, &gStartRunThreshold, 2768, 1},                      // "Start/Stop Run Threshold"
    {LabelStep::Text, &gSegmentTrim, 2677, 1},                            // "Segment Trim"
    {LabelStep::Text, &gSegmentTrimThreshold, 2678, 1},                   // "Segment Trim Threshold"
    {LabelStep::Text, &gSegmentLockStitch, 2679, 1},                      // "Segment Lockstitch"
    {LabelStep::Text, &gSegmentLockStitchType, 2680, 1},                  // "Segment Lockstitch Type"
    {LabelStep::Text, &gContourFillSpacing, 2682, 1},                     // "Contour Spacing"
    {LabelStep::Text, &gConnectionIsTrimAt, 3553, 1},                     // "Connection Trim At:"
    {LabelStep::Text, &gConnectionTrimAtDistance, 3554, 1},               // "Connection Trim At Distance:"
    {LabelStep::Text, &gConnectionIsConnectByRun, 3555, 1},               // "Connect By Run:"
    {LabelStep::Text, &gConnectionMaxRunLength, 3556, 1},                 // "Connection Max Run Length:"
    {LabelStep::Text, &gConnectionLockStitch, 3557, 1},                   // "Connection Locks:"
    {LabelStep::Text, &gConnectionIsLockAroundTrims, 3558, 1},            // "Connection Lock Around Trims:"
    {LabelStep::Text, &gConnectionIsLockAroundColourChanges, 3559, 1},    // "Connection Lock Around Color Changes:"
    {LabelStep::Text, &gConnectionIsLockAroundStops, 3561, 1},            // "Connection Lock Around Stops:"
    {LabelStep::Text, &gAutomaticOverlap, 3817, 1},                       // "Automatic overlap"
    {LabelStep::Text, &gOverlapDistance, 3818, 1},                        // "Overlap distance:"
    {LabelStep::Text, &gIsGenerateUnderlayOnly, 3964, 1},                 // "Generate underlay only"
    {LabelStep::Text, &gClipMyStitches, 3908, 1},                         // "Clip stitches"
    {LabelStep::Text, &gClipStitchesBelow, 3909, 1},                      // "Clip stitches below"
    {LabelStep::Text, &gRemandOverlapDis, 3910, 1},                       // "Overlap distance:"
    {LabelStep::Text, &gTatamiRandomRange, 2691, 1},                      // "Satin Random Range:"
    {LabelStep::Text, &gTatamiRepeatSatin, 2692, 1},                      // "Repeat Satin:"
    {LabelStep::Text, &gTatamiRepeatBothSides, 3989, 1},                  // "Repeat both sides"
    {LabelStep::Text, &gComplexRepeatSatin, 2692, 1},                     // "Repeat Satin:"
    {LabelStep::Text, &gComplexRepeatBothSides, 3989, 1},                 // "Repeat both sides"
    {LabelStep::Text, &gRunRepeat, 2693, 1},                              // "Run Repeat:"
    {LabelStep::Text, &gRunRepeatOffset, 2694, 1},                        // "Repeat Offset:"
    {LabelStep::Text, &gRunRepeatSwing, 2695, 1},                         // "Repeat Swing:"
    {LabelStep::Text, &gBeanRepeat, 2808, 1},                             // "Bean Repeat"
    {LabelStep::Text, &gFillRandomRange, 2696, 1},                        // "Fill Random Range:"
    {LabelStep::Text, &gSatinSwirlCompression, 3050, 1},                  // "Swirl Compression"
    {LabelStep::Text, &gFillJaggedMinRange, 2697, 1},                     // "Fill Min. Jagged Range:"
    {LabelStep::Text, &gIsPullCompSideA, 2698, 1},                        // "Side A:"
    {LabelStep::Text, &gIsPullCompSideB, 2699, 1},                        // "Side B:"
    {LabelStep::Text, &gJaggingMinRange, 2700, 1},                        // "Satin Min. Jagged Range:"
    {LabelStep::Text, &gContourMinStitchLength, 2701, 1},                 // "Satin Min. Stitch Length:"
    {LabelStep::Text, &gProgFillPatOffset, 2702, 1},                      // "Pattern Offset:"
    {LabelStep::Text, &gProgFillPatSpacing, 3376, 1},                     // "Pattern Spacing"
    {LabelStep::Text, &gIsMatchFirstStitch, 3551, 1},                     // "Match First Stitch:"
    {LabelStep::Text, &gCarveWGap, 2703, 1},                              // "Horizontal Spacing:"
    {LabelStep::Text, &gCarveHGap, 2704, 1},                              // "Vertical Spacing:"
    {LabelStep::Text, &gCarveOffset, 2705, 1},                            // "Carved Tile Offset:"
    {LabelStep::Text, &gApplique, 2948, 1},                               // "Applique Border"
    {LabelStep::Text, &gAppliqueRun, 2706, 1},                            // "Run Positioning:"
    {LabelStep::Text, &gAppliqueRunStopType, 2707, 1},                    // "Run Stop Type:"
    {LabelStep::Text, &gAppliqueRunOffset, 2708, 1},                      // "Applique Run Offset:"
    {LabelStep::Text, &gAppliqueTackDownType, 2709, 1},                   // "Tack Down Type:"
    {LabelStep::Text, &gAppliqueTackDownOffset, 2710, 1},                 // "Tack Down Offset:"
    {LabelStep::Text, &gAppliqueTackDownWidth, 2711, 1},                  // "Tack Down Width:"
    {LabelStep::Text, &gAppliqueTackDownRepeats, 2712, 1},                // "Tack Down Repeats:"
    {LabelStep::Text, &gAppliqueTackDownStcLen, 2713, 1},                 // "Tack Down Stitch Length:"
    {LabelStep::Text, &gAppliqueTackDownDensity, 2714, 1},                // "Tack Down Density:"
    {LabelStep::Text, &gAppliqueTackDownStopType, 2715, 1},               // "Tack Down Stop Type:"
    {LabelStep::Text, &gAppliqueTackDownFrameOutDistance, 2716, 1},       // "Frame Out Distance:"
    {LabelStep::Text, &gAppliqueType, 2717, 1},                           // "Border Type:"
    {LabelStep::Text, &gAppliquePattern, 2718, 1},                        // "Border Pattern:"
    {LabelStep::Text, &gAppliqueOffset, 2719, 1},                         // "Border Offset:"
    {LabelStep::Text, &gAppliqueRepeats, 2720, 1},                        // "Border Repeats:"
    {LabelStep::Text, &gAppliqueStcLen, 2721, 1},                         // "Border Stitch Length:"
    {LabelStep::Text, &gAppliqueCornerType, 2722, 1},                     // "Border Corners:"
    {LabelStep::Text, &gDesignStartCommand, 2898, 1},                     // "Design Starting State"
    {LabelStep::Text, &gDesignStartCommandHeight, 2899, 1},               // "Design Starting Needle Height"
    {LabelStep::Text, &gChenilleHeight, 3037, 1},                         // "Height:"
    {LabelStep::Text, &gSatinAutoSwirlCompression, 3054, 1},              // "Auto Swirl Compression"
    {LabelStep::Text, &gLaserCutWkArea, 3616, 1},                         // "Work Area"
    {LabelStep::Text, &gLaserCutDelay, 3913, 1},                          // "Delay"
    {LabelStep::Text, &gLaserCutRepeat, 3371, 1},                         // "Repeat"
    {LabelStep::Text, &gLaserCutHeight, 3372, 1},                         // "Height"
    {LabelStep::Text, &gLaserCutVelocity, 3373, 1},                       // "Velocity"
    {LabelStep::Text, &gLaserCutPower, 3374, 1},                          // "Power"
    {LabelStep::Text, &gLaserCutMinimum, 3375, 1},                        // "Minimum Cut Length"
    {LabelStep::Text, &gLaserPlaceStop, 3819, 1},                         // "Place Stop:"
    {LabelStep::Text, &gLaserSegDoNotSplit, 3914, 1},                     // "Do Not Split"
    {LabelStep::Text, &gIsRasterConnection, 3406, 1},                     // "Raster Connection"
    {LabelStep::Text, &gIsBidirectionalRaster, 3407, 1},                  // "Bi-directional Raster"
    {LabelStep::Text, &gIsCutContour, 3408, 1},                           // "Outline Contour"
    {LabelStep::Text, &gRasterDistance, 3409, 1},                         // "Raster Distance"
    {LabelStep::Text, &gRasterAngle, 3410, 1},                            // "Raster Angle"
    {LabelStep::Text, &gLaserBitmapName, 3429, 1},                        // "Laser Bitmap"
    {LabelStep::Text, &gLaserBitmapDPIX, 3433, 1},                        // "Laser DPI X"
    {LabelStep::Text, &gLaserBitmapDPIY, 3434, 1},                        // "Laser DPI Y"
    {LabelStep::Text, &gLaserBitmapWhitePower, 3435, 1},                  // "Power White"
    {LabelStep::Text, &gLaserBitmapBlackPower, 3436, 1},                  // "Power Black"
    {LabelStep::Text, &gLaserIsExportRaster, 4035, 1},                    // "Vectorize"
    {LabelStep::Text, &gLaserRasterDPI, 4036, 1},                         // "Raster DPI"
    {LabelStep::Text, &gContourSewOrder, 3533, 1},                        // "Sew order"
    {LabelStep::Text, &gContourStcLength, 3534, 1},                       // "Stitch length"
    {LabelStep::Text, &gContourInsetA, 3535, 1},                          // "Inset A"
    {LabelStep::Text, &gContourInsetB, 3536, 1},                          // "Inset B"
    {LabelStep::Text, &gContourDropRunStcType, 3537, 1},                  // "Drop run stitch type"
    {LabelStep::Text, &gUnderlayContourChordGap, 3538, 1},                // "Chord gap"
    {LabelStep::Text, &gContourRepeats, 3539, 1},                         // "Repeats"
    {LabelStep::Text, &gContourMinStcLength, 3545, 1},                    // "Min Stitch Length"
    {LabelStep::Text, &gParallelSewOrder, 3533, 1},                       // "Sew order"
    {LabelStep::Text, &gParallelStcLength, 3534, 1},                      // "Stitch length"
    {LabelStep::Text, &gParallelInsetA, 3535, 1},                         // "Inset A"
    {LabelStep::Text, &gParallelPatternType, 3540, 1},                    // "Pattern type"
    {LabelStep::Text, &gParallelDensity, 3541, 1},                        // "Density"
    {LabelStep::Text, &gParallelAngle, 3542, 1},                          // "Angle"
    {LabelStep::Text, &gFillParallelConnEnd, 3543, 1},                    // "Connection end"
    {LabelStep::Text, &gTatamiParallelConnEnd, 3543, 1},                  // "Connection end"
    {LabelStep::Text, &gOverrideParallelPattern, 3733, 1},                // "Override Parallel Pattern"
    {LabelStep::Text, &gZigZagSewOrder, 3533, 1},                         // "Sew order"
    {LabelStep::Text, &gZigZagStcLength, 3534, 1},                        // "Stitch length"
    {LabelStep::Text, &gZigZagInsetA, 3535, 1},                           // "Inset A"
    {LabelStep::Text, &gZigZagPatternType, 3540, 1},                      // "Pattern type"
    {LabelStep::Text, &gZigZagDensity, 3541, 1},                          // "Density"
    {LabelStep::Text, &gZigZagAngle, 3542, 1},                            // "Angle"
    {LabelStep::Text, &gOverrideZigZagPattern, 3734, 1},                  // "Override ZigZag Pattern"
    {LabelStep::Text, &gPerpendicularSewOrder, 3533, 1},                  // "Sew order"
    {LabelStep::Text, &gPerpendicularStcLength, 3534, 1},                 // "Stitch length"
    {LabelStep::Text, &gPerpendicularInsetA, 3535, 1},                    // "Inset A"
    {LabelStep::Text, &gPerpendicularDensity, 3541, 1},                   // "Density"
    {LabelStep::Text, &gPerpendicularConnEnd, 3543, 1},                   // "Connection end"
    {LabelStep::Text, &gPerpendicularDropRunStcType, 3537, 1},            // "Drop run stitch type"
    {LabelStep::Text, &gPerpendicularChordGap, 3538, 1},                  // "Chord gap"
    {LabelStep::Text, &gPerpendicularNrLines, 3544, 1},                   // "Number of lines"
    {LabelStep::Text, &gPerpendicularMinStcLength, 3545, 1},              // "Min Stitch Length"
    {LabelStep::Text, &gLatticeSewOrder, 3533, 1},                        // "Sew order"
    {LabelStep::Text, &gLatticeStcLength, 3534, 1},                       // "Stitch length"
    {LabelStep::Text, &gLatticeInsetA, 3535, 1},                          // "Inset A"
    {LabelStep::Text, &gLatticeDensity, 3541, 1},                         // "Density"
    {LabelStep::Text, &gLatticeConnEnd, 3543, 1},                         // "Connection end"
    {LabelStep::Text, &gLatticeAngles, 3523, 1},                          // "Angles"
    {LabelStep::Text, &gLatticeBothLattice, 3524, 1},                     // "Both Lattice"
    {LabelStep::Text, &gUseDefaultSequence, 3546, 1},                     // "Use Default Sequence"
    {LabelStep::Text, &gStitchSequinIsUsePattern, 4022, 1},               // "Use sequin pattern:"
    {LabelStep::Text, &gStitchSequinPattern, 3881, 1},                    // "Sequin pattern:"
    {LabelStep::Text, &gStitchSequinSize, 2102, 1},                       // "Size"
    {LabelStep::Text, &gStitchSequin2Size, 3883, 1},                      // "Sequin 2 size:"
    {LabelStep::Text, &gStitchSequinHoleSize, 3580, 1},                   // "Sequin Hole Size"
    {LabelStep::Text, &gStitchSequin2HoleSize, 3884, 1},                  // "Sequin 2 hole size:"
    {LabelStep::Text, &gStitchSequinShape, 3547, 1},                      // "Sequin Shape:"
    {LabelStep::Text, &gStitchSequin2Shape, 3890, 1},                     // "Sequin 2 shape:"
    {LabelStep::Text, &gStitchSequinColor, 1263, 1},                      // "Needle number:"
    {LabelStep::Text, &gStitchSequin2Color, 3889, 1},                     // "Sequin 2 needle number:"
    {LabelStep::Text, &gLaserCutRunCornerCompensation, 3999, 1},          // "Corner Compensation:"
    {LabelStep::Text, &gLaserCutRunPattern, 4063, 1},                     // "Pattern No:"
    {LabelStep::Text, &gLaserCutRunEffectiveAngle, 4001, 1},              // "Effective Angle:"
    {LabelStep::Text, &gLaserCutRunOvershootJump, 4002, 1},               // "Jump for Overshoot:"
    {LabelStep::Text, &gLaserCutRunStartEndJump, 4082, 1},                // "Start/End Adjustment"
    {LabelStep::Text, &gLaserCutRunStartEndJumpLength, 4083, 1},          // "Length:"
};

// Every choice list the program names: value and text number in the order
// given (not always ascending; a value left out keeps no text), then what the
// views show of it. gCommandData has no text for 27, and the start and stop
// commands choose among its values.
const ChoiceStep kChoiceSteps[] = {
    {ChoiceStep::Texts,
     &gBeforeAfterFillTypeData,
     nullptr,
     {{0, 2190}, {1, 2627}, {2, 66}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gChenilleFillTypeData,
     nullptr,
     {{0, 2903}, {1, 2904}, {2, 66}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts, &gInsertExtraStops, nullptr, {{0, 64}, {1, 65}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts, &gMossTypeData, nullptr, {{0, 1487}, {1, 1488}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts,
     &gMossCycleTypeData,
     nullptr,
     {{0, 1489}, {1, 1490}, {2, 1491}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gUnderlayZigZagTypeData,
     nullptr,
     {{1, 1509}, {0, 66}, {2, 1510}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gUnderlayData,
     nullptr,
     {{0, 66}, {1, 67}, {2, 68}, {3, 69}, {4, 1475}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gCascadeFillRepeatData,
     nullptr,
     {{0, 1993}, {1, 1994}, {2, 1995}, {3, 1996}, {4, 1997}, {5, 1500}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gCascadeFillBeanRepeatData,
     nullptr,
     {{0, 1993}, {1, 1994}, {2, 1995}, {3, 1996}, {4, 1997}, {5, 2809}, {6, 2810}, {7, 2811}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gCascadeFillStyleData,
     nullptr,
     {{0, 2859}, {1, 71}, {2, 72}, {3, 1450}, {4, 1451}, {5, 1452}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts, &gCascadeFillDropStitchData, nullptr, {{0, 66}, {1, 1992}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts,
     &gCascadeFillRandomStyleData,
     nullptr,
     {{0, 66}, {1, 4240}, {2, 4236}, {3, 69}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts, &gOldRunStyleData, nullptr, {{0, 70}, {1, 71}, {2, 72}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts,
     &gRunStyleData,
     nullptr,
     {{0, 70}, {1, 71}, {2, 72}, {3, 1450}, {4, 1451}, {5, 1452}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gRunDropStitchData,
     nullptr,
     {{0, 1991}, {1, 66}, {2, 1992}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts, &gMossDropStitchData, nullptr, {{0, 1991}, {1, 66}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts, &gChainDropStitchData, nullptr, {{0, 1991}, {1, 66}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts,
     &gRepeatData,
     nullptr,
     {{0, 1993}, {1, 1994}, {2, 1995}, {3, 1996}, {4, 1997}, {5, 1500}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gBeanRepeatData,
     nullptr,
     {{0, 1993}, {1, 1994}, {2, 1995}, {3, 1996}, {4, 1997}, {5, 2809}, {6, 2810}, {7, 2811}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gGraduateRunLengthProfileData,
     nullptr,
     {{0, 2137}, {1, 2140}, {2, 2141}, {3, 2138}, {4, 2139}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gContourShortStitchEndTypeData,
     nullptr,
     {{0, 2143}, {1, 2144}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gContourStitchDensityTypeData,
     nullptr,
     {{0, 2174}, {1, 2175}, {2, 2176}, {3, 4023}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gTamblinTensionData,
     nullptr,
     {{0, 66}, {1, 2204}, {2, 2200}, {3, 2201}, {4, 2202}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gCommandData,
     nullptr,
     {{0, 73},    {1, 74},    {2, 75},    {3, 76},    {4, 77},    {24, 3965}, {5, 143},
      {6, 142},   {7, 80},    {8, 82},    {9, 81},    {10, 83},   {11, 84},   {12, 85},
      {13, 532},  {14, 1854}, {15, 3966}, {16, 2751}, {17, 2752}, {18, 3517}, {19, 2753},
      {20, 2754}, {21, 2200}, {22, 2201}, {23, 2202}, {25, 2755}, {26, 2756}, {28, 3855}},
     -1,
     15109,
     "CommandMenu",
     1000,
     {2232, 2230},
     -1},
    {ChoiceStep::Texts,
     &gRotateAngleData,
     nullptr,
     {{0, 1742}, {1, 1743}, {2, 1744}, {3, 1745}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gStartStopData,
     nullptr,
     {{0, 86},
      {1, 87},
      {2, 89},
      {3, 88},
      {4, 90},
      {5, 2212},
      {6, 2616},
      {7, 2617},
      {8, 2618},
      {9, 2619},
      {10, 2620},
      {11, 2621},
      {12, 2622},
      {13, 2623}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gJustifyData,
     nullptr,
     {{0, 1470}, {1, 1471}, {2, 1472}, {3, 1473}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gBranchingUnderlayLayoutData,
     nullptr,
     {{0, 3484}, {1, 3485}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gFillTypeData,
     nullptr,
     {{0, 1474}, {1, 1479}, {2, 1475}, {3, 1476}, {4, 1478}, {5, 2056}, {6, 2959}, {7, 3690}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     6},
    {ChoiceStep::SegmentColors, nullptr, nullptr, {}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts, &gSewOrderData, nullptr, {{0, 1949}, {1, 1950}, {2, 1951}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::EmbroideryFonts, nullptr, nullptr, {}, -1, -1, nullptr, -1, {-1, -1}, -1},
    // The envelope geometry knows four shapes (none, arch, wave, circle), so the
    // list keeps their texts; it shows pictures only.
    {ChoiceStep::Texts, &gEnvelopeData, nullptr, {}, 0, 15101, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts, &gGTextJustifyData, nullptr, {}, 0, 15100, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts, &gGTextPositionData, nullptr, {}, 0, 15110, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts, &gGTextBaseCurveTypeData, nullptr, {}, 0, 15111, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts, &gQTJustifyData, nullptr, {}, 0, 15100, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts, &gQNJustifyData, nullptr, {}, 0, 15100, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts, &gTrimTypeData, nullptr, {{0, 73}, {1, 1458}, {2, 1459}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts,
     &gBranchTrimTypeData,
     nullptr,
     {{0, 4025}, {1, 4026}, {2, 4027}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gConnectionTypeData,
     nullptr,
     {{0, 1457}, {1, 1460}, {2, 2240}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gTextOutlineTypeData,
     nullptr,
     {{0, 3076}, {1, 3077}, {2, 3078}, {3, 3149}, {4, 3150}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts, &gTextOutlineSewOrderData, nullptr, {{0, 3572}, {1, 3573}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts, &gTextOutlineSequenceData, nullptr, {{0, 3595}, {1, 3596}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts, &gTextLetterSequenceData, nullptr, {{1, 3572}, {0, 3597}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts,
     &gCornerData,
     nullptr,
     {{0, 1768}, {1, 1769}, {3, 1771}, {2, 1770}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gSnapOptionData,
     nullptr,
     {{0, 4106}, {1, 4107}, {2, 4108}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts, &gStitchTypeData, nullptr, {{0, 1772}, {1, 1773}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts, &gSatinOrTatamiData, nullptr, {{0, 594}, {1, 591}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts,
     &gJaggedData,
     nullptr,
     {{0, 66}, {1, 1467}, {2, 1468}, {3, 1469}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gFillJaggedEdgeData,
     nullptr,
     {{0, 66}, {1, 1467}, {2, 1468}, {3, 1469}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts, &gLockData, nullptr, {{0, 2747}, {1, 2749}, {2, 2748}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts,
     &gBranchLockData,
     nullptr,
     {{0, 2747}, {1, 2749}, {2, 2748}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gBorderData,
     nullptr,
     {{0, 66}, {1, 1463}, {2, 1464}, {3, 1465}, {4, 1466}},
     1,
     15105,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts, &gSewOrder2ColData, nullptr, {{0, 2822}, {1, 2823}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts,
     &gFillPatternTypeData,
     nullptr,
     {{0, 1484}, {1, 1485}, {2, 1486}, {3, 1983}, {4, 3079}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts, &gSequinFillTypeData, nullptr, {{0, 1484}, {1, 1983}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts, &gSequinFillLineTypeData, nullptr, {{0, 3098}, {1, 3099}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts, &gRhinestoneFillTypeData, nullptr, {{0, 1484}, {1, 1983}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts,
     &gRhinestoneFillLineTypeData,
     nullptr,
     {{0, 3098}, {1, 3099}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gTatamiPatternTypeData,
     nullptr,
     {{0, 1484}, {1, 1485}, {2, 3049}, {3, 3051}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts, &gDogstitchStitchTypeData, nullptr, {{0, 1484}, {1, 4177}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts,
     &gDogstitchPatternTypeData,
     nullptr,
     {{0, 4186}, {1, 4187}, {2, 4188}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gDogstitchWaveJagStyleData,
     nullptr,
     {{0, 4183}, {1, 4184}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gTatamiCarveTypeData,
     nullptr,
     {{0, 2132}, {1, 2133}, {2, 2134}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gTransformTypeData,
     nullptr,
     {{0, 66}, {1, 1480}, {2, 1481}, {3, 1482}, {4, 1483}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts, &gNoYesData, nullptr, {{0, 65}, {1, 64}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts,
     &gTatamiShortStitchStyleData,
     nullptr,
     {{0, 66}, {1, 3480}, {2, 3481}, {3, 2859}, {4, 1935}, {5, 2787}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gTatamiAutoDensityStyleData,
     nullptr,
     {{0, 66}, {1, 1492}, {2, 1493}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gTatamiConnectionEndData,
     nullptr,
     {{0, 1496}, {1, 1497}, {2, 1498}, {3, 1499}, {4, 2277}, {5, 4144}},
     1,
     15103,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts, &gSatinReturnStitchStyleData, nullptr, {{0, 155}, {1, 72}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts, &gTravellingRouteData, nullptr, {{0, 1574}, {1, 1575}}, 1, 15106, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts,
     &gUniformFillDirectionData,
     nullptr,
     {{0, 3103}, {1, 3104}},
     1,
     15113,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts, &gOneDirectionFillData, nullptr, {{0, 3101}, {1, 3102}}, 1, 15112, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts,
     &gTatamiCornerShapeTypeData,
     nullptr,
     {{0, 1667}, {1, 1668}, {2, 1669}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gTatamiAutoCornerTypeData,
     nullptr,
     {{0, 66}, {1, 2859}, {2, 2004}, {3, 2787}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gFillShortStitchStyleData,
     nullptr,
     {{0, 66}, {1, 1492}, {2, 1493}, {3, 1494}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gFillAutoDensityStyleData,
     nullptr,
     {{0, 66}, {1, 1492}, {2, 1493}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gFillConnectionEndData,
     nullptr,
     {{0, 1497}, {1, 1498}, {2, 2277}, {3, 1496}, {5, 4144}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts, &gFillReturnStitchStyleData, nullptr, {{0, 155}, {1, 72}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts,
     &gDensityProfileData,
     nullptr,
     {{0, 66}, {1, 1453}, {2, 1454}, {3, 1455}, {4, 1456}},
     1,
     15104,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gFillQualityControlTypeData,
     nullptr,
     {{0, 66}, {1, 1500}, {2, 1501}, {3, 1502}, {4, 1503}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts, &gLockStitchData, nullptr, {{0, 66}, {1, 1511}, {2, 2763}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::LockStitches,
     nullptr,
     &gLockStitchStartData,
     {{0, 66}, {1, 1511}, {2, 2763}, {3, 4037}, {4, 4038}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::LockStitches,
     nullptr,
     &gLockStitchEndData,
     {{0, 66}, {1, 1511}, {2, 2763}, {3, 4037}, {4, 4038}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gPullCompTypeData,
     nullptr,
     {{0, 66}, {2, 1520}, {1, 1519}, {3, 1521}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gPushCompTypeData,
     nullptr,
     {{0, 66}, {1, 3622}, {2, 3623}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gSequinStyleData,
     nullptr,
     {{0, 2085},
      {1, 2086},
      {2, 2087},
      {3, 2088},
      {4, 2089},
      {5, 2090},
      {6, 2091},
      {7, 2092},
      {8, 2093},
      {9, 2094},
      {10, 2095},
      {11, 2096},
      {12, 2224},
      {13, 2225},
      {14, 3515},
      {15, 3516},
      {16, 3716},
      {17, 3717}},
     1,
     15107,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gSequinFitToLineTypeData,
     nullptr,
     {{0, 2097}, {1, 2098}, {2, 2099}, {3, 3584}, {4, 4110}},
     1,
     15108,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts, &gRhinestoneEndsTypeData, nullptr, {{0, 3822}, {1, 3823}}, 1, 15115, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts,
     &gRhinestoneFitToLineTypeData,
     nullptr,
     {{0, 3694}, {1, 3672}, {2, 3695}, {4, 3824}, {5, 3825}, {3, 3681}},
     1,
     15114,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gRhinestoneUniformFillDirectionData,
     nullptr,
     {{0, 3103}, {1, 3104}},
     1,
     15113,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts, &gSequinTypeData, nullptr, {{0, 2859}, {1, 3606}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts, &gSequinDirectionData, nullptr, {{0, 3607}, {1, 3608}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts,
     &gSequinShowSettingsData,
     nullptr,
     {{0, 3892}, {1, 3893}},
     -1,
     15120,
     "SequinShowSettings",
     1000,
     {3892, 3893},
     -1},
    {ChoiceStep::Texts, &gMorphingTypeData, nullptr, {{0, 2170}, {1, 2171}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts,
     &gProgArrangeData,
     nullptr,
     {{0, 4193}, {1, 4194}, {2, 4195}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts, &gFractalFillTypeData, nullptr, {{0, 4211}, {1, 4212}}, -1, -1, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts, &gBoringCutTypeData, nullptr, {{0, 3745}, {1, 3746}}, 1, 15116, nullptr, -1, {-1, -1}, -1},
    {ChoiceStep::Texts,
     &gSteilCornerTypeData1,
     nullptr,
     {{0, 1505}, {1, 1506}, {2, 1508}, {3, 1507}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gSteilCornerTypeData2,
     nullptr,
     {{0, 1505}, {1, 1506}, {2, 1508}, {3, 1507}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gSteilCornerTypeData3,
     nullptr,
     {{0, 1505}, {1, 1506}, {2, 1508}, {3, 1507}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gDesignStartCommandData,
     nullptr,
     {{0, 2897}, {1, 155}, {2, 2190}, {3, 2627}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gAppliqueTypeData,
     nullptr,
     {{0, 2949}, {1, 2951}, {2, 2945}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gAppliqueTackDownTypeData,
     nullptr,
     {{0, 2950}, {1, 2946}, {2, 2951}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gAppliqueStopCmdData,
     nullptr,
     {{0, 2952}, {1, 2947}, {2, 2953}, {3, 3402}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gAppliqueCornerTypeData,
     nullptr,
     {{0, 66}, {1, 1492}, {2, 1493}, {3, 1494}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gUnderlaySewOrderData,
     nullptr,
     {{1, 3525}, {2, 3526}, {3, 3527}, {4, 3528}, {5, 3529}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gConnectionLockStitchData,
     nullptr,
     {{0, 2747}, {1, 3560}, {2, 2748}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gChainMossSewOrderOptionsData,
     nullptr,
     {{0, 3652}, {1, 3653}, {2, 3654}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gChenilleClipMyStitchesTypeData,
     nullptr,
     {{0, 4076}, {1, 4077}, {2, 4084}},
     -1,
     -1,
     nullptr,
     -1,
     {-1, -1},
     -1},
    {ChoiceStep::Texts,
     &gLaserStopData,
     nullptr,
     {{0, 85}, {1, 2234}},
     -1,
     40022,
     "LaserStopMenu",
     40000,
     {2232, 2230},
     -1},
};
}  // namespace

void applyChoiceSteps(const ChoiceStep* steps, std::size_t count) {
    PStringResManager* res = getStringResManager();
    for (std::size_t i = 0; i < count; ++i) {
        const ChoiceStep& s = steps[i];
        switch (s.kind) {
        case ChoiceStep::Texts: {
            const PSettingChoices* list = s.list;
            if (!list) break;
            for (const ChoiceStep::ValueText& t : s.texts) list->setString(t.value, res->get(t.textId));
            if (s.useStrings >= 0) list->setUseStrings(s.useStrings);
            if (s.images >= 0) list->setImagesResID(static_cast<unsigned>(s.images));
            if (s.menu) list->setMenuString(s.menu);
            if (s.menuBase >= 0) list->setMenuIDBase(s.menuBase);
            for (int which = 0; which < 2; ++which)
                if (s.tooltips[which] >= 0) list->setTooltipID(which, static_cast<unsigned>(s.tooltips[which]));
            if (s.initial >= 0) list->setInitialValue(s.initial);
            break;
        }
        case ChoiceStep::LockStitches:
            if (!s.lockStitches) break;
            for (const ChoiceStep::ValueText& t : s.texts)
                if (t.value >= 0 && t.value < s.lockStitches->length()) (*s.lockStitches)[t.value] = res->get(t.textId);
            break;
        case ChoiceStep::SegmentColors:
            gSegmentColorData.setText(PString());
            gSegmentColorData.removeSegmentColor(0);
            gSegmentColorData.setSegmentColor(9);
            break;
        case ChoiceStep::EmbroideryFonts: initEmbFontData(); break;
        }
    }
}

int initSettingChoices() {
    applyChoiceSteps(kChoiceSteps, std::size(kChoiceSteps));
    return 0;
}

void applyLabel(PLabel* label, int textId, int display) {
    if (!label) return;
    label->setLabel(getStringResManager()->get(textId));
    label->setDisplayLabel(display);
}

void applyFontLabel(PLabel* label, int textId, unsigned fontKinds) {
    if (!label) return;
    label->setLabel(getStringResManager()->get(textId));
    if (auto* font = dynamic_cast<PFontComboLabel*>(label)) font->setFontType(static_cast<int>(fontKinds));
}

void applyLabelShortText(PLabel* label, int textId) {
    if (!label) return;
    label->setShortLabel(getStringResManager()->get(textId));
}

void applyLabelSteps(const LabelStep* steps, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const LabelStep& s = steps[i];
        switch (s.kind) {
        case LabelStep::Text: applyLabel(s.label, s.textId, static_cast<int>(s.extra)); break;
        case LabelStep::Font: applyFontLabel(s.label, s.textId, s.extra); break;
        case LabelStep::ShortText: applyLabelShortText(s.label, s.textId); break;
        }
    }
}

int initSettingLabels() {
    applyLabelSteps(kLabelSteps, std::size(kLabelSteps));
    return 0;
}
