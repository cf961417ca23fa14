// The control layout of the page of template 94, "Complex Sequin Fill".
#pragma once
#include "stitchsettings/PSPage.h"

// The class holds pointers only, so these names suffice and including this header doesn't pull in
// the control headers.
class PCheckBox;
class PComboBox;
class PEdit;
class PImgComboBox;
class PSequinShapeCombo;
class PStatic;

// Every control pointer starts as null and is filled by setupWindow, so a derived page should call
// this setupWindow before it touches a field.
class PSComplexSequinFillBase : public PSPage {
public:
    // The page of template 94; the integer is the page's and unused here.
    PSComplexSequinFillBase(PWindowObject* parent, int unused);
    // Runs also when the page is deleted through a PSPage pointer, because it overrides a virtual
    // destructor.
    ~PSComplexSequinFillBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic* fillTypeLabel = nullptr;
    PComboBox* fillTypeCombo = nullptr;
    PStatic* patternLabel = nullptr;
    PComboBox* patternCombo = nullptr;
    PStatic* lineSpacingLabel = nullptr;
    PEdit* lineSpacingEdit = nullptr;
    PStatic* patternOffsetLabel = nullptr;
    PEdit* patternOffsetEdit = nullptr;
    PStatic* travellingRouteLabel = nullptr;
    // The route and the two directions use image combos, unlike the fill type and the pattern,
    // which are plain PComboBox fields.
    PImgComboBox* travellingRouteCombo = nullptr;
    PStatic* lineDirectionLabel = nullptr;
    PImgComboBox* lineDirectionCombo = nullptr;
    PStatic* fillDirectionLabel = nullptr;
    PImgComboBox* fillDirectionCombo = nullptr;
    PStatic* fittingToleranceLabel = nullptr;
    PEdit* fittingToleranceEdit = nullptr;
    PStatic* fitToShapeLabel = nullptr;
    // The include box and the check box are separate controls of the same type, so the compiler
    // won't notice if they are swapped.
    PCheckBox* fitToShapeInclude = nullptr;
    PCheckBox* fitToShapeCheck = nullptr;
    PStatic* edgeConnectionLabel = nullptr;
    PCheckBox* edgeConnectionInclude = nullptr;
    PCheckBox* edgeConnectionCheck = nullptr;
    PStatic* sequin1Label = nullptr;
    PStatic* sequin2Label = nullptr;
    // From here each label has two value fields of one type; the second is known only by its
    // number, as in edit5464.
    PStatic* sizeLabel = nullptr;
    PEdit* sizeEdit = nullptr;
    PEdit* edit5464 = nullptr;
    PStatic* holeSizeLabel = nullptr;
    PEdit* holeSizeEdit = nullptr;
    PEdit* edit5523 = nullptr;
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
    PSequinShapeCombo* sequinShapeCombo = nullptr;
    PSequinShapeCombo* combo5525 = nullptr;
    PStatic* sequinColorLabel = nullptr;
    PImgComboBox* sequinColorCombo = nullptr;
    PImgComboBox* combo5477 = nullptr;
    PStatic* countLabel = nullptr;
    PEdit* countEdit = nullptr;
    PEdit* edit5478 = nullptr;
};
