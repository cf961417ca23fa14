/*
 * Binds the settings of the selected segments, or those of a style, to the controls of a dialog
 * page and collects the user's changes. bindSetting makes the page's own copy of a setting and
 * marks it as mixed or gives it a sum when the segments hold several; a binder then pairs the copy
 * with its control in map_ and shows it. Notifications write the user's input into the copies, and
 * transfer(1) adds a copy of each definite one to changed_. Values applied without the controls
 * reach changed_ through putInOutput, which notes them in written_, and the destructor settles
 * those against what other pages wrote. setSheetContext has to come first, since binding reads the
 * mode and the style.
 */
#include "stitchsettings/PSPage.h"
#include "althrom/ThreadPalette.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "corvane/PCustomConnectionEndCombo.h"
#include "corvane/PFontCombo.h"
#include "corvane/PSequinShapeCombo.h"
#include "fosmere/EmbFonts.h"
#include "kestrow/GBitmap.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PImgComboBox.h"
#include "outlinewin/OutlineSeams.h"
#include "tamsic/PatternLibraries.h"
#include "tamsic/Sequins.h"
#include "win32/dialog.h"
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace {
// The label kinds the page tells apart (the settings library's kind names).
const char* const kRadio = "PRadioLabel";
const char* const kCombo = "PComboLabel";
const char* const kCheck = "PCheckLabel";
const char* const kImgCombo = "PImgComboLabel";
const char* const kFontCombo = "PFontComboLabel";
const char* const kSequinShapeCombo = "PSequinShapeComboLabel";
const char* const kConnectionEndCombo = "PCustomConnectionEndComboLabel";
const char* const kCommandButton = "PCommandButtonLabel";

// Compares the class name exactly, so a label whose class reports another name is no match, even
// if that class is derived from this kind. A null setting or label is of no kind.
bool isKind(const PSetting* s, const char* kind) {
    return s && s->getLabel() && s->getLabel()->getClassName() == PString(kind);
}

// Keeps the list's order, which matters because callers take entry 0 as the value to show. The
// result borrows the pointers, and a null label matches nothing.
PList<PSetting*> matching(const PList<PSetting*>& list, const PLabel* label) {
    PList<PSetting*> r;
    for (PSetting* s : list)
        if (s && label && s->getLabel() && *s->getLabel() == *label) r.add(s);
    return r;
}

// The list's settings with the label, through the list's index when one lives.
PList<PSetting*> settingsWithLabel(const PList<PSetting*>& list, const PLabel* label) {
    // An empty result from the index is a real answer and is returned as it is. The scan runs when
    // find gives null, that is, when no living index was built for this very list object.
    if (label)
        if (const PList<PSetting*>* indexed = SettingsByLabel::find(list, *label)) return *indexed;
    return matching(list, label);
}

// Null on either side gives false, so two settings without labels do not count as the same and
// callers need not check first.
bool sameLabel(const PSetting* a, const PSetting* b) {
    return a && b && a->getLabel() && b->getLabel() && *a->getLabel() == *b->getLabel();
}

// A "Yes"/"No" value: the texts a check box shows as checked and unchecked.
const PString kYes("Yes");
const PString kNo("No");

constexpr int kMaxText = 200;

void hideAndDisable(PControl* c) {
    if (!c) return;
    c->enable(0);
    c->hide();
}

// Removes every entry of the setting from the list (the list's owner frees
// them).
void removeFrom(PList<PSetting*>& list, PSetting* s) {
    while (list.removeValue(s)) {
    }
}

// The innermost living index of a list's settings by label.
struct LivingIndex {
    // Null while no index lives. The indexes further out are reached from here through their
    // outer_ links.
    SettingsByLabel* index = nullptr;
};
}  // namespace

// Links itself in front of the index that lived before, so several lists can be indexed at once.
// The index is a snapshot: a setting added to the list afterwards is not found, and a setting
// freed while the index lives leaves a dangling pointer in it. The list is known by its address
// and has to stay where it is.
SettingsByLabel::SettingsByLabel(const PList<PSetting*>& list)
    : list_(&list), outer_(platform::processState<LivingIndex>().index) {
    for (PSetting* s : list)
        if (s && s->getLabel()) byLabel_[s->getLabel()->getId()].add(s);
    platform::processState<LivingIndex>().index = this;
}

// Puts the previous index back as the innermost one, so indexes must end in the reverse order of
// their creation. Ending an outer one first would leave the chain pointing to a destroyed object.
SettingsByLabel::~SettingsByLabel() { platform::processState<LivingIndex>().index = outer_; }

// Tells two kinds of nothing apart: a pointer to the empty none_ when the list is indexed but has
// no such label, and null when no index covers the list. The pointer returned stays valid as long
// as the index it came from.
const PList<PSetting*>* SettingsByLabel::find(const PList<PSetting*>& list, const PLabel& label) {
    for (SettingsByLabel* i = platform::processState<LivingIndex>().index; i; i = i->outer_) {
        if (i->list_ != &list) continue;
        auto it = i->byLabel_.find(label.getId());
        return it == i->byLabel_.end() ? &i->none_ : &it->second;
    }
    return nullptr;
}

PSPage::PSPage(PWindowObject* parent, const PString& templateName) : PPropertySheet(parent, templateName) {}

// Reads the style's settings and changes the output list, so both lists given to setSheetContext
// must still be alive when the page is destroyed.
PSPage::~PSPage() {
    sliders_.reset();
    // A style keeps the values of the pages the user never opened, or those
    // a paste or a hot style gave them.
    if (!isSetup() && style_)
        for (PSetting* copy : pageSettings_.getSettings())
            for (PSetting* s : *style_)
                if (sameLabel(copy, s) && !ownEntryOf(*s)) putInOutput(*s);
    // What another page wrote of a label, the user's OK on a shown page among
    // it, stands over what this page put there for a page never shown.
    if (changed_)
        for (int i = changed_->length() - 1; i >= 0; --i) {
            // Runs from the last entry to the first, so that removing entry i moves just the
            // entries already looked at.
            PSetting* entry = (*changed_)[i];
            if (!written_.contains(entry)) continue;
            bool overruled = false;
            for (PSetting* other : *changed_)
                overruled = overruled || (other != entry && sameLabel(other, entry) && !written_.contains(other));
            // With no rival entry for the label this page's value stays in the output. A rival is
            // one that is missing from written_, so two entries of this page do not overrule each
            // other.
            if (!overruled) continue;
            // The entry leaves both lists before it is freed, because later turns of the loop read
            // the labels of whatever changed_ still holds.
            removeFrom(written_, entry);
            changed_->remove(i);
            delete entry;
        }
}

