/*
 * Joins the carve settings to their controls and keeps two linked rules: the chosen transformation
 * decides which inputs are usable, and the carving type decides which transformations, spacing and
 * offset are allowed. applyCarvingType stores the type, adjusts the radio group and then calls
 * applyTransformChoice to set the inputs. Between a restricting type and a releasing one,
 * savedTransform carries the user's choice. Setup applies the transformation rule before the type
 * rule, while a click on a radio button sets the inputs directly.
 */
#include "stitchpages/PSCarvePage.h"

namespace {
enum : int {
    kTilePattern = 4951,
    kTileCaption = 4950,
    kSpacingBox = 4990,
    kTransformBox = 4992,
    kCarvingBox = 4993,
    kPSCarvePageNone = 4957,
    kScale = 4958,
    kRotation = 4959,
    kShearX = 4960,
    kShearY = 4961,
    kNoneCaption = 4962,
    kCarvable = 4977,
    kCarvableInclude = 4976,
    kCarvableCaption = 4975,
    kCarveTypeCombo = 4981,
    kCarveTypeCaption = 4980,
    kOffsetCaption = 4978,
    kOffset = 4979,
};
// The spacing captions and edits.
#define CARVE_SPACING 4952, 4953, 4954, 4955
// The transformation choices.
enum : int { kChoiceNone = 0, kChoiceScale = 1, kChoiceRotation = 2, kChoiceShearX = 3, kChoiceShearY = 4 };

// The transformation type has no row: its five radio buttons share one setting, which setupWindow
// joins through bindRadios.
const PageRow kCarveRows[] = {
    {&gCarveTilePattern, kTilePattern, kTileCaption, RowBind::ListCombo},
    {&gCarveWGap, 4953, 4952, RowBind::Edit},
    {&gCarveHGap, 4955, 4954, RowBind::Edit},
    {&gCarveOffset, kOffset, kOffsetCaption, RowBind::Edit},
    {&gCarveXScale, 4964, 4963, RowBind::Edit},
    {&gCarveYScale, 4966, 4965, RowBind::Edit},
    {&gCarveAngle, 4968, 4967, RowBind::Edit},
    {&gCarveHorShear, 4970, 4969, RowBind::Edit},
    {&gCarveVerShear, 4972, 4971, RowBind::Edit},
    {&gIsCarvable, kCarvable, kCarvableCaption, RowBind::CheckBox, kCarvableInclude},
    {&gCarveType, kCarveTypeCombo, kCarveTypeCaption, RowBind::ListCombo},
};
// Each transformation's edit with its caption and setting.
struct TransformInput {
    int caption, edit;
    const PLabel* label;
};
const TransformInput kTransformInputs[] = {
    {4963, 4964, &gCarveXScale},   {4965, 4966, &gCarveYScale},   {4967, 4968, &gCarveAngle},
    {4969, 4970, &gCarveHorShear}, {4971, 4972, &gCarveVerShear},
};
// The radio button of a transformation choice.
int buttonOf(int choice) {
    // The choice is the index, so the buttons must stand in the order of the kChoice values:
    // choice 2 gives kRotation. A value outside 0 to 4, such as the -1 for nothing saved, gives 0.
    constexpr int buttons[] = {kPSCarvePageNone, kScale, kRotation, kShearX, kShearY};
    return choice >= 0 && choice <= kChoiceShearY ? buttons[choice] : 0;
}
}  // namespace

PSCarvePage::PSCarvePage(PWindowObject* parent, int unused) : TablePage<PSCarveBase>(parent, unused) {
    keepRadioGroup({kPSCarvePageNone, kScale, kRotation, kShearX, kShearY});
}

int PSCarvePage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PLabel* l :
         LabelList{&gCarveTilePattern, &gCarveWGap, &gCarveHGap, &gCarveOffset, &gTransformType, &gCarveXScale,
                   &gCarveYScale, &gCarveAngle, &gCarveHorShear, &gCarveVerShear, &gIsCarvable, &gCarveType})
        found += bindLabel(list, *l) ? 1 : 0;
    return found ? 0 : 1;
}

