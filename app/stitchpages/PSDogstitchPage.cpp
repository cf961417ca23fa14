#include "stitchpages/PSDogstitchPage.h"
#include "stitchpages/PSDogstitchEffectPage.h"
#include "stitchpages/PatternRules.h"
#include "stitchpages/ShortStitch.h"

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
const PageRow& rowOf(const PLabel& label) {
    for (const PageRow& r : kFurRows)
        if (r.label == &label) return r;
    return kFurRows[0];
}
enum : int {
    kStitchType = 6019,
    kPatternCombo = 5153,
    kShortStyle = 5157,
    kOverrideInclude = 5166,
    kOverride = 5167,
    kSettings = 5219,
    kZigZagSettings = 3000,
    kAutomatic = 6016,
    kNumber = 6017,
    kNoZigZag = 6018,
    kZigZagNumber = 5181,
};
constexpr int kZigZagButtons[] = {kAutomatic, kNumber, kNoZigZag};
#define REPEAT_SATIN 5173, 5174, 5222, 5221, 5220
#define NEEDLE_ADJUST 5178, 5179
#define RANDOM_RANGE 5171, 5172
#define OVERRIDE 5168, 5166, 5167
#define STITCH_LENGTH 5169, 5170
#define RELATIVE_GRID 5175, 5176, 5177
#define TYPE_DEPENDENT \
    5154, 5155, 5160, 5161, 5162, 5163, 5156, 5157, 5158, 5159, RANDOM_RANGE, REPEAT_SATIN, NEEDLE_ADJUST
}  // namespace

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
    if (setting(gDogstitchStitchType) && setting(gDogstitchPattern)) {
        for (const PLabel* l : kShortStitchStyleLabels) found += bindLabel(list, *l) ? 1 : 0;
        for (const PLabel* l : kShortStitchPercentLabels) found += bindLabel(list, *l) ? 1 : 0;
        for (const PLabel* l : kShortStitchAbsoluteLabels) found += bindLabel(list, *l) ? 1 : 0;
    }
    return found ? 0 : 1;
}

void PSDogstitchPage::loadSettings(const PList<PSetting*>& list) {
    loadRow(list, rowOf(gDogstitchStitchType));
    onStitchTypeChanged();
    loadRadioGroup(list, setting(gDogstitchPatternType), &gDogstitchPatternType);
    for (const PLabel* l : LabelList{
             &gDogstitchDensity, &gDogstitchPatternNumber, &gDogstitchPattern, &gDogstitchIsStitchLengthOverridden,
             &gDogstitchConnectionEnd, &gDogstitchChiselDistance, &gDogstitchShortStitchStyle,
             &gDogstitchAutoDensityStyle, &gDogstitchRandomRange, &gDogstitchRepeatSatin, &gDogstitchRepeatBothSides,
             &gDogstitchRepeatSatinNeedleAdjust, &gDogstitchOverriddenStitchLength, &gDogstitchIsRelativeGrid})
        loadRow(list, rowOf(*l));
    syncFurEffectsState();
    onPatternChanged();
    if (setUpDone) updateZigZagControls();
}

int PSDogstitchPage::setupWindow() {
    int r = PSDogstitchBase::setupWindow();
    for (const PageRow& row : kFurRows) {
        if (row.label == &gDogstitchPatternType)
            bindRadios(gDogstitchPatternType, {kAutomatic, kNumber, kNoZigZag});
        else
            bindControl(row);
    }
    onStitchTypeChanged();
    onPatternChanged();
    updateShortStitchButton();
    if (stitchTypeOne) {
        disableForStitchTypeOne();
        stitchTypeOneApplied = 1;
    } else {
        enableAfterStitchTypeOne();
        stitchTypeOneApplied = 0;
    }
    updateZigZagControls();
    if (styleMode()) {
        enableByIncludeBox(5175, 5176, 5177);
        enableByIncludeBox(5168, kOverride, kOverrideInclude);
    }
    if (comboIndex(kPatternCombo) >= 0 && !isChecked(kOverride)) applyPatternStitchLength();
    updateStitchLengthEdit();
    setUpDone = 1;
    return r;
}