// written_ points to entries that stand in changed_ and does not own them, so whoever frees such
// an entry has to take it out of written_ too.
PSetting* PSPage::ownEntryOf(const PSetting& value) const {
    for (PSetting* entry : written_)
        if (sameLabel(entry, &value)) return entry;
    return nullptr;
}

// Replaces this page's earlier value for the label but gives way to another page's. The own
// entries must go first: if they were still in changed_, the second loop would meet one, take it
// for another page's and drop the new value. Applying 4 and then 5 thus leaves a single entry, 5.
void PSPage::putInOutput(const PSetting& value) {
    if (!changed_) return;
    while (PSetting* earlier = ownEntryOf(value)) {
        removeFrom(written_, earlier);
        removeFrom(*changed_, earlier);
        delete earlier;
    }
    for (PSetting* entry : *changed_)
        if (sameLabel(entry, &value)) return;  // another page's
    // The output list gets a copy of its own, so the caller keeps the value it passed. The same
    // pointer goes into written_ to mark the entry as this page's.
    PSetting* copy = value.copy();
    changed_->add(copy);
    written_.add(copy);
}

// Keeps the pointers and copies neither list. Without an output list the page still works, but
// putInOutput and transfer write nothing.
int PSPage::setSheetContext(PList<PSetting*>* changed, const PList<PSetting*>* style, int styleModeFlag,
                            int readOnlyFlag) {
    changed_ = changed;
    style_ = style;
    styleMode_ = styleModeFlag ? 1 : 0;
    readOnly_ = readOnlyFlag ? 1 : 0;
    return 0;
}

// ---- binding labels ----
int PSPage::settingsDiffer(const PList<PSetting*>& list) {
    // In list order: indexing a list walks it from the start each time.
    const PSetting* first = nullptr;
    // Comparing with the first one is enough to find a difference. An empty list or a single
    // setting does not differ. The entries are used without a null check, which holds for lists
    // made by matching, since it leaves nulls out.
    for (const PSetting* s : list) {
        if (!first)
            first = s;
        else if (!s->isEqual(*first))
            return 1;
    }
    return 0;
}

// The length test comes first because list[0] is read after it. A handle type other than 0 passes
// here, but sumSettingsText adds up type 1 alone, so a summable list may still yield no sum.
int PSPage::isSummable(const PList<PSetting*>& list) {
    return list.length() > 1 && list[0]->getLabel() && list[0]->getLabel()->getHandleType() != 0 ? 1 : 0;
}

namespace {
// A number as plain decimals that every setting's parser takes back: no
// exponent, and no digits beyond the fifteen a double holds for sure, so that
// 0.1 and 0.2 make "0.3" and a million stays "1000000".
PString decimalText(double value) {
    // Large enough for any double in fixed form: the largest has 309 digits, and the smallest
    // takes 326 characters with its leading zeros.
    char digits[400];
    // Rounds by way of text. 0.1 + 0.2 is 0.30000000000000004; fifteen digits write it as "0.3",
    // which reads back as the double nearest 0.3, and the shortest fixed form of that is "0.3"
    // again. 1e15 comes out here as "1e+15", and the second conversion turns it into
    // "1000000000000000".
    auto r = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
    // Starts as the value itself because from_chars leaves its target untouched when the text is
    // out of range, as happens when the largest double is rounded up to fifteen digits.
    double rounded = value;
    std::from_chars(digits, r.ptr, rounded);
    r = std::to_chars(digits, digits + sizeof digits, rounded, std::chars_format::fixed);
    return r.ec == std::errc() ? PString(std::string(digits, r.ptr)) : PString::fromDouble(value);
}
}  // namespace

// Empty text means that there is no sum: fewer than two settings, no label on the first one, or a
// handle type other than 1.
PString PSPage::sumSettingsText(const PList<PSetting*>& list) {
    if (list.length() < 2 || !list[0]->getLabel() || list[0]->getLabel()->getHandleType() != 1) return PString();
    double sum = 0;
    for (PSetting* s : list) {
        // A number the setting holds is taken as it is; its text may be rounded.
        const PSetting::Value& v = s->getValue();
        if (auto* d = std::get_if<double>(&v))
            sum += *d;
        else if (auto* i = std::get_if<int>(&v))
            sum += *i;
        else
            sum += s->getString().toDouble();
    }
    return decimalText(sum);
}

// Gives a new setting that the caller has to pass on or free, or null when there is no sum. As a
// copy of the first setting it carries the same label, by which summedOf finds it later.
PSetting* PSPage::sumSettings(const PList<PSetting*>& list) {
    PString text = sumSettingsText(list);
    if (text.isEmpty()) return nullptr;
    PSetting* sum = list[0]->copy();
    sum->setString(text);
    return sum;
}

