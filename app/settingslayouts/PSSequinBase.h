// The control layout of the page of template 90, "Sequin".
#pragma once
#include "stitchsettings/PSPage.h"

// Naming the control classes is enough for the pointers below and saves users of this header from
// pulling in their definitions.
class PCheckBox;
class PComboBox;
class PEdit;
class PImgComboBox;
class PRadioButton;
class PSequinShapeCombo;
class PStatic;

// Holds typed pointers to the controls of one page and leaves their creation to setupWindow().
// Since the fields are protected, subclasses read them directly, and one that overrides
// setupWindow() should call this class's version before doing so.
class PSSequinBase : public PSPage {
public:
    // The page of template 90; the integer is the page's and unused here.
    PSSequinBase(PWindowObject* parent, int unused);
    // The override makes it run even when the page is deleted through a PSPage pointer.
    ~PSSequinBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    // The null initialisers matter: before setup has run, a test of a field gives a definite
    // answer instead of reading an unset pointer.
    PStatic* sequinTypeLabel = nullptr;
    PComboBox* sequinTypeCombo = nullptr;
    PStatic* styleLabel = nullptr;
    PImgComboBox* styleCombo = nullptr;
    PStatic* fitToLineTypeLabel = nullptr;
    PImgComboBox* fitToLineTypeCombo = nullptr;
    PStatic* patternLabel = nullptr;
    PComboBox* patternCombo = nullptr;
    PStatic* runStitchLengthLabel = nullptr;
    PEdit* runStitchLengthEdit = nullptr;
    PStatic* runThresholdLabel = nullptr;
    PEdit* runThresholdEdit = nullptr;
    // Nine include and check pairs start here, named by number alone. The include box does not
    // always have the lower number: include5517 stands with check5518, but include5472 with
    // check5471.
    PCheckBox* include5517 = nullptr;
    PCheckBox* check5518 = nullptr;
    PCheckBox* include5472 = nullptr;
    PCheckBox* check5471 = nullptr;
    PCheckBox* include5487 = nullptr;
    PCheckBox* check5486 = nullptr;
    PCheckBox* include5493 = nullptr;
    PCheckBox* check5492 = nullptr;
    PCheckBox* include5528 = nullptr;
    PCheckBox* check5527 = nullptr;
    PCheckBox* include5534 = nullptr;
    PCheckBox* check5535 = nullptr;
    PCheckBox* include5537 = nullptr;
    PCheckBox* check5538 = nullptr;
    PCheckBox* include5547 = nullptr;
    PCheckBox* check5548 = nullptr;
    PCheckBox* include5541 = nullptr;
    PCheckBox* check5542 = nullptr;
    PRadioButton* runToEndRadio = nullptr;
    // Carries the name of the radio button above with a number added, since two members cannot
    // share a name.
    PRadioButton* runToEndRadio5545 = nullptr;
    PRadioButton* jumpToEndRadio = nullptr;
    PStatic* sequin1Label = nullptr;
    PStatic* sequin2Label = nullptr;
    // From size to count, one label is followed by two controls of the same type, the second named
    // only by its number, as with sizeEdit and edit5464.
    PStatic* sizeLabel = nullptr;
    PEdit* sizeEdit = nullptr;
    PEdit* edit5464 = nullptr;
    PStatic* holeSizeLabel = nullptr;
    PEdit* holeSizeEdit = nullptr;
    PEdit* edit5523 = nullptr;
    PStatic* borderSizeLabel = nullptr;
    PEdit* borderSizeEdit = nullptr;
    PEdit* edit5524 = nullptr;
    PStatic* tackDownDiameterLabel = nullptr;
    PEdit* tackDownDiameterEdit = nullptr;
    PEdit* edit5490 = nullptr;
    PStatic* spacingLabel = nullptr;
    PEdit* spacingEdit = nullptr;
    PEdit* edit5465 = nullptr;
    PStatic* repeatsLabel = nullptr;
    PEdit* repeatsEdit = nullptr;
    PEdit* edit5498 = nullptr;
    PStatic* sequinShapeLabel = nullptr;
    // The shape pair has a combo type of its own, whereas the colour pair below uses PImgComboBox.
    PSequinShapeCombo* sequinShapeCombo = nullptr;
    PSequinShapeCombo* combo5525 = nullptr;
    PStatic* sequinColorLabel = nullptr;
    PImgComboBox* sequinColorCombo = nullptr;
    PImgComboBox* combo5477 = nullptr;
    PStatic* countLabel = nullptr;
    PEdit* countEdit = nullptr;
    PEdit* edit5478 = nullptr;
    // From here on a label has a single control again; the pair include5508 and check5509 stands
    // between without a label.
    PStatic* lengthLabel = nullptr;
    PEdit* lengthEdit = nullptr;
    PStatic* widthLabel = nullptr;
    PEdit* widthEdit = nullptr;
    PCheckBox* include5508 = nullptr;
    PCheckBox* check5509 = nullptr;
    PStatic* tackDownLengthLabel = nullptr;
    PEdit* tackDownLengthEdit = nullptr;
    PStatic* tackDownSpacingLabel = nullptr;
    PEdit* tackDownSpacingEdit = nullptr;
    PStatic* sequinDirectionLabel = nullptr;
    PComboBox* sequinDirectionCombo = nullptr;
};
