/*
 * Moves values between a popup's controls and its settings. The fillers, run from OnInitDialog,
 * mark a mixed setting by a blank edit, an empty selection or an unticked apply box; the rules,
 * run on OK, take those same marks as leave alone. The setters answer 0 for success, and only then
 * does a rule go on to recordWritten, which brings the mixed and output lists up to date.
 */
#include "settingslayouts/CSettingPopup.h"
#include "tamsic/tamsic.h"
#include "win32/controls.h"
#include <cstdio>

namespace {
// Settings without a label match nothing, not even each other, so recordWritten adds a new entry
// for them each time.
bool sameLabelOfPopup(const PSetting* a, const PSetting* b) {
    return a->getLabel() && b->getLabel() && *a->getLabel() == *b->getLabel();
}
}  // namespace

CSettingPopup::CSettingPopup(UINT templateId, CWnd* parent, int readOnly, int styleMode)
    : CDialog(templateId, parent), m_readOnly(readOnly), m_styleMode(styleMode) {
    // Done before DoModal, which needs the template when it creates the dialog.
    addPopupTemplates();
}

bool CSettingPopup::closedReadOnly() {
    if (!m_readOnly) return false;
    EndDialog(IDCANCEL);
    return true;
}

bool CSettingPopup::isMixed(const PSetting* setting) const {
    return m_mixed && setting && m_mixed->contains(const_cast<PSetting*>(setting));
}

PString CSettingPopup::shownText(const PSetting& setting) const {
    return setting.getStringInUnits(1.0, 1, m_measureUnits, m_embroideryUnits, 0);
}

// Text beyond 255 characters is cut off, as the buffer keeps one place for the terminator.
PString CSettingPopup::textOf(const CWnd& control) {
    char text[256] = {};
    control.GetWindowText(text, sizeof text);
    return text;
}

void CSettingPopup::InitSettingEdit(PSetting* setting, CEdit& edit, bool keepInStyleMode) {
    if (!setting) {
        if (!(keepInStyleMode && m_styleMode)) enable(edit, false);
        return;
    }
    edit.SetWindowText(isMixed(setting) ? "" : shownText(*setting).c_str());
    if (m_readOnly) enable(edit, false);
}

void CSettingPopup::InitSettingCombo(PSetting* setting, CComboBox& combo, bool keepInStyleMode) {
    if (!combo.GetSafeHwnd()) return;
    if (!setting) {
        if (!(keepInStyleMode && m_styleMode)) enable(combo, false);
        return;
    }
    for (const PString& choice : setting->getPossibleStrings()) combo.AddString(choice.c_str());
    // Comes after the choices are added, since a combo can only select an entry it has. -1 leaves
    // nothing selected, which ComboRule takes as no choice made.
    combo.SetCurSel(isMixed(setting) ? -1 : setting->getSelectedInd());
    if (m_readOnly) enable(combo, false);
}

void CSettingPopup::InitSettingCheckPair(PSetting* setting, CButton& value, CButton& apply, int initialState,
                                         bool leaveAbsentInStyleMode) {
    if (!setting) {
        if (leaveAbsentInStyleMode && m_styleMode) return;
        for (CButton* b : {&value, &apply}) {
            enable(*b, false);
            show(*b, false);
        }
        return;
    }
    if (isMixed(setting)) {
        // The value box stays locked until the apply box is ticked and OnApplyClicked opens it.
        apply.SetCheck(BST_UNCHECKED);
        enable(apply, true);
        show(apply, true);
        value.SetCheck(BST_UNCHECKED);
        enable(value, false);
    } else if (m_styleMode) {
        // A setting the style holds starts with apply ticked; if the user unticks it,
        // CheckPairRule puts the setting on the mixed list.
        apply.SetCheck(BST_CHECKED);
        enable(apply, true);
        show(apply, true);
        enable(value, true);
        value.SetCheck(setting->getSelectedInd() == 1 ? BST_CHECKED : BST_UNCHECKED);
    } else {
        // A uniform value in segment mode is always written: no apply box.
        show(apply, false);
        enable(value, true);
        // With initialState 0 a setting at choice 1 shows a clear box, and OK then writes choice 0
        // even without a click.
        const bool ticked = initialState == -1 ? setting->getSelectedInd() == 1 : initialState != 0;
        value.SetCheck(ticked ? BST_CHECKED : BST_UNCHECKED);
    }
    // Has to come last, because the branches above enable the boxes.
    if (m_readOnly) {
        enable(value, false);
        enable(apply, false);
    }
}

