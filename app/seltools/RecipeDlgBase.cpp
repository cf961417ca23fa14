#include "seltools/RecipeDlgBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "win32/controls.h"
#include "win32/dialog.h"

namespace {
constexpr DWORD kRecipeCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kRecipeLabel = WS_VISIBLE | SS_LEFT;
const DialogItem kRecipeItems[] = {
    {WC_STATIC, -1, "Select a recipe for your design:", kRecipeLabel, 7, 7, 160, 8},
    {WC_COMBOBOX, RecipeDlgBase::kRecipeList, "", kRecipeCombo, 7, 18, 180, 120},
    {WC_STATIC, -1, "Description", kRecipeLabel, 7, 38, 100, 8},
    {WC_EDIT, RecipeDlgBase::kDescription, "", WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 7, 49,
     180, 60},
    {WC_STATIC, -1, "Start/Stop Location:", kRecipeLabel, 7, 117, 100, 8},
    {WC_COMBOBOX, RecipeDlgBase::kStartStopLocation, "", kRecipeCombo, 7, 128, 180, 100},
    {WC_STATIC, RecipeDlgBase::kPresetsLabel, "Presets:", kRecipeLabel, 7, 148, 100, 8},
    {WC_COMBOBOX, RecipeDlgBase::kPresets, "", kRecipeCombo, 7, 159, 130, 100},
    {WC_BUTTON, RecipeDlgBase::kMakeDefault, "Make Default", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 142, 158, 45, 14},
    {WC_STATIC, RecipeDlgBase::kMachineFormatLabel, "Machine Format:", kRecipeLabel, 7, 180, 100, 8},
    {WC_COMBOBOX, RecipeDlgBase::kMachineFormat, "", kRecipeCombo, 7, 191, 130, 100},
    {WC_BUTTON, RecipeDlgBase::kEditFormat, "Edit", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 142, 190, 45, 14},
    {WC_STATIC, RecipeDlgBase::kFormatNote, "The selected machine format will be applied to the design when created.",
     kRecipeLabel, 7, 211, 180, 18},
    {WC_STATIC, -1, "IDB_PROF_STITCH", WS_VISIBLE | SS_BITMAP, 195, 18, 76, 190},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 160, 252, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 221, 252, 50, 14},
};
const DialogTemplate kRecipeTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                     "Recipe Dialog",
                                     "MS Sans Serif",
                                     8,
                                     0,
                                     0,
                                     278,
                                     273,
                                     kRecipeItems,
                                     static_cast<int>(sizeof kRecipeItems / sizeof kRecipeItems[0])};

const bool kRecipeResources = [] {
    platform::resources::addDialogTemplate(RecipeDlgBase::kTemplate, kRecipeTemplate);
    return true;
}();
}  // namespace

RecipeDlgBase::RecipeDlgBase(PWindowObject* parent, PAppInterface* app) : PDialog(parent, kTemplate, app) {
    (void)kRecipeResources;
}

RecipeDlgBase::~RecipeDlgBase() {
    recipeList_ = startStopLocation_ = presets_ = nullptr;
    description_ = nullptr;
    makeDefault_ = nullptr;
}

int RecipeDlgBase::setupWindow() {
    const int ok = PDialog::setupWindow();
    if (isError()) return ok;
    recipeList_ = new PComboBox(this, kRecipeList, 0);
    description_ = new PEdit(this, kDescription);
    startStopLocation_ = new PComboBox(this, kStartStopLocation, 0);
    presets_ = new PComboBox(this, kPresets, 0);
    makeDefault_ = new PButton(this, kMakeDefault);
    return ok;
}