// Sets out on the first binding alone. When the list has no setting of the label, out stays as the
// caller left it; if that is null, the binder called next hides the controls.
void PSPage::bindSetting(const PList<PSetting*>& list, PSetting*& out, const PLabel* label) {
    PList<PSetting*> own = pageSettings_.getSettingsMatching(label);
    PList<PSetting*> given = settingsWithLabel(list, label);
    if (given.isEmpty()) return;
    if (!own.isEmpty()) {
        // Bound before (the sheet binds again after a style was applied or
        // the selection changed): the page shows what the segments now hold.
        // Values that still differ show as mixed again and a sum as the new
        // sum, so that OK does not give every segment the first one's value.
        PSetting* copy = own[0];
        // The copy is changed in place because map_ and the caller hold its pointer. The old mark
        // and the old sum have to go before shownAsMixed runs, since that call may add a new sum
        // under the same label, and showValue comes last because it uses up the mark.
        copy->setValue(*given[0]);
        takeMixed(copy);
        dropSum(copy);
        if (!styleMode_ && shownAsMixed(given)) mixed_.add(copy);
        if (PControl* c = map_.controlOf(copy)) showValue(c, copy);
        return;
    }
    PSetting* copy = given[0]->copy();
    out = copy;
    bool mixed = false;
    if (styleMode_) {
        // In style mode the segments' values do not count: the first style entry with the label
        // gives the value. A label the style lacks is marked as mixed, so its control starts out
        // empty and transfer can leave it out.
        PSetting* inStyle = nullptr;
        if (style_)
            for (PSetting* s : *style_)
                if (!inStyle && s->getLabel() && *s->getLabel() == *label) inStyle = s;
        if (inStyle)
            copy->setValue(*inStyle);
        else
            mixed = true;
    } else {
        mixed = shownAsMixed(given);
    }
    if (mixed) mixed_.add(copy);
    pageSettings_.add(copy);
}

// Has a side effect: a sum that can be made goes into summed_, and the setting is then not mixed.
// Segments with 2 and 3 of a summable label give the sum 5 and false; the same values under a
// label that cannot be summed give true. A summable label without a sum counts as mixed.
bool PSPage::shownAsMixed(const PList<PSetting*>& given) {
    if (!isSummable(given)) return settingsDiffer(given) != 0;
    PSetting* sum = sumSettings(given);
    if (sum) summed_.add(sum);
    return sum == nullptr;
}

// ---- showing values ----
PSPage::Units PSPage::unitsFor(int densityUnits, int measureUnits, int embroideryUnits) const {
    // 10 asks for the unit currently in use, and another number is taken as the unit itself. Style
    // mode then overrides the density unit, whatever was asked for.
    Units u{densityUnits == 10 ? getDensityUnits() : densityUnits,
            measureUnits == 10 ? getMeasureUnits() : measureUnits,
            embroideryUnits == 10 ? getEmbroideryUnits() : embroideryUnits, isAbsoluteDensity()};
    if (styleMode_) u.density = 1;
    return u;
}

// Answers once: the mark is gone after the call. The first showing of a mixed setting is therefore
// empty, and a later one shows the copy's value unless the mark was set anew. Calling this merely
// to look would spoil the next showing.
int PSPage::takeMixed(PSetting* setting) {
    if (!setting || !mixed_.contains(setting)) return 0;
    removeFrom(mixed_, setting);
    return 1;
}

// The mixed mark is tested before the sum. A sum is shown in place of the copy, which still holds
// the first segment's value.
void PSPage::showSettingText(PControl* control, PSetting* setting, int densityUnits, int measureUnits,
                             int embroideryUnits) {
    if (!control) return;
    if (!setting || takeMixed(setting)) {
        control->clear();
        return;
    }
    const PSetting* sum = summedOf(setting);
    showTextInUnits(control, sum ? *sum : *setting, unitsFor(densityUnits, measureUnits, embroideryUnits));
}

// Searches by label because the sum is an object apart from the page's copy. Null means that the
// control shows the copy's own value.
PSetting* PSPage::summedOf(const PSetting* setting) const {
    PSetting* sum = nullptr;
    for (PSetting* s : summed_.getSettings())
        if (sameLabel(s, setting)) sum = s;
    return sum;
}

// Call it before adding a new sum for the label, since it removes every one it finds, the new one
// included.
void PSPage::dropSum(const PSetting* setting) {
    while (PSetting* sum = summedOf(setting)) summed_.remove(sum);
}

void PSPage::showTextInUnits(PControl* control, const PSetting& value, const Units& u) {
    PString text = value.getStringInUnits(masterDensity_, u.density, u.measure, u.embroidery, u.absolute);
    // A combo box shows a value of its list as that entry.
    if (auto* combo = dynamic_cast<PComboBox*>(control); combo && combo->setSelString(text) >= 0) return;
    control->setText(text);
}

// Chooses the way of showing from the control alone, for a rebinding in bindSetting, where the
// binder that first filled the control is not known.
void PSPage::showValue(PControl* control, PSetting* setting) {
    if (isRadioButton(control)) {
        // A radio group is joined by its first button; a mixed choice ticks none.
        const bool wasMixed = takeMixed(setting) != 0;
        // Clearing comes first because setRadioGroupChoice ticks one button and unticks none.
        clearRadioGroup(control);
        if (!wasMixed) setRadioGroupChoice(control, setting->getSelectedInd());
    } else if (auto* box = dynamic_cast<PCheckBox*>(control)) {
        showCheckState(box, nullptr, setting);
    } else if (auto* list = dynamic_cast<PListData*>(setting);
               isImageComboId(control->getId()) && list && list->getData() && !list->getData()->getUseStrings()) {
        // The entries of such a list are all a single blank, so the text could not tell them apart
        // and the index has to select.
        showComboChoice(dynamic_cast<PComboBox*>(control), setting);
    } else {
        showSettingText(control, setting, 10, 10, 10);
    }
}

void PSPage::showComboChoice(PComboBox* combo, PSetting* setting) {
    if (!combo || !setting) return;
    if (takeMixed(setting))
        combo->clear();
    else
        combo->setSelIndex(setting->getSelectedInd());
}

// The box states are 0 checked, 2 unchecked and 1 undecided. In style mode the include box shows
// whether the style holds the setting. A mixed setting there unticks the include box and disables
// the check box, and transfer skips a disabled one. Outside style mode the include box is hidden,
// and a mixed value gives state 1, which transfer skips too.
void PSPage::showCheckState(PCheckBox* checkBox, PCheckBox* includeBox, PSetting* setting) {
    if (!checkBox || !setting) return;
    bool wasMixed = takeMixed(setting) != 0;
    PString text = wasMixed ? PString() : setting->getString();
    if (styleMode_ || static_cast<PControl*>(checkBox) == includeBox) {
        if (includeBox) includeBox->setCheck(wasMixed ? 2 : 0);
        if (wasMixed) {
            checkBox->enable(0);
            text = kNo;
        }
    } else if (includeBox) {
        includeBox->hide();
    }
    checkBox->setCheck(text == kYes ? 0 : text == kNo ? 2 : 1);
    setting->setString(text);
}