void PSDogstitchPage::enableByIncludeBox(int caption, int checkBox, int includeBox) {
    enable({checkBox}, isChecked(includeBox) && has(caption));
}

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
        if (!styleMode()) disable({TYPE_DEPENDENT});
    }
    updateShortStitchButton();
}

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

void PSDogstitchPage::disableForStitchTypeOne() { disable({5154, 5155, 5158, 5159, RELATIVE_GRID}); }

void PSDogstitchPage::enableAfterStitchTypeOne() {
    if (lockedOut()) return;
    enable({5154, 5155, 5158, 5159, RELATIVE_GRID});
}

void PSDogstitchPage::overrideEnding() {
    enable({5168});
    if (styleMode()) {
        enable({kOverrideInclude});
        enableByIncludeBox(5168, kOverride, kOverrideInclude);
    } else {
        enable({kOverride});
        disable({NEEDLE_ADJUST});
    }
}

void PSDogstitchPage::onPatternChanged() {
    if (!setting(gDogstitchPattern) || !setting(gDogstitchStitchType) || !has(kPatternCombo) || lockedOut()) return;
    takeComboText(gDogstitchStitchType, kStitchType);
    const int special = specialPatternOf(comboText(kPatternCombo));
    const int type = choiceOf(gDogstitchStitchType);
    const bool segment = !styleMode();
    if (special == 2) {
        enable({RANDOM_RANGE});
        if (segment) disable({REPEAT_SATIN});
        overrideEnding();
    } else if (type == 0 && special == 1) {
        if (segment) disable({RANDOM_RANGE, REPEAT_SATIN});
        overrideEnding();
    } else if (type == 0 && special == 0) {
        if (segment) disable({RANDOM_RANGE});
        if (segment && !stitchTypeOneApplied) disable({STITCH_LENGTH});
        enable({REPEAT_SATIN});
        enable({OVERRIDE}, stitchTypeOneApplied != 0);
        enable({NEEDLE_ADJUST});
    } else {
        if (segment) disable({RANDOM_RANGE, REPEAT_SATIN});
        overrideEnding();
    }
}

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
    for (int other : kZigZagButtons)
        if (other != button) setChecked(other, false);
    enable({kZigZagNumber}, button == kNumber);
}

void PSDogstitchPage::selectAutomaticZigZag() { selectZigZag(kAutomatic); }
void PSDogstitchPage::selectNumberZigZag() { selectZigZag(kNumber); }
void PSDogstitchPage::selectNoZigZag() { selectZigZag(kNoZigZag); }

int PSDogstitchPage::getRadioGroupChoice(PControl* leader) {
    if (!leader || leader != ctl(kAutomatic)) return -1;
    for (int i = 0; i < 3; ++i)
        if (isChecked(kZigZagButtons[i])) return i;
    return -1;
}

int PSDogstitchPage::setRadioGroupChoice(PControl* leader, int index) {
    if (!leader || leader != ctl(kAutomatic) || index < 0 || index > 2) return -1;
    for (int i = 0; i < 3; ++i) setChecked(kZigZagButtons[i], i == index);
    return index;
}

int PSDogstitchPage::findRadioGroupLeader(PControl* control, int& count, PControl*& leader) {
    for (int i = 0; i < 3; ++i)
        if (control && control->getId() == kZigZagButtons[i] && control == ctl(kZigZagButtons[i])) {
            count = i;
            leader = ctl(kAutomatic);
            return 1;
        }
    return 0;
}

void PSDogstitchPage::updateShortStitchButton() {
    if (!has(kSettings)) return;
    if (!setting(gDogstitchShortStitchStyle)) {
        disable({kSettings});
        hide({kSettings});
        return;
    }
    if (styleMode())
        enable({kSettings}, isEnabled(kShortStyle));
    else
        enable({kSettings}, has(kShortStyle) && isEnabled(kShortStyle) && choiceOf(gDogstitchShortStitchStyle) != 0);
}

