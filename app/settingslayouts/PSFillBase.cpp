/*
 * Sets up the page of template 53 and binds its controls to the fields that derived pages use.
 * Control passes from the base class's set-up through the error check to createLayoutControls,
 * whose result is then looked up once per field. The control numbers are the only link between the
 * template and the fields, and they often run out of step with the order of the lines.
 */
#include "settingslayouts/PSFillBase.h"
#include "corvane/PCustomConnectionEndCombo.h"
#include "corvane/PFillPatCombo.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

// The template number appears again in setupWindow, and the two have to change together so that
// the window and its controls belong to one template.
PSFillBase::PSFillBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(53)) {}

PSFillBase::~PSFillBase() {
    // Clearing the fields frees nothing. It runs after a derived page's destructor and before the
    // base class's, so the derived page can still use the controls while it shuts down.
    fillPatternTypeLabel = nullptr;
    fillPatternTypeCombo = nullptr;
    densityLabel = nullptr;
    densityEdit = nullptr;
    patternLabel = nullptr;
    patternCombo = nullptr;
    randomRangeLabel = nullptr;
    randomRangeEdit = nullptr;
    connectionEndLabel = nullptr;
    connectionEndCombo = nullptr;
    chiselDistanceLabel = nullptr;
    chiselDistanceEdit = nullptr;
    customConnectionEndLabel = nullptr;
    customConnectionEndCombo = nullptr;
    stitchAngleLabel = nullptr;
    stitchAngleEdit = nullptr;
    connectionEndStretchBox = nullptr;
    noneRadio = nullptr;
    percentageRadio = nullptr;
    xLabel = nullptr;
    xEdit = nullptr;
    yLabel = nullptr;
    yEdit = nullptr;
    absoluteRadio = nullptr;
    xLabel4717 = nullptr;
    xEdit4721 = nullptr;
    yLabel4718 = nullptr;
    yEdit4722 = nullptr;
    relativeGridLabel = nullptr;
    relativeGridInclude = nullptr;
    overrideStitchLengthLabel = nullptr;
    overrideStitchLengthInclude = nullptr;
    stitchLengthLabel = nullptr;
    stitchLengthEdit = nullptr;
    overrideStitchLengthCheck = nullptr;
    relativeGridCheck = nullptr;
    connectionEndChordGapLabel = nullptr;
    connectionEndChordGapEdit = nullptr;
    repeatSatinLabel = nullptr;
    repeatSatinCombo = nullptr;
    bothSidesLabel = nullptr;
    bothSidesInclude = nullptr;
    bothSidesCheck = nullptr;
    needleAdjustLabel = nullptr;
    needleAdjustEdit = nullptr;
}

int PSFillBase::setupWindow() {
    PSPage::setupWindow();
    // On an error no control is made and the fields keep their null initial values, yet the result
    // is 1 as after a full set-up.
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 53);
    bindLayout(made, 4660, fillPatternTypeLabel);
    bindLayout(made, 4661, fillPatternTypeCombo);
    bindLayout(made, 4652, densityLabel);
    bindLayout(made, 4653, densityEdit);
    bindLayout(made, 4650, patternLabel);
    bindLayout(made, 4651, patternCombo);
    bindLayout(made, 4667, randomRangeLabel);
    bindLayout(made, 4668, randomRangeEdit);
    bindLayout(made, 4658, connectionEndLabel);
    bindLayout(made, 4659, connectionEndCombo);
    bindLayout(made, 4656, chiselDistanceLabel);
    bindLayout(made, 4657, chiselDistanceEdit);
    // The label has the higher number here, 4712 against 4711 for the combo box.
    bindLayout(made, 4712, customConnectionEndLabel);
    bindLayout(made, 4711, customConnectionEndCombo);
    bindLayout(made, 4677, stitchAngleLabel);
    bindLayout(made, 4678, stitchAngleEdit);
    bindLayout(made, 4713, connectionEndStretchBox);
    bindLayout(made, 4714, noneRadio);
    // The percentage button is 4716 and the absolute button, bound after the first x and y fields,
    // is 4715, so the numbers run against the binding order.
    bindLayout(made, 4716, percentageRadio);
    // In both x and y sets an edit's number is its label's plus 4: 4719 goes with 4723 and 4720
    // with 4724, then 4717 with 4721 and 4718 with 4722.
    bindLayout(made, 4719, xLabel);
    bindLayout(made, 4723, xEdit);
    bindLayout(made, 4720, yLabel);
    bindLayout(made, 4724, yEdit);
    bindLayout(made, 4715, absoluteRadio);
    bindLayout(made, 4717, xLabel4717);
    bindLayout(made, 4721, xEdit4721);
    bindLayout(made, 4718, yLabel4718);
    bindLayout(made, 4722, yEdit4722);
    bindLayout(made, 4669, relativeGridLabel);
    // Include is 4671 and Check is 4670 for the relative grid, while the override below has
    // Include at 4662 and Check at 4663.
    bindLayout(made, 4671, relativeGridInclude);
    bindLayout(made, 4664, overrideStitchLengthLabel);
    bindLayout(made, 4662, overrideStitchLengthInclude);
    bindLayout(made, 4666, stitchLengthLabel);
    bindLayout(made, 4665, stitchLengthEdit);
    bindLayout(made, 4663, overrideStitchLengthCheck);
    bindLayout(made, 4670, relativeGridCheck);
    bindLayout(made, 4726, connectionEndChordGapLabel);
    bindLayout(made, 4725, connectionEndChordGapEdit);
    // From here the labels are numbered apart from their controls: label 4804 goes with 4800,
    // label 4806 with 4801 and 4802, and label 4805 with 4803.
    bindLayout(made, 4804, repeatSatinLabel);
    bindLayout(made, 4800, repeatSatinCombo);
    bindLayout(made, 4806, bothSidesLabel);
    bindLayout(made, 4801, bothSidesInclude);
    bindLayout(made, 4802, bothSidesCheck);
    bindLayout(made, 4805, needleAdjustLabel);
    bindLayout(made, 4803, needleAdjustEdit);
    return 1;
}
