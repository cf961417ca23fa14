/*
 * Builds the Applique page in two steps: the constructor hands PSPage the name of template 74, and
 * setupWindow later makes the control objects for the same template and ties each one to a member
 * by its control id. The members are protected, so a derived page works through them, and they
 * stay null until setupWindow has run without an error. The destructor clears them and deletes
 * nothing itself. The number 74 has to be the same in both steps, since the ids bound here belong
 * to that template.
 */
#include "settingslayouts/PSAppliqueBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

PSAppliqueBase::PSAppliqueBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(74)) {}

// The members are plain pointers and nothing is deleted through them here. A derived class's
// destructor has already run by now and could still read them, while PSPage's destructor runs
// after they are null.
PSAppliqueBase::~PSAppliqueBase() {
    include5263 = nullptr;
    check5256 = nullptr;
    stitchLengthLabel = nullptr;
    stitchLengthEdit = nullptr;
    stopLabel = nullptr;
    stopCombo = nullptr;
    offsetLabel = nullptr;
    offsetEdit = nullptr;
    frameOutDistanceLabel = nullptr;
    frameOutDistanceEdit = nullptr;
    include5262 = nullptr;
    check5255 = nullptr;
    typeLabel = nullptr;
    typeCombo = nullptr;
    stitchLengthLabel5268 = nullptr;
    stitchLengthEdit5270 = nullptr;
    offsetLabel5271 = nullptr;
    offsetEdit5275 = nullptr;
    insideLabel = nullptr;
    insideEdit = nullptr;
    widthLabel = nullptr;
    widthEdit = nullptr;
    densityLabel = nullptr;
    densityEdit = nullptr;
    repeatsLabel = nullptr;
    repeatsEdit = nullptr;
    stopLabel5252 = nullptr;
    stopCombo1003 = nullptr;
    centerStitchLengthLabel = nullptr;
    centerStitchLengthEdit = nullptr;
    frameOutDistanceLabel1009 = nullptr;
    frameOutDistanceEdit5278 = nullptr;
    include5286 = nullptr;
    check5257 = nullptr;
    typeLabel1011 = nullptr;
    typeCombo1007 = nullptr;
    stitchLengthLabel5288 = nullptr;
    stitchLengthEdit5289 = nullptr;
    patternLabel = nullptr;
    patternCombo = nullptr;
    insideLabel1021 = nullptr;
    insideEdit5298 = nullptr;
    offsetLabel5301 = nullptr;
    offsetEdit5302 = nullptr;
    densityLabel5272 = nullptr;
    densityEdit5273 = nullptr;
    widthLabel5274 = nullptr;
    widthEdit5279 = nullptr;
    cornersLabel = nullptr;
    cornersCombo = nullptr;
    repeatsLabel5282 = nullptr;
    repeatsEdit5283 = nullptr;
    centerStitchLengthLabel5309 = nullptr;
    centerStitchLengthEdit5308 = nullptr;
}

// Answers 1 on both paths, so the result does not tell a caller whether the controls exist; a
// member that is still null does.
int PSAppliqueBase::setupWindow() {
    PSPage::setupWindow();
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 74);
    // The id picks the control and the member's declared type must suit it: 5265 goes to a PEdit
    // pointer, 1000 to a PComboBox pointer. Change id and member together.
    bindLayout(made, 5263, include5263);
    bindLayout(made, 5256, check5256);
    bindLayout(made, 5250, stitchLengthLabel);
    bindLayout(made, 5265, stitchLengthEdit);
    bindLayout(made, 5251, stopLabel);
    bindLayout(made, 1000, stopCombo);
    bindLayout(made, 5266, offsetLabel);
    bindLayout(made, 5269, offsetEdit);
    bindLayout(made, 5281, frameOutDistanceLabel);
    bindLayout(made, 5280, frameOutDistanceEdit);
    // A second set starts here. Its ids follow no fixed step from label to edit: 5268 pairs with
    // 5270, but 5271 with 5275, so an id can't be worked out from its neighbour.
    bindLayout(made, 5262, include5262);
    bindLayout(made, 5255, check5255);
    bindLayout(made, 1008, typeLabel);
    bindLayout(made, 1004, typeCombo);
    bindLayout(made, 5268, stitchLengthLabel5268);
    bindLayout(made, 5270, stitchLengthEdit5270);
    bindLayout(made, 5271, offsetLabel5271);
    bindLayout(made, 5275, offsetEdit5275);
    bindLayout(made, 1019, insideLabel);
    bindLayout(made, 5293, insideEdit);
    bindLayout(made, 1017, widthLabel);
    bindLayout(made, 5292, widthEdit);
    bindLayout(made, 5296, densityLabel);
    bindLayout(made, 5291, densityEdit);
    bindLayout(made, 5276, repeatsLabel);
    bindLayout(made, 5277, repeatsEdit);
    bindLayout(made, 5252, stopLabel5252);
    bindLayout(made, 1003, stopCombo1003);
    bindLayout(made, 5306, centerStitchLengthLabel);
    bindLayout(made, 5307, centerStitchLengthEdit);
    bindLayout(made, 1009, frameOutDistanceLabel1009);
    bindLayout(made, 5278, frameOutDistanceEdit5278);
    // The third set repeats many names, told apart by their digits: 5298 goes to insideEdit5298,
    // while insideEdit took 5293 above. Binding to the namesake would overwrite the earlier
    // pointer and leave this one null.
    bindLayout(made, 5286, include5286);
    bindLayout(made, 5257, check5257);
    bindLayout(made, 1011, typeLabel1011);
    bindLayout(made, 1007, typeCombo1007);
    bindLayout(made, 5288, stitchLengthLabel5288);
    bindLayout(made, 5289, stitchLengthEdit5289);
    bindLayout(made, 1016, patternLabel);
    bindLayout(made, 1015, patternCombo);
    bindLayout(made, 1021, insideLabel1021);
    bindLayout(made, 5298, insideEdit5298);
    bindLayout(made, 5301, offsetLabel5301);
    bindLayout(made, 5302, offsetEdit5302);
    bindLayout(made, 5272, densityLabel5272);
    bindLayout(made, 5273, densityEdit5273);
    bindLayout(made, 5274, widthLabel5274);
    bindLayout(made, 5279, widthEdit5279);
    bindLayout(made, 5284, cornersLabel);
    bindLayout(made, 1002, cornersCombo);
    bindLayout(made, 5282, repeatsLabel5282);
    bindLayout(made, 5283, repeatsEdit5283);
    bindLayout(made, 5309, centerStitchLengthLabel5309);
    bindLayout(made, 5308, centerStitchLengthEdit5308);
    return 1;
}
