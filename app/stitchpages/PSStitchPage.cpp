/*
 * Ties the sequin values of a stitch segment to their controls, in one column for each of two
 * sequins, with an optional pattern. Shape settings take their text from the combos at setup,
 * before a load and on each selection change. Two rules form a chain: the include box opens the
 * use-pattern box, and that box opens the pattern combo. The chain has to be run in that order,
 * because the second rule reads the enabled state the first one sets.
 */
#include "stitchpages/PSStitchPage.h"
#include "corvane/PSequinShapeCombo.h"

namespace {
enum : int {
    kUsePattern = 5607,
    kUsePatternInclude = 5606,
    kPSStitchPagePattern = 5605,
    kPSStitchPagePatternCaption = 5604,
    kPSStitchPageShape = 5497,
    kPSStitchPageShape2 = 5525,
    kSequin2Frame = 1001,
};
// The first column has no caption ids. The second column's are given so that setupWindow can hide
// them together with its frame.
const PageRow kSizeRows[] = {
    {&gStitchSequinSize, 5451, 0, RowBind::Edit},
    {&gStitchSequin2Size, 5464, 5600, RowBind::Edit},
    {&gStitchSequinHoleSize, 5500, 0, RowBind::Edit},
    {&gStitchSequin2HoleSize, 5523, 5602, RowBind::Edit},
};
const PageRow kColourRows[] = {
    {&gStitchSequinColor, 5476, 0, RowBind::Thread},
    {&gStitchSequin2Color, 5477, 5603, RowBind::Thread},
};
}  // namespace

int PSStitchPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PLabel* l :
         LabelList{&gStitchSequinIsUsePattern, &gStitchSequinPattern, &gStitchSequinSize, &gStitchSequinHoleSize,
                   &gStitchSequinShape, &gStitchSequinColor, &gStitchSequin2Size, &gStitchSequin2HoleSize,
                   &gStitchSequin2Shape, &gStitchSequin2Color})
        found += bindLabel(list, *l) ? 1 : 0;
    return found ? 0 : 1;
}

void PSStitchPage::loadSettings(const PList<PSetting*>& list) {
    // Stores the shapes on show before values from the list come in.
    copyShapeTexts();
    for (const PageRow& r : kSizeRows) loadRow(list, r);
    loadShape(list, gStitchSequinShape);
    loadShape(list, gStitchSequin2Shape);
    for (const PageRow& r : kColourRows) loadRow(list, r);
    // A pasted or hot style brings whether a pattern is sewn, and which:
    // the pattern combo follows the choice at once.
    loadRow(list, {&gStitchSequinIsUsePattern, kUsePattern, 5608, RowBind::CheckBox, kUsePatternInclude});
    loadControlText(list, setting(gStitchSequinPattern), &gStitchSequinPattern);
    // Comes after the use-pattern box is loaded, since it reads that box's tick.
    patternRule();
}

void PSStitchPage::loadShape(const PList<PSetting*>& list, const PLabel& label) {
    loadControlText(list, setting(label), &label);
}

int PSStitchPage::setupWindow() {
    int r = PSStitchBase::setupWindow();
    bindControl({&gStitchSequinIsUsePattern, kUsePattern, 5608, RowBind::CheckBox, kUsePatternInclude});
    // Only patterns of one row can be sewn by a stitch segment.
    bindSequinPatternCombo(setting(gStitchSequinPattern), ctlOf<PComboBox>(kPSStitchPagePattern),
                           ctl(kPSStitchPagePatternCaption), 1);
    for (const PageRow& row : kSizeRows) bindControl(row);
    bindSequinShapeCombo(setting(gStitchSequinShape), ctlOf<PSequinShapeCombo>(kPSStitchPageShape), nullptr, 0);
    bindSequinShapeCombo(setting(gStitchSequin2Shape), ctlOf<PSequinShapeCombo>(kPSStitchPageShape2), ctl(5601), 0);
    for (const PageRow& row : kColourRows) bindControl(row);
    copyShapeTexts();
    // All four settings of the second sequin must be absent before its captions and frame go; a
    // colour alone keeps them.
    if (!setting(gStitchSequin2Size) && !setting(gStitchSequin2HoleSize) && !setting(gStitchSequin2Shape) &&
        !setting(gStitchSequin2Color))
        hide({5600, 5602, 5601, 5603, kSequin2Frame});
    // Outside style mode the include box has no say at setup. In style mode it has to act before
    // patternRule looks at whether the use-pattern box is enabled.
    if (styleMode()) includeRule();
    patternRule();
    return r;
}

void PSStitchPage::copyShapeTexts() {
    for (auto [label, id] : {std::pair<const PLabel*, int>{&gStitchSequinShape, kPSStitchPageShape},
                             {&gStitchSequin2Shape, kPSStitchPageShape2}})
        if (setting(*label) && comboIndex(id) >= 0) setting(*label)->setString(comboText(id));
}

void PSStitchPage::includeRule() { enable({kUsePattern}, isChecked(kUsePatternInclude)); }

void PSStitchPage::patternRule() {
    // A tick alone is not enough: when the box is ticked but closed by its include box, the
    // pattern combo closes as well. Without the box on the page the combo is closed too.
    const bool use = has(kUsePattern) && isEnabled(kUsePattern) && isChecked(kUsePattern);
    enable({kPSStitchPagePatternCaption, kPSStitchPagePattern}, use);
}

int PSStitchPage::processNotificationEvent(PEvent& e) {
    int answer = PSStitchBase::processNotificationEvent(e);
    // The base has had the event by now and its answer is returned in any case. A zero lParam
    // means the command did not come from a control.
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return answer;
    const int id = e.getCommandId();
    if (e.getNotifyCode() == CBN_SELCHANGE && (id == kPSStitchPageShape || id == kPSStitchPageShape2)) copyShapeTexts();
    if (e.getNotifyCode() == BN_CLICKED) {
        if (id == kUsePatternInclude) {
            includeRule();
            // The include box may just have opened or closed the use-pattern box, so the pattern
            // combo is worked out again at once.
            patternRule();
        } else if (id == kUsePattern) {
            patternRule();
        }
    }
    return answer;
}
