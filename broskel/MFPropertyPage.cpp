/*
 * Gives the format pages their way to the owning sheet and helpers that move numbers and list
 * texts through controls.
 */
#include "broskel/MFPropertyPage.h"
#include "broskel/CMachineFormats.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>

IMPLEMENT_DYNAMIC(MFPropertyPage, CPropertyPage)

MFPropertyPage::MFPropertyPage(UINT templateId) : CPropertyPage(templateId) {}

int MFPropertyPage::transferOptions(int) { return 1; }

CMachineFormats* MFPropertyPage::sheet() const {
    // Null before the window exists or when the parent is no CMachineFormats; callers must test
    // for it.
    if (!m_hWnd) return nullptr;
    return dynamic_cast<CMachineFormats*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

void MFPropertyPage::showNumber(CWnd& edit, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    edit.SetWindowText(text);
}

int MFPropertyPage::readNumber(const CWnd& edit) {
    CString text;
    edit.GetWindowText(text);
    // Text without a leading number gives 0, and "12ab" gives 12.
    long v = std::strtol(text.GetString(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(v, -2147483647L - 1, 2147483647L));
}

CString MFPropertyPage::selectedText(const CComboBox& combo) {
    CString text;
    int sel = combo.GetCurSel();
    if (sel >= 0) combo.GetLBText(sel, text);
    return text;
}
