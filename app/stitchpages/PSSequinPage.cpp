/*
 * Fills the sequin page from its settings and keeps the controls in step as the kind, the style or
 * a switch changes. bindSettings picks the settings out of the sheet's list, setupWindow ties them
 * to controls through the row tables and then applies the rules, and loadSettings takes in later
 * values and applies the kind rule again. Notifications lead from a changed control to the rule
 * that depends on it. The rules read ticks and enabled states off the controls as well as
 * settings, so their order matters: kind first, then style, then the run controls. The remembered
 * kind tells a real change of kind from a repeated call.
 */
#include "stitchpages/PSSequinPage.h"
#include "corvane/PSequinShapeCombo.h"
#include "tamsic/Sequins.h"
#include "umbrel/SequinContext.h"

namespace {
// The tables and group lists below also use bare numbers for some controls, so a renumbered
// control has to be looked for in both forms.
enum : int {
    kPSSequinPageType = 5502,
    kPSSequinPageStyle = 5455,
    kStyleCaption = 5454,
    kPSSequinPagePattern = 5530,
    kSequinPatternCaption = 5529,
    kRunLength = 5495,
    kRunLengthCaption = 5494,
    kFixedSpacing = 5518,
    kFixedSpacingInclude = 5517,
    kNorthDrop = 5471,
    kNorthDropInclude = 5472,
    kAdjustTackdown = 5486,
    kAdjustTackdownInclude = 5487,
    kEnableTie = 5492,
    kEnableTieInclude = 5493,
    kFitToBox = 5527,
    kFitToBoxInclude = 5528,
    kPositiveSpacing = 5535,
    kPositiveSpacingInclude = 5534,
    kConsecutive = 5538,
    kConsecutiveInclude = 5537,
    kAverage = 5548,
    kAverageInclude = 5547,
    kReturnRun = 5542,
    kReturnRunInclude = 5541,
    kRunToEnd = 5544,
    kRunToEndOptimized = 5545,
    kJumpToEnd = 5546,
    kHeading1 = 5531,
    kHeading2 = 5532,
    kSpacingCaption = 5452,
    kSpacing = 5453,
    kSpacing2 = 5465,
    kPSSequinPageShape = 5497,
    kPSSequinPageShape2 = 5525,
    kWidthCaption = 5505,
    kWidth = 5506,
    kProportional = 5509,
    kProportionalInclude = 5508,
};
// Choice values the rules test: the type that opens the eccentric group, the style that may use
// ties, and the line fitting that keeps the headings without a pattern.
constexpr int kEccentric = 1;
constexpr int kTiedStyle = 3;
constexpr int kAlternateFit = 3;

// The rows bound before the check boxes, in binding order.
const PageRow kSequinLeadRows[] = {
    {&gSequinType, kPSSequinPageType, 5501, RowBind::ListCombo},
    {&gSequinStyle, kPSSequinPageStyle, kStyleCaption, RowBind::ImageCombo},
    {&gSequinFitToLineType, 5457, 5456, RowBind::ImageCombo},
};
// Kept apart from the lead rows because setupWindow binds the pattern combo between the two
// tables.
const PageRow kSequinRunRows[] = {
    {&gSequinRunStitchLength, kRunLength, kRunLengthCaption, RowBind::Edit},
    {&gSequinRunThreshold, 5521, 5522, RowBind::Edit},
};
// The "Yes"/"No" switches with their include boxes.
const PageRow kSequinSwitchRows[] = {
    {&gSequinIsFixedSpacing, kFixedSpacing, 0, RowBind::CheckBox, kFixedSpacingInclude},
    {&gSequinOldMachine, kNorthDrop, 0, RowBind::CheckBox, kNorthDropInclude},
    {&gSequinAdjustTackdown, kAdjustTackdown, 0, RowBind::CheckBox, kAdjustTackdownInclude},
    {&gSequinIsEnableTie, kEnableTie, 0, RowBind::CheckBox, kEnableTieInclude},
    {&gSequinIsFitToBox, kFitToBox, 0, RowBind::CheckBox, kFitToBoxInclude},
    {&gSequinIsPositiveSpacing, kPositiveSpacing, 0, RowBind::CheckBox, kPositiveSpacingInclude},
    {&gSequinIsForceConsecutiveDrop, kConsecutive, 0, RowBind::CheckBox, kConsecutiveInclude},
    {&gSequinIsAverageStitch, kAverage, 0, RowBind::CheckBox, kAverageInclude},
    {&gSequinIsReturnRun, kReturnRun, 0, RowBind::CheckBox, kReturnRunInclude},
};
// The two sequin columns row by row (the second column has no captions).
const PageRow kSequinEditColumns[] = {
    {&gSequinSize, 5451, 5450, RowBind::Edit},
    {&gSequin2Size, 5464, 0, RowBind::Edit},
    {&gSequinHoleSize, 5500, 5499, RowBind::Edit},
    {&gSequin2HoleSize, 5523, 0, RowBind::Edit},
    {&gSequinBorderSize, 5520, 5519, RowBind::Edit},
    {&gSequin2BorderSize, 5524, 0, RowBind::Edit},
    {&gSequinTackDownDiameter, 5489, 5488, RowBind::Edit},
    {&gSequin2TackDownDiameter, 5490, 0, RowBind::Edit},
    {&gSequinSpacing, kSpacing, kSpacingCaption, RowBind::Edit},
    {&gSequin2Spacing, kSpacing2, 0, RowBind::Edit},
    {&gSequinRepeat, 5484, 5483, RowBind::Edit},
    {&gSequin2Repeat, 5498, 0, RowBind::Edit},
};
// Bound as rows, but loadSettings takes the colours by label through loadControlText, so it does
// not loop over this table.
const PageRow kSequinColourRows[] = {
    {&gSequinColor, 5476, 5475, RowBind::Thread},
    {&gSequin2Color, 5477, 0, RowBind::Thread},
};
// Kept apart from the edit columns because the shape combos and the colours are bound in between.
const PageRow kSequinCountRows[] = {
    {&gSequinNumber, 5474, 5473, RowBind::Edit},
    {&gSequin2Number, 5478, 0, RowBind::Edit},
};
// These rows mix edits, a check box and a list, and loadSettings names each label with the loader
// for its sort instead of looping. A row added here needs an entry there too.
const PageRow kSequinEccentricRows[] = {
    {&gSequinLength, 5504, 5503, RowBind::Edit},
    {&gSequinWidth, kWidth, kWidthCaption, RowBind::Edit},
    {&gSequinIsProportionalResize, kProportional, 0, RowBind::CheckBox, kProportionalInclude},
    {&gSequinTackdownLength, 5514, 5512, RowBind::Edit},
    {&gSequinTackdownSpacing, 5515, 5513, RowBind::Edit},
    {&gSequinDirection, 5511, 5510, RowBind::ListCombo},
};
// Every value box with its include box, for style mode.
const std::pair<int, int> kSequinIncludes[] = {
    {kNorthDrop, kNorthDropInclude},
    {kAdjustTackdown, kAdjustTackdownInclude},
    {kEnableTie, kEnableTieInclude},
    {kProportional, kProportionalInclude},
    {kFixedSpacing, kFixedSpacingInclude},
    {kFitToBox, kFitToBoxInclude},
    {kPositiveSpacing, kPositiveSpacingInclude},
    {kConsecutive, kConsecutiveInclude},
    {kAverage, kAverageInclude},
    {kReturnRun, kReturnRunInclude},
};
// The labels of the second column, whose heading goes without them.
const PLabel* const kSecondSequinLabels[] = {
    &gSequin2Size,   &gSequin2HoleSize, &gSequin2BorderSize, &gSequin2TackDownDiameter, &gSequin2Spacing,
    &gSequin2Repeat, &gSequin2Shape,    &gSequin2Color,      &gSequin2Number,
};
}  // namespace

