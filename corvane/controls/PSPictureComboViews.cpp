/*
 * Puts drop lists with pictures on the ribbon and ties them to settings. Five of the views share
 * one base: the constructor sets editWidth_, makes its combo and hands it to finish, setData fills
 * the list, refreshView shows the first setting, and useInput writes the chosen text back.
 * Subclasses step in through beforeFill, which may edit the choices, and afterFill, which may
 * narrow the list already filled. The generic picture list stands apart and works either by text
 * or by position, as its choice data says.
 */
#include "corvane/PSPictureComboViews.h"
#include "corvane/PCustomConnectionEndCombo.h"
#include "corvane/PFillPatCombo.h"
#include "corvane/PSequinPatternCombo.h"
#include "corvane/PSequinShapeCombo.h"
#include "corvane/PSymbolCombo.h"
#include "tamsic/Sequins.h"
#include <new>

namespace {
// The control of every picture view: at (35, 4), 50 x 20, style word 0.
constexpr int kPSPictureComboViewsX = 35, kPSPictureComboViewsY = 4, kW = 50, kH = 20;
constexpr int kDropList = 3;

}  // namespace

PSVIEW_RUNTIME(PSFillPatComboView, "PFillPatComboLabel")
PSVIEW_RUNTIME(PSSymbolComboView, "PSymbolComboLabel")
PSVIEW_RUNTIME(PSSequinShapeComboView, "PSequinShapeComboLabel")
PSVIEW_RUNTIME(PSCustomConnectionEndComboView, "PCustomConnectionEndComboLabel")
PSVIEW_RUNTIME(PSSequinPatternComboView, "PSequinPatternComboLabel")
PSVIEW_RUNTIME(PSImgComboView, "PImgComboLabel")

// ---- the text views ----

void PSPictureComboView::finish(PComboBox* combo) {
    // Each constructor passes a combo of its own class, and the static casts in the beforeFill and
    // afterFill overrides rely on that.
    control_ = combo;
    if (labelSorted(*getLabel())) combo->setSorted(1);
    combo->setFont(getRibbonFont());
    resizeControl();
}

PComboBox* PSPictureComboView::combo() const { return static_cast<PComboBox*>(control_); }

GPoint PSPictureComboView::getInputSize() { return dropListSize(editWidth_, 2); }

// takeValue has to come first, since the rest reads the setting back through getValue().
void PSPictureComboView::setData(const PSetting& setting) {
    takeValue(setting);
    PList<PString> choices = getValue()->getPossibleStrings();
    PString current = getValue()->getString();
    beforeFill(choices);
    // The check follows beforeFill, so a current value that the subclass has just filtered out is
    // put back. With choices A and B and the value C, the list gets A, B, C.
    if (!containsText(choices, current)) choices.add(current);
    combo()->addStrings(choices);
    afterFill(current);
    // The text is set after afterFill, because that call may rebuild the list under it.
    combo()->setText(getValue()->getString());
    resizeControl();
}

void PSPictureComboView::refreshView() {
    if (viewShouldBlank()) {
        combo()->clear();
        return;
    }
    PString shown = getSettings()[0]->getString();
    // Equal text ends the refresh here, so the list is refiltered only when the shown value
    // changes.
    if (combo()->getText() == shown) return;
    // The text first: a refilter keeps the shown entry shown.
    combo()->setText(shown);
    // The filter follows the new value: going from a plain shape to an eccentric one swaps the set
    // of shapes on offer.
    afterFill(shown);
}

// Returns -1 without a value, otherwise the result of setString. Any result but 0 puts the value's
// own text back, so the combo does not go on showing an entry that was refused.
int PSPictureComboView::useInput() {
    if (!getValue()) return -1;
    int r = getValue()->setString(combo()->getText());
    if (r != 0) combo()->setText(getValue()->getString());
    return r;
}

PSFillPatComboView::PSFillPatComboView(const PLabel& label, PWindow* parent, PWindow* designWin)
    : PSPictureComboView(label, parent, designWin) {
    editWidth_ = labelEditWidth(label);
    setStyle(WS_CHILD);
    finish(new PFillPatCombo(this, PControl::getUniqueControlId(), kPSPictureComboViewsX, kPSPictureComboViewsY, kW, kH,
                             0, kDropList, 1, 0));
}

// Leaves the choices alone and sets the pattern type, which must be in place before setData adds
// the strings. If the label is not a view label, the combo keeps the type it has.
void PSFillPatComboView::beforeFill(PList<PString>&) {
    if (auto* kind = viewLabel(*getLabel()))
        static_cast<PFillPatCombo*>(combo())->SetFillPatternType(kind->getFillPatternType());
}

PSSymbolComboView::PSSymbolComboView(const PLabel& label, PWindow* parent, PWindow* designWin)
    : PSPictureComboView(label, parent, designWin) {
    editWidth_ = labelEditWidth(label);
    setStyle(WS_CHILD);
    finish(new PSymbolCombo(this, PControl::getUniqueControlId(), kPSPictureComboViewsX, kPSPictureComboViewsY, kW, kH,
                            0, kDropList, 1));
}

PSSequinShapeComboView::PSSequinShapeComboView(const PLabel& label, PWindow* parent, PWindow* designWin)
    : PSPictureComboView(label, parent, designWin) {
    editWidth_ = labelEditWidth(label);
    setStyle(WS_CHILD);
    finish(new PSequinShapeCombo(this, PControl::getUniqueControlId(), kPSPictureComboViewsX, kPSPictureComboViewsY, kW,
                                 kH, 0, kDropList, 1));
}

