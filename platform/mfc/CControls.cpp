/*
 * Hands the owner-draw messages that a parent reflects to its button or combo box on to their
 * virtual handlers, and reads entry texts of any length into a CString. Other messages go on to
 * CWnd. Both text readers ask the control for the length first and give an empty string when it
 * answers with an error.
 */
#include "mfc/CControls.h"
#include <string>

IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg != WM_DRAWITEM) return CWnd::OnChildNotify(msg, wp, lp, result);
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lp));
    if (result) *result = TRUE;
    return TRUE;
}
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

void CComboBox::GetLBText(int index, CString& text) const {
    int n = GetLBTextLen(index);
    if (n < 0) {
        text.Empty();
        return;
    }
    // One byte more than the length, since the control also writes a null; the resize drops it
    // again.
    std::string s(static_cast<size_t>(n) + 1, '\0');
    GetLBText(index, s.data());
    s.resize(static_cast<size_t>(n));
    text = CString(s);
}

BOOL CComboBox::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    switch (msg) {
    case WM_DRAWITEM: DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lp)); return TRUE;
    case WM_MEASUREITEM: MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lp)); return TRUE;
    }
    return CWnd::OnChildNotify(msg, wp, lp, result);
}

void CListBox::GetText(int index, CString& text) const {
    int n = static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
    if (n < 0) {
        text.Empty();
        return;
    }
    std::string s(static_cast<size_t>(n) + 1, '\0');
    SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<size_t>(n));
    text = CString(s);
}