PSSequinPage::PSSequinPage(PWindowObject* parent, int unused) : TablePage<PSSequinBase>(parent, unused) {
    // The same three ids go to bindRadios in setupWindow and to updateReturnRun, so a change to
    // the group has to be made in all three places.
    keepRadioGroup({kRunToEnd, kRunToEndOptimized, kJumpToEnd});
}

// Answers 0 when at least one label counted and 1 when none did. The bindLabel call stands first
// in the test, so the return-run type is bound although it is not counted: a list with that label
// alone gives 1, one with it and a sequin size gives 0.
int PSSequinPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PLabel* l : LabelList{&gSequinType,
                                     &gSequinStyle,
                                     &gSequinFitToLineType,
                                     &gSequinPattern,
                                     &gSequinRunStitchLength,
                                     &gSequinRunThreshold,
                                     &gSequinIsFixedSpacing,
                                     &gSequinOldMachine,
                                     &gSequinAdjustTackdown,
                                     &gSequinIsEnableTie,
                                     &gSequinIsFitToBox,
                                     &gSequinIsPositiveSpacing,
                                     &gSequinIsForceConsecutiveDrop,
                                     &gSequinIsAverageStitch,
                                     &gSequinIsReturnRun,
                                     &gSequinReturnRunType,
                                     &gSequinSize,
                                     &gSequinHoleSize,
                                     &gSequinBorderSize,
                                     &gSequinTackDownDiameter,
                                     &gSequinSpacing,
                                     &gSequinRepeat,
                                     &gSequinShape,
                                     &gSequinColor,
                                     &gSequinNumber,
                                     &gSequin2Size,
                                     &gSequin2HoleSize,
                                     &gSequin2BorderSize,
                                     &gSequin2TackDownDiameter,
                                     &gSequin2Spacing,
                                     &gSequin2Repeat,
                                     &gSequin2Shape,
                                     &gSequin2Color,
                                     &gSequin2Number,
                                     &gSequinLength,
                                     &gSequinWidth,
                                     &gSequinIsProportionalResize,
                                     &gSequinTackdownLength,
                                     &gSequinTackdownSpacing,
                                     &gSequinDirection}) {
        // The return-run type alone does not keep the page.
        if (bindLabel(list, *l) && l != &gSequinReturnRunType) ++found;
    }
    return found ? 0 : 1;
}