// The place in the list is the choice's index, and a null entry still takes up its place: with a
// first button, a null and a last button, choice 2 ticks the last. A mixed setting unticks them
// all.
void PSPage::showRadioChoice(const PList<PRadioButton*>& buttons, PSetting* setting) {
    if (!setting) return;
    bool wasMixed = takeMixed(setting) != 0;
    int index = setting->getSelectedInd();
    for (int i = 0; i < buttons.length(); ++i)
        if (buttons[i]) buttons[i]->setCheck(!wasMixed && i == index ? 0 : 2);
}

// ---- binders ----
bool PSPage::beginBind(PSetting* setting, PControl* control, std::initializer_list<PControl*> hideAll) {
    // Being in map_ is what connects a control to the user's input and to transfer. The pair is
    // entered before anything is shown, and a control without a setting is left out and hidden
    // with its caption.
    if (control && setting) map_.add(control, setting);
    if (setting) return true;
    for (PControl* c : hideAll) hideAndDisable(c);
    return false;
}

// Read-only has no effect in style mode, where the controls edit the style and not the segments.
void PSPage::endBind(std::initializer_list<PControl*> controls) {
    if (styleMode_ || !readOnly_) return;
    for (PControl* c : controls)
        if (c) c->enable(0);
}

// The setting must not be null when there is a combo; the binders make sure of that by leaving
// early when beginBind fails.
void PSPage::fillChoices(PComboBox* combo, PSetting* setting, int singleRowPatterns) {
    if (!combo) return;
    PList<PString> texts;
    PList<PString> possible = setting->getPossibleStrings();
    // A pattern setting names an entry of its library: the library's names.
    const PChoiceSource* library = setting->getLabel() ? patternChoiceSource(*setting->getLabel()) : nullptr;
    if (possible.isEmpty() && library) possible = library->getChoiceNames();
    for (const PString& t : possible) {
        if (singleRowPatterns) {
            // A name the pattern library does not know stays in the list; it is left out just when
            // the pattern is found and has more than one row.
            auto pattern = gSequinPatternManager.lookup(t);
            if (pattern && pattern->getNumRows() > 1) continue;
        }
        texts.add(t);
    }
    PString value = setting->getString();
    // The current value goes in last when the choices lack it or the row filter has dropped it, so
    // that the combo can show what the segments hold.
    if (!texts.contains(value)) texts.add(value);
    combo->addStrings(texts);
}

void PSPage::bindEdit(PSetting* setting, PControl* control, PControl* caption) {
    if (!beginBind(setting, control, {control, caption})) return;
    showSettingText(control, setting);
    endBind({control, caption});
}

// Without a combo this leaves the caption as it is. bindListComboDirect goes on in that case and
// hides the caption when there is no setting, or disables it when the page is read-only.
void PSPage::bindListCombo(PSetting* setting, PComboBox* combo, PControl* caption) {
    if (!combo) return;
    bindListComboDirect(setting, combo, caption);
}

void PSPage::bindListComboDirect(PSetting* setting, PComboBox* combo, PControl* caption) {
    if (!beginBind(setting, combo, {combo, caption})) return;
    fillChoices(combo, setting, 0);
    showSettingText(combo, setting);
    endBind({combo, caption});
}

namespace {
// The picture the font list shows for an embroidery font: its file name in
// the workstation's font folder, the name's dots made underscores, ".PCX"
// after it; "" for a font without a picture.
PString fontPicture(const PString& fileName) {
    if (fileName.isEmpty()) return PString();
    std::string name = fileName.str();
    // Only the file's own name: a dot in the folder is part of its path.
    std::replace(name.begin(), name.end(), '.', '_');
    // Without a console application or a workstation the folder stays empty and the result is a
    // bare file name. With the folder "F:\Fonts" the name "abc.emb" becomes
    // "F:\Fonts\abc_emb.PCX"; the backslash is added when the folder does not end in a separator.
    auto* console = dynamic_cast<IConsoleApp*>(getApplication());
    PProfileWorkstationContext* workstation = console ? console->getWorkstationContext() : nullptr;
    std::string folder = workstation ? workstation->getFontPath().str() : std::string();
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return PString(folder + name + ".PCX");
}
// The font list's type flags of an embroidery font kind.
unsigned embroideryFontFlags(int kind) {
    return kind == 1 ? CFontObj::kEmbroideryKind1 : kind == 2 ? CFontObj::kEmbroideryKind2 : CFontObj::kEmbroidery;
}
}  // namespace

void PSPage::bindFontCombo(PSetting* setting, PFontCombo* combo, PControl* caption, int filter) {
    if (!beginBind(setting, combo, {combo, caption})) return;
    if (combo) {
        combo->Initialize(0);
        for (const PString& name : setting->getPossibleStrings()) {
            // An embroidery font that has no index gets -1 and is listed as a TrueType font, just
            // like a name of another font type, so no possible value is missing from the list.
            int index = gGTextFontData.getFontType(name) == 1 ? getEmbFontIndex(name) : -1;
            if (index < 0) {
                combo->AddFont(name.c_str(), CFontObj::kTrueType);
                continue;
            }
            MonoInfo font = MonoInfo::monoinfo(index);
            combo->AddEmbroideryFont(name.c_str(), fontPicture(font.fileName).c_str(),
                                     static_cast<int>(embroideryFontFlags(font.kind)));
        }
        // Filters once the list is complete and before the value is shown, so the selection is
        // made in the list the user will see.
        combo->FilterFonts(filter);
    }
    showSettingText(combo, setting);
    endBind({combo, caption});
}

