/*
 * Runs a modal font chooser built from a dialog template in code. ChooseFontA registers the
 * template and passes the caller's CHOOSEFONT to fontProc, which keeps the pointer in the dialog's
 * user slot. WM_INITDIALOG fills the controls from the system's fonts and the caller's LOGFONT; OK
 * checks the input and writes the choice back through the same pointer. MulDiv converts between
 * points and pixels in both directions.
 */
#include "win32/fontdialog.h"
#include "win32/controls.h"
#include "win32/dialog.h"
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kTemplateName = "ChooseFont";
// The position carries meaning: 1 is added for italic and 2 for bold. fontProc encodes and decodes
// by index, so the order must stay, and the style list must stay unsorted.
constexpr const char* kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
constexpr int kMinPoints = 1, kMaxPoints = 1638;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
const DialogItem kFontdialogItems[] = {
    {WC_STATIC, -1, "&Font:", kChild, 7, 7, 100, 8},
    {WC_COMBOBOX, kFontFaceList, "", kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, 7, 17, 110, 120},
    {WC_STATIC, -1, "Font st&yle:", kChild, 124, 7, 70, 8},
    {WC_COMBOBOX, kFontStyleList, "", kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 124, 17, 70, 80},
    {WC_STATIC, -1, "&Size:", kChild, 201, 7, 40, 8},
    {WC_EDIT, kFontSizeEdit, "", kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_NUMBER, 201, 17, 36, 12},
    {WC_BUTTON, IDOK, "OK", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 133, 46, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", kChild | WS_TABSTOP, 187, 46, 50, 14},
};
const DialogTemplate kFontdialogTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                         "Font",
                                         "MS Sans Serif",
                                         8,
                                         0,
                                         0,
                                         244,
                                         67,
                                         kFontdialogItems,
                                         static_cast<int>(sizeof kFontdialogItems / sizeof kFontdialogItems[0])};

// Falls back to 96 when there is no screen context or a useless value, so callers can divide by
// the result.
int screenPixelsPerInch() {
    HDC dc = GetDC(nullptr);
    const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc) ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : 96;
}

// Called once per family; list is the face combo box's window handle. Families that are not
// outline fonts are skipped, and the answer 1 keeps the enumeration going.
int addFace(const LOGFONT* font, const TEXTMETRIC*, DWORD type, LPARAM list) {
    if (type & TRUETYPE_FONTTYPE)
        SendMessage(reinterpret_cast<HWND>(list), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font->lfFaceName));
    return 1;
}

