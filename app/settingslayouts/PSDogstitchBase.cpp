/*
 * Sets up the page of template 67 in two stages. The constructor only passes the template's name
 * to the base class; setupWindow then lets the base class do its part, makes the control objects
 * and binds each field by control number. A derived page that overrides setupWindow has to call
 * this one before it uses the fields.
 */
#include "settingslayouts/PSDogstitchBase.h"
#include "corvane/PFillPatCombo.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PImgComboBox.h"
#include "settingslayouts/LayoutTemplates.h"

// The 67 here and the 67 in setupWindow have to stay the same, or the controls would be made for a
// different template than the one the page was built on.
PSDogstitchBase::PSDogstitchBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(67)) {}

PSDogstitchBase::~PSDogstitchBase() {
    // The pointers are cleared, not deleted, so this class does not free the controls itself. A
    // derived page's destructor has already run by now and could still read them.
    furStitchTypeLabel = nullptr;
    furStitchTypeCombo = nullptr;
    densityLabel = nullptr;
    densityEdit = nullptr;
    furZigZagsBox = nullptr;
    noneRadio = nullptr;
    automaticRadio = nullptr;
    numberRadio = nullptr;
    settingsButton = nullptr;
    label5223 = nullptr;
    edit5181 = nullptr;
    stitchPatternLabel = nullptr;
    stitchPatternCombo = nullptr;
    connectionEndLabel = nullptr;
    connectionEndCombo = nullptr;
    autoDensityStyleLabel = nullptr;
    autoDensityStyleCombo = nullptr;
    chiselDistanceLabel = nullptr;
    chiselDistanceEdit = nullptr;
    repeatSatinLabel = nullptr;
    repeatSatinCombo = nullptr;
    relativeGridLabel = nullptr;
    relativeGridInclude = nullptr;
    bothSidesLabel = nullptr;
    bothSidesCheck = nullptr;
    needleAdjustLabel = nullptr;
    needleAdjustEdit = nullptr;
    randomRangeLabel = nullptr;
    randomRangeEdit = nullptr;
    shortStitchStyleLabel = nullptr;
    shortStitchStyleCombo = nullptr;
    settingsButton5219 = nullptr;
    overrideStitchLengthLabel = nullptr;
    overrideStitchLengthCheck = nullptr;
    stitchLengthLabel = nullptr;
    stitchLengthEdit = nullptr;
    overrideStitchLengthInclude = nullptr;
    relativeGridCheck = nullptr;
    bothSidesInclude = nullptr;
}

int PSDogstitchBase::setupWindow() {
    PSPage::setupWindow();
    // Both exits return 1, so a caller that needs to know whether the controls were bound has to
    // ask isError() instead.
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 67);
    bindLayout(made, 6020, furStitchTypeLabel);
    bindLayout(made, 6019, furStitchTypeCombo);
    bindLayout(made, 5154, densityLabel);
    bindLayout(made, 5155, densityEdit);
    bindLayout(made, 5387, furZigZagsBox);
    // The radio buttons' numbers do not follow the order of these lines: 6018 comes first, then
    // 6016 and 6017.
    bindLayout(made, 6018, noneRadio);
    bindLayout(made, 6016, automaticRadio);
    bindLayout(made, 6017, numberRadio);
    bindLayout(made, 3000, settingsButton);
    bindLayout(made, 5223, label5223);
    bindLayout(made, 5181, edit5181);
    bindLayout(made, 5152, stitchPatternLabel);
    bindLayout(made, 5153, stitchPatternCombo);
    bindLayout(made, 5160, connectionEndLabel);
    bindLayout(made, 5161, connectionEndCombo);
    bindLayout(made, 5158, autoDensityStyleLabel);
    bindLayout(made, 5159, autoDensityStyleCombo);
    bindLayout(made, 5162, chiselDistanceLabel);
    bindLayout(made, 5163, chiselDistanceEdit);
    bindLayout(made, 5173, repeatSatinLabel);
    bindLayout(made, 5174, repeatSatinCombo);
    bindLayout(made, 5175, relativeGridLabel);
    // For the relative grid the Include box has the higher number, 5177, and the Check box, bound
    // near the end, has 5176. The stitch length override is the other way round, with Include at
    // 5166 and Check at 5167, so neither number can be worked out from the other by a fixed rule.
    bindLayout(made, 5177, relativeGridInclude);
    bindLayout(made, 5222, bothSidesLabel);
    bindLayout(made, 5220, bothSidesCheck);
    bindLayout(made, 5178, needleAdjustLabel);
    bindLayout(made, 5179, needleAdjustEdit);
    bindLayout(made, 5171, randomRangeLabel);
    bindLayout(made, 5172, randomRangeEdit);
    bindLayout(made, 5156, shortStitchStyleLabel);
    bindLayout(made, 5157, shortStitchStyleCombo);
    // This second settings button carries its number in its name because settingsButton is already
    // taken by control 3000.
    bindLayout(made, 5219, settingsButton5219);
    bindLayout(made, 5168, overrideStitchLengthLabel);
    bindLayout(made, 5167, overrideStitchLengthCheck);
    bindLayout(made, 5169, stitchLengthLabel);
    bindLayout(made, 5170, stitchLengthEdit);
    bindLayout(made, 5166, overrideStitchLengthInclude);
    bindLayout(made, 5176, relativeGridCheck);
    bindLayout(made, 5221, bothSidesInclude);
    return 1;
}