void PSPage::bindSequinShapeCombo(PSetting* setting, PSequinShapeCombo* combo, PControl* caption, int filter) {
    if (!beginBind(setting, combo, {combo, caption})) return;
    fillChoices(combo, setting, 0);
    if (combo) combo->FilterShapes(filter);
    showSettingText(combo, setting);
    endBind({combo, caption});
}

void PSPage::bindSequinPatternCombo(PSetting* setting, PComboBox* combo, PControl* caption, int singleRow) {
    if (!beginBind(setting, combo, {combo, caption})) return;
    fillChoices(combo, setting, singleRow);
    showSettingText(combo, setting);
    endBind({combo, caption});
}

void PSPage::bindConnectionEndCombo(PSetting* setting, PCustomConnectionEndCombo* combo, PControl* caption,
                                    int filter) {
    if (!beginBind(setting, combo, {combo, caption})) return;
    fillChoices(combo, setting, 0);
    if (combo) {
        combo->FilterConnectionEnds(filter);
        // The list holds the ends the library knows; an end it no longer
        // holds stays offered as the value the segments have.
        PString value = setting->getString();
        if (!value.isEmpty() && combo->findStringExact(value) < 0) combo->addString(value);
    }
    showSettingText(combo, setting);
    endBind({combo, caption});
}

void PSPage::bindImageCombo(PSetting* setting, PImgComboBox* combo, PControl* caption) {
    if (!beginBind(setting, combo, {combo, caption})) return;
    auto* list = dynamic_cast<PListData*>(setting);
    const PSettingChoices* choices = list ? list->getData() : nullptr;
    // A setting without choice data is shown by its text, as if its choices used strings.
    bool useStrings = !choices || choices->getUseStrings();
    if (combo) {
        // The remembered id makes showValue select by index where the choices use no strings, and
        // makes processNotificationEvent skip the text check when the combo loses the focus.
        imageComboIds_.add(combo->getId());
        combo->SetImgTransparentColor(RGB(192, 192, 192));
        PList<PString> texts = setting->getPossibleStrings();
        PList<PString> pictures = setting->getPossibleHardCodedStrings();
        // -1 means that each entry names its own picture. Any other number is one image resource
        // for the whole list, loaded after the texts are in.
        int resource = choices ? choices->getImagesResID() : -1;
        for (int i = 0; i < texts.length(); ++i) {
            PString text = useStrings ? texts[i] : PString(" ");
            if (resource == -1)
                combo->AddString(text, i < pictures.length() ? pictures[i] : PString());
            else
                combo->addString(text);
        }
        if (resource != -1) combo->LoadImages(resource);
    }
    if (useStrings)
        showSettingText(combo, setting);
    else
        showComboChoice(combo, setting);
    endBind({combo, caption});
}

void PSPage::bindThreadCombo(PSetting* setting, PImgComboBox* combo, PControl* caption) {
    if (!beginBind(setting, combo, {combo, caption})) return;
    if (combo) {
        INeedleBar* bar = outlineSeams().needleBar;
        const ThreadPalette* palette = bar ? &bar->getPalette() : nullptr;
        int side = HIWORD(static_cast<uint32_t>(GetDialogBaseUnits()));
        PList<PString> texts = setting->getPossibleStrings();
        // A needle beyond the palette is still offered, as itself and without
        // a swatch, so the combo can show it.
        const int choices = texts.length();
        PString value = setting->getString();
        if (!texts.contains(value)) texts.add(value);
        for (int i = 0; i < texts.length(); ++i) {
            int image = -1;
            // Comparing i with the number of real choices keeps a value added at the end without a
            // swatch, even when the palette has a colour at that index.
            if (palette && i < choices && i < palette->length() && side > 0) {
                // A swatch of the thread's colour, as high as a text cell.
                GBitmap swatch(side, side, (*palette)[i].colour);
                image = combo->AddImage(swatch.getHandle());
            }
            // The text alone: the list's plain add would show the first picture.
            combo->AddString(texts[i], image);
        }
    }
    showSettingText(combo, setting);
    endBind({combo, caption});
}

void PSPage::bindCheckBox(PSetting* setting, PCheckBox* checkBox, PCheckBox* includeBox, PControl* caption) {
    if (!beginBind(setting, checkBox, {checkBox, includeBox, caption})) return;
    showCheckState(checkBox, includeBox, setting);
    // The move is relative to the present position, so binding the same check box a second time
    // would shift it again. With a base width of 8 pixels, 10 dialog units are 10 * 8 / 4 = 20
    // pixels.
    if (styleMode_ && checkBox && getHWND()) {
        // Room for the include box: the check box moves right by 10 dialog units.
        RECT unit{0, 0, 10, 0};
        MapDialogRect(getHWND(), &unit);
        GPoint at = checkBox->getPosition();
        checkBox->move(at.x + unit.right, at.y);
    }
    endBind({checkBox, includeBox, caption});
}

// Just the first button is paired with the setting. A click on another one finds its way through
// findRadioGroupLeader, so the first button must be the one with the WS_GROUP style.
void PSPage::bindRadioGroup(PSetting* setting, const PList<PRadioButton*>& buttons) {
    PControl* first = buttons.isEmpty() ? nullptr : buttons[0];
    if (first && setting) map_.add(first, setting);
    if (!setting) {
        for (PRadioButton* b : buttons) hideAndDisable(b);
        return;
    }
    showRadioChoice(buttons, setting);
    if (!styleMode_ && readOnly_)
        for (PRadioButton* b : buttons)
            if (b) b->enable(0);
}

// ---- loading another list ----
namespace {
// The list's settings of the label, the first one's value (its text, or its
// choice index) already in the page's setting; empty when there is nothing
// to load.
PList<PSetting*> loadFirst(const PList<PSetting*>& list, PSetting* setting, const PLabel* label, bool byIndex) {
    // The first value goes into the page's setting even when the others differ. The callers then
    // empty the control, and transfer takes an empty control for undecided, so that value does not
    // reach the segments.
    PList<PSetting*> given = matching(list, label);
    if (!setting || given.isEmpty()) return PList<PSetting*>();
    if (byIndex)
        setting->setSelectedInd(given[0]->getSelectedInd());
    else
        setting->setString(given[0]->getString());
    return given;
}
}  // namespace

