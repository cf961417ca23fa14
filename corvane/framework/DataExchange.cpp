/*
 * Moves numbers, amounts and densities between dialog controls and variables, and checks their
 * limits when the dialog is saved. The DDX functions transfer in the direction given by
 * m_bSaveAndValidate, while the DDV functions act only on saving. A rejected entry is reported
 * through a message built from a string resource and the field's label, and then Fail ends the
 * exchange by throwing. Anything that must happen on rejection, such as putting a replacement into
 * the field, therefore comes before Fail. A check without a control id relies on the transfer just
 * before it to have prepared the control that Fail returns the focus to.
 */
#include "corvane/DataExchange.h"
#include "besko/PUnits.h"
#include "corrith/corrith.h"
#include "kestrow/PStringResManager.h"
#include "mfc/COleCurrency.h"
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// String resource numbers of the messages; kTooLong serves both the character limit and the path
// limit.
enum : int { kNotInteger = 3856, kNotBetween = 3857, kTooLong = 3858, kBadPath = 3859, kBadCurrency = 3860 };
constexpr int kDataExchangeMaxPath = 260;

HWND dialogOf(CDataExchange* dx) { return dx->m_pDlgWnd ? dx->m_pDlgWnd->m_hWnd : nullptr; }

// A number as text (std::to_string would leave the library's template
// instantiations exported).
std::string decimal(long long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%lld", v);
    return buf;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The max counts the terminating null, so the default reads at most 259 characters; longer text is
// cut.
std::string windowText(HWND h, int max = kDataExchangeMaxPath) {
    std::string buf(static_cast<size_t>(max), '\0');
    int n = GetWindowText(h, buf.data(), max);
    buf.resize(static_cast<size_t>(n < 0 ? 0 : n));
    return buf;
}

// The field's label: the label control's text, trimmed, ending in a colon.
std::string fieldLabel(CDataExchange* dx, int labelId) {
    // Without a label id, or outside a CDialog, the label is empty and the message's first
    // placeholder simply vanishes.
    if (labelId < 0 || !dynamic_cast<CDialog*>(dx->m_pDlgWnd)) return std::string();
    HWND label = GetDlgItem(dialogOf(dx), labelId);
    std::string t = label ? trim(windowText(label, 256)) : std::string();
    if (!t.empty() && t.back() != ':') t += ':';
    return t;
}

// Fills each %s or %d with the next argument, whichever letter is used, since all arguments are
// already text. "%s %d to %d" with "Width:", "1" and "10" gives "Width: 1 to 10". Placeholders
// past the third are dropped, and any other percent sign is copied as it stands.
std::string dataExchangeFormat(int id, const std::string& a, const std::string& b = {}, const std::string& c = {}) {
    std::string templ = getStringResManager()->get(id).str();
    std::string out;
    const std::string* args[] = {&a, &b, &c};
    int next = 0;
    for (size_t i = 0; i < templ.size(); ++i) {
        if (templ[i] == '%' && i + 1 < templ.size() && (templ[i + 1] == 's' || templ[i + 1] == 'd')) {
            if (next < 3) out += *args[next++];
            ++i;
        } else {
            out += templ[i];
        }
    }
    return out;
}

void warn(CDataExchange* dx, const std::string& text) {
    IConsoleApp* console = getConsoleApp();
    PString caption = console ? console->getApplicationName() : PString("Error");
    MessageBox(dialogOf(dx), text.c_str(), caption.c_str(), MB_ICONWARNING | MB_OK);
}

// The strict integer rule: blanks, an optional sign, digits, blanks; a zero
// counts only when written as the digit 0 first.
bool readInteger(const std::string& s, int& out) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = i;
    long long v = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        // Digits stop being added once v reaches 100000000000, so a long entry cannot overflow v;
        // it is still far beyond int and is clamped below. "99999999999999" thus yields INT_MAX.
        if (v < 100000000000LL) v = v * 10 + (s[i] - '0');
        ++i;
    }
    if (i == digits) return false;
    size_t after = i;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i != s.size()) return false;
    if (s[start] == '-') v = -v;
    // "0" and "007" pass, while "-0" and "+0" are rejected because their first character is the
    // sign.
    if (v == 0 && s[start] != '0') return false;
    (void)after;
    out = static_cast<int>(v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : v);
    return true;
}

