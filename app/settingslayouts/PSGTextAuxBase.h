// The control layout of the page of template 89, "Advanced".
#pragma once
#include "stitchsettings/PSPage.h"

class PCStaticImage;
class PComboBox;
class PEdit;
class PGroupBox;
class PImgComboBox;
class PRadioButton;
class PStatic;

class PSGTextAuxBase : public PSPage {
public:
    // The page of template 89; the integer is the page's and unused here.
    PSGTextAuxBase(PWindowObject* parent, int unused);
    ~PSGTextAuxBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PImgComboBox* combo1052 = nullptr;
    PStatic* slantLabel = nullptr;
    PEdit* slantEdit = nullptr;
    PStatic* letterSpacingLabel = nullptr;
    PEdit* letterSpacingEdit = nullptr;
    PStatic* monogramHeightLabel = nullptr;
    PEdit* monogramHeightEdit = nullptr;
    PStatic* widthCompressionLabel = nullptr;
    PEdit* widthCompressionEdit = nullptr;
    PCStaticImage* picture1033 = nullptr;
    PCStaticImage* picture1034 = nullptr;
    PStatic* offsetDistanceLabel = nullptr;
    PEdit* offsetDistanceEdit = nullptr;
    PCStaticImage* picture1035 = nullptr;
    PCStaticImage* picture1036 = nullptr;
    PStatic* positionLabel = nullptr;
    PStatic* baseCurveTypeLabel = nullptr;
    PImgComboBox* baseCurveTypeCombo = nullptr;
    PGroupBox* n2ColorFontSewingBox = nullptr;
    PRadioButton* colorAColorBRadio = nullptr;
    PRadioButton* letter1Letter2Radio = nullptr;
    PGroupBox* outlineFontSewingOrderBox = nullptr;
    PStatic* outlineSequenceLabel = nullptr;
    PComboBox* outlineSequenceCombo = nullptr;
    PRadioButton* allLettersRadio = nullptr;
    PRadioButton* letterByLetterRadio = nullptr;
};
