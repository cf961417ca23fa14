// The 3-D view's options: a fabric picture laid as tiles behind the
// stitches, or a garment picture the design is placed on, the rendered
// thread width and whether the design shows at its actual size. OK writes
// the choices into the settings record (and the workstation's memory of
// them); Cancel changes nothing.
#pragma once
#include "kestrow/PDialog.h"

class PCheckBox;
class PEdit;
class PGroupBox;
class PRadioButton;
class PView3DBgCombo;
struct View3DSettings;

class View3DDialog : public PDialog {
public:
    // The settings are the caller's (not owned).
    View3DDialog(PWindowObject* parent, View3DSettings* settings);
    ~View3DDialog() override;
    const char* getClassName() const override { return "View3DDialog"; }

    // Fills the picture lists from the settings' folders and shows the
    // stored choice: only the chosen kind's list is shown.
    int setupWindow() override;
    // The choices into the settings (OK only).
    void transfer(int direction) override;
    // The radio buttons show their kind's list and hide the other.
    int processNotificationEvent(PEvent& e) override;
    // Moving and sizing are the dialog's own.
    int processEvent(PEvent& e) override;

private:
    void showKind(int garment);

    View3DSettings* settings_;
    PGroupBox* group_ = nullptr;
    PRadioButton* fabricButton_ = nullptr;
    PRadioButton* garmentButton_ = nullptr;
    PView3DBgCombo* fabricList_ = nullptr;
    PView3DBgCombo* garmentList_ = nullptr;
    PEdit* widthEdit_ = nullptr;
    PCheckBox* actualSizeBox_ = nullptr;
};