// The setting is loaded even when it has no control. With a control, values of 2 and 2 show as 2,
// while 2 and 3 of a label that adds up show as 5; differing values without a sum empty the
// control.
void PSPage::loadEditText(const PList<PSetting*>& list, PSetting* setting, const PLabel* label) {
    PList<PSetting*> given = loadFirst(list, setting, label, false);
    if (given.isEmpty()) return;
    PControl* c = map_.controlOf(setting);
    if (!c) return;
    Units u = unitsFor(10, 10, 10);
    std::unique_ptr<PSetting> sum(settingsDiffer(given) && isSummable(given) ? sumSettings(given) : nullptr);
    // A loaded value stands for every segment; a loaded sum stays a sum.
    dropSum(setting);
    if (!settingsDiffer(given)) {
        showTextInUnits(c, *setting, u);
    } else if (sum) {
        showTextInUnits(c, *sum, u);
        // The bag takes the sum over from the pointer. While it stands there, transfer leaves the
        // setting out, until a typed value drops it.
        summed_.add(sum.release());
    } else {
        c->clear();
    }
}

void PSPage::loadControlText(const PList<PSetting*>& list, PSetting* setting, const PLabel* label) {
    PList<PSetting*> given = loadFirst(list, setting, label, false);
    if (given.isEmpty()) return;
    PControl* c = map_.controlOf(setting);
    if (!c) return;
    if (settingsDiffer(given))
        c->clear();
    else
        showTextInUnits(c, *setting, unitsFor(10, 10, 10));
}

// Differing values select index -1, which transfer reads as no choice made.
void PSPage::loadComboChoice(const PList<PSetting*>& list, PSetting* setting, const PLabel* label) {
    PList<PSetting*> given = loadFirst(list, setting, label, true);
    if (given.isEmpty()) return;
    if (auto* combo = dynamic_cast<PComboBox*>(map_.controlOf(setting)))
        combo->setSelIndex(settingsDiffer(given) ? -1 : given[0]->getSelectedInd());
}

void PSPage::loadCheckBox(const PList<PSetting*>& list, PSetting* setting, const PLabel* label) {
    PList<PSetting*> given = loadFirst(list, setting, label, false);
    if (given.isEmpty()) return;
    if (auto* box = dynamic_cast<PCheckBox*>(map_.controlOf(setting)))
        box->setCheck(settingsDiffer(given) ? 1 : given[0]->getString() == kYes ? 0 : 2);
}

void PSPage::loadRadioGroup(const PList<PSetting*>& list, PSetting* setting, const PLabel* label) {
    PList<PSetting*> given = loadFirst(list, setting, label, true);
    if (given.isEmpty()) return;
    PControl* leader = map_.controlOf(setting);
    if (!leader) return;
    if (settingsDiffer(given))
        clearRadioGroup(leader);
    else
        setRadioGroupChoice(leader, given[0]->getSelectedInd());
}

// Writes to the copies and straight to the output, so the values count even if the page is never
// opened. It calls none of the methods that show a value; a control on display follows when the
// page is bound again.
void PSPage::applySettings(PList<PSetting*> list) {
    for (PSetting* s : list)
        for (PSetting* copy : pageSettings_.getSettings())
            if (sameLabel(copy, s)) {
                // Without this the first showing would still empty the control and hide the value
                // just applied.
                removeFrom(mixed_, copy);
                copy->setValue(*s);
                putInOutput(*s);
            }
}

// ---- radio groups ----
DWORD PSPage::getControlStyle(PControl* control) const {
    return control && control->getHWND() ? static_cast<DWORD>(GetWindowLong(control->getHWND(), GWL_STYLE)) : 0;
}

namespace {
// Asks the window itself, because push buttons, check boxes and radio buttons share one window
// class.
bool isRadioItem(HWND h) { return h && (SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON); }
bool startsGroup(HWND h) { return h && (GetWindowLong(h, GWL_STYLE) & WS_GROUP); }
}  // namespace

int PSPage::isRadioButton(PControl* control) const { return control && isRadioItem(control->getHWND()) ? 1 : 0; }

// Collects the leader and the sibling windows after it up to the next one with WS_GROUP, or to the
// last sibling. Captions in between are included, so callers test each window with isRadioItem. A
// leader that is no radio button or does not start a group gives an empty list, and the group
// methods then do nothing or return -1.
std::vector<HWND> PSPage::groupOf(PControl* leader) const {
    std::vector<HWND> group;
    if (!leader || !getHWND() || !startsGroup(leader->getHWND()) || !isRadioItem(leader->getHWND())) return group;
    HWND h = leader->getHWND();
    // The test comes after the step because the leader has WS_GROUP itself and would end the loop
    // at once.
    do {
        group.push_back(h);
        h = GetWindow(h, GW_HWNDNEXT);
    } while (h && !startsGroup(h));
    return group;
}

// Counts radio buttons and not windows: with a leader, a caption and a ticked second button the
// answer is 1. -1 means that none is ticked.
int PSPage::getRadioGroupChoice(PControl* leader) {
    int count = 0;
    for (HWND h : groupOf(leader)) {
        if (!isRadioItem(h)) continue;
        if (SendMessage(h, BM_GETCHECK, 0, 0)) return count;
        ++count;
    }
    return -1;
}

// Gives -1 and changes nothing when the group has no button of that index. Buttons ticked before
// stay ticked, so call clearRadioGroup first where that matters.
int PSPage::setRadioGroupChoice(PControl* leader, int index) {
    int count = 0;
    for (HWND h : groupOf(leader)) {
        if (!isRadioItem(h)) continue;
        if (count++ == index) {
            SendMessage(h, BM_SETCHECK, BST_CHECKED, 0);
            return index;
        }
    }
    return -1;
}

