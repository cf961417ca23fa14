// What every stitch-type page shares over its layout: the page's settings
// kept by label, the table that says which label shows in which control
// (with its caption and include box) and how it is bound and loaded, and the
// small reads and switches of controls by their template ids that the pages'
// rules are written in. A page derives from TablePage<its layout>.
#pragma once
#include "corvane/PCustomConnectionEndCombo.h"
#include "corvane/PFontCombo.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PImgComboBox.h"
#include "stitchpages/PagePopups.h"
#include "stitchsettings/PSPage.h"
#include "win32/propsheet.h"
#include <initializer_list>
#include <map>
#include <span>
#include <vector>

// How a row's setting meets its control.
enum class RowBind {
    Edit,         // text in units
    ListCombo,    // a choice of a combo box, loaded by its text
    ImageCombo,   // a picture combo, loaded by its choice
    DirectCombo,  // a combo box bound directly, loaded by its text
    Thread,       // a thread picture combo, loaded by its text
    ConnEnd,      // the custom connection end combo (filter 1)
    CheckBox,     // a check box with its include box
    None,         // bound and kept, but no control on the page
};

struct PageRow {
    const PLabel* label;
    int control = 0;
    int caption = 0;
    RowBind bind = RowBind::None;
    int include = 0;
};

// A list of labels of different kinds, for walking them in a page's order.
using LabelList = std::initializer_list<const PLabel*>;

// The check states of the window library.
inline constexpr int kTicked = 0;

template <class Layout>
class TablePage : public Layout {
public:
    using Layout::Layout;

    // The page's copy of the label's setting; null when the sheet's list has none.
    PSetting* setting(const PLabel& label) const {
        auto it = settings_.find(label.getId());
        return it == settings_.end() ? nullptr : it->second;
    }

    // A page that keeps a radio group of its own (keepRadioGroup) answers
    // for that group alone, by the buttons' own order, led by the first; a
    // page without one walks its groups in dialog order as every page does.
    int getRadioGroupChoice(PControl* leader) override {
        if (ownGroup_.empty()) return Layout::getRadioGroupChoice(leader);
        if (!leader || leader != ctl(ownGroup_.front())) return -1;
        for (size_t i = 0; i < ownGroup_.size(); ++i)
            if (isChecked(ownGroup_[i])) return static_cast<int>(i);
        return -1;
    }
    int setRadioGroupChoice(PControl* leader, int index) override {
        if (ownGroup_.empty()) return Layout::setRadioGroupChoice(leader, index);
        if (!leader || leader != ctl(ownGroup_.front()) || index < 0 || index >= static_cast<int>(ownGroup_.size()))
            return -1;
        for (size_t i = 0; i < ownGroup_.size(); ++i) setChecked(ownGroup_[i], static_cast<int>(i) == index);
        return index;
    }
    int findRadioGroupLeader(PControl* control, int& count, PControl*& leader) override {
        if (ownGroup_.empty()) return Layout::findRadioGroupLeader(control, count, leader);
        for (size_t i = 0; i < ownGroup_.size(); ++i)
            if (control && control->getId() == ownGroup_[i] && control == ctl(ownGroup_[i])) {
                count = static_cast<int>(i);
                leader = ctl(ownGroup_.front());
                return 1;
            }
        return 0;
    }

protected:
    // The page's own radio group: its buttons in their choice order, led by the first.
    void keepRadioGroup(std::initializer_list<int> buttons) { ownGroup_.assign(buttons); }
    // Every button of the page's own group but this one is unchecked.
    void uncheckOthers(int button) {
        for (int other : ownGroup_)
            if (other != button) setChecked(other, false);
    }

    // Binds the rows' labels from the list: how many were found.
    int bindRows(const PList<PSetting*>& list, std::initializer_list<PageRow> rows) {
        int found = 0;
        for (const PageRow& r : rows) found += bindLabel(list, *r.label) ? 1 : 0;
        return found;
    }
    bool bindLabel(const PList<PSetting*>& list, const PLabel& label) {
        PSetting*& slot = settings_[label.getId()];
        slot = nullptr;
        this->bindSetting(list, slot, &label);
        return slot != nullptr;
    }
    // Joins each row's setting to its controls, in the rows' order.
    void bindControls(std::initializer_list<PageRow> rows) {
        for (const PageRow& r : rows) bindControl(r);
    }
    void bindControl(const PageRow& r) {
        PSetting* s = setting(*r.label);
        PControl* caption = ctl(r.caption);
        switch (r.bind) {
        case RowBind::Edit: this->bindEdit(s, ctl(r.control), caption); break;
        case RowBind::ListCombo: this->bindListCombo(s, ctlOf<PComboBox>(r.control), caption); break;
        case RowBind::DirectCombo: this->bindListComboDirect(s, ctlOf<PComboBox>(r.control), caption); break;
        case RowBind::ImageCombo: this->bindImageCombo(s, ctlOf<PImgComboBox>(r.control), caption); break;
        case RowBind::Thread: this->bindThreadCombo(s, ctlOf<PImgComboBox>(r.control), caption); break;
        case RowBind::ConnEnd:
            this->bindConnectionEndCombo(s, ctlOf<PCustomConnectionEndCombo>(r.control), caption, 1);
            break;
        case RowBind::CheckBox:
            this->bindCheckBox(s, ctlOf<PCheckBox>(r.control), ctlOf<PCheckBox>(r.include), caption);
            break;
        case RowBind::None: break;
        }
    }
    // Brings the row's value from another list by the row's kind.
    void loadRow(const PList<PSetting*>& list, const PageRow& r) {
        PSetting* s = setting(*r.label);
        switch (r.bind) {
        case RowBind::Edit: this->loadEditText(list, s, r.label); break;
        case RowBind::ImageCombo: this->loadComboChoice(list, s, r.label); break;
        case RowBind::CheckBox: this->loadCheckBox(list, s, r.label); break;
        case RowBind::None: break;
        default: this->loadControlText(list, s, r.label); break;
        }
    }
    void loadRows(const PList<PSetting*>& list, std::initializer_list<PageRow> rows) {
        for (const PageRow& r : rows) loadRow(list, r);
    }
    void bindRadios(const PLabel& label, std::initializer_list<int> ids) {
        PList<PRadioButton*> buttons;
        for (int id : ids) buttons.add(ctlOf<PRadioButton>(id));
        this->bindRadioGroup(setting(label), buttons);
    }

