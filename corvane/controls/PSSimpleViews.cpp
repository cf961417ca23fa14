/*
 * Ties a check box, two drop lists and an edit field to settings on the ribbon. The constructors
 * make the controls, setData takes a setting as the value and shows it, refreshView shows the
 * first setting or a blank state, and useInput writes the control back into the value. The colour
 * view also registers with the outline window's ribbon link, so a needle choice can travel both
 * ways. The edit view converts through the user's units on the way in and out, and its field
 * commits on Enter.
 */
#include "corvane/PSSimpleViews.h"
#include "corrith/corrith.h"
#include "corvane/IOutlineWin.h"
#include "corvane/PSRibbon.h"
#include "corvane/PToolWin.h"
#include "fosmere/PDesign.h"
#include "kestrow/PStringResManager.h"
#include <new>

namespace {
constexpr int kPSSimpleViewsX = 35, kPSSimpleViewsY = 4;
// String ids for the two answers. setData compares with the first and useInput writes both, so
// reading and writing use the same resource texts.
constexpr int kYes = 64, kNo = 65;
// The window library's check states.
constexpr int kTicked = 0, kMixed = 1, kClear = 2;

}  // namespace

PSVIEW_RUNTIME(PSCheckView, "PCheckLabel")
PSVIEW_RUNTIME(PSComboView, "PComboLabel")
PSVIEW_RUNTIME(PSColorView, "PColorLabel")
PSVIEW_RUNTIME(PSEditView, "PEditLabel")

int PSettingEdit::processEvent(PEvent& e) {
    // Enter applies the text first and then gives up the focus. The key is consumed even if the
    // parent is not a setting view; other events go to the base class.
    if (e.getMessage() == WM_KEYDOWN && e.getWParam() == VK_RETURN) {
        if (auto* view = dynamic_cast<PSView*>(getParent())) {
            view->updateRibbon();
            view->releaseFocus();
        }
        return 1;
    }
    return PControl::processEvent(e);
}

// ---- check ----

PSCheckView::PSCheckView(const PLabel& label, PWindow* parent, PWindow* designWin)
    : PSView(label, parent, designWin), cells_(viewLabel(label) ? viewLabel(label)->getWidth() : 2) {
    setStyle(WS_CHILD);
    control_ = new PCheckBox(this, PControl::getUniqueControlId(), "", kPSSimpleViewsX, kPSSimpleViewsY, 13, 20);
}

// A label that is not a view label counts as 2 cells wide. With cells of 8 by 16 pixels that gives
// 16 by 22.
GPoint PSCheckView::getInputSize() {
    GPoint cell = cellSize();
    return GPoint(cells_ * cell.x, cell.y + 6);
}

void PSCheckView::setData(const PSetting& setting) {
    takeValue(setting);
    // Any text other than the Yes string shows as an empty box.
    bool yes = getValue()->getString() == getStringResManager()->get(kYes);
    static_cast<PCheckBox*>(control_)->setCheck(yes ? kTicked : kClear);
}

void PSCheckView::refreshView() {
    auto* box = static_cast<PCheckBox*>(control_);
    // Blank shows as the mixed state. Otherwise the choice index decides, not the text as in
    // setData: index 1 is ticked, the rest are clear.
    int state = viewShouldBlank() ? kMixed : getSettings()[0]->getSelectedInd() == 1 ? kTicked : kClear;
    if (box->getCheck() != state) box->setCheck(state);
}

int PSCheckView::useInput() {
    if (!getValue()) return -1;
    int state = static_cast<PCheckBox*>(control_)->getCheck();
    if (state == kTicked) return getValue()->setString(getStringResManager()->get(kYes));
    if (state == kClear) return getValue()->setString(getStringResManager()->get(kNo));
    // The mixed state stands for no single answer, so it is not written to the value.
    return -1;
}

int PSCheckView::processNotificationEvent(PEvent& e) {
    // A click on the box applies at once; there is no separate step to confirm it.
    if (e.getCommandId() == control_->getId()) {
        updateRibbon();
        return 1;
    }
    return PSView::processNotificationEvent(e);
}

// ---- combo ----