// The text an amount is read from: what loading added around the number in
// the locale's money format (the currency sign, its spaces) taken away.
std::string plainAmount(std::string text) {
    // Formatting a known amount reveals the sign: if the locale gives "$0.00", what remains after
    // dropping digits, separators and spaces is "$", and "$12.50" is read as "12.50".
    const std::string sample = PUserLocale().formatCurrency(PString("0.00")).str();
    std::string sign;
    for (char c : sample)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != ',' && c != '-' && c != ' ' && c != '\xA0')
            sign += c;
    // An empty sign would be found at position 0 forever, so the loop must not run for it.
    if (!sign.empty())
        for (size_t at = text.find(sign); at != std::string::npos; at = text.find(sign)) text.erase(at, sign.size());
    for (char& c : text)
        if (c == '\xA0') c = ' ';
    return text;
}

std::string currencyText(double amount) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%#5.2f", amount);
    // The width of 5 pads short numbers, so 1.5 prints as " 1.50" and is trimmed before the locale
    // formats it.
    std::string s = trim(buf);
    return PUserLocale().formatCurrency(PString(s)).str();
}

std::string densityText(double density, int unit) {
    return renderPUnitQuantity(unit, convertPUnits(kQuantityDensity, density, unit, 1), 1).str();
}
}  // namespace

void DDX_Text(CDataExchange* dx, int id, int& value, int fallback, int labelId) {
    if (!dx) return;
    if (!dx->m_bSaveAndValidate) {
        // Loading is left to the framework's own three-argument DDX_Text.
        DDX_Text(dx, id, value);
        return;
    }
    HWND edit = dx->PrepareEditCtrl(id);
    if (!edit) return;
    int v = 0;
    if (readInteger(windowText(edit), v)) {
        value = v;
        return;
    }
    warn(dx, dataExchangeFormat(kNotInteger, fieldLabel(dx, labelId)));
    // The fallback goes into the field only; value keeps what it had, since Fail throws.
    SetWindowText(edit, decimal(fallback).c_str());
    dx->Fail();
}

void DDV_MinMaxInt(CDataExchange* dx, int id, int fallback, int lower, int upper, int labelId) {
    if (!dx || !dx->m_bSaveAndValidate || !dx->m_pDlgWnd) return;
    HWND edit = dx->PrepareEditCtrl(id);
    if (!edit) return;
    int v = std::atoi(windowText(edit).c_str());
    if (lower <= v && v <= upper) return;
    warn(dx, dataExchangeFormat(kNotBetween, fieldLabel(dx, labelId), decimal(lower), decimal(upper)));
    // The replacement is itself forced into the range: with limits 1 to 10, a fallback of 0 puts 1
    // and one of 50 puts 10.
    int put = fallback < lower ? lower : fallback;
    if (put > upper) put = upper;
    SetWindowText(edit, decimal(put).c_str());
    dx->Fail();
}

void DDV_MaxChars(CDataExchange* dx, const CString& text, int max, int labelId) {
    if (!dx || !dx->m_bSaveAndValidate || !dx->m_pDlgWnd) return;
    if (text.GetLength() <= max) return;
    warn(dx, dataExchangeFormat(kTooLong, fieldLabel(dx, labelId), decimal(max)));
    dx->Fail();
}

