// The control layout of the page of template 213, "Auto Boring".
#pragma once
#include "stitchsettings/PSPage.h"

class PComboBox;
class PEdit;
class PImgComboBox;
class PStatic;

class PSAutoBoringBase : public PSPage {
public:
    // The page of template 213; the integer is the page's and unused here.
    PSAutoBoringBase(PWindowObject* parent, int unused);
    ~PSAutoBoringBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic* columnWidthLabel = nullptr;
    PEdit* columnWidthEdit = nullptr;
    PStatic* densityLabel = nullptr;
    PEdit* densityEdit = nullptr;
    PStatic* runLengthLabel = nullptr;
    PEdit* runLengthEdit = nullptr;
    PStatic* runOffsetLabel = nullptr;
    PEdit* runOffsetEdit = nullptr;
    PStatic* cutLengthLabel = nullptr;
    PEdit* cutLengthEdit = nullptr;
    PStatic* lineEndSpaceLabel = nullptr;
    PEdit* lineEndSpaceEdit = nullptr;
    PStatic* cutTypeLabel = nullptr;
    PImgComboBox* cutTypeCombo = nullptr;
    PStatic* circleCutLinePatternLabel = nullptr;
    PImgComboBox* circleCutLinePatternCombo = nullptr;
    PStatic* ofRollupsLabel = nullptr;
    PComboBox* ofRollupsCombo = nullptr;
    PStatic* rollupOffsetLabel = nullptr;
    PEdit* rollupOffsetEdit = nullptr;
    PStatic* runRepeatsLabel = nullptr;
    PEdit* runRepeatsEdit = nullptr;
    PStatic* triangleCutLinePatternLabel = nullptr;
    PImgComboBox* triangleCutLinePatternCombo = nullptr;
    PStatic* squareCutLinePatternLabel = nullptr;
    PImgComboBox* squareCutLinePatternCombo = nullptr;
};