void PSDogstitchPage::onShortStitchStyleChanged() {
    PList<PSetting*>* output = getChangedSettings();
    if (!output) return;
    writeShortStitchDefaults(
        comboIndex(kShortStyle), [this](const PLabel& l) { return setting(l); }, *output);
}

void PSDogstitchPage::updateStitchLengthEdit() { enable({STITCH_LENGTH}, isChecked(kOverride) && !lockedOut()); }

void PSDogstitchPage::applyPatternStitchLength() {
    PSetting* length = setting(gDogstitchOverriddenStitchLength);
    PString text;
    if (!length || !has(5170) || !patternStitchLengthText(comboText(kPatternCombo), text)) return;
    length->setString(text);
    ctl(5170)->setText(length->getString());
}

void PSDogstitchPage::openShortStitchPopup() {
    PSetting* style = setting(gDogstitchShortStitchStyle);
    int index = comboText(kShortStyle).isEmpty() ? -1 : style->getSelectedInd();
    std::array<PSetting*, 15> percentages{}, absolutes{};
    for (size_t i = 0; i < 15; ++i) {
        percentages[i] = setting(*kShortStitchPercentLabels[i]);
        absolutes[i] = setting(*kShortStitchAbsoluteLabels[i]);
    }
    std::array<PSetting*, 8> styleSettings{setting(gTatamiShortStcMinSpacing),
                                           setting(gTatamiShortStcMaxOffsets),
                                           setting(gTatamiShortStcRandom),
                                           setting(gTatamiShortStcValueType),
                                           setting(gTatamiShortStcTargetSpacing),
                                           setting(gTatamiShortStcMinStcLength),
                                           setting(gTatamiShortStcParallelThreshold),
                                           setting(gTatamiShortStcUseCSettings)};
    if (runShortStitchPopup(popupContext(), index, percentages, absolutes, styleSettings) == 1 && index >= 0) {
        style->setSelectedInd(index);
        if (auto* combo = ctlOf<PComboBox>(kShortStyle)) combo->setSelIndex(index);
    }
}

int PSDogstitchPage::processNotificationEvent(PEvent& e) {
    int answer = PSDogstitchBase::processNotificationEvent(e);
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return answer;
    const int id = e.getCommandId();
    if (e.getNotifyCode() == CBN_SELCHANGE) {
        if (id == kStitchType) onStitchTypeChanged();
        if (id == kPatternCombo) {
            // A new pattern brings its own stitch length and ends any override.
            onPatternChanged();
            if (comboIndex(kPatternCombo) >= 0) applyPatternStitchLength();
            setChecked(kOverride, false);
            if (PSetting* o = setting(gDogstitchIsStitchLengthOverridden); o && !isMixed(o)) o->setSelectedInd(0);
            updateStitchLengthEdit();
        }
        if (id == kShortStyle && !styleMode()) {
            updateShortStitchButton();
            onShortStitchStyleChanged();
        }
        return answer;
    }
    if (e.getNotifyCode() != BN_CLICKED) return answer;
    switch (id) {
    case 5177: enableByIncludeBox(5175, 5176, 5177); break;
    case 5221: enableByIncludeBox(5222, 5220, 5221); break;
    case kOverrideInclude:
        enableByIncludeBox(5168, kOverride, kOverrideInclude);
        updateStitchLengthEdit();
        break;
    case kOverride:
        if (comboIndex(kPatternCombo) >= 0 && !isChecked(kOverride)) applyPatternStitchLength();
        updateStitchLengthEdit();
        break;
    case kSettings:
        if (setting(gDogstitchShortStitchStyle)) openShortStitchPopup();
        break;
    case kZigZagSettings:
        runFurZigZagPopup(popupContext(), setting(gDogstitchWaveJagStyle), setting(gDogstitchWaveJagRange),
                          setting(gDogstitchWaveJagRandomRange));
        break;
    case kAutomatic:
    case kNumber:
    case kNoZigZag:
        if (setting(gDogstitchPatternType) && isChecked(id)) selectZigZag(id);
        break;
    }
    return answer;
}