void PSPage::clearRadioGroup(PControl* leader) {
    for (HWND h : groupOf(leader))
        if (isRadioItem(h)) SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
}

// Walks back to the window that starts the group and counts the radio buttons on the way, which
// gives the control's own index. From the third button it meets the second (1) and the leader (2),
// so count is 2; for the leader itself it is 0. This has to count as getRadioGroupChoice does. It
// fails when the leader has no control object.
int PSPage::findRadioGroupLeader(PControl* control, int& count, PControl*& leader) {
    count = 0;
    leader = nullptr;
    if (!control || !control->getHWND()) return 0;
    HWND h = control->getHWND();
    while (h && !startsGroup(h)) {
        h = GetWindow(h, GW_HWNDPREV);
        if (h && isRadioItem(h)) ++count;
    }
    if (!h) return 0;
    leader = dynamic_cast<PControl*>(getWinPtr(h));
    return leader ? 1 : 0;
}

void PSPage::enableByCheckBox(PControl* control, PCheckBox* checkBox) {
    if (!control || !checkBox) return;
    // State 0 is checked, so both the unchecked and the undecided state disable the control.
    control->enable(checkBox->getCheck() == 0 ? 1 : 0);
}

// ---- the user's input ----
int PSPage::processNotificationEvent(PEvent& e) {
    // A WM_COMMAND with a zero lParam comes from a menu or an accelerator and not from a control,
    // so the base class gets it.
    if (e.getMessage() != WM_COMMAND || !e.getLParam()) return PPropertySheet::processNotificationEvent(e);
    auto* control = dynamic_cast<PControl*>(getWinPtr(e.getControlWindow()));
    switch (e.getNotifyCode()) {
    case BN_CLICKED:
        if (!control) return 0;
        if (onButtonClicked(control)) return 1;
        return onRadioClicked(control);
    case CBN_SELCHANGE: onComboSelChange(control); return 1;
    case CBN_KILLFOCUS:
        if (!control || isImageComboId(control->getId())) return 0;
        return textCheck(control, CBN_KILLFOCUS);
    case EN_KILLFOCUS: return control ? textCheck(control, EN_KILLFOCUS) : 0;
    }
    return PPropertySheet::processNotificationEvent(e);
}

// Takes the typed text into the setting when the control loses the focus. Returns 1 when the text
// is refused and the focus goes back to the control, and 0 when it was accepted or nothing had to
// be done.
int PSPage::textCheck(PControl* control, int code) {
    PSetting* setting = map_.settingOf(control);
    if (!setting) return 0;
    Units u = unitsFor(10, 10, 10);
    PString kept = setting->getStringInUnits(masterDensity_, u.density, u.measure, u.embroidery, u.absolute);
    PString text = control->getText(kMaxText + 1);
    // Text left as shown changes nothing: read back, a value rounded for
    // showing would lose its last digits. A sum is no value of any segment:
    // left as shown it stays a sum.
    const PSetting* sum = summedOf(setting);
    if (sum && text == sum->getStringInUnits(masterDensity_, u.density, u.measure, u.embroidery, u.absolute)) return 0;
    // With a sum on display, text equal to the copy's value is still a change. Segments of 2 and 3
    // show 5 while the copy holds 2; a user who types 2 wants 2 everywhere, so the comparison with
    // the copy counts just without a sum. Empty text leaves the setting as it is.
    if (text.isEmpty() || (!sum && text == kept)) return 0;
    bool invalid = false;
    auto* combo = dynamic_cast<PComboBox*>(control);
    // A combo takes no free text on this path: text that names no entry is refused before the
    // setting sees it, and is put back for the user to correct.
    if (code == CBN_KILLFOCUS && combo && combo->setSelString(text, -1) < 0) {
        combo->setText(text);
        invalid = true;
    }
    if (!invalid)
        invalid = setting->setStringInUnits(text, masterDensity_, u.density, u.measure, u.embroidery, u.absolute) != 0;
    if (invalid) {
        // Writes the earlier text back in the same units, in case the refused text has already
        // altered the setting.
        setting->setStringInUnits(kept, masterDensity_, u.density, u.measure, u.embroidery, u.absolute);
        if (code == EN_KILLFOCUS)
            if (auto* edit = dynamic_cast<PEdit*>(control)) edit->selectAll();
        MessageBeep(static_cast<UINT>(-1));
        control->setFocus();
        return 1;
    }
    // The typed value now stands for every segment.
    dropSum(setting);
    // Shows the value in the setting's own form and not as typed. The next loss of focus then
    // finds the text equal to the setting's and stops early.
    PString shown = setting->getStringInUnits(masterDensity_, u.density, u.measure, u.embroidery, u.absolute);
    if (!combo || combo->setSelString(shown) < 0) control->setText(shown);
    return 0;
}

int PSPage::onButtonClicked(PControl* control) {
    PSetting* setting = map_.settingOf(control);
    auto* button = setting ? dynamic_cast<const PCommandButtonLabel*>(setting->getLabel()) : nullptr;
    // Returning 0 for other kinds lets processNotificationEvent try the click as one on a radio
    // button.
    if (!isKind(setting, kCheck) && !(isKind(setting, kCommandButton) && button && button->isToggle())) return 0;
    auto* box = dynamic_cast<PCheckBox*>(control);
    if (!box) return 0;
    DWORD type = getControlStyle(control) & BS_TYPEMASK;
    // Automatic buttons have changed their state by the time the click arrives. The others are
    // switched here: checked becomes unchecked, and both unchecked and undecided become checked.
    if (type != BS_AUTOCHECKBOX && type != BS_AUTO3STATE) box->setCheck(box->getCheck() == 0 ? 2 : 0);
    int state = box->getCheck();
    if (state == 0) setting->setString(kYes);
    // State 1 sets neither text: the setting keeps its value, and transfer leaves an undecided
    // check box out.
    if (state == 2) setting->setString(kNo);
    return 1;
}

