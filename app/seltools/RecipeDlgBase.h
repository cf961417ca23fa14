// The base of the style recipe dialog a new design starts with: it loads the
// dialog "RecipeDlg" and binds the controls that the program settings'
// recipe dialog fills and reads. The controls are the dialog's children;
// the pointers are null until set-up binds them.
#pragma once
#include "kestrow/PDialog.h"

class PButton;
class PComboBox;
class PEdit;

class RecipeDlgBase : public PDialog {
public:
    static constexpr const char* kTemplate = "RecipeDlg";
    enum : int {
        kRecipeList = 4001,
        kDescription = 4003,
        kMachineFormat = 4012,
        kEditFormat = 4013,
        kStartStopLocation = 4014,
        kPresets = 4015,
        kPresetsLabel = 4016,
        kMakeDefault = 4017,
        kMachineFormatLabel = 4019,
        kFormatNote = 4020,
    };
    RecipeDlgBase(PWindowObject* parent, PAppInterface* app);
    // Forgets the controls (the dialog's window deletes them).
    ~RecipeDlgBase() override;
    // The dialog's set-up, then (unless it failed) the five controls bound
    // by id.
    int setupWindow() override;

    PComboBox* getRecipeList() const { return recipeList_; }
    PEdit* getDescription() const { return description_; }
    PComboBox* getStartStopLocation() const { return startStopLocation_; }
    PComboBox* getPresets() const { return presets_; }
    PButton* getMakeDefault() const { return makeDefault_; }

protected:
    PComboBox* recipeList_ = nullptr;
    PEdit* description_ = nullptr;
    PComboBox* startStopLocation_ = nullptr;
    PComboBox* presets_ = nullptr;
    PButton* makeDefault_ = nullptr;
};