PSComboView::PSComboView(const PLabel& label, PWindow* parent, PWindow* designWin)
    : PSView(label, parent, designWin), cells_(labelEditWidth(label)) {
    setStyle(WS_CHILD);
    auto* combo =
        new PSettingDDLComboBox(this, PControl::getUniqueControlId(), kPSSimpleViewsX, kPSSimpleViewsY, 50, 20, 0);
    control_ = combo;
    if (labelSorted(label)) combo->setSorted(1);
    combo->setFont(getRibbonFont());
    resizeControl();
}

void PSComboView::setData(const PSetting& setting) {
    takeValue(setting);
    PList<PString> texts = getValue()->getPossibleStrings();
    PString current = getValue()->getString();
    // The current value joins the list when it is not among the possible ones, so that setText has
    // an entry to show.
    if (!containsText(texts, current)) texts.add(current);
    auto* combo = static_cast<PComboBox*>(control_);
    combo->addStrings(texts);
    combo->setText(current);
    resizeControl();
}

void PSComboView::refreshView() {
    auto* combo = static_cast<PComboBox*>(control_);
    if (viewShouldBlank())
        combo->clear();
    else
        combo->setText(getSettings()[0]->getString());
}

namespace {
// The colour and combo views: the user's text stays when refused.
int takeText(PSetting* value, PControl* control) {
    // Returns -1 without a value and the setString result on refusal. On success the control gets
    // the value's own text, which may be written differently from what was entered.
    if (!value) return -1;
    int r = value->setString(control->getText());
    if (r != 0) return r;
    control->setText(value->getString());
    return 0;
}
}  // namespace

int PSComboView::useInput() { return takeText(getValue(), control_); }

// ---- colour ----

PSColorView::PSColorView(const PLabel& label, PWindow* parent, PWindow* designWin)
    : PSView(label, parent, designWin), cells_(labelEditWidth(label)) {
    setStyle(WS_CHILD);
    auto* combo = new PDDLComboBox(this, PControl::getUniqueControlId(), kPSSimpleViewsX, kPSSimpleViewsY, 50, 20, 0);
    control_ = combo;
    if (labelSorted(label)) combo->setSorted(1);
    combo->setFont(getRibbonFont());
    resizeControl();
}

PSColorView::~PSColorView() {
    // Takes the view out of the link, which would otherwise keep a pointer to a destroyed object.
    if (IDozRibbon* link = getRibbonLink()) link->setColorView(nullptr);
}

// Gives null when the design window is of another type, has no outline window, or that one has no
// link. Callers test for this each time.
IDozRibbon* PSColorView::getRibbonLink() const {
    auto* win = dynamic_cast<IDesignWin*>(getDesignWindow());
    IOutlineWin* outline = win ? win->getOutlineWin() : nullptr;
    return outline ? outline->getRibbonLink() : nullptr;
}

int PSColorView::setupWindow() {
    // The base class sets up the window before the view is announced to the link. The base result
    // is returned whether or not there is a link.
    int r = PSView::setupWindow();
    if (IDozRibbon* link = getRibbonLink()) link->setColorView(this);
    return r;
}

void PSColorView::setData(const PSetting& setting) {
    takeValue(setting);
    auto* combo = static_cast<PComboBox*>(control_);
    combo->addStrings(getValue()->getPossibleStrings());
    combo->setText(getValue()->getString());
    resizeControl();
}

void PSColorView::refreshView() {
    auto* combo = static_cast<PComboBox*>(control_);
    if (viewShouldBlank()) {
        combo->clear();
        return;
    }
    combo->setText(getSettings()[0]->getString());
    // The link is told the index of the choice, not its text. A blank view returns earlier and
    // leaves the link's needle as it is.
    if (IDozRibbon* link = getRibbonLink()) link->selectNeedle(getSettings()[0]->getSelectedInd());
}

int PSColorView::useInput() { return takeText(getValue(), control_); }

// Takes a needle as a position counted from 0 in the possible texts. With six texts, 5 is accepted
// and 6 is ignored. The new value then goes to the settings through the ribbon, without passing
// through the combo's text.
void PSColorView::setNeedleNumber(uint16_t needle) {
    if (!getValue()) return;
    PList<PString> texts = getValue()->getPossibleStrings();
    if (needle >= texts.length()) return;
    getValue()->setString(texts[needle]);
    if (PSRibbon* ribbon = getRibbon()) ribbon->updateSettings(getValue(), getSettings());
}

