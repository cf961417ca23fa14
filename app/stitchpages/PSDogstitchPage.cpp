/*
 * Runs the fur stitch page: it binds and loads the settings, wires the controls and keeps their
 * enabled state in step with the stitch type and the zig-zag choice. The stitch type is taken
 * first, because it sets the type-1 flag that the later steps and the fur effects page rely on.
 * That flag is kept apart from a second one recording whether the type-1 restrictions are in
 * force, so they are switched only on a change. Notifications go to the base, then to the shared
 * satin family handling, and only then to the page's own controls.
 */
#include "stitchpages/PSDogstitchPage.h"
#include "stitchpages/PSDogstitchEffectPage.h"

namespace {
const PageRow kFurRows[] = {
    {&gDogstitchStitchType, 6019, 6020, RowBind::ListCombo},
    {&gDogstitchIsStitchLengthOverridden, 5167, 5168, RowBind::CheckBox, 5166},
    {&gDogstitchPattern, 5153, 5152, RowBind::ListCombo},
    {&gDogstitchDensity, 5155, 5154, RowBind::Edit},
    {&gDogstitchConnectionEnd, 5161, 5160, RowBind::ImageCombo},
    {&gDogstitchChiselDistance, 5163, 5162, RowBind::Edit},
    {&gDogstitchShortStitchStyle, 5157, 5156, RowBind::ListCombo},
    {&gDogstitchAutoDensityStyle, 5159, 5158, RowBind::ListCombo},
    {&gDogstitchRandomRange, 5172, 5171, RowBind::Edit},
    {&gDogstitchRepeatSatin, 5174, 5173, RowBind::ListCombo},
    {&gDogstitchRepeatBothSides, 5220, 5222, RowBind::CheckBox, 5221},
    {&gDogstitchOverriddenStitchLength, 5170, 5169, RowBind::Edit},
    {&gDogstitchRepeatSatinNeedleAdjust, 5179, 5178, RowBind::Edit},
    {&gDogstitchIsRelativeGrid, 5176, 5175, RowBind::CheckBox, 5177},
    {&gDogstitchPatternType},
    {&gDogstitchPatternNumber, 5181, 5223, RowBind::Edit},
};
// Finds a row by the address of its label. An unknown label yields the first row, the stitch type,
// so a label passed here must have a row in the table.
const PageRow& pSDogstitchPageRowOf(const PLabel& label) {
    for (const PageRow& r : kFurRows)
        if (r.label == &label) return r;
    return kFurRows[0];
}
enum : int {
    kStitchType = 6019,
    kZigZagSettings = 3000,
    kAutomatic = 6016,
    kNumber = 6017,
    kNoZigZag = 6018,
    kZigZagNumber = 5181,
};
#define PSDOGSTITCHPAGE_REPEAT_SATIN 5173, 5174, 5222, 5221, 5220
#define PSDOGSTITCHPAGE_NEEDLE_ADJUST 5178, 5179
#define PSDOGSTITCHPAGE_RANDOM_RANGE 5171, 5172
#define PSDOGSTITCHPAGE_RELATIVE_GRID 5175, 5176, 5177
// Controls that stitch type 0 enables and type 1 disables outside style mode. The relative grid is
// not among them; it follows the type-1 restrictions instead.
#define TYPE_DEPENDENT                                                                        \
    5154, 5155, 5160, 5161, 5162, 5163, 5156, 5157, 5158, 5159, PSDOGSTITCHPAGE_RANDOM_RANGE, \
        PSDOGSTITCHPAGE_REPEAT_SATIN, PSDOGSTITCHPAGE_NEEDLE_ADJUST
}  // namespace

// The zig-zag buttons are a group of their own: Automatic 0, Number 1, None 2.
PSDogstitchPage::PSDogstitchPage(PWindowObject* parent, int unused)
    : SatinFamilyPage<TablePage<PSDogstitchBase>>(parent, unused) {
    keepRadioGroup({kAutomatic, kNumber, kNoZigZag});
}

int PSDogstitchPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PLabel* l :
         LabelList{&gDogstitchStitchType, &gDogstitchPatternType, &gDogstitchPatternNumber, &gDogstitchDensity,
                   &gDogstitchPattern, &gDogstitchConnectionEnd, &gDogstitchChiselDistance, &gDogstitchShortStitchStyle,
                   &gDogstitchAutoDensityStyle, &gDogstitchRandomRange, &gDogstitchRepeatSatin,
                   &gDogstitchRepeatBothSides, &gDogstitchRepeatSatinNeedleAdjust, &gDogstitchIsRelativeGrid,
                   &gDogstitchIsStitchLengthOverridden, &gDogstitchOverriddenStitchLength})
        found += bindLabel(list, *l) ? 1 : 0;
    // The zig-zag popup's settings alone keep no page.
    for (const PLabel* l : LabelList{&gDogstitchWaveJagStyle, &gDogstitchWaveJagRange, &gDogstitchWaveJagRandomRange})
        bindLabel(list, *l);
    // Depends on the loop above having bound the stitch type and the pattern; the short stitch
    // labels are looked up only when both are present, and they do count towards the result.
    if (setting(gDogstitchStitchType) && setting(gDogstitchPattern)) found += bindShortStitchLabels(list);
    return found ? 0 : 1;
}

// The stitch type is loaded and applied before the other rows, and the pattern rule runs after
// them, so it works on the loaded values.
void PSDogstitchPage::loadSettings(const PList<PSetting*>& list) {
    loadRow(list, pSDogstitchPageRowOf(gDogstitchStitchType));
    onStitchTypeChanged();
    loadRadioGroup(list, setting(gDogstitchPatternType), &gDogstitchPatternType);
    for (const PLabel* l : LabelList{
             &gDogstitchDensity, &gDogstitchPatternNumber, &gDogstitchPattern, &gDogstitchIsStitchLengthOverridden,
             &gDogstitchConnectionEnd, &gDogstitchChiselDistance, &gDogstitchShortStitchStyle,
             &gDogstitchAutoDensityStyle, &gDogstitchRandomRange, &gDogstitchRepeatSatin, &gDogstitchRepeatBothSides,
             &gDogstitchRepeatSatinNeedleAdjust, &gDogstitchOverriddenStitchLength, &gDogstitchIsRelativeGrid})
        loadRow(list, pSDogstitchPageRowOf(*l));
    syncFurEffectsState();
    onPatternChanged();
    // The zig-zag rule reads the choice from the radio buttons, so a load before set-up leaves it
    // to setupWindow.
    if (setUpDone) updateZigZagControls();
}

int PSDogstitchPage::setupWindow() {
    int r = PSDogstitchBase::setupWindow();
    for (const PageRow& row : kFurRows) {
        // The pattern type has no control ids in its row; its three buttons are bound as one
        // group, and their order here gives the choices 0, 1 and 2.
        if (row.label == &gDogstitchPatternType)
            bindRadios(gDogstitchPatternType, {kAutomatic, kNumber, kNoZigZag});
        else
            bindControl(row);
    }
    onStitchTypeChanged();
    onPatternChanged();
    updateShortStitchButton();
    // Applied directly rather than through syncFurEffectsState, which does nothing without an
    // effects page or when the two flags already agree. Setting the applied flag here gives later
    // changes a correct starting point.
    if (stitchTypeOne) {
        disableForStitchTypeOne();
        stitchTypeOneApplied = 1;
    } else {
        enableAfterStitchTypeOne();
        stitchTypeOneApplied = 0;
    }
    updateZigZagControls();
    setUpOverride();
    setUpDone = 1;
    return r;
}

// Takes the type from the combo, then passes the type-1 flag on before touching the controls.
// Types other than 0 and 1 clear the flag but leave the pattern and type-dependent groups as they
// are.
void PSDogstitchPage::onStitchTypeChanged() {
    if (!setting(gDogstitchStitchType)) return;
    takeComboText(gDogstitchStitchType, kStitchType);
    const int t = choiceOf(gDogstitchStitchType);
    stitchTypeOne = t == 1 ? 1 : 0;
    if (furEffectsPage) furEffectsPage->setStitchTypeOne(stitchTypeOne);
    syncFurEffectsState();
    if (t == 0) {
        enable({5152, kPatternCombo, TYPE_DEPENDENT});
    } else if (t == 1) {
        enable({5152, kPatternCombo});
        // In style mode the type-dependent controls are not switched off here.
        if (!styleMode()) disable({TYPE_DEPENDENT});
    }
    updateShortStitchButton();
}