// Binds everything before it applies a rule, since the rules read selections, ticks and enabled
// states off the controls. The base's result is passed on unchanged.
int PSSequinPage::setupWindow() {
    int r = PSSequinBase::setupWindow();
    // Must be set before updateSequinType runs below. For a segment of kind 1 the member goes from
    // 0 to 1 here; without this step that call would find 0 against 1, take it for a change of
    // kind and replace the segment's stored shape.
    if (setting(gSequinType)) rememberedSequinType = choiceOf(gSequinType);
    for (const PageRow& row : kSequinLeadRows) bindControl(row);
    // Only patterns of one row can be sewn along a sequin segment.
    bindSequinPatternCombo(setting(gSequinPattern), ctlOf<PComboBox>(kPSSequinPagePattern), ctl(kSequinPatternCaption),
                           1);
    for (const PageRow& row : kSequinRunRows) bindControl(row);
    for (const PageRow& row : kSequinSwitchRows) bindControl(row);
    bindRadios(gSequinReturnRunType, {kRunToEnd, kRunToEndOptimized, kJumpToEnd});
    for (const PageRow& row : kSequinEditColumns) bindControl(row);
    // The first column lists the shapes of the segment's kind.
    const int filter = setting(gSequinType) ? choiceOf(gSequinType) : 0;
    bindSequinShapeCombo(setting(gSequinShape), ctlOf<PSequinShapeCombo>(kPSSequinPageShape), ctl(5496), filter);
    bindSequinShapeCombo(setting(gSequin2Shape), ctlOf<PSequinShapeCombo>(kPSSequinPageShape2), nullptr, filter);
    for (const PageRow& row : kSequinColourRows) bindControl(row);
    for (const PageRow& row : kSequinCountRows) bindControl(row);
    for (const PageRow& row : kSequinEccentricRows) bindControl(row);
    // For a standard sequin this already runs the style rules, but it returns at once when there
    // is no type setting. The separate call to the style rules below covers a page that has a
    // style and no type.
    updateSequinType();
    commitShapeCombos();
    updateSequinStyleRules();
    updateSequinHeadings();
    // Needed on its own because the style rules return early in style mode or without a style
    // setting, before they reach the return run.
    updateReturnRun();
    // The kind and style rules do nothing in style mode, so here each value box follows just its
    // include box.
    if (styleMode())
        for (auto [box, include] : kSequinIncludes) enableByIncludeBox(box, include);
    return r;
}