// Narrows the list to shapes of the same sort as the current one: 1 asks for the eccentric shapes,
// 0 for the others. A name the manager does not know counts as not eccentric.
void PSSequinShapeComboView::afterFill(const PString& current) {
    auto shape = gSequinShapeManager.lookup(current);
    static_cast<PSequinShapeCombo*>(combo())->FilterShapes(shape && shape->getIsEccentricFlag() ? 1 : 0);
}

PSCustomConnectionEndComboView::PSCustomConnectionEndComboView(const PLabel& label, PWindow* parent, PWindow* designWin)
    : PSPictureComboView(label, parent, designWin) {
    editWidth_ = labelEditWidth(label);
    setStyle(WS_CHILD);
    finish(new PCustomConnectionEndCombo(this, PControl::getUniqueControlId(), kPSPictureComboViewsX,
                                         kPSPictureComboViewsY, kW, kH, 0, kDropList, 1));
}

// The current text plays no part; the same filter is applied again after each fill and each change
// of shown text.
void PSCustomConnectionEndComboView::afterFill(const PString&) {
    static_cast<PCustomConnectionEndCombo*>(combo())->FilterConnectionEnds(4);
}

PSSequinPatternComboView::PSSequinPatternComboView(const PLabel& label, PWindow* parent, PWindow* designWin)
    : PSPictureComboView(label, parent, designWin) {
    editWidth_ = labelEditWidth(label);
    setStyle(WS_CHILD);
    finish(new PSequinPatternCombo(this, PControl::getUniqueControlId(), kPSPictureComboViewsX, kPSPictureComboViewsY,
                                   kW, kH, 0));
}

// For a label restricted to one line, drops the patterns with more than one row. Names the manager
// does not know stay in the list.
void PSSequinPatternComboView::beforeFill(PList<PString>& choices) {
    auto* kind = viewLabel(*getLabel());
    if (!kind || !kind->shouldRestrictToOneLine()) return;
    // Runs from the end because remove shifts the later entries down. If entry 1 of 4 goes, old
    // entries 2 and 3 move to 1 and 2, but both have been tested by then.
    for (int i = choices.length() - 1; i >= 0; --i) {
        auto pattern = gSequinPatternManager.lookup(choices[i]);
        if (pattern && pattern->getNumRows() > 1) choices.remove(i);
    }
}

// ---- the generic picture list ----

PSImgComboView::PSImgComboView(const PLabel& label, PWindow* parent, PWindow* designWin)
    : PSView(label, parent, designWin), editWidth_(labelEditWidth(label)) {
    setStyle(WS_CHILD);
    auto* c = new PImgComboBox(this, PControl::getUniqueControlId(), kPSPictureComboViewsX, kPSPictureComboViewsY, kW,
                               kH, 0, kDropList, 1);
    control_ = c;
    if (labelSorted(label)) c->setSorted(1);
    c->setFont(getRibbonFont());
    resizeControl();
}

PImgComboBox* PSImgComboView::combo() const { return static_cast<PImgComboBox*>(control_); }

// Decides for refreshView and useInput whether the text or the position carries the choice.
// Without a value, or with one that is not a list, the cast gives null and the answer is 0.
int PSImgComboView::usesTexts() const {
    auto* list = dynamic_cast<const PListData*>(getValue());
    return list && list->getData() && list->getData()->getUseStrings() ? 1 : 0;
}

GPoint PSImgComboView::getInputSize() { return dropListSize(editWidth_, 2); }

void PSImgComboView::setData(const PSetting& setting) {
    takeValue(setting);
    auto* list = dynamic_cast<const PListData*>(getValue());
    const PSettingChoices* choices = list ? list->getData() : nullptr;
    // A setting without choice data leaves the combo unfilled, though it has already been taken as
    // the value.
    if (!choices) return;
    int texts = choices->getUseStrings();
    // -1 means there is no shared image resource: each row then brings its own picture name. Any
    // other number is loaded once, after the rows are in.
    int resource = choices->getImagesResID();
    PList<PString> strings = texts ? getValue()->getPossibleStrings() : PList<PString>();
    PList<PString> names = resource == -1 ? getValue()->getPossibleHardCodedStrings() : PList<PString>();
    combo()->SetImgTransparentColor(RGB(192, 192, 192));
    for (int i = 0; i < choices->length(); ++i) {
        // A row without text still gets a blank, so the number of rows matches the number of
        // choices, which selection by position needs.
        PString text = texts && i < strings.length() ? strings[i] : PString(" ");
        // A row beyond the end of the names is added without a picture. With three choices and two
        // names, rows 0 and 1 get pictures and row 2 gets text alone.
        if (resource == -1 && i < names.length())
            combo()->AddString(text, names[i]);
        else
            combo()->addString(text);
    }
    if (resource != -1) combo()->LoadImages(resource);
    if (texts)
        combo()->setText(getValue()->getString());
    else
        combo()->setSelIndex(getValue()->getSelectedInd());
    resizeControl();
}

void PSImgComboView::refreshView() {
    if (viewShouldBlank()) {
        combo()->clear();
        return;
    }
    PSetting* first = getSettings()[0];
    // By position, the selection is touched only when it differs; by text, it is set on each
    // refresh.
    if (usesTexts())
        combo()->setText(first->getString());
    else if (combo()->getSelIndex() != first->getSelectedInd())
        combo()->setSelIndex(first->getSelectedInd());
}

// Writes back the text or the position, whichever setData used to select. A result other than 0
// restores the value's own choice in the same way, and -1 also stands for no value.
int PSImgComboView::useInput() {
    if (!getValue()) return -1;
    int r;
    if (usesTexts()) {
        r = getValue()->setString(combo()->getText());
        if (r != 0) combo()->setText(getValue()->getString());
    } else {
        r = getValue()->setSelectedInd(combo()->getSelIndex());
        if (r != 0) combo()->setSelIndex(getValue()->getSelectedInd());
    }
    return r;
}