// Acts only when the wanted and the applied state differ. Going from type 0 to 1 finds flags 1 and
// 0, disables the controls and sets the applied flag to 1; a second call finds 1 and 1 and does
// nothing.
void PSDogstitchPage::syncFurEffectsState() {
    if (!furEffectsPage) return;
    if (stitchTypeOne && !stitchTypeOneApplied) {
        disableForStitchTypeOne();
        stitchTypeOneApplied = 1;
    } else if (!stitchTypeOne && stitchTypeOneApplied) {
        enableAfterStitchTypeOne();
        stitchTypeOneApplied = 0;
    }
}

void PSDogstitchPage::disableForStitchTypeOne() { disable({5154, 5155, 5158, 5159, PSDOGSTITCHPAGE_RELATIVE_GRID}); }

void PSDogstitchPage::enableAfterStitchTypeOne() {
    if (lockedOut()) return;
    enable({5154, 5155, 5158, 5159, PSDOGSTITCHPAGE_RELATIVE_GRID});
}

// Brings the buttons and the number field in line with the current radio choice. A choice outside
// 0 to 2, or a missing Number or None button, changes nothing.
void PSDogstitchPage::updateZigZagControls() {
    if (lockedOut()) {
        disable({kAutomatic, kNumber, kNoZigZag});
        return;
    }
    const int choice = getRadioGroupChoice(ctl(kAutomatic));
    if (choice == 0) selectAutomaticZigZag();
    if (choice == 1 && has(kNumber)) selectNumberZigZag();
    if (choice == 2 && has(kNoZigZag)) selectNoZigZag();
}

void PSDogstitchPage::selectZigZag(int button) {
    if (lockedOut()) return;
    enable({button});
    uncheckOthers(button);
    // The number field is usable only with the Number button: choosing 5181's owner 6017 enables
    // it, 6016 or 6018 disables it.
    enable({kZigZagNumber}, button == kNumber);
}

void PSDogstitchPage::selectAutomaticZigZag() { selectZigZag(kAutomatic); }
void PSDogstitchPage::selectNumberZigZag() { selectZigZag(kNumber); }
void PSDogstitchPage::selectNoZigZag() { selectZigZag(kNoZigZag); }

int PSDogstitchPage::processNotificationEvent(PEvent& e) {
    int answer = PSDogstitchBase::processNotificationEvent(e);
    // A WM_COMMAND with a zero lParam comes from a menu or accelerator, not from a control.
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return answer;
    const int id = e.getCommandId();
    // Commands the satin family code reports as handled stop here, so the cases below see only the
    // rest.
    if (familyCommand(id, e.getNotifyCode())) return answer;
    if (e.getNotifyCode() == CBN_SELCHANGE) {
        if (id == kStitchType) onStitchTypeChanged();
        return answer;
    }
    if (e.getNotifyCode() != BN_CLICKED) return answer;
    switch (id) {
    case kZigZagSettings:
        runFurZigZagPopup(popupContext(), setting(gDogstitchWaveJagStyle), setting(gDogstitchWaveJagRange),
                          setting(gDogstitchWaveJagRandomRange));
        break;
    case kAutomatic:
    case kNumber:
    case kNoZigZag:
        // The group is rearranged only for a button that ended up checked, and only when the page
        // has a pattern type to choose.
        if (setting(gDogstitchPatternType) && isChecked(id)) selectZigZag(id);
        break;
    }
    return answer;
}

const SatinFamilyLabels& PSDogstitchPage::familyLabels() const {
    static const SatinFamilyLabels labels{gDogstitchStitchType,
                                          kStitchType,
                                          gDogstitchPattern,
                                          gDogstitchShortStitchStyle,
                                          gDogstitchIsStitchLengthOverridden,
                                          gDogstitchOverriddenStitchLength};
    return labels;
}