void CSettingPopup::InitPresetEdit(PSetting* setting, CEdit& edit, int preset, PString& lastText) {
    PString shown;
    if (setting && isMixed(setting)) {
        shown = "";
    } else if (preset == -1) {
        shown = setting ? shownText(*setting) : PString();
    } else {
        // The preset as the setting would show it, through a copy: the
        // setting itself keeps its value until OK.
        char number[32];
        std::snprintf(number, sizeof number, "%d", preset);
        shown = number;
        if (setting) {
            // With preset 45 the copy is given "45" and its text in the page's units is shown; if
            // the copy refuses it, the bare "45" stays.
            PSetting* copy = setting->copy();
            if (copy && copy->setString(number) == 0) shown = shownText(*copy);
            delete copy;
        }
    }
    lastText = shown;
    edit.SetWindowText(shown.c_str());
    if (!setting || m_readOnly) enable(edit, false);
}

void CSettingPopup::InitPresetCombo(PSetting* setting, CComboBox& combo, int preset) {
    if (setting) {
        for (const PString& choice : setting->getPossibleStrings()) combo.AddString(choice.c_str());
        // Mixed wins over a preset, and a preset over the setting's own choice.
        combo.SetCurSel(isMixed(setting) ? -1 : preset != -1 ? preset : setting->getSelectedInd());
    }
    if (!setting || m_readOnly) enable(combo, false);
}

void CSettingPopup::OnApplyClicked(CButton& value, CButton& apply) { enable(value, apply.GetCheck() == BST_CHECKED); }

void CSettingPopup::EditRule(PSetting* setting, CEdit& edit, Write how) {
    if (!setting) return;
    const PString text = textOf(edit);
    // An empty field is how a mixed value is left alone.
    if (text.isEmpty()) return;
    // InUnits undoes shownText, so both must be given the same unit arguments.
    const int refused = how == Write::Plain
                            ? setting->setString(text)
                            : setting->setStringInUnits(text, 1.0, 1, m_measureUnits, m_embroideryUnits, 0);
    if (refused) return;
    recordWritten(setting);
}

void CSettingPopup::ComboRule(PSetting* setting, CComboBox& combo) {
    if (!setting) return;
    const int chosen = combo.GetCurSel();
    if (chosen < 0 || setting->setSelectedInd(chosen) != 0) return;
    recordWritten(setting);
}

void CSettingPopup::CheckPairRule(PSetting* setting, CButton& value, CButton& apply) {
    if (!setting) return;
    // The style bit tells whether InitSettingCheckPair hid the box, whether or not the dialog
    // itself is visible.
    const bool applyShown = (apply.GetStyle() & WS_VISIBLE) != 0;
    if (applyShown && apply.GetCheck() != BST_CHECKED) {
        // Not to be applied: a style leaves the setting unset; selected
        // segments keep their own differing values.
        if (m_styleMode && m_mixed && !isMixed(setting)) m_mixed->add(setting);
        return;
    }
    if (setting->setSelectedInd(value.GetCheck() == BST_CHECKED ? 1 : 0) != 0) return;
    recordWritten(setting);
}

void CSettingPopup::recordWritten(PSetting* setting) {
    if (m_mixed) m_mixed->removeValue(setting);
    if (!m_output) return;
    for (PSetting* entry : *m_output)
        if (sameLabelOfPopup(entry, setting)) {
            // The list's own entry takes the new value in place, so nothing is allocated or freed
            // here.
            entry->setValue(*setting);
            return;
        }
    // A copy, because the list owns its entries while the setting belongs to the page.
    m_output->add(setting->copy());
}