int PSCarvePage::setupWindow() {
    int r = PSCarveBase::setupWindow();
    for (const PageRow& row : kCarveRows) bindControl(row);
    bindRadios(gTransformType, {kPSCarvePageNone, kScale, kRotation, kShearX, kShearY});
    enable({kTransformBox}, setting(gTransformType) && !lockedOut());
    // One of the three settings is enough to enable the spacing box, while the transformation box
    // depends on the transformation type alone.
    enable({kSpacingBox}, (setting(gCarveWGap) || setting(gCarveHGap) || setting(gCarveOffset)) && !lockedOut());
    if (!setting(gCarveTilePattern) && setting(gIsCarvable))
        hide({kTransformBox, kSpacingBox, kPSCarvePageNone, kNoneCaption});
    if (!setting(gIsCarvable)) hide({kCarvingBox});
    // The type rule comes second because it may put aside the transformation whose inputs the
    // first rule has just enabled.
    applyTransformChoice();
    applyCarvingType();
    setupDone = 1;
    return r;
}

void PSCarvePage::loadSettings(const PList<PSetting*>& list) {
    loadControlText(list, setting(gCarveTilePattern), &gCarveTilePattern);
    loadControlText(list, setting(gCarveType), &gCarveType);
    for (const TransformInput& t : kTransformInputs) loadEditText(list, setting(*t.label), t.label);
    for (const PLabel* l : LabelList{&gCarveWGap, &gCarveHGap, &gCarveOffset}) loadEditText(list, setting(*l), l);
    loadRadioGroup(list, setting(gTransformType), &gTransformType);
    loadCheckBox(list, setting(gIsCarvable), &gIsCarvable);
    // A load before setup is finished leaves this out; setupWindow applies the choice once the
    // controls are bound.
    if (setupDone) applyTransformChoice();
    // Must be cleared before the type rule runs. With an old value left in, type 1 or 2 would not
    // put aside a newly loaded rotation or shear, and another type would overwrite the loaded
    // choice with the old one.
    savedTransform = -1;
    applyCarvingType();
}

