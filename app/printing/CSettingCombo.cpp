/*
 * Carries a setting's value from a bag into the list and back as text, with setting_ as the
 * combo's own copy that knows the choices. fillFromBag has to run before storeToBag, even for a
 * bag that lacks the setting.
 */
#include "printing/CSettingCombo.h"
#include "ole/ole.h"

CSettingCombo::CSettingCombo(const PLabel* label, const PSettingChoices* choices, int companionId)
    : setting_(label, choices, 0), companionId_(companionId) {}

void CSettingCombo::showWithCompanion(int show) {
    if (CWnd* parent = GetParent(); parent && companionId_ != -1)
        if (CWnd* companion = parent->GetDlgItem(companionId_)) companion->ShowWindow(show);
    ShowWindow(show);
}

int CSettingCombo::fillFromBag(const PSetBag& bag) {
    available_ = 1;
    PList<PSetting*> matches = bag.getSettingsMatching(setting_.getLabel());
    const PSetting* current = matches.length() ? matches[0] : &setting_;
    ResetContent();
    if (!matches.length()) {
        showWithCompanion(SW_HIDE);
        return 0;
    }
    showWithCompanion(SW_SHOW);
    for (const PString& text : setting_.getPossibleStrings()) {
        int r = AddString(text.c_str());
        if (r == CB_ERR || r == CB_ERRSPACE) return E_FAIL;
    }
    const PString shown = current->getString();
    int at = FindStringExact(-1, shown.c_str());
    if (at == CB_ERR) {
        at = AddString(shown.c_str());
        if (at == CB_ERR || at == CB_ERRSPACE) return E_FAIL;
    }
    // Selects by the position the list reported, since a sorted list may put an added text
    // anywhere.
    SetCurSel(at);
    return 0;
}

int CSettingCombo::storeToBag(PSetBag& bag) {
    if (!available_) return kNotFilled;
    PList<PSetting*> matches = bag.getSettingsMatching(setting_.getLabel());
    if (!matches.length()) return 0;
    const int sel = GetCurSel();
    if (sel < 0) return E_FAIL;
    CString text;
    GetLBText(sel, text);
    // The text is matched against the choices because a list position need not equal the choice
    // index. A refused text returns before any setting in the bag changes.
    if (setting_.setString(PString(text.GetString())) != 0) return E_FAIL;
    for (PSetting* s : matches) s->setSelectedInd(setting_.getSelectedInd());
    return 0;
}