// ---- edit ----

PSEditView::PSEditView(const PLabel& label, PWindow* parent, PWindow* designWin)
    : PSView(label, parent, designWin), cells_(labelEditWidth(label)) {
    setStyle(WS_CHILD);
    auto* design = dynamic_cast<IDesignWin*>(designWin);
    PDesign* d = design ? design->getDesign() : nullptr;
    // Read once, when the view is made, and used for each later conversion; 0 stands for no
    // design.
    masterDensity_ = d ? d->getMasterDensity() : 0;
    auto* edit = new PSettingEdit(this, PControl::getUniqueControlId(), "x", kPSSimpleViewsX, kPSSimpleViewsY, 50, 20);
    control_ = edit;
    if (label.isReadOnly()) edit->setReadOnly(1);
    edit->setFont(getRibbonFont());
    resizeControl();
}

GPoint PSEditView::getInputSize() {
    GPoint cell = cellSize();
    return GPoint(cells_ * cell.x, cell.y + 6);
}

namespace {
// Gives null when the application is not a console application or has no user context. The getters
// below then fall back to fixed values.
PUnitPreferences* units(PAppInterface* app) {
    auto* console = dynamic_cast<IConsoleApp*>(app);
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    return user ? user->getUnitPreferences() : nullptr;
}
}  // namespace

int PSEditView::getDensityUnits() const {
    PUnitPreferences* u = units(getApp());
    return u ? u->getDensityUnits() : 1;
}
int PSEditView::getMeasureUnits() const {
    PUnitPreferences* u = units(getApp());
    // Metric gives 2 and non-metric 4; without preferences the result is 1.
    return u ? (u->isMetric() ? 2 : 4) : 1;
}
int PSEditView::getEmbroideryUnits() const {
    PUnitPreferences* u = units(getApp());
    return u ? u->getEmbroideryUnits() : 1;
}
int PSEditView::isAbsoluteDensity() const {
    PUnitPreferences* u = units(getApp());
    return u ? u->isAbsoluteDensity() : 0;
}

// Reading and writing must pass the same density and units, or a text shown here would be read
// back as a different value.
PString PSEditView::valueText() const {
    return getValue()->getStringInUnits(masterDensity_, getDensityUnits(), getMeasureUnits(), getEmbroideryUnits(),
                                        isAbsoluteDensity());
}

void PSEditView::setData(const PSetting& setting) {
    takeValue(setting);
    control_->setText(valueText());
}

void PSEditView::refreshView() {
    if (viewShouldBlank()) {
        control_->setText("");
        return;
    }
    PString shown = getSettings()[0]->getStringInUnits(masterDensity_, getDensityUnits(), getMeasureUnits(),
                                                       getEmbroideryUnits(), isAbsoluteDensity());
    // An unchanged field is not rewritten, so a refresh leaves it alone.
    if (control_->getText() != shown) control_->setText(shown);
}

int PSEditView::useInput() {
    if (!getValue()) return -1;
    auto* edit = static_cast<PEdit*>(control_);
    // Taken before the attempt, so the value can be set back from this text if the new one is
    // refused.
    PString old = valueText();
    int r = getValue()->setStringInUnits(edit->getLine(0), masterDensity_, getDensityUnits(), getMeasureUnits(),
                                         getEmbroideryUnits(), isAbsoluteDensity());
    if (r != 0) {
        getValue()->setStringInUnits(old, masterDensity_, getDensityUnits(), getMeasureUnits(), getEmbroideryUnits(),
                                     isAbsoluteDensity());
        edit->setText(valueText());
        // In a Win32 edit control 0 to -1 marks the whole text, so the next key typed replaces it.
        edit->setSelection(0, -1);
    } else {
        // Shows the accepted value in its own format rather than as typed.
        edit->setText(valueText());
    }
    return r;
}

// Blanks the field as soon as an added setting differs from the value: with a value of 4, adding
// another 4 keeps the text and adding a 5 clears it. Before setData has supplied a value nothing
// is compared.
void PSEditView::addSetting(PSetting* setting) {
    PSView::addSetting(setting);
    if (setting && getValue() && !setting->isEqual(*getValue())) control_->setText("");
}