bool PSCarvePage::radioChecked(int id) const {
    PControl* c = ctl(id);
    return c && c->getHWND() && SendMessage(c->getHWND(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void PSCarvePage::disableTransformInputs() {
    for (const TransformInput& t : kTransformInputs) {
        disable({t.edit});
        // The caption of a setting that exists keeps its state; only the edit is turned off.
        if (!setting(*t.label)) disable({t.caption});
    }
}

void PSCarvePage::enableTransformInputs(std::initializer_list<int> ids) {
    // Clearing all inputs first means that just the ids passed in end up enabled, whichever
    // transformation stood before.
    disableTransformInputs();
    if (lockedOut()) return;
    enable(ids);
}

void PSCarvePage::enableScaleInputs() { enableTransformInputs({4963, 4964, 4965, 4966}); }
void PSCarvePage::enableRotationInput() { enableTransformInputs({4967, 4968}); }
void PSCarvePage::enableShearXInput() { enableTransformInputs({4969, 4970}); }
void PSCarvePage::enableShearYInput() { enableTransformInputs({4971, 4972}); }

void PSCarvePage::applyTransformChoice() {
    disableTransformInputs();
    if (lockedOut()) return;
    // The first button stands for the whole group, here and wherever the choice is read or set.
    const int choice = getRadioGroupChoice(ctl(kPSCarvePageNone));
    bool shown = true;
    switch (choice) {
    case kChoiceScale:
        // Scaling needs both settings; with one missing the choice falls back to none below.
        shown = setting(gCarveXScale) && setting(gCarveYScale);
        if (shown) enableScaleInputs();
        break;
    case kChoiceRotation:
        shown = setting(gCarveAngle) != nullptr;
        if (shown) enableRotationInput();
        break;
    case kChoiceShearX:
        shown = setting(gCarveHorShear) != nullptr;
        if (shown) enableShearXInput();
        break;
    case kChoiceShearY:
        shown = setting(gCarveVerShear) != nullptr;
        if (shown) enableShearYInput();
        break;
    default: break;
    }
    // A transformation without its setting cannot be shown: none stands for it.
    if (!shown) setRadioGroupChoice(ctl(kPSCarvePageNone), kChoiceNone);
}

void PSCarvePage::updateActivateCarving() {
    if (!has(kCarvableCaption) || !setting(gIsCarvable) || !getControlMap().controlOf(setting(gIsCarvable))) return;
    // Only in a style does the include box govern the carving switch; otherwise its state is left
    // as it is.
    if (styleMode()) enable({kCarvable}, has(kCarvableInclude) && isChecked(kCarvableInclude));
}

void PSCarvePage::applyCarvingType() {
    PSetting* type = setting(gCarveType);
    PSetting* transform = setting(gTransformType);
    if (!has(kCarveTypeCaption) || !has(kTileCaption) || !type || !transform || !getControlMap().controlOf(type) ||
        !getControlMap().controlOf(transform))
        return;
    // The combo's text is cut to 200 characters and stored first, since the type is then read back
    // from the setting. A nonzero answer ends the rule before the page is changed.
    if (type->setString(comboText(kCarveTypeCombo).left(200)) != 0) return;
    const int t = type->getSelectedInd();
    disableTransformInputs();
    if (t == 1 || t == 2) {
        // Saves only on entering the restriction, so a change between types 1 and 2 keeps the
        // first choice. For example, with choice 3 and then type 1, 3 is saved and the group and
        // setting become 0; type 2 leaves the 3 alone; type 0 brings it back and resets
        // savedTransform to -1. Choices 0 and 1 are saved too but stay in force.
        if (savedTransform == -1) {
            savedTransform = getRadioGroupChoice(ctl(kPSCarvePageNone));
            if (savedTransform >= kChoiceRotation) {
                setRadioGroupChoice(ctl(kPSCarvePageNone), kChoiceNone);
                transform->setSelectedInd(kChoiceNone);
            }
        }
        disable({kRotation, kShearX, kShearY});
        if (savedTransform >= kChoiceRotation) setChecked(buttonOf(savedTransform), false);
        // With the group changed, this sets the inputs anew: a scale that was kept gets its edits
        // back.
        applyTransformChoice();
        disable({CARVE_SPACING});
        // The offset stays usable with type 1 and is disabled with type 2, unlike the spacing,
        // which both types disable.
        enable({kOffsetCaption, kOffset}, t != 2 && !lockedOut());
        return;
    }
    if (savedTransform != -1) {
        // The transformation put aside comes back with its own button checked.
        setRadioGroupChoice(ctl(kPSCarvePageNone), savedTransform);
        // The group and the setting are written separately, as when the choice was put aside, so
        // that both hold the same choice.
        transform->setSelectedInd(savedTransform);
        savedTransform = -1;
    }
    // The inputs of the transformation that stands are usable again.
    applyTransformChoice();
    if (!lockedOut()) enable({kRotation, kShearX, kShearY, CARVE_SPACING, kOffsetCaption, kOffset});
}

int PSCarvePage::processNotificationEvent(PEvent& e) {
    int answer = PSCarveBase::processNotificationEvent(e);
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return answer;
    const int id = e.getCommandId();
    if (e.getNotifyCode() == CBN_SELCHANGE) {
        if (id == kCarveTypeCombo && setting(gCarveType)) applyCarvingType();
        return answer;
    }
    if (e.getNotifyCode() != BN_CLICKED) return answer;
    if (id == kCarvableInclude && setting(gIsCarvable)) updateActivateCarving();
    // Goes on only if the clicked button is now checked. Other checked buttons also pass this test
    // but match no case below.
    if (!setting(gTransformType) || !radioChecked(id)) return answer;
    switch (id) {
    case kPSCarvePageNone: disableTransformInputs(); break;
    case kScale: enableScaleInputs(); break;
    case kRotation: enableRotationInput(); break;
    case kShearX: enableShearXInput(); break;
    case kShearY: enableShearYInput(); break;
    default: break;
    }
    return answer;
}
