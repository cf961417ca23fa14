/*
 * Copies values between a dialog's controls and variables, in the direction set by
 * m_bSaveAndValidate, and rejects bad input on saving. Each DDX function first prepares its
 * control, which records it as the field that Fail will focus. A DDV check names no control of its
 * own, so it must come straight after the DDX call for the same field. A control that is not found
 * is skipped and its variable left as it was.
 */
#include "mfc/CDataExchange.h"
#include <cstdio>
#include <cstdlib>
#include <string>

HWND CDataExchange::PrepareCtrl(int id) {
    HWND h = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
    if (!h) return nullptr;
    m_idLastControl = id;
    // Cleared for every control; PrepareEditCtrl sets it again afterwards, so Fail sends a text
    // selection only to edits.
    m_bEditLastControl = FALSE;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND h = PrepareCtrl(id);
    if (h) m_bEditLastControl = TRUE;
    return h;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_pDlgWnd && m_idLastControl) {
        if (HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl)) {
            ::SetFocus(h);
            if (m_bEditLastControl) ::SendMessage(h, EM_SETSEL, 0, -1);
        }
    }
    // Thrown even when there is no field to focus, so callers can rely on not coming back.
    AfxThrowUserException();
}

namespace {
std::string dataExchangeTextOf(HWND h) {
    int n = ::GetWindowTextLength(h);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    ::GetWindowText(h, s.data(), n + 1);
    s.resize(static_cast<size_t>(n));
    return s;
}

// A number in an edit box: loading shows it as 'show' writes it; saving
// reads the whole text with 'read' (false: not such a number), and a text
// that is none tells the user and fails the exchange.
template <class T, class Show, class Read>
void exchangeNumber(CDataExchange* dx, int id, T& value, Show show, Read read, const char* complaint) {
    HWND h = dx->PrepareEditCtrl(id);
    if (!h) return;
    if (!dx->m_bSaveAndValidate) {
        ::SetWindowText(h, show(value).c_str());
        return;
    }
    // Read into a local first: Fail does not return, so a text that is no number leaves the
    // caller's value untouched.
    T v{};
    if (!read(dataExchangeTextOf(h), v)) {
        AfxMessageBox(complaint, MB_ICONEXCLAMATION);
        dx->Fail();
    }
    value = v;
}
}  // namespace

void DDX_Text(CDataExchange* dx, int id, int& value) {
    exchangeNumber(
        dx, id, value, [](int v) { return std::to_string(v); },
        [](const std::string& t, int& v) {
            char extra = 0;
            // The extra %c catches anything after the number: "42" and "42 " convert one item and
            // pass, "42x" converts two and an empty text none.
            return std::sscanf(t.c_str(), "%d %c", &v, &extra) == 1;
        },
        "Please enter an integer.");
}

void DDX_Text(CDataExchange* dx, int id, float& value) {
    exchangeNumber(
        dx, id, value,
        [](float v) {
            char buf[32];
            // %g writes up to six significant digits without trailing zeros, so 0.1f shows as 0.1.
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
            return std::string(buf);
        },
        [](const std::string& t, float& v) {
            char extra = 0;
            return std::sscanf(t.c_str(), "%f %c", &v, &extra) == 1;
        },
        "Please enter a number.");
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
    exchangeNumber(
        dx, id, value, [](UINT v) { return std::to_string(v); },
        [](const std::string& t, UINT& v) {
            unsigned long n = 0;
            char extra = 0;
            // The minus sign is looked for separately because %lu accepts "-1" and wraps it to a
            // huge number. The upper bound matters where unsigned long is wider than 32 bits.
            if (t.find('-') != std::string::npos || std::sscanf(t.c_str(), "%lu %c", &n, &extra) != 1 ||
                n > 0xFFFFFFFFul)
                return false;
            v = static_cast<UINT>(n);
            return true;
        },
        "Please enter a positive integer.");
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    HWND h = dx->PrepareEditCtrl(id);
    if (!h) return;
    if (dx->m_bSaveAndValidate)
        value = CString(dataExchangeTextOf(h));
    else
        ::SetWindowText(h, value);
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    HWND h = dx->PrepareCtrl(id);
    if (!h) return;
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(h, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* dx, int id, int& index) {
    HWND first = dx->PrepareCtrl(id);
    if (!first) return;
    // Stays -1 if the walk finds no checked button.
    if (dx->m_bSaveAndValidate) index = -1;
    int i = -1;
    for (HWND h = first; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // WS_GROUP on a later sibling starts the next group; the first button usually has the
        // style itself, so it is exempt.
        if (h != first && (::GetWindowLong(h, GWL_STYLE) & WS_GROUP)) break;
        // Other controls among the buttons are passed over without being counted: in radio, label,
        // radio, the last has index 1.
        if (!(::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
        ++i;
        if (dx->m_bSaveAndValidate) {
            if (index < 0 && ::SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED) index = i;
        } else {
            ::SendMessage(h, BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    HWND h = dx->PrepareCtrl(id);
    if (!h) return;
    // -1 stands for no selection in both directions.
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(h, CB_GETCURSEL, 0, 0));
    else
        ::SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // An object that already has a window is left alone, so later exchanges do not subclass it
    // again.
    if (control.m_hWnd) return;
    HWND h = dx->PrepareCtrl(id);
    if (h) control.SubclassWindow(h);
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max) {
    // The DDX call has already stored the value, so a failed check leaves the rejected number in
    // the variable.
    if (!dx->m_bSaveAndValidate || (value >= min && value <= max)) return;
    char buf[128];
    std::snprintf(buf, sizeof buf, "Please enter an integer between %d and %d.", min, max);
    AfxMessageBox(buf, MB_ICONEXCLAMATION);
    dx->Fail();
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int max) {
    // On loading, the limit is set in the edit itself, so the check on saving mostly concerns text
    // that was not typed.
    if (!dx->m_bSaveAndValidate) {
        // Loading limits the edit the value came from.
        if (dx->m_pDlgWnd && dx->m_idLastControl && dx->m_bEditLastControl)
            ::SendDlgItemMessage(dx->m_pDlgWnd->m_hWnd, dx->m_idLastControl, EM_LIMITTEXT, static_cast<WPARAM>(max), 0);
        return;
    }
    if (value.GetLength() <= max) return;
    char buf[128];
    std::snprintf(buf, sizeof buf, "Enter no more than %d characters.", max);
    AfxMessageBox(buf, MB_ICONEXCLAMATION);
    dx->Fail();
}

void DDV_MinMaxFloat(CDataExchange* dx, float value, float min, float max) {
    // Written as "not inside" so that a NaN, for which both comparisons are false, is rejected
    // too.
    if (!dx->m_bSaveAndValidate || (value >= min && value <= max)) return;
    char buf[128];
    std::snprintf(buf, sizeof buf, "Please enter a number between %g and %g.", static_cast<double>(min),
                  static_cast<double>(max));
    AfxMessageBox(buf, MB_ICONEXCLAMATION);
    dx->Fail();
}

void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT min, UINT max) {
    if (!dx->m_bSaveAndValidate || (value >= min && value <= max)) return;
    char buf[128];
    std::snprintf(buf, sizeof buf, "Please enter an integer between %u and %u.", min, max);
    AfxMessageBox(buf, MB_ICONEXCLAMATION);
    dx->Fail();
}