// The shapes on show are stored before any value from the list comes in. The kind rule comes last
// because it reads the loaded kind and the loaded ticks.
void PSSequinPage::loadSettings(const PList<PSetting*>& list) {
    commitShapeCombos();
    for (const PLabel* l : LabelList{&gSequinType, &gSequinStyle, &gSequinFitToLineType, &gSequinPattern, &gSequinShape,
                                     &gSequin2Shape, &gSequinColor, &gSequin2Color, &gSequinDirection})
        loadControlText(list, setting(*l), l);
    for (const PageRow& r : kSequinRunRows) loadRow(list, r);
    for (const PageRow& r : kSequinEditColumns) loadRow(list, r);
    for (const PageRow& r : kSequinCountRows) loadRow(list, r);
    for (const PLabel* l : LabelList{&gSequinLength, &gSequinWidth, &gSequinTackdownLength, &gSequinTackdownSpacing})
        loadEditText(list, setting(*l), l);
    for (const PageRow& r : kSequinSwitchRows) loadRow(list, r);
    loadCheckBox(list, setting(gSequinIsProportionalResize), &gSequinIsProportionalResize);
    loadRadioGroup(list, setting(gSequinReturnRunType), &gSequinReturnRunType);
    updateSequinType();
}

// The box shows unticked and its setting says "No" with it.
void PSSequinPage::untick(int box) {
    setChecked(box, false);
    // The setting is looked up through the control, so a box with no setting bound to it just
    // loses its tick.
    if (PSetting* s = this->getControlMap().settingOf(ctl(box))) s->setSelectedInd(0);
}

// The lock is tested here once, so a rule can ask for true without testing it: on a locked sheet
// allow(ids, true) disables the controls just as allow(ids, false) does.
void PSSequinPage::allow(std::initializer_list<int> ids, bool on) { enable(ids, on && !lockedOut()); }

void PSSequinPage::commitShapeCombos() {
    for (auto [label, id] :
         {std::pair<const PLabel*, int>{&gSequinShape, kPSSequinPageShape}, {&gSequin2Shape, kPSSequinPageShape2}}) {
        PSetting* s = setting(*label);
        // An index below 0 means nothing is selected; the stored shape is then kept instead of
        // being overwritten with an empty text. A setting that is not bound to a control is left
        // alone as well.
        if (s && this->getControlMap().controlOf(s) && comboIndex(id) >= 0) s->setString(comboText(id));
    }
}

void PSSequinPage::enableByIncludeBox(int box, int includeBox) {
    if (!has(box)) return;
    // A value box whose include box is missing from the page ends up disabled, the same as with an
    // unticked one.
    allow({box}, has(includeBox) && isChecked(includeBox));
}

// The width can be typed only while proportional resizing is off. enableEccentricGroup(true) opens
// the width regardless, so this has to run after it.
void PSSequinPage::updateProportionalResize() { allow({kWidthCaption, kWidth}, !isOn(kProportional)); }

// The run length closes while consecutive drops are in force. A ticked but disabled box does not
// count, since isOn asks for both, so this has to run after the rules have settled whether that
// box is enabled.
void PSSequinPage::updateConsecutiveDrops() { allow({kRunLength, kRunLengthCaption}, !isOn(kConsecutive)); }

// The radios need the switch to be enabled as well as ticked. Code that opens or closes the switch
// must call this afterwards, as the style rules and enableStandardGroup do.
void PSSequinPage::updateReturnRun() { allow({kRunToEnd, kRunToEndOptimized, kJumpToEnd}, isOn(kReturnRun)); }