    // ---- controls by id ----
    PControl* ctl(int id) const {
        if (!id) return nullptr;
        for (PWindowObject* w : this->getChildren())
            if (auto* c = dynamic_cast<PControl*>(w); c && c->getId() == id) return c;
        return nullptr;
    }
    template <class T>
    T* ctlOf(int id) const {
        return dynamic_cast<T*>(ctl(id));
    }
    bool has(int id) const { return ctl(id) != nullptr; }
    void enable(std::span<const int> ids, bool on = true) {
        for (int id : ids)
            if (PControl* c = ctl(id)) c->enable(on ? 1 : 0);
    }
    void enable(std::initializer_list<int> ids, bool on = true) {
        enable(std::span<const int>(ids.begin(), ids.size()), on);
    }
    void disable(std::span<const int> ids) { enable(ids, false); }
    void disable(std::initializer_list<int> ids) { enable(ids, false); }
    void show(std::initializer_list<int> ids, bool on = true) {
        for (int id : ids)
            if (PControl* c = ctl(id)) on ? c->show() : c->hide();
    }
    void hide(std::initializer_list<int> ids) { show(ids, false); }
    bool isEnabled(int id) const {
        PControl* c = ctl(id);
        return c && c->getHWND() && IsWindowEnabled(c->getHWND());
    }
    bool isChecked(int id) const {
        auto* b = ctlOf<PCheckBox>(id);
        return b && b->getCheck() == kTicked;
    }
    void setChecked(int id, bool on) {
        if (auto* b = ctlOf<PCheckBox>(id)) b->setCheck(on ? kTicked : 2);
    }
    // The combo's selected entry; -1 without a combo or a selection.
    int comboIndex(int id) const {
        auto* c = ctlOf<PComboBox>(id);
        return c ? c->getSelIndex() : -1;
    }
    PString comboText(int id) const {
        auto* c = ctlOf<PComboBox>(id);
        return c ? c->getText() : PString();
    }
    // A row's pair of controls: both enabled with the flag (never while
    // locked out), the second shown only while the label's setting is bound.
    // Nothing happens before the page has its window.
    void enablePair(bool on, const PLabel& label, int first, int second) {
        if (!this->getHWND()) return;
        enable({first, second}, on && !lockedOut());
        if (second) show({second}, setting(label) != nullptr);
    }
    // Enables the control while its include box is ticked (style mode's rule).
    void followInclude(int control, int include) { this->enableByCheckBox(ctl(control), ctlOf<PCheckBox>(include)); }
    // The label's choice index; -1 when the page does not hold it.
    int choiceOf(const PLabel& label) const {
        PSetting* s = setting(label);
        return s ? s->getSelectedInd() : -1;
    }
    // Read-only outside style mode: the rules then enable nothing.
    bool lockedOut() const { return this->isReadOnly() != 0; }
    bool styleMode() const { return this->isStyleMode() != 0; }
    // The setting takes the combo's text when the combo has a selection.
    int takeComboText(const PLabel& label, int combo) {
        PSetting* s = setting(label);
        if (!s || comboIndex(combo) < 0) return 1;
        return s->setString(comboText(combo));
    }
    // What a popup opened from this page is given besides its settings.
    PopupContext popupContext() {
        PopupContext c;
        c.parent = this;
        c.readOnly = this->isReadOnly();
        c.styleMode = this->isStyleMode();
        c.mixed = &this->getMixedSettings();
        c.changed = this->getChangedSettings();
        c.measureUnits = this->getMeasureUnits();
        c.embroideryUnits = this->getEmbroideryUnits();
        return c;
    }
    // Whether the event tells the page it is being shown (its tab chosen).
    static bool isBeingShown(PEvent& e) {
        auto* header = reinterpret_cast<const NMHDR*>(e.getLParam());
        return e.getMessage() == WM_NOTIFY && header && static_cast<int>(header->code) == PSN_SETACTIVE;
    }
    // The setting joined to a control shows its value again.
    void reshow(int id, const PLabel& label) {
        PSetting* s = setting(label);
        if (PControl* c = ctl(id); c && s) {
            if (auto* combo = dynamic_cast<PComboBox*>(c); combo && combo->setSelString(s->getString()) >= 0) return;
            c->setText(s->getString());
        }
    }

private:
    std::map<int, PSetting*> settings_;
    std::vector<int> ownGroup_;
};
