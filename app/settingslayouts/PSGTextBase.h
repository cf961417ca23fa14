// The control layout of the page of template 87, "Text".
#pragma once
#include "stitchsettings/PSPage.h"

// Declares the text page's base class, which holds one pointer for each control it binds and
// leaves their use to derived pages. The control classes are only forward declared, which is
// enough for pointers; code that calls a control's methods has to include that control's own
// header.
class PCStaticImageTextPreview;
class PCheckBox;
class PComboBox;
class PEdit;
class PFontCombo;
class PGroupBox;
class PImgComboBox;
class PRadioButton;
class PStatic;

// Call setupWindow before using the fields, and expect null in them if the window failed.
class PSGTextBase : public PSPage {
public:
    // The page of template 87; the integer is the page's and unused here.
    PSGTextBase(PWindowObject* parent, int unused);
    ~PSGTextBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    // The pointers are protected, so derived pages can use them directly while outside code
    // cannot.
    PGroupBox* fontTypeBox = nullptr;
    PStatic* fontLabel = nullptr;
    PFontCombo* fontCombo = nullptr;
    PRadioButton* embroideryFontsRadio = nullptr;
    PRadioButton* truetypeFontsRadio = nullptr;
    PStatic* heightLabel = nullptr;
    PEdit* heightEdit = nullptr;
    PStatic* envelopeLabel = nullptr;
    // An image combo, like those for justify and fill border; the other list fields are PComboBox,
    // apart from the font list.
    PImgComboBox* envelopeCombo = nullptr;
    PStatic* justifyLabel = nullptr;
    PImgComboBox* justifyCombo = nullptr;
    PStatic* lineSpacingLabel = nullptr;
    PEdit* lineSpacingEdit = nullptr;
    PStatic* trimsLabel = nullptr;
    PEdit* trimsEdit = nullptr;
    PStatic* trimTypeLabel = nullptr;
    PComboBox* trimTypeCombo = nullptr;
    PStatic* lockStitchLengthLabel = nullptr;
    PEdit* lockStitchLengthEdit = nullptr;
    PStatic* outlineTypeLabel = nullptr;
    PComboBox* outlineTypeCombo = nullptr;
    PStatic* connectionTypeLabel = nullptr;
    PComboBox* connectionTypeCombo = nullptr;
    PStatic* fillTypeLabel = nullptr;
    PComboBox* fillTypeCombo = nullptr;
    PStatic* sewSequenceLabel = nullptr;
    PComboBox* sewSequenceCombo = nullptr;
    PStatic* uniformSequenceForMultilineLabel = nullptr;
    // A setting of this kind has two check boxes, an include box and the box for the value itself,
    // so take care which one is read.
    PCheckBox* uniformSequenceForMultilineInclude = nullptr;
    PCheckBox* uniformSequenceForMultilineCheck = nullptr;
    PStatic* fillBorderLabel = nullptr;
    PImgComboBox* fillBorderCombo = nullptr;
    PStatic* locksLabel = nullptr;
    PComboBox* locksCombo = nullptr;
    PStatic* lockStitchTypeLabel = nullptr;
    PComboBox* lockStitchTypeCombo = nullptr;
    PStatic* addColourChangeBetweenLabel = nullptr;
    PCheckBox* addColourChangeBetweenInclude = nullptr;
    PCheckBox* addColourChangeBetweenCheck = nullptr;
    // The preview has a control class of its own, whose full definition the .cpp file includes.
    PCStaticImageTextPreview* textPreview = nullptr;
    PCheckBox* previewCheck = nullptr;
};