int PSPage::onRadioClicked(PControl* control) {
    if (!isRadioButton(control) || SendMessage(control->getHWND(), BM_GETCHECK, 0, 0) != BST_CHECKED) return 0;
    int count = 0;
    PControl* leader = nullptr;
    if (!findRadioGroupLeader(control, count, leader)) return 0;
    // The number of radio buttons passed on the way to the leader is the clicked button's index in
    // the group, and so the setting's choice.
    if (PSetting* setting = map_.settingOf(leader)) setting->setSelectedInd(count);
    return 1;
}

int PSPage::onComboSelChange(PControl* control) {
    PSetting* setting = map_.settingOf(control);
    auto* combo = dynamic_cast<PComboBox*>(control);
    if (!setting || !combo) return 0;
    bool invalid = false;
    // Lists that order their entries their own way give the chosen name.
    if (isKind(setting, kFontCombo) || isKind(setting, kSequinShapeCombo) || isKind(setting, kConnectionEndCombo)) {
        PString text = combo->getSelString();
        invalid = text.isEmpty();
        if (!invalid) setting->setString(text);
    } else {
        int index = combo->getSelIndex();
        invalid = index < 0;
        if (!invalid) {
            // An entry past the setting's choices is its own value, offered
            // because no choice names it: its index would name another choice.
            bool isChoice = index < setting->getPossibleStrings().length();
            // A picture combo stores the index because its entries may all be the same blank; a
            // plain combo stores the entry's text.
            if (dynamic_cast<PImgComboBox*>(combo) && isChoice)
                setting->setSelectedInd(index);
            else
                setting->setString(combo->getString(index));
        }
    }
    if (!invalid) return 0;
    MessageBeep(static_cast<UINT>(-1));
    combo->setFocus();
    return 1;
}

// ---- OK ----
void PSPage::transfer(int direction) {
    if (direction != 1 || !changed_) return;
    auto pairs = map_.entries();
    size_t n = std::min(pairs.size(), static_cast<size_t>(map_.getPairCount()));
    for (size_t i = 0; i < n; ++i) {
        auto [control, setting] = pairs[i];
        PString text = control->getText(kMaxText + 1);
        // Says whether the control shows one value meant for every segment. Undecided controls are
        // passed over, so that OK leaves the segments their different values.
        bool definite;
        if (isRadioButton(control) && (isKind(setting, kRadio) || isKind(setting, kCombo))) {
            definite = getRadioGroupChoice(control) != -1;
        } else if (isKind(setting, kCheck)) {
            auto* box = dynamic_cast<PCheckBox*>(control);
            // In style mode an enabled check box means that the style includes the setting,
            // whatever its state. Otherwise the undecided state 1 is what keeps it out.
            definite = box && (styleMode_ ? IsWindowEnabled(control->getHWND()) != 0 : box->getCheck() != 1);
        } else if (isKind(setting, kRadio) || isKind(setting, kCombo) || isKind(setting, kImgCombo) ||
                   isKind(setting, kFontCombo)) {
            auto* combo = dynamic_cast<PComboBox*>(control);
            definite = combo && combo->getSelIndex() != -1;
        } else {
            // A sum the user left standing is no value to give every segment.
            definite = !text.isEmpty() && !summedOf(setting);
        }
        // The output gets a copy, as the page keeps its own. It is not noted in written_, so a
        // page's destructor counts it as standing over the values put there by putInOutput.
        if (definite) changed_->add(setting->copy());
    }
}

// ---- sliders ----
void PSPage::attachSlider(int sliderId, PControl* edit, double valueMin, double valueMax, int ticks) {
    if (!sliders_) sliders_ = std::make_unique<std::map<int, SliderRange>>();
    int maxPos = 1000;
    // A negative count gives the slider one position per tick: -20 makes positions 0 to 20 with a
    // tick at each. A positive count keeps 1000 steps, so 10 puts a tick at every 100th.
    if (ticks < 0) {
        ticks = -ticks;
        maxPos = ticks;
    }
    HWND slider = getHWND() ? GetDlgItem(getHWND(), sliderId) : nullptr;
    if (!slider) return;
    // The range has to be set before the position, because a trackbar holds a position within the
    // range it has at that moment.
    SendMessage(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, maxPos));
    if (ticks > 0 && maxPos / ticks > 0) SendMessage(slider, TBM_SETTICFREQ, static_cast<WPARAM>(maxPos / ticks), 0);
    double v = edit ? std::strtod(edit->getText(101).c_str(), nullptr) : 0;
    double span = valueMax - valueMin;
    // Scales the edit's number to a position and rounds it to the nearest: 2.5 in a range of 0 to
    // 10 gives 2.5 * 1000 / 10 + 0.5 = 250.5, cut to 250. An empty range gives 0 and avoids the
    // division by zero.
    int pos = span != 0 ? static_cast<int>(0 + (v - valueMin) * (maxPos - 0) / span + 0.5) : 0;
    SendMessage(slider, TBM_SETPOS, TRUE, pos);
    (*sliders_)[sliderId] = SliderRange{edit, 0, maxPos, valueMin, valueMax};
}

void PSPage::transferSliders(HWND slider) {
    if (!sliders_ || !slider) return;
    auto it = sliders_->find(GetDlgCtrlID(slider));
    // The id alone is not enough, since a slider of another window may have the same one, so the
    // window must also be this page's. A slider attached without an edit has nowhere to put its
    // value.
    if (it == sliders_->end() || GetDlgItem(getHWND(), it->first) != slider || !it->second.edit) return;
    const SliderRange& r = it->second;
    auto pos = static_cast<int>(SendMessage(slider, TBM_GETPOS, 0, 0));
    // The reverse of the scaling in attachSlider: position 250 of 0 to 1000 over the values 0 to
    // 10 gives 2.5, written as "2.50". Equal end positions give the minimum and avoid a division
    // by zero.
    double value = r.maxPos != r.minPos
                       ? r.minValue + (pos - r.minPos) * (r.maxValue - r.minValue) / (r.maxPos - r.minPos)
                       : r.minValue;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    r.edit->setText(text);
    // Leaving the edit again runs the text check, which stores the value.
    r.edit->setFocus();
    SetFocus(slider);
}