void DDV_Path(CDataExchange* dx, const CString& path, int labelId) {
    if (!dx || !dx->m_bSaveAndValidate || !dx->m_pDlgWnd) return;
    if (path.GetLength() >= kDataExchangeMaxPath + 1) {
        warn(dx, dataExchangeFormat(kTooLong, fieldLabel(dx, labelId), decimal(kDataExchangeMaxPath)));
        dx->Fail();
    }
    char full[kDataExchangeMaxPath];
    // Only success matters here, and the resolved path is discarded. A short relative path can
    // still fail, because its absolute form must fit the buffer with its terminator.
    if (!_fullpath(full, path, sizeof full)) {
        warn(dx, dataExchangeFormat(kBadPath, fieldLabel(dx, labelId)));
        dx->Fail();
    }
}

void DDX_Currency(CDataExchange* dx, int id, double& amount, int labelId) {
    if (!dx || !dx->m_pDlgWnd) return;
    HWND edit = dx->PrepareEditCtrl(id);
    if (!edit) return;
    if (!dx->m_bSaveAndValidate) {
        SetWindowText(edit, currencyText(amount).c_str());
        return;
    }
    COleCurrency c;
    LCID lcid = GetUserDefaultLCID();
    // On a parse failure Fail throws, so amount is left unchanged.
    if (!c.ParseCurrency(plainAmount(windowText(edit)).c_str(), 0, lcid)) {
        warn(dx, dataExchangeFormat(kBadCurrency, fieldLabel(dx, labelId)));
        dx->Fail();
    }
    std::string t = c.Format(0, lcid).GetString();
    // Format follows the user's locale, so a decimal comma such as "12,50" becomes "12.50" for
    // atof.
    for (char& ch : t)
        if (ch == ',') ch = '.';
    amount = std::atof(t.c_str());
}

void DDV_MinMaxCurrency(CDataExchange* dx, double amount, double lower, double upper, int labelId) {
    if (!dx || !dx->m_bSaveAndValidate || !dx->m_pDlgWnd) return;
    if (lower <= amount && amount <= upper) return;
    warn(dx, dataExchangeFormat(kNotBetween, fieldLabel(dx, labelId), currencyText(lower), currencyText(upper)));
    dx->Fail();
}

void DDX_Density(CDataExchange* dx, int id, double& density, int unit, int) {
    if (!dx || !dx->m_pDlgWnd) return;
    HWND edit = dx->PrepareEditCtrl(id);
    if (!edit) return;
    if (dx->m_bSaveAndValidate) {
        std::string text = windowText(edit);
        // The field shows a rounded figure. Text that still equals the rendering of the stored
        // density was not edited, and skipping it keeps the exact value from being replaced by the
        // rounded one.
        if (text != densityText(density, unit))
            evaluateRenderedQuantity(kQuantityDensity, PString(text), unit, density);
    } else
        SetWindowText(edit, densityText(density, unit).c_str());
}

// Truncates to whole tenths after a small push away from zero, so 0.39999999 becomes 3.9999999,
// then 4.0000009, and gives 4 instead of 3, while 0.45 still gives 4.
int densityTenths(double density) {
    double tenths = density * 10;
    tenths += tenths < 0 ? -1e-6 : 1e-6;
    // Written as a negated test so that NaN, which fails every comparison, also returns 0 like
    // values outside int.
    if (!(tenths > INT_MIN && tenths < INT_MAX)) return 0;
    return static_cast<int>(tenths);
}

void DDV_MinMaxDensity(CDataExchange* dx, double density, double lower, double upper, int unit, int labelId) {
    if (!dx || !dx->m_bSaveAndValidate || !dx->m_pDlgWnd) return;
    if (lower <= density && density <= upper) return;
    std::string a = densityText(lower, unit), b = densityText(upper, unit);
    // Lines per inch run opposite to the stored density, so the lower limit has the larger number.
    // Only the texts are swapped; the comparison above uses stored values.
    if (unit == kDensityLinesPerInch) std::swap(a, b);
    warn(dx, dataExchangeFormat(kNotBetween, fieldLabel(dx, labelId), a, b));
    dx->Fail();
}
