/*
 * Lays the recipe dialog out as a table in code and registers it under the name that the
 * constructor hands to PDialog, so the dialog is found by that name. The registration runs while
 * the program's static data is initialised, ahead of dialogs opened later. Once the base class has
 * created the window, setupWindow wraps five of the template's controls in objects, which the
 * getters then hand out; before that the getters return null.
 */
#include "seltools/RecipeDlgBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "win32/controls.h"
#include "win32/dialog.h"

namespace {
// Pick-only list: nothing can be typed into it, unlike the sorted combos below.
constexpr DWORD kRecipeCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// The presets and machine formats are typed-in combos that keep their lists
// sorted.
constexpr DWORD kRecipeSortedCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT;
constexpr DWORD kRecipeLabel = WS_VISIBLE | SS_LEFT;
// Each row holds class, id, text, style, then position and size in dialog units. Id -1 marks items
// the code does not address. A combo's height includes its dropped-down list, so 77 is not the
// height of the closed box.
const DialogItem kRecipeItems[] = {
    {WC_STATIC, -1, "Select a recipe for your design:", kRecipeLabel, 7, 7, 196, 10},
    {WC_COMBOBOX, RecipeDlgBase::kRecipeList, "", kRecipeCombo, 7, 20, 133, 77},
    {WC_STATIC, -1, "Description", kRecipeLabel, 7, 40, 137, 10},
    {WC_EDIT, RecipeDlgBase::kDescription, "", WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 7, 53,
     133, 69},
    {WC_STATIC, -1, "Start/Stop Location:", kRecipeLabel, 7, 126, 171, 10},
    {WC_COMBOBOX, RecipeDlgBase::kStartStopLocation, "", kRecipeCombo, 7, 137, 134, 55},
    {WC_STATIC, RecipeDlgBase::kPresetsLabel, "Presets:", kRecipeLabel, 7, 156, 171, 10},
    {WC_COMBOBOX, RecipeDlgBase::kPresets, "", kRecipeSortedCombo, 7, 169, 134, 50},
    {WC_STATIC, RecipeDlgBase::kMachineFormatLabel, "Machine Format:", kRecipeLabel, 7, 189, 171, 10},
    {WC_COMBOBOX, RecipeDlgBase::kMachineFormat, "", kRecipeSortedCombo, 7, 201, 134, 50},
    {WC_BUTTON, RecipeDlgBase::kEditFormat, "Edit", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 164, 200, 107, 14},
    {WC_STATIC, RecipeDlgBase::kFormatNote, "The selected machine format will be applied to the design when created.",
     kRecipeLabel, 8, 217, 206, 30},
    {WC_BUTTON, RecipeDlgBase::kMakeDefault, "Make Default", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 7, 252, 107, 14},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 147, 252, 58, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 213, 252, 58, 14},
    {WC_STATIC, -1, "IDB_PROF_STITCH", WS_VISIBLE | SS_BITMAP, 167, 23, 75, 75},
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

// Must stay below both tables, because static data within a file is initialised in order of
// definition. The bool merely gives the registering lambda something to initialise.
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
    // On failure the controls may not exist, so none is wrapped.
    if (isError()) return ok;
    // The machine format combo and its Edit button get no wrapper here; code that needs them has
    // to go by their ids.
    recipeList_ = new PComboBox(this, kRecipeList, 0);
    description_ = new PEdit(this, kDescription);
    startStopLocation_ = new PComboBox(this, kStartStopLocation, 0);
    presets_ = new PComboBox(this, kPresets, 0);
    makeDefault_ = new PButton(this, kMakeDefault);
    return ok;
}