INT_PTR fontProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    // Null until WM_INITDIALOG has stored the pointer, hence the check before OK is handled.
    auto* choice = reinterpret_cast<CHOOSEFONT*>(GetWindowLongPtr(dialog, DWLP_USER));
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtr(dialog, DWLP_USER, lp);
        choice = reinterpret_cast<CHOOSEFONT*>(lp);
        HWND faces = GetDlgItem(dialog, kFontFaceList);
        LOGFONT all{};
        // Together with the empty face name this filters nothing out, so text and symbol families
        // are both listed.
        all.lfCharSet = DEFAULT_CHARSET;
        HDC dc = GetDC(nullptr);
        EnumFontFamiliesEx(dc, &all, addFace, reinterpret_cast<LPARAM>(faces), 0);
        if (dc) ReleaseDC(nullptr, dc);
        HWND styles = GetDlgItem(dialog, kFontStyleList);
        for (const char* s : kStyles) SendMessage(styles, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        // Used when the caller gives no starting font: Regular at 12 points.
        int style = 0, points = 12;
        if (choice && choice->lpLogFont && (choice->Flags & CF_INITTOLOGFONTSTRUCT)) {
            const LOGFONT& f = *choice->lpLogFont;
            // A face the system lists under no name of its own (one that
            // fontconfig stands another family in for) is offered as named.
            if (f.lfFaceName[0] && SendMessage(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(f.lfFaceName)) < 0)
                SendMessage(faces, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.lfFaceName));
            SendMessage(faces, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(f.lfFaceName));
            // Weight 700 with italic gives 2 + 1 = 3, "Bold Italic". A weight just above 400
            // already counts as bold.
            style = (f.lfWeight > 400 ? 2 : 0) + (f.lfItalic ? 1 : 0);
            // A height of -16 at 96 pixels per inch gives 16 * 72 / 96 = 12 points; abs lets
            // either sign of height work. Zero keeps the default.
            if (f.lfHeight) points = std::abs(MulDiv(f.lfHeight, 72, screenPixelsPerInch()));
        }
        if (SendMessage(faces, CB_GETCURSEL, 0, 0) < 0) SendMessage(faces, CB_SETCURSEL, 0, 0);
        SendMessage(styles, CB_SETCURSEL, static_cast<WPARAM>(style), 0);
        SetDlgItemText(dialog, kFontSizeEdit, std::to_string(points).c_str());
        return TRUE;
    }
    if (msg != WM_COMMAND) return FALSE;
    if (LOWORD(wp) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    if (LOWORD(wp) != IDOK || !choice) return FALSE;
    char face[LF_FACESIZE] = "", size[16] = "";
    HWND faces = GetDlgItem(dialog, kFontFaceList);
    const LRESULT at = SendMessage(faces, CB_GETCURSEL, 0, 0);
    // The buffer also needs room for the terminating zero, so a name of 32 or more characters is
    // not fetched; face then stays empty and the check below refuses it.
    if (at >= 0 && SendMessage(faces, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0) < LF_FACESIZE)
        SendMessage(faces, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(face));
    GetDlgItemText(dialog, kFontSizeEdit, size, sizeof size);
    // An empty field reads as 0, which falls below the minimum and is refused.
    const int points = std::atoi(size);
    // No face, or a size no font has: the dialog stays for another choice.
    if (!face[0] || points < kMinPoints || points > kMaxPoints) {
        MessageBeep(0);
        return TRUE;
    }
    const LRESULT style = SendDlgItemMessage(dialog, kFontStyleList, CB_GETCURSEL, 0, 0);
    if (choice->lpLogFont) {
        LOGFONT& f = *choice->lpLogFont;
        std::strncpy(f.lfFaceName, face, LF_FACESIZE - 1);
        f.lfFaceName[LF_FACESIZE - 1] = 0;
        // With no style selected the index is negative, which comes out as regular weight without
        // italic.
        f.lfWeight = style >= 2 ? 700 : 400;
        f.lfItalic = style == 1 || style == 3 ? 1 : 0;
        // Negative because a LOGFONT height below zero means character height rather than cell
        // height. 12 points at 96 pixels per inch gives -16.
        f.lfHeight = -MulDiv(points, screenPixelsPerInch(), 72);
    }
    choice->iPointSize = points * 10;
    EndDialog(dialog, IDOK);
    return TRUE;
}

}  // namespace

// The product is taken in 64 bits so that it cannot overflow before the division. Half the divisor
// is added to the magnitudes and the sign applied afterwards, so halves round away from zero:
// MulDiv(-5, 1, 2) is -((5 + 1) / 2) = -3.
int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const long long n = static_cast<long long>(a) * b;
    const long long q = (n >= 0) == (c > 0) ? (std::llabs(n) + std::llabs(c) / 2) / std::llabs(c)
                                            : -((std::llabs(n) + std::llabs(c) / 2) / std::llabs(c));
    return static_cast<int>(q);
}

// The template must be registered before DialogBoxParam looks it up by name. The call blocks until
// fontProc ends the dialog, so choice need only live that long.
BOOL ChooseFontA(CHOOSEFONT* choice) {
    if (!choice) return FALSE;
    platform::resources::ensureDialogTemplate(kTemplateName, kFontdialogTemplate);
    return DialogBoxParam(nullptr, kTemplateName, choice->hwndOwner, fontProc, reinterpret_cast<LPARAM>(choice)) == IDOK
               ? TRUE
               : FALSE;
}