// Settles the switches from the top down: ties, spacing, consecutive drops, average stitch, return
// run. Later steps read what earlier ones left, so the blocks cannot be reordered freely.
void PSSequinPage::updateSequinStyleRules() {
    if (styleMode() || !setting(gSequinStyle)) return;
    // enableStandardGroup(false) leaves the style combo disabled, as for an eccentric sequin, and
    // then no style applies. The switches are closed without being unticked, so they keep their
    // values.
    if (!isEnabled(kPSSequinPageStyle)) {
        disable({kEnableTie, kEnableTieInclude, kFixedSpacing, kFixedSpacingInclude, kSpacingCaption, kSpacing,
                 kSpacing2, kPositiveSpacing, kPositiveSpacingInclude, kConsecutive, kConsecutiveInclude, kAverage,
                 kAverageInclude, kReturnRun, kReturnRunInclude});
        // The return-run switch was just disabled, so isOn is false and the radios close with it.
        updateReturnRun();
        return;
    }
    const int a = choiceOf(gSequinStyle);
    // With style 3 both tie boxes open; with any other style they close but keep their ticks.
    allow({kEnableTie, kEnableTieInclude}, a == kTiedStyle);
    const bool fit = isOn(kFitToBox);
    // There are three outcomes. With fit to box on, fixed spacing and the spacing values both
    // close. With it off and a style without dynamic legs, fixed spacing closes and the spacing
    // values open. With it off and dynamic legs, fixed spacing opens and its tick decides on the
    // spacing values.
    if (!SequinContext::isDynamicLegs(a) || fit) {
        disable({kFixedSpacing, kFixedSpacingInclude});
        allow({kSpacingCaption, kSpacing, kSpacing2, kPositiveSpacing, kPositiveSpacingInclude}, !fit);
    } else {
        // Has to come before the next line: isOn is false for a disabled box, so a ticked fixed
        // spacing that was still closed would wrongly open the spacing values.
        allow({kFixedSpacing}, true);
        allow({kSpacingCaption, kSpacing, kSpacing2, kPositiveSpacing, kPositiveSpacingInclude}, !isOn(kFixedSpacing));
    }
    const bool north = isOn(kNorthDrop);
    // North drop rules out consecutive drops whatever the style. The tick and the setting are
    // cleared here, not just closed, so unticking north drop later opens the box again but does
    // not bring the old "Yes" back.
    if (!SequinContext::isConsecutiveDropAllowed(a) || north) {
        untick(kConsecutive);
        setChecked(kConsecutiveInclude, false);
        disable({kConsecutive, kConsecutiveInclude});
    } else {
        allow({kConsecutive, kConsecutiveInclude}, true);
    }
    // Stands after the consecutive block because it reads that switch. If consecutive drops are
    // still ticked and enabled, average stitch is turned off even in a style that allows it.
    if (!SequinContext::isAverageStitchAllowed(a) || north || isOn(kConsecutive)) {
        untick(kAverage);
        setChecked(kAverageInclude, true);
        disable({kAverage, kAverageInclude});
    } else {
        allow({kAverage, kAverageInclude}, true);
    }
    // Depends on the style alone; north drop and the other switches have no say in it.
    if (SequinContext::isReturnRunAllowed(a)) {
        allow({kReturnRun, kReturnRunInclude}, true);
    } else {
        untick(kReturnRun);
        setChecked(kReturnRunInclude, false);
        disable({kReturnRun, kReturnRunInclude});
    }
    // Both read the switches settled above. Called any earlier, they would open or close the run
    // controls by the old ticks.
    updateConsecutiveDrops();
    updateReturnRun();
}

// Opening the group also opens the width, so the caller runs updateProportionalResize next to
// close it again where needed. The include box is closed with the group but not opened with it.
void PSSequinPage::enableEccentricGroup(bool on) {
    allow({kProportional, 5503, 5504, kWidthCaption, kWidth, 5510, 5511, 5512, 5514, 5513, 5515}, on);
    if (!on) disable({kProportionalInclude});
}

// Opens switches that the style may refuse, so updateSequinStyleRules has to follow, as it does in
// updateSequinType.
void PSSequinPage::enableStandardGroup(bool on) {
    allow({kSequinPatternCaption, kPSSequinPagePattern, 5450, 5451, 5488, 5489, kSpacingCaption, kSpacing,
           kStyleCaption, kPSSequinPageStyle, 5499, 5500, 5519, 5520},
          on);
    for (auto [box, include] : kSequinIncludes)
        if (box != kProportional) allow({box, include}, on);
    updateReturnRun();
}

// The second spacing is opened here as well, and the style rules may close it again, so this too
// must run before them.
void PSSequinPage::enableSecondSequin(bool on) {
    allow({kHeading2, 5464, 5523, 5524, 5490, kSpacing2, 5498, kPSSequinPageShape2, 5477, 5478}, on);
}

