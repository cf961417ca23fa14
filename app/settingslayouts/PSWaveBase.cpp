/*
 * Sets up the page of template 91 with four captions, three edits and a combo. The constructor
 * names the template; setupWindow creates the controls after the base setup and looks each one up
 * by id and type. The destructor only clears the pointers.
 */
#include "settingslayouts/PSWaveBase.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

PSWaveBase::PSWaveBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(91)) {}

PSWaveBase::~PSWaveBase() {
    waveNumberCaption = lengthCaption = minLengthCaption = profileCaption = nullptr;
    waveNumberEdit = lengthEdit = minLengthEdit = nullptr;
    profileCombo = nullptr;
}

int PSWaveBase::setupWindow() {
    PSPage::setupWindow();
    if (isError()) return 1;
    auto made = createLayoutControls(this, 91);
    // Ids run in pairs from 5400: the even one is the caption, the next odd one its field, as in
    // 5406 and 5407 for the profile.
    waveNumberCaption = layoutControl<PStatic>(made, 5400);
    waveNumberEdit = layoutControl<PEdit>(made, 5401);
    lengthCaption = layoutControl<PStatic>(made, 5402);
    lengthEdit = layoutControl<PEdit>(made, 5403);
    minLengthCaption = layoutControl<PStatic>(made, 5404);
    minLengthEdit = layoutControl<PEdit>(made, 5405);
    profileCaption = layoutControl<PStatic>(made, 5406);
    profileCombo = layoutControl<PComboBox>(made, 5407);
    return 1;
}
