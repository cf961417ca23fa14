// The control layout of the page of template 52, "Chenille Settings".
#pragma once
#include "stitchsettings/PSPage.h"

// Forward declarations are enough while the class only stores pointers; a source file that calls
// into a control needs its full type.
class PCheckBox;
class PComboBox;
class PEdit;
class PGroupBox;
class PImgComboBox;
class PStatic;

// The fields are protected, so derived pages use them directly and must allow for null before
// setupWindow. A number in a name keeps similar controls apart: line1Combo and line1Combo4533 are
// two different fields.
class PSChenBase : public PSPage {
public:
    // The page of template 52; the integer is the page's and unused here.
    PSChenBase(PWindowObject* parent, int unused);
    // Overrides a virtual destructor, so deleting the page through a PSPage pointer runs this one
    // as well.
    ~PSChenBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic* typeLabel = nullptr;
    PStatic* stitchLabel = nullptr;
    PStatic* offsetLabel = nullptr;
    PStatic* heightLabel = nullptr;
    PStatic* runConnectionLabel = nullptr;
    // Starts three rows of the same shape: a combo, three edits, a check box and an include box.
    // In each row the check number is the include number plus three, as in 4580 and 4577.
    PComboBox* line1Combo = nullptr;
    PEdit* edit4514 = nullptr;
    PEdit* edit4515 = nullptr;
    PEdit* edit4516 = nullptr;
    PCheckBox* check4580 = nullptr;
    PCheckBox* include4577 = nullptr;
    PComboBox* line2Combo = nullptr;
    PEdit* edit4518 = nullptr;
    PEdit* edit4519 = nullptr;
    PEdit* edit4520 = nullptr;
    PCheckBox* check4581 = nullptr;
    PCheckBox* include4578 = nullptr;
    PComboBox* line3Combo = nullptr;
    PEdit* edit4522 = nullptr;
    PEdit* edit4523 = nullptr;
    PEdit* edit4524 = nullptr;
    PCheckBox* check4582 = nullptr;
    PCheckBox* include4579 = nullptr;
    // This row has a combo and three edits but neither a check box nor an include box.
    PComboBox* combo4526 = nullptr;
    PEdit* edit4527 = nullptr;
    PEdit* edit4528 = nullptr;
    PEdit* edit4529 = nullptr;
    // A second set of three rows repeats the shape of the first, again with check numbers three
    // above the include numbers, as in 4586 and 4583.
    PComboBox* line1Combo4533 = nullptr;
    PEdit* edit4534 = nullptr;
    PEdit* edit4535 = nullptr;
    PEdit* edit4536 = nullptr;
    PCheckBox* check4586 = nullptr;
    PCheckBox* include4583 = nullptr;
    PComboBox* line2Combo4537 = nullptr;
    PEdit* edit4538 = nullptr;
    PEdit* edit4539 = nullptr;
    PEdit* edit4540 = nullptr;
    PCheckBox* check4587 = nullptr;
    PCheckBox* include4584 = nullptr;
    PComboBox* line3Combo4541 = nullptr;
    PEdit* edit4542 = nullptr;
    PEdit* edit4543 = nullptr;
    PEdit* edit4544 = nullptr;
    PCheckBox* check4588 = nullptr;
    PCheckBox* include4585 = nullptr;
    PGroupBox* latticeBox = nullptr;
    PStatic* lineSpacingLabel = nullptr;
    PEdit* lineSpacingEdit = nullptr;
    PGroupBox* contourBox = nullptr;
    PStatic* contourSpacingLabel = nullptr;
    PEdit* contourSpacingEdit = nullptr;
    PGroupBox* spiroBox = nullptr;
    PStatic* spiroDensityLabel = nullptr;
    PEdit* spiroDensityEdit = nullptr;
    PStatic* colorLabel = nullptr;
    PImgComboBox* colorCombo = nullptr;
    PImgComboBox* combo4591 = nullptr;
    PImgComboBox* combo4592 = nullptr;
    PImgComboBox* combo4593 = nullptr;
    PImgComboBox* combo4594 = nullptr;
    PImgComboBox* combo4595 = nullptr;
    // The six check boxes equal in number the image combos above, counting colorCombo.
    PCheckBox* check4596 = nullptr;
    PCheckBox* check4597 = nullptr;
    PCheckBox* check4598 = nullptr;
    PCheckBox* check4599 = nullptr;
    PCheckBox* check4600 = nullptr;
    PCheckBox* check4601 = nullptr;
    // These numbers jump from 4505 to 4606, so no single offset leads from the check boxes to
    // them.
    PCheckBox* include4502 = nullptr;
    PCheckBox* include4503 = nullptr;
    PCheckBox* include4504 = nullptr;
    PCheckBox* include4505 = nullptr;
    PCheckBox* include4606 = nullptr;
    PCheckBox* include4607 = nullptr;
    PStatic* label4608 = nullptr;
};
