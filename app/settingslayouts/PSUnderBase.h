// The control layout of the page of template 56, "Underlay Settings".
#pragma once
#include "stitchsettings/PSPage.h"

class PButton;
class PCheckBox;
class PComboBox;
class PEdit;
class PStatic;

// Gives derived pages protected access to the controls, which exist once setupWindow has run
// without a window error. Before that, and after such an error, the pointers are null.
class PSUnderBase : public PSPage {
public:
    // The page of template 56; the integer is the page's and unused here.
    PSUnderBase(PWindowObject* parent, int unused);
    ~PSUnderBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic* densityLabel = nullptr;
    // The checks are declared in the order contour, parallel, perpendicular, zig-zag, lattice, and
    // the includes further down repeat it.
    PCheckBox* contourCheck = nullptr;
    PCheckBox* parallelCheck = nullptr;
    PCheckBox* perpendicularCheck = nullptr;
    PCheckBox* zigZagCheck = nullptr;
    PCheckBox* latticeCheck = nullptr;
    // Five groups start here, each opened by a combo and closed by a button. The number in a
    // member's name is its control id, which tells apart fields of equal type.
    PComboBox* combo1145 = nullptr;
    PEdit* edit1144 = nullptr;
    PEdit* edit1140 = nullptr;
    // The first group's button has no number in its name; its id is 1117.
    PButton* advancedButton = nullptr;
    PComboBox* combo1146 = nullptr;
    PEdit* edit1143 = nullptr;
    PEdit* edit1139 = nullptr;
    PEdit* edit1131 = nullptr;
    PButton* advancedButton1118 = nullptr;
    PComboBox* combo1147 = nullptr;
    PEdit* edit1142 = nullptr;
    PEdit* edit1138 = nullptr;
    PEdit* edit1132 = nullptr;
    PButton* advancedButton1120 = nullptr;
    PComboBox* combo1148 = nullptr;
    PEdit* edit1141 = nullptr;
    PEdit* edit1137 = nullptr;
    PEdit* edit1133 = nullptr;
    PButton* advancedButton1119 = nullptr;
    PComboBox* combo1149 = nullptr;
    PEdit* edit1135 = nullptr;
    PEdit* edit1136 = nullptr;
    PEdit* edit1134 = nullptr;
    PButton* advancedButton1151 = nullptr;
    PCheckBox* include1191 = nullptr;
    PStatic* branchingUnderlayLayoutLabel = nullptr;
    PComboBox* branchingUnderlayLayoutCombo = nullptr;
    PCheckBox* check1192 = nullptr;
    // Together with contourCheck this makes a pair, with ids 1186 and 1116.
    PCheckBox* contourInclude = nullptr;
    PCheckBox* parallelInclude = nullptr;
    PCheckBox* perpendicularInclude = nullptr;
    PCheckBox* zigZagInclude = nullptr;
    PCheckBox* latticeInclude = nullptr;
    PCheckBox* generateUnderlayOnlyCheck = nullptr;
    PCheckBox* generateUnderlayOnlyInclude = nullptr;
};