// The groups are set on each call, while the shape is swapped only when the kind differs from the
// remembered one.
void PSSequinPage::updateSequinType() {
    if (styleMode() || !setting(gSequinType)) return;
    const int t = choiceOf(gSequinType);
    // Kind 1 alone is eccentric; any other choice takes the standard branch. In both branches the
    // wide group calls come first and the narrower rule last, so that the rule has the final word.
    if (t == kEccentric) {
        enableEccentricGroup(true);
        enableStandardGroup(false);
        enableSecondSequin(false);
        updateProportionalResize();
    } else {
        enableEccentricGroup(false);
        enableStandardGroup(true);
        enableSecondSequin(true);
        updateSequinStyleRules();
    }
    auto* combo = ctlOf<PSequinShapeCombo>(kPSSequinPageShape);
    // Choosing the same kind again, or loading a list that leaves it unchanged, ends here and the
    // stored shape stays.
    if (!combo || t == rememberedSequinType) return;
    // The shape goes with the kind: the one shown is kept for the kind left,
    // and the other kind's last one comes back.
    const PString shown = comboText(kPSSequinPageShape);
    PString fetched;
    // The test is on the kind being left. Going from 0 to 1, the shape shown is filed as the last
    // standard one and the last eccentric one is fetched; going back from 1 to 0 does the reverse.
    if (rememberedSequinType == kEccentric) {
        gSequinShapeData.setLastEccentricShape(shown);
        fetched = gSequinShapeData.getLastStandardShape();
    } else {
        gSequinShapeData.setLastStandardShape(shown);
        fetched = gSequinShapeData.getLastEccentricShape();
    }
    // Filtering waits until the shown text has been read above, and comes before the fetched shape
    // is displayed, so that the combo lists the new kind's shapes by then.
    combo->FilterShapes(t);
    if (PSetting* shape = setting(gSequinShape)) {
        shape->setString(fetched);
        showSettingText(combo, shape);
    }
    // Updated last, because the swap above still needs the old kind; left unset, the next call
    // would swap again.
    rememberedSequinType = t;
}

// With a pattern, or with line fitting 3, the first heading stays and the second stays only if
// some setting of its column is bound. Without a line fitting setting, a pattern leaves both
// headings as they are. In the remaining cases both go.
void PSSequinPage::updateSequinHeadings() {
    bool secondBound = false;
    for (const PLabel* l : kSecondSequinLabels) secondBound = secondBound || setting(*l);
    const bool pattern = setting(gSequinPattern) != nullptr;
    // Tested first so that choiceOf is not asked about a line fitting setting that is absent.
    if (!setting(gSequinFitToLineType)) {
        if (pattern) return;
    } else if (pattern || choiceOf(gSequinFitToLineType) == kAlternateFit) {
        if (!secondBound) hide({kHeading2});
        return;
    }
    disable({kHeading1, kHeading2});
    hide({kHeading1, kHeading2});
}

int PSSequinPage::processNotificationEvent(PEvent& e) {
    int answer = PSSequinBase::processNotificationEvent(e);
    // A menu command also arrives as WM_COMMAND with notify code 0, the value of BN_CLICKED; its
    // zero lParam is what tells it from a control's message.
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return answer;
    const int id = e.getCommandId();
    const int code = e.getNotifyCode();
    if (code == CBN_SELCHANGE) {
        if (id == kPSSequinPageStyle) updateSequinStyleRules();
        if (id == kPSSequinPageShape || id == kPSSequinPageShape2) commitShapeCombos();
        if (id == kPSSequinPageType) updateSequinType();
        return answer;
    }
    if (code != BN_CLICKED) return answer;
    // No include id appears in the switch below, so a click either opens or closes a value box
    // here or runs a rule there.
    for (auto [box, include] : kSequinIncludes)
        if (id == include) enableByIncludeBox(box, include);
    switch (id) {
    // The style rules read these three ticks for the spacing, the consecutive drops and the
    // average stitch, so the whole set is worked out again.
    case kNorthDrop:
    case kFixedSpacing:
    case kFitToBox: updateSequinStyleRules(); break;
    case kProportional: updateProportionalResize(); break;
    case kConsecutive: updateConsecutiveDrops(); break;
    case kReturnRun: updateReturnRun(); break;
    default: break;
    }
    return answer;
}
